// SPDX-License-Identifier: MIT
#include "platform/console_window.hpp"

#include <windows.h>

#include <cstring>

#include "platform/windows_handles.hpp"

namespace fpshow {
namespace windows {

bool holds_console_window(unsigned long console_processes, bool input_is_console) noexcept {
  return console_processes == 1 && input_is_console;
}

}  // namespace windows

void hold_own_console_window() noexcept {
  DWORD processes[2];
  const DWORD count = GetConsoleProcessList(processes, 2);
  DWORD mode = 0;
  const bool input_is_console = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  if (!windows::holds_console_window(count, input_is_console)) return;
  // The console itself, whatever standard error is: every line written to
  // standard error names the program, and this one is not a message of it.
  const HANDLE output =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) return;
  static constexpr char kRequest[] = "Press Enter to close this window.";
  DWORD written = 0;
  const bool shown = WriteFile(output, kRequest, sizeof kRequest - 1, &written, nullptr) != 0;
  CloseHandle(output);
  if (!shown) return;
  // The console reads whole lines: the read returns when Enter is pressed.
  // A failed or empty read (the console gone, the end of its input) ends
  // the wait as well.
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char line[64];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(input, line, sizeof line, &got, nullptr) || got == 0) return;
    if (std::memchr(line, '\n', got) != nullptr || std::memchr(line, '\r', got) != nullptr) return;
  }
}

}  // namespace fpshow
