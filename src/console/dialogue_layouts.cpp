// SPDX-License-Identifier: MIT
#include "console/dialogue_layouts.hpp"

#include "numeric/word_layouts.hpp"

namespace fpshow {
namespace {

using namespace layout;

constexpr LayoutItem kPromptItems[] = {
    skip(1),               // column 1
    literal("ENTER Y: "),  // columns 2 to 10
    stay_on_line(),
};

// One pass: four digits, then a blank column. Pass k (1 to 7) holds
// B(4k+1) to B(4k+4) in columns 5k+18 to 5k+21; the skip after the last pass
// does not extend the record, so it ends in column 56.
constexpr LayoutItem kDigitGroupItems[] = {
    integer_field(1, 1, 4),
    skip(1),
};

constexpr LayoutItem kDigitsItems[] = {
    skip(1),                     // column 1
    literal("e = "),             // columns 2 to 5
    integer_field(4, 1),         // columns 6 to 9: E, -999 to 9999 fit
    skip(3),                     // columns 10 to 12
    literal("f = "),             // columns 13 to 16
    integer_field(1, 1),         // column 17: B(1)
    literal("."),                // column 18
    integer_field(1, 1, 3),      // columns 19 to 21: B(2) to B(4)
    skip(1),                     // column 22
    group(7, kDigitGroupItems),  // columns 23 to 56: B(5) to B(32)
};

constexpr LayoutItem kIeeeItems[] = {
    skip(1),                                               // column 1
    literal(word_layout(WordLayout::kIeee).record_label),  // columns 2 to 14
    hex_field(8),                                          // columns 15 to 22
};

constexpr LayoutItem kPicItems[] = {
    skip(1),                                              // column 1
    literal(word_layout(WordLayout::kPic).record_label),  // columns 2 to 14
    hex_field(8),                                         // columns 15 to 22
};

constexpr RecordLayout kPrompt{kPromptItems};
constexpr RecordLayout kDigits{kDigitsItems};
constexpr RecordLayout kIeee{kIeeeItems};
constexpr RecordLayout kPic{kPicItems};

// Every record of the dialogue is composed in place from its plan.
static_assert(pass_shape(kPrompt).in_line && pass_shape(kDigits).in_line &&
              pass_shape(kIeee).in_line && pass_shape(kPic).in_line);

}  // namespace

const RecordLayout& prompt_record() { return kPrompt; }
const RecordLayout& digits_record() { return kDigits; }
const RecordLayout& ieee_record() { return kIeee; }
const RecordLayout& pic_record() { return kPic; }

std::span<const RecordLayout* const> dialogue_records() {
  static constexpr const RecordLayout* kAll[] = {&kPrompt, &kDigits, &kIeee, &kPic};
  return kAll;
}

}  // namespace fpshow
