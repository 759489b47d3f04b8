// SPDX-License-Identifier: MIT
#pragma once
// The endless cycle of the dialogue: prompt, read Y, analyse it, write its
// three records. It ends only through the failure entry.

namespace fpshow {

[[noreturn]] void run_conversion_cycle();

}  // namespace fpshow
