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

// The first 17 significant digits; n_, kept_ stop at the last non-zero one.
class KeptDigits {
 public:
  bool has_room() const noexcept { return taken_ < kMaxKeptDigits; }
  // Only while has_room().
  void take(unsigned digit) noexcept {
    running_ = running_ * 10u + digit;  // < 10^17 after at most 17 digits
    ++taken_;
    if (digit != 0) {
      n_ = running_;
      kept_ = taken_;
    }
  }
  std::uint64_t n() const noexcept { return n_; }
  int kept() const noexcept { return kept_; }

 private:
  std::uint64_t running_ = 0;
  int taken_ = 0;
  std::uint64_t n_ = 0;
  int kept_ = 0;
};

// Takes the run of digits at p (the first one significant) into `digits`,
// as far as there is room, and passes over the rest; returns the run's end.
const char* take_digits(const char* p, const char* end, KeptDigits& digits) noexcept {
  for (; p != end && is_digit(*p) && digits.has_room(); ++p) digits.take(digit_value(*p));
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

}  // namespace

bool scan_decimal_field(const char* field, std::size_t length, DecimalField& out) noexcept {
  out = DecimalField{};
  if (length == 0) return true;  // an empty part of a complex constant: zero
  const char* p = field;
  const char* const end = field + length;

  if (is_sign(*p)) {
    out.negative = *p == '-';
    ++p;
  }

  KeptDigits digits;
  // Before the point: leading zeros, then the significant digits.
  const char* const integer_start = p;
  const char* const integer_significant = p = skip_zeros(p, end);
  p = take_digits(p, end, digits);
  const std::uint64_t significant_before = capped_count(integer_significant, p);
  bool any_digit = p != integer_start;
  // After the point: when nothing significant came before, the zeros up to
  // the first significant digit set e.
  std::uint64_t zeros_after = 0;
  if (p != end && *p == '.') {
    const char* const fraction_start = ++p;
    if (significant_before == 0) {
      p = skip_zeros(p, end);
      zeros_after = capped_count(fraction_start, p);
    }
    p = take_digits(p, end, digits);
    any_digit = any_digit || p != fraction_start;
  }
  if (!any_digit) return false;  // "", "+", ".", "-." before an exponent or alone
  const bool significant = digits.kept() > 0;

  std::int64_t exponent = 0;
  if (p != end) {
    if (is_exponent_letter(*p)) {
      out.exempt = (*p | 0x20) == 'q';
      ++p;
      if (p != end && is_sign(*p)) ++p;
    } else if (is_sign(*p)) {
      ++p;
    } else {
      return false;  // a second point or any other character
    }
    const bool exponent_negative = p[-1] == '-';
    if (p == end) return false;  // letter or sign without digits
    std::uint64_t magnitude = 0;
    for (; p != end && is_digit(*p); ++p) {
      if (magnitude < kExponentCap) magnitude = magnitude * 10u + digit_value(*p);
    }
    // Either a digit was read or p still stands on the offending character.
    if (p != end) return false;  // no digits, or a point, letter or sign inside the exponent
    constexpr std::uint64_t kMaxPositive = (std::uint64_t{1} << 31) - 1;
    if (magnitude > (exponent_negative ? kMaxPositive + 1 : kMaxPositive)) return false;
    exponent = exponent_negative ? -static_cast<std::int64_t>(magnitude)
                                 : static_cast<std::int64_t>(magnitude);
  }

  out.significant = significant;
  if (!significant) return true;
  // e = (digits before the point from the first significant one) − 1 + X,
  // or −(zeros after the point before it) − 1 + X when none stands before.
  out.e = (significant_before > 0 ? static_cast<std::int64_t>(significant_before)
                                  : -static_cast<std::int64_t>(zeros_after)) -
          1 + exponent;
  out.n = digits.n();
  out.kept = digits.kept();
  return true;
}

}  // namespace fpshow
