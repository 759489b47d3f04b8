// SPDX-License-Identifier: MIT
// The requests of the web build, on the memory streams: descriptor 0 reads
// the run's input, 1 and 2 append to its output and error. The module's
// own C library would answer that a pipe is a terminal; here nothing is.
#include <string>

#include "platform/memory_streams.hpp"
#include "platform/system_io.hpp"

namespace fpshow {
namespace {

struct Streams {
  const char* input = nullptr;
  std::size_t input_size = 0;
  std::size_t input_taken = 0;
  std::string output;
  std::string error;
};

Streams& streams() noexcept {
  static Streams all;
  return all;
}

constexpr const char* kBadDescriptorText = "Bad file descriptor";

}  // namespace

void memory_streams::start_run(const char* input, std::size_t size) noexcept {
  Streams& s = streams();
  s.input = input;
  s.input_size = size;
  s.input_taken = 0;
  s.output.clear();
  s.error.clear();
}

std::string_view memory_streams::output() noexcept { return streams().output; }
std::string_view memory_streams::error() noexcept { return streams().error; }

bool is_terminal(int) noexcept { return false; }

bool input_ready(int) noexcept { return true; }

const char* write_request(int fd, const void* data, std::size_t size) noexcept {
  Streams& s = streams();
  std::string* target = fd == 1 ? &s.output : (fd == 2 ? &s.error : nullptr);
  if (target == nullptr) return kBadDescriptorText;
  try {
    target->append(static_cast<const char*>(data), size);
  } catch (...) {
    return kDiskFullText;  // the module's memory cannot grow any further
  }
  return nullptr;
}

long read_request(int fd, void* data, std::size_t size, const char** error_text,
                  ReadStop stop) noexcept {
  if (stop != nullptr && stop()) return kReadStopped;
  if (fd != 0) {
    *error_text = kBadDescriptorText;
    return -1;
  }
  Streams& s = streams();
  const std::size_t left = s.input_size - s.input_taken;
  const std::size_t n = size < left ? size : left;
  for (std::size_t i = 0; i < n; ++i) static_cast<char*>(data)[i] = s.input[s.input_taken + i];
  s.input_taken += n;
  return static_cast<long>(n);
}

const char* close_request(int) noexcept { return nullptr; }

bool write_startup_message(const char*) noexcept { return false; }

}  // namespace fpshow
