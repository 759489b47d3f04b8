// SPDX-License-Identifier: MIT
#include "platform/break_signals.hpp"

#include <csignal>

namespace fpshow {
namespace {

BreakHandler break_handler = nullptr;
struct sigaction previous_interrupt;  // SIGINT
struct sigaction previous_quit;       // SIGQUIT
struct sigaction previous_pipe;       // SIGPIPE

extern "C" void on_interrupt_signal(int) {
  // Copied once, so the test and the call use the same pointer.
  if (BreakHandler handler = break_handler) handler(BreakKey::kInterrupt);
}

extern "C" void on_quit_signal(int) {
  if (BreakHandler handler = break_handler) handler(BreakKey::kQuit);
}

// The whole former action, with its flags and mask, goes to previous for give_back_break_signals.
void install(int signal_number, void (*handler)(int), struct sigaction* previous) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting for input must come back to its caller.
  action.sa_flags = 0;
  sigaction(signal_number, &action, previous);
}

}  // namespace

void take_over_break_signals(BreakHandler handler) noexcept {
  // Stored before the signals are installed, so that a break arriving at once finds its handler.
  break_handler = handler;
  install(SIGINT, on_interrupt_signal, &previous_interrupt);
  install(SIGQUIT, on_quit_signal, &previous_quit);
  // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE.
  install(SIGPIPE, SIG_IGN, &previous_pipe);
}

// Needs an earlier take_over_break_signals, which fills the saved actions.
void give_back_break_signals() noexcept {
  sigaction(SIGQUIT, &previous_quit, nullptr);
  sigaction(SIGINT, &previous_interrupt, nullptr);
  sigaction(SIGPIPE, &previous_pipe, nullptr);
  // Cleared last, once neither break signal leads here.
  break_handler = nullptr;
}

}  // namespace fpshow
