// SPDX-License-Identifier: MIT
// A double's bit pattern (the first eight bytes, least significant first)
// and a precision (the next two). Checks, besides the sanitizers: the exact
// text and the rounded scientific text are those std::to_chars writes, the
// exact one from std::to_chars at more digits than any double has, less the
// zeros that follow.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "numeric/decimal_text.hpp"

namespace {

char library[2048];

std::string_view library_exact(double x) {
  if (x == 0.0 || !std::isfinite(x)) {
    return {library, std::to_chars(library, library + sizeof library, x).ptr};
  }
  const bool fixed = std::fabs(x) >= 1e-6;
  const char* const end =
      std::to_chars(library, library + sizeof library, x,
                    fixed ? std::chars_format::fixed : std::chars_format::scientific,
                    fixed ? 1074 : 800)
          .ptr;
  const std::string_view text(library, static_cast<std::size_t>(end - library));
  const std::size_t e = fixed ? text.size() : text.find('e');
  std::size_t kept = text.find_last_not_of('0', e - 1) + 1;
  if (text[kept - 1] == '.') --kept;
  // The exponent moves up to the last digit kept.
  std::memmove(library + kept, library + e, text.size() - e);
  return {library, kept + text.size() - e};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < size; ++i) bits |= std::uint64_t{data[i]} << (8 * i);
  const int precision = size > 9 ? (data[8] | data[9] << 8) % 781 : size > 8 ? data[8] : 5;
  double x = 0.0;
  std::memcpy(&x, &bits, sizeof x);

  if (fpshow::exact_decimal(x).view() != library_exact(x)) std::abort();
  const char* const end =
      std::to_chars(library, library + sizeof library, x, std::chars_format::scientific, precision)
          .ptr;
  if (fpshow::scientific_decimal(x, precision).view() !=
      std::string_view(library, static_cast<std::size_t>(end - library))) {
    std::abort();
  }
  return 0;
}
