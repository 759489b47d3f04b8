// SPDX-License-Identifier: MIT
#include "program/text_escape.hpp"

#include <array>

#include "numeric/digit_texts.hpp"

namespace fpshow {
namespace {

unsigned char byte_at(std::string_view text, std::size_t i) noexcept {
  return static_cast<unsigned char>(text[i]);
}

bool is_control(unsigned char c) noexcept { return c < 0x20 || c == 0x7F; }

void append_hex_byte(LineText& line, unsigned char c) { line.append({kByteHexTexts[c].data(), 2}); }

// How one format escapes text: the characters written after a backslash,
// the control bytes with a name of their own, the prefix of the two hex
// digits that stand for every other byte to escape, and what stands for a
// byte that is not part of well-formed UTF-8 (null: it is escaped too).
struct EscapeRules {
  std::string_view backslashed;
  struct Named {
    unsigned char byte;
    const char* text;
  };
  Named named[5];
  const char* hex_prefix;
  const char* not_utf8;
};

constexpr EscapeRules kJsonEscapes{
    "\"\\",
    {{'\b', "\\b"}, {'\f', "\\f"}, {'\n', "\\n"}, {'\r', "\\r"}, {'\t', "\\t"}},
    "\\u00",
    "\xEF\xBF\xBD"};  // U+FFFD REPLACEMENT CHARACTER
constexpr EscapeRules kTsvEscapes{
    "\\",
    {{'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}, {0, nullptr}, {0, nullptr}},
    "\\x",
    nullptr};

// The bytes that a format passes as they are, without looking further: the
// printable ASCII characters that it does not backslash.
using PlainBytes = std::array<bool, 256>;

constexpr PlainBytes plain_bytes(const EscapeRules& rules) {
  PlainBytes plain{};
  for (unsigned c = 0x20; c < 0x7F; ++c) {
    plain[c] = rules.backslashed.find(static_cast<char>(c)) == std::string_view::npos;
  }
  return plain;
}

constexpr PlainBytes kJsonPlain = plain_bytes(kJsonEscapes);
constexpr PlainBytes kTsvPlain = plain_bytes(kTsvEscapes);

void append_escaped_byte(LineText& line, unsigned char c, const EscapeRules& rules) {
  for (const EscapeRules::Named& named : rules.named) {
    if (named.text != nullptr && named.byte == c) {
      line.append(named.text);
      return;
    }
  }
  line.append(rules.hex_prefix);
  append_hex_byte(line, c);
}

// Runs of plain bytes go whole; of the rest, each well-formed UTF-8 sequence
// that is not a control character passes (a backslashed character after its
// backslash) and every other byte is escaped. Whether all of text was
// well-formed UTF-8.
bool append_escaped(LineText& line, std::string_view text, const EscapeRules& rules,
                    const PlainBytes& plain) {
  bool utf8 = true;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && plain[byte_at(text, end)]) ++end;
    if (end > i) {
      line.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    const unsigned char c = byte_at(text, i);
    const std::size_t length = utf8_sequence_length(text.substr(i));
    if (length == 0) utf8 = false;
    if (length == 0 && rules.not_utf8 != nullptr) {
      line.append(rules.not_utf8);
      ++i;
      continue;
    }
    if (length == 0 || (length == 1 && is_control(c))) {
      append_escaped_byte(line, c, rules);
      ++i;
      continue;
    }
    if (length == 1) line.append('\\');
    line.append(text.substr(i, length));
    i += length;
  }
  return utf8;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view text) noexcept {
  if (text.empty()) return 0;
  const unsigned char lead = byte_at(text, 0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The range of the second byte narrows for the leads whose sequences
  // would otherwise be overlong, surrogates or beyond U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const unsigned char second = byte_at(text, 1);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    const unsigned char next = byte_at(text, i);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return length;
}

bool append_json_string(LineText& line, std::string_view text) {
  return append_escaped(line, text, kJsonEscapes, kJsonPlain);
}

void append_tsv_field(LineText& line, std::string_view text) {
  append_escaped(line, text, kTsvEscapes, kTsvPlain);
}

}  // namespace fpshow
