# One library per code folder, with its tests in <folder>/tests as one executable.
#
#   game_folder(<name> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
#
# Sources are every .cpp under the folder except its tests/ folder; the include
# root is the repository root, so headers are included as "engine/core/Log.hpp".

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(GAME_SANITIZE OR GAME_TSAN)
    # GCC's flow analysis gives false "may be used uninitialized" reports
    # under the sanitizers' instrumentation.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

function(game_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(NOT sources)
    # A folder with no sources yet builds as an empty library.
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE ${sources} "")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  game_warnings(${name})

  set_property(GLOBAL PROPERTY GAME_FOLDER_DEPS_${name} ${ARG_DEPS})

  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
  if(test_sources)
    add_executable(${name}_tests ${test_sources})
    target_link_libraries(${name}_tests PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
    game_warnings(${name}_tests)
    set_property(GLOBAL APPEND PROPERTY GAME_FOLDERS_WITH_TESTS ${name})
    include(GoogleTest)
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${name})
  endif()
endfunction()

# Links the given game libraries whole, so that their self-registering types
# (reflection entries, scene and template builders) are never dropped.
# The libraries may also come in again through other targets' dependencies;
# an archive already taken whole adds nothing there.
function(game_link_whole target)
  set(archives "")
  foreach(lib ${ARGN})
    list(APPEND archives "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive ${ARGN})
endfunction()

# The game folders that `name` uses, directly or through the folders it uses,
# in the order they are first met (`name` itself first).
function(game_folder_closure name out)
  set(closure ${name})
  set(queue ${name})
  while(queue)
    list(POP_FRONT queue current)
    get_property(deps GLOBAL PROPERTY GAME_FOLDER_DEPS_${current})
    foreach(dep ${deps})
      if(TARGET ${dep} AND NOT dep IN_LIST closure)
        get_target_property(kind ${dep} TYPE)
        if(kind STREQUAL "STATIC_LIBRARY" AND NOT dep MATCHES "::")
          list(APPEND closure ${dep})
          list(APPEND queue ${dep})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Links each folder's tests with the folder and every folder it uses, and
# nothing else: a test that needs an undeclared folder does not link. Call
# once, after every folder is added.
function(game_link_folder_tests)
  get_property(folders GLOBAL PROPERTY GAME_FOLDERS_WITH_TESTS)
  foreach(name ${folders})
    game_folder_closure(${name} closure)
    game_link_whole(${name}_tests ${closure})
  endforeach()
endfunction()
