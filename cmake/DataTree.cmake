# The data tree installed beside every executable: the committed files under data/
# and the standard nodesets taken from the pinned npm package (never committed).
set(ORVA_NODESET_PACKAGE ${CMAKE_SOURCE_DIR}/node_modules/node-opcua-nodesets/nodesets)

file(GLOB_RECURSE ORVA_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
# The code templates are installed apart (below): one source folder serves several template folders.
list(FILTER ORVA_DATA_FILES EXCLUDE REGEX "^codegen/")
set(ORVA_DATA_OUTPUTS)
foreach(f ${ORVA_DATA_FILES})
  add_custom_command(
    OUTPUT ${ORVA_BIN_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${f} ${ORVA_BIN_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${f}
    COMMENT "Installing data/${f}")
  list(APPEND ORVA_DATA_OUTPUTS ${ORVA_BIN_DIR}/${f})
endforeach()

if(NOT EXISTS ${ORVA_NODESET_PACKAGE})
  message(FATAL_ERROR "Standard nodesets not found in ${ORVA_NODESET_PACKAGE}; run scripts/setup.sh (npm ci) first")
endif()
# Only the current files: the package's 1.02 folder holds superseded copies.
file(GLOB ORVA_NODESET_XML CONFIGURE_DEPENDS ${ORVA_NODESET_PACKAGE}/*.xml ${ORVA_NODESET_PACKAGE}/UANodeSet.xsd)
foreach(p ${ORVA_NODESET_XML})
  get_filename_component(n ${p} NAME)
  add_custom_command(
    OUTPUT ${ORVA_BIN_DIR}/nodeset/${n}
    COMMAND ${CMAKE_COMMAND} -E copy ${p} ${ORVA_BIN_DIR}/nodeset/${n}
    DEPENDS ${p})
  list(APPEND ORVA_DATA_OUTPUTS ${ORVA_BIN_DIR}/nodeset/${n})
endforeach()

# The C++ server templates: one folder per SDK release. The texts they share live once in
# data/codegen/gen_template_vz_r410; data/codegen/gen_template_vz_r410_<n> holds the files of release
# <n> that differ (a file there replaces the shared one). Each folder also gets the standard nodeset.
set(ORVA_CPP_TEMPLATE_SHARED ${CMAKE_SOURCE_DIR}/data/codegen/gen_template_vz_r410)
file(GLOB ORVA_CPP_TEMPLATE_SHARED_FILES CONFIGURE_DEPENDS RELATIVE ${ORVA_CPP_TEMPLATE_SHARED}
     ${ORVA_CPP_TEMPLATE_SHARED}/*)
foreach(release 3 4 5)
  set(folder gen_template_vz_r410_${release})
  set(own ${CMAKE_SOURCE_DIR}/data/codegen/${folder})
  file(GLOB own_files CONFIGURE_DEPENDS RELATIVE ${own} ${own}/*)
  set(sources)
  foreach(f ${ORVA_CPP_TEMPLATE_SHARED_FILES})
    if(NOT EXISTS ${own}/${f})
      list(APPEND sources ${ORVA_CPP_TEMPLATE_SHARED}/${f})
    endif()
  endforeach()
  foreach(f ${own_files})
    list(APPEND sources ${own}/${f})
  endforeach()
  list(APPEND sources ${ORVA_NODESET_PACKAGE}/Opc.Ua.NodeSet2.xml)
  foreach(p ${sources})
    get_filename_component(n ${p} NAME)
    add_custom_command(
      OUTPUT ${ORVA_BIN_DIR}/${folder}/${n}
      COMMAND ${CMAKE_COMMAND} -E copy ${p} ${ORVA_BIN_DIR}/${folder}/${n}
      DEPENDS ${p})
    list(APPEND ORVA_DATA_OUTPUTS ${ORVA_BIN_DIR}/${folder}/${n})
  endforeach()
endforeach()

# The C# server templates, installed as they are.
set(ORVA_DOTNET_TEMPLATE ${CMAKE_SOURCE_DIR}/data/codegen/gen_template_dot_net)
file(GLOB ORVA_DOTNET_TEMPLATE_FILES CONFIGURE_DEPENDS RELATIVE ${ORVA_DOTNET_TEMPLATE} ${ORVA_DOTNET_TEMPLATE}/*)
foreach(f ${ORVA_DOTNET_TEMPLATE_FILES})
  add_custom_command(
    OUTPUT ${ORVA_BIN_DIR}/gen_template_dot_net/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVA_DOTNET_TEMPLATE}/${f} ${ORVA_BIN_DIR}/gen_template_dot_net/${f}
    DEPENDS ${ORVA_DOTNET_TEMPLATE}/${f})
  list(APPEND ORVA_DATA_OUTPUTS ${ORVA_BIN_DIR}/gen_template_dot_net/${f})
endforeach()

# The generator list beside the program.
add_custom_command(
  OUTPUT ${ORVA_BIN_DIR}/generator.cfg
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/codegen/generator.cfg ${ORVA_BIN_DIR}/generator.cfg
  DEPENDS ${CMAKE_SOURCE_DIR}/data/codegen/generator.cfg)
list(APPEND ORVA_DATA_OUTPUTS ${ORVA_BIN_DIR}/generator.cfg)

add_custom_target(orva_data ALL DEPENDS ${ORVA_DATA_OUTPUTS})
