#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talmora::logging {

enum class Level { debug, info, error };

// Name in capitals: "DEBUG", "INFO", "ERROR".
const char* levelName(Level level);

// Broken-down local time.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct LogEvent {
  Level level = Level::info;
  std::string message;
  LocalTime time;
};

// Formats one event as exactly one line:
// "2024-03-07 09:05:03\t[INFO]\tmessage".
class CustomLogPrinter {
public:
  std::vector<std::string> log(const LogEvent& event) const;
};

class Logger {
public:
  using Clock = std::function<LocalTime()>;
  using Sink = std::function<void(const std::string& line)>;

  Logger();

  void debug(const std::string& message) { log(Level::debug, message); }
  void info(const std::string& message) { log(Level::info, message); }
  void error(const std::string& message) { log(Level::error, message); }
  void log(Level level, const std::string& message);

  // Messages below this level are dropped (info by default).
  void setThreshold(Level level) { threshold_ = level; }
  Level threshold() const { return threshold_; }
  // Replaces the clock (local time now by default); an empty one restores it.
  void setClock(Clock clock);
  // Replaces the output (the console by default); an empty one restores it.
  void setSink(Sink sink);

private:
  Level threshold_ = Level::info;
  Clock clock_;
  Sink sink_;
  CustomLogPrinter printer_;
};

// The program's one logger.
Logger& logger();

// The current local time.
LocalTime localNow();

}  // namespace talmora::logging
