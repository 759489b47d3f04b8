// SPDX-License-Identifier: MIT
// The dialogue's write requests against its reads, with the built program
// reading a pipe fed a few lines at a time and writing to a sequenced-packet
// socket, which keeps every write request as one message: whatever the
// program holds back, it must send every full 128-byte request of the
// prompts and records before it waits for more input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

const std::string kPrompt = " ENTER Y: ";

// The program with standard input the pipe's reading end and standard
// output the socket's first end; standard error goes nowhere. The test's
// ends stay with the test, so that closing the pipe ends the input.
pid_t start_program(const int (&input)[2], const int (&output)[2]) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    close(input[1]);
    close(output[0]);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 2);
    execl(program_path(), program_path(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Receives messages until `bytes` have come, each of them 128 bytes; false
// when one has another size or none comes within the run time limit.
bool receive_full_requests(int fd, std::size_t bytes, std::string& received) {
  while (received.size() < bytes) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, kRunTimeLimitMs) != 1) return false;
    char message[256];
    const ssize_t got = recv(fd, message, sizeof message, 0);
    if (got != 128) return false;
    received.append(message, 128);
  }
  return true;
}

// Where the output stands once the program asks for the line after the
// first `lines`: just past the prompt that follows their turns.
std::size_t end_of_prompt_after(const std::string& output, std::size_t lines) {
  std::size_t at = 0;
  for (std::size_t k = 0; k <= lines; ++k) at = output.find(kPrompt, at) + kPrompt.size();
  return at;
}

TEST(DialogueRequests, FullRequestsLeaveBeforeEveryWaitForInput) {
  const std::vector<std::string> lines = {"1.5",       "-2.25E3", "3*7.5",   "  1e-5", "0.1",
                                          "123456789", "6.02D23", "\t-4.75", "7",      "1.25e-300",
                                          "-0.5",      "9.75E37", "42",      "2.5"};
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  // The whole output, the same lines read from a file.
  const std::string expected = run_program(text).out;
  ASSERT_EQ(expected.find(kPrompt), 0u);

  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, output), 0);
  // A program that ends early must fail the test, not end it.
  const auto previous = signal(SIGPIPE, SIG_IGN);
  const pid_t pid = start_program(input, output);
  ASSERT_GT(pid, 0);
  close(input[0]);
  close(output[1]);

  // One line, then several at once (the turns of one read), then one again.
  const std::vector<std::size_t> feeds = {1, 1, 5, 1, 4, 2};
  std::string received;
  std::size_t fed = 0;
  for (const std::size_t count : feeds) {
    std::string chunk;
    for (std::size_t k = fed; k < fed + count; ++k) chunk += lines[k] + "\n";
    ASSERT_EQ(write(input[1], chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
    fed += count;
    const std::size_t full = end_of_prompt_after(expected, fed) / 128 * 128;
    ASSERT_TRUE(receive_full_requests(output[0], full, received))
        << "after " << fed << " lines: " << received.size() << " of " << full << " bytes";
    EXPECT_EQ(received, expected.substr(0, full)) << "after " << fed << " lines";
  }
  ASSERT_EQ(fed, lines.size());
  close(input[1]);
  // The rest at the end of the input: the last prompt, the report.
  for (;;) {
    char message[256];
    const ssize_t got = recv(output[0], message, sizeof message, 0);
    if (got <= 0) break;
    received.append(message, static_cast<std::size_t>(got));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  signal(SIGPIPE, previous);
  close(output[0]);
  EXPECT_EQ(received, expected);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace fpshow::testing
