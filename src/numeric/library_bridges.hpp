// SPDX-License-Identifier: MIT
#pragma once
// Stand-ins for the C++20 library features that some standard libraries
// lack: std::bit_cast, the floating-point std::to_chars and std::from_chars,
// std::rotl and std::rotr with an int count, std::make_unique_for_overwrite.
// They live in fpshow::bridges and are built on every platform, so that the
// tests compare them with the real library; the build names a feature in
// namespace std only when its configure check found it missing (an
// FPSHOW_BRIDGE_* definition), and then forces this header into every source.
// Only exact integer arithmetic: the decimal digits of a binary value are
// those of a big integer, and a decimal is rounded to binary by comparing
// big integers, so the results are the correctly rounded ones of the library.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace fpshow::bridges {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

template <class T>
requires std::is_unsigned_v<T>
constexpr T rotl(T x, int count) noexcept {
  constexpr int kBits = std::numeric_limits<T>::digits;
  const int r = count % kBits;
  if (r == 0) return x;
  if (r < 0) return static_cast<T>(x >> -r | x << (kBits + r));
  return static_cast<T>(x << r | x >> (kBits - r));
}

// A right rotation is a left one the other way; the remainder first, so
// that the most negative count has a negation too.
template <class T>
requires std::is_unsigned_v<T>
constexpr T rotr(T x, int count) noexcept {
  return rotl(x, -(count % std::numeric_limits<T>::digits));
}

template <class T>
requires std::is_unbounded_array_v<T> std::unique_ptr<T> make_unique_for_overwrite(std::size_t n) {
  return std::unique_ptr<T>(new std::remove_extent_t<T>[n]);
}

// The shortest text that reads back as x, fixed or scientific, whichever is
// shorter (fixed on a tie).
std::to_chars_result to_chars(char* first, char* last, double x) noexcept;
std::to_chars_result to_chars(char* first, char* last, float x) noexcept;
// Fixed or scientific with precision digits after the point, the exact
// value rounded to nearest, ties to even.
std::to_chars_result to_chars(char* first, char* last, double x, std::chars_format format,
                              int precision) noexcept;
std::to_chars_result to_chars(char* first, char* last, float x, std::chars_format format,
                              int precision) noexcept;

// The general syntax (a sign, digits with a point, an exponent; inf, nan),
// rounded to nearest, ties to even. result_out_of_range, and value left as
// it was, when the rounded value is zero for nonzero digits or infinite.
std::from_chars_result from_chars(const char* first, const char* last, double& value) noexcept;
std::from_chars_result from_chars(const char* first, const char* last, float& value) noexcept;

}  // namespace fpshow::bridges

#if defined(FPSHOW_BRIDGE_BIT_CAST) || defined(FPSHOW_BRIDGE_TO_CHARS) || \
    defined(FPSHOW_BRIDGE_FROM_CHARS) || defined(FPSHOW_BRIDGE_ROTATE) || \
    defined(FPSHOW_BRIDGE_MAKE_UNIQUE_FOR_OVERWRITE)
// The library lacks these names; qualified calls (std::bit_cast) find the
// stand-ins, and overload resolution prefers their exact parameter types.
namespace std {
#ifdef FPSHOW_BRIDGE_BIT_CAST
using fpshow::bridges::bit_cast;
#endif
#ifdef FPSHOW_BRIDGE_TO_CHARS
using fpshow::bridges::to_chars;
#endif
#ifdef FPSHOW_BRIDGE_FROM_CHARS
using fpshow::bridges::from_chars;
#endif
#ifdef FPSHOW_BRIDGE_ROTATE
using fpshow::bridges::rotl;
using fpshow::bridges::rotr;
#endif
#ifdef FPSHOW_BRIDGE_MAKE_UNIQUE_FOR_OVERWRITE
using fpshow::bridges::make_unique_for_overwrite;
#endif
}  // namespace std
#endif
