// SPDX-License-Identifier: MIT
#include "platform/system_conventions.hpp"

#include <cstring>

namespace fpshow {

bool is_system_help_switch(const char* argument) noexcept {
  return std::strcmp(argument, "/?") == 0;
}

// The zip holds the manual beside the program, and README.txt to start.
const char* documentation_pointer() noexcept {
  return "Full documentation: fpshow.txt or fpshow.html, beside fpshow.exe;\n"
         "first steps in cmd and PowerShell: README.txt\n";
}

}  // namespace fpshow
