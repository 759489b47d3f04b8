// SPDX-License-Identifier: MIT
#pragma once
// The failure entry. Every failure of the program leaves its computation
// through here: one "*ERR*" report line, then the work is abandoned to the
// innermost recovery point.
#include <cstddef>

#include "failure/failure_code.hpp"
#include "numeric/arithmetic_fault.hpp"

namespace fpshow {

// The report line is composed in an area of this size, terminator included.
inline constexpr std::size_t kReportAreaSize = 262;

// Composes "*ERR* <label> <message>" with the argument put in its place;
// returns the length (at most kReportAreaSize - 1). Cannot fail.
std::size_t compose_failure_report(FailureCode code, const char* argument,
                                   char (&area)[kReportAreaSize]) noexcept;

// Brings out pending output, writes the report, sets failure reported and
// abandons the work (throws Abandon). Without a recovery point the program
// ends with status 255.
[[noreturn]] void report_failure(FailureCode code, const char* argument = nullptr);

// The failure entry as the handler of the numeric code's faults: overflow
// is kOverflow, the logarithm's domain kLogOfZero and kLogOfNegative.
[[noreturn]] void report_arithmetic_fault(ArithmeticFault fault);

}  // namespace fpshow
