// SPDX-License-Identifier: MIT
#include "program/file_operand_hint.hpp"

#include <cstddef>

#include "platform/file_presence.hpp"
#include "program/program_messages.hpp"

namespace fpshow {
namespace {

// Suggests a shell redirection for an operand that names an existing file. The name is shown twice
// in the hint: once as a message text, and once passed through shell_word first, which adds quotes
// unless every character is plain.
bool is_plain_character(char c) noexcept {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("._/+-,:@%=").find(c) != std::string_view::npos;
}

}  // namespace

std::string_view shell_word(std::string_view text, char* area, std::size_t size) noexcept {
  // An empty text is not plain: it must become '' to remain a word.
  bool plain = !text.empty();
  for (const char c : text) plain = plain && is_plain_character(c);
  // The result is then the caller's own text and not the area, so both must outlive it.
  if (plain) return text;
  std::size_t length = 0;
  const auto put = [&](std::string_view part) {
    for (const char c : part) {
      if (length < size) area[length++] = c;
    }
  };
  put("'");
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and opens
  // them again: it's becomes 'it'\''s'.
  for (const char c : text) put(c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1));
  put("'");
  return {area, length};
}

void hint_file_operand(const char* operand) noexcept {
  if (!names_existing_file(operand)) return;
  char word_area[kQuotedTextArea];
  char name_area[kQuotedTextArea];
  char shown_area[kQuotedTextArea];
  const std::string_view name(operand);
  const std::string_view word = shell_word(name, word_area, sizeof word_area);
  write_program_message({"'", message_text(name, name_area, sizeof name_area),
                         "' is a file: operands are read as values; to read the file, "
                         "redirect it: fpshow < ",
                         message_text(word, shown_area, sizeof shown_area)});
}

}  // namespace fpshow
