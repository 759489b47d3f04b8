// SPDX-License-Identifier: MIT
// The Windows platform layer on real Win32 objects, run under wine in CI:
// pipes and files move bytes untranslated, a closed pipe reads as the end of
// the input and writes as "Broken pipe", and the console control routine
// enters the break handler with the right key. A plain program (no test
// library is cross-built): it names each failed check and exits 1.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/break_signals.hpp"
#include "platform/console_window.hpp"
#include "platform/system_conventions.hpp"
#include "platform/system_io.hpp"
#include "platform/windows_handles.hpp"

namespace {

// Shared by all the checks below. A failed check adds one and the run goes on, so a single run
// reports later failures too; main reads the total only after the last test.
int failures = 0;

void check(bool holds, const char* what) {
  if (!holds) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

// Null is a legitimate value here: write_request returns it for success. strcmp runs only when
// both texts exist; otherwise the pointers are compared, which holds only if both are null.
void check_text(const char* got, const char* expected, const char* what) {
  const bool same =
      got != nullptr && expected != nullptr ? std::strcmp(got, expected) == 0 : got == expected;
  if (!same) {
    std::printf("FAILED: %s: got \"%s\", expected \"%s\"\n", what, got ? got : "(none)",
                expected ? expected : "(none)");
    ++failures;
  }
}

// The descriptor takes ownership of the handle: _close on it closes the handle as well, so a
// wrapped handle must not also go to CloseHandle.
int descriptor_of(HANDLE handle, int flags) {
  return _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags);
}

void reads_a_pipe_to_its_end() {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  check(CreatePipe(&read_end, &write_end, nullptr, 0) != 0, "pipe created");
  // Twelve bytes that a text-mode read would alter or stop at: CR LF, a doubled CR, 0x1A and a
  // NUL. The literal is split after \x1a because the following 2 would otherwise be read as
  // another hex digit.
  const char sent_bytes[] =
      "1.5\r\n\x1a"
      "2\r\r\n\x00z";
  // The length is given explicitly; built from the pointer alone, the string would end at the NUL,
  // after 10 of the 12 bytes.
  const std::string sent(sent_bytes, sizeof sent_bytes - 1);
  DWORD written = 0;
  WriteFile(write_end, sent.data(), static_cast<DWORD>(sent.size()), &written, nullptr);
  // With the only writing handle closed, the loop below can reach the end of the input; left open,
  // the read after the last byte would wait forever.
  CloseHandle(write_end);
  const int fd = descriptor_of(read_end, _O_RDONLY | _O_BINARY);
  check(!fpshow::is_terminal(fd), "a pipe is not a console");
  char buffer[128];
  std::string got;
  const char* error_text = nullptr;
  long count;
  // A read may return fewer bytes than asked for, so the pieces are joined. count outlives the
  // loop to tell the end of the input (0) from an error (negative).
  while ((count = fpshow::read_request(fd, buffer, sizeof buffer, &error_text)) > 0) {
    got.append(buffer, static_cast<std::size_t>(count));
  }
  check(count == 0, "a pipe whose writer closed reads as the end of the input");
  check(got == sent, "pipe bytes arrive untranslated");
  _close(fd);
}

void writes_to_a_closed_pipe_fail_as_broken_pipe() {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  CreatePipe(&read_end, &write_end, nullptr, 0);
  CloseHandle(read_end);
  const int fd = descriptor_of(write_end, _O_WRONLY | _O_BINARY);
  check_text(fpshow::write_request(fd, "1.5\r\n", 5), "Broken pipe",
             "write to a pipe without a reader");
  _close(fd);
}

void files_keep_every_byte() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // With 0 as its number argument this call picks an unused name and creates the file, which
  // CREATE_ALWAYS then opens and truncates.
  GetTempFileNameA(folder, "fps", 0, path);
  const HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
  const int fd = descriptor_of(file, _O_RDWR);  // text mode for the C run-time: not used
  check(!fpshow::is_terminal(fd), "a file is not a console");
  const char bytes[] = "a\nb\r\nc\r\x1a\n";
  check_text(fpshow::write_request(fd, bytes, sizeof bytes - 1), nullptr, "write to a file");
  // Writing left the file position after the 9 bytes; without this move the read would start at
  // the end and find nothing.
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  char back[32] = {};
  const char* error_text = nullptr;
  check(fpshow::read_request(fd, back, sizeof back, &error_text) ==
            static_cast<long>(sizeof bytes - 1),
        "the file holds as many bytes as were written");
  check(std::memcmp(back, bytes, sizeof bytes - 1) == 0, "file bytes come back untranslated");
  // This also closes the file's handle. It has to come before the deletion, since the file was
  // opened with no sharing.
  _close(fd);
  DeleteFileA(path);
}

void errors_read_as_on_posix() {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  CreatePipe(&read_end, &write_end, nullptr, 0);
  const int fd = descriptor_of(read_end, _O_RDONLY | _O_BINARY);
  check_text(fpshow::write_request(fd, "x", 1), "Bad file descriptor",
             "write to the reading end of a pipe");
  _close(fd);
  CloseHandle(write_end);
  const struct {
    unsigned long error;
    const char* text;
  } cases[] = {
      {ERROR_BROKEN_PIPE, "Broken pipe"},
      {ERROR_NO_DATA, "Broken pipe"},
      {ERROR_DISK_FULL, "No space left on device"},
      {ERROR_HANDLE_DISK_FULL, "No space left on device"},
      {ERROR_INVALID_HANDLE, "Bad file descriptor"},
      {ERROR_GEN_FAILURE, "Input/output error"},
  };
  for (const auto& c : cases) {
    check_text(fpshow::windows::error_text(c.error), c.text, "text of a Win32 error");
  }
}

// The start-up message goes to the console when there is one; without one
// nothing is written (the layer above then uses standard error): standard
// error is a pipe here, read back.
void startup_message_goes_to_the_console_only() {
  // CONOUT$ names the console itself, so opening it succeeds even when standard output is
  // redirected.
  const HANDLE console = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  const bool has_console = console != INVALID_HANDLE_VALUE;
  if (has_console) CloseHandle(console);
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  CreatePipe(&read_end, &write_end, nullptr, 0);
  const HANDLE standard_error = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, write_end);
  const bool written = fpshow::write_startup_message("Not enough memory");
  SetStdHandle(STD_ERROR_HANDLE, standard_error);
  // Closing the last writing handle lets ReadFile return at once with count 0 when nothing was
  // written, instead of waiting.
  CloseHandle(write_end);
  char got[64] = {};
  DWORD count = 0;
  ReadFile(read_end, got, sizeof got - 1, &count, nullptr);
  CloseHandle(read_end);
  check(written == has_console, "start-up message written exactly when there is a console");
  check(std::string(got, count).empty(), "start-up message never on standard error");
}

// Atomic because the system runs console control routines on a thread of its own. The counts are
// never reset, so the checks below compare running totals.
std::atomic<int> interrupts{0};
std::atomic<int> quits{0};

void record_break(fpshow::BreakKey key) noexcept {
  (key == fpshow::BreakKey::kInterrupt ? interrupts : quits).fetch_add(1);
}

void console_control_enters_the_break_handler() {
  fpshow::take_over_break_signals(record_break);
  // The routine is called directly, with no real console event raised. A nonzero result means the
  // event was handled; zero passes it on to the next handler.
  check(fpshow::windows::console_control(CTRL_C_EVENT) != 0, "Ctrl-C is handled");
  check(interrupts == 1 && quits == 0, "Ctrl-C is the interrupt key");
  check(fpshow::windows::console_control(CTRL_BREAK_EVENT) != 0, "Ctrl-Break is handled");
  check(interrupts == 1 && quits == 1, "Ctrl-Break is the quit key");
  check(fpshow::windows::console_control(CTRL_CLOSE_EVENT) == 0,
        "closing the console is left to the system");
  check(interrupts == 1 && quits == 1, "closing the console is no break");
  fpshow::give_back_break_signals();
  // The result is ignored here; only the interrupt count matters, and it must stay at 1.
  fpshow::windows::console_control(CTRL_C_EVENT);
  check(interrupts == 1, "no break handler after the break keys are given back");
}

// The console window is held open only for a console the program has alone
// (the system made it for the program and closes it with it) and reads
// from; a console shared with cmd, PowerShell or another program is not.
void console_window_is_held_for_an_own_console_only() {
  const struct {
    unsigned long processes;
    bool input_is_console;
    bool held;
    const char* what;
  } cases[] = {
      {1, true, true, "double-click: own console, read from it"},
      {1, false, false, "own console, input redirected: nobody to answer"},
      {2, true, false, "console shared with the shell that started it"},
      {3, true, false, "console shared with a shell and a parent program"},
      {0, true, false, "failed query"},
  };
  for (const auto& c : cases) {
    check(fpshow::windows::holds_console_window(c.processes, c.input_is_console) == c.held, c.what);
  }
  // Under a console shared with the test's runner, or none, nothing is
  // waited for: this returns at once, with standard input untouched.
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  CreatePipe(&read_end, &write_end, nullptr, 0);
  const HANDLE standard_input = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, read_end);
  DWORD written = 0;
  WriteFile(write_end, "x\n", 2, &written, nullptr);
  fpshow::hold_own_console_window();
  SetStdHandle(STD_INPUT_HANDLE, standard_input);
  DWORD left = 0;
  check(PeekNamedPipe(read_end, nullptr, 0, nullptr, &left, nullptr) != 0 && left == 2,
        "a redirected input is not read at the end");
  CloseHandle(write_end);
  CloseHandle(read_end);
}

void help_follows_the_conventions_of_windows() {
  check(fpshow::is_system_help_switch("/?"), "/? is help");
  check(!fpshow::is_system_help_switch("/"), "/ is not help");
  check(!fpshow::is_system_help_switch("/??"), "/?? is not help");
  check(!fpshow::is_system_help_switch("-?"), "-? is not help");
  check_text(fpshow::documentation_pointer(),
             "Full documentation: fpshow.txt or fpshow.html, beside fpshow.exe;\n"
             "first steps in cmd and PowerShell: README.txt\n",
             "the help names the zip's manual");
}

}  // namespace

int main() {
  reads_a_pipe_to_its_end();
  writes_to_a_closed_pipe_fail_as_broken_pipe();
  files_keep_every_byte();
  errors_read_as_on_posix();
  console_control_enters_the_break_handler();
  startup_message_goes_to_the_console_only();
  console_window_is_held_for_an_own_console_only();
  help_follows_the_conventions_of_windows();
  std::printf("%s\n", failures == 0 ? "all checks passed" : "checks failed");
  return failures == 0 ? 0 : 1;
}
