// SPDX-License-Identifier: MIT
// names_existing_file by the file's attributes: the file is looked up,
// never opened.
#include "platform/file_presence.hpp"

#include <windows.h>

namespace fpshow {

bool names_existing_file(const char* path) noexcept {
  if (path[0] == '\0') return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace fpshow
