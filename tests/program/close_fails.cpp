// SPDX-License-Identifier: MIT
// Preloaded into the program by a test: closing standard output fails with
// EIO once the descriptor is closed, as a network file system may report a
// lost write only at the close.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

extern "C" int close(int fd) {
  using Close = int (*)(int);
  static const Close real_close = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
  const int result = real_close(fd);
  if (fd == 1 && result == 0) {
    errno = EIO;
    return -1;
  }
  return result;
}
