// SPDX-License-Identifier: MIT
// One whole turn of the dialogue in memory: read a line, analyse it and
// compose its records. The program runs in this process over a memory file
// of mixed numbers, its output discarded; the rate is per number.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "program/program_start.hpp"
#include "support/bench_inputs.hpp"

namespace {

constexpr int kLinesPerRun = 1000;

int make_input() {
  const std::string text = fpshow_bench::fixed_lines(kLinesPerRun);
  const int fd = ::memfd_create("fpshow-bench", 0);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    std::abort();
  return fd;
}

void BM_Turn(benchmark::State& state) {
  const int input = make_input();
  const int discard = ::open("/dev/null", O_WRONLY);
  const int saved_in = ::dup(0);
  const int saved_out = ::dup(1);
  ::dup2(discard, 1);
  for (auto _ : state) {
    ::lseek(input, 0, SEEK_SET);
    ::dup2(input, 0);
    benchmark::DoNotOptimize(fpshow::run_program());
  }
  ::dup2(saved_in, 0);
  ::dup2(saved_out, 1);
  ::close(saved_in);
  ::close(saved_out);
  ::close(input);
  ::close(discard);
  state.SetItemsProcessed(state.iterations() * kLinesPerRun);
}
BENCHMARK(BM_Turn)->Unit(benchmark::kMicrosecond);

}  // namespace
