// SPDX-License-Identifier: MIT
// The exponent and the 32 digits of a turn: read off the bit pattern where
// it can be (with the general path next to the powers of two, as the turn
// does it), against the logarithm step and the digit search for every value.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/cycle_storage.hpp"
#include "numeric/digits_from_bit_pattern.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "support/bench_inputs.hpp"

namespace {

// Values of either sign with uniform exponents over the double range below
// 2^128, one in 64 within 2^12 steps of a power of two.
const std::vector<double>& inputs() {
  static const std::vector<double> values = fpshow_bench::drawn_values(
      [](std::mt19937_64& random, std::size_t i) {
        const std::uint64_t r = random();
        const std::uint64_t biased = 1 + r % (1023 + 127);
        std::uint64_t fraction = random() >> 12;
        if (i % 64 == 0) fraction &= 0xFFFu;
        return std::bit_cast<double>((r & 1u) << 63 | biased << 52 | fraction);
      },
      [](double) { return true; });
  return values;
}

std::uint32_t general_digits(fpshow::CycleStorage& storage) {
  fpshow::find_exponent(storage.Y, storage.L, storage.E);
  fpshow::find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);
  std::uint32_t digits = 0;
  for (std::size_t i = 1; i <= 32; ++i)
    digits |= static_cast<std::uint32_t>(storage.B[i]) << (32 - i);
  return digits;
}

void BM_digits_from_bit_pattern(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  fpshow::CycleStorage storage;
  std::size_t n = 0;
  for (auto _ : state) {
    storage.Y = v[n++ & (fpshow_bench::kValueCount - 1)];
    fpshow::PatternDigits pattern;
    if (!fpshow::digits_from_bit_pattern(storage.Y, pattern)) {
      pattern.digits = general_digits(storage);
      pattern.E = storage.E;
    }
    benchmark::DoNotOptimize(pattern);
  }
}
BENCHMARK(BM_digits_from_bit_pattern);

void BM_digits_by_logarithm_step(benchmark::State& state) {
  const std::vector<double>& v = inputs();
  fpshow::CycleStorage storage;
  std::size_t n = 0;
  for (auto _ : state) {
    storage.Y = v[n++ & (fpshow_bench::kValueCount - 1)];
    const std::uint32_t digits = general_digits(storage);
    benchmark::DoNotOptimize(digits);
    benchmark::DoNotOptimize(storage.E);
  }
}
BENCHMARK(BM_digits_by_logarithm_step);

}  // namespace
