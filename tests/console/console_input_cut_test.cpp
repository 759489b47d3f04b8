// SPDX-License-Identifier: MIT
// Random inputs cut into records by the stream, through a file (full
// 128-byte fills), a pipe that delivers pieces of random size (lines cut
// anywhere by the fills) and a text in memory, against the record rules
// written out plainly: LF and CR LF end a line, any other CR is a
// character, Ctrl-Z ends the input, a last line without LF is a record,
// and a record keeps its first 1024 characters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/console_input.hpp"
#include "console/input_record.hpp"
#include "failure/failure_code.hpp"
#include "input_feed.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::failure_of;

struct Record {
  std::string text;
  bool truncated;
  bool operator==(const Record&) const = default;
};

void PrintTo(const Record& r, std::ostream* os) {
  *os << ::testing::PrintToString(r.text) << (r.truncated ? " (truncated)" : "");
}

std::vector<Record> model_records(const std::string& bytes) {
  std::vector<Record> records;
  std::string line;
  const auto end_line = [&] {
    const bool truncated = line.size() > InputRecord::kCapacity;
    if (truncated) line.resize(InputRecord::kCapacity);
    records.push_back({line, truncated});
    line.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1A') break;
    if (c == '\n') {
      end_line();
    } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      end_line();
      ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) end_line();
  return records;
}

std::vector<Record> stream_records() {
  std::vector<Record> records;
  InputRecord record{};
  const auto failure = failure_of([&] {
    for (;;) {
      standard_input().read_record(record);
      EXPECT_EQ(record.data[record.length], '\0');
      records.push_back(
          {std::string(record.data, record.length), standard_input().condition() != nullptr});
    }
  });
  EXPECT_EQ(failure, failures::kStreamCondition);
  return records;
}

// Lines as they come in files: mostly short numbers with LF or CR LF, some
// with a lone CR, tabs, a NUL or bytes whose low seven bits are a line end,
// a few empty or long, now and then a Ctrl-Z.
std::string random_input(std::mt19937_64& random) {
  static const std::string kCharacters = "0123456789.+-E \t";
  static const std::string kRare = std::string("\r\0\x8A\x8D\x9A\x1B\x0B", 7);
  std::string bytes;
  const int lines = static_cast<int>(random() % 60);
  for (int i = 0; i < lines; ++i) {
    const std::size_t roll = random() % 100;
    const std::size_t length = roll < 3   ? 1000 + random() % 200
                               : roll < 8 ? random() % 130
                                          : random() % 30;
    for (std::size_t k = 0; k < length; ++k) {
      bytes += random() % 20 == 0 ? kRare[random() % kRare.size()]
                                  : kCharacters[random() % kCharacters.size()];
    }
    const std::size_t end = random() % 100;
    if (end < 1) bytes += '\x1A';
    bytes += end < 40 ? "\r\n" : "\n";
  }
  // The last line without its line end, or ending in a lone CR.
  if (!bytes.empty() && random() % 4 == 0) bytes.pop_back();
  return bytes;
}

class ConsoleInputCutTest : public testing::InputTest {};

TEST_F(ConsoleInputCutTest, FileAndTextGiveTheModelRecords) {
  std::mt19937_64 random(0xC0'75'11E5);
  for (int i = 0; i < 3000; ++i) {
    const std::string bytes = random_input(random);
    const std::vector<Record> expected = model_records(bytes);
    feed(bytes);
    ASSERT_EQ(stream_records(), expected) << ::testing::PrintToString(bytes);
    standard_input().reset_to_text(bytes.data(), bytes.size());
    ASSERT_EQ(stream_records(), expected) << ::testing::PrintToString(bytes);
  }
}

TEST_F(ConsoleInputCutTest, PipeInPiecesGivesTheModelRecords) {
  std::mt19937_64 random(0x919E'5);
  for (int i = 0; i < 200; ++i) {
    const std::string bytes = random_input(random);
    std::vector<std::size_t> pieces;
    for (std::size_t done = 0; done < bytes.size();) {
      const std::size_t piece = 1 + random() % 40;
      pieces.push_back(piece);
      done += piece;
    }
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
      std::size_t done = 0;
      for (std::size_t piece : pieces) {
        piece = std::min(piece, bytes.size() - done);
        if (::write(ends[1], bytes.data() + done, piece) != static_cast<ssize_t>(piece)) break;
        done += piece;
        // Lets the reader take the piece alone, so that a fill ends there.
        std::this_thread::yield();
      }
      ::close(ends[1]);
    });
    use_input(ends[0]);
    const std::vector<Record> records = stream_records();
    writer.join();
    ASSERT_EQ(records, model_records(bytes)) << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace fpshow
