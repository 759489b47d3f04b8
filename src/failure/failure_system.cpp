#include "failure/failure_system.hpp"

#include <csignal>

#include "failure/failure_state.hpp"

namespace fpshow {
namespace {

bool started = false;
struct sigaction previous_interrupt;  // SIGINT, Ctrl-C
struct sigaction previous_quit;       // SIGQUIT, the terminal's other break key
struct sigaction previous_pipe;       // SIGPIPE

extern "C" void on_break_signal(int) { note_break(); }

void install(int signal_number, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // The read or write in progress goes on after a break.
  action.sa_flags = SA_RESTART;
  sigaction(signal_number, &action, previous);
}

}  // namespace

void note_break() noexcept {
  FailureState& state = failure_state();
  if (state.test(FailureState::kStatementActive)) state.set(FailureState::kBreakPending);
}

void start_failure_system() {
  if (started) return;
  started = true;
  failure_state().clear_all();
  install(SIGINT, on_break_signal, &previous_interrupt);
  install(SIGQUIT, on_break_signal, &previous_quit);
  // A closed pipe on standard output is a write failure to report, not a
  // silent end of the process.
  install(SIGPIPE, SIG_IGN, &previous_pipe);
}

void give_back_failure_system() noexcept {
  if (!started) return;
  started = false;
  sigaction(SIGQUIT, &previous_quit, nullptr);
  sigaction(SIGINT, &previous_interrupt, nullptr);
  sigaction(SIGPIPE, &previous_pipe, nullptr);
}

}  // namespace fpshow
