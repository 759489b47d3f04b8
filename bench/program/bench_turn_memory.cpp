// SPDX-License-Identifier: MIT
// One whole turn of the dialogue with both streams in memory: the program
// runs in this process over an in-memory input of mixed numbers and writes
// into an in-memory sink, so the figure is the turn's own computing, free
// of system calls. The rate is per number.
//
// The memory streams replace the platform's requests at link time: this
// file defines the functions of platform/system_io.hpp, so the linker
// takes these and leaves the system ones out of this program.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/system_io.hpp"
#include "program/program_start.hpp"

namespace {

constexpr int kLinesPerRun = 1000;

struct MemoryStreams {
  std::string input;
  std::size_t next = 0;
  std::size_t written = 0;
} streams;

std::string make_input() {
  const char* forms[] = {"1.5\n",
                         "-0.1\n",
                         "123.456\n",
                         "  6.02214076E23\n",
                         "-2.5D-3\n",
                         "3*7\n",
                         "1.7976931348623157e+38\n",
                         "0.30000000000000004\n"};
  std::string text;
  for (int i = 0; i < kLinesPerRun; ++i) text += forms[i % 8];
  return text;
}

void BM_TurnInMemory(benchmark::State& state) {
  streams.input = make_input();
  streams.written = 0;
  for (auto _ : state) {
    streams.next = 0;
    benchmark::DoNotOptimize(fpshow::run_program());
  }
  state.SetItemsProcessed(state.iterations() * kLinesPerRun);
  state.counters["bytes_per_turn"] =
      static_cast<double>(streams.written) / static_cast<double>(state.iterations() * kLinesPerRun);
}
BENCHMARK(BM_TurnInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace fpshow {

// Both streams redirected, as in a pipeline.
bool is_terminal(int) noexcept { return false; }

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
