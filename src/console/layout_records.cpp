// SPDX-License-Identifier: MIT
#include "console/layout_records.hpp"

#include <cstddef>

namespace fpshow {
namespace {

using namespace layout;

constexpr std::string_view label(WordLayout layout) { return word_layout(layout).record_label; }

// Column 1 blank, the label in columns 2 to 14, the word from column 15.
// Each record's items are spelt out: a variable template of them would
// call the consteval item makers where clang does not take them as
// constant.
constexpr LayoutItem kHalfItems[] = {
    skip(1), literal(label(WordLayout::kHalf)),
    hex_field(static_cast<std::uint16_t>(word_layout(WordLayout::kHalf).hex_digits))};
constexpr LayoutItem kBfloat16Items[] = {
    skip(1), literal(label(WordLayout::kBfloat16)),
    hex_field(static_cast<std::uint16_t>(word_layout(WordLayout::kBfloat16).hex_digits))};
constexpr LayoutItem kIeee24Items[] = {
    skip(1), literal(label(WordLayout::kIeee24)),
    hex_field(static_cast<std::uint16_t>(word_layout(WordLayout::kIeee24).hex_digits))};
constexpr LayoutItem kPic24Items[] = {
    skip(1), literal(label(WordLayout::kPic24)),
    hex_field(static_cast<std::uint16_t>(word_layout(WordLayout::kPic24).hex_digits))};

constexpr LayoutItem kDoubleItems[] = {
    skip(1), literal(label(WordLayout::kDouble)),
    hex_field(8, 2),  // the high half, then the low half
};

// The words the decode mode uses for a value a layout cannot hold.
constexpr std::string_view kBeyond24 = "none: beyond the 24-bit range";

constexpr LayoutItem kIeee24NoneItems[] = {skip(1), literal(label(WordLayout::kIeee24)),
                                           literal(kBeyond24)};
constexpr LayoutItem kPic24NoneItems[] = {skip(1), literal(label(WordLayout::kPic24)),
                                          literal(kBeyond24)};

constexpr RecordLayout kHalf{kHalfItems};
constexpr RecordLayout kBfloat16{kBfloat16Items};
constexpr RecordLayout kDouble{kDoubleItems};
constexpr RecordLayout kIeee24{kIeee24Items};
constexpr RecordLayout kPic24{kPic24Items};
constexpr RecordLayout kIeee24None{kIeee24NoneItems};
constexpr RecordLayout kPic24None{kPic24NoneItems};

// Every one of them is composed in place from its plan.
static_assert(pass_shape(kHalf).in_line && pass_shape(kBfloat16).in_line &&
              pass_shape(kDouble).in_line && pass_shape(kIeee24).in_line &&
              pass_shape(kPic24).in_line && pass_shape(kIeee24None).in_line &&
              pass_shape(kPic24None).in_line);

}  // namespace

const RecordLayout& layout_record(WordLayout layout) {
  switch (layout) {
    case WordLayout::kHalf:
      return kHalf;
    case WordLayout::kBfloat16:
      return kBfloat16;
    case WordLayout::kDouble:
      return kDouble;
    case WordLayout::kIeee24:
      return kIeee24;
    default:
      break;
  }
  return kPic24;
}

const RecordLayout& layout_none_record(WordLayout layout) {
  return layout == WordLayout::kPic24 ? kPic24None : kIeee24None;
}

std::span<const RecordLayout* const> layout_records() {
  static constexpr const RecordLayout* kAll[] = {&kHalf,  &kBfloat16,   &kDouble,   &kIeee24,
                                                 &kPic24, &kIeee24None, &kPic24None};
  return kAll;
}

}  // namespace fpshow
