// SPDX-License-Identifier: MIT
// The dialogue over real standard input and output, its time split between
// the operating system's requests and the program's own work: the precise
// form of a user-time figure, which the system only samples.
//
//   turn_time_split < NUMBERS > OUTPUT
//
// Prints to standard error the numbers read (lines of input), and per
// number the whole run's time, the time inside the read and write requests
// and the rest, the program's own. Start-up and exit are outside the figures.
//
// This file defines the requests of platform/system_io.hpp, so the linker
// takes these and leaves the system ones out: the same requests, made the
// same way, with a clock read on either side.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/system_io.hpp"
#include "program/program_start.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

// A tick count: the time-stamp counter where there is one (a few cycles to
// read), the steady clock elsewhere; converted to nanoseconds at the end.
std::uint64_t ticks() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

std::uint64_t in_requests = 0;
std::uint64_t lines = 0;

}  // namespace

namespace fpshow {

bool is_terminal(int fd) noexcept { return ::isatty(fd) == 1; }

// Asked only by the runs in large requests, never by the dialogue.
bool input_ready(int) noexcept { return true; }

const char* write_request(int fd, const void* data, std::size_t size) noexcept {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const std::uint64_t start = ticks();
    const ssize_t written = ::write(fd, bytes, size);
    in_requests += ticks() - start;
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? std::strerror(errno) : kDiskFullText;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return nullptr;
}

long read_request(int fd, void* data, std::size_t size, const char** error_text,
                  ReadStop stop) noexcept {
  for (;;) {
    if (stop != nullptr && stop()) return kReadStopped;
    const std::uint64_t start = ticks();
    const ssize_t got = ::read(fd, data, size);
    // The lines are counted inside the request's time: a few nanoseconds
    // a request, none of them the program's.
    if (got > 0) {
      const char* bytes = static_cast<const char*>(data);
      lines += static_cast<std::uint64_t>(std::count(bytes, bytes + got, '\n'));
    }
    in_requests += ticks() - start;
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    *error_text = std::strerror(errno);
    return -1;
  }
}

const char* close_request(int fd) noexcept {
  return ::close(fd) == 0 || errno == EINTR ? nullptr : std::strerror(errno);
}

bool write_startup_message(const char*) noexcept { return false; }

}  // namespace fpshow

int main() {
  const auto clock_start = std::chrono::steady_clock::now();
  const std::uint64_t start = ticks();
  const int status = fpshow::run_program();
  const std::uint64_t total = ticks() - start;
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - clock_start)
          .count();
  const double per_tick = total > 0 ? ns / static_cast<double>(total) : 0.0;
  const double count = lines > 0 ? static_cast<double>(lines) : 1.0;
  const double whole = ns / count;
  const double requests = static_cast<double>(in_requests) * per_tick / count;
  std::fprintf(stderr,
               "numbers %llu: per number %.1f ns, in requests %.1f ns, the program's own %.1f ns\n",
               static_cast<unsigned long long>(lines), whole, requests, whole - requests);
  return status;
}
