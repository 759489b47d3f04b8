// SPDX-License-Identifier: MIT
#include "numeric/power_of_ten_table.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <vector>

#include "exact_conversion_model.hpp"
#include "numeric/decimal_scale_factor.hpp"

namespace fpshow {
namespace {

// Each entry is the double nearest to its power of ten, recomputed with GMP;
// a mismatch prints the line that belongs in the table.
TEST(PowerOfTenTable, EntriesAreNearestDoubles) {
  const int expected_powers[] = {216, 108, 54, 27, 14, 8, 4, 1};
  for (std::size_t i = 0; i < kPowersOfTen.size(); ++i) {
    const PowerOfTen& entry = kPowersOfTen[i];
    EXPECT_EQ(entry.power, expected_powers[i]);
    const double nearest = testing::nearest_power_of_ten(entry.power);
    char line[64];
    std::snprintf(line, sizeof line, "{%d, %a},", entry.power, nearest);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(entry.value), std::bit_cast<std::uint64_t>(nearest))
        << "table line should be " << line;
  }
}

// The greedy choice of factors for the worked examples.
TEST(ScaleFactor, FactorsChosenGreedily) {
  const struct {
    int a;
    std::vector<std::int16_t> factors;
  } cases[] = {
      {308, {216, 54, 27, 8, 1, 1, 1}},
      {23, {14, 8, 1}},
      {22, {14, 8}},
      {5, {4, 1}},
      {0, {}},
      {1, {1}},
      {3, {1, 1, 1}},  // below the smallest larger entry: only tens
      {324, {216, 108}},
      {431, {216, 108, 54, 27, 14, 8, 4}},  // every larger entry once
  };
  for (const auto& c : cases) {
    const ScaleFactor factor = build_scale_factor(c.a);
    const std::vector<std::int16_t> used(factor.used.begin(), factor.used.begin() + factor.count);
    EXPECT_EQ(used, c.factors) << "a = " << c.a;
  }
}

// Every a the conversion can ask for: the factor built at run time and the
// one in the compiler's table are the exactly rounded greedy product (GMP
// model), and 10^a itself for a ≤ 22.
TEST(ScaleFactor, ValuesMatchExactModel) {
  for (int a = 0; a <= kMaxScalePower; ++a) {
    const std::uint64_t model = std::bit_cast<std::uint64_t>(testing::model_scale_factor(a));
    const double value = build_scale_factor(a).value;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), model) << "a = " << a;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(scale_factor(a)), model) << "a = " << a;
    if (a <= 22) {
      EXPECT_EQ(value, testing::nearest_power_of_ten(a)) << "a = " << a;
    }
  }
}

}  // namespace
}  // namespace fpshow
