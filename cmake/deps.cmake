# Every dependency comes from Debian's packages (scripts/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(simdjson REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)

find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(asio_standalone INTERFACE)
target_include_directories(asio_standalone SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(asio_standalone INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(asio_standalone INTERFACE Threads::Threads)

# The window and sound backend; without these packages the program builds headless only.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)

if(CARD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(CARD_BENCH)
  find_package(benchmark REQUIRED)
endif()
