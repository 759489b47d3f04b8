// SPDX-License-Identifier: MIT
// Arbitrary bytes as standard input for repeated reads of one value: every
// read either stores a finite number, leaves the target alone, or ends in a
// failure report; the input always runs out, so the loop ends. A stored
// number, whichever way the read took, is what the general conversion makes
// of its field, and the field ends at a separator or the end of the record.
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "console/read_value.hpp"
#include "failure/failure_state.hpp"
#include "failure/recovery.hpp"
#include "numeric/convert_decimal.hpp"
#include "support/memory_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fpshow;
  static const int discard = ::open("/dev/null", O_WRONLY);
  standard_output().reset(discard);
  const int input = fuzzing::memory_file_with(data, size);
  standard_input().reset(input);

  double target = 0.0;
  // Each read takes at least one record, so there are at most as many
  // successful reads as there are line ends, plus one.
  std::size_t reads = 0;
  while (!run_guarded([&] { read_value(target); })) {
    if (!std::isfinite(target)) __builtin_trap();
    const std::string_view field = last_value_field();
    if (!field.empty()) {
      const DecimalResult general = convert_decimal(field.data(), field.size(), true);
      if (general.verdict != DecimalVerdict::kValue ||
          std::bit_cast<std::uint64_t>(general.value) != std::bit_cast<std::uint64_t>(target)) {
        __builtin_trap();
      }
      const InputRecord& record = last_input_record();
      const auto after = static_cast<std::size_t>(field.data() - record.data) + field.size();
      const char c = record.data[after];
      const bool separator = c == ' ' || c == '\t' || c == ',' || c == '/' || c == ')';
      if (!separator && after != record.length) __builtin_trap();
    }
    if (++reads > size + 1) __builtin_trap();
  }
  failure_state().clear_all();
  ::close(input);
  return 0;
}
