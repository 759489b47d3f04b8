// SPDX-License-Identifier: MIT
#pragma once
// The runs other than the dialogue: the NUMBER operands, and standard input
// in the line formats. Each value is shown on its own; a value that fails
// is reported and the run goes on with the next. The run stops early only
// at a break or when reading or writing fails.
#include <span>

#include "program/output_format.hpp"

namespace fpshow {

// Each operand read as an input holding it would be. Status 0 when every
// operand was shown, 1 otherwise.
int run_operands(std::span<const char* const> operands, OutputFormat format);

// Standard input in a line format (not the records), to its end. Status 0
// when every value read was shown, 1 otherwise.
int run_input_lines(OutputFormat format);

}  // namespace fpshow
