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

namespace {

// Positive finite doubles, uniform over their bit patterns (every binade),
// with a quarter of them in [1/2, 2) where a typed number usually falls.
const std::vector<double>& inputs() {
  static const std::vector<double> values = [] {
    std::mt19937_64 rng(2026);
    std::vector<double> v;
    while (v.size() < 4096) {
      const std::uint64_t r = rng();
      const double x =
          v.size() % 4 == 0
              ? std::bit_cast<double>(0x3FE0000000000000u + (r % (std::uint64_t{2} << 52)))
              : std::bit_cast<double>(r & 0x7FFFFFFFFFFFFFFFu);
      if (x > 0.0 && std::isfinite(x)) v.push_back(x);
    }
    return v;
  }();
  return values;
}

void BM_find_exponent(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  std::size_t n = 0;
  for (auto _ : state) {
    double L = 0.0;
    std::int32_t E = 0;
    fpshow::find_exponent(v[n++ & 4095], L, E);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(E);
  }
}
BENCHMARK(BM_find_exponent);

void BM_std_log(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  std::size_t n = 0;
  for (auto _ : state) {
    double y = std::log(v[n++ & 4095]);
    benchmark::DoNotOptimize(y);
  }
}
BENCHMARK(BM_std_log);

}  // namespace
