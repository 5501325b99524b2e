# The libFuzzer targets over the text resources of the quests and the
# interface: the quest definitions reader (QuestDefinitionsFuzz.cpp) and the
# localisation table reader (LocalizationTableFuzz.cpp). Each is built with
# clang++ from the sources it exercises (instrumented) plus the game and
# engine libraries of the normal build (which need no sanitizer of their own).
# Include this file from the top-level CMakeLists.txt after the engine and
# game folders:
#
#   include(tools/fuzz/QuestTextFuzz.cmake)
#
#   cmake --build <build> --target quest_definitions_fuzz      builds it
#   cmake --build <build> --target localization_table_fuzz     builds it
#   ctest -L fuzz                                               builds them, a minute each on the seeds

find_program(FUZZ_CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT FUZZ_CLANGXX)
  message(STATUS "clang++ not found: the quest and localisation fuzz targets are not built")
  return()
endif()
if(GAME_SANITIZE OR GAME_TSAN)
  message(STATUS "Sanitizer build: the quest and localisation fuzz targets are not built")
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_BULLET REQUIRED bullet)

set(text_fuzz_dir ${CMAKE_BINARY_DIR}/tools/fuzz)
file(MAKE_DIRECTORY ${text_fuzz_dir})
set(text_fuzz_flags -std=c++20 -O1 -g -Wall -Wextra -Werror -fno-omit-frame-pointer -ffp-contract=off
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I${PROJECT_SOURCE_DIR})
set(text_fuzz_libs -lsqlite3 -lfmt -lcurl ${FUZZ_BULLET_LDFLAGS}
    ${DETOUR_TILE_CACHE_LIBRARY} ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY} -pthread)

# name: the target; SOURCES: compiled with the fuzzer; LIBRARIES: game and engine libraries linked as they are.
function(text_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBRARIES" ${ARGN})
  set(binary ${text_fuzz_dir}/${name})
  set(archives "")
  foreach(lib ${ARG_LIBRARIES})
    list(APPEND archives "$<TARGET_FILE:${lib}>")
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/quests/*.hpp ${PROJECT_SOURCE_DIR}/ui/*.hpp
       ${PROJECT_SOURCE_DIR}/foundation/*.hpp)
  add_custom_command(OUTPUT ${binary}
    COMMAND ${FUZZ_CLANGXX} ${text_fuzz_flags} ${ARG_SOURCES}
            -Wl,--start-group ${archives} -Wl,--end-group ${text_fuzz_libs} -o ${binary}
    DEPENDS ${ARG_SOURCES} ${headers} ${ARG_LIBRARIES}
    COMMENT "Building ${name} with clang++ and libFuzzer"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${binary})
  add_test(NAME ${name}_build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  add_test(NAME ${name}_seeds
    COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/TextFuzz.sh ${binary} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/corpus/${ARG_CORPUS} 60
    WORKING_DIRECTORY ${text_fuzz_dir})
  set_tests_properties(${name}_build PROPERTIES FIXTURES_SETUP ${name} LABELS fuzz TIMEOUT 600)
  set_tests_properties(${name}_seeds PROPERTIES FIXTURES_REQUIRED ${name} LABELS fuzz TIMEOUT 300)
endfunction()

file(GLOB_RECURSE quest_fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/quests/*.cpp)
list(FILTER quest_fuzz_sources EXCLUDE REGEX "/tests/")
text_fuzz_target(quest_definitions_fuzz
  CORPUS quest-definitions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuestDefinitionsFuzz.cpp ${quest_fuzz_sources}
  LIBRARIES ui foundation player economy city world weapons vehicles camera services engine)

text_fuzz_target(localization_table_fuzz
  CORPUS localization-table
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocalizationTableFuzz.cpp
          ${PROJECT_SOURCE_DIR}/ui/localization/LocalizationFileManager.cpp
          ${PROJECT_SOURCE_DIR}/ui/localization/LocalizationUtils.cpp
  LIBRARIES engine)
