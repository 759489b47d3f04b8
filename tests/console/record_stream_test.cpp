// SPDX-License-Identifier: MIT
// The records of a plan reach the stream as those of the general path do:
// the same bytes in the same requests, the same give-up and report when a
// request fails, and the same bytes on a terminal, where nothing is buffered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "console/dialogue_layouts.hpp"
#include "console/output_value.hpp"
#include "console/read_value.hpp"
#include "console/write_record.hpp"
#include "failure/failure_code.hpp"
#include "numeric/word32.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::failure_of;

// kPlanned sends the requests that each record completes at once, as the
// general path does; kPerTurn asks after each prompt as the dialogue's loop
// does, which sends them once the buffer is half full; kUnsent never asks,
// so that only a buffer without room for the next record and the closing
// flush send them.
enum class Path { kPlanned, kPerTurn, kUnsent, kGeneral };

// What a run of dialogue turns did: the failure of each record written
// (none for most) and of the closing flush, and the stream's failure text.
struct Trace {
  std::vector<std::optional<FailureCode>> failures;
  bool closed = true;
  std::string failure_text;

  bool operator==(const Trace&) const = default;

  std::size_t failed_records() const {
    std::size_t failed = 0;
    for (const auto& failure : failures)
      if (failure.has_value()) ++failed;
    return failed;
  }
};

// What a path that sends later than the general path must still match, both
// run until the first failure: a failure, at a record or at the closing
// flush, when the general path has one, with the same text.
void expect_same_outcome(const Trace& later, const Trace& general) {
  const auto failed = [](const Trace& trace) {
    return trace.failed_records() + (trace.closed ? 0u : 1u);
  };
  EXPECT_EQ(later.failure_text, general.failure_text);
  EXPECT_EQ(failed(later), failed(general));
  EXPECT_LE(failed(later), 1u);
}

void write_one(Path path, const RecordLayout& layout, const OutputValue* values,
               std::size_t count) {
  if (path == Path::kGeneral) {
    detail::write_record_unplanned(layout, values, count);
    return;
  }
  write_record(layout, values, count);
  if (path == Path::kPlanned) standard_output().send_due_requests();
  if (path == Path::kPerTurn && &layout == &prompt_record()) {
    standard_output().send_due_requests_past_middle();
  }
}

// A record of 128 columns: with CR LF it fills more than a whole request.
constexpr LayoutItem kFullWidthItems[] = {
    layout::literal("<-----------------------------------------------------------"
                    "----------------------------------------------------------->"),
    layout::integer_field(8, 1)};
constexpr RecordLayout kFullWidth{kFullWidthItems};

// `turns` turns of the dialogue's records on fd, with a full-width record
// after each if asked: the exponent from -1100 to 10100 (beyond the field
// at both ends), digits and words varied. With `until_failure` the turns end
// at the first failure, as the dialogue does.
Trace write_turns(Path path, int fd, int turns, bool full_width = false,
                  bool until_failure = false) {
  standard_output().reset(fd);
  Trace trace;
  std::uint32_t seed = 12345;
  for (int turn = 0; turn < turns && !(until_failure && trace.failed_records() > 0); ++turn) {
    std::array<OutputValue, 33> digits{};
    seed = seed * 1103515245u + 12345u;
    digits[0] = OutputValue::integer(static_cast<std::int32_t>(seed >> 8) % 11200 - 1100);
    for (std::size_t i = 1; i < digits.size(); ++i)
      digits[i] = OutputValue::integer(static_cast<std::int32_t>((seed >> (i % 31)) & 1u));
    const OutputValue ieee = OutputValue::real(Word32(seed));
    const OutputValue pic = OutputValue::integer(static_cast<std::int32_t>(seed * 7u));
    const auto write = [&](const RecordLayout& layout, const OutputValue* values,
                           std::size_t count) {
      if (until_failure && trace.failed_records() > 0) return;
      trace.failures.push_back(failure_of([&] { write_one(path, layout, values, count); }));
    };
    write(prompt_record(), nullptr, 0);
    write(digits_record(), digits.data(), digits.size());
    write(ieee_record(), &ieee, 1);
    write(pic_record(), &pic, 1);
    if (full_width) write(kFullWidth, &pic, 1);
  }
  // The stream's text of the failure that ended the turns.
  if (until_failure && standard_output().has_failed()) {
    trace.failure_text = standard_output().failure_text();
  }
  if (path != Path::kGeneral) {
    for (const RecordLayout* layout :
         {&prompt_record(), &digits_record(), &ieee_record(), &pic_record()}) {
      EXPECT_TRUE(detail::has_plan(*layout));
    }
    EXPECT_TRUE(!full_width || detail::has_plan(kFullWidth));
  }
  trace.closed = standard_output().try_flush();
  if (standard_output().has_failed() && (!until_failure || trace.closed == false)) {
    trace.failure_text = standard_output().failure_text();
  }
  standard_output().reset(1);
  return trace;
}

std::string file_bytes(int fd) {
  std::string all;
  char chunk[4096];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, chunk, sizeof chunk, at);
    if (got <= 0) break;
    all.append(chunk, static_cast<std::size_t>(got));
    at += got;
  }
  return all;
}

// Writes beyond `limit` bytes into a file fail: a request that reaches the
// limit is cut there, the next is rejected.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &before_), 0);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before_;
    limited.rlim_cur = limit;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previous_handler_)(int) = nullptr;
};

struct FileRun {
  Trace trace;
  std::string bytes;
};

FileRun write_turns_to_file(Path path, int turns, std::optional<rlim_t> limit,
                            bool full_width = false, bool until_failure = false) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  FileRun run;
  {
    std::optional<FileSizeLimit> limited;
    if (limit) limited.emplace(*limit);
    run.trace = write_turns(path, fileno(file), turns, full_width, until_failure);
  }
  run.bytes = file_bytes(fileno(file));
  std::fclose(file);
  return run;
}

TEST(RecordStream, FailedRequestsGiveUpAsOnTheGeneralPath) {
  // A turn is 116 bytes (246 with the full-width record): the limits fall
  // on and beside the ends of requests, inside records, where a record ends
  // a request exactly (in the 27th, 29th and 32nd turn) and where a
  // full-width record ends two requests (in the 64th turn).
  std::vector<rlim_t> limits = {0, 1, 9, 10, 11, 60, 116, 127, 128, 129, 140, 232};
  for (rlim_t limit = 250; limit <= 4200; limit += 37) limits.push_back(limit);
  for (rlim_t k = 2; k <= 32; ++k) {
    limits.push_back(128 * k - 1);
    limits.push_back(128 * k);
    limits.push_back(128 * k + 1);
  }
  for (rlim_t k = 118; k <= 126; ++k) {
    limits.push_back(128 * k - 1);
    limits.push_back(128 * k);
    limits.push_back(128 * k + 1);
  }
  for (const bool full_width : {false, true}) {
    for (const rlim_t limit : limits) {
      const int turns = full_width ? 70 : 40;
      const FileRun planned = write_turns_to_file(Path::kPlanned, turns, limit, full_width);
      const FileRun general = write_turns_to_file(Path::kGeneral, turns, limit, full_width);
      ASSERT_EQ(planned.bytes, general.bytes) << "limit " << limit << ", " << full_width;
      ASSERT_EQ(planned.trace, general.trace) << "limit " << limit << ", " << full_width;
      // Requests sent later give the same bytes and the same failure, which
      // ends the turns as it ends the dialogue, only at a later record.
      const FileRun general_to_failure =
          write_turns_to_file(Path::kGeneral, turns, limit, full_width, true);
      for (const Path later : {Path::kPerTurn, Path::kUnsent}) {
        const FileRun run = write_turns_to_file(later, turns, limit, full_width, true);
        ASSERT_EQ(run.bytes, general_to_failure.bytes) << "limit " << limit << ", " << full_width;
        expect_same_outcome(run.trace, general_to_failure.trace);
      }
      // A run that meets the limit fails there.
      const rlim_t size = static_cast<rlim_t>(turns) * (full_width ? 246 : 116);
      EXPECT_EQ(planned.trace.failure_text.empty(), limit >= size) << "limit " << limit;
    }
  }
}

TEST(RecordStream, RedirectedRecordsMatchTheGeneralPath) {
  const FileRun planned = write_turns_to_file(Path::kPlanned, 40, std::nullopt);
  const FileRun general = write_turns_to_file(Path::kGeneral, 40, std::nullopt);
  EXPECT_EQ(planned.trace, general.trace);
  EXPECT_TRUE(planned.trace.closed);
  EXPECT_EQ(planned.bytes.size(), 40u * 116);
  EXPECT_EQ(planned.bytes, general.bytes);
}

// The sizes of the write requests: each one is a message of its own on a
// sequenced-packet socket.
std::vector<std::size_t> request_sizes(Path path, int turns) {
  int ends[2];
  EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  const Trace trace = write_turns(path, ends[0], turns);
  EXPECT_TRUE(trace.closed);
  close(ends[0]);
  std::vector<std::size_t> sizes;
  char message[4096];
  for (;;) {
    const ssize_t got = recv(ends[1], message, sizeof message, 0);
    if (got <= 0) break;
    sizes.push_back(static_cast<std::size_t>(got));
  }
  close(ends[1]);
  return sizes;
}

TEST(RecordStream, RedirectedRecordsLeaveInRequestsOf128Bytes) {
  const std::vector<std::size_t> planned = request_sizes(Path::kPlanned, 25);
  EXPECT_EQ(planned, request_sizes(Path::kGeneral, 25));
  EXPECT_EQ(planned, request_sizes(Path::kPerTurn, 25));
  EXPECT_EQ(planned, request_sizes(Path::kUnsent, 25));
  // 25 turns of 116 bytes: 22 full requests, then the rest at the close.
  ASSERT_EQ(planned.size(), 23u);
  for (std::size_t k = 0; k + 1 < planned.size(); ++k) EXPECT_EQ(planned[k], 128u) << k;
  EXPECT_EQ(planned.back(), 25u * 116 - 22 * 128);
}

// Requests that staged records complete wait for the dialogue's loop, but
// never past a read: the input stream sends them before it asks for input.
TEST(RecordStream, DueRequestsLeaveBeforeTheNextRead) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(write(input[1], "1.5\n", 4), 4);
  close(input[1]);
  standard_output().reset(ends[0]);
  standard_input().reset(input[0]);
  // Thirteen prompts, 130 bytes: one full request due, none sent yet.
  for (int k = 0; k < 13; ++k) write_record(prompt_record(), nullptr, 0);
  char message[256];
  EXPECT_LT(recv(ends[1], message, sizeof message, MSG_DONTWAIT), 0);
  double value = 0;
  EXPECT_FALSE(failure_of([&] { read_value(value); }).has_value());
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(recv(ends[1], message, sizeof message, MSG_DONTWAIT), 128);
  EXPECT_LT(recv(ends[1], message, sizeof message, MSG_DONTWAIT), 0);
  EXPECT_TRUE(standard_output().try_flush());
  EXPECT_EQ(recv(ends[1], message, sizeof message, MSG_DONTWAIT), 2);
  standard_input().reset(0);
  standard_output().reset(1);
  close(input[0]);
  close(ends[0]);
  close(ends[1]);
}

// The messages received on a sequenced-packet socket until its other end
// is closed.
std::vector<std::string> messages(int fd) {
  std::vector<std::string> all;
  char message[4096];
  for (;;) {
    const ssize_t got = recv(fd, message, sizeof message, 0);
    if (got <= 0) break;
    all.emplace_back(message, static_cast<std::size_t>(got));
  }
  return all;
}

// Records composed in place among other writes of every size, over many
// requests, so that the buffer moves what it holds back to its start now
// and then: all bytes come out in order, in requests of 128 bytes.
TEST(RecordStream, RecordsAmongOtherWritesLeaveInOrderInRequestsOf128Bytes) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  standard_output().reset(ends[0]);
  std::string expected;
  std::uint32_t seed = 777;
  for (int step = 0; step < 800; ++step) {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t pick = seed >> 16;
    char text[160];
    // Other writes now and then, mostly short: a write that completes a
    // request starts the buffer over, which records alone never do.
    switch (pick % 4 == 3 && pick / 4 % 4 != 0 ? pick % 3 : pick % 4) {
      case 0:
        write_record(prompt_record(), nullptr, 0);
        expected += " ENTER Y: ";
        break;
      case 1: {
        const OutputValue ieee = OutputValue::real(Word32(seed));
        write_record(ieee_record(), &ieee, 1);
        std::snprintf(text, sizeof text, " IEEE FORMAT: %08X\r\n", static_cast<unsigned>(seed));
        expected += text;
        break;
      }
      case 2: {
        std::array<OutputValue, 33> digits{};
        const auto exponent = static_cast<std::int32_t>(pick % 2023) - 999;
        digits[0] = OutputValue::integer(exponent);
        std::snprintf(text, sizeof text, " e = %4d   f = ", static_cast<int>(exponent));
        expected += text;
        for (std::size_t i = 1; i <= 32; ++i) {
          const auto bit = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed * i) >> 31);
          digits[i] = OutputValue::integer(bit);
          if (i == 2) expected += '.';
          if (i > 4 && i % 4 == 1) expected += ' ';
          expected += static_cast<char>('0' + bit);
        }
        expected += "\r\n";
        write_record(digits_record(), digits.data(), digits.size());
        break;
      }
      default: {
        const std::size_t size = pick / 16 % 8 == 0 ? pick / 128 % 150 : pick / 128 % 20;
        for (std::size_t k = 0; k < size; ++k)
          text[k] = static_cast<char>('a' + (static_cast<std::size_t>(step) + k) % 26);
        standard_output().write(text, size);
        expected.append(text, size);
        break;
      }
    }
  }
  EXPECT_TRUE(standard_output().try_flush());
  standard_output().reset(1);
  close(ends[0]);
  const std::vector<std::string> received = messages(ends[1]);
  close(ends[1]);
  std::string bytes;
  for (std::size_t k = 0; k < received.size(); ++k) {
    if (k + 1 < received.size()) {
      EXPECT_EQ(received[k].size(), 128u) << k;
    }
    bytes += received[k];
  }
  EXPECT_GT(expected.size(), 20000u);
  EXPECT_EQ(bytes, expected);
}

// A pseudo-terminal in raw mode, so that the bytes pass unchanged.
class RawTerminal {
 public:
  RawTerminal() {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(controller_, 0);
    EXPECT_EQ(grantpt(controller_), 0);
    EXPECT_EQ(unlockpt(controller_), 0);
    terminal_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal_, 0);
    termios mode{};
    EXPECT_EQ(tcgetattr(terminal_, &mode), 0);
    cfmakeraw(&mode);
    EXPECT_EQ(tcsetattr(terminal_, TCSANOW, &mode), 0);
    EXPECT_EQ(fcntl(controller_, F_SETFL, O_NONBLOCK), 0);
  }
  ~RawTerminal() {
    close(terminal_);
    close(controller_);
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  int terminal() const noexcept { return terminal_; }

  // What has been written on the terminal so far.
  std::string take() {
    std::string all;
    char chunk[4096];
    ssize_t got;
    while ((got = read(controller_, chunk, sizeof chunk)) > 0)
      all.append(chunk, static_cast<std::size_t>(got));
    return all;
  }

 private:
  int controller_ = -1;
  int terminal_ = -1;
};

TEST(RecordStream, TerminalRecordsMatchTheGeneralPath) {
  RawTerminal terminal;
  const Trace planned = write_turns(Path::kPlanned, terminal.terminal(), 6);
  const std::string planned_bytes = terminal.take();
  const Trace general = write_turns(Path::kGeneral, terminal.terminal(), 6);
  const std::string general_bytes = terminal.take();
  EXPECT_EQ(planned, general);
  EXPECT_EQ(planned_bytes.size(), 6u * 116);
  EXPECT_EQ(planned_bytes, general_bytes);
}

}  // namespace
}  // namespace fpshow
