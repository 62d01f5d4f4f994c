#pragma once

// Helpers shared by the fuzz targets: a byte reader and the property check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace talmora::fuzz {

// Prints what broke and aborts, so the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz property broken: %s\n%s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// Reads typed values off the input; past its end every read gives zeros.
class Bytes {
public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  std::size_t left() const { return size_ - pos_; }

  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  template <class T>
  T raw() {
    T out{};
    unsigned char buf[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) buf[i] = byte();
    std::memcpy(&out, buf, sizeof(T));
    return out;
  }

  // A number in [0, n), n > 0.
  std::size_t below(std::size_t n) { return n == 0 ? 0 : raw<std::uint32_t>() % n; }

  // Up to `max` bytes as text.
  std::string text(std::size_t max) {
    const std::size_t n = below(max + 1);
    std::string out;
    for (std::size_t i = 0; i < n && !empty(); ++i) out.push_back(static_cast<char>(byte()));
    return out;
  }

  // What is left, as text.
  std::string rest() {
    std::string out(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
    pos_ = size_;
    return out;
  }

private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace talmora::fuzz
