# The first district's road maps are baked at build time: the tool lays out
# the car and sidewalk node networks of the district of
# resources/City/District.json with the game's own generator, bakes them and
# writes resources/City/RoadMapCars.json and RoadMapPedestrians.json when
# their content changed. A changed parameter or generator rebakes them.
add_executable(roads_tool ${PROJECT_SOURCE_DIR}/tools/roads/RoadsTool.cpp)
game_link_whole(roads_tool content ${GAME_LIBRARIES} engine)
game_warnings(roads_tool)

# A stamp stands for the bake, because an unchanged map is not rewritten.
set(ROADS_STAMP ${CMAKE_BINARY_DIR}/roads_bake.stamp)
add_custom_command(
  OUTPUT ${ROADS_STAMP}
  COMMAND roads_tool --resources ${PROJECT_SOURCE_DIR}/resources
  COMMAND ${CMAKE_COMMAND} -E touch ${ROADS_STAMP}
  DEPENDS roads_tool ${PROJECT_SOURCE_DIR}/resources/City/District.json
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Baking the district's road maps"
  VERBATIM)
add_custom_target(district_road_maps ALL DEPENDS ${ROADS_STAMP})

foreach(target game content_tests app_tests)
  if(TARGET ${target})
    add_dependencies(${target} district_road_maps)
  endif()
endforeach()

# The shipped road maps are current for the shipped parameters.
add_test(NAME district_road_maps_are_current
         COMMAND roads_tool --resources ${PROJECT_SOURCE_DIR}/resources --check
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(district_road_maps_are_current PROPERTIES LABELS content)
