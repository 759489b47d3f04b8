// SPDX-License-Identifier: MIT
#pragma once
// Memory files for the in-process fuzz targets: the bytes of one run as a
// file descriptor, and everything written to one read back.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fpshow::fuzzing {

inline int memory_file_with(const std::uint8_t* data, std::size_t size) {
  const int fd = ::memfd_create("fpshow-fuzz", MFD_CLOEXEC);
  if (fd < 0) __builtin_trap();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) __builtin_trap();
    done += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

inline std::string contents_of(int fd) {
  std::string all;
  ::lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  return all;
}

}  // namespace fpshow::fuzzing
