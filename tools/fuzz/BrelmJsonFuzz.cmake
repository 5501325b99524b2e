# The libFuzzer target over the annotated JSON reader (BrelmSerializier) and
# the stored profile's reads. It is built with clang++ directly, whatever
# compiler the project uses, from the sources it exercises plus the engine
# library (which needs no sanitizer of its own). Include this file from the
# top-level CMakeLists.txt after the engine and game folders:
#
#   include(tools/fuzz/BrelmJsonFuzz.cmake)
#
#   cmake --build <build> --target brelm_json_fuzz       builds it
#   cmake --build <build> --target brelm_json_fuzz_run   fuzzes for FUZZ_SECONDS
#   ctest -L fuzz                                        builds it, a minute on the seeds

find_program(FUZZ_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT FUZZ_CLANGXX)
  message(STATUS "clang++ not found: brelm_json_fuzz is not built")
  return()
endif()
if(GAME_SANITIZE OR GAME_TSAN)
  # The engine archive would carry GCC's sanitizer runtime into clang's.
  message(STATUS "Sanitizer build: brelm_json_fuzz is not built")
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_BULLET REQUIRED bullet)

set(FUZZ_SECONDS 60 CACHE STRING "How long brelm_json_fuzz_run fuzzes, in seconds")
set(brelm_fuzz_dir ${CMAKE_BINARY_DIR}/tools/fuzz)
set(brelm_fuzz ${brelm_fuzz_dir}/brelm_json_fuzz)
set(brelm_fuzz_sources
  ${CMAKE_CURRENT_LIST_DIR}/BrelmJsonFuzz.cpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/AnnotatedJson.cpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/BrelmTypes.cpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/BrelmSerializier.cpp
  ${PROJECT_SOURCE_DIR}/foundation/time/RoundTripDate.cpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/BaseProfile.cpp)
set(brelm_fuzz_headers
  ${PROJECT_SOURCE_DIR}/foundation/profile/AnnotatedJson.hpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/BrelmTypes.hpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/BrelmSerializier.hpp
  ${PROJECT_SOURCE_DIR}/foundation/time/RoundTripDate.hpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/BaseProfile.hpp
  ${PROJECT_SOURCE_DIR}/foundation/common/EnumDescription.hpp
  ${PROJECT_SOURCE_DIR}/foundation/common/OrderedMap.hpp
  ${PROJECT_SOURCE_DIR}/foundation/profile/SystemSettingsList.hpp)

file(MAKE_DIRECTORY ${brelm_fuzz_dir})
add_custom_command(OUTPUT ${brelm_fuzz}
  COMMAND ${FUZZ_CLANGXX} -std=c++20 -O1 -g -Wall -Wextra -Werror -fno-omit-frame-pointer -ffp-contract=off
          -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
          -I${PROJECT_SOURCE_DIR} ${brelm_fuzz_sources} $<TARGET_FILE:engine>
          -lsqlite3 -lfmt -lcurl ${FUZZ_BULLET_LDFLAGS}
          ${DETOUR_TILE_CACHE_LIBRARY} ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY} -pthread -o ${brelm_fuzz}
  DEPENDS ${brelm_fuzz_sources} ${brelm_fuzz_headers} engine
  COMMENT "Building brelm_json_fuzz with clang++ and libFuzzer"
  VERBATIM)
add_custom_target(brelm_json_fuzz DEPENDS ${brelm_fuzz})
add_custom_target(brelm_json_fuzz_run
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/BrelmJsonFuzz.sh ${brelm_fuzz} ${FUZZ_SECONDS}
  WORKING_DIRECTORY ${brelm_fuzz_dir}
  DEPENDS brelm_json_fuzz
  USES_TERMINAL)

add_test(NAME brelm_json_fuzz_build
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target brelm_json_fuzz)
add_test(NAME brelm_json_fuzz_seeds
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/BrelmJsonFuzz.sh ${brelm_fuzz} 60
  WORKING_DIRECTORY ${brelm_fuzz_dir})
set_tests_properties(brelm_json_fuzz_build PROPERTIES FIXTURES_SETUP brelm_fuzz LABELS fuzz TIMEOUT 600)
set_tests_properties(brelm_json_fuzz_seeds PROPERTIES FIXTURES_REQUIRED brelm_fuzz LABELS fuzz TIMEOUT 300)
