// SPDX-License-Identifier: MIT
// The 128-bit arithmetic against the compiler's own 128-bit integers: in a
// build with FPSHOW_PORTABLE_WIDE this checks the 64-bit halves.
#include "numeric/uint128.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace fpshow::wide {
namespace {

#if defined(FPSHOW_PORTABLE_WIDE)
// Without this, a build that missed the macro would compare the compiler's integers with
// themselves and still pass.
static_assert(!kNativeWide, "FPSHOW_PORTABLE_WIDE selects the 64-bit halves");
#endif

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Reference;
__extension__ typedef __int128 SignedReference;

// The cast comes before the shift because shifting a 64-bit value by 64 is undefined.
Reference reference(u128 a) { return static_cast<Reference>(high64(a)) << 64 | low64(a); }

// Edge values of one 64-bit half, then random ones.
std::vector<std::uint64_t> halves() {
  std::vector<std::uint64_t> v = {0,
                                  1,
                                  2,
                                  0xFFFFFFFFu,
                                  0x100000000u,
                                  0x7FFFFFFFFFFFFFFFu,
                                  0x8000000000000000u,
                                  0xFFFFFFFFFFFFFFFEu,
                                  0xFFFFFFFFFFFFFFFFu,
                                  0xB17217F7D1CF79ACu};
  std::mt19937_64 rng(128);
  // Every third value is shifted right by 0 to 63 bits, so short operands occur too. The fixed
  // seed makes each call return the same list, which the nested loops below rely on to cover every
  // pair.
  for (int k = 0; k < 40; ++k) v.push_back(rng() >> (k % 3 == 0 ? rng() % 64 : 0));
  return v;
}

TEST(Uint128, ProductsAgreeWithTheCompilersIntegers) {
  for (const std::uint64_t a : halves()) {
    for (const std::uint64_t b : halves()) {
      ASSERT_EQ(reference(full_multiplication(a, b)), static_cast<Reference>(a) * b)
          << a << " " << b;
      // The same bits reread as signed: all ones becomes -1, whose square is 1, while the unsigned
      // square is 2^128 - 2^65 + 1.
      const auto sa = static_cast<std::int64_t>(a), sb = static_cast<std::int64_t>(b);
      ASSERT_EQ(reference(signed_multiplication(sa, sb)),
                static_cast<Reference>(static_cast<SignedReference>(sa) * sb))
          << sa << " " << sb;
    }
  }
}

TEST(Uint128, SumsShiftsAndComparisonsAgreeWithTheCompilersIntegers) {
  const std::vector<std::uint64_t> v = halves();
  // Four neighbouring entries make one pair of operands. Sums and differences may wrap, and the
  // unsigned reference wraps modulo 2^128 as well.
  for (std::size_t k = 0; k + 3 < v.size(); ++k) {
    const u128 a = make_u128(v[k], v[k + 1]);
    const u128 b = make_u128(v[k + 2], v[k + 3]);
    const Reference ra = reference(a), rb = reference(b);
    EXPECT_EQ(reference(a + b), ra + rb);
    EXPECT_EQ(reference(a - b), ra - rb);
    EXPECT_EQ(reference(a ^ b), ra ^ rb);
    EXPECT_EQ(reference(a | b), ra | rb);
    EXPECT_EQ(reference(a & b), ra & rb);
    EXPECT_EQ(reference(~a), ~ra);
    EXPECT_EQ(a < b, ra < rb);
    EXPECT_EQ(a >= b, ra >= rb);
    EXPECT_EQ(a == b, ra == rb);
    EXPECT_TRUE(a == a);
    // Stops at 127, since a shift by 128 is undefined for the reference.
    for (int n = 0; n < 128; ++n) {
      ASSERT_EQ(reference(a << n), ra << n) << n;
      ASSERT_EQ(reference(a >> n), ra >> n) << n;
      if (n < 64) {
        // The reference is shifted as a signed value, so copies of the sign bit come in from the
        // top.
        ASSERT_EQ(reference(shift_right_signed(a, n)),
                  static_cast<Reference>(static_cast<SignedReference>(ra) >> n))
            << n;
      }
    }
    const auto s = static_cast<std::int64_t>(v[k]);
    EXPECT_EQ(reference(from_signed(s)), static_cast<Reference>(static_cast<SignedReference>(s)));
  }
}

TEST(Uint128, ReciprocalIsTheFloorOfTheQuotient) {
  // Each divisor lies above 2^63, so the quotient fits 64 bits: 2^63 + 1 gives 2^64 - 2, whereas
  // 2^63 itself would give 2^64.
  for (const std::uint64_t d :
       {0x8000000000000001u, 0xB17217F7D1CF79ACu, 0xFFFFFFFFFFFFFFFFu, 0xC000000000000000u}) {
    EXPECT_EQ(reciprocal127(d), static_cast<std::uint64_t>((Reference{1} << 127) / d)) << d;
  }
}
#else
// Reports a skip, so that a compiler without the reference type does not show an empty pass.
TEST(Uint128, NeedsTheCompilersIntegersAsReference) { GTEST_SKIP() << "no unsigned __int128"; }
#endif

}  // namespace
}  // namespace fpshow::wide
