// SPDX-License-Identifier: MIT
// The DIAGNOSTICS section of the man page quotes every message the program
// can write, exactly, with its label, and no message the program does not
// have. The page's text is read from its source (FPSHOW_MAN_PAGE), with the
// roff markup taken out, so a quoted message may be split over lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "failure/failure_code.hpp"
#include "failure/failure_label.hpp"
#include "failure/failure_messages.hpp"

namespace fpshow {
namespace {

// The text a reader sees of one line of the page: request names, quotes
// and font changes dropped, the escapes the page uses for plain characters
// replaced by those characters, runs of blanks made one.
std::string plain_text(const std::string& line) {
  std::string_view rest = line;
  const bool request = rest.starts_with('.') || rest.starts_with('\'');
  if (request) {
    const std::size_t space = rest.find(' ');
    rest = space == std::string_view::npos ? "" : rest.substr(space + 1);
  }
  static constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
      {"\\fB", ""}, {"\\fI", ""},  {"\\fR", ""},   {"\\fP", ""},    {"\\%", ""},  {"\\&", ""},
      {"\\-", "-"}, {"\\e", "\\"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\ ", " "},
  };
  std::string text;
  while (!rest.empty()) {
    bool replaced = false;
    for (const auto& [escape, replacement] : kEscapes) {
      if (rest.starts_with(escape)) {
        text += replacement;
        rest.remove_prefix(escape.size());
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    const char c = rest.front();
    rest.remove_prefix(1);
    if (request && c == '"') continue;
    const bool blank = c == ' ' || c == '\t';
    if (blank && (text.empty() || text.back() == ' ')) continue;
    text += blank ? ' ' : c;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// "IO-07 ...": two capital letters, a hyphen, two digits and a blank.
bool starts_with_label(const std::string& text) {
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return text.size() > 6 && upper(text[0]) && upper(text[1]) && text[2] == '-' && digit(text[3]) &&
         digit(text[4]) && text[5] == ' ';
}

// Without the punctuation that follows a quoted message (.BR "..." ,).
std::string without_trailing_punctuation(std::string text) {
  while (!text.empty() && std::string_view(" .,;:)").find(text.back()) != std::string_view::npos) {
    text.pop_back();
  }
  return text;
}

struct Diagnostics {
  std::string text;                  // the whole section, words separated by one blank
  std::vector<std::string> entries;  // request lines that begin with a label
};

Diagnostics read_diagnostics() {
  std::ifstream page(FPSHOW_MAN_PAGE);
  EXPECT_TRUE(page) << "cannot read " << FPSHOW_MAN_PAGE;
  Diagnostics section;
  bool inside = false;
  std::string line;
  while (std::getline(page, line)) {
    if (line.starts_with(".SH")) {
      inside = line == ".SH DIAGNOSTICS";
      continue;
    }
    if (!inside || line.starts_with(".\\\"")) continue;
    const std::string plain = plain_text(line);
    if (plain.empty()) continue;
    section.text += plain + ' ';
    if (line.starts_with('.') && starts_with_label(plain)) {
      section.entries.push_back(without_trailing_punctuation(plain));
    }
  }
  EXPECT_FALSE(section.text.empty()) << FPSHOW_MAN_PAGE << " has no DIAGNOSTICS section";
  return section;
}

const Diagnostics& diagnostics() {
  static const Diagnostics section = read_diagnostics();
  return section;
}

std::string label_of(FailureCode code) {
  char label[kFailureLabelLength];
  format_failure_label(code, label);
  return std::string(label, kFailureLabelLength);
}

bool takes_status_text(const char* message) { return std::string(message) == "%s"; }

// A message that names what is wrong after a fixed text ("not a word to
// decode: %s") is quoted by that text and the page's word for the rest.
std::string fixed_part(const char* message) {
  const std::string text(message);
  const std::size_t place = text.find("%s");
  return place == std::string::npos ? text : text.substr(0, place);
}

// The texts the failure entry puts in place of "%s" for a stream condition,
// besides the system's own error texts.
const char* const kStatusTexts[] = {status_text::kEndOfFile, status_text::kDiskFull,
                                    status_text::kRecordTruncated};

TEST(ManPageDiagnostics, QuotesEveryMessageOfTheTableWithItsLabel) {
  const std::string& text = diagnostics().text;
  ASSERT_FALSE(failure_message_table().empty());
  for (const MessageEntry& entry : failure_message_table()) {
    const std::string label = label_of(entry.code);
    if (takes_status_text(entry.text)) {
      for (const char* status : kStatusTexts) {
        const std::string quoted = label + " " + status;
        EXPECT_NE(text.find(quoted), std::string::npos) << "DIAGNOSTICS lacks \"" << quoted << '"';
      }
    } else {
      const std::string quoted = label + " " + fixed_part(entry.text);
      EXPECT_NE(text.find(quoted), std::string::npos) << "DIAGNOSTICS lacks \"" << quoted << '"';
    }
  }
}

TEST(ManPageDiagnostics, QuotesTheGeneralAndTheStartUpMessage) {
  // A code the table does not hold gets the general text.
  const FailureCode unlisted{0xFFFF};
  for (const MessageEntry& entry : failure_message_table()) ASSERT_NE(entry.code, unlisted);
  const std::string general = failure_message(unlisted);
  EXPECT_NE(diagnostics().text.find(general), std::string::npos)
      << "DIAGNOSTICS lacks \"" << general << '"';
  // Written by main when start-up cannot get the memory it needs.
  EXPECT_NE(diagnostics().text.find("Not enough memory"), std::string::npos);
}

TEST(ManPageDiagnostics, ListsNoMessageTheProgramDoesNotWrite) {
  ASSERT_FALSE(diagnostics().entries.empty());
  for (const std::string& entry : diagnostics().entries) {
    const std::string label = entry.substr(0, kFailureLabelLength);
    const std::string message = entry.substr(kFailureLabelLength + 1);
    bool known = false;
    for (const MessageEntry& candidate : failure_message_table()) {
      if (label_of(candidate.code) != label) continue;
      const std::string fixed = fixed_part(candidate.text);
      known = known || takes_status_text(candidate.text) || message == candidate.text ||
              (fixed != candidate.text && message.starts_with(fixed));
    }
    EXPECT_TRUE(known) << "the page lists \"" << entry << "\", which the program never writes";
  }
}

}  // namespace
}  // namespace fpshow
