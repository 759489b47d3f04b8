// SPDX-License-Identifier: MIT
// The logarithm step against MPFR: lambda bit for bit, the quotient and E.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#define MPFR_USE_INTMAX_T 1
#include <gmp.h>
#include <mpfr.h>

#include "mpfr_reference.hpp"
#include "numeric/exponent.hpp"
#include "numeric/log_step.hpp"
#include "numeric/log_tables.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::bits_of;
using testing::floor_of;
using testing::mpfr_lambda;
using testing::mpfr_quotient;
using testing::text_of;

__extension__ typedef unsigned __int128 u128;

constexpr std::uint64_t kSeed = 0x5EED2026u;

double from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Mixed random doubles: uniform bit patterns over all positive finite
// doubles (every binade, denormals included), values in [1/2, 2), and values
// within 2^-k of 1 on either side, where lambda is tiny and needs its full
// relative precision.
std::vector<double> random_doubles(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> values;
  values.reserve(count);
  while (values.size() < count) {
    const std::uint64_t r = rng();
    double x = 0.0;
    switch (values.size() % 4) {
      case 0:
      case 1:
        x = from_bits(r & 0x7FFFFFFFFFFFFFFFu);
        break;
      case 2:
        x = from_bits(0x3FE0000000000000u + (r % (std::uint64_t{2} << 52)));
        break;
      default: {
        const int k = 1 + static_cast<int>(r % 52);
        const double offset = std::ldexp(static_cast<double>(rng() >> 11), -53 - k);
        x = (r >> 63) != 0 ? 1.0 + offset : 1.0 - offset / 2;
      }
    }
    if (x > 0.0 && std::isfinite(x)) values.push_back(x);
  }
  return values;
}

// Every power of two and the 16 doubles on either side of it.
std::vector<double> near_powers_of_two() {
  std::vector<double> values;
  for (int k = -1074; k <= 1023; ++k) {
    const std::uint64_t p = std::bit_cast<std::uint64_t>(std::ldexp(1.0, k));
    for (int t = -16; t <= 16; ++t) {
      const std::uint64_t b = p + static_cast<std::uint64_t>(static_cast<std::int64_t>(t));
      if (b != 0 && b < 0x7FF0000000000000u) values.push_back(from_bits(b));
    }
  }
  return values;
}

// Compares lambda, q and E with MPFR for each value; reports the first few
// differences as bit patterns.
void expect_agreement(const std::vector<double>& values, const char* what) {
  std::size_t lambda_differ = 0, quotient_differ = 0, exponent_differ = 0;
  for (double x : values) {
    const LogValue mine = log_step(x);
    const LogValue reference = mpfr_lambda(x);
    const double q = log_quotient(mine);
    const double q_reference = mpfr_quotient(reference);
    double L = 0.0;
    std::int32_t E = 0;
    find_exponent(x, L, E);
    const bool bad_lambda = !(mine == reference);
    const bool bad_q =
        std::bit_cast<std::uint64_t>(q) != std::bit_cast<std::uint64_t>(q_reference) ||
        std::bit_cast<std::uint64_t>(L) != std::bit_cast<std::uint64_t>(q_reference);
    const bool bad_e = E != floor_of(q_reference);
    lambda_differ += bad_lambda;
    quotient_differ += bad_q;
    exponent_differ += bad_e;
    if ((bad_lambda || bad_q || bad_e) && lambda_differ + quotient_differ + exponent_differ <= 10)
      ADD_FAILURE() << what << " x=" << bits_of(x) << " lambda " << text_of(mine) << " MPFR "
                    << text_of(reference) << " q " << bits_of(q) << " MPFR " << bits_of(q_reference)
                    << " E " << E << " MPFR " << floor_of(q_reference) << " (seed 0x" << std::hex
                    << kSeed << ")";
  }
  std::printf("%s: %zu values, lambda differs %zu, q differs %zu, E differs %zu\n", what,
              values.size(), lambda_differ, quotient_differ, exponent_differ);
}

TEST(LogStep, RandomDoublesMatchMpfr) {
  expect_agreement(random_doubles(1000000, kSeed), "random");
}

TEST(LogStep, NearPowersOfTwoMatchMpfr) {
  expect_agreement(near_powers_of_two(), "near powers of two");
}

// The evaluations separately: whenever one claims its rounding, that
// rounding is MPFR's. The 256-bit one must decide every case here, and the
// fast one nearly all (it hands at most about one in 2^26 on).
TEST(LogStep, EachEvaluationAgreesWithMpfrWhenDecided) {
  const std::vector<double> values = random_doubles(100000, kSeed + 1);
  std::size_t undecided_fast = 0, undecided_quick = 0;
  for (double x : values) {
    const LogValue reference = mpfr_lambda(x);
    LogValue quick, fast, accurate;
    if (detail::log_lambda_quick(x, quick)) {
      EXPECT_EQ(quick, reference) << bits_of(x);
    } else {
      ++undecided_quick;
    }
    const bool fast_decided = detail::log_lambda_fast(x, fast);
    undecided_fast += !fast_decided;
    if (fast_decided) {
      EXPECT_EQ(fast, reference) << bits_of(x);
    }
    EXPECT_TRUE(detail::log_lambda_256(x, accurate)) << bits_of(x);
    EXPECT_EQ(accurate, reference) << bits_of(x);
  }
  EXPECT_LE(undecided_fast, 2u);
  std::printf("undecided: quick %zu, fast %zu of %zu\n", undecided_quick, undecided_fast,
              values.size());
}

// Arguments whose lambda lies so close to a midpoint between 64-bit values
// that the quick or the fast evaluation cannot decide it: log_step must
// still round as MPFR does, through the next evaluation.
TEST(LogStep, HardRoundingsReachTheMorePreciseEvaluations) {
  std::ifstream file(FPSHOW_TEST_DATA_DIR "/exponent_hard_logs.txt");
  ASSERT_TRUE(file) << "tests/data/exponent_hard_logs.txt";
  std::string line;
  int cases = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string bits, tier;
    fields >> bits >> tier;
    const double x = from_bits(std::stoull(bits, nullptr, 16));
    LogValue lambda;
    if (tier == "quick") {
      EXPECT_FALSE(detail::log_lambda_quick(x, lambda)) << bits;
    }
    if (tier == "fast") {
      EXPECT_FALSE(detail::log_lambda_fast(x, lambda))
          << bits << ": no longer hard, regenerate the file";
    }
    EXPECT_TRUE(detail::log_lambda_256(x, lambda)) << bits;
    EXPECT_EQ(log_step(x), mpfr_lambda(x)) << bits;
    double L = 0.0;
    std::int32_t E = 0;
    find_exponent(x, L, E);
    EXPECT_EQ(bits_of(L), bits_of(mpfr_quotient(mpfr_lambda(x)))) << bits;
    ++cases;
  }
  EXPECT_GT(cases, 0);
}

// ln2_64 itself for x = 2, and exact multiples of it for other powers of
// two, including a rounding tie of ln2_64 * k (ties to even).
TEST(LogStep, PowersOfTwoGiveRoundedMultiplesOfLn2) {
  EXPECT_EQ(log_step(2.0), (LogValue{false, kLn2Significand, -64}));
  EXPECT_EQ(log_step(1.0), LogValue{});
  EXPECT_EQ(log_step(0.5), (LogValue{true, kLn2Significand, -64}));
  int ties = 0;
  for (int k = 1; k <= 1074; ++k) {
    const u128 product = static_cast<u128>(kLn2Significand) * static_cast<u128>(k);
    const int length = 128 - (static_cast<std::uint64_t>(product >> 64) != 0
                                  ? std::countl_zero(static_cast<std::uint64_t>(product >> 64))
                                  : 64 + std::countl_zero(static_cast<std::uint64_t>(product)));
    if (length > 64 && ((product >> (length - 65)) & 1u) != 0 &&
        (product & ((static_cast<u128>(1) << (length - 65)) - 1)) == 0)
      ++ties;
    EXPECT_EQ(log_step(std::ldexp(1.0, -k)), mpfr_lambda(std::ldexp(1.0, -k))) << k;
  }
  EXPECT_GT(ties, 0) << "no power of two exercises the exact tie";
}

TEST(LogStep, RefusesZeroNegativeAndInfinite) {
  EXPECT_EQ(testing::failure_of([] { log_step(0.0); }), failures::kLogOfZero);
  EXPECT_EQ(testing::failure_of([] { log_step(-0.0); }), failures::kLogOfZero);
  EXPECT_EQ(testing::failure_of([] { log_step(-1.0); }), failures::kLogOfNegative);
  EXPECT_EQ(testing::failure_of([] { log_step(std::nan("")); }), failures::kLogOfNegative);
  EXPECT_EQ(testing::failure_of([] { log_step(HUGE_VAL); }), failures::kOverflow);
}

// The quotient is rounded once from the exact lambda / ln2_64: checked on
// lambdas one unit either side of exact multiples, where rounding lambda to
// 53 bits first would give a different q.
TEST(LogQuotient, RoundsOnceToNearestEven) {
  std::mt19937_64 rng(kSeed + 2);
  for (int n = 0; n < 200000; ++n) {
    LogValue lambda{(rng() & 1u) != 0, rng() | (std::uint64_t{1} << 63),
                    static_cast<std::int32_t>(-120 + static_cast<int>(rng() % 70))};
    EXPECT_EQ(bits_of(log_quotient(lambda)), bits_of(mpfr_quotient(lambda))) << text_of(lambda);
  }
  for (std::int64_t k = 1; k < 1076; k += 7) {
    const LogValue base = log_step(std::ldexp(1.0, -static_cast<int>(k)));
    for (std::int64_t d = -1; d <= 1; ++d) {
      LogValue lambda = base;
      lambda.significand =
          static_cast<std::uint64_t>(static_cast<std::int64_t>(lambda.significand) + d);
      EXPECT_EQ(bits_of(log_quotient(lambda)), bits_of(mpfr_quotient(lambda))) << text_of(lambda);
    }
  }
}

// The tables, recomputed with MPFR at 400 bits from their reciprocals, and
// the ranges the evaluation relies on: -2^-8 <= z1 < 2^-8 after level 1
// (so that the level-2 index is 0..255) and |z| <= 2^-15 after level 2 (so
// that W fits 64 bits and the series degrees suffice).
TEST(LogTables, EntriesAreMpfrRoundedAndReductionsStayInRange) {
  mpfr_t k, v, t;
  mpfr_inits2(400, k, v, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_uj_2exp(k, kLn2Significand, -64, MPFR_RNDN);
  mpfr_const_log2(t, MPFR_RNDN);
  mpfr_div(k, k, t, MPFR_RNDN);  // K = ln2_64 / ln 2
  mpz_t z, stored;
  mpz_inits(z, stored, static_cast<mpz_ptr>(nullptr));
  auto expect_entry = [&](mpfr_t value, const log_tables::Fixed256& entry, const char* what,
                          int index) {
    mpfr_mul_2si(t, value, log_tables::kFractionBits256, MPFR_RNDN);
    mpfr_get_z(z, t, MPFR_RNDN);  // the entry's value, rounded to nearest
    mpz_set_ui(stored, 0);
    for (int limb = 3; limb >= 0; --limb) {
      mpz_mul_2exp(stored, stored, 64);
      mpz_add_ui(stored, stored, entry[static_cast<std::size_t>(limb)]);
    }
    if ((entry[3] >> 63) != 0) {  // two's complement: subtract 2^256
      mpz_t modulus;
      mpz_init(modulus);
      mpz_ui_pow_ui(modulus, 2, 256);
      mpz_sub(stored, stored, modulus);
      mpz_clear(modulus);
    }
    EXPECT_EQ(mpz_cmp(z, stored), 0) << what << " " << index;
  };
  auto lambda_of = [&](std::uint64_t numerator, int bits) {
    mpfr_set_uj_2exp(v, numerator, -bits, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    mpfr_mul(v, v, k, MPFR_RNDN);
    mpfr_neg(v, v, MPFR_RNDN);
  };
  for (int i = 0; i < 256; ++i) {
    const std::uint64_t c1 = log_tables::kLevel1Reciprocal[static_cast<std::size_t>(i)];
    lambda_of(i >= log_tables::kLevel1ShiftIndex ? 2 * c1 : c1, log_tables::kLevel1Bits);
    expect_entry(v, log_tables::kLevel1Lambda[static_cast<std::size_t>(i)], "level 1", i);
    const std::uint64_t m_low = (std::uint64_t{1} << 52) + (static_cast<std::uint64_t>(i) << 44);
    const std::uint64_t m_high = m_low + (std::uint64_t{1} << 44) - 1;
    EXPECT_GE(m_low * c1, (std::uint64_t{1} << 62) - (std::uint64_t{1} << 54)) << i;
    EXPECT_LT(m_high * c1, (std::uint64_t{1} << 62) + (std::uint64_t{1} << 54)) << i;
  }
  EXPECT_EQ(log_tables::kLevel1Reciprocal[0], 1024u);
  EXPECT_EQ(log_tables::kLevel1Reciprocal[255], 512u);
  for (int j = 0; j < 256; ++j) {
    const std::uint64_t c2 = log_tables::kLevel2Reciprocal[static_cast<std::size_t>(j)];
    lambda_of(c2, log_tables::kLevel2Bits);
    expect_entry(v, log_tables::kLevel2Lambda[static_cast<std::size_t>(j)], "level 2", j);
    const u128 one = static_cast<u128>(1) << 78;
    const std::uint64_t p1_low =
        (std::uint64_t{1} << 62) - (std::uint64_t{1} << 54) + (static_cast<std::uint64_t>(j) << 47);
    for (std::uint64_t p1 : {p1_low, p1_low + (std::uint64_t{1} << 47) - 1}) {
      const u128 p = static_cast<u128>(p1) * c2;
      const u128 w = p < one ? one - p : p - one;
      EXPECT_LE(w, static_cast<u128>(1) << 63) << j;
    }
  }
  for (std::size_t n = 0; n < log_tables::kSeries.size(); ++n) {
    mpfr_div_ui(v, k, n + 1, MPFR_RNDN);
    expect_entry(v, log_tables::kSeries[n], "series", static_cast<int>(n));
  }
  mpz_clears(z, stored, static_cast<mpz_ptr>(nullptr));
  mpfr_clears(k, v, t, static_cast<mpfr_ptr>(nullptr));
}

#if defined(__x86_64__)
// ln2 * log2 x by the x87 FYL2X with ln2 from FLDLN2, at 64-bit precision.
LogValue fyl2x_lambda(double x) {
  unsigned char result[10];
  __asm__ volatile("fldln2\n\tfldl %1\n\tfyl2x\n\tfstpt %0" : "=m"(result) : "m"(x));
  std::uint64_t significand = 0;
  for (int k = 7; k >= 0; --k) significand = significand << 8 | result[k];
  const unsigned sign_exponent = static_cast<unsigned>(result[9]) << 8 | result[8];
  if (significand == 0) return {};
  return {(sign_exponent & 0x8000u) != 0, significand,
          static_cast<std::int32_t>(static_cast<int>(sign_exponent & 0x7FFFu) - 16383 - 63)};
}

// How many units of the finer of the two 64-bit spacings lie between a and b
// (same sign, exponents at most one apart; anything else counts as far).
std::uint64_t units_apart(const LogValue& a, const LogValue& b) {
  if (a.negative != b.negative || a.significand == 0 || b.significand == 0)
    return ~std::uint64_t{0};
  const int low = std::min(a.exponent, b.exponent);
  if (std::max(a.exponent, b.exponent) - low > 1) return ~std::uint64_t{0};
  const u128 va = static_cast<u128>(a.significand) << (a.exponent - low);
  const u128 vb = static_cast<u128>(b.significand) << (b.exponent - low);
  return static_cast<std::uint64_t>(va > vb ? va - vb : vb - va);
}

// Second opinion: the x87 logarithm is not correctly rounded. Where it
// differs from the portable lambda it is by one unit, and E can differ only
// where lambda does.
TEST(LogStep, X87SecondOpinionDiffersOnlyByOneUnit) {
  const std::vector<double> values = random_doubles(1000000, kSeed);
  std::size_t lambda_differ = 0, exponent_differ = 0, more_than_one_unit = 0;
  for (double x : values) {
    const LogValue mine = log_step(x);
    const LogValue x87 = fyl2x_lambda(x);
    double L = 0.0;
    std::int32_t E = 0;
    find_exponent(x, L, E);
    const std::int32_t e87 = floor_of(log_quotient(x87));
    if (!(mine == x87)) {
      ++lambda_differ;
      if (units_apart(mine, x87) > 1) {
        ++more_than_one_unit;
        if (more_than_one_unit <= 5)
          ADD_FAILURE() << bits_of(x) << " mine " << text_of(mine) << " x87 " << text_of(x87);
      }
    }
    if (e87 != E) {
      ++exponent_differ;
      EXPECT_FALSE(mine == x87) << bits_of(x);
    }
  }
  std::printf("FYL2X: %zu values, lambda differs %zu (%.4f%%), E differs %zu\n", values.size(),
              lambda_differ,
              100.0 * static_cast<double>(lambda_differ) / static_cast<double>(values.size()),
              exponent_differ);
  EXPECT_EQ(more_than_one_unit, 0u);
}
#endif

}  // namespace
}  // namespace fpshow
