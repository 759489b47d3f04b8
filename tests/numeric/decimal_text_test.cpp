// SPDX-License-Identifier: MIT
// The exact and the rounded decimal texts against std::to_chars, whose
// digits come from other arithmetic: hard values across the double range and
// pseudo-random bit patterns, at precisions that round, tie and carry.
#include "numeric/decimal_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fpshow {
namespace {

std::string library_text(double x, std::chars_format format, int precision) {
  static char buffer[2048];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, format, precision);
  return {buffer, result.ptr};
}

// Every digit, from std::to_chars at more digits than any double has, less
// the zeros that follow: fixed from 1e-6 up, scientific below.
std::string library_exact_text(double x) {
  if (x == 0.0 || !std::isfinite(x)) {
    char buffer[32];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr};
  }
  const bool fixed = std::fabs(x) >= 1e-6;
  std::string text = library_text(
      x, fixed ? std::chars_format::fixed : std::chars_format::scientific, fixed ? 1074 : 800);
  const std::size_t e = fixed ? text.size() : text.find('e');
  std::size_t end = text.find_last_not_of('0', e - 1) + 1;
  if (text[end - 1] == '.') --end;
  return text.substr(0, end) + text.substr(e);
}

std::vector<double> hard_values() {
  using limits = std::numeric_limits<double>;
  std::vector<double> values = {
      0.0,
      -0.0,
      limits::infinity(),
      -limits::infinity(),
      limits::quiet_NaN(),
      -limits::quiet_NaN(),
      limits::denorm_min(),
      -limits::denorm_min(),
      std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}),  // the largest subnormal
      limits::min(),
      limits::max(),
      -limits::max(),
      static_cast<double>(std::numeric_limits<float>::denorm_min()),
      static_cast<double>(std::numeric_limits<float>::min()),
      static_cast<double>(std::numeric_limits<float>::max()),
      static_cast<double>(0.1f),
      static_cast<double>(-3.4028235e38f),
      0.1,
      1e-6,
      0.5,
      2.5,
      0.125,
      9.5,
      // Ties at six digits, one with a carry through every digit.
      1000005.0,
      1000015.0,
      -9999995.0,
      999999.5,
      0x1p-20,
  };
  // Every power of two and its neighbours.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, limits::infinity()));
  }
  // The doubles nearest the powers of ten, and their neighbours: the
  // exponent of the rounded text changes there.
  for (int k = -323; k <= 308; ++k) {
    const std::string text = "1e" + std::to_string(k);
    double p = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), p);
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0));
    values.push_back(std::nextafter(p, limits::infinity()));
  }
  return values;
}

std::vector<double> random_values(std::size_t count) {
  std::mt19937_64 bits(20270103);
  std::vector<double> values;
  values.reserve(count);
  while (values.size() < count) {
    const double x = std::bit_cast<double>(bits());
    if (std::isfinite(x)) values.push_back(x);
  }
  return values;
}

// The precisions that round anywhere, and those next to the last exact
// digit: a value with fraction digits ends on a 5, so one digit fewer is an
// exact tie.
std::vector<int> precisions_for(const std::string& exact) {
  const std::size_t e = exact.find('e');
  std::size_t digits = 0;
  for (std::size_t i = 0; i < (e == std::string::npos ? exact.size() : e); ++i) {
    if (exact[i] >= '0' && exact[i] <= '9' && (digits > 0 || exact[i] != '0')) ++digits;
  }
  std::vector<int> precisions = {0, 1, 5, 16, 40};
  for (std::size_t p = digits >= 3 ? digits - 3 : 0; p <= digits; ++p) {
    precisions.push_back(static_cast<int>(p));
  }
  return precisions;
}

struct ValueSet {
  const char* name;
  std::vector<double> (*values)();
};

void PrintTo(const ValueSet& set, std::ostream* out) { *out << set.name; }

class DecimalTextAgainstLibrary : public ::testing::TestWithParam<ValueSet> {};

TEST_P(DecimalTextAgainstLibrary, ExactAndRoundedTextsAreTheLibrarys) {
  // A broken rounding fails nearly everywhere: the first few say enough.
  int failures = 0;
  const auto check = [&](std::string_view ours, const std::string& library, double x,
                         int precision) {
    if (ours == library) return;
    const std::string form =
        precision < 0 ? "exactly" : "to precision " + std::to_string(precision);
    ADD_FAILURE() << std::hexfloat << x << " " << form << ": " << ours << " is not " << library;
    ++failures;
  };
  for (const double x : GetParam().values()) {
    const std::string exact = library_exact_text(x);
    check(exact_decimal(x).view(), exact, x, -1);
    for (const int precision : precisions_for(exact)) {
      check(scientific_decimal(x, precision).view(),
            library_text(x, std::chars_format::scientific, precision), x, precision);
    }
    if (failures >= 20) break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecimalTextAgainstLibrary,
    ::testing::Values(ValueSet{"HardValues", &hard_values},
                      ValueSet{"RandomBitPatterns", +[] { return random_values(300000); }}),
    [](const ::testing::TestParamInfo<ValueSet>& set) { return std::string(set.param.name); });

}  // namespace
}  // namespace fpshow
