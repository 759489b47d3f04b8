// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console_output.hpp"
#include "failure/diagnostic.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_label.hpp"
#include "failure/failure_outcome.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"
#include "program/program_end.hpp"

namespace fpshow {
namespace {

std::string label_of(std::uint16_t code) {
  char label[kFailureLabelLength];
  format_failure_label(FailureCode{code}, label);
  return std::string(label, kFailureLabelLength);
}

// Every label the dialogue and the record editor can show, plus the label
// rule's corners: a class without letters and the number 9 (two digits).
TEST(FailureLabel, ClassLettersAndNumberPlusOne) {
  const struct {
    std::uint16_t code;
    const char* label;
  } cases[] = {
      {0x1708, "IO-09"}, {0x1706, "IO-07"}, {0x170A, "IO-11"}, {0x1725, "IO-38"}, {0x1903, "LI-04"},
      {0x1801, "KO-02"}, {0x1804, "KO-05"}, {0x171A, "IO-27"}, {0x1709, "IO-10"}, {0x1701, "IO-02"},
      {0x1112, "FM-19"}, {0x1800, "KO-01"}, {0x1803, "KO-04"}, {0x1900, "LI-01"}, {0x1902, "LI-03"},
      {0x0F00, "EX-01"}, {0x0F01, "EX-02"}, {0x0600, "CP-01"}, {0x2B00, "MS-01"}, {0x0700, "  -01"},
      {0x3000, "  -01"},
  };
  for (const auto& c : cases) EXPECT_EQ(label_of(c.code), c.label) << std::hex << c.code;
}

TEST(FailureReport, ComposedFromLabelMessageAndArgument) {
  char area[kReportAreaSize];
  const std::size_t length =
      compose_failure_report(failures::kStreamCondition, status_text::kEndOfFile, area);
  EXPECT_EQ(std::string(area, length), "*ERR* IO-09 end of file");
  EXPECT_EQ(area[length], '\0');
}

TEST(FailureReport, LongArgumentIsCutToTheArea) {
  const std::string long_text(1000, 'x');
  char area[kReportAreaSize];
  const std::size_t length =
      compose_failure_report(failures::kStreamCondition, long_text.c_str(), area);
  EXPECT_EQ(length, kReportAreaSize - 1);
  EXPECT_EQ(area[length], '\0');
  EXPECT_EQ(std::string(area, 12), "*ERR* IO-09 ");
}

}  // namespace
}  // namespace fpshow

namespace fpshow {
namespace {

// Standard error moved to a temporary file for the life of the object.
class CapturedError {
 public:
  CapturedError() : file_(std::tmpfile()), saved_(::dup(2)) { ::dup2(fileno(file_), 2); }
  ~CapturedError() {
    ::dup2(saved_, 2);
    ::close(saved_);
    std::fclose(file_);
  }
  CapturedError(const CapturedError&) = delete;
  CapturedError& operator=(const CapturedError&) = delete;

  std::string bytes() {
    std::string all;
    char chunk[512];
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(fileno(file_), chunk, sizeof chunk, at);
      if (got <= 0) break;
      all.append(chunk, static_cast<std::size_t>(got));
      at += got;
    }
    return all;
  }

 private:
  std::FILE* file_;
  int saved_;
};

// Descriptors that standard output cannot be written to, each in its way.
struct FailingOutput {
  int fd = -1;
  int other_end = -1;
  ~FailingOutput() {
    if (fd >= 0) ::close(fd);
    if (other_end >= 0) ::close(other_end);
  }
};

// A pipe whose reader has gone: every write is EPIPE.
void make_reader_gone(FailingOutput& out) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  out.fd = ends[1];
}

// A full pipe that will not wait: every write is rejected with EAGAIN, so
// the pending output goes out while the report itself cannot.
void make_full_pipe(FailingOutput& out) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const std::string block(4096, 'x');
  while (::write(ends[1], block.data(), block.size()) > 0) {
  }
  out.fd = ends[1];
  out.other_end = ends[0];
}

void make_full_device(FailingOutput& out) { out.fd = ::open("/dev/full", O_WRONLY); }

class OutputFailure : public ::testing::Test {
 protected:
  void SetUp() override { start_failure_system(); }
  void TearDown() override {
    standard_output().reset(1);
    close_down(kExitFailure);
  }
  // Reports code on fd, after a prompt's worth of pending output if asked;
  // returns the exit status the run would end with.
  int report_on(int fd, bool pending, FailureCode code, const char* argument) {
    standard_output().reset(fd);
    if (pending) standard_output().write(" ENTER Y: ", 10);
    EXPECT_EQ(run_guarded([&] { report_failure(code, argument); }), code);
    return exit_status_after_reports();
  }
};

TEST_F(OutputFailure, ReportsOnStandardErrorAndEndsWithStatusOne) {
  const std::string enospc = std::strerror(ENOSPC);
  const std::string eagain = std::strerror(EAGAIN);
  const struct {
    const char* name;
    void (*make)(FailingOutput&);
    bool pending;
    FailureCode code;
    const char* argument;
    std::string err;
  } cases[] = {
      // Pending output cannot be written: that loss is the failure reported.
      {"full device", make_full_device, true, failures::kMalformedValue, nullptr,
       "fpshow: *ERR* IO-09 " + enospc + "\n"},
      // Nothing was pending but the report could not be written: the report,
      // then why.
      {"report not written", make_full_pipe, false, failures::kStreamCondition,
       status_text::kEndOfFile,
       "fpshow: *ERR* IO-09 end of file\nfpshow: *ERR* IO-09 " + eagain + "\n"},
      {"report not written", make_full_pipe, false, failures::kOutOfRange, nullptr,
       "fpshow: *ERR* IO-38 number out of range\nfpshow: *ERR* IO-09 " + eagain + "\n"},
      // A reader that has gone: quiet, but no success.
      {"reader gone", make_reader_gone, true, failures::kStreamCondition, status_text::kEndOfFile,
       ""},
  };
  for (const auto& c : cases) {
    FailingOutput out;
    c.make(out);
    ASSERT_GE(out.fd, 0) << c.name;
    CapturedError err;
    EXPECT_EQ(report_on(out.fd, c.pending, c.code, c.argument), kExitFailure) << c.name;
    EXPECT_EQ(err.bytes(), c.err) << c.name;
    forget_reported_failures();
  }
}

// Once standard output has failed, every later report is copied, but the
// failure itself is told once.
TEST_F(OutputFailure, LaterReportsAreCopiedWithoutRepeatingTheFailure) {
  FailingOutput out;
  make_full_pipe(out);
  CapturedError err;
  report_on(out.fd, false, failures::kMalformedValue, nullptr);
  EXPECT_EQ(run_guarded([] { report_failure(failures::kBreak); }), failures::kBreak);
  EXPECT_EQ(err.bytes(), "fpshow: *ERR* IO-07 value is not a valid number\nfpshow: *ERR* IO-09 " +
                             std::string(std::strerror(EAGAIN)) +
                             "\nfpshow: *ERR* KO-05 break requested\n");
}

TEST(Diagnostic, EveryLineCarriesTheProgramName) {
  CapturedError err;
  write_diagnostic("Not enough memory");
  const std::string long_text(1000, 'x');
  write_diagnostic(long_text.c_str());
  const std::string all = err.bytes();
  const std::size_t second = all.find('\n') + 1;
  EXPECT_EQ(all.substr(0, second), "fpshow: Not enough memory\n");
  EXPECT_EQ(all.compare(second, 8, "fpshow: "), 0);
  EXPECT_EQ(all.compare(all.size() - 2, 2, "x\n"), 0);
  EXPECT_EQ(all.find('\n', second), all.size() - 1);
}

}  // namespace
}  // namespace fpshow
