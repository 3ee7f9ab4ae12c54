# Project-wide warning and sanitizer flags, applied through card_options.
add_library(card_options INTERFACE)
target_compile_options(card_options INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor)
# Every program here runs threads (the network module's, the tests' servers): one threading
# flag on every line also keeps the shared compiled headers valid in every library.
find_package(Threads REQUIRED)
target_compile_options(card_options INTERFACE -pthread)
target_link_libraries(card_options INTERFACE Threads::Threads)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(card_options INTERFACE -Wshadow=local)
else()
  # screens overload their base's set-up hooks on purpose (clang builds only the fuzz targets)
  target_compile_options(card_options INTERFACE -Wno-overloaded-virtual)
endif()
if(CARD_WERROR)
  target_compile_options(card_options INTERFACE -Werror)
endif()
if(CARD_SANITIZE)
  # gcc leaves float-cast-overflow out of `undefined`: a number from outside turned into an
  # integer past its range is undefined too, so it is checked as well.
  target_compile_options(card_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                         -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  # A sanitizer report needs file and line, not variables: line tables alone, compressed, keep the
  # instrumented build tree small enough for a modest disk (the dev build keeps full debug info).
  set(CARD_SANITIZE_DEBUG_INFO "-g1" CACHE STRING "Debug info level of the sanitizer build (-g for a debugger's view)")
  target_compile_options(card_options INTERFACE ${CARD_SANITIZE_DEBUG_INFO} -gz=zlib)
  # The sanitizers' per-check data holds millions of pointers; as a position-dependent program
  # they need no relocation at start, which halves the start of every test process; their debug
  # sections are compressed, so a build tree takes a third less room.
  target_link_options(card_options INTERFACE -fsanitize=address,undefined,float-cast-overflow -no-pie
                      -Wl,--compress-debug-sections=zlib)
endif()
# The GCC builds (tests, dev, bench): thin archives name their members instead of copying them,
# so a build tree holds each object once, and mold links the large test programs in seconds
# rather than minutes. The clang fuzz build keeps its toolchain's own archiver and linker.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  find_program(CARD_MOLD mold)
  if(CARD_MOLD)
    target_link_options(card_options INTERFACE -fuse-ld=mold)
  endif()
endif()
if(CARD_TSAN)
  target_compile_options(card_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(card_options INTERFACE -fsanitize=thread)
endif()
if(CARD_FUZZ)
  # every library instrumented for coverage; only the targets link libFuzzer's main (fuzz/)
  target_compile_options(card_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(card_options INTERFACE -fsanitize=address,undefined)
endif()

# The headers nearly every file includes, compiled once per build tree (src/engine).
set(CARD_PCH_HEADERS
    <nlohmann/json.hpp> <fmt/format.h> <string> <vector> <map> <unordered_map> <memory> <functional>)

# Collects the sources below DIR into a library with the project's options; folders named after
# EXCLUDE are left to libraries of their own.
function(card_library NAME DIR)
  cmake_parse_arguments(PARSE_ARGV 2 _lib "" "" "EXCLUDE")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${DIR}/*.cpp)
  foreach(_sub IN LISTS _lib_EXCLUDE)
    list(FILTER _srcs EXCLUDE REGEX "^${DIR}/${_sub}/")
  endforeach()
  if(NOT _srcs)
    # a library whose folder has no sources yet still links
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_empty.cpp)
    file(WRITE ${_empty} "")
    set(_srcs ${_empty})
  endif()
  add_library(${NAME} STATIC ${_srcs})
  target_include_directories(${NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${NAME} PUBLIC card_options)
endfunction()
