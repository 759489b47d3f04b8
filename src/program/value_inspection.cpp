// SPDX-License-Identifier: MIT
#include "program/value_inspection.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "console/labelled_line.hpp"
#include "failure/statement.hpp"
#include "numeric/digit_texts.hpp"

namespace fpshow {
namespace {

// The low `count` bits of `bits`, the top one first, as 0 and 1.
template <class Out>
void binary_digits(Out& out, std::uint64_t bits, int count) noexcept {
  const std::size_t n = static_cast<std::size_t>(count < 0 ? 0 : count > 64 ? 64 : count);
  out.template compose<64>([&](char* at) noexcept { return binary_text(at, bits, n); });
}

// `count` upper-case hexadecimal digits of value.
template <class Out>
void hex_digits(Out& out, std::uint64_t value, int count) noexcept {
  const std::size_t n = static_cast<std::size_t>(count < 0 ? 0 : count > 16 ? 16 : count);
  out.template compose<16>([&](char* at) noexcept { return hex_text(at, value, n); });
}

// A text of N - 1 characters copied at `at`, a copy of fixed size.
template <std::size_t N>
std::size_t put_text(char* at, const char (&text)[N]) noexcept {
  std::memcpy(at, text, N - 1);
  return N - 1;
}

// The decimal digits of each byte: 61 is "61".
struct ByteDecimal {
  char digits[3];
  unsigned char size;
};
constexpr std::array<ByteDecimal, 256> kByteDecimals = [] {
  std::array<ByteDecimal, 256> decimals{};
  for (unsigned v = 0; v < 256; ++v) {
    ByteDecimal& d = decimals[v];
    if (v >= 100) d.digits[d.size++] = static_cast<char>('0' + v / 100);
    if (v >= 10) d.digits[d.size++] = static_cast<char>('0' + v / 10 % 10);
    d.digits[d.size++] = static_cast<char>('0' + v % 10);
  }
  return decimals;
}();

// Calls put(first, byte) for the bytes of a word of at most 8 bytes, in
// the order asked for.
template <class Put>
void put_bytes(std::uint64_t word, int bytes, bool most_first, Put&& put) noexcept {
  const int count = bytes < 0 ? 0 : bytes > 8 ? 8 : bytes;
  for (int i = 0; i < count; ++i) {
    const int byte = most_first ? count - 1 - i : i;
    put(i == 0, static_cast<std::size_t>(word >> (8 * byte) & 0xFFu));
  }
}

// "[205,204,204,61]": the same bytes as a JSON array of numbers.
void byte_array(ShortText& out, std::uint64_t word, int bytes, bool most_first) noexcept {
  char text[2 + 8 * 4];
  std::size_t n = 0;
  text[n++] = '[';
  put_bytes(word, bytes, most_first, [&](bool first, std::size_t byte) {
    if (!first) text[n++] = ',';
    const ByteDecimal& decimal = kByteDecimals[byte];
    for (unsigned k = 0; k < decimal.size; ++k) text[n++] = decimal.digits[k];
  });
  text[n++] = ']';
  out << std::string_view(text, n);
}

// Whether a layout's word is shown most significant byte first: the PIC
// layouts exponent byte first whatever the order asked for.
bool most_significant_first(WordLayout layout, ByteOrder order) noexcept {
  return word_layout(layout).exponent_byte_first || order == ByteOrder::kBig;
}

std::size_t byte_count(WordLayout layout) noexcept {
  return static_cast<std::size_t>(word_layout(layout).hex_digits / 2);
}

// The bytes of a layout's word in the order it is stored, as the fields
// show them.
void layout_byte_array(ShortText& out, std::uint64_t word, WordLayout layout,
                       ByteOrder order) noexcept {
  out.clear();
  byte_array(out, word, static_cast<int>(byte_count(layout)),
             most_significant_first(layout, order));
}

// An error as its exact decimal shows it: an exact zero without its sign.
double error_shown(double error) noexcept { return error == 0.0 ? 0.0 : error; }

// The exact decimal of an error.
DecimalText error_decimal(double error) noexcept { return exact_decimal(error_shown(error)); }

// The exact decimal of x, composed where the line is.
void exact_text(LabelledLine& line, double x) noexcept {
  line.compose<kDecimalTextCapacity>([x](char* at) noexcept { return put_exact_decimal(at, x); });
}

// A line of the exact decimal of x.
void write_exact_line(const LineLabel& label, double x) {
  LabelledLine line(label);
  exact_text(line, x);
  line.write();
}

// "0xHH, " for each byte, in blocks of 8 for copies of fixed size.
constexpr std::array<std::array<char, 8>, 256> kByteInitializerTexts = [] {
  std::array<std::array<char, 8>, 256> texts{};
  for (std::size_t v = 0; v < 256; ++v) {
    texts[v] = {'0', 'x', kByteHexTexts[v][0], kByteHexTexts[v][1], ',', ' ', ' ', ' '};
  }
  return texts;
}();

// What a BYTES line says of the bytes' order, in blocks of 32 for a copy of
// fixed size.
struct OrderNote {
  char text[32];
  std::size_t size;
};
constexpr OrderNote make_order_note(std::string_view note) noexcept {
  OrderNote out{};
  for (std::size_t i = 0; i < note.size(); ++i) out.text[i] = note[i];
  out.size = note.size();
  return out;
}
constexpr OrderNote kExponentFirstNote = make_order_note(" (exponent byte first)");
constexpr OrderNote kMostFirstNote = make_order_note(" (most significant first)");
constexpr OrderNote kLeastFirstNote = make_order_note(" (least significant first)");

// A BYTES line: the bytes of a layout's word in the order it is stored, as a
// C initializer, and what that order is: "{ 0xCD, 0xCC, 0xCC, 0x3D } (least
// significant first)".
void write_bytes_line(const LineLabel& label, std::uint64_t word, WordLayout layout,
                      ByteOrder order) {
  const WordLayoutEntry& entry = word_layout(layout);
  const std::size_t bytes = static_cast<std::size_t>(entry.hex_digits / 2);
  const std::size_t count = bytes < 8 ? bytes : 8;
  const OrderNote& note = entry.exponent_byte_first  ? kExponentFirstNote
                          : order == ByteOrder::kBig ? kMostFirstNote
                                                     : kLeastFirstNote;
  const bool most_first = entry.exponent_byte_first || order == ByteOrder::kBig;
  LabelledLine line(label);
  // "{ ", then "0xHH, " for each byte, the last ", " turned into " }", then
  // the note; each byte's block overwrites the padding of the one before.
  line.compose<2 + 6 * 8 + 2 + 32>([&](char* text) noexcept {
    char* at = text;
    *at++ = '{';
    *at++ = ' ';
    const auto put = [&](std::size_t shift) noexcept {
      std::memcpy(at, kByteInitializerTexts[static_cast<std::size_t>(word >> shift & 0xFFu)].data(),
                  8);
      at += 6;
    };
    if (most_first) {
      for (std::size_t i = count; i-- > 0;) put(8 * i);
    } else {
      for (std::size_t i = 0; i < count; ++i) put(8 * i);
    }
    if (count != 0) at -= 2;
    *at++ = ' ';
    *at++ = '}';
    std::memcpy(at, note.text, sizeof note.text);
    at += note.size;
    return static_cast<std::size_t>(at - text);
  });
  line.write();
}

// The C99 hexadecimal literal of a finite double, lower-case digits, the
// fraction's trailing zeros dropped: "0x1.999999999999ap-4", "-0x1p+0",
// "0x0.0000000000001p-1022" for the least subnormal, "0x0p+0".
void c99_literal(ShortText& out, double x, std::string_view suffix) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  if ((bits >> 63) != 0) out << "-";
  const int biased = static_cast<int>(bits >> 52 & 0x7FFu);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const bool zero = biased == 0 && fraction == 0;
  out << (biased == 0 ? "0x0" : "0x1");
  int digits = 13;
  while (digits > 0 && (fraction & 0xFu) == 0) {
    fraction >>= 4;
    --digits;
  }
  if (digits > 0) {
    out << ".";
    for (int i = digits - 1; i >= 0; --i) {
      const char c = "0123456789abcdef"[fraction >> (4 * i) & 0xFu];
      out << std::string_view(&c, 1);
    }
  }
  const std::int64_t exponent = zero ? 0 : biased == 0 ? -1022 : biased - 1023;
  out << "p" << (exponent >= 0 ? "+" : "") << exponent << suffix;
}

// The labels of a layout's explanation lines, in the order of its fields:
// the short name its record label begins with ("BF16 FORMAT: ") and the
// line's own word, "BF16 EXACT:".
struct LayoutLabels {
  LineLabel lines[kLayoutExplainFieldCount];
};
// The label of field k of a layout's explanation.
constexpr LineLabel layout_label(std::size_t layout, std::size_t k) noexcept {
  constexpr std::string_view kWords[kLayoutExplainFieldCount] = {
      " EXACT:", " ERROR:", " REL:", " ULP:", " BELOW:", " ABOVE:", " BYTES:"};
  const std::string_view record = kWordLayouts[layout].record_label;
  const std::string_view name = record.substr(0, record.find(' '));
  char text[kLabelColumns + 8] = {};
  std::size_t size = 0;
  for (const char c : name) text[size++] = c;
  for (const char c : kWords[k]) text[size++] = c;
  return LineLabel(std::string_view(text, size));
}
// Each label made in its place, none made blank first and then assigned:
// clang 14 cannot evaluate a LineLabel's default construction inside an
// array in a constant expression.
template <std::size_t... K>
constexpr LayoutLabels labels_of_layout(std::size_t layout, std::index_sequence<K...>) noexcept {
  return {{layout_label(layout, K)...}};
}
template <std::size_t... L>
constexpr std::array<LayoutLabels, kWordLayoutCount> all_layout_labels(
    std::index_sequence<L...>) noexcept {
  return {{labels_of_layout(L, std::make_index_sequence<kLayoutExplainFieldCount>{})...}};
}
constexpr std::array<LayoutLabels, kWordLayoutCount> kLayoutLabels =
    all_layout_labels(std::make_index_sequence<kWordLayoutCount>{});
static_assert(std::string_view(
                  kLayoutLabels[static_cast<std::size_t>(WordLayout::kBfloat16)].lines[0].columns,
                  kTextColumn) == " BF16 EXACT:  ");

const LayoutLabels& labels_of(WordLayout layout) noexcept {
  return kLayoutLabels[static_cast<std::size_t>(layout)];
}

constexpr std::string_view kBeyond24 = "none: beyond the 24-bit range";

std::string_view class_name(WordClass c) noexcept {
  switch (c) {
    case WordClass::kNormal:
      return "normal";
    case WordClass::kSubnormal:
      return "subnormal";
    case WordClass::kZero:
      return "zero";
    case WordClass::kInfinity:
      return "infinity";
    case WordClass::kQuietNaN:
      return "qnan";
    case WordClass::kSignallingNaN:
      break;
  }
  return "snan";
}

bool is_nan(WordClass c) noexcept {
  return c == WordClass::kQuietNaN || c == WordClass::kSignallingNaN;
}

std::string_view pic_reading_name(PicReading r) noexcept {
  switch (r) {
    case PicReading::kAsSingle:
      return "single";
    case PicReading::kZeroExponentByte:
      return "zero";
    case PicReading::kBeyondSingles:
      break;
  }
  return "beyond_singles";
}

// The empty text for kNone is not printed, because write_lines tests for a refusal before it asks.
std::string_view refusal_text(AnalysisRefusal r) noexcept {
  switch (r) {
    case AnalysisRefusal::kNone:
      return {};
    case AnalysisRefusal::kNotFinite:
      return "none: not a finite number";
    case AnalysisRefusal::kZero:
      return "none: zero has no binary logarithm";
    case AnalysisRefusal::kBeyondSingles:
      return "none: beyond the single range (2^128 - 2^103 and above)";
    case AnalysisRefusal::kExponentBelowRange:
      break;
  }
  return "none: below 2^-1023, where 2^-E is no double";
}

constexpr std::string_view kBeyondSinglesText = "none: beyond the single range";

// What PIC arithmetic reads in a PIC word whose single it does not read
// alike: zero for exponent byte 0, the finite +-1.f 2^128 for byte 255.
template <class Out>
void pic_value_text(Out& out, std::uint32_t pic_word, PicReading reading) noexcept {
  switch (reading) {
    case PicReading::kAsSingle:
      return;
    case PicReading::kZeroExponentByte:
      out << "0: PIC arithmetic has no subnormals; exponent byte 0 is zero";
      return;
    case PicReading::kBeyondSingles:
      break;
  }
  const double value = decode_word(pic_word, WordLayout::kPic).value;
  out << shortest_decimal(value, kPicFormat).view()
      << ": exponent byte 255 is 2^128 to PIC arithmetic, no infinity or NaN";
}

// "123 (2^-4)", "0 (2^-126, fraction 0.f)", "255 (infinity or NaN)": at
// most 4 digits of a field and 46 characters after them.
template <class Out>
void exponent_text(Out& out, const DecodedWord& d) noexcept {
  out.template compose<64>([&](char* at) noexcept {
    std::size_t n = integer_text(at, d.biased_exponent);
    switch (d.word_class) {
      case WordClass::kNormal:
        n += put_text(at + n, " (2^");
        n += integer_text(at + n, d.exponent);
        n += put_text(at + n, ")");
        break;
      case WordClass::kSubnormal:
      case WordClass::kZero:
        if (!word_layout(d.layout).format.ieee_specials) {
          n += put_text(at + n, " (zero: no subnormals, the fraction not read)");
          break;
        }
        n += put_text(at + n, " (2^");
        n += integer_text(at + n, d.exponent);
        n += put_text(at + n, ", fraction 0.f)");
        break;
      default:
        n += put_text(at + n, " (infinity or NaN)");
        break;
    }
    return n;
  });
}

template <class Out>
void hex_word(Out& out, std::uint64_t word, WordLayout layout) noexcept {
  hex_digits(out, word, word_layout(layout).hex_digits);
}

// The payload of a NaN, the fraction without its quiet bit, in whole
// hexadecimal digits after "0x".
template <class Out>
void payload_text(Out& out, const DecodedWord& word) noexcept {
  out << "0x";
  hex_digits(out, word.nan_payload, (word_layout(word.layout).format.fraction_bits - 1 + 3) / 4);
}

}  // namespace

void WordInspection::compose(const DecodedWord& word, AnalysisRefusal refusal) noexcept {
  word_ = word;
  refusal_ = refusal;
}

void WordInspection::write_lines() const {
  const WordLayoutEntry& entry = word_layout(word_.layout);
  run_statement([&] {
    {
      LabelledLine line("WORD:");
      hex_word(line, word_.word, word_.layout);
      line << entry.title;
      line.write();
    }
    {
      LabelledLine line("CLASS:");
      switch (word_.word_class) {
        case WordClass::kQuietNaN:
          line << "quiet NaN, payload ";
          payload_text(line, word_);
          break;
        case WordClass::kSignallingNaN:
          line << "signalling NaN, payload ";
          payload_text(line, word_);
          break;
        default:
          line << class_name(word_.word_class);
          break;
      }
      line.write();
    }
    write_labelled_line("SIGN:", word_.negative ? "1 (-)" : "0 (+)");
    {
      LabelledLine line("EXPONENT:");
      exponent_text(line, word_);
      line.write();
    }
    {
      LabelledLine line("FRACTION:");
      binary_digits(line, word_.fraction, entry.format.fraction_bits);
      line.write();
    }
    write_labelled_line("SHORTEST:", shortest_decimal(word_.value, entry.format).view());
    write_exact_line("EXACT:", word_.value);
    const auto write_word = [](const LineLabel& label, std::uint32_t word) {
      LabelledLine line(label);
      hex_digits(line, word, 8);
      line.write();
    };
    switch (word_.layout) {
      case WordLayout::kIeee:
        write_word("AS PIC:", word_.pic_word);
        break;
      case WordLayout::kPic:
        if (word_.has_single) {
          write_word("AS SINGLE:", word_.ieee_word);
        } else {
          write_labelled_line("AS SINGLE:", kBeyondSinglesText);
        }
        break;
      default:  // the other layouts, as a single and its PIC word where they have one
        if (word_.has_single) {
          write_word("AS SINGLE:", word_.ieee_word);
          write_word("AS PIC:", word_.pic_word);
        } else {
          write_labelled_line("AS SINGLE:",
                              is_nan(word_.word_class) ? "none: a NaN" : kBeyondSinglesText);
        }
        break;
    }
    if (word_.has_single && word_.pic_reading != PicReading::kAsSingle) {
      LabelledLine line("PIC VALUE:");
      pic_value_text(line, word_.pic_word, word_.pic_reading);
      line.write();
    }
    if (refusal_ != AnalysisRefusal::kNone) {
      write_labelled_line("ANALYSIS:", refusal_text(refusal_));
    }
  });
}

void WordInspection::add_fields(FieldLine& fields) noexcept {
  const WordLayoutEntry& entry = word_layout(word_.layout);
  word_hex_.clear();
  hex_word(word_hex_, word_.word, word_.layout);
  fields.set_text(Field::kWord, word_hex_.view());
  fields.set_text(Field::kLayout, entry.name);
  fields.set_text(Field::kClass, class_name(word_.word_class));
  fields.set_number(Field::kSign, word_.negative ? 1 : 0);
  fields.set_number(Field::kBiasedExponent, word_.biased_exponent);
  // The power of two, where the EXPONENT line shows one: not for an
  // infinity or NaN, nor for the zeros of a layout without subnormals,
  // whose exponent field 0 stands for no power.
  const bool finite = word_.word_class != WordClass::kInfinity && !is_nan(word_.word_class);
  const bool read_as_zero = word_.biased_exponent == 0 && !entry.format.ieee_specials;
  if (finite && !read_as_zero) fields.set_number(Field::kExponent, word_.exponent);
  fraction_.clear();
  binary_digits(fraction_, word_.fraction, entry.format.fraction_bits);
  fields.set_text(Field::kFraction, fraction_.view());
  // A NaN has no decimal value: its lines say "nan", its fields are absent;
  // it has the payload's hexadecimal digits, as CLASS shows them, without
  // "0x".
  if (is_nan(word_.word_class)) {
    payload_text_.clear();
    payload_text(payload_text_, word_);
    fields.set_text(Field::kPayload, payload_text_.view().substr(2));
  } else {
    shortest_ = shortest_decimal(word_.value, entry.format);
    fields.set_text(Field::kShortest, shortest_.view());
    exact_ = exact_decimal(word_.value);
    fields.set_text(Field::kExact, exact_.view());
  }
  if (word_.has_single) {
    as_ieee_.clear();
    as_ieee_.hex(word_.ieee_word, 8);
    fields.set_text(Field::kAsSingle, as_ieee_.view());
    as_pic_.clear();
    as_pic_.hex(word_.pic_word, 8);
    fields.set_text(Field::kAsPic, as_pic_.view());
    fields.set_text(Field::kPicReading, pic_reading_name(word_.pic_reading));
  }
}

void ValueInspection::compose(double Y, const std::int32_t* E, std::string_view text,
                              const DecimalField* scanned, const ValueOptions& options) noexcept {
  x_ = explain_value(Y, E, text, scanned);
  layouts_ = options.layouts;
  byte_order_ = options.byte_order;
  E_ = E != nullptr ? *E : 0;
  has_E_ = E != nullptr;
  relative_ = QuotientText{};
  const bool finite = std::isfinite(Y);
  // The C99 literals and the layouts are shown only with --layout.
  const bool with_layouts = !layouts_.empty() && finite;
  y_c99_.clear();
  single_c99_.clear();
  if (with_layouts) {
    c99_literal(y_c99_, Y, "");
    if (x_.has_single) c99_literal(single_c99_, x_.single.value, "f");
    for (const WordLayoutEntry& entry : kWordLayouts) {
      if (layouts_.has(entry.layout)) {
        compose_layout(entry.layout, layout_texts_[static_cast<std::size_t>(entry.layout)]);
      }
    }
  }
  if (x_.has_single && Y != 0.0) relative_ = rounded_quotient(x_.error, Y);
}

void ValueInspection::compose_layout(WordLayout layout, LayoutTexts& out) noexcept {
  out.x = explain_layout(x_.Y, layout);
  out.relative = QuotientText{};
  if (!out.x.held) return;
  const LayoutExplanation& x = out.x;
  out.exact = exact_decimal(x.word.value);
  out.error = error_decimal(x.error);
  out.ulp_error = error_decimal(x.error_ulps);
  if (x_.Y != 0.0) out.relative = rounded_quotient(x.error, x_.Y);
  out.below.clear();
  if (x.has_below) hex_word(out.below, x.below, layout);
  out.above.clear();
  if (x.has_above) hex_word(out.above, x.above, layout);
}

namespace {

// A BELOW or ABOVE line: the neighbouring word and its exact value.
void write_neighbour_line(const LineLabel& label, std::uint64_t word, WordLayout layout,
                          double value) {
  LabelledLine line(label);
  hex_word(line, word, layout);
  line << "  ";
  exact_text(line, value);
  line.write();
}

}  // namespace

void ValueInspection::write_layout_lines(const LayoutTexts& texts) const {
  const LayoutLabels& labels = labels_of(texts.x.layout);
  if (!texts.x.held) {
    write_labelled_line(labels.lines[0], kBeyond24);
    return;
  }
  const LayoutExplanation& x = texts.x;
  write_labelled_line(labels.lines[0], texts.exact.view());
  write_labelled_line(labels.lines[1], texts.error.view());
  if (texts.relative.length != 0) write_labelled_line(labels.lines[2], texts.relative.view());
  write_labelled_line(labels.lines[3], texts.ulp_error.view());
  if (x.has_below) {
    write_neighbour_line(labels.lines[4], x.below, x.layout, decode_word(x.below, x.layout).value);
  } else {
    write_labelled_line(labels.lines[4], kBeyond24);
  }
  if (x.has_above) {
    write_neighbour_line(labels.lines[5], x.above, x.layout, decode_word(x.above, x.layout).value);
  } else {
    write_labelled_line(labels.lines[5], kBeyond24);
  }
  write_bytes_line(labels.lines[6], x.word.word, x.layout, byte_order_);
}

void ValueInspection::add_layout_fields(LayoutTexts& texts, const LayoutFields& fields,
                                        FieldLine& out) noexcept {
  if (!texts.x.held) return;
  const Field first = fields.first_explained;
  out.set_text(field_after(first, 0), texts.exact.view());
  out.set_text(field_after(first, 1), texts.error.view());
  if (texts.relative.length != 0) out.set_text(field_after(first, 2), texts.relative.view());
  out.set_text(field_after(first, 3), texts.ulp_error.view());
  if (texts.x.has_below) out.set_text(field_after(first, 4), texts.below.view());
  if (texts.x.has_above) out.set_text(field_after(first, 5), texts.above.view());
  layout_byte_array(texts.bytes_array, texts.x.word.word, texts.x.layout, byte_order_);
  out.set_text(field_after(first, 6), texts.bytes_array.view());
}

void ValueInspection::write_lines() const {
  run_statement([&] {
    const DecodedWord& s = x_.single;
    if (x_.has_single) {
      {
        LabelledLine line("SINGLE:");
        line << (s.negative ? "sign 1, exponent " : "sign 0, exponent ");
        exponent_text(line, s);
        line << ", fraction ";
        binary_digits(line, s.fraction, 23);
        line.write();
      }
      write_exact_line("EXACT:", s.value);
    } else {
      write_labelled_line("SINGLE:",
                          std::isnan(x_.Y) ? "none: a NaN" : "none: beyond the single range");
    }
    write_exact_line("Y EXACT:", x_.Y);
    if (x_.has_single) {
      write_exact_line("ERROR:", error_shown(x_.error));
      if (relative_.length != 0) write_labelled_line("REL ERROR:", relative_.view());
      write_exact_line("ULP ERROR:", error_shown(x_.error_ulps));
      write_neighbour_line("BELOW:", x_.below, WordLayout::kIeee, single_word_value(x_.below));
      write_neighbour_line("ABOVE:", x_.above, WordLayout::kIeee, single_word_value(x_.above));
    }
    {
      LabelledLine line("Y WORD:");
      hex_digits(line, x_.double_word, 16);
      line.write();
    }
    if (x_.has_single) {
      write_bytes_line("IEEE BYTES:", s.ieee_word, WordLayout::kIeee, byte_order_);
      write_bytes_line("PIC BYTES:", s.pic_word, WordLayout::kPic, byte_order_);
      if (s.pic_reading != PicReading::kAsSingle) {
        LabelledLine line("PIC VALUE:");
        pic_value_text(line, s.pic_word, s.pic_reading);
        line.write();
      }
    }
    write_bytes_line("Y BYTES:", x_.double_word, WordLayout::kDouble, byte_order_);
    if (!layouts_.empty() && std::isfinite(x_.Y)) {
      if (x_.has_single) write_labelled_line("SINGLE C99:", single_c99_.view());
      write_labelled_line("Y C99:", y_c99_.view());
      for (const LayoutFields& fields : kLayoutFields) {
        if (layouts_.has(fields.layout)) {
          write_layout_lines(layout_texts_[static_cast<std::size_t>(fields.layout)]);
        }
      }
    }
    if (!x_.has_single) return;
    if (x_.exponent_above) {
      LabelledLine line("NOTE:");
      line << "E = " << std::int64_t{E_} << " is one above the exponent of Y, "
           << std::int64_t{x_.binary_exponent} << ": ln|Y| / ln 2 rounds up to " << std::int64_t{E_}
           << ", so f = |Y| / 2^E is below 1";
      line.write();
    }
    if (x_.has_text_single && x_.text_single != s.ieee_word) {
      LabelledLine line("NOTE:");
      line << "the single nearest to the text is ";
      hex_digits(line, x_.text_single, 8);
      line << ": the word is Y rounded to single, and rounding twice moved its last bit";
      line.write();
    }
  });
}

void ValueInspection::add_fields(FieldLine& fields) noexcept {
  if (!std::isnan(x_.Y)) {
    y_exact_ = exact_decimal(x_.Y);
    fields.set_text(Field::kYExact, y_exact_.view());
  }
  y_word_.clear();
  y_word_.hex(x_.double_word, 16);
  fields.set_text(Field::kYWord, y_word_.view());
  layout_byte_array(y_bytes_array_, x_.double_word, WordLayout::kDouble, byte_order_);
  fields.set_text(Field::kYBytes, y_bytes_array_.view());
  if (!layouts_.empty() && std::isfinite(x_.Y)) {
    fields.set_text(Field::kYC99, y_c99_.view());
    if (x_.has_single) fields.set_text(Field::kSingleC99, single_c99_.view());
    for (const LayoutFields& layout : kLayoutFields) {
      if (layouts_.has(layout.layout)) {
        add_layout_fields(layout_texts_[static_cast<std::size_t>(layout.layout)], layout, fields);
      }
    }
  }
  if (!x_.has_single) return;
  const DecodedWord& s = x_.single;
  fields.set_number(Field::kSingleSign, s.negative ? 1 : 0);
  fields.set_number(Field::kSingleBiasedExponent, s.biased_exponent);
  fields.set_number(Field::kSingleExponent, s.exponent);
  single_fraction_.clear();
  binary_digits(single_fraction_, s.fraction, 23);
  fields.set_text(Field::kSingleFraction, single_fraction_.view());
  single_exact_ = exact_decimal(s.value);
  fields.set_text(Field::kSingleExact, single_exact_.view());
  error_ = error_decimal(x_.error);
  fields.set_text(Field::kSingleError, error_.view());
  if (relative_.length != 0) fields.set_text(Field::kSingleRelativeError, relative_.view());
  ulp_error_ = error_decimal(x_.error_ulps);
  fields.set_text(Field::kSingleUlpError, ulp_error_.view());
  below_.clear();
  below_.hex(x_.below, 8);
  fields.set_text(Field::kSingleBelow, below_.view());
  above_.clear();
  above_.hex(x_.above, 8);
  fields.set_text(Field::kSingleAbove, above_.view());
  layout_byte_array(ieee_bytes_array_, s.ieee_word, WordLayout::kIeee, byte_order_);
  fields.set_text(Field::kIeeeBytes, ieee_bytes_array_.view());
  layout_byte_array(pic_bytes_array_, s.pic_word, WordLayout::kPic, byte_order_);
  fields.set_text(Field::kPicBytes, pic_bytes_array_.view());
  fields.set_text(Field::kPicReading, pic_reading_name(s.pic_reading));
  // Only a value the dialogue analysed has an E.
  if (has_E_) fields.set_number(Field::kExponentAbove, x_.exponent_above ? 1 : 0);
  if (x_.has_text_single) {
    nearest_.clear();
    nearest_.hex(x_.text_single, 8);
    fields.set_text(Field::kNearestSingle, nearest_.view());
  }
}

}  // namespace fpshow
