// SPDX-License-Identifier: MIT
#pragma once
// Inputs of the turn benchmarks: eight fixed lines repeated, which a branch
// predictor can learn, and seeded lines in the mixed forms of
// bench/throughput.sh, which it cannot.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace fpshow_bench {

inline std::string fixed_lines(int count) {
  const char* forms[] = {"1.5\n",
                         "-0.1\n",
                         "123.456\n",
                         "  6.02214076E23\n",
                         "-2.5D-3\n",
                         "3*7\n",
                         "1.7976931348623157e+38\n",
                         "0.30000000000000004\n"};
  std::string text;
  for (int i = 0; i < count; ++i) text += forms[i % 8];
  return text;
}

// Plain decimals, integers, exponents with E, e and D, repeat counts, 17 to
// 25 digit mantissas, a sign on some and leading blanks or a tab on others;
// every line analysable (magnitudes from 1e-300 to 1e38).
inline std::string mixed_lines(int count, unsigned seed = 1) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> form_of(0, 9);
  const auto magnitude = [&] {
    // 10^u for u uniform in [-300, 38), from a mantissa and a decimal exponent.
    const int exponent = std::uniform_int_distribution<int>(-300, 37)(random);
    char text[40];
    std::snprintf(text, sizeof text, "%.17ge%d", 1.0 + 8.999 * unit(random), exponent);
    return std::stod(text);
  };
  const auto digits = [&](int k) {
    std::string s(1, static_cast<char>('1' + form_of(random) % 9));
    for (int i = 1; i < k; ++i) s += static_cast<char>('0' + form_of(random));
    return s;
  };
  std::string text;
  char line[128];
  for (int i = 0; i < count; ++i) {
    const int form = form_of(random);
    const int places = form_of(random);
    switch (form) {
      case 0:
        std::snprintf(line, sizeof line, "%.*f", 1 + places % 8, 1 + unit(random) * 1e6);
        break;
      case 1:
        std::snprintf(line, sizeof line, "%d", 1 + static_cast<int>(unit(random) * 1e9));
        break;
      case 2:
        std::snprintf(line, sizeof line, "%.*E", places, magnitude());
        break;
      case 3: {
        std::snprintf(line, sizeof line, "%.*E", places, magnitude());
        for (char* c = line; *c != '\0'; ++c)
          if (*c == 'E') *c = 'D';
        break;
      }
      case 4:
        std::snprintf(line, sizeof line, "%.*e", places % 6, magnitude());
        break;
      case 5:
        std::snprintf(line, sizeof line, "%d*%.6g", 1 + places % 9, magnitude());
        break;
      case 6:
        std::snprintf(line, sizeof line, "%.17g", magnitude());
        break;
      case 7:
        std::snprintf(line, sizeof line, "%s.%sE%d", digits(10 + places).c_str(), digits(5).c_str(),
                      form_of(random) * 3 - 60);
        break;
      case 8:
        std::snprintf(line, sizeof line, "%.3f", 0.5 + unit(random) * 100);
        break;
      default:
        std::snprintf(line, sizeof line, "%.*E", 16, magnitude());
        break;
    }
    std::string number = line;
    if (form != 5 && unit(random) < 0.3) number = "-" + number;
    const double r = unit(random);
    if (r < 0.1) {
      number = "   " + number;
    } else if (r < 0.15) {
      number = "\t" + number;
    }
    text += number;
    text += '\n';
  }
  return text;
}

// kValueCount doubles from draw(random, taken so far), a seeded 64-bit
// generator, keeping those accepted(x) lets through: the values the numeric
// benchmarks cycle through, kValueCount - 1 the mask of their index.
inline constexpr std::size_t kValueCount = 4096;
template <class Draw, class Accept>
std::vector<double> drawn_values(Draw draw, Accept accepted) {
  std::mt19937_64 random(2026);
  std::vector<double> values;
  while (values.size() < kValueCount) {
    const double x = draw(random, values.size());
    if (accepted(x)) values.push_back(x);
  }
  return values;
}

}  // namespace fpshow_bench
