// SPDX-License-Identifier: MIT
// Searches for doubles whose lambda = ln2_64 * log2 x lies so close to a
// midpoint between 64-bit values that the fast evaluations of the
// logarithm step cannot decide its rounding, and prints them as bit
// patterns for tests/data/exponent_hard_logs.txt.
//
//   g++ -std=c++20 -O2 -Isrc tools/find_hard_logs.cpp build/src/libfpshow_core.a -o
//   /tmp/find_hard_logs /tmp/find_hard_logs 4 > tests/data/exponent_hard_logs.txt
//
// It scans x = 1 +- t 2^-52 with t random in [2^37, 2^38): just outside the
// range next to 1 that the fast evaluation treats relatively, where lambda is
// smallest (about 2^-15) and an undecided rounding is least rare (about one
// argument in 2^26). It also keeps the first arguments the quick evaluation
// leaves undecided.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "numeric/log_step.hpp"

int main(int argc, char** argv) {
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 4;
  std::mt19937_64 rng(20261220);
  std::printf(
      "# doubles whose lambda the fast evaluations of the logarithm step cannot round; found by "
      "tools/find_hard_logs.cpp (seed 20261220)\n");
  int fast_found = 0, quick_found = 0;
  while (fast_found < wanted) {
    const std::uint64_t t = (std::uint64_t{1} << 37) + (rng() & ((std::uint64_t{1} << 37) - 1));
    const bool below = (rng() & 1u) != 0;
    const std::uint64_t one = 0x3FF0000000000000u;
    // Below 1 the spacing is 2^-53: 2t steps down.
    const double x = std::bit_cast<double>(below ? one - 2 * t : one + t);
    fpshow::LogValue lambda;
    if (quick_found < wanted && !fpshow::detail::log_lambda_quick(x, lambda)) {
      std::printf("0x%016llX quick\n",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
      ++quick_found;
    }
    if (!fpshow::detail::log_lambda_fast(x, lambda)) {
      std::printf("0x%016llX fast\n",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
      std::fflush(stdout);
      ++fast_found;
    }
  }
}
