// SPDX-License-Identifier: MIT
#pragma once
// The items a record layout is made of. Layouts are constant data built at
// compile time with the functions in fpshow::layout; an ill-formed item
// (empty literal, zero width, zero count) does not compile.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fpshow {

struct LayoutItem {
  enum class Kind : std::uint8_t {
    kLiteral,       // copies text to the position
    kColumnSkip,    // moves the position right by `size`, writes nothing
    kIntegerField,  // `count` fields of `size` columns, at least `min_digits` digits
    kHexField,      // `count` fields of `size` columns
    kGroup,         // runs `group_items` `count` times
    kStayOnLine,    // the record is written without its line terminator
  };

  Kind kind;
  std::string_view text{};
  std::uint16_t size = 0;
  std::uint16_t min_digits = 0;
  std::uint16_t count = 1;
  const LayoutItem* group_items = nullptr;
  std::uint16_t group_size = 0;

  constexpr bool is_field() const noexcept {
    return kind == Kind::kIntegerField || kind == Kind::kHexField;
  }
  constexpr std::span<const LayoutItem> group() const noexcept { return {group_items, group_size}; }
};

namespace layout {

consteval LayoutItem literal(std::string_view text) {
  if (text.empty() || text.size() > 1024) throw "a literal holds 1 to 1024 characters";
  return {.kind = LayoutItem::Kind::kLiteral, .text = text};
}

consteval LayoutItem skip(std::uint16_t columns) {
  if (columns == 0) throw "a column skip moves at least one column";
  return {.kind = LayoutItem::Kind::kColumnSkip, .size = columns};
}

// `repeat` consecutive integer fields of `width` columns.
consteval LayoutItem integer_field(std::uint16_t width, std::uint16_t min_digits,
                                   std::uint16_t repeat = 1) {
  if (width == 0 || repeat == 0) throw "a field has a width and a repeat count of at least 1";
  return {.kind = LayoutItem::Kind::kIntegerField,
          .size = width,
          .min_digits = min_digits,
          .count = repeat};
}

// `repeat` consecutive hexadecimal fields of `width` columns.
consteval LayoutItem hex_field(std::uint16_t width, std::uint16_t repeat = 1) {
  if (width == 0 || repeat == 0) throw "a field has a width and a repeat count of at least 1";
  return {.kind = LayoutItem::Kind::kHexField, .size = width, .count = repeat};
}

// The items run `count` times; they must be in static storage.
template <std::size_t N>
consteval LayoutItem group(std::uint16_t count, const LayoutItem (&items)[N]) {
  static_assert(N <= UINT16_MAX);
  if (count == 0) throw "a repeated group runs at least once";
  return {.kind = LayoutItem::Kind::kGroup,
          .count = count,
          .group_items = items,
          .group_size = static_cast<std::uint16_t>(N)};
}

consteval LayoutItem stay_on_line() { return {.kind = LayoutItem::Kind::kStayOnLine}; }

}  // namespace layout
}  // namespace fpshow
