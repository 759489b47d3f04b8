// SPDX-License-Identifier: MIT
// The order of the dialogue's read and write requests over an input of one
// number a line, for io_floor to make the same requests in the same order.
//
//   dialogue_schedule INPUT TURN_BYTES PROMPT_BYTES SCHEDULE
//     INPUT         the numbers, one a line, each ending in LF
//     TURN_BYTES    what a turn writes: the prompt and the three records
//     PROMPT_BYTES  the prompt's share of it
//     SCHEDULE      written: for each read request in turn, how many write
//                   requests of 128 bytes come before it since the last one
//                   (32-bit counts in the host's byte order)
//
// The dialogue reads 128 bytes whenever the next line does not end within
// what it has read, and before each read it writes every 128-byte block
// that its output has completed, all together; the first read is made after
// the first prompt, the last one meets the end of the input. Run it outside
// the timed runs: it reads the whole input and computes, the floor does not.
// Exit status 0; 1 when a file cannot be read or written; 2 on bad usage.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: dialogue_schedule INPUT TURN_BYTES PROMPT_BYTES SCHEDULE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "dialogue_schedule: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uint64_t turn_bytes = std::strtoull(argv[2], nullptr, 10);
  const std::uint64_t prompt_bytes = std::strtoull(argv[3], nullptr, 10);
  constexpr std::uint64_t kRequest = 128;

  std::vector<std::uint32_t> schedule;
  std::uint64_t sent = 0;     // write requests made
  std::uint64_t waiting = 0;  // made since the last read
  std::uint64_t filled = 0;   // input bytes read
  std::uint64_t at = 0;       // start of the next line
  for (std::uint64_t turn = 0;; ++turn) {
    // The prompt: the blocks its turn's output has completed are due.
    const std::uint64_t due = (turn * turn_bytes + prompt_bytes) / kRequest;
    waiting += due - sent;
    sent = due;
    // The line's LF must lie within what has been read.
    const std::size_t lf = text.find('\n', at);
    const std::uint64_t end = lf == std::string::npos ? text.size() : lf;
    bool more = true;
    while (more && end >= filled) {
      schedule.push_back(static_cast<std::uint32_t>(waiting));
      waiting = 0;
      more = filled < text.size();
      filled += filled + kRequest < text.size() ? kRequest : text.size() - filled;
    }
    if (lf == std::string::npos) break;  // the end of the input met
    at = end + 1;
  }
  std::ofstream out(argv[4], std::ios::binary);
  out.write(reinterpret_cast<const char*>(schedule.data()),
            static_cast<std::streamsize>(schedule.size() * sizeof schedule[0]));
  if (!out) {
    std::fprintf(stderr, "dialogue_schedule: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
