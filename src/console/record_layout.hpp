// SPDX-License-Identifier: MIT
#pragma once
// A record layout: its items, run once as a whole, and its reversion point,
// where the layout goes on when it reaches its end with values left.
#include <cstddef>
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

}  // namespace fpshow
