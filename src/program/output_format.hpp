// SPDX-License-Identifier: MIT
#pragma once
// How the values read are written: the dialogue's records, or one line per
// value for programs.

namespace fpshow {

enum class OutputFormat : unsigned char {
  kRecords,  // the three records of the dialogue
  kTsv,      // tab-separated values, a header line first
  kJson,     // JSON Lines: one object per line
};

}  // namespace fpshow
