// SPDX-License-Identifier: MIT
// The break keys on Windows: the console calls the control routine on a
// thread of its own, so the handler is held in an atomic. A closed pipe
// needs no setting here: WriteFile reports it as an error.
#include "platform/break_signals.hpp"

#include <windows.h>

#include <atomic>

#include "platform/windows_handles.hpp"

namespace fpshow {
namespace {

std::atomic<BreakHandler> break_handler{nullptr};

BOOL WINAPI on_console_control(DWORD event) { return windows::console_control(event); }

}  // namespace

int windows::console_control(unsigned long event) noexcept {
  BreakKey key;
  switch (event) {
    case CTRL_C_EVENT:
      key = BreakKey::kInterrupt;
      break;
    case CTRL_BREAK_EVENT:
      key = BreakKey::kQuit;
      break;
    default:
      return FALSE;
  }
  if (BreakHandler handler = break_handler.load()) handler(key);
  return TRUE;
}

void take_over_break_signals(BreakHandler handler) noexcept {
  break_handler.store(handler);
  SetConsoleCtrlHandler(on_console_control, TRUE);
}

void give_back_break_signals() noexcept {
  SetConsoleCtrlHandler(on_console_control, FALSE);
  break_handler.store(nullptr);
}

namespace {
// Takes the break keys while no run has them: the event is handled, and
// nothing else happens.
BOOL WINAPI pass_over_console_control(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}
}  // namespace

void settle_process_signals() noexcept { SetConsoleCtrlHandler(pass_over_console_control, TRUE); }

}  // namespace fpshow
