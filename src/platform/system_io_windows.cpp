// SPDX-License-Identifier: MIT
// The requests of system_io.hpp on Win32 handles. ReadFile and WriteFile
// move the bytes untranslated: no CR LF conversion by the C run-time.
#include "platform/system_io.hpp"

#include <io.h>
#include <windows.h>

#include <cstring>

#include "platform/windows_handles.hpp"

namespace fpshow {
namespace windows {

std::intptr_t handle_of(int fd) noexcept {
  switch (fd) {
    case 0:
      return reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    case 1:
      return reinterpret_cast<std::intptr_t>(GetStdHandle(STD_OUTPUT_HANDLE));
    case 2:
      return reinterpret_cast<std::intptr_t>(GetStdHandle(STD_ERROR_HANDLE));
    default:
      return _get_osfhandle(fd);
  }
}

const char* error_text(unsigned long error) noexcept {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // the reading end of the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:
      return kReaderGoneText;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED:  // a handle opened without the right to this request
      return "Bad file descriptor";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return "Cannot allocate memory";
    default:
      return "Input/output error";
  }
}

}  // namespace windows

namespace {

HANDLE handle(int fd) noexcept { return reinterpret_cast<HANDLE>(windows::handle_of(fd)); }

const char* write_handle(HANDLE to, const void* data, std::size_t size) noexcept {
  const char* bytes = static_cast<const char*>(data);
  bool shortened = false;
  while (size > 0) {
    const DWORD chunk = size < 0x40000000u ? static_cast<DWORD>(size) : 0x40000000u;
    DWORD written = 0;
    if (!WriteFile(to, bytes, chunk, &written, nullptr)) {
      // As on POSIX: a rejection after part of the request went through is
      // the system shortening the write.
      return shortened ? kDiskFullText : windows::error_text(GetLastError());
    }
    if (written == 0) return kDiskFullText;
    bytes += written;
    size -= written;
    shortened = true;
  }
  return nullptr;
}

}  // namespace

bool is_terminal(int fd) noexcept {
  DWORD mode = 0;
  return GetConsoleMode(handle(fd), &mode) != 0;
}

bool input_ready(int fd) noexcept {
  const HANDLE from = handle(fd);
  switch (GetFileType(from)) {
    case FILE_TYPE_DISK:
      return true;
    case FILE_TYPE_PIPE: {
      // A pipe whose writer has gone fails the peek: the read returns at once.
      DWORD waiting = 0;
      if (!PeekNamedPipe(from, nullptr, 0, nullptr, &waiting, nullptr)) return true;
      return waiting > 0;
    }
    default:
      return false;
  }
}

const char* write_request(int fd, const void* data, std::size_t size) noexcept {
  return write_handle(handle(fd), data, size);
}

long read_request(int fd, void* data, std::size_t size, const char** error_text,
                  ReadStop stop) noexcept {
  const HANDLE from = handle(fd);
  const DWORD want = size < 0x40000000u ? static_cast<DWORD>(size) : 0x40000000u;
  for (;;) {
    if (stop != nullptr && stop()) return kReadStopped;
    DWORD got = 0;
    SetLastError(ERROR_SUCCESS);
    const BOOL done = ReadFile(from, data, want, &got, nullptr);
    const DWORD error = GetLastError();
    // A break key pressed while the console waits for a line ends the read
    // with no bytes, flagged as aborted: stop is asked again, as after an
    // interrupted read on POSIX.
    if (got == 0 && error == ERROR_OPERATION_ABORTED) continue;
    if (done) return static_cast<long>(got);
    // The writing end of a pipe closed: the end of the input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    *error_text = windows::error_text(error);
    return -1;
  }
}

const char* close_request(int fd) noexcept {
  // A handle that was never open lost nothing here: every write to it has
  // failed and been reported already.
  const HANDLE to = handle(fd);
  if (to == nullptr || to == INVALID_HANDLE_VALUE) return nullptr;
  return CloseHandle(to) ? nullptr : windows::error_text(GetLastError());
}

bool write_startup_message(const char* message) noexcept {
  const HANDLE console =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (console == INVALID_HANDLE_VALUE) return false;
  write_handle(console, message, std::strlen(message));
  write_handle(console, "\r\n", 2);
  CloseHandle(console);
  return true;
}

}  // namespace fpshow
