// SPDX-License-Identifier: MIT
#pragma once
// Feeds bytes to the console input stream from a temporary file or a pipe,
// and keeps the failure reports in a file of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console_input.hpp"
#include "console/console_output.hpp"

namespace fpshow::testing {

// A temporary file holding bytes, open for reading at its start.
inline int file_holding(std::string_view bytes) {
  char name[] = "/tmp/fpshow_input_XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd < 0) std::abort();
  ::unlink(name);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) std::abort();
  return fd;
}

inline std::string whole_file(int fd) {
  std::string text;
  char chunk[512];
  if (::lseek(fd, 0, SEEK_SET) != 0) std::abort();
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

// Standard input and output of the streams moved to descriptors of the test.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    report_fd_ = file_holding("");
    standard_output().reset(report_fd_);
  }
  void TearDown() override {
    standard_input().reset(0);
    standard_output().reset(1);
    if (input_fd_ >= 0) ::close(input_fd_);
    ::close(report_fd_);
  }
  // Makes bytes the input, as a regular file.
  void feed(std::string_view bytes) { use_input(file_holding(bytes)); }
  void use_input(int fd) {
    if (input_fd_ >= 0) ::close(input_fd_);
    input_fd_ = fd;
    standard_input().reset(fd);
  }
  // The input's descriptor, once fed.
  int input_fd() const { return input_fd_; }
  // What has reached the output descriptor, without flushing the stream.
  std::string written_so_far() { return whole_file(report_fd_); }
  // The failure report lines written so far.
  std::string reports() {
    standard_output().try_flush();
    return whole_file(report_fd_);
  }

 private:
  int input_fd_ = -1;
  int report_fd_ = -1;
};

}  // namespace fpshow::testing

#include <fcntl.h>
#include <termios.h>

namespace fpshow::testing {

// A pseudo-terminal in line mode: bytes written to the master side arrive
// on the slave side as typed lines, without echo and without signal keys
// (so that a Ctrl-Z byte arrives as a byte).
class Terminal {
 public:
  Terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name == nullptr) return;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return;
    termios mode{};
    if (::tcgetattr(slave_, &mode) != 0) return;
    mode.c_lflag |= ICANON;
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ISIG);
    mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
    if (::tcsetattr(slave_, TCSANOW, &mode) != 0) return;
    ready_ = true;
  }
  ~Terminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool ready() const { return ready_; }
  int input() const { return slave_; }
  // Types bytes; the end-of-file key is byte 0x04.
  void type(std::string_view bytes) const {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::abort();
    }
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  bool ready_ = false;
};

}  // namespace fpshow::testing
