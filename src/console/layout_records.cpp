// SPDX-License-Identifier: MIT
#include "console/layout_records.hpp"

#include <cstddef>

namespace fpshow {
namespace {

using namespace layout;

constexpr std::string_view label(WordLayout layout) { return word_layout(layout).record_label; }

// Column 1 blank, the label in columns 2 to 14, the word from column 15.
template <WordLayout kLayout>
constexpr LayoutItem kWordItems[] = {
    skip(1),
    literal(label(kLayout)),
    hex_field(static_cast<std::uint16_t>(word_layout(kLayout).hex_digits)),
};

constexpr LayoutItem kDoubleItems[] = {
    skip(1), literal(label(WordLayout::kDouble)),
    hex_field(8, 2),  // the high half, then the low half
};

// The words the decode mode uses for a value a layout cannot hold.
constexpr std::string_view kBeyond24 = "none: beyond the 24-bit range";

template <WordLayout kLayout>
constexpr LayoutItem kNoneItems[] = {
    skip(1),
    literal(label(kLayout)),
    literal(kBeyond24),
};

constexpr RecordLayout kHalf{kWordItems<WordLayout::kHalf>};
constexpr RecordLayout kBfloat16{kWordItems<WordLayout::kBfloat16>};
constexpr RecordLayout kDouble{kDoubleItems};
constexpr RecordLayout kIeee24{kWordItems<WordLayout::kIeee24>};
constexpr RecordLayout kPic24{kWordItems<WordLayout::kPic24>};
constexpr RecordLayout kIeee24None{kNoneItems<WordLayout::kIeee24>};
constexpr RecordLayout kPic24None{kNoneItems<WordLayout::kPic24>};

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
