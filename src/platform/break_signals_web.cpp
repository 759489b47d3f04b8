// SPDX-License-Identifier: MIT
// A page has no break keys and no signals: a run always ends by itself.
#include "platform/break_signals.hpp"

namespace fpshow {

void take_over_break_signals(BreakHandler) noexcept {}

void give_back_break_signals() noexcept {}

void settle_process_signals() noexcept {}

}  // namespace fpshow
