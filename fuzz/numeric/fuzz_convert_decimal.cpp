// SPDX-License-Identifier: MIT
// Arbitrary bytes as a numeric field. Checks, besides the sanitizers:
// malformed exactly when an independent matcher finds the syntax broken;
// zero exactly when the field has no significant digit; the final range
// test only ever turns a value into out of range; an overflow happens with
// or without the range test.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numeric/convert_decimal.hpp"

namespace {

// The number syntax as a finite automaton, written apart from the scanner.
struct Syntax {
  bool well_formed = false;
  bool significant = false;  // a non-zero digit before the exponent
  bool exempt = false;       // exponent letter Q
};

// Runs the automaton over the whole field, then checks the exponent's size apart, since a state
// machine alone can't bound it. An empty field never leaves kStart and counts as well formed
// without a significant digit, so the caller expects zero for it.
Syntax match_syntax(std::string_view s) {
  enum State {
    kStart,
    kSign,
    kInteger,
    kBarePoint,
    kFraction,
    kLetter,
    kExponentSign,
    kExponent,
    kDead
  };
  State state = kStart;
  Syntax result;
  bool exponent_negative = false;
  std::string_view exponent_digits;
  // Zero can stand for "not yet seen": a digit at index 0 leads to kInteger, so no exponent digit
  // is ever found there.
  std::size_t exponent_start = 0;
  for (std::size_t i = 0; i < s.size() && state != kDead; ++i) {
    const char c = s[i];
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
    switch (state) {
      case kStart:
        state = sign ? kSign : digit ? kInteger : c == '.' ? kBarePoint : kDead;
        break;
      case kSign:
        state = digit ? kInteger : c == '.' ? kBarePoint : kDead;
        break;
      case kInteger:
        // A sign straight after the digits opens an exponent without a letter: "1+5" goes
        // kInteger, kExponentSign, kExponent. A point after a digit may end the number, so "1." is
        // accepted, while "." alone stops in kBarePoint and is not.
        state = digit      ? kInteger
                : c == '.' ? kFraction
                : letter   ? kLetter
                : sign     ? kExponentSign
                           : kDead;
        break;
      case kBarePoint:
        state = digit ? kFraction : kDead;
        break;
      case kFraction:
        state = digit ? kFraction : letter ? kLetter : sign ? kExponentSign : kDead;
        break;
      case kLetter:
        state = sign ? kExponentSign : digit ? kExponent : kDead;
        break;
      case kExponentSign:
        state = digit ? kExponent : kDead;
        break;
      case kExponent:
        state = digit ? kExponent : kDead;
        break;
      case kDead:
        break;
    }
    // The state is already the one after c, so exponent digits don't count: "0E5" has no
    // significant digit.
    if ((state == kInteger || state == kFraction) && c >= '1' && c <= '9')
      result.significant = true;
    if (state == kLetter) result.exempt = c == 'Q' || c == 'q';
    if (state == kExponentSign) exponent_negative = c == '-';
    if (state == kExponent && exponent_start == 0) exponent_start = i;
  }
  const bool accepting = state == kInteger || state == kFraction || state == kExponent ||
                         (state == kStart && s.empty());
  if (!accepting) return result;
  if (state == kExponent) {
    exponent_digits = s.substr(exponent_start);
    // Leading zeros would spoil the comparison by length below; one digit stays, so "000" becomes
    // "0".
    while (exponent_digits.size() > 1 && exponent_digits.front() == '0')
      exponent_digits.remove_prefix(1);
    // The bounds are those of a 32-bit signed integer, one further on the negative side:
    // "1E-2147483648" is well formed, "1E2147483648" is not. At equal length, text order is
    // numeric order.
    const std::string_view limit = exponent_negative ? "2147483648" : "2147483647";
    if (exponent_digits.size() > limit.size() ||
        (exponent_digits.size() == limit.size() && exponent_digits > limit)) {
      return result;
    }
  }
  result.well_formed = true;
  return result;
}

struct Run {
  bool overflow = false;
  fpshow::DecimalResult result{fpshow::DecimalVerdict::kMalformed, 0.0};
};

Run convert(const char* data, std::size_t size, bool range_test) {
  Run run;
  run.result = fpshow::convert_decimal(data, size, range_test);
  run.overflow = run.result.verdict == fpshow::DecimalVerdict::kOverflow;
  return run;
}

void check(bool condition) {
  if (!condition) std::abort();
}

// Four representable steps below the largest finite double, whose pattern ends in F rather than B.
// The limit itself is still within range, as the comparisons below are strict.
constexpr double kRangeLimit = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFB});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* field = reinterpret_cast<const char*>(data);
  const Syntax syntax = match_syntax(std::string_view(field, size));
  const Run tested = convert(field, size, true);
  const Run untested = convert(field, size, false);
  using fpshow::DecimalVerdict;

  // From here each case returns once its checks are done, so later checks can rely on the earlier
  // ones having ruled out overflow, bad syntax and zero.
  check(tested.overflow == untested.overflow);
  if (tested.overflow) {
    check(syntax.well_formed && syntax.significant);
    return 0;
  }
  check((tested.result.verdict == DecimalVerdict::kMalformed) == !syntax.well_formed);
  check((untested.result.verdict == DecimalVerdict::kMalformed) == !syntax.well_formed);
  if (!syntax.well_formed) return 0;

  if (!syntax.significant) {
    for (const Run* run : {&tested, &untested}) {
      check(run->result.verdict == DecimalVerdict::kValue);
      // Comparing bits demands positive zero, even for "-0"; == would let a negative zero through.
      check(std::bit_cast<std::uint64_t>(run->result.value) == 0);
    }
    return 0;
  }
  if (untested.result.verdict == DecimalVerdict::kOutOfRange) {
    check(tested.result.verdict == DecimalVerdict::kOutOfRange);
    return 0;
  }
  const double x = untested.result.value;
  check(x != 0 && x - x == 0);  // non-zero and finite
  // field[0] exists here, because a significant digit means the field isn't empty.
  check(std::signbit(x) == (field[0] == '-'));
  const bool beyond_limit = x > kRangeLimit || x < -kRangeLimit;
  if (beyond_limit && !syntax.exempt) {
    check(tested.result.verdict == DecimalVerdict::kOutOfRange);
  } else {
    check(tested.result.verdict == DecimalVerdict::kValue);
    // Without a range failure, the range test must leave every bit of the value as it was.
    check(std::bit_cast<std::uint64_t>(tested.result.value) == std::bit_cast<std::uint64_t>(x));
  }
  return 0;
}
