// SPDX-License-Identifier: MIT
#pragma once
// Unsigned 128-bit integers for the exact arithmetic of the numeric code,
// wrapping modulo 2^128: the compiler's unsigned __int128 where it has one,
// otherwise two 64-bit halves with the same operators (products of 64-bit
// values through the MSVC intrinsics where they exist). Defining
// FPSHOW_PORTABLE_WIDE (CMake option of the same name) forces the halves,
// so that they are built and tested on every host.
//
// Beyond the operators (+ - ~ ^ | & << >> and comparisons) the interface is
// the free functions below; a product of two 128-bit values is not part of
// it, so every multiplication is a 64 x 64 -> 128-bit full_multiplication.
#include <cstdint>
#include <type_traits>

#if !defined(FPSHOW_PORTABLE_WIDE) && defined(__SIZEOF_INT128__)

namespace fpshow::wide {

__extension__ typedef unsigned __int128 u128;

inline constexpr bool kNativeWide = true;

constexpr u128 make_u128(std::uint64_t high, std::uint64_t low) noexcept {
  return static_cast<u128>(high) << 64 | low;
}
constexpr std::uint64_t high64(u128 a) noexcept { return static_cast<std::uint64_t>(a >> 64); }
constexpr std::uint64_t low64(u128 a) noexcept { return static_cast<std::uint64_t>(a); }

constexpr u128 full_multiplication(std::uint64_t a, std::uint64_t b) noexcept {
  return static_cast<u128>(a) * b;
}

}  // namespace fpshow::wide

#else

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_ARM64))
#include <intrin.h>
#endif

namespace fpshow::wide {

inline constexpr bool kNativeWide = false;

class u128 {
 public:
  constexpr u128() noexcept = default;
  // Implicit, as for the built-in type: a 64-bit value widens unchanged.
  constexpr u128(std::uint64_t low) noexcept : low_(low) {}  // NOLINT(google-explicit-constructor)
  constexpr u128(std::uint64_t high, std::uint64_t low) noexcept : high_(high), low_(low) {}

  constexpr explicit operator std::uint64_t() const noexcept { return low_; }
  constexpr std::uint64_t high() const noexcept { return high_; }
  constexpr std::uint64_t low() const noexcept { return low_; }

  friend constexpr u128 operator+(u128 a, u128 b) noexcept {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + static_cast<std::uint64_t>(low < a.low_), low};
  }
  friend constexpr u128 operator-(u128 a, u128 b) noexcept {
    return {a.high_ - b.high_ - static_cast<std::uint64_t>(a.low_ < b.low_), a.low_ - b.low_};
  }
  friend constexpr u128 operator~(u128 a) noexcept { return {~a.high_, ~a.low_}; }
  friend constexpr u128 operator^(u128 a, u128 b) noexcept {
    return {a.high_ ^ b.high_, a.low_ ^ b.low_};
  }
  friend constexpr u128 operator|(u128 a, u128 b) noexcept {
    return {a.high_ | b.high_, a.low_ | b.low_};
  }
  friend constexpr u128 operator&(u128 a, u128 b) noexcept {
    return {a.high_ & b.high_, a.low_ & b.low_};
  }
  // Shifts by 0 to 127 bits, as for the built-in type.
  friend constexpr u128 operator<<(u128 a, int n) noexcept {
    if (n == 0) return a;
    if (n >= 64) return {a.low_ << (n - 64), 0};
    return {a.high_ << n | a.low_ >> (64 - n), a.low_ << n};
  }
  friend constexpr u128 operator>>(u128 a, int n) noexcept {
    if (n == 0) return a;
    if (n >= 64) return {0, a.high_ >> (n - 64)};
    return {a.high_ >> n, a.low_ >> n | a.high_ << (64 - n)};
  }
  constexpr u128& operator+=(u128 b) noexcept { return *this = *this + b; }
  constexpr u128& operator-=(u128 b) noexcept { return *this = *this - b; }

  friend constexpr bool operator==(u128 a, u128 b) noexcept {
    return a.high_ == b.high_ && a.low_ == b.low_;
  }
  friend constexpr bool operator<(u128 a, u128 b) noexcept {
    return a.high_ < b.high_ || (a.high_ == b.high_ && a.low_ < b.low_);
  }
  friend constexpr bool operator>(u128 a, u128 b) noexcept { return b < a; }
  friend constexpr bool operator<=(u128 a, u128 b) noexcept { return !(b < a); }
  friend constexpr bool operator>=(u128 a, u128 b) noexcept { return !(a < b); }

 private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

constexpr u128 make_u128(std::uint64_t high, std::uint64_t low) noexcept { return {high, low}; }
constexpr std::uint64_t high64(u128 a) noexcept { return a.high(); }
constexpr std::uint64_t low64(u128 a) noexcept { return a.low(); }

// a * b exactly: from 32-bit halves, or the processor's 64-bit product.
constexpr u128 full_multiplication(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(_MSC_VER) && !defined(__clang__) && defined(_M_X64)
  if (!std::is_constant_evaluated()) {
    std::uint64_t high = 0;
    const std::uint64_t low = _umul128(a, b, &high);
    return {high, low};
  }
#elif defined(_MSC_VER) && !defined(__clang__) && defined(_M_ARM64)
  if (!std::is_constant_evaluated()) return {__umulh(a, b), a * b};
#endif
  constexpr std::uint64_t kHalf = 0xFFFFFFFFu;
  const std::uint64_t a0 = a & kHalf, a1 = a >> 32;
  const std::uint64_t b0 = b & kHalf, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // Below 3 * 2^32: no carry is lost.
  const std::uint64_t middle = (p00 >> 32) + (p01 & kHalf) + (p10 & kHalf);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & kHalf)};
}

}  // namespace fpshow::wide

#endif

namespace fpshow::wide {

// A signed 64-bit value sign-extended to 128 bits (two's complement).
constexpr u128 from_signed(std::int64_t a) noexcept {
  const auto low = static_cast<std::uint64_t>(a);
  return make_u128(0 - (low >> 63), low);
}

// a * b for signed a and b, as 128-bit two's complement.
constexpr u128 signed_multiplication(std::int64_t a, std::int64_t b) noexcept {
  const auto ua = static_cast<std::uint64_t>(a);
  const auto ub = static_cast<std::uint64_t>(b);
  // The unsigned product of the bit patterns, less 2^64 b for a negative a
  // and 2^64 a for a negative b.
  const std::uint64_t correction = (a < 0 ? ub : 0) + (b < 0 ? ua : 0);
  return full_multiplication(ua, ub) - make_u128(correction, 0);
}

// a >> n (0 <= n < 64) for a in two's complement: the sign copied in.
constexpr u128 shift_right_signed(u128 a, int n) noexcept {
  const std::uint64_t sign = 0 - (high64(a) >> 63);
  return n == 0 ? a : (a >> n) | make_u128(sign << (64 - n), 0);
}

// floor(2^127 / d) for d in (2^63, 2^64), by long division in 64 bits.
constexpr std::uint64_t reciprocal127(std::uint64_t d) noexcept {
  std::uint64_t rest = std::uint64_t{1} << 63;  // the top 64 bits of 2^127
  std::uint64_t quotient = 0;
  for (int k = 0; k < 64; ++k) {
    const bool carry = (rest >> 63) != 0;
    rest <<= 1;
    quotient <<= 1;
    if (carry || rest >= d) {
      rest -= d;
      quotient |= 1;
    }
  }
  return quotient;
}

}  // namespace fpshow::wide
