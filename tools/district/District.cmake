# The first district's navigation mesh is baked at build time: the tool
# builds the district of resources/City/District.json with the game's own
# generator and writes resources/NavMeshes/District.bytes (not kept in git),
# which the game loads while the district's source hash matches. A changed
# parameter, project setting or generator rebuilds it.
add_executable(district_tool ${PROJECT_SOURCE_DIR}/tools/district/DistrictTool.cpp)
game_link_whole(district_tool content ${GAME_LIBRARIES} engine)
game_warnings(district_tool)

set(DISTRICT_BAKE ${PROJECT_SOURCE_DIR}/resources/NavMeshes/District.bytes)
add_custom_command(
  OUTPUT ${DISTRICT_BAKE}
  COMMAND district_tool --resources ${PROJECT_SOURCE_DIR}/resources
  DEPENDS district_tool
          ${PROJECT_SOURCE_DIR}/resources/City/District.json
          ${PROJECT_SOURCE_DIR}/resources/ProjectSettings.json
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Baking the district's navigation mesh"
  VERBATIM)
add_custom_target(district_navmesh ALL DEPENDS ${DISTRICT_BAKE})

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
