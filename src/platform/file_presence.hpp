// SPDX-License-Identifier: MIT
#pragma once
// Whether a name is that of a file, asked of the file system without
// opening it: for the hint that an operand which is no number may be a
// file meant as input.

namespace fpshow {

// True when the path names an existing file that is not a directory.
bool names_existing_file(const char* path) noexcept;

}  // namespace fpshow
