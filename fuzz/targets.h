#pragma once

// Fuzz targets over every surface that reads outside input. Each target takes raw
// bytes, drives the real entry points and checks its property; a broken property
// aborts. The libFuzzer executables call them, and the ordinary test run replays the
// seed corpora and the kept regression inputs through the same functions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace talmora::fuzz {

// Loads the shipped catalogue once; every target calls it.
void initialize();

void buildApplication(const std::uint8_t* data, std::size_t size);
void showcase(const std::uint8_t* data, std::size_t size);
void catalogueRecords(const std::uint8_t* data, std::size_t size);
void engine(const std::uint8_t* data, std::size_t size);
void numberTexts(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // also the folder of its corpus and regressions
  void (*run)(const std::uint8_t*, std::size_t);
};

std::span<const Target> targets();

}  // namespace talmora::fuzz
