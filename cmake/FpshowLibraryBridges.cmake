# SPDX-License-Identifier: MIT
# Configure checks for the C++20 library features the program uses. Each one
# the library lacks is supplied by src/numeric/library_bridges.hpp: its
# FPSHOW_BRIDGE_* definition names the stand-in in namespace std, and the
# header is forced into every source, so that no source changes for it.
# With a complete library (GCC's, a recent clang's) nothing is added.
include(CheckCXXSourceCompiles)

# The checks compile as the layers do, in C++20.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
check_cxx_source_compiles([[
#include <bit>
#include <cstdint>
constexpr std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
int main() { return one == 0x3F800000u ? 0 : 1; }
]] FPSHOW_HAS_BIT_CAST)
check_cxx_source_compiles([[
#include <charconv>
int main() {
  char text[64];
  double x = 0.1;
  float y = 0.1f;
  std::to_chars_result r = std::to_chars(text, text + 64, x);
  r = std::to_chars(text, text + 64, y);
  r = std::to_chars(text, text + 64, x, std::chars_format::fixed, 3);
  r = std::to_chars(text, text + 64, x, std::chars_format::scientific, 3);
  return r.ptr == text;
}
]] FPSHOW_HAS_FLOATING_TO_CHARS)
check_cxx_source_compiles([[
#include <charconv>
int main() {
  const char text[] = "0.1";
  double x = 0;
  float y = 0;
  std::from_chars_result r = std::from_chars(text, text + 3, x);
  r = std::from_chars(text, text + 3, y);
  return r.ptr == text;
}
]] FPSHOW_HAS_FLOATING_FROM_CHARS)
check_cxx_source_compiles([[
#include <memory>
int main() { return std::make_unique_for_overwrite<char[]>(4) ? 0 : 1; }
]] FPSHOW_HAS_MAKE_UNIQUE_FOR_OVERWRITE)
# The count of std::rotl and std::rotr is an int; a library that takes an
# unsigned count makes every call a sign conversion, an error under -Werror.
set(CMAKE_REQUIRED_FLAGS "-Wsign-conversion -Werror")
check_cxx_source_compiles([[
#include <bit>
int main(int argc, char**) { return static_cast<int>(std::rotl(1u, argc) + std::rotr(1u, argc)); }
]] FPSHOW_HAS_INT_ROTATE_COUNT)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_CXX_STANDARD)
unset(CMAKE_CXX_STANDARD_REQUIRED)

set(FPSHOW_LIBRARY_BRIDGES)
foreach(feature BIT_CAST:BIT_CAST FLOATING_TO_CHARS:TO_CHARS FLOATING_FROM_CHARS:FROM_CHARS
                MAKE_UNIQUE_FOR_OVERWRITE:MAKE_UNIQUE_FOR_OVERWRITE INT_ROTATE_COUNT:ROTATE)
  string(REPLACE ":" ";" pair ${feature})
  list(GET pair 0 check)
  list(GET pair 1 bridge)
  if(NOT FPSHOW_HAS_${check})
    list(APPEND FPSHOW_LIBRARY_BRIDGES ${bridge})
  endif()
endforeach()
if(FPSHOW_LIBRARY_BRIDGES)
  message(STATUS "Library features bridged: ${FPSHOW_LIBRARY_BRIDGES}")
  foreach(bridge IN LISTS FPSHOW_LIBRARY_BRIDGES)
    add_compile_definitions(FPSHOW_BRIDGE_${bridge})
  endforeach()
  add_compile_options(-include ${PROJECT_SOURCE_DIR}/src/numeric/library_bridges.hpp)
endif()
