// SPDX-License-Identifier: MIT
#pragma once
// The break keys of the operating system and the broken-pipe signal, taken
// over for the run and given back at its end. The handler only records.
namespace fpshow {

enum class BreakKey {
  kInterrupt,  // Ctrl-C (SIGINT)
  kQuit,       // the terminal's other break key, Ctrl-\ (SIGQUIT), standing for Ctrl-Break
};

// Runs in signal context: may only touch lock-free atomics.
using BreakHandler = void (*)(BreakKey key) noexcept;

// Installs handler for both break keys and has a closed pipe on standard
// output reported as a write failure rather than ending the process.
// Remembers what it replaced. A break interrupts a read or write that is
// waiting (it returns EINTR instead of being restarted), so that a read can
// give up once a break is pending; write_request carries on with its write.
void take_over_break_signals(BreakHandler handler) noexcept;

// Restores what take_over_break_signals found, the break keys first.
void give_back_break_signals() noexcept;

// For the whole process, before anything else: a closed pipe or a file-size
// limit makes a write fail, reported as every write failure is, instead of
// ending the process by a signal; and a break key that comes while no run
// has taken the keys (after a run's report, while its copy goes to standard
// error and standard output is closed) is passed over, so that nothing cuts
// the end of the program short. take_over_break_signals and
// give_back_break_signals then work on top of this.
void settle_process_signals() noexcept;

}  // namespace fpshow
