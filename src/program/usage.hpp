// SPDX-License-Identifier: MIT
#pragma once
// The program's texts about itself: --help, --version and the usage errors.
// Each function writes its text and returns the exit status.
#include <string>

namespace fpshow {

inline constexpr int kExitUsage = 2;

// The help text, composed from the option table.
std::string help_text();
std::string version_text();

// The help text on standard output: status 0, or 1 when it cannot be written.
int show_help();
// The version and licence lines on standard output: status 0, or 1.
int show_version();
// Each line of the message after "fpshow: ", then the pointer to --help, on
// standard error: status 2.
int show_usage_error(const std::string& message);

}  // namespace fpshow
