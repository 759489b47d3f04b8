// SPDX-License-Identifier: MIT
#include "platform/system_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fpshow {

bool is_terminal(int fd) noexcept { return ::isatty(fd) == 1; }

bool input_ready(int fd) noexcept {
  // A file is always ready; a pipe or terminal at its end or in error too,
  // since the read then returns at once.
  pollfd request{fd, POLLIN, 0};
  return ::poll(&request, 1, 0) == 1;
}

const char* write_request(int fd, const void* data, std::size_t size) noexcept {
  const char* bytes = static_cast<const char*>(data);
  bool shortened = false;
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) return kReaderGoneText;
      // A rejection after part of the request went through is the system
      // shortening the write: the classic full disk.
      return shortened ? kDiskFullText : std::strerror(errno);
    }
    if (written == 0) return kDiskFullText;
    bytes += written;
    size -= static_cast<std::size_t>(written);
    shortened = true;
  }
  return nullptr;
}

long read_request(int fd, void* data, std::size_t size, const char** error_text,
                  ReadStop stop) noexcept {
  // The break signals are installed without SA_RESTART, so a read blocked
  // at a terminal or on an idle pipe comes back with EINTR and stop is asked.
  for (;;) {
    if (stop != nullptr && stop()) return kReadStopped;
    const ssize_t got = ::read(fd, data, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    *error_text = std::strerror(errno);
    return -1;
  }
}

const char* close_request(int fd) noexcept {
  // After EINTR the descriptor is closed all the same on Linux; closing it
  // again could hit a descriptor opened meanwhile.
  if (::close(fd) == 0 || errno == EINTR) return nullptr;
  // A descriptor that was never open lost nothing here: every write to it
  // has failed and been reported already.
  if (errno == EBADF) return nullptr;
  return std::strerror(errno);
}

bool write_startup_message(const char* message) noexcept {
  const int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  write_request(fd, message, std::strlen(message));
  write_request(fd, "\r\n", 2);
  ::close(fd);
  return true;
}

}  // namespace fpshow
