# The libFuzzer target over the JSON loading path: settings assets read through
# the resources (file, byte-order mark, parser, field mapper) and the JSON tool
# (re-indenting, records to and from text). ResourceJsonFuzz.sh builds it with
# clang++ from the sources of that path, all of them instrumented, and fuzzes it
# on the seeds in corpus/resource-json. Include this file from the top-level
# CMakeLists.txt after the engine and game folders:
#
#   include(tools/fuzz/ResourceJsonFuzz.cmake)
#
#   cmake --build <build> --target resource_json_fuzz    builds it (<build>/tools/fuzz/resource-json)
#   ctest -R resource_json_fuzz                          builds it and fuzzes it for a minute

find_program(FUZZ_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT FUZZ_CLANGXX)
  message(STATUS "clang++ not found: resource_json_fuzz is not built")
  return()
endif()
if(GAME_SANITIZE OR GAME_TSAN)
  # The fuzzer carries its own sanitizers; the plain build runs it once.
  message(STATUS "Sanitizer build: resource_json_fuzz is not run")
  return()
endif()

set(resource_json_fuzz_dir ${CMAKE_BINARY_DIR}/tools/fuzz/resource-json)
add_custom_target(resource_json_fuzz
  COMMAND ${CMAKE_COMMAND} -E env CLANGXX=${FUZZ_CLANGXX}
          ${CMAKE_CURRENT_LIST_DIR}/ResourceJsonFuzz.sh ${resource_json_fuzz_dir} 0
  COMMENT "Building resource_json_fuzz with clang++ and libFuzzer"
  VERBATIM)
add_test(NAME resource_json_fuzz
  COMMAND ${CMAKE_COMMAND} -E env CLANGXX=${FUZZ_CLANGXX}
          ${CMAKE_CURRENT_LIST_DIR}/ResourceJsonFuzz.sh ${resource_json_fuzz_dir} 60)
set_tests_properties(resource_json_fuzz PROPERTIES LABELS fuzz TIMEOUT 300)
