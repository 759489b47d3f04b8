// SPDX-License-Identifier: MIT
#include "console/output_in_progress.hpp"

#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {
namespace {

bool output_active = false;

}  // namespace

OutputInProgress::OutputInProgress() {
  if (output_active) report_failure(failures::kOutputInProgress);
  output_active = true;
}

OutputInProgress::~OutputInProgress() { output_active = false; }

bool OutputInProgress::active() noexcept { return output_active; }

}  // namespace fpshow
