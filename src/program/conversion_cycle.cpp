// SPDX-License-Identifier: MIT
#include "program/conversion_cycle.hpp"

#include "console/console_output.hpp"
#include "console/dialogue_layouts.hpp"
#include "console/read_value.hpp"
#include "console/write_record.hpp"
#include "failure/statement.hpp"
#include "numeric/cycle_storage.hpp"
#include "program/value_records.hpp"

namespace fpshow {

void run_conversion_cycle() {
  // Lives for the whole run; Y is +0 until the first number is read.
  CycleStorage storage;
  storage.N = kDigitCount;
  const RecordLayout& prompt = prompt_record();  // constant data: looked up once
  for (;;) {
    // The requests that the records and prompts have completed go out
    // before the read request that needs more input, all together; from
    // here only when the buffer is half full.
    run_statement([&] {
      write_record(prompt, nullptr, 0);
      standard_output().send_due_requests_past_middle();
    });
    run_statement([&] { read_value(storage.Y); });
    show_value_records(storage);
  }
}

}  // namespace fpshow
