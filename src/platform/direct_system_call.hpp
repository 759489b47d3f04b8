// SPDX-License-Identifier: MIT
#pragma once
// One read(2) or write(2). On x86-64 Linux it is made with the processor's
// system-call instruction: through the C library each request returns from
// a wrapper whose return the system call has left unpredicted, a
// mispredicted branch on every request, about a twentieth of a turn.
// Elsewhere, and in sanitizer builds (whose interceptors check the calls),
// it is the C library's call.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define FPSHOW_SANITIZED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FPSHOW_SANITIZED_BUILD 1
#endif

// x86-64 with 64-bit pointers only: the x32 ABI numbers its calls otherwise.
#if defined(__linux__) && defined(__x86_64__) && !defined(__ILP32__) && \
    !defined(FPSHOW_SANITIZED_BUILD)
#define FPSHOW_DIRECT_SYSTEM_CALLS 1
#endif

namespace fpshow {

#ifdef FPSHOW_DIRECT_SYSTEM_CALLS
namespace direct {

// The system call with three arguments: its result, or -errno on failure
// (the kernel returns -4095 to -1 for an error).
inline long system_call(long number, long first, long second, long third) noexcept {
  long result;
  asm volatile("syscall"
               : "=a"(result)
               : "0"(number), "D"(first), "S"(second), "d"(third)
               : "rcx", "r11", "memory");
  return result;
}

inline constexpr long kRead = 0;
inline constexpr long kWrite = 1;

// A read or write as the C library's call gives it: the count, or -1 with
// errno set.
inline long transfer(long number, int fd, const void* data, std::size_t size) noexcept {
  const long result =
      system_call(number, fd, reinterpret_cast<long>(data), static_cast<long>(size));
  if (result >= 0) return result;
  errno = static_cast<int>(-result);
  return -1;
}

}  // namespace direct
#endif

// The count read, 0 at the end, or -1 with errno set.
inline long system_read(int fd, void* data, std::size_t size) noexcept {
#ifdef FPSHOW_DIRECT_SYSTEM_CALLS
  return direct::transfer(direct::kRead, fd, data, size);
#else
  return ::read(fd, data, size);
#endif
}

// The count written, or -1 with errno set.
inline long system_write(int fd, const void* data, std::size_t size) noexcept {
#ifdef FPSHOW_DIRECT_SYSTEM_CALLS
  return direct::transfer(direct::kWrite, fd, data, size);
#else
  return ::write(fd, data, size);
#endif
}

}  // namespace fpshow
