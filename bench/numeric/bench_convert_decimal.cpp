// SPDX-License-Identifier: MIT
// convert_decimal against std::strtod on the same fields, one run.
// Three sets of 4096 fields: short everyday numbers, 17 significant digits
// over the whole exponent range, and 40-digit fields. Every field uses only
// syntax both accept (letter E, no bare signed exponent).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "numeric/convert_decimal.hpp"

namespace {

struct FieldSet {
  std::string text;                 // the fields, each followed by '\0' for strtod
  std::vector<std::size_t> starts;  // where each field begins
  std::vector<std::size_t> lengths;
};

std::string digits(std::mt19937_64& engine, int count) {
  std::string d;
  for (int i = 0; i < count; ++i) d += static_cast<char>('0' + engine() % 10);
  d[0] = static_cast<char>('1' + engine() % 9);
  return d;
}

FieldSet make_fields(int kind) {
  std::mt19937_64 engine(0xBE7C4 + static_cast<unsigned>(kind));
  FieldSet set;
  for (int i = 0; i < 4096; ++i) {
    std::string field;
    if (engine() % 2) field += '-';
    switch (kind) {
      case 0: {  // "12.5", "0.001", "3E5": up to 6 digits, small exponents
        const std::string d = digits(engine, 1 + static_cast<int>(engine() % 6));
        const std::size_t point = engine() % (d.size() + 1);
        field += d.substr(0, point) + '.' + d.substr(point);
        if (engine() % 4 == 0) field += 'E' + std::to_string(static_cast<int>(engine() % 21) - 10);
        break;
      }
      case 1: {  // d.dddddddddddddddd E±ddd
        const std::string d = digits(engine, 17);
        field += d.substr(0, 1) + '.' + d.substr(1) + 'E' +
                 std::to_string(static_cast<int>(engine() % 600) - 300);
        break;
      }
      default: {  // 40 digits, the point somewhere inside
        const std::string d = digits(engine, 40);
        const std::size_t point = engine() % 40;
        field += d.substr(0, point) + '.' + d.substr(point) + 'E' +
                 std::to_string(static_cast<int>(engine() % 400) - 200);
        break;
      }
    }
    set.starts.push_back(set.text.size());
    set.lengths.push_back(field.size());
    set.text += field;
    set.text += '\0';
  }
  return set;
}

const FieldSet& fields(int kind) {
  static const FieldSet sets[] = {make_fields(0), make_fields(1), make_fields(2)};
  return sets[kind];
}

void BM_convert_decimal(benchmark::State& state) {
  const FieldSet& set = fields(static_cast<int>(state.range(0)));
  const std::size_t n = set.starts.size();
  std::size_t i = 0;
  for (auto _ : state) {
    const fpshow::DecimalResult result =
        fpshow::convert_decimal(set.text.data() + set.starts[i], set.lengths[i], true);
    benchmark::DoNotOptimize(result);
    if (++i == n) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_strtod(benchmark::State& state) {
  const FieldSet& set = fields(static_cast<int>(state.range(0)));
  const std::size_t n = set.starts.size();
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = nullptr;
    const double value = std::strtod(set.text.data() + set.starts[i], &end);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(end);
    if (++i == n) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// Argument: 0 short, 1 seventeen digits, 2 forty digits.
BENCHMARK(BM_convert_decimal)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_strtod)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
