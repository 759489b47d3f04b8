// SPDX-License-Identifier: MIT
// The runs other than the dialogue read and write in large requests, but a
// pipe fed one line at a time must still get each value's output before the
// next line comes: whatever is computed is written before a read that may
// wait. And from a file, the output leaves in full large requests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/large_requests.hpp"
#include "program_runner.hpp"

namespace fpshow::testing {
namespace {

// The program with the given arguments, standard input `in`, standard
// output `out`, standard error nowhere; the test's ends stay with the test.
pid_t start_program(const std::vector<std::string>& arguments, int in, int out,
                    const std::vector<int>& close_in_child) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0);
    dup2(out, 1);
    for (const int fd : close_in_child) close(fd);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, 2);
    std::vector<char*> argv{const_cast<char*>(program_path())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program_path(), argv.data());
    _exit(127);
  }
  return pid;
}

// Reads from fd until `received` holds `bytes` bytes; false when the
// output stops short of them for the run time limit or at its end.
bool receive(int fd, std::size_t bytes, std::string& received) {
  while (received.size() < bytes) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, kRunTimeLimitMs) != 1) return false;
    char data[4096];
    const ssize_t got = read(fd, data, sizeof data);
    if (got <= 0) return false;
    received.append(data, static_cast<std::size_t>(got));
  }
  return true;
}

struct Mode {
  std::vector<std::string> arguments;
  std::vector<std::string> lines;
};

const std::vector<std::string> kNumbers = {"1.5", "-2.25E3", "abc", "3*7.5", "  1e-5", "0", "0.1"};
const std::vector<std::string> kWords = {"3FC00000", "7F800000", "xyz", "400921FB54442D18",
                                         "00000001"};

TEST(ValuePipe, EachValueIsWrittenBeforeTheNextLineIsSent) {
  const std::vector<Mode> modes = {
      {{"--format=tsv"}, kNumbers},
      {{"--format=json"}, kNumbers},
      {{"-x"}, kNumbers},
      {{"--format=tsv", "-x"}, kNumbers},
      {{"-d"}, kWords},
      {{"-d", "--format=json", "-x"}, kWords},
      {{"--format=records", "-x"}, kNumbers},
  };
  // A program that ends early must fail the test, not end it.
  const auto previous = signal(SIGPIPE, SIG_IGN);
  for (const Mode& mode : modes) {
    std::string name;
    for (const std::string& argument : mode.arguments) name += argument + " ";
    // The output after the first k lines: the same lines read from a file,
    // where the end of the input between two values adds nothing.
    std::vector<std::string> expected;
    std::string text;
    expected.push_back(run_program(text, RunOptions{.arguments = mode.arguments}).out);
    for (const std::string& line : mode.lines) {
      text += line + "\n";
      expected.push_back(run_program(text, RunOptions{.arguments = mode.arguments}).out);
    }
    int input[2];
    int output[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    const pid_t pid = start_program(mode.arguments, input[0], output[1],
                                    {input[1], output[0], input[0], output[1]});
    ASSERT_GT(pid, 0);
    close(input[0]);
    close(output[1]);

    std::string received;
    for (std::size_t k = 0; k < mode.lines.size(); ++k) {
      const std::string line = mode.lines[k] + "\n";
      const bool sent =
          write(input[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
      const bool came = sent && receive(output[0], expected[k + 1].size(), received);
      EXPECT_TRUE(came) << name << "after line " << k + 1 << ": " << received.size() << " of "
                        << expected[k + 1].size() << " bytes";
      // The program is ended, not waited for, when its output did not come.
      if (!came) kill(pid, SIGKILL);
      if (!came) break;
      EXPECT_EQ(received, expected[k + 1]) << name << "after line " << k + 1;
    }
    close(input[1]);
    char data[4096];
    for (ssize_t got; (got = read(output[0], data, sizeof data)) > 0;) {
      received.append(data, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(received, expected.back()) << name;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name;
  }
  signal(SIGPIPE, previous);
}

// From a file into a sequenced-packet socket, which keeps every write
// request as one message: all but the last are full large requests.
TEST(ValuePipe, OutputFromAFileLeavesInFullLargeRequests) {
  std::string text;
  constexpr std::size_t kRequest = LargeRequests::kRequestSize;
  for (int i = 1; i <= 10000; ++i) text += std::to_string(i) + ".25\n";
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--format=tsv"}, {"-x"}}) {
    const std::string expected = run_program(text, RunOptions{.arguments = arguments}).out;
    ASSERT_GT(expected.size(), 3 * kRequest) << arguments[0];
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::fflush(file);
    ASSERT_EQ(lseek(fileno(file), 0, SEEK_SET), 0);
    int output[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, output), 0);
    const int size = static_cast<int>(4 * kRequest);
    setsockopt(output[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    setsockopt(output[0], SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    const pid_t pid = start_program(arguments, fileno(file), output[1], {output[0], output[1]});
    ASSERT_GT(pid, 0);
    close(output[1]);
    std::string received;
    std::vector<std::size_t> sizes;
    std::vector<char> message(2 * kRequest);
    for (ssize_t got; (got = recv(output[0], message.data(), message.size(), 0)) > 0;) {
      received.append(message.data(), static_cast<std::size_t>(got));
      sizes.push_back(static_cast<std::size_t>(got));
    }
    close(output[0]);
    std::fclose(file);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(received, expected) << arguments[0];
    ASSERT_FALSE(sizes.empty());
    sizes.pop_back();
    for (const std::size_t sent : sizes) EXPECT_EQ(sent, kRequest) << arguments[0];
  }
}

}  // namespace
}  // namespace fpshow::testing
