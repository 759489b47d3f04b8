// SPDX-License-Identifier: MIT
// names_existing_file by stat(): the file is looked up, never opened.
#include "platform/file_presence.hpp"

#include <sys/stat.h>

namespace fpshow {

bool names_existing_file(const char* path) noexcept {
  struct stat status {};
  return path[0] != '\0' && stat(path, &status) == 0 && !S_ISDIR(status.st_mode);
}

}  // namespace fpshow
