// SPDX-License-Identifier: MIT
// copy_text at every length across its branches: exactly n characters
// copied, none written past them.
#include "console/text_copy.hpp"

#include <gtest/gtest.h>

#include <string>

namespace fpshow {
namespace {

TEST(TextCopy, EveryLengthUpToPastTheLongCopies) {
  std::string from;
  for (int i = 0; i < 80; ++i) from += static_cast<char>('A' + i % 26 + (i / 26) % 2 * 32);
  for (std::size_t n = 0; n <= 70; ++n) {
    std::string to(80, '#');
    copy_text(to.data(), from.data(), n);
    EXPECT_EQ(to.substr(0, n), from.substr(0, n)) << n;
    EXPECT_EQ(to.substr(n), std::string(80 - n, '#')) << n;
  }
}

}  // namespace
}  // namespace fpshow
