// SPDX-License-Identifier: MIT
#include "console/console_input.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/input_record.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_state.hpp"
#include "failure/failure_system.hpp"
#include "failure/statement.hpp"
#include "input_feed.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::failure_of;

class ConsoleInputTest : public testing::InputTest {
 protected:
  // Reads records until the first failure; returns them and keeps the failure.
  std::vector<std::string> records_until_failure() {
    std::vector<std::string> records;
    failure = failure_of([&] {
      for (;;) {
        standard_input().read_record(record);
        EXPECT_EQ(record.position, 0u);
        EXPECT_EQ(record.data[record.length], '\0');
        records.emplace_back(record.data, record.length);
      }
    });
    return records;
  }
  std::vector<std::string> records_of(std::string_view bytes) {
    feed(bytes);
    return records_until_failure();
  }

  InputRecord record{};
  std::optional<FailureCode> failure;
};

using Records = std::vector<std::string>;

TEST_F(ConsoleInputTest, FileOfLinesEndsWithEndOfFileReport) {
  EXPECT_EQ(records_of("1.5\n2\n-0.1\n"), (Records{"1.5", "2", "-0.1"}));
  EXPECT_EQ(failure, failures::kStreamCondition);
  EXPECT_NE(reports().find("*ERR* IO-09 "), std::string::npos);
  EXPECT_NE(reports().find("end of file"), std::string::npos) << reports();
  EXPECT_TRUE(standard_input().is_buffered());
}

TEST_F(ConsoleInputTest, BufferedRecordRules) {
  const struct {
    std::string_view bytes;
    Records records;
  } cases[] = {
      // Line ends: LF, CR LF; empty lines are empty records.
      {"1\r\n2\n\n\r\n3\n", {"1", "2", "", "", "3"}},
      // A last line without LF is still a record, a lone CR at the end too.
      {"1.5\n2", {"1.5", "2"}},
      {"1.5\r", {"1.5\r"}},
      // A CR not followed by LF is an ordinary character.
      {"1\r5\n\r\r\n\r", {"1\r5", "\r", "\r"}},
      // Ctrl-Z ends the record and is met again by the next request.
      {"1.5\x1A\n2\n", {"1.5"}},
      {"\x1A"
       "1.5\n",
       {}},
      {"1.5\r\x1A", {"1.5\r"}},
      // Empty input.
      {"", {}},
      // NUL and 0xFF are characters.
      {std::string_view("\0\xFF"
                        "1\n",
                        4),
       {std::string("\0\xFF"
                    "1",
                    3)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(records_of(c.bytes), c.records) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(failure, failures::kStreamCondition);
  }
  EXPECT_EQ(reports().find("*ERR* IO-09 "), 0u);
}

// The 128-byte buffer must not show in the records: a CR LF split across two
// fills, a line that fills the buffer exactly.
TEST_F(ConsoleInputTest, LineEndAcrossBufferFills) {
  const std::string a(ConsoleInput::kBufferSize - 1, 'a');  // its CR is byte 128
  const std::string b(ConsoleInput::kBufferSize - 2, 'b');  // with CR LF fills a buffer
  EXPECT_EQ(records_of(a + "\r\n" + b + "\r\n7\n"), (Records{a, b, "7"}));
}

TEST_F(ConsoleInputTest, PipeDeliveringOneByteAtATime) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string bytes = "1\r\n22\r\n\r\n3\r3\n" + std::string(1100, '4') + "\n5";
  std::thread writer([&] {
    for (char c : bytes) ASSERT_EQ(::write(ends[1], &c, 1), 1);
    ::close(ends[1]);
  });
  use_input(ends[0]);
  const Records records = records_until_failure();
  writer.join();
  EXPECT_EQ(records, (Records{"1", "22", "", "3\r3", std::string(1024, '4'), "5"}));
  EXPECT_EQ(failure, failures::kStreamCondition);
}

TEST_F(ConsoleInputTest, LongLinesAreCutTo1024CharactersAndTheRestDropped) {
  const std::string kept(InputRecord::kCapacity, '9');
  const struct {
    std::string line;
    bool truncated;
  } cases[] = {
      {kept + "\r\n", false},
      {kept + "\n", false},
      {kept + "1\n", true},
      {kept + "\r\r\n", true},
      {kept + std::string(76, '8') + "\n", true},  // 1100 characters
  };
  for (const auto& c : cases) {
    feed(c.line + "2\n");
    failure = failure_of([&] { standard_input().read_record(record); });
    EXPECT_FALSE(failure.has_value());
    EXPECT_EQ(std::string(record.data, record.length), kept);
    EXPECT_EQ(standard_input().condition() != nullptr, c.truncated) << c.line.size();
    if (c.truncated) {
      EXPECT_STREQ(standard_input().condition(), "record truncated");
    }
    failure = failure_of([&] { standard_input().read_record(record); });
    EXPECT_EQ(std::string(record.data, record.length), "2");
    EXPECT_EQ(standard_input().condition(), nullptr);
  }
}

TEST_F(ConsoleInputTest, TenMegabyteLineGivesOneRecordAndTheNextLine) {
  std::string bytes(10u << 20, '5');
  bytes += "\n-0.1";
  const Records records = records_of(bytes);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], std::string(InputRecord::kCapacity, '5'));
  EXPECT_EQ(records[1], "-0.1");
}

TEST_F(ConsoleInputTest, EndOfFileMarkStopsFurtherReads) {
  feed(
      "\x1A"
      "1\n");
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), failures::kStreamCondition);
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), failures::kStreamCondition);
}

TEST_F(ConsoleInputTest, ReadErrorCarriesTheSystemText) {
  const int directory = ::open("/tmp", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  use_input(directory);
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), failures::kStreamCondition);
  EXPECT_EQ(reports().find("*ERR* IO-09 "), 0u);
  EXPECT_NE(reports().find(std::strerror(EISDIR)), std::string::npos) << reports();

  // A closed descriptor is a read error too, not an end of input.
  standard_input().reset(1000);
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), failures::kStreamCondition);
  EXPECT_NE(reports().find(std::strerror(EBADF)), std::string::npos) << reports();
}

// On a terminal every read request brings one typed line.
TEST_F(ConsoleInputTest, TerminalGivesOneRecordPerTypedLine) {
  testing::Terminal terminal;
  if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal";
  use_input(::dup(terminal.input()));
  EXPECT_FALSE(standard_input().is_buffered());
  terminal.type("1.5\n\n 2 \n" + std::string(1100, '6') + "\n7\r\n");
  terminal.type("\x04");  // the end-of-file key at the start of a line
  EXPECT_EQ(records_until_failure(),
            (Records{"1.5", "", " 2 ", std::string(1024, '6'), std::string(76, '6'), "7"}));
  EXPECT_EQ(failure, failures::kStreamCondition);
  EXPECT_NE(reports().find("end of file"), std::string::npos) << reports();
}

TEST_F(ConsoleInputTest, TerminalCtrlZEndsTheInputEvenAfterCharacters) {
  testing::Terminal terminal;
  if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal";
  use_input(::dup(terminal.input()));
  terminal.type("1\n1.5\x1A\n2\n");
  EXPECT_EQ(records_until_failure(), (Records{"1"}));
  EXPECT_EQ(failure, failures::kStreamCondition);
}

// With a break pending the stream asks the system for nothing more: the
// records that stand whole in the buffer are still cut, the refill that the
// next one needs is not made, and the statement ends for the break.
TEST_F(ConsoleInputTest, BreakPendingStopsAtTheNextRefill) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "12.5\n";  // 25 whole lines in the first fill
  feed(lines);
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), std::nullopt);
  failure_state().set(FailureState::kBreakPending);
  EXPECT_EQ(records_until_failure(), Records(24, "12.5"));
  EXPECT_EQ(failure, failures::kBreak);
  EXPECT_EQ(reports(), "");
}

TEST_F(ConsoleInputTest, TerminalIsNotReadWithABreakPending) {
  testing::Terminal terminal;
  if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal";
  use_input(::dup(terminal.input()));
  terminal.type("1.5\n");
  failure_state().set(FailureState::kBreakPending);
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), failures::kBreak);
  // The typed line is still there for whoever reads the terminal next.
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), std::nullopt);
  EXPECT_EQ(std::string(record.data, record.length), "1.5");
}

// A read waiting at the terminal comes back when a break key arrives, and
// the statement reports the break; nothing has to be typed.
TEST_F(ConsoleInputTest, BreakEndsAReadWaitingAtTheTerminal) {
  testing::Terminal terminal;
  if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal";
  use_input(::dup(terminal.input()));
  start_failure_system();
  for (int key : {SIGINT, SIGQUIT}) {
    const pthread_t reader = ::pthread_self();
    std::atomic<bool> returned{false};
    std::atomic<bool> typed{false};
    std::thread sender([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ::pthread_kill(reader, key);
      // Should the read not come back, a typed line ends it and the test fails.
      for (int i = 0; i < 300 && !returned; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!returned) {
        typed = true;
        terminal.type("9\n");
      }
    });
    failure = failure_of([&] { run_statement([&] { standard_input().read_record(record); }); });
    returned = true;
    sender.join();
    EXPECT_EQ(failure, failures::kBreak) << "signal " << key;
    EXPECT_FALSE(typed) << "the read waited for a line after signal " << key;
  }
  give_back_failure_system();
  EXPECT_EQ(reports(), "*ERR* KO-05 break requested\r\n*ERR* KO-05 break requested\r\n");
}

// Before waiting for a typed line the stream writes out pending output, so
// that the prompt shows even when standard output goes through a pipe.
TEST_F(ConsoleInputTest, TerminalReadWritesPendingOutputFirst) {
  testing::Terminal terminal;
  if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal";
  use_input(::dup(terminal.input()));
  ASSERT_TRUE(standard_output().is_buffered());
  standard_output().write(" ENTER Y: ", 10);
  EXPECT_EQ(written_so_far(), "");
  terminal.type("1.5\n");
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), std::nullopt);
  EXPECT_EQ(written_so_far(), " ENTER Y: ");
}

// Redirected input keeps the output in its buffer.
TEST_F(ConsoleInputTest, RedirectedReadLeavesOutputBuffered) {
  feed("1.5\n");
  standard_output().write(" ENTER Y: ", 10);
  EXPECT_EQ(failure_of([&] { standard_input().read_record(record); }), std::nullopt);
  EXPECT_EQ(written_so_far(), "");
}

}  // namespace
}  // namespace fpshow
