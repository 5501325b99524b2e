# The first district's navigation mesh is baked at build time: the tool
# builds the district of resources/City/District.json with the game's own
# generator and writes resources/NavMeshes/District.bytes (not kept in git),
# which the game loads while the district's source hash matches. A changed
# parameter, project setting or generator runs the tool again; it rewrites
# the bake only when its bytes change, atomically, and records the run in a
# stamp of this build folder (the normal and the sanitizer builds share the
# source tree's bake but not their stamps).
add_executable(district_tool ${PROJECT_SOURCE_DIR}/tools/district/DistrictTool.cpp)
game_link_whole(district_tool content ${GAME_LIBRARIES} engine)
game_warnings(district_tool)

set(DISTRICT_BAKE ${PROJECT_SOURCE_DIR}/resources/NavMeshes/District.bytes)
set(DISTRICT_BAKE_STAMP ${CMAKE_BINARY_DIR}/tools/district/District.baked)
add_custom_command(
  OUTPUT ${DISTRICT_BAKE_STAMP}
  BYPRODUCTS ${DISTRICT_BAKE}
  COMMAND district_tool --resources ${PROJECT_SOURCE_DIR}/resources --stamp ${DISTRICT_BAKE_STAMP}
  DEPENDS district_tool
          ${PROJECT_SOURCE_DIR}/resources/City/District.json
          ${PROJECT_SOURCE_DIR}/resources/ProjectSettings.json
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Baking the district's navigation mesh"
  VERBATIM)
add_custom_target(district_navmesh ALL DEPENDS ${DISTRICT_BAKE_STAMP})

# The game and the tests that load the game scene need the bake.
foreach(target game content_tests app_tests)
  if(TARGET ${target})
    add_dependencies(${target} district_navmesh)
  endif()
endforeach()

# The shipped bake is current for the shipped parameters.
add_test(NAME district_bake_is_current
         COMMAND district_tool --resources ${PROJECT_SOURCE_DIR}/resources --check
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(district_bake_is_current PROPERTIES LABELS content)

# A current bake is not written again; a changed one replaces the old by a rename.
add_test(NAME district_bake_writes_only_changes
         COMMAND ${PROJECT_SOURCE_DIR}/tools/district/bake_writes_only_changes.sh $<TARGET_FILE:district_tool>
                 ${PROJECT_SOURCE_DIR}/resources)
set_tests_properties(district_bake_writes_only_changes PROPERTIES LABELS content)
