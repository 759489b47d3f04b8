// SPDX-License-Identifier: MIT
#include "console/large_requests.hpp"

#include "console/console_input.hpp"
#include "console/console_output.hpp"

namespace fpshow {

// One allocation holds both areas, left uninitialised; if it throws, neither stream has been
// switched yet.
LargeRequests::LargeRequests(std::size_t request_size)
    : storage_(
          std::make_unique_for_overwrite<char[]>(ConsoleInput::large_buffer_size(request_size) +
                                                 ConsoleOutput::large_buffer_size(request_size))) {
  standard_input().use_large_requests(storage_.get(), request_size);
  // The output area starts where the input area ends, so this offset must match the input size
  // allocated above.
  standard_output().use_large_requests(
      storage_.get() + ConsoleInput::large_buffer_size(request_size), request_size);
}

// This body runs before storage_ is destroyed, so both streams leave the memory before it is
// freed.
LargeRequests::~LargeRequests() {
  standard_input().use_own_buffer();
  standard_output().use_own_buffer();
}

}  // namespace fpshow
