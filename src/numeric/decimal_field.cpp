// SPDX-License-Identifier: MIT
#include "numeric/decimal_field.hpp"

namespace fpshow {
namespace {

constexpr int kMaxKeptDigits = 17;

// Digit counts are held below this so that e = count − 1 + X cannot overflow
// 64 bits; any count this large puts |e| beyond 308 whatever X (|X| ≤ 2^31).
constexpr std::uint64_t kCountCap = std::uint64_t{1} << 40;

// |X| of an exponent stops growing here, above 2^31, so that one beyond
// the 32-bit range is still seen as such.
constexpr std::uint64_t kExponentCap = (std::uint64_t{1} << 31) + 1;

constexpr unsigned digit_value(char c) noexcept {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
}
constexpr bool is_digit(char c) noexcept { return digit_value(c) < 10u; }
constexpr bool is_sign(char c) noexcept { return c == '+' || c == '-'; }
constexpr bool is_exponent_letter(char c) noexcept {
  const char lower = static_cast<char>(c | 0x20);  // only E/e, D/d, Q/q map to e, d, q
  return lower == 'e' || lower == 'd' || lower == 'q';
}

// The first 17 significant digits, taken from the first significant one on;
// n(), kept() stop at the last non-zero one.
class KeptDigits {
 public:
  // Takes the digits at p, as many as there is room for; returns where the
  // taking stopped.
  const char* take(const char* p, const char* end) noexcept {
    const auto room = static_cast<std::size_t>(kMaxKeptDigits - taken_);
    const char* const stop = static_cast<std::size_t>(end - p) < room ? end : p + room;
    const char* const first = p;
    std::uint64_t running = running_;
    for (; p != stop && is_digit(*p); ++p) running = running * 10u + digit_value(*p);
    running_ = running;  // < 10^17 after at most 17 digits
    taken_ += static_cast<int>(p - first);
    return p;
  }
  // Drops the trailing zeros; the first digit taken is non-zero, so an
  // n of zero means none was taken.
  void finish() noexcept {
    while (running_ != 0 && running_ % 10u == 0) {
      running_ /= 10u;
      --taken_;
    }
  }
  std::uint64_t n() const noexcept { return running_; }
  int kept() const noexcept { return running_ != 0 ? taken_ : 0; }

 private:
  std::uint64_t running_ = 0;
  int taken_ = 0;
};

// Takes the run of digits at p (the first one significant) into `digits`,
// as far as there is room, and passes over the rest; returns the run's end.
const char* take_digits(const char* p, const char* end, KeptDigits& digits) noexcept {
  p = digits.take(p, end);
  while (p != end && is_digit(*p)) ++p;
  return p;
}

const char* skip_zeros(const char* p, const char* end) noexcept {
  while (p != end && *p == '0') ++p;
  return p;
}

std::uint64_t capped_count(const char* from, const char* to) noexcept {
  const auto count = static_cast<std::uint64_t>(to - from);
  return count < kCountCap ? count : kCountCap;
}

// The part before the exponent: digits with at most one point.
struct Mantissa {
  KeptDigits digits;
  std::uint64_t significant_before = 0;  // digits before the point from the first significant one
  std::uint64_t zeros_after = 0;         // zeros after the point before the first significant digit
  bool any_digit = false;
};

// Scans the mantissa at p; returns where it ends.
const char* scan_mantissa(const char* p, const char* end, Mantissa& m) noexcept {
  // Before the point: leading zeros, then the significant digits.
  const char* const integer_start = p;
  const char* const integer_significant = p = skip_zeros(p, end);
  p = take_digits(p, end, m.digits);
  m.significant_before = capped_count(integer_significant, p);
  m.any_digit = p != integer_start;
  // After the point: when nothing significant came before, the zeros up to
  // the first significant digit set e.
  if (p != end && *p == '.') {
    const char* const fraction_start = ++p;
    if (m.significant_before == 0) {
      p = skip_zeros(p, end);
      m.zeros_after = capped_count(fraction_start, p);
    }
    p = take_digits(p, end, m.digits);
    m.any_digit = m.any_digit || p != fraction_start;
  }
  return p;
}

// Scans what may follow the mantissa at p: an exponent letter with an
// optional sign, or a sign alone, then at least one digit. Returns where the
// number stops (end, or the first character that cannot continue it), or
// nullptr when a letter or sign has no digit after it or X leaves the 32-bit
// range.
const char* scan_exponent(const char* p, const char* end, std::int64_t& exponent,
                          bool& exempt) noexcept {
  exponent = 0;
  if (p == end) return p;
  if (is_exponent_letter(*p)) {
    exempt = (*p | 0x20) == 'q';
    ++p;
    if (p != end && is_sign(*p)) ++p;
  } else if (is_sign(*p)) {
    ++p;
  } else {
    return p;  // no exponent: the number stops here
  }
  const bool negative = p[-1] == '-';
  if (p == end || !is_digit(*p)) return nullptr;  // letter or sign without digits
  std::uint64_t magnitude = 0;
  for (; p != end && is_digit(*p); ++p) {
    if (magnitude < kExponentCap) magnitude = magnitude * 10u + digit_value(*p);
  }
  constexpr std::uint64_t kMaxPositive = (std::uint64_t{1} << 31) - 1;
  if (magnitude > (negative ? kMaxPositive + 1 : kMaxPositive)) return nullptr;
  exponent =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return p;
}

}  // namespace

const char* scan_decimal_prefix(const char* begin, const char* end, DecimalField& out) noexcept {
  out = DecimalField{};
  const char* p = begin;
  if (p != end && is_sign(*p)) {
    out.negative = *p == '-';
    ++p;
  }
  Mantissa m;
  p = scan_mantissa(p, end, m);
  if (!m.any_digit) return nullptr;  // "", "+", ".", "-." before an exponent or alone
  std::int64_t exponent = 0;
  p = scan_exponent(p, end, exponent, out.exempt);
  if (p == nullptr) return nullptr;

  m.digits.finish();
  out.significant = m.digits.kept() > 0;
  if (!out.significant) return p;
  // e = (digits before the point from the first significant one) − 1 + X,
  // or −(zeros after the point before it) − 1 + X when none stands before.
  out.e = (m.significant_before > 0 ? static_cast<std::int64_t>(m.significant_before)
                                    : -static_cast<std::int64_t>(m.zeros_after)) -
          1 + exponent;
  out.n = m.digits.n();
  out.kept = m.digits.kept();
  return p;
}

bool scan_decimal_field(const char* field, std::size_t length, DecimalField& out) noexcept {
  if (length == 0) {  // an empty part of a complex constant: zero
    out = DecimalField{};
    return true;
  }
  const char* const end = field + length;
  return scan_decimal_prefix(field, end, out) == end;
}

}  // namespace fpshow
