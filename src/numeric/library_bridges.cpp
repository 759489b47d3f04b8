// SPDX-License-Identifier: MIT
#include "numeric/library_bridges.hpp"

#include <cstring>

namespace fpshow::bridges {
namespace {

// A nonnegative integer of up to 4,480 bits, least significant limb first:
// enough for 801 decimal digits times a power of two of the double range,
// and for 10^1150, the largest divisor that reading a decimal needs.
class BigInteger {
 public:
  static constexpr int kLimbs = 140;

  // The size counts limbs up to the highest nonzero one, so zero has size 0. is_zero, compare and
  // bit_length all rely on this.
  explicit BigInteger(std::uint64_t value = 0) noexcept {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  bool is_zero() const noexcept { return size_ == 0; }

  // The factor must not be zero: nothing is trimmed here, so a product of 0 would leave zero limbs
  // on top and is_zero would answer false.
  void multiply(std::uint32_t factor) noexcept {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      // At most (2^32 - 1)^2 + (2^32 - 1) = 2^64 - 2^32, so the sum fits 64 bits.
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0 && size_ < kLimbs) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void add(std::uint32_t term) noexcept {
    std::uint64_t carry = term;
    for (int i = 0; carry != 0 && i < kLimbs; ++i) {
      // The carry ran past the top limb, or the number was zero. A term of 0 never enters the
      // loop, so zero keeps size 0.
      if (i == size_) {
        limbs_[size_++] = 0;
      }
      const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
  }

  void multiply_by_power_of_five(int k) noexcept {
    constexpr std::uint32_t kFive13 = 1220703125;  // 5^13, the largest in 32 bits
    // Steps of 13 keep the passes over the limbs few: k = 1074 takes 82 of them and one more by
    // 5^8.
    for (; k >= 13; k -= 13) multiply(kFive13);
    std::uint32_t rest = 1;
    for (; k > 0; --k) rest *= 5;
    if (rest != 1) multiply(rest);
  }

  void shift_left(int bits) noexcept {
    if (size_ == 0 || bits <= 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    int new_size = size_ + whole + 1;
    if (new_size > kLimbs) new_size = kLimbs;
    // From the top down, as limb i is made from limbs i - whole and below, which must still hold
    // their old values.
    for (int i = new_size - 1; i >= 0; --i) {
      const int from = i - whole;
      const std::uint32_t high = from >= 0 && from < size_ ? limbs_[from] : 0;
      const std::uint32_t low = from - 1 >= 0 && from - 1 < size_ ? limbs_[from - 1] : 0;
      // A part of 0 is a case of its own because shifting a 32-bit value by 32 is undefined.
      limbs_[i] = part == 0 ? high : static_cast<std::uint32_t>(high << part | low >> (32 - part));
    }
    size_ = new_size;
    trim();
  }

  void shift_right_one() noexcept {
    // From the bottom up, so that the next limb is read before it is shifted itself.
    for (int i = 0; i < size_; ++i) {
      const std::uint32_t next = i + 1 < size_ ? limbs_[i + 1] : 0;
      limbs_[i] = limbs_[i] >> 1 | next << 31;
    }
    trim();
  }

  // Divides by divisor and returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) noexcept {
    std::uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      // The remainder is below the divisor, so each quotient fits one limb.
      const std::uint64_t current = remainder << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  int bit_length() const noexcept {
    if (size_ == 0) return 0;
    // The limbs below the top one count in full; the top one is nonzero and adds its own length.
    // 2^32 has two limbs and gives 32 + 1 = 33.
    int bits = 32 * (size_ - 1);
    for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top >>= 1) ++bits;
    return bits;
  }

  // this -= other, for other <= this.
  void subtract(const BigInteger& other) noexcept {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      // The least d is -2^32, from 0 - (2^32 - 1) - 1, so a single added 2^32 brings it back into
      // a limb's range.
      std::int64_t d = std::int64_t{limbs_[i]} - (i < other.size_ ? other.limbs_[i] : 0) - borrow;
      borrow = d < 0 ? 1 : 0;
      if (d < 0) d += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(d);
    }
    trim();
  }

  friend int compare(const BigInteger& a, const BigInteger& b) noexcept {
    // With no zero limbs on top, more limbs mean a larger number.
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void trim() noexcept {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limbs_[kLimbs] = {};
  int size_ = 0;
};

// A decimal 0.d1 d2 ... dn times 10^point, without trailing zeros; n == 0
// for zero.
struct Decimal {
  static constexpr int kMaxDigits = 800;
  char digits[kMaxDigits];
  int count = 0;
  // 123.45 has the digits 12345 and point 3. The first digit is nonzero, so point alone gives the
  // magnitude.
  int point = 0;
};

// The decimal digits of the integer n times 10^scale.
void decimal_of(BigInteger n, int scale, Decimal& out) noexcept {
  // The digits come in groups of nine, so zeros of the last group may pass the digit count; the
  // extra places take them.
  char reversed[Decimal::kMaxDigits + 16];
  int length = 0;
  while (!n.is_zero()) {
    // The lowest nine digits come off first, which is why the buffer runs backwards.
    std::uint32_t chunk = n.divide(1000000000);
    for (int k = 0; k < 9; ++k) {
      reversed[length++] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (length > 0 && reversed[length - 1] == '0') --length;
  int low = 0;
  while (low < length && reversed[low] == '0') ++low;
  out.count = length - low;
  // The length still counts the zeros that count leaves out. For n = 12500 and scale = -3, count
  // is 3 and point is 5 - 3 = 2: 0.125 x 10^2 = 12.5.
  out.point = length + scale;
  for (int i = 0; i < out.count; ++i) out.digits[i] = reversed[length - 1 - i];
}

// A finite binary value M 2^e with M >= 0, as a decimal, exactly.
void exact_decimal(std::uint64_t M, int e, Decimal& out) noexcept {
  BigInteger n(M);
  if (e >= 0) {
    n.shift_left(e);
    decimal_of(n, 0, out);
  } else {
    // M 2^e = M 5^-e 10^e, so a negative power of two needs no division. M = 3, e = -2 gives 75
    // with scale -2, which is 0.75.
    n.multiply_by_power_of_five(-e);
    decimal_of(n, e, out);
  }
}

// x rounded to keep significant digits (keep may be zero or negative: the
// rounding place is then above the first digit), to nearest, ties to even.
Decimal rounded(const Decimal& x, int keep) noexcept {
  Decimal out;
  if (x.count == 0 || keep >= x.count) return x;
  bool up = false;
  // With a negative keep, x is below a tenth of the rounding unit and becomes zero. With keep = 0
  // the first digit decides between zero and one unit.
  if (keep >= 0) {
    const char first_dropped = x.digits[keep];
    bool rest = false;
    for (int i = keep + 1; i < x.count; ++i) rest = rest || x.digits[i] != '0';
    const bool odd = keep > 0 && (x.digits[keep - 1] - '0') % 2 == 1;
    // A tie goes up only from an odd digit: 0.125 to two digits is 0.12, 0.375 is 0.38. With keep
    // = 0 the kept part is zero, which is even.
    up = first_dropped > '5' || (first_dropped == '5' && (rest || odd));
  }
  const int kept = keep > 0 ? keep : 0;
  std::memcpy(out.digits, x.digits, static_cast<std::size_t>(kept));
  out.count = kept;
  out.point = x.point;
  if (up) {
    int i = kept - 1;
    while (i >= 0 && out.digits[i] == '9') --i;
    if (i < 0) {
      // All nines, or a unit at the place above the first digit.
      out.digits[0] = '1';
      out.count = 1;
      out.point = x.point + 1;
      return out;
    }
    ++out.digits[i];
    // The nines after digit i become zeros, which a Decimal does not hold: 1996 to three digits
    // becomes the single digit 2 with point 4.
    out.count = i + 1;
  }
  while (out.count > 0 && out.digits[out.count - 1] == '0') --out.count;
  return out;
}

// The sign of a - b.
int compare(const Decimal& a, const Decimal& b) noexcept {
  // Zero is decided first, since its point says nothing about its size.
  if (a.count == 0 || b.count == 0) return (a.count != 0) - (b.count != 0);
  if (a.point != b.point) return a.point < b.point ? -1 : 1;
  for (int i = 0; i < a.count || i < b.count; ++i) {
    const char da = i < a.count ? a.digits[i] : '0';
    const char db = i < b.count ? b.digits[i] : '0';
    if (da != db) return da < db ? -1 : 1;
  }
  return 0;
}

// x truncated to keep >= 1 significant digits, and the same plus a unit in
// its last place.
void neighbours(const Decimal& x, int keep, Decimal& down, Decimal& up) noexcept {
  down = x;
  if (down.count > keep) down.count = keep;
  while (down.count > 0 && down.digits[down.count - 1] == '0') --down.count;
  // Where x has more than keep digits, down and up enclose it: 0.1999 with keep = 3 gives 0.199
  // and 0.2. The carry over nines shortens up as in rounded.
  up = x;
  up.count = keep;
  for (int i = x.count; i < keep; ++i) up.digits[i] = '0';
  int i = keep - 1;
  while (i >= 0 && up.digits[i] == '9') --i;
  if (i < 0) {
    up.digits[0] = '1';
    up.count = 1;
    up.point = x.point + 1;
    return;
  }
  ++up.digits[i];
  up.count = i + 1;
}

struct Binary {
  bool negative;
  bool finite;
  bool nan;
  std::uint64_t M;  // the significand as an integer
  int e;            // the value is M 2^e
  // The gap to the next smaller value is half the gap to the next larger one.
  bool boundary_closer_below;
};

template <class Real>
Binary binary_of(Real x) noexcept {
  using Bits = std::conditional_t<sizeof(Real) == 8, std::uint64_t, std::uint32_t>;
  constexpr int kFractionBits = std::numeric_limits<Real>::digits - 1;
  constexpr int kExponentBits = sizeof(Real) == 8 ? 11 : 8;
  constexpr int kBias = (1 << (kExponentBits - 1)) - 1;
  const Bits bits = bit_cast<Bits>(x);
  Binary b{};
  b.negative = (bits >> (kFractionBits + kExponentBits)) != 0;
  const int biased = static_cast<int>((bits >> kFractionBits) & ((Bits{1} << kExponentBits) - 1));
  const std::uint64_t field = bits & ((Bits{1} << kFractionBits) - 1);
  b.finite = biased != (1 << kExponentBits) - 1;
  b.nan = !b.finite && field != 0;
  if (biased == 0) {
    // Subnormals have no implicit leading bit and share the exponent of biased = 1.
    b.M = field;
    b.e = 1 - kBias - kFractionBits;
  } else {
    b.M = field | std::uint64_t{1} << kFractionBits;
    b.e = biased - kBias - kFractionBits;
  }
  // Only a power of two has the finer spacing below it. The smallest normal, biased = 1, is left
  // out because the subnormals under it have its own spacing.
  b.boundary_closer_below = field == 0 && biased > 1;
  return b;
}

// Output bounded by last. What does not fit is dropped and remembered, so the writing functions
// need no checks and the outcome is read once, from result().
class Writer {
 public:
  Writer(char* first, char* last) noexcept : p_(first), last_(last) {}
  void put(char c) noexcept {
    if (p_ < last_) {
      *p_++ = c;
    } else {
      overflow_ = true;
    }
  }
  void put(const char* text) noexcept {
    while (*text != '\0') put(*text++);
  }
  void repeat(char c, int count) noexcept {
    for (int i = 0; i < count; ++i) put(c);
  }
  std::to_chars_result result() const noexcept {
    if (overflow_) return {last_, std::errc::value_too_large};
    return {p_, std::errc()};
  }

 private:
  char* p_;
  char* last_;
  bool overflow_ = false;
};

// Writes the digit at significant place i, or 0 past the last.
char digit_at(const Decimal& d, int i) noexcept {
  // A negative i is a place before the first digit; write_fixed uses it for the zeros after the
  // point of a small value.
  return i >= 0 && i < d.count ? d.digits[i] : '0';
}

void write_exponent(Writer& out, int exponent) {
  out.put('e');
  out.put(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  char text[8];
  int n = 0;
  // At least two exponent digits, as printf writes them: 5 gives e+05 and -308 gives e-308.
  for (int m = magnitude; m > 0 || n < 2; m /= 10) text[n++] = static_cast<char>('0' + m % 10);
  while (n > 0) out.put(text[--n]);
}

// d in scientific form with `fraction` digits after the point; -1 for as
// many as d has.
void write_scientific(Writer& out, const Decimal& d, int fraction) {
  const int shown = fraction < 0 ? (d.count > 0 ? d.count - 1 : 0) : fraction;
  out.put(digit_at(d, 0));
  if (shown > 0) out.put('.');
  for (int i = 1; i <= shown; ++i) out.put(digit_at(d, i));
  // The point of a Decimal stands before its first digit, here it stands after it, hence one less.
  write_exponent(out, d.count == 0 ? 0 : d.point - 1);
}

// d in fixed form with `fraction` digits after the point.
void write_fixed(Writer& out, const Decimal& d, int fraction) {
  if (d.count == 0 || d.point <= 0) {
    out.put('0');
  } else {
    for (int i = 0; i < d.point; ++i) out.put(digit_at(d, i));
  }
  if (fraction > 0) out.put('.');
  for (int k = 0; k < fraction; ++k) {
    // For 0.05, the digit 5 with point -1, k = 0 asks for place -1 and writes 0, and k = 1 writes
    // the 5.
    out.put(d.count == 0 ? '0' : digit_at(d, d.point + k));
  }
}

// Writes an infinity or NaN with its sign and returns true; for a finite value it writes nothing,
// and the caller puts the sign.
bool write_special(Writer& out, const Binary& b) {
  if (b.finite) return false;
  if (b.negative) out.put('-');
  out.put(b.nan ? "nan" : "inf");
  return true;
}

// Finds the fewest digits that read back as x: the exact decimal is cut at growing lengths until a
// candidate falls between the midpoints to x's neighbours. All comparisons are on exact decimals,
// so no estimate needs correcting.
template <class Real>
std::to_chars_result shortest_chars(char* first, char* last, Real x) noexcept {
  Writer out(first, last);
  const Binary b = binary_of(x);
  if (write_special(out, b)) return out.result();
  if (b.negative) out.put('-');
  if (b.M == 0) {
    out.put('0');
    return out.result();
  }
  Decimal exact;
  exact_decimal(b.M, b.e, exact);
  // The values that read back as x: between the midpoints to its
  // neighbours, the midpoints included when M is even.
  Decimal low;
  Decimal high;
  if (b.boundary_closer_below) {
    // A quarter of the unit below x, as the spacing there is halved; otherwise the midpoint lies
    // half a unit below.
    exact_decimal(4 * b.M - 1, b.e - 2, low);
  } else {
    exact_decimal(2 * b.M - 1, b.e - 1, low);
  }
  exact_decimal(2 * b.M + 1, b.e - 1, high);
  // A midpoint reads back by ties to even, so it gives x only when M is even.
  const bool ends_included = b.M % 2 == 0;
  const auto inside = [&](const Decimal& d) {
    const int above_low = compare(d, low);
    const int below_high = compare(high, d);
    return ends_included ? above_low >= 0 && below_high >= 0 : above_low > 0 && below_high > 0;
  };
  // Stays the exact value when no shorter candidate lies inside.
  Decimal best = exact;
  for (int keep = 1; keep < exact.count; ++keep) {
    Decimal down;
    Decimal up;
    neighbours(exact, keep, down, up);
    const bool down_inside = inside(down);
    const bool up_inside = inside(up);
    if (!down_inside && !up_inside) continue;
    if (down_inside && up_inside) {
      // Both candidates read back as x, so the nearer one is taken. The least double,
      // 4.94...e-324, admits both 4e-324 and 5e-324 and becomes 5e-324.
      best = rounded(exact, keep);
    } else {
      best = down_inside ? down : up;
    }
    break;
  }
  // Fixed when no longer than scientific; a fixed integer past the digits
  // shows the exact value, which is an integer then.
  const int n = best.count;
  const int exponent = best.point - 1;
  const int exponent_digits = exponent <= -100 || exponent >= 100 ? 3 : 2;
  // The digits, a point if there are several, the e with its sign, and the exponent's digits.
  // 0.001 takes 5 characters either way and stays fixed; 0.00001 takes 7 against 5 and becomes
  // 1e-05.
  const int scientific_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
  int fixed_length = 0;
  if (best.point >= n) {
    fixed_length = best.point;
  } else if (best.point > 0) {
    fixed_length = n + 1;
  } else {
    fixed_length = 2 - best.point + n;
  }
  if (fixed_length > scientific_length) {
    write_scientific(out, best, -1);
  } else if (best.point >= n) {
    // The float 2^27 has the shortest digits 13421773 with point 9, but is written 134217728, not
    // 134217730.
    write_fixed(out, exact, 0);
  } else {
    write_fixed(out, best, n - best.point);
  }
  return out.result();
}

// Writes x to a given precision by rounding its exact decimal once, so ties are true ties of the
// binary value.
template <class Real>
std::to_chars_result precise_chars(char* first, char* last, Real x, std::chars_format format,
                                   int precision) noexcept {
  Writer out(first, last);
  const Binary b = binary_of(x);
  if (write_special(out, b)) return out.result();
  if (b.negative) out.put('-');
  // A negative precision means 6, the default of printf.
  if (precision < 0) precision = 6;
  Decimal exact;
  exact_decimal(b.M, b.e, exact);
  if (format == std::chars_format::fixed) {
    // The places before the point count as significant digits too. For 0.004 at precision 2 the
    // point is -2, so keep is 0 and the result is 0.00.
    write_fixed(out, rounded(exact, exact.point + precision), precision);
  } else {
    write_scientific(out, rounded(exact, precision + 1), precision);
  }
  return out.result();
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with word, in any case.
bool starts_with(const char* p, const char* last, const char* word) noexcept {
  for (; *word != '\0'; ++word, ++p) {
    // Only the input is lowered, so word must be given in lower case.
    if (p == last || lower(*p) != *word) return false;
  }
  return true;
}

struct Parsed {
  const char* end = nullptr;  // null: no number
  bool negative = false;
  bool infinity = false;
  bool nan = false;
  Decimal digits;  // the first significant digits, a 1 after them for any nonzero rest
};

// Takes the longest number at the front of the range. Only a minus sign may lead, no plus and no
// white space, as with std::from_chars.
Parsed parse(const char* first, const char* last) noexcept {
  Parsed parsed;
  const char* p = first;
  if (p != last && *p == '-') {
    parsed.negative = true;
    ++p;
  }
  if (starts_with(p, last, "inf")) {
    parsed.infinity = true;
    parsed.end = starts_with(p, last, "infinity") ? p + 8 : p + 3;
    return parsed;
  }
  if (starts_with(p, last, "nan")) {
    parsed.nan = true;
    p += 3;
    parsed.end = p;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (is_digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_'))
        ++q;
      // Without the closing parenthesis the number ends right after nan.
      if (q != last && *q == ')') parsed.end = q + 1;
    }
    return parsed;
  }
  Decimal& d = parsed.digits;
  // One place is kept free for the 1 that stands for a nonzero rest.
  constexpr int kKept = Decimal::kMaxDigits - 1;
  bool any_digit = false;
  bool rest_nonzero = false;
  long long point = 0;
  const auto take = [&](char c, bool before_point) {
    any_digit = true;
    if (d.count == 0 && c == '0') {
      // Zeros before the first significant digit are not stored, but after the point each lowers
      // the magnitude: 0.0012 becomes the digits 12 with point -2.
      if (!before_point) --point;
      return;
    }
    // Digits past the limit are counted here as well, since they still set the magnitude.
    if (before_point) ++point;
    if (d.count < kKept) {
      d.digits[d.count++] = c;
    } else if (c != '0') {
      rest_nonzero = true;
    }
  };
  for (; p != last && is_digit(*p); ++p) take(*p, true);
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && is_digit(*p); ++p) take(*p, false);
  }
  if (!any_digit) return parsed;
  parsed.end = p;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool minus = false;
    if (q != last && (*q == '+' || *q == '-')) minus = *q++ == '-';
    // An e without a digit after it is not part of the number: 1e+ ends after the 1.
    if (q != last && is_digit(*q)) {
      long long exponent = 0;
      for (; q != last && is_digit(*q); ++q) {
        // Past this bound further digits are consumed but not added, so the exponent stays below
        // 10^9 and cannot overflow.
        if (exponent < 100000000) exponent = exponent * 10 + (*q - '0');
      }
      point += minus ? -exponent : exponent;
      parsed.end = q;
    }
  }
  // The rest matters only for which side of a rounding midpoint the value is on. A midpoint has
  // fewer than 799 digits, so any nonzero digit after them tells the side.
  if (rest_nonzero) d.digits[d.count++] = '1';
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  d.point = point < -100000 ? -100000 : (point > 100000 ? 100000 : static_cast<int>(point));
  return parsed;
}

// The decimal's digits as an integer N, with N 10^(point - count) its value.
BigInteger integer_of(const Decimal& d) noexcept {
  BigInteger n;
  for (int i = 0; i < d.count; ++i) {
    n.multiply(10);
    n.add(static_cast<std::uint32_t>(d.digits[i] - '0'));
  }
  return n;
}

// floor(a / b) for a quotient below 2^62, and whether a remainder is left.
std::uint64_t small_quotient(BigInteger a, BigInteger b, bool& remainder) noexcept {
  constexpr int kBits = 62;
  b.shift_left(kBits);
  std::uint64_t q = 0;
  // Binary long division, with b standing at the divisor times 2^i. For 7 / 2, the steps i = 1 and
  // i = 0 subtract 4 and 2, giving q = 3 and a remainder. The right shifts lose nothing until the
  // last, after which b is no longer used.
  for (int i = kBits; i >= 0; --i) {
    if (compare(a, b) >= 0) {
      a.subtract(b);
      q |= std::uint64_t{1} << i;
    }
    b.shift_right_one();
  }
  remainder = !a.is_zero();
  return q;
}

// Reads a decimal as the nearest Real, ties to even, from one exact integer quotient. On every
// error value is left as it was.
template <class Real>
std::from_chars_result read_chars(const char* first, const char* last, Real& value) noexcept {
  using Bits = std::conditional_t<sizeof(Real) == 8, std::uint64_t, std::uint32_t>;
  constexpr int kPrecision = std::numeric_limits<Real>::digits;
  constexpr int kMinExponent = std::numeric_limits<Real>::min_exponent - 1;  // of 1.0 x 2^e
  constexpr int kMaxExponent = std::numeric_limits<Real>::max_exponent - 1;
  constexpr int kBias = kMaxExponent;
  constexpr Bits kSign = Bits{1} << (sizeof(Real) * 8 - 1);
  constexpr Bits kInfinity = static_cast<Bits>(2 * kMaxExponent + 1) << (kPrecision - 1);
  const Parsed parsed = parse(first, last);
  if (parsed.end == nullptr) return {first, std::errc::invalid_argument};
  const Bits sign = parsed.negative ? kSign : 0;
  if (parsed.nan) {
    value = bit_cast<Real>(static_cast<Bits>(sign | kInfinity | Bits{1} << (kPrecision - 2)));
    return {parsed.end, std::errc()};
  }
  if (parsed.infinity) {
    value = bit_cast<Real>(static_cast<Bits>(sign | kInfinity));
    return {parsed.end, std::errc()};
  }
  const Decimal& d = parsed.digits;
  if (d.count == 0) {
    // The sign is kept, so -0 reads as negative zero.
    value = bit_cast<Real>(sign);
    return {parsed.end, std::errc()};
  }
  // Beyond these powers of ten the value is zero or infinite in either type.
  if (d.point < -400) return {parsed.end, std::errc::result_out_of_range};
  // Together these limits bound the powers of ten built below: scale stays between -1200 and 309.
  if (d.point > 310) return {parsed.end, std::errc::result_out_of_range};
  // value = N / D exactly.
  BigInteger N = integer_of(d);
  BigInteger D(1);
  const int scale = d.point - d.count;
  if (scale >= 0) {
    // 10^scale is 5^scale times 2^scale, and the second factor is only a shift.
    N.multiply_by_power_of_five(scale);
    N.shift_left(scale);
  } else {
    D.multiply_by_power_of_five(-scale);
    D.shift_left(-scale);
  }
  // t = floor(log2 value).
  int t = N.bit_length() - D.bit_length();
  {
    // The difference of the bit lengths is t or one too many, which one comparison settles. For
    // 625 / 1000 both lengths are 10, and 625 < 1000 lowers t from 0 to -1.
    BigInteger shifted_d = D;
    BigInteger shifted_n = N;
    if (t >= 0) {
      shifted_d.shift_left(t);
    } else {
      shifted_n.shift_left(-t);
    }
    if (compare(shifted_n, shifted_d) < 0) --t;
  }
  if (t > kMaxExponent) return {parsed.end, std::errc::result_out_of_range};
  // The unit of the last place, and the quotient at half that unit.
  const int unit = (t < kMinExponent ? kMinExponent : t) - (kPrecision - 1);
  // At half the unit, q carries one bit below M, the rounding bit. It stays below 2^(kPrecision +
  // 1), within what small_quotient can give.
  const int half = unit - 1;
  if (half >= 0) {
    D.shift_left(half);
  } else {
    N.shift_left(-half);
  }
  bool remainder = false;
  const std::uint64_t q = small_quotient(N, D, remainder);
  std::uint64_t M = q >> 1;
  // The low bit alone is an exact tie, which goes to the even M: q = 5 stays at 2, q = 7 goes to
  // 4. A remainder puts the value above the tie.
  if ((q & 1) != 0 && (remainder || (M & 1) != 0)) ++M;
  int e = unit;
  // Rounding up reached 2^kPrecision; halving that is exact.
  if (M >> kPrecision != 0) {
    M >>= 1;
    ++e;
  }
  if (M == 0) return {parsed.end, std::errc::result_out_of_range};
  Bits bits = 0;
  // Occurs only at the smallest exponent, where the pattern is M itself. An M rounded up to
  // 2^(kPrecision - 1) takes the other branch and gets the exponent field 1.
  if (M >> (kPrecision - 1) == 0) {
    bits = static_cast<Bits>(M);  // subnormal
  } else {
    // Tested again, as rounding may have carried a value just under the limit to the next power of
    // two.
    if (e + kPrecision - 1 > kMaxExponent) return {parsed.end, std::errc::result_out_of_range};
    const Bits biased = static_cast<Bits>(e + kPrecision - 1 + kBias);
    bits = static_cast<Bits>(biased << (kPrecision - 1) |
                             (M & ((std::uint64_t{1} << (kPrecision - 1)) - 1)));
  }
  value = bit_cast<Real>(static_cast<Bits>(sign | bits));
  return {parsed.end, std::errc()};
}

}  // namespace

std::to_chars_result to_chars(char* first, char* last, double x) noexcept {
  return shortest_chars(first, last, x);
}
// A float is not widened first: its digits need only tell it from other floats, so 0.1f gives 0.1,
// where the same value as a double gives 0.10000000149011612.
std::to_chars_result to_chars(char* first, char* last, float x) noexcept {
  return shortest_chars(first, last, x);
}
std::to_chars_result to_chars(char* first, char* last, double x, std::chars_format format,
                              int precision) noexcept {
  return precise_chars(first, last, x, format, precision);
}
std::to_chars_result to_chars(char* first, char* last, float x, std::chars_format format,
                              int precision) noexcept {
  return precise_chars(first, last, x, format, precision);
}
std::from_chars_result from_chars(const char* first, const char* last, double& value) noexcept {
  return read_chars(first, last, value);
}
// Rounded straight from the decimal to float; going through double would round twice and could
// miss the nearest float.
std::from_chars_result from_chars(const char* first, const char* last, float& value) noexcept {
  return read_chars(first, last, value);
}

}  // namespace fpshow::bridges
