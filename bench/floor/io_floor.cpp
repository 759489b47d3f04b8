// SPDX-License-Identifier: MIT
// The system-call floor of fpshow with both ends redirected: the input read
// to its end in 128-byte requests and as many bytes as fpshow writes written
// in 128-byte requests, nothing computed. The program cannot do less.
//
//   io_floor INPUT OUTPUT BYTES
//     INPUT   read to its end in requests of 128 bytes
//     OUTPUT  created or truncated (or /dev/null), then BYTES blanks written
//             to it in requests of 128 bytes (the last one shorter)
// The requests reach the kernel as fpshow's do: through the system-call
// instruction where fpshow makes them so (platform/direct_system_call.hpp,
// x86-64 Linux), through the C library elsewhere.
// Exit status 0; 1 with a message when a request fails; 2 on bad usage.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/direct_system_call.hpp"

namespace {

constexpr std::size_t kRequest = 128;

[[noreturn]] void fail(const char* what, const char* path) {
  std::fprintf(stderr, "io_floor: %s %s: %s\n", what, path, std::strerror(errno));
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long long bytes = argc == 4 ? std::strtoull(argv[3], &end, 10) : 0;
  if (argc != 4 || end == argv[3] || *end != '\0') {
    std::fprintf(stderr, "usage: io_floor INPUT OUTPUT BYTES\n");
    return 2;
  }
  const int in = ::open(argv[1], O_RDONLY);
  if (in < 0) fail("cannot open", argv[1]);
  const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) fail("cannot open", argv[2]);

  char buffer[kRequest];
  for (;;) {
    const long got = fpshow::system_read(in, buffer, kRequest);
    if (got < 0) fail("cannot read", argv[1]);
    if (got == 0) break;
  }
  std::memset(buffer, ' ', kRequest);
  for (unsigned long long left = bytes; left > 0;) {
    const std::size_t size = left < kRequest ? static_cast<std::size_t>(left) : kRequest;
    if (fpshow::system_write(out, buffer, size) != static_cast<long>(size))
      fail("cannot write", argv[2]);
    left -= size;
  }
  return ::close(out) == 0 ? 0 : 1;
}
