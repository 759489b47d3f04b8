// SPDX-License-Identifier: MIT
// The DIAGNOSTICS section of the man page quotes every message the program
// can write, exactly, with its label, and no message the program does not
// have. The page's text is read from its source (FPSHOW_MAN_PAGE), with the
// roff markup taken out, so a quoted message may be split over lines.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "failure/failure_code.hpp"
#include "failure/failure_label.hpp"
#include "failure/failure_messages.hpp"

namespace fpshow {
namespace {

// The text a reader sees of one line of the page: request names, quotes
// and font changes dropped, the escapes the page uses for plain characters
// replaced by those characters.
std::string plain_text(const std::string& line) {
  std::string text = line;
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) {
    const std::size_t space = text.find(' ');
    text = space == std::string::npos ? "" : text.substr(space + 1);
    std::erase(text, '"');
  }
  static const std::vector<std::pair<std::regex, std::string>> escapes = {
      {std::regex(R"(\\f[BIRP])"), ""}, {std::regex(R"(\\[%&])"), ""},
      {std::regex(R"(\\-)"), "-"},      {std::regex(R"(\\\(aq)"), "'"},
      {std::regex(R"(\\\(dq)"), "\""},  {std::regex(R"(\\ )"), " "},
      {std::regex(R"(\\e)"), "\\"},
  };
  for (const auto& [pattern, replacement] : escapes) {
    text = std::regex_replace(text, pattern, replacement);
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
  std::ostringstream text;
  static const std::regex label_first(R"([A-Z]{2}-[0-9]{2} .*)");
  while (std::getline(page, line)) {
    if (line.starts_with(".SH")) {
      inside = line == ".SH DIAGNOSTICS";
      continue;
    }
    if (!inside || line.starts_with(".\\\"")) continue;
    const std::string plain = plain_text(line);
    text << plain << ' ';
    if (line.starts_with('.') && std::regex_match(plain, label_first)) {
      // Without the punctuation that follows a quoted message (.BR "..." ,).
      section.entries.push_back(std::regex_replace(plain, std::regex(R"(\s+[.,;:)]+$)"), ""));
    }
  }
  section.text = std::regex_replace(text.str(), std::regex("[ \t]+"), " ");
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
      const std::string quoted = label + " " + entry.text;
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
      known = known || takes_status_text(candidate.text) || message == candidate.text;
    }
    EXPECT_TRUE(known) << "the page lists \"" << entry << "\", which the program never writes";
  }
}

}  // namespace
}  // namespace fpshow
