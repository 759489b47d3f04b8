// SPDX-License-Identifier: MIT
#include "program_runner.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fpshow::testing {
namespace {

// Only builds a name and creates no file. The process number keeps test programs running side by
// side apart, and the counter keeps calls within one apart: the first run of process 812 gets
// /tmp/fpshow-e2e-812-0-in, then 812-1-out and 812-2-err.
std::string temp_path(const char* tag) {
  static int counter = 0;
  const char* dir = std::getenv("TMPDIR");
  std::ostringstream path;
  path << (dir ? dir : "/tmp") << "/fpshow-e2e-" << ::getpid() << '-' << counter++ << '-' << tag;
  return path.str();
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The message comes from errno, so the system call belongs in the argument itself, with nothing
// between the two that could change errno.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

const char* program_path() {
  const char* path = std::getenv("FPSHOW_BIN");
  return path != nullptr ? path : "build/fpshow";
}

ProgramRun run_program(const std::string& input, const RunOptions& options) {
  // A program that stops reading early must not take the test down with it.
  ::signal(SIGPIPE, SIG_IGN);
  const std::string in_path = temp_path("in");
  const std::string out_path = temp_path("out");
  const std::string err_path = temp_path("err");
  write_file(in_path, input);

  int input_pipe[2] = {-1, -1};
  int output_pipe[2] = {-1, -1};
  if (options.stdin_pipe) check(::pipe(input_pipe) == 0, "pipe");
  if (options.close_reader_after >= 0) check(::pipe(output_pipe) == 0, "pipe");

  // The pointers borrow from options.arguments, which outlives the call. The list is built before
  // the fork so that the child need not allocate for it.
  std::vector<char*> argv{const_cast<char*>(program_path())};
  for (const std::string& argument : options.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  check(child >= 0, "fork");
  if (child == 0) {
    // No controlling terminal: the program's start-up messages then go to
    // standard error, where the test sees them.
    ::setsid();
    int in = -1;
    if (options.stdin_pipe) {
      in = input_pipe[0];
      ::close(input_pipe[1]);
    } else {
      in = ::open(options.stdin_path ? options.stdin_path : in_path.c_str(), O_RDONLY);
    }
    // Each set-up step that fails in the child has its own exit status, 120 to 123, and 127 means
    // execv failed; the test sees these as exit_status.
    if (in < 0 || ::dup2(in, 0) < 0) ::_exit(120);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || ::dup2(err, 2) < 0) ::_exit(121);
    // Descriptor 1 is closed only after the error file is open: open takes the lowest free number
    // and would otherwise land on 1 and leave it open.
    if (options.close_stdout) {
      ::close(1);
    } else if (options.close_reader_after >= 0) {
      ::close(output_pipe[0]);
      if (::dup2(output_pipe[1], 1) < 0) ::_exit(122);
    } else {
      const int out = ::open(options.stdout_path ? options.stdout_path : out_path.c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || ::dup2(out, 1) < 0) ::_exit(122);
    }
    // Drops the originals behind the dup2 copies and whatever the test had open, so that the
    // program starts with descriptors 0 to 2 at most.
    for (int fd = 3; fd < 64; ++fd) ::close(fd);
    // An ignored signal stays ignored across exec: the test's own SIGPIPE
    // setting must not hide from the program what a shell's user sees.
    for (int signal_number : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT}) ::signal(signal_number, SIG_DFL);
    if (options.preload != nullptr) ::setenv("LD_PRELOAD", options.preload, 1);
    if (options.limit_resource >= 0) {
      const rlim_t bytes = static_cast<rlim_t>(options.limit_bytes);
      const rlimit limit{bytes, bytes};
      if (::setrlimit(options.limit_resource, &limit) != 0) ::_exit(123);
    }
    ::execv(program_path(), argv.data());
    ::_exit(127);
  }

  ProgramRun run;
  std::thread feeder;
  if (options.stdin_pipe) {
    ::close(input_pipe[0]);
    // A thread feeds the pipe because input larger than the pipe holds would block here while the
    // program itself waits for its output to be read.
    feeder = std::thread([&] {
      std::size_t done = 0;
      while (done < input.size()) {
        const ssize_t n = ::write(input_pipe[1], input.data() + done, input.size() - done);
        // With SIGPIPE ignored, writing to a program that has stopped reading returns -1, and the
        // rest of the input is dropped.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      ::close(input_pipe[1]);
    });
  }
  if (options.close_reader_after >= 0) {
    ::close(output_pipe[1]);
    char buffer[4096];
    long taken = 0;
    // Whole reads are kept, so a limit of 1 may still collect up to 4096 bytes; a limit of 0
    // closes the reader without reading.
    while (taken < options.close_reader_after) {
      const ssize_t n = ::read(output_pipe[0], buffer, sizeof buffer);
      if (n <= 0) break;
      run.out.append(buffer, static_cast<std::size_t>(n));
      taken += n;
    }
    ::close(output_pipe[0]);
  }

  if (options.break_signal != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(options.break_after_ms));
    ::kill(child, options.break_signal);
  }
  int status = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeLimitMs);
  // The storm stops once the program has ended but before it is reaped,
  // so that its process number cannot have passed to another.
  std::atomic<bool> ended{false};
  std::thread storm;
  if (options.break_storm) {
    storm = std::thread([&] {
      while (!ended.load()) ::kill(child, options.break_signal);
    });
  }
  for (;;) {
    // Zeroed on each turn: WNOHANG returns 0 for a running child too, and only si_pid tells the
    // two apart. WNOWAIT leaves the ended child to be reaped below.
    siginfo_t info{};
    const int waited =
        ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
    if ((waited == 0 && info.si_pid == child) || (waited < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() > deadline) ::kill(child, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ended.store(true);
  if (storm.joinable()) storm.join();
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Joined after the child is gone: no read end is left then, so a blocked write fails and the
  // thread ends.
  if (feeder.joinable()) feeder.join();
  if (WIFEXITED(status)) {
    run.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  }
  // In the other cases the output file was never written, and run.out keeps what the pipe gave or
  // stays empty.
  if (options.close_reader_after < 0 && !options.close_stdout && options.stdout_path == nullptr) {
    run.out = read_file(out_path);
  }
  run.err = read_file(err_path);
  ::unlink(in_path.c_str());
  ::unlink(out_path.c_str());
  ::unlink(err_path.c_str());
  return run;
}

}  // namespace fpshow::testing
