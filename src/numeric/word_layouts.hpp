// SPDX-License-Identifier: MIT
#pragma once
// The word layouts that the program shows and decodes, in one table: what
// each is called, how wide its word is, the IEEE format it holds and how
// its bits are arranged against that format, and the label of its record.
// A new layout is a new entry (with its rearrangement, where it has one)
// and its conversion from Y (layout_word.hpp).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace fpshow {

// In the order of the table below; --layout shows its records and fields
// in this order.
enum class WordLayout : std::uint8_t { kIeee, kPic, kHalf, kBfloat16, kDouble, kIeee24, kPic24 };

inline constexpr std::size_t kWordLayoutCount = 7;

// A binary format of the IEEE form: a sign on top, an exponent field with a
// bias of half its range, and the fraction. With IEEE specials, exponent
// field 0 holds the subnormals and the largest field the infinities and
// NaNs; without them (the 24-bit words), field 0 is zero whatever the
// fraction, no word is made for a magnitude of 2^(bias + 1) or more, and
// the largest field is read as an ordinary exponent.
struct IeeeFormat {
  int exponent_bits;
  int fraction_bits;
  bool ieee_specials = true;
  constexpr int bits() const noexcept { return 1 + exponent_bits + fraction_bits; }
  constexpr int bias() const noexcept { return (1 << (exponent_bits - 1)) - 1; }
  constexpr bool operator==(const IeeeFormat&) const = default;
};

inline constexpr IeeeFormat kSingleFormat{8, 23};
inline constexpr IeeeFormat kDoubleFormat{11, 52};
inline constexpr IeeeFormat kHalfFormat{5, 10};
inline constexpr IeeeFormat kBfloat16Format{8, 7};
inline constexpr IeeeFormat kTruncated24Format{8, 15, false};
// The PIC word holds the single's fields, but PIC arithmetic has no IEEE
// specials: exponent byte 0 is zero whatever the fraction, and 255 an
// ordinary exponent, +-1.f 2^128.
inline constexpr IeeeFormat kPicFormat{8, 23, false};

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
// The 24-bit PIC word from the truncated IEEE 24-bit word and back: the
// same move of the sign below the exponent byte, on 15 fraction bits.
constexpr std::uint64_t pic24_from_ieee24(std::uint64_t ieee) noexcept {
  return (ieee & 0x7F8000u) << 1 | (ieee >> 23 & 1u) << 15 | (ieee & 0x7FFFu);
}
constexpr std::uint64_t ieee24_from_pic24(std::uint64_t pic) noexcept {
  return (pic >> 15 & 1u) << 23 | (pic >> 16 & 0xFFu) << 15 | (pic & 0x7FFFu);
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
  // The label of its record, 13 columns, so that every word starts in
  // column 15.
  std::string_view record_label;
  // The label of its bytes in --explain.
  std::string_view bytes_label;
  // Whether its bytes are stored exponent byte first (the PIC layouts,
  // whatever the byte order asked for).
  bool exponent_byte_first;
  // Whether --decode takes a word of its width in it when no layout is
  // named: one layout of each width does.
  bool default_for_width;
};

inline constexpr WordLayoutEntry kWordLayouts[] = {
    {WordLayout::kIeee, "ieee", " (IEEE single)", 8, kSingleFormat, same_word, same_word,
     "IEEE FORMAT: ", "IEEE BYTES:", false, true},
    {WordLayout::kPic, "pic", " (PIC)", 8, kPicFormat, ieee_from_pic, pic_from_ieee,
     "PIC  FORMAT: ", "PIC BYTES:", true, false},
    {WordLayout::kHalf, "half", " (IEEE half)", 4, kHalfFormat, same_word, same_word,
     "HALF FORMAT: ", "HALF BYTES:", false, true},
    {WordLayout::kBfloat16, "bfloat16", " (bfloat16)", 4, kBfloat16Format, same_word, same_word,
     "BF16 FORMAT: ", "BF16 BYTES:", false, false},
    {WordLayout::kDouble, "double", " (IEEE double)", 16, kDoubleFormat, same_word, same_word,
     "DBL  FORMAT: ", "Y BYTES:", false, true},
    {WordLayout::kIeee24, "ieee24", " (IEEE 24-bit)", 6, kTruncated24Format, same_word, same_word,
     "I24  FORMAT: ", "I24 BYTES:", false, true},
    {WordLayout::kPic24, "pic24", " (PIC 24-bit)", 6, kTruncated24Format, ieee24_from_pic24,
     pic24_from_ieee24, "P24  FORMAT: ", "P24 BYTES:", true, false},
};

constexpr const WordLayoutEntry& word_layout(WordLayout layout) noexcept {
  return kWordLayouts[static_cast<std::size_t>(layout)];
}

// The table is in the order of the enumeration, so that word_layout is a
// look-up; every record label is 13 columns; each width has one default.
static_assert([] {
  if (std::size(kWordLayouts) != kWordLayoutCount) return false;
  for (std::size_t i = 0; i < std::size(kWordLayouts); ++i) {
    const WordLayoutEntry& entry = kWordLayouts[i];
    if (static_cast<std::size_t>(entry.layout) != i) return false;
    if (entry.hex_digits * 4 != entry.format.bits()) return false;
    if (entry.record_label.size() != 13) return false;
    int defaults = 0;
    for (const WordLayoutEntry& other : kWordLayouts) {
      if (other.hex_digits == entry.hex_digits && other.default_for_width) ++defaults;
    }
    if (defaults != 1) return false;
  }
  return true;
}());

// A set of layouts, one bit each in the order of the table.
class LayoutSet {
 public:
  constexpr LayoutSet() noexcept = default;
  constexpr void add(WordLayout layout) noexcept { bits_ |= bit(layout); }
  constexpr bool has(WordLayout layout) const noexcept { return (bits_ & bit(layout)) != 0; }
  constexpr bool empty() const noexcept { return bits_ == 0; }
  constexpr bool operator==(const LayoutSet&) const = default;

 private:
  static constexpr std::uint32_t bit(WordLayout layout) noexcept {
    return std::uint32_t{1} << static_cast<unsigned>(layout);
  }
  std::uint32_t bits_ = 0;
};

// The layouts that --layout names: all but the two of the three records.
constexpr bool is_extra_layout(WordLayout layout) noexcept {
  return layout != WordLayout::kIeee && layout != WordLayout::kPic;
}

}  // namespace fpshow
