// SPDX-License-Identifier: MIT
// find_exponent against one std::log call over the same inputs: the goal is
// at most four times the time of std::log.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/exponent.hpp"
#include "support/bench_inputs.hpp"

namespace {

// Positive finite doubles, uniform over their bit patterns (every binade),
// with a quarter of them in [1/2, 2) where a typed number usually falls.
const std::vector<double>& inputs() {
  static const std::vector<double> values = fpshow_bench::drawn_values(
      [](std::mt19937_64& random, std::size_t taken) {
        const std::uint64_t r = random();
        return taken % 4 == 0
                   ? std::bit_cast<double>(0x3FE0000000000000u + (r % (std::uint64_t{2} << 52)))
                   : std::bit_cast<double>(r & 0x7FFFFFFFFFFFFFFFu);
      },
      [](double x) { return x > 0.0 && std::isfinite(x); });
  return values;
}

void BM_find_exponent(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  std::size_t n = 0;
  for (auto _ : state) {
    double L = 0.0;
    std::int32_t E = 0;
    fpshow::find_exponent(v[n++ & (fpshow_bench::kValueCount - 1)], L, E);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(E);
  }
}
BENCHMARK(BM_find_exponent);

void BM_std_log(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  std::size_t n = 0;
  for (auto _ : state) {
    double y = std::log(v[n++ & (fpshow_bench::kValueCount - 1)]);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_std_log);

}  // namespace
