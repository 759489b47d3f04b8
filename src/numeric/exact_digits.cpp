// SPDX-License-Identifier: MIT
#include "numeric/exact_digits.hpp"

#include <bit>
#include <cstdint>

namespace fpshow {
namespace {

// Limbs of nine decimal digits, least significant first: a product of a
// limb with a 64-bit factor is split into limb and carry by one division by
// a constant, and each limb is written as its nine digits directly.
constexpr std::uint32_t kLimbBase = 1000000000;
constexpr std::size_t kLimbDigits = 9;
constexpr std::size_t kLimbs = 86;
static_assert(kLimbs * kLimbDigits >= kMaxExactDigits);
static_assert(sizeof(ExactDigits::chars) == kLimbs * kLimbDigits);
static_assert(kMaxExactDigits >= 309, "DBL_MAX has 309 integer digits");

// A factor below 2^34 keeps limb * factor + carry below 10^9 2^34 < 2^64
// (the carry stays below the factor), so every product is one 64-bit one.
constexpr int kTwoChunk = 34;
constexpr int kFiveChunk = 14;  // 5^14 < 2^34 < 5^15

constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
  std::array<std::uint64_t, 28> powers{};
  std::uint64_t p = 1;
  for (std::size_t k = 0; k < powers.size(); ++k, p *= 5) powers[k] = p;
  return powers;
}();
static_assert(kPowersOfFive[kFiveChunk] < std::uint64_t{1} << kTwoChunk);
static_assert(kPowersOfFive[kFiveChunk + 1] > std::uint64_t{1} << kTwoChunk);

constexpr std::array<char, 200> kTwoDigits = [] {
  std::array<char, 200> texts{};
  for (std::size_t v = 0; v < 100; ++v) {
    texts[2 * v] = static_cast<char>('0' + v / 10);
    texts[2 * v + 1] = static_cast<char>('0' + v % 10);
  }
  return texts;
}();

void put_two(char* p, std::uint32_t v) noexcept {
  p[0] = kTwoDigits[2 * std::size_t{v}];
  p[1] = kTwoDigits[2 * std::size_t{v} + 1];
}

// The nine digits of v < 10^9, leading zeros included.
void put_nine(char* p, std::uint32_t v) noexcept {
  const std::uint32_t high = v / 10000;  // below 10^5
  const std::uint32_t low = v % 10000;
  p[0] = static_cast<char>('0' + high / 10000);
  put_two(p + 1, high / 100 % 100);
  put_two(p + 3, high % 100);
  put_two(p + 5, low / 100);
  put_two(p + 7, low % 100);
}

class DecimalLimbs {
 public:
  explicit DecimalLimbs(std::uint64_t value) noexcept {
    while (value != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(value % kLimbBase);
      value /= kLimbBase;
    }
  }

  // factor < 2^34. The callers' values never exceed kMaxExactDigits digits.
  void multiply(std::uint64_t factor) noexcept {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = limbs_[i] * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kLimbBase);
      carry = product / kLimbBase;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kLimbBase);
      carry /= kLimbBase;
    }
  }

  void multiply_by_power_of_two(int k) noexcept {
    for (; k >= kTwoChunk; k -= kTwoChunk) multiply(std::uint64_t{1} << kTwoChunk);
    if (k > 0) multiply(std::uint64_t{1} << k);
  }

  void multiply_by_power_of_five(int k) noexcept {
    for (; k >= kFiveChunk; k -= kFiveChunk) multiply(kPowersOfFive[kFiveChunk]);
    if (k > 0) multiply(kPowersOfFive[static_cast<std::size_t>(k)]);
  }

  // All limbs as nine digits each, the most significant first; then the
  // leading zeros of the top limb are passed over.
  void write(ExactDigits& out) const noexcept {
    char* p = out.chars.data();
    for (std::size_t i = size_; i-- > 0; p += kLimbDigits) put_nine(p, limbs_[i]);
    std::size_t first = 0;
    while (out.chars[first] == '0') ++first;
    out.first = first;
    out.count = size_ * kLimbDigits - first;
  }

 private:
  std::array<std::uint32_t, kLimbs> limbs_;
  std::size_t size_ = 0;
};

}  // namespace

ExactDigits exact_digits(double x) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t field = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  std::uint64_t M = biased == 0 ? field : field | std::uint64_t{1} << 52;
  const int zeros = std::countr_zero(M);
  M >>= zeros;
  const int q = (biased == 0 ? -1074 : biased - 1075) + zeros;
  ExactDigits out;
  if (q >= 0) {
    // As much of 2^q as M leaves room for in 64 bits, then the rest.
    const int shift = q < std::countl_zero(M) ? q : std::countl_zero(M);
    DecimalLimbs n(M << shift);
    n.multiply_by_power_of_two(q - shift);
    n.write(out);
    out.fraction_digits = 0;
  } else {
    // 5^j < 2^(2.33 j) <= 2^(64 - width(M)) for j <= 3 (64 - width(M)) / 7:
    // M 5^j stays within 64 bits.
    const int room = 3 * (64 - static_cast<int>(std::bit_width(M))) / 7;
    const int j = -q < room ? -q : room;
    DecimalLimbs n(M * kPowersOfFive[static_cast<std::size_t>(j)]);
    n.multiply_by_power_of_five(-q - j);
    n.write(out);
    out.fraction_digits = -q;
  }
  return out;
}

}  // namespace fpshow
