# The value tests alone, over the engine alone: the value memory as it ships (an optimised build
# without the address sanitizer, whose poisoning changes the allocation paths) and under the
# thread sanitizer (chunks built on one thread and released on another). scripts/test_values.sh
# builds and runs both.
set(_value_tests value_memory_test value_object_test value_parse_test value_test)
list(TRANSFORM _value_tests PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/tests/engine/)
list(TRANSFORM _value_tests APPEND .cpp)
add_executable(test_values ${_value_tests} ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/source_root.cpp)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/tests/support/source_root.cpp PROPERTIES
                            COMPILE_DEFINITIONS CARD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_include_directories(test_values PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_values PRIVATE engine GTest::gtest_main Threads::Threads)
gtest_discover_tests(test_values DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 120)
