// SPDX-License-Identifier: MIT
#pragma once
// The word layouts that the program shows and decodes, in one table: what
// each is called, how wide its word is, the IEEE format it holds and how
// its bits are arranged against that format, and the label of its record in
// the dialogue. A new layout is a new entry (with its rearrangement, where
// it has one) and its conversion from Y.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace fpshow {

enum class WordLayout : std::uint8_t { kIeee, kPic, kDouble };

// An IEEE binary interchange format: a sign on top, an exponent field with
// a bias of half its range, and the fraction.
struct IeeeFormat {
  int exponent_bits;
  int fraction_bits;
  constexpr int bits() const noexcept { return 1 + exponent_bits + fraction_bits; }
  constexpr bool operator==(const IeeeFormat&) const = default;
};

inline constexpr IeeeFormat kSingleFormat{8, 23};
inline constexpr IeeeFormat kDoubleFormat{11, 52};

// The PIC layout of a single word: exponent byte, sign, 23 fraction bits.
// A bijection; for every finite Y other than -0 it is the word that
// make_pic_word builds, and -0 gives the word of a negative Y below the
// single range.
constexpr std::uint64_t pic_from_ieee(std::uint64_t ieee) noexcept {
  return (ieee & 0x7F800000u) << 1 | (ieee >> 31 & 1u) << 23 | (ieee & 0x007FFFFFu);
}
constexpr std::uint64_t ieee_from_pic(std::uint64_t pic) noexcept {
  return (pic >> 23 & 1u) << 31 | (pic >> 24 & 0xFFu) << 23 | (pic & 0x007FFFFFu);
}
constexpr std::uint64_t same_word(std::uint64_t word) noexcept { return word; }

struct WordLayoutEntry {
  WordLayout layout;
  std::string_view name;   // on the command line and in the line formats
  std::string_view title;  // as decode's WORD line names it
  int hex_digits;          // of its word
  IeeeFormat format;       // the format its word holds
  // Its word in the IEEE arrangement of the format, and back.
  std::uint64_t (*to_ieee_order)(std::uint64_t word) noexcept;
  std::uint64_t (*from_ieee_order)(std::uint64_t word) noexcept;
  // The label of its record in the dialogue; empty for a layout without one.
  std::string_view record_label;
};

inline constexpr WordLayoutEntry kWordLayouts[] = {
    {WordLayout::kIeee, "ieee", " (IEEE single)", 8, kSingleFormat, same_word, same_word,
     "IEEE FORMAT: "},
    {WordLayout::kPic, "pic", " (PIC)", 8, kSingleFormat, ieee_from_pic, pic_from_ieee,
     "PIC  FORMAT: "},
    {WordLayout::kDouble, "double", " (IEEE double)", 16, kDoubleFormat, same_word, same_word, ""},
};

constexpr const WordLayoutEntry& word_layout(WordLayout layout) noexcept {
  return kWordLayouts[static_cast<std::size_t>(layout)];
}

// The table is in the order of the enumeration, so that word_layout is a look-up.
static_assert([] {
  for (std::size_t i = 0; i < std::size(kWordLayouts); ++i) {
    if (static_cast<std::size_t>(kWordLayouts[i].layout) != i) return false;
    if (kWordLayouts[i].hex_digits * 4 != kWordLayouts[i].format.bits()) return false;
  }
  return true;
}());

}  // namespace fpshow
