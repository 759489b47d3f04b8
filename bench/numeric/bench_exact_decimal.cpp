// SPDX-License-Identifier: MIT
// The exact decimal texts of the explanations and decodings: singles and
// doubles over their ranges, the longest texts a double has, and the
// six-digit rounded text of a relative error.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/decimal_text.hpp"
#include "support/bench_inputs.hpp"

namespace {

// Singles of either sign with uniform exponents over the normal range, as
// doubles: the EXACT, BELOW and ABOVE lines.
const std::vector<double>& singles() {
  static const std::vector<double> values = fpshow_bench::drawn_values(
      [](std::mt19937_64& random, std::size_t) {
        const std::uint64_t r = random();
        const std::uint32_t biased = 1 + static_cast<std::uint32_t>(r % 254);
        const std::uint32_t fraction = static_cast<std::uint32_t>(r >> 40) & 0x7FFFFFu;
        return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(r >> 63) << 31 |
                                                        biased << 23 | fraction));
      },
      [](double) { return true; });
  return values;
}

// Doubles with uniform exponents from 1e-40 to 1e40 or so, the range of the
// Y EXACT and ERROR lines of typical input.
const std::vector<double>& doubles() {
  static const std::vector<double> values = fpshow_bench::drawn_values(
      [](std::mt19937_64& random, std::size_t) {
        const std::uint64_t r = random();
        const std::uint64_t biased = 1023 - 133 + r % 267;
        return std::bit_cast<double>((r & 1u) << 63 | biased << 52 | random() >> 12);
      },
      [](double) { return true; });
  return values;
}

// Relative errors of singles: below 2^-24 in magnitude.
const std::vector<double>& relative_errors() {
  static const std::vector<double> values = fpshow_bench::drawn_values(
      [](std::mt19937_64& random, std::size_t) {
        const std::uint64_t r = random();
        const std::uint64_t biased = 1023 - 24 - r % 8;
        return std::bit_cast<double>((r & 1u) << 63 | biased << 52 | random() >> 12);
      },
      [](double) { return true; });
  return values;
}

template <const std::vector<double>& (*Values)()>
void BM_exact_decimal(benchmark::State& state) {
  const std::vector<double>& v = Values();
  std::size_t n = 0;
  for (auto _ : state) {
    const fpshow::DecimalText text =
        fpshow::exact_decimal(v[n++ & (fpshow_bench::kValueCount - 1)]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_exact_decimal<singles>)->Name("BM_exact_decimal/singles");
BENCHMARK(BM_exact_decimal<doubles>)->Name("BM_exact_decimal/doubles");

// The longest texts: the smallest subnormal (751 digits), the largest
// subnormal (767), the smallest normal (715) and the largest double (309).
void BM_exact_decimal_extreme(benchmark::State& state) {
  const double extremes[] = {std::bit_cast<double>(std::uint64_t{1}),
                             std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF}),
                             std::bit_cast<double>(std::uint64_t{0x0010000000000000}),
                             std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFF})};
  const double x = extremes[state.range(0)];
  for (auto _ : state) {
    const fpshow::DecimalText text = fpshow::exact_decimal(x);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_exact_decimal_extreme)->DenseRange(0, 3);

void BM_scientific_decimal_six_digits(benchmark::State& state) {
  const std::vector<double>& v = relative_errors();
  std::size_t n = 0;
  for (auto _ : state) {
    const fpshow::DecimalText text =
        fpshow::scientific_decimal(v[n++ & (fpshow_bench::kValueCount - 1)], 5);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_scientific_decimal_six_digits);

}  // namespace
