#include "conversion/conversion_cycle.hpp"

#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {

// Placeholder until the records and the value input exist: the dialogue
// ends at once as at the end of its input.
void run_conversion_cycle() {
  report_failure(failures::kStreamCondition, status_text::kEndOfFile);
}

}  // namespace fpshow
