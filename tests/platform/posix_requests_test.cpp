// SPDX-License-Identifier: MIT
// The POSIX requests on real descriptors: their counts, their status texts
// and an interrupted read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system_io.hpp"

namespace fpshow {
namespace {

// The five bytes stay in the pipe after its writing end is closed. A request for 3 gets "123", one
// for 16 gets only the 2 left, and the next gets 0, the end of the input.
TEST(PosixRequests, WritesAndReadsThroughAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(write_request(ends[1], "12345", 5), nullptr);
  // With the writing end still open, the last read would wait for more bytes instead of returning
  // 0.
  close(ends[1]);
  char data[16] = {};
  const char* error = nullptr;
  EXPECT_EQ(read_request(ends[0], data, 3, &error), 3);
  EXPECT_EQ(std::string(data, 3), "123");
  EXPECT_EQ(read_request(ends[0], data, sizeof data, &error), 2);
  EXPECT_EQ(std::string(data, 2), "45");
  EXPECT_EQ(read_request(ends[0], data, sizeof data, &error), 0);
  EXPECT_EQ(error, nullptr);
  close(ends[0]);
}

TEST(PosixRequests, RejectedRequestsGiveTheSystemsText) {
  // By default SIGPIPE ends the process; ignored, it lets the write fail with an error that can be
  // checked.
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  EXPECT_STREQ(write_request(ends[1], "x", 1), kReaderGoneText);
  close(ends[1]);
  std::signal(SIGPIPE, previous);

  EXPECT_STREQ(write_request(-1, "x", 1), std::strerror(EBADF));
  // Not every system has this device, so the check runs only where it opens.
  if (const int full = open("/dev/full", O_WRONLY); full >= 0) {
    EXPECT_STREQ(write_request(full, "x", 1), std::strerror(ENOSPC));
    close(full);
  }

  char data[8];
  const char* error = nullptr;
  EXPECT_EQ(read_request(-1, data, sizeof data, &error), -1);
  EXPECT_STREQ(error, std::strerror(EBADF));
  const int directory = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  // Cleared so that the text left by the descriptor -1 cannot pass for this read's.
  error = nullptr;
  EXPECT_EQ(read_request(directory, data, sizeof data, &error), -1);
  EXPECT_STREQ(error, std::strerror(EISDIR));
  close(directory);
}

// A file that may grow to 10 bytes: a write of 16 is cut there, and the
// rest is rejected.
TEST(PosixRequests, WriteCutShortIsDiskFull) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Growing a file past the limit raises SIGXFSZ, which would end the test program.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  // Only the soft limit is lowered: an unprivileged process may raise it again up to the hard one.
  limited.rlim_cur = 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const char* status = write_request(fileno(file), "0123456789abcdef", 16);
  // The limit holds for the whole process, so it is lifted before a failed check can write its
  // report to a file.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_STREQ(status, kDiskFullText);
  // The 10 bytes that fitted stay in the file.
  EXPECT_EQ(lseek(fileno(file), 0, SEEK_END), 10);
  std::fclose(file);
}

volatile std::sig_atomic_t alarm_rang = 0;
extern "C" void note_alarm(int) { alarm_rang = 1; }
bool alarm_has_rung() noexcept { return alarm_rang != 0; }

// A read waiting on an idle pipe comes back when a signal interrupts it
// (the handler is installed without SA_RESTART) and asks stop again.
TEST(PosixRequests, InterruptedReadAsksStop) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  struct sigaction action {};
  action.sa_handler = note_alarm;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  alarm_rang = 0;
  itimerval timer{};
  // 20,000 microseconds are 20 ms; with it_interval zero the timer rings once.
  timer.it_value.tv_usec = 20000;
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
  char data[8];
  const char* error = nullptr;
  // The writing end is open but sends nothing, so the read waits instead of meeting the end of the
  // input.
  EXPECT_EQ(read_request(ends[0], data, sizeof data, &error, alarm_has_rung), kReadStopped);
  EXPECT_EQ(error, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace fpshow
