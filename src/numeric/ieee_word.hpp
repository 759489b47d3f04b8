// SPDX-License-Identifier: MIT
#pragma once
// Y in IEEE 754 single precision, rounded in exact integer arithmetic.
#include "numeric/word32.hpp"

namespace fpshow {

// Stores Y rounded to nearest, ties to even, with gradual underflow and the
// sign kept, into ieee_word. A magnitude of 2^128 - 2^103 or more (which
// rounds beyond the largest single), or a Y that is not finite, is the
// failure kOverflow and leaves ieee_word unchanged.
void make_ieee_word(double Y, Word32& ieee_word);

}  // namespace fpshow
