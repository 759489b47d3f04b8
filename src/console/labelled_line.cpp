// SPDX-License-Identifier: MIT
#include "console/labelled_line.hpp"

namespace fpshow {

// Out of line: the line did not find room in the stream's buffer, and the
// write may send requests or fail.
void LabelledLine::write_own(std::size_t size) { standard_output().write(own_, size); }

}  // namespace fpshow
