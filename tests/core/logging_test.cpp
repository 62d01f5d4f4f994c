/*
 * Tests the shared logger and the custom printer. Each fixture test points the logger at a fixed
 * clock and at a sink that collects lines, then checks the tab-separated layout: date and time,
 * bracketed level, message. TearDown clears the clock and sink and puts the threshold back to
 * info, because the logger is shared across tests.
 */
#include "catalogue/logging.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace talmora::logging {
namespace {

// Captures the shared logger's lines at a fixed clock; restores it afterwards.
class LoggingTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock returns the member now, so every line carries that fixed time instead of the real
    // one.
    logger().setClock([this] { return now; });
    logger().setSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    logger().setClock({});
    logger().setSink({});
    logger().setThreshold(Level::info);
  }
  LocalTime now{2024, 3, 7, 9, 5, 3};
  std::vector<std::string> lines;
};

TEST_F(LoggingTest, InfoLineLayout) {
  logger().info("loaded weapon: 15502");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "2024-03-07 09:05:03\t[INFO]\tloaded weapon: 15502");
}

TEST_F(LoggingTest, LevelsAndFilter) {
  logger().debug("loaded characters: 80");
  // Debug lies below the default info threshold, so the sink receives nothing.
  EXPECT_TRUE(lines.empty());
  logger().error("load characters exception: boom");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "2024-03-07 09:05:03\t[ERROR]\tload characters exception: boom");
}

TEST_F(LoggingTest, MultiLineMessageStaysOneLine) {
  logger().info("a\nb");
  ASSERT_EQ(lines.size(), 1u);
  // The newline is passed through inside the message; the sink still gets one string, not two.
  EXPECT_EQ(lines[0], "2024-03-07 09:05:03\t[INFO]\ta\nb");
}

TEST_F(LoggingTest, FailingOutputDoesNotReachCaller) {
  // The sink throws on every line; the logger must absorb the exception. TearDown replaces this
  // sink again.
  logger().setSink([](const std::string&) { throw std::runtime_error("closed"); });
  EXPECT_NO_THROW(logger().error("x"));
}

TEST(CustomLogPrinter, PadsEveryFieldButYear) {
  struct Case {
    LocalTime time;
    Level level;
    std::string expected;
  };
  // Year 987 shows the year is written unpadded, while every other field gets two digits.
  const Case cases[] = {
      {{987, 1, 2, 3, 4, 5}, Level::info, "987-01-02 03:04:05\t[INFO]\tm"},
      {{2023, 12, 31, 23, 59, 59}, Level::debug, "2023-12-31 23:59:59\t[DEBUG]\tm"},
      {{2024, 10, 10, 0, 0, 0}, Level::error, "2024-10-10 00:00:00\t[ERROR]\tm"},
  };
  for (const Case& c : cases) {
    const auto out = CustomLogPrinter().log(LogEvent{c.level, "m", c.time});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], c.expected);
  }
}

}  // namespace
}  // namespace talmora::logging
