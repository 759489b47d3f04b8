// SPDX-License-Identifier: MIT
#include "failure/failure_messages.hpp"

namespace fpshow {
namespace {

// Pairs failure codes with their texts in one constant table, which the lookup scans and the span
// exposes whole, so both give the same rows. Row order matters only if a code occurs twice: the
// first row would then win.
constexpr MessageEntry kMessages[] = {
    {failures::kPowerOfZeroBase, "zero raised to a power that is not positive"},
    {failures::kPowerOfNegativeBase, "negative number raised to a non-integral power"},
    {failures::kLayoutWithoutField, "values left over and no field in the layout"},
    {failures::kOutputInProgress, "output statement entered while another is in progress"},
    {failures::kMalformedValue, "value is not a valid number"},
    {failures::kNoNumber, "no number given"},
    {failures::kStreamCondition, "%s"},
    {failures::kRealInIntegerField, "real value given to an integer field"},
    {failures::kWrongValueKind,
     "logical, character or complex value where a real number is expected"},
    {failures::kMalformedWord, "not a word to decode: %s"},
    {failures::kRecordTooLong, "record longer than 1024 columns"},
    {failures::kOutOfRange, "number out of range"},
    {failures::kDivisionByZero, "floating-point division by zero"},
    {failures::kOverflow, "floating-point overflow"},
    {failures::kDivideError, "integer divide error"},
    {failures::kBreak, "break requested"},
    {failures::kLogOfNegative, "logarithm of a negative number"},
    {failures::kSqrtOfNegative, "square root of a negative number"},
    {failures::kLogOfZero, "logarithm of zero"},
};

}  // namespace

const char* failure_message(FailureCode code) {
  for (const MessageEntry& entry : kMessages) {
    // Class and number must both match: 0x1708 gives "%s", its neighbour 0x1707 "no number given".
    if (entry.code == code) return entry.text;
  }
  // Reached by a code without a row, such as 0x1700; this text has no place for an argument.
  return "run-time failure";
}

// Views the static table without copying, so the span stays valid throughout the run.
std::span<const MessageEntry> failure_message_table() { return kMessages; }

}  // namespace fpshow
