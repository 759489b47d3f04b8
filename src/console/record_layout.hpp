// SPDX-License-Identifier: MIT
#pragma once
// A record layout: its items, run once as a whole, and its reversion point,
// where the layout goes on when it reaches its end with values left. Also
// the rules by which write_record serves a layout from a plan, and composes
// its records in place: stated here, with the layouts, so that a layout can
// be checked against them where it is declared.
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/layout_item.hpp"

namespace fpshow {

class RecordLayout {
 public:
  template <std::size_t N>
  consteval explicit RecordLayout(const LayoutItem (&items)[N])
      : items_(items), size_(N), reversion_point_(last_outer_group(items, N)) {}

  constexpr std::span<const LayoutItem> items() const noexcept { return {items_, size_}; }

  // Index of the item where reversion resumes: the last repeated group at the
  // outermost level, with its count run afresh, or 0 when there is none.
  constexpr std::size_t reversion_point() const noexcept { return reversion_point_; }

 private:
  static consteval std::size_t last_outer_group(const LayoutItem* items, std::size_t size) {
    std::size_t point = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (items[i].kind == LayoutItem::Kind::kGroup) point = i;
    }
    return point;
  }

  const LayoutItem* items_;
  std::size_t size_;
  std::size_t reversion_point_;
};

// The first pass of a layout, as a plan takes it. A plan is made once, at
// the layout's first use, for at most kPlanCount layouts: the literal text
// in its columns and a slot for every field. A layout is served by a plan
// when its first pass writes within kPlanColumns columns and has at most
// kPlanFields fields; calls with exactly that many values then take the
// plan, all others the general interpreter. A plan composes its records in
// place in the output buffer (the in-line path) when every field is one
// the in-line writers edit from tables: a hexadecimal field of 4, 6 or 8
// columns (the words of 16, 24 and 32 bits; a double takes two of 8),
// an integer field of 4 columns with at least one digit (the exponent),
// and one-column digit fields, with one digit at least, in runs of four
// consecutive values (the binary digits, four at a time).
inline constexpr std::size_t kPlanCount = 12;
inline constexpr std::size_t kPlanColumns = 128;
inline constexpr std::size_t kPlanFields = 64;

struct PassShape {
  bool planned = true;  // the pass fits a plan
  bool in_line = true;  // and its fields are all ones the in-line path edits
  std::size_t fields = 0;
  std::size_t position = 1;   // column of the next character
  std::size_t digit_run = 0;  // one-column digit fields in a row so far

  constexpr void end_digit_run() noexcept {
    if (digit_run % 4 != 0) in_line = false;
    digit_run = 0;
  }
  constexpr bool fits(std::size_t width) const noexcept {
    return (position - 1) + width <= kPlanColumns;
  }
  constexpr void add(std::span<const LayoutItem> items) noexcept {
    for (const LayoutItem& item : items) {
      if (!planned) return;
      switch (item.kind) {
        case LayoutItem::Kind::kLiteral:
          if (!fits(item.text.size())) planned = false;
          position += item.text.size();
          break;
        case LayoutItem::Kind::kColumnSkip:
          position =
              position + item.size > kPlanColumns + 1 ? kPlanColumns + 1 : position + item.size;
          break;
        case LayoutItem::Kind::kIntegerField:
        case LayoutItem::Kind::kHexField: {
          if (!fits(std::size_t{item.size} * item.count) || fields + item.count > kPlanFields) {
            planned = false;
            break;
          }
          const bool digit = item.kind == LayoutItem::Kind::kIntegerField && item.size == 1 &&
                             item.min_digits == 1;
          if (digit) {
            digit_run += item.count;
          } else {
            end_digit_run();
            const bool edited = item.kind == LayoutItem::Kind::kHexField
                                    ? item.size == 4 || item.size == 6 || item.size == 8
                                    : item.size == 4 && item.min_digits == 1;
            if (!edited) in_line = false;
          }
          fields += item.count;
          position += std::size_t{item.size} * item.count;
          break;
        }
        case LayoutItem::Kind::kGroup:
          for (std::uint16_t pass = 0; pass < item.count; ++pass) add(item.group());
          break;
        case LayoutItem::Kind::kStayOnLine:
          break;
      }
    }
  }
};

// How a plan takes the layout's first pass.
constexpr PassShape pass_shape(const RecordLayout& layout) noexcept {
  PassShape shape;
  shape.add(layout.items());
  shape.end_digit_run();
  shape.in_line = shape.in_line && shape.planned;
  return shape;
}

}  // namespace fpshow
