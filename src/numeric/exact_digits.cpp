// SPDX-License-Identifier: MIT
#include "numeric/exact_digits.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "numeric/uint128.hpp"

namespace fpshow {
namespace {

constexpr std::size_t kRoom = std::tuple_size_v<decltype(ExactDigits::chars)>;
constexpr std::uint64_t kEightDigits = 100000000;

// The eight digits of v < 10^8, leading zeros included, by arithmetic on
// lanes of one 64-bit word: two lanes of four digits, then four of two, then
// eight of one, each split by a multiplication that stands for a division
// (n 10486 / 2^20 is n / 100 rounded down for n < 10^4, n 103 / 2^10 is
// n / 10 for n < 100) and cannot carry into the next lane.
void put_eight(char* p, std::uint64_t v) noexcept {
  std::uint64_t x = v / 10000 | (v % 10000) << 32;
  std::uint64_t q = (x * 10486 >> 20) & 0x0000007F0000007Fu;
  x = q | (x - q * 100) << 16;
  q = (x * 103 >> 10) & 0x000F000F000F000Fu;
  x = q | (x - q * 10) << 8;
  x |= 0x3030303030303030u;  // '0' in every byte; the first digit in the lowest
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &x, 8);
  } else {
    for (std::size_t k = 0; k < 8; ++k) p[k] = static_cast<char>(x >> (8 * k));
  }
}

// The sixteen digits of v < 10^16, leading zeros included.
void put_sixteen(char* p, std::uint64_t v) noexcept {
  put_eight(p, v / kEightDigits);
  put_eight(p + 8, v % kEightDigits);
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (std::size_t k = 0; k < powers.size(); ++k, p *= 10) powers[k] = p;
  return powers;
}();

// The number of leading zeros among the `width` digits of 0 < v < 10^width.
// From v's bit width b, floor(b log10 2) (1233 / 2^12 for log10 2 is exact
// for b <= 64) is the number of digits or one less.
std::size_t leading_zeros(std::uint64_t v, std::size_t width) noexcept {
  const std::size_t t = static_cast<std::size_t>(std::bit_width(v)) * 1233 >> 12;
  return width - t - (v >= kPowersOfTen[t] ? 1 : 0);
}

// The integer M 2^q, q >= 0, in limbs of eight decimal digits, least
// significant first: M 2^s within 64 bits, then 2^(r mod 64) for the rest r
// of q by factors up to 2^37, which keep limb * factor + carry below
// 10^8 2^37 < 2^64 (the carry stays below the factor); then one schoolbook
// product with 2^(64 j) from a table, its columns summed in 64 bits and
// carried once.
constexpr std::size_t kLimbDigits = 8;
constexpr std::size_t kMaxIntegerDigits = 309;  // DBL_MAX
constexpr std::size_t kLimbs = (kMaxIntegerDigits + kLimbDigits - 1) / kLimbDigits;
static_assert(kLimbs * kLimbDigits <= kRoom);
constexpr int kTwoChunk = 37;
static_assert(kEightDigits << kTwoChunk >> kTwoChunk == kEightDigits);

// M 2^s 2^r, below 2^64 2^63 < 10^39: five limbs.
constexpr std::size_t kSmallLimbs = 5;
// 2^(64 j) for j <= 15 (q <= 971 < 64 16): 2^960 has 290 digits.
constexpr std::size_t kTableLimbs = 37;
constexpr std::size_t kTableSize = 16;

struct LimbsOfPowerOfTwo {
  std::array<std::uint32_t, kTableLimbs> limbs{};
  std::size_t size = 0;
};

constexpr std::array<LimbsOfPowerOfTwo, kTableSize> kPowersOfTwo64 = [] {
  std::array<LimbsOfPowerOfTwo, kTableSize> table{};
  table[0].limbs[0] = 1;
  table[0].size = 1;
  for (std::size_t j = 1; j < kTableSize; ++j) {
    table[j] = table[j - 1];
    for (int half = 0; half < 2; ++half) {
      std::uint64_t carry = 0;
      LimbsOfPowerOfTwo& t = table[j];
      for (std::size_t i = 0; i < t.size; ++i) {
        const std::uint64_t product = (std::uint64_t{t.limbs[i]} << 32) + carry;
        t.limbs[i] = static_cast<std::uint32_t>(product % kEightDigits);
        carry = product / kEightDigits;
      }
      for (; carry != 0; carry /= kEightDigits) {
        t.limbs[t.size++] = static_cast<std::uint32_t>(carry % kEightDigits);
      }
    }
  }
  return table;
}();
static_assert(kPowersOfTwo64[kTableSize - 1].size == kTableLimbs);

void write_integer(std::uint64_t M, int q, ExactDigits& out) noexcept {
  // As much of 2^q as M leaves room for in 64 bits first.
  const int shift = q < std::countl_zero(M) ? q : std::countl_zero(M);
  std::array<std::uint32_t, kSmallLimbs + kTableLimbs> limbs;
  std::size_t size = 0;
  for (std::uint64_t value = M << shift; value != 0; value /= kEightDigits) {
    limbs[size++] = static_cast<std::uint32_t>(value % kEightDigits);
  }
  const int rest = q - shift;
  for (int k = rest % 64; k > 0; k -= kTwoChunk) {
    const std::uint64_t factor = std::uint64_t{1} << (k < kTwoChunk ? k : kTwoChunk);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint64_t product = limbs[i] * factor + carry;
      limbs[i] = static_cast<std::uint32_t>(product % kEightDigits);
      carry = product / kEightDigits;
    }
    for (; carry != 0; carry /= kEightDigits) {
      limbs[size++] = static_cast<std::uint32_t>(carry % kEightDigits);
    }
  }
  if (rest >= 64) {
    // Each column sums at most five products below 10^16, and the carry
    // into it is below 2^64 / 10^8: the sum stays within 64 bits.
    const LimbsOfPowerOfTwo& power = kPowersOfTwo64[static_cast<std::size_t>(rest / 64)];
    const std::size_t small_size = size;
    std::array<std::uint64_t, kSmallLimbs + kTableLimbs> columns;
    size = small_size + power.size - 1;
    for (std::size_t i = 0; i < size; ++i) columns[i] = 0;
    for (std::size_t i = 0; i < small_size; ++i) {
      for (std::size_t k = 0; k < power.size; ++k) {
        columns[i + k] += std::uint64_t{limbs[i]} * power.limbs[k];
      }
    }
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint64_t sum = columns[i] + carry;
      limbs[i] = static_cast<std::uint32_t>(sum % kEightDigits);
      carry = sum / kEightDigits;
    }
    for (; carry != 0; carry /= kEightDigits) {
      limbs[size++] = static_cast<std::uint32_t>(carry % kEightDigits);
    }
  }
  char* p = out.chars.data();
  for (std::size_t i = size; i-- > 0; p += kLimbDigits) put_eight(p, limbs[i]);
  out.first = leading_zeros(limbs[size - 1], kLimbDigits);
  out.count = size * kLimbDigits - out.first;
  out.exponent = static_cast<int>(out.count) - 1;
  out.fraction_digits = 0;
}

// M 2^-k, k > 0: the digits of the integer part, then the k digits of the
// fraction, 16 at a time. The fraction is a binary fixed-point number of
// `size` limbs; each multiplication by 10^16 carries the next 16 digits out
// of its top. Only the limbs from the lowest nonzero one to the highest
// nonzero one take part: a small fraction starts in the low limbs and
// grows by about one limb a step while its leading zero digits come out,
// and each step adds 16 zero bits at the bottom.
constexpr std::uint64_t kGroupScale = kEightDigits * kEightDigits;
constexpr std::size_t kGroupDigits = 16;
constexpr std::size_t kFractionLimbs = (1074 + 63) / 64;
// The first group written may start with 15 zeros, and the last end with 15
// zeros after the last digit.
static_assert(kMaxExactDigits + 2 * (kGroupDigits - 1) <= kRoom);

void write_with_fraction(std::uint64_t M, int k, std::size_t limit, ExactDigits& out) noexcept {
  const std::size_t fraction_bits = static_cast<std::size_t>(k);
  const std::uint64_t whole = fraction_bits < 64 ? M >> fraction_bits : 0;
  const std::uint64_t fraction =
      fraction_bits < 64 ? M & ((std::uint64_t{1} << fraction_bits) - 1) : M;
  const std::size_t size = (fraction_bits + 63) / 64;
  // The fraction times 2^(64 size - k), a shift below 64: two limbs at most.
  const unsigned shift = static_cast<unsigned>(64 * size - fraction_bits);
  std::array<std::uint64_t, kFractionLimbs> limbs;
  limbs[0] = fraction << shift;
  std::size_t high = 0;
  if (shift != 0 && size > 1 && fraction >> (64 - shift) != 0) {
    limbs[1] = fraction >> (64 - shift);
    high = 1;
  }
  std::size_t low = 0;

  char* p = out.chars.data();
  out.first = 0;
  out.count = fraction_bits;
  // The fraction digits carried out before the first nonzero digit.
  std::size_t passed = 0;
  bool leading = whole == 0;
  if (!leading) {
    // Below 2^53 < 10^16.
    put_sixteen(p, whole);
    out.first = leading_zeros(whole, kGroupDigits);
    out.count += kGroupDigits - out.first;
    p += kGroupDigits;
  }
  // M is odd, so the fraction is not zero; it is after k digits.
  while (low <= high) {
    std::uint64_t carry = 0;
    for (std::size_t i = low; i <= high; ++i) {
      const wide::u128 product = wide::full_multiplication(limbs[i], kGroupScale) + carry;
      limbs[i] = wide::low64(product);
      carry = wide::high64(product);
    }
    // What leaves the top limb is the next group; what leaves a lower one
    // stays in the fraction, and the group is zero.
    std::uint64_t group = 0;
    if (high + 1 < size) {
      if (carry != 0) limbs[++high] = carry;
    } else {
      group = carry;
    }
    if (leading && group == 0) {
      passed += kGroupDigits;
    } else {
      put_sixteen(p, group);
      if (leading) {
        out.first = leading_zeros(group, kGroupDigits);
        out.count -= passed + out.first;
        leading = false;
      }
      p += kGroupDigits;
    }
    while (low <= high && limbs[low] == 0) ++low;
    if (!leading && low <= high) {
      // The fraction is not yet zero: every digit written is one of x's.
      const std::size_t written = static_cast<std::size_t>(p - out.chars.data()) - out.first;
      if (written >= limit) {
        out.truncated = true;
        break;
      }
    }
  }
  // out.count is that of all the digits, up to the last 5.
  out.exponent = static_cast<int>(out.count) - 1 - k;
  if (out.truncated) out.count = static_cast<std::size_t>(p - out.chars.data()) - out.first;
  out.fraction_digits = k;
}

}  // namespace

ExactDigits exact_digits(double x, std::size_t limit) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t field = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  std::uint64_t M = biased == 0 ? field : field | std::uint64_t{1} << 52;
  const int zeros = std::countr_zero(M);
  M >>= zeros;
  const int q = (biased == 0 ? -1074 : biased - 1075) + zeros;
  ExactDigits out;
  if (q >= 0) {
    write_integer(M, q, out);
  } else {
    write_with_fraction(M, -q, limit, out);
  }
  return out;
}

bool rounds_up(const ExactDigits& d, std::size_t keep) noexcept {
  const char* const digits = d.digits();
  if (digits[keep] != '5') return digits[keep] > '5';
  for (std::size_t i = keep + 1; i < d.count; ++i) {
    if (digits[i] != '0') return true;
  }
  return d.truncated || (digits[keep - 1] - '0') % 2 != 0;
}

}  // namespace fpshow
