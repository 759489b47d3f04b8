// SPDX-License-Identifier: MIT
#pragma once
// Independent references for the logarithm step, computed with MPFR.
#include <cstdint>
#include <string>

#include "numeric/log_step.hpp"

namespace fpshow::testing {

// ln2_64 * log2 x correctly rounded to 64 bits (ties to even), x > 0 finite:
// log2 at rising precision until MPFR proves the rounding.
LogValue mpfr_lambda(double x);

// lambda / ln2_64 rounded once to 53 bits, ties to even.
double mpfr_quotient(const LogValue& lambda);

// floor(q) as the exponent search defines it.
std::int32_t floor_of(double q);

// "0x3FF0000000000000" for the bits of x.
std::string bits_of(double x);
// "-0xB17217F7D1CF79AC*2^-64".
std::string text_of(const LogValue& lambda);

}  // namespace fpshow::testing
