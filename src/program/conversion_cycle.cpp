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
    // The requests that the last turn's records and the prompt completed
    // are sent from here, the shallowest frame of the turn.
    run_statement([&] {
      write_record(prompt, nullptr, 0);
      standard_output().send_due_requests();
    });
    run_statement([&] { read_value(storage.Y); });
    show_value_records(storage);
  }
}

}  // namespace fpshow
