/*
 * Formats log events into timestamped lines and sends them to a replaceable output. Logger::log
 * drops events below the threshold, stamps each one with the clock, lets CustomLogPrinter turn it
 * into one tab-separated line and passes that line to the sink. Empty clocks or sinks restore the
 * local-time and console defaults. logger() hands out the one shared instance.
 */
#include "catalogue/logging.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>

namespace talmora::logging {
namespace {

// Pads a single digit, so 5 becomes "05".
std::string pad2(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Flushes each line, so output appears at once even if the program stops soon after.
void consoleSink(const std::string& line) { std::cout << line << '\n' << std::flush; }

}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::debug: return "DEBUG";
    case Level::info: return "INFO";
    case Level::error: return "ERROR";
  }
  // Reached only by a value outside the enum's declared members.
  return "INFO";
}

LocalTime localNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // localtime_r is the POSIX thread-safe form. tm_year counts from 1900 and tm_mon from 0, hence
  // the offsets below.
  localtime_r(&now, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::vector<std::string> CustomLogPrinter::log(const LogEvent& event) const {
  const LocalTime& t = event.time;
  std::string line = std::to_string(t.year) + "-" + pad2(t.month) + "-" + pad2(t.day) + " " + pad2(t.hour) + ":" +
                     pad2(t.minute) + ":" + pad2(t.second) + "\t[" + levelName(event.level) + "]\t" + event.message;
  return {std::move(line)};
}

Logger::Logger() : clock_(localNow), sink_(consoleSink) {}

void Logger::setClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(localNow); }

void Logger::setSink(Sink sink) { sink_ = sink ? std::move(sink) : Sink(consoleSink); }

void Logger::log(Level level, const std::string& message) {
  // Compares declaration order (debug < info < error), so the default info threshold drops debug
  // messages.
  if (static_cast<int>(level) < static_cast<int>(threshold_)) return;
  const LogEvent event{level, message, clock_()};
  for (const std::string& line : printer_.log(event)) {
    // A throwing sink must not reach the caller of log. The line goes to stderr instead, and any
    // further lines are still tried.
    try {
      sink_(line);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "log output failed: %s\n%s\n", e.what(), line.c_str());
    } catch (...) {
      std::fprintf(stderr, "log output failed\n%s\n", line.c_str());
    }
  }
}

Logger& logger() {
  static Logger instance;
  return instance;
}

}  // namespace talmora::logging
