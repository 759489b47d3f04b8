// SPDX-License-Identifier: MIT
// One whole turn of the dialogue with both streams in memory: the program
// runs in this process over an in-memory input of mixed numbers and writes
// into an in-memory sink, so the figure is the turn's own computing, free
// of system calls. The rate is per number.
//
// The memory streams replace the platform's requests at link time: this
// file defines the functions of platform/system_io.hpp, so the linker
// takes these and leaves the system ones out of this program.
//
// With FPSHOW_BENCH_INPUT naming a file, BM_TurnInMemoryInput runs the
// turns over that file's lines too (bench/compare_turns.sh compares two
// builds on it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "platform/system_io.hpp"
#include "program/program_start.hpp"
#include "support/bench_inputs.hpp"

namespace {

constexpr int kLinesPerRun = 1000;
// Enough lines that the branch predictor cannot learn them run after run,
// as it learns a thousand: the figure of a real file of numbers.
constexpr int kFileLinesPerRun = 100000;

struct MemoryStreams {
  std::string input;
  std::size_t next = 0;
  std::size_t written = 0;
} streams;

// The turns over `input`, `lines` lines a run.
void run_turns(benchmark::State& state, std::string input, int lines = kLinesPerRun) {
  streams.input = std::move(input);
  streams.written = 0;
  for (auto _ : state) {
    streams.next = 0;
    benchmark::DoNotOptimize(fpshow::run_program());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["bytes_per_turn"] =
      static_cast<double>(streams.written) / static_cast<double>(state.iterations() * lines);
}

void BM_TurnInMemory(benchmark::State& state) {
  run_turns(state, fpshow_bench::fixed_lines(kLinesPerRun));
}
BENCHMARK(BM_TurnInMemory)->Unit(benchmark::kMicrosecond);

// Lines the branch predictor cannot learn, as in a real file of numbers.
void BM_TurnInMemoryMixed(benchmark::State& state) {
  run_turns(state, fpshow_bench::mixed_lines(kLinesPerRun));
}
BENCHMARK(BM_TurnInMemoryMixed)->Unit(benchmark::kMicrosecond);

// The same forms over a hundred thousand lines: each line's branches are met
// once a run, so their mispredictions count as in a file of numbers.
void BM_TurnInMemoryFile(benchmark::State& state) {
  run_turns(state, fpshow_bench::mixed_lines(kFileLinesPerRun), kFileLinesPerRun);
}
BENCHMARK(BM_TurnInMemoryFile)->Unit(benchmark::kMillisecond);

// The turns over the lines of the file FPSHOW_BENCH_INPUT names, registered
// only where the variable is set.
const bool input_benchmark_registered = [] {
  const char* const path = std::getenv("FPSHOW_BENCH_INPUT");
  if (path == nullptr || *path == '\0') return false;
  std::FILE* file = std::fopen(path, "rb");
  std::string text;
  if (file != nullptr) {
    char block[65536];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
      text.append(block, got);
    }
    std::fclose(file);
  }
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  if (file == nullptr || lines == 0) {
    std::fprintf(stderr, "bench_turn_memory: FPSHOW_BENCH_INPUT: %s %s\n",
                 file != nullptr ? "no lines in" : "cannot read", path);
    std::exit(2);
  }
  benchmark::RegisterBenchmark("BM_TurnInMemoryInput", [text, lines](benchmark::State& state) {
    run_turns(state, text, lines);
  })->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

namespace fpshow {

// Both streams redirected, as in a pipeline.
bool is_terminal(int) noexcept { return false; }

// The input in memory never waits; the dialogue does not ask anyway.
bool input_ready(int) noexcept { return true; }

const char* write_request(int, const void*, std::size_t size) noexcept {
  streams.written += size;
  return nullptr;
}

long read_request(int, void* data, std::size_t size, const char**, ReadStop) noexcept {
  const std::size_t left = streams.input.size() - streams.next;
  const std::size_t take = size < left ? size : left;
  std::memcpy(data, streams.input.data() + streams.next, take);
  streams.next += take;
  return static_cast<long>(take);
}

bool write_startup_message(const char*) noexcept { return false; }

const char* close_request(int) noexcept { return nullptr; }

}  // namespace fpshow
