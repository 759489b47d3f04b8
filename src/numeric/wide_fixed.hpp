// SPDX-License-Identifier: MIT
#pragma once
// Fixed-width unsigned integers of N 64-bit limbs, least significant first,
// for the exact arithmetic of the logarithm step. Addition and subtraction
// wrap modulo 2^(64N), so they also serve two's complement values.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numeric/uint128.hpp"

namespace fpshow::wide {

template <std::size_t N>
using Limbs = std::array<std::uint64_t, N>;

template <std::size_t N>
constexpr Limbs<N> add(const Limbs<N>& a, const Limbs<N>& b) noexcept {
  Limbs<N> r{};
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const std::uint64_t s = a[k] + b[k];
    r[k] = s + carry;
    carry = static_cast<std::uint64_t>(s < a[k]) | static_cast<std::uint64_t>(r[k] < s);
  }
  return r;
}

template <std::size_t N>
constexpr Limbs<N> sub(const Limbs<N>& a, const Limbs<N>& b) noexcept {
  Limbs<N> r{};
  std::uint64_t borrow = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const std::uint64_t d = a[k] - b[k];
    r[k] = d - borrow;
    borrow = static_cast<std::uint64_t>(a[k] < b[k]) | static_cast<std::uint64_t>(d < borrow);
  }
  return r;
}

template <std::size_t N>
constexpr Limbs<N> negate(const Limbs<N>& a) noexcept {
  return sub(Limbs<N>{}, a);
}

template <std::size_t N>
constexpr bool is_negative(const Limbs<N>& a) noexcept {
  return (a[N - 1] >> 63) != 0;
}

// a * b exactly, in N + 1 limbs.
template <std::size_t N>
constexpr Limbs<N + 1> mul(const Limbs<N>& a, std::uint64_t b) noexcept {
  Limbs<N + 1> r{};
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k < N; ++k) {
    const u128 p = full_multiplication(a[k], b) + carry;
    r[k] = low64(p);
    carry = high64(p);
  }
  r[N] = carry;
  return r;
}

// Bits shift .. shift + 64M - 1 of a (floor(a / 2^shift) modulo 2^(64M)).
template <std::size_t M, std::size_t N>
constexpr Limbs<M> bits_from(const Limbs<N>& a, unsigned shift) noexcept {
  Limbs<M> r{};
  const std::size_t word = shift / 64;
  const unsigned bit = shift % 64;
  for (std::size_t k = 0; k < M; ++k) {
    const std::size_t lo = word + k;
    std::uint64_t v = lo < N ? a[lo] >> bit : 0;
    if (bit != 0 && lo + 1 < N) v |= a[lo + 1] << (64 - bit);
    r[k] = v;
  }
  return r;
}

// a * 2^shift modulo 2^(64M).
template <std::size_t M, std::size_t N>
constexpr Limbs<M> shifted_left(const Limbs<N>& a, unsigned shift) noexcept {
  Limbs<M> r{};
  const std::size_t word = shift / 64;
  const unsigned bit = shift % 64;
  for (std::size_t k = 0; k < N; ++k) {
    if (k + word < M) r[k + word] |= a[k] << bit;
    if (bit != 0 && k + word + 1 < M) r[k + word + 1] |= a[k] >> (64 - bit);
  }
  return r;
}

// The number of significant bits of a; 0 for zero.
template <std::size_t N>
constexpr int bit_length(const Limbs<N>& a) noexcept {
  for (std::size_t k = N; k-- > 0;)
    if (a[k] != 0) return static_cast<int>(64 * k) + 64 - std::countl_zero(a[k]);
  return 0;
}

// Bit n of a (0 beyond its width).
template <std::size_t N>
constexpr bool bit(const Limbs<N>& a, int n) noexcept {
  if (n < 0 || static_cast<std::size_t>(n) >= 64 * N) return false;
  return ((a[static_cast<std::size_t>(n) / 64] >> (static_cast<unsigned>(n) % 64)) & 1u) != 0;
}

// True when a bit below bit n of a is set.
template <std::size_t N>
constexpr bool any_below(const Limbs<N>& a, int n) noexcept {
  for (std::size_t k = 0; k < N; ++k) {
    const int base = static_cast<int>(64 * k);
    if (base >= n) break;
    const int width = n - base;
    const std::uint64_t mask = width >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    if ((a[k] & mask) != 0) return true;
  }
  return false;
}

// Widens or narrows to M limbs (narrowing keeps the low limbs).
template <std::size_t M, std::size_t N>
constexpr Limbs<M> resized(const Limbs<N>& a) noexcept {
  Limbs<M> r{};
  for (std::size_t k = 0; k < M && k < N; ++k) r[k] = a[k];
  return r;
}

}  // namespace fpshow::wide
