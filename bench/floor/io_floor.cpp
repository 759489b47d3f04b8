// SPDX-License-Identifier: MIT
// The system-call floor of fpshow with both ends redirected: the input read
// to its end in 128-byte requests (the dialogue's) or larger ones (the other
// modes') and as many bytes as fpshow writes written in requests of the same
// size, nothing computed. The program cannot do less.
//
//   io_floor [-b SIZE] INPUT OUTPUT BYTES [SCHEDULE]
//     -b SIZE   the request size (default 128)
//     INPUT     read to its end in requests of SIZE bytes; - for standard
//               input
//     OUTPUT    created or truncated (or /dev/null), then BYTES blanks written
//               to it in requests of SIZE bytes (the last one shorter); - for
//               standard output as it was opened, so that the floor can be
//               given its ends by the shell and run under the same wrapper
//               as fpshow (a wrapper that keeps a redirected file open
//               makes every request on it take the file position lock)
//     SCHEDULE  without it, all reads come first, then all writes; with it
//               (from dialogue_schedule), the writes come between the reads
//               as the dialogue makes them: before each read, the number of
//               write requests the schedule gives, the rest after the last
//               read. It is read with one request before the others.
// The requests reach the kernel as fpshow's do: through the C library's
// read and write.
// Exit status 0; 1 with a message when a request fails; 2 on bad usage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, const char* path) {
  std::fprintf(stderr, "io_floor: %s %s: %s\n", what, path, std::strerror(errno));
  std::exit(1);
}

// The schedule's counts, read with one request.
std::vector<std::uint32_t> read_schedule(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0) fail("cannot open", path);
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(status.st_size) /
                                    sizeof(std::uint32_t));
  const std::size_t size = counts.size() * sizeof(std::uint32_t);
  if (static_cast<std::size_t>(::read(fd, counts.data(), size)) != size) fail("cannot read", path);
  ::close(fd);
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t request = 128;
  if (argc >= 3 && std::strcmp(argv[1], "-b") == 0) {
    request = std::strtoull(argv[2], nullptr, 10);
    argc -= 2;
    argv += 2;
  }
  char* end = nullptr;
  const unsigned long long bytes = argc >= 4 ? std::strtoull(argv[3], &end, 10) : 0;
  if ((argc != 4 && argc != 5) || end == argv[3] || *end != '\0' || request == 0) {
    std::fprintf(stderr, "usage: io_floor [-b SIZE] INPUT OUTPUT BYTES [SCHEDULE]\n");
    return 2;
  }
  std::vector<std::uint32_t> schedule;
  if (argc == 5) schedule = read_schedule(argv[4]);
  const auto standard = [](const char* path) { return std::strcmp(path, "-") == 0; };
  const int in = standard(argv[1]) ? 0 : ::open(argv[1], O_RDONLY);
  if (in < 0) fail("cannot open", argv[1]);
  const int out = standard(argv[2]) ? 1 : ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) fail("cannot open", argv[2]);

  std::vector<char> buffer(request);
  const std::vector<char> blanks(request, ' ');
  unsigned long long left = bytes;
  // Up to count write requests, of the request size but the last.
  const auto write_blocks = [&](unsigned long long count) {
    for (; count > 0 && left > 0; --count) {
      const std::size_t size = left < request ? static_cast<std::size_t>(left) : request;
      if (::write(out, blanks.data(), size) != static_cast<ssize_t>(size)) {
        fail("cannot write", argv[2]);
      }
      left -= size;
    }
  };
  for (std::size_t reads = 0;; ++reads) {
    if (reads < schedule.size()) write_blocks(schedule[reads]);
    const ssize_t got = ::read(in, buffer.data(), request);
    if (got < 0) fail("cannot read", argv[1]);
    if (got == 0) break;
  }
  write_blocks(~0ull);
  return ::close(out) == 0 ? 0 : 1;
}
