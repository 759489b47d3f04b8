// SPDX-License-Identifier: MIT
// Writes the input of the profile-guided build's training runs to standard
// output: numbers in the forms users type, one a line, or hexadecimal
// words for the decoding mode. The same lines on every host (a fixed
// pseudo-random sequence, integers only), so that a build's profile does
// not depend on the machine that trains it.
//
//   profile_training_input numbers|words COUNT
//
// Every number is analysable (no zero, magnitudes from about 1e-300 to
// 1e38), so that a dialogue goes on to the end of the input.
// Exit status 0; 2 on bad usage.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// SplitMix64: a fixed sequence from a fixed seed.
class Sequence {
 public:
  std::uint64_t next() noexcept {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // 0 ≤ result < bound.
  int below(int bound) noexcept {
    return static_cast<int>(next() % static_cast<std::uint64_t>(bound));
  }

 private:
  std::uint64_t state_ = 0x5EED;
};

// One line of output, at most 63 characters.
class Line {
 public:
  void push_back(char c) noexcept { text_[length_++] = c; }
  void append(const char* text) noexcept {
    while (*text != '\0') push_back(*text++);
  }
  void append_number(int value) noexcept {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    append(digits);
  }
  // The text with its LF.
  void write(std::FILE* stream) noexcept {
    text_[length_++] = '\n';
    std::fwrite(text_, 1, length_, stream);
    length_ = 0;
  }

 private:
  char text_[64] = {};
  std::size_t length_ = 0;
};

void append_digits(Line& line, Sequence& random, int count, bool leading_nonzero) {
  for (int i = 0; i < count; ++i) {
    const int digit = (i == 0 && leading_nonzero) ? 1 + random.below(9) : random.below(10);
    line.push_back(static_cast<char>('0' + digit));
  }
}

// A number in one of the shapes of a typed or generated file.
void number_line(Line& line, Sequence& random) {
  const int lead = random.below(20);
  if (lead == 0) line.append("   ");
  if (lead == 1) line.append("\t");
  const int form = random.below(10);
  const bool repeat = form == 5;
  if (repeat) {
    line.push_back(static_cast<char>('1' + random.below(9)));
    line.push_back('*');
  } else if (random.below(10) < 3) {
    line.push_back('-');
  }
  const auto exponent = [&](const char* letter, int low, int high) {
    line.append(letter);
    line.append_number(low + random.below(high - low + 1));
  };
  switch (form) {
    case 0:  // a plain decimal
      append_digits(line, random, 1 + random.below(7), true);
      line.push_back('.');
      append_digits(line, random, 1 + random.below(8), false);
      break;
    case 1:  // an integer
      append_digits(line, random, 1 + random.below(10), true);
      break;
    case 2:
    case 3:
    case 4: {  // scientific, with E, D or e
      append_digits(line, random, 1, true);
      const int fraction = random.below(10);
      if (fraction > 0) {
        line.push_back('.');
        append_digits(line, random, fraction, false);
      }
      exponent(form == 2 ? "E" : form == 3 ? "D" : "e", -300, 37);
      break;
    }
    case 5:  // after a repeat count
      append_digits(line, random, 1, true);
      line.push_back('.');
      append_digits(line, random, 1 + random.below(5), false);
      exponent("e", -30, 30);
      break;
    case 6:  // seventeen significant digits
      append_digits(line, random, 1, true);
      line.push_back('.');
      append_digits(line, random, 16, false);
      exponent("e", -300, 37);
      break;
    case 7:  // a long mantissa
      append_digits(line, random, 10 + random.below(10), true);
      line.push_back('.');
      append_digits(line, random, 5, false);
      exponent("E", -60, -31);
      break;
    case 8:  // a point first, or a small fixed-point value
      if (random.below(2) == 0) {
        line.push_back('.');
        append_digits(line, random, 1 + random.below(6), true);
      } else {
        append_digits(line, random, 1 + random.below(2), true);
        line.push_back('.');
        append_digits(line, random, 3, false);
      }
      break;
    default:  // a sign on the exponent
      append_digits(line, random, 1, true);
      line.push_back('.');
      append_digits(line, random, 6, false);
      exponent("E+", 0, 37);
      break;
  }
}

// A 32-bit word as eight hexadecimal digits.
void word_line(Line& line, Sequence& random) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(random.next() >> 32));
  line.append(text);
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long count = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
  const bool numbers = argc == 3 && std::strcmp(argv[1], "numbers") == 0;
  const bool words = argc == 3 && std::strcmp(argv[1], "words") == 0;
  if ((!numbers && !words) || end == argv[2] || *end != '\0' || count < 0) {
    std::fprintf(stderr, "usage: profile_training_input numbers|words COUNT\n");
    return 2;
  }
  Sequence random;
  Line line;
  for (long i = 0; i < count; ++i) {
    if (numbers) {
      number_line(line, random);
    } else {
      word_line(line, random);
    }
    line.write(stdout);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
