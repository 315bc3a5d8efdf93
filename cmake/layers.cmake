# Every build checks that includes follow the layers (cmake/check_layers.cmake); a source that
# reaches past its layer fails the build before anything is compiled.
file(GLOB_RECURSE NOBRA_LAYERED_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/base/*.h ${PROJECT_SOURCE_DIR}/base/*.cpp
  ${PROJECT_SOURCE_DIR}/shell/*.h ${PROJECT_SOURCE_DIR}/shell/*.cpp
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
set(NOBRA_LAYERS_STAMP ${CMAKE_BINARY_DIR}/layers.stamp)
add_custom_command(
  OUTPUT ${NOBRA_LAYERS_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${NOBRA_LAYERS_STAMP}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${NOBRA_LAYERED_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking includes against the layers"
  VERBATIM)
add_custom_target(check_layers ALL DEPENDS ${NOBRA_LAYERS_STAMP})
add_dependencies(nobra_base check_layers)
