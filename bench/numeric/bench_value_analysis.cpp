// SPDX-License-Identifier: MIT
// The analysis of one value as a turn does it (the IEEE word, the exponent,
// the 32 fraction digits, the PIC word), and the exponent's quotient by the
// shortcut against the general path through lambda.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/cycle_storage.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/log_step.hpp"
#include "numeric/pic_word.hpp"
#include "support/bench_inputs.hpp"

namespace {

// Values of either sign within the single range (2^-126 to 2^127), their
// exponents uniform, as numbers typed in every magnitude would be.
const std::vector<double>& inputs() {
  static const std::vector<double> values = fpshow_bench::drawn_values(
      [](std::mt19937_64& random, std::size_t) {
        const std::uint64_t r = random();
        const std::uint64_t biased = 1023 - 126 + r % 253;
        return std::bit_cast<double>((r & 1u) << 63 | biased << 52 | (random() >> 12));
      },
      [](double) { return true; });
  return values;
}

void BM_value_analysis(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  fpshow::CycleStorage storage;
  std::size_t n = 0;
  for (auto _ : state) {
    storage.Y = v[n++ & (fpshow_bench::kValueCount - 1)];
    fpshow::make_ieee_word(storage.Y, storage.ieee_word);
    fpshow::find_exponent(storage.Y, storage.L, storage.E);
    fpshow::find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);
    fpshow::make_pic_word(storage.Y, storage.ieee_word, storage.pic_word);
    benchmark::DoNotOptimize(storage);
  }
}
BENCHMARK(BM_value_analysis);

void BM_quotient_shortcut(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  std::size_t n = 0;
  for (auto _ : state) {
    const fpshow::LogQuotient q =
        fpshow::log_step_quotient(std::fabs(v[n++ & (fpshow_bench::kValueCount - 1)]));
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_quotient_shortcut);

void BM_quotient_through_lambda(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  std::size_t n = 0;
  for (auto _ : state) {
    const double q =
        fpshow::log_quotient(fpshow::log_step(std::fabs(v[n++ & (fpshow_bench::kValueCount - 1)])));
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(BM_quotient_through_lambda);

}  // namespace
