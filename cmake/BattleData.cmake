# Battle data: the generated schema classes with masked accessors, the data writer and
# the three binary data files in the asset tree.

# --- the mask generator, a protoc plugin ----------------------------------------------
set(QV_MASKGEN_DIR "${CMAKE_BINARY_DIR}/maskgen")
file(MAKE_DIRECTORY "${QV_MASKGEN_DIR}")
add_custom_command(
  OUTPUT "${QV_MASKGEN_DIR}/qvmask_plugin.pb.h" "${QV_MASKGEN_DIR}/qvmask_plugin.pb.cc"
  COMMAND protobuf::protoc --cpp_out "${QV_MASKGEN_DIR}"
          -I "${CMAKE_SOURCE_DIR}/tools/maskgen" "${CMAKE_SOURCE_DIR}/tools/maskgen/qvmask_plugin.proto"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/maskgen/qvmask_plugin.proto" protobuf::protoc
  COMMENT "Generating the mask generator's protocol classes"
  VERBATIM)
add_executable(protoc-gen-qvmask "${CMAKE_SOURCE_DIR}/tools/maskgen/main.cpp"
               "${QV_MASKGEN_DIR}/qvmask_plugin.pb.cc")
target_include_directories(protoc-gen-qvmask PRIVATE "${QV_MASKGEN_DIR}")
target_link_libraries(protoc-gen-qvmask PRIVATE protobuf::libprotobuf)

# --- the schema classes ---------------------------------------------------------------
# Each schema is compiled with proto/ as its root, so the generated headers are
# "config.pb.h" and so on; "config.proto" also goes through the mask generator.
set(QV_PROTO_OUT "${CMAKE_BINARY_DIR}/proto")
file(MAKE_DIRECTORY "${QV_PROTO_OUT}")
foreach(proto ${QV_PROTO_FILES})
  get_filename_component(name "${proto}" NAME_WE)
  set(outputs "${QV_PROTO_OUT}/${name}.pb.h" "${QV_PROTO_OUT}/${name}.pb.cc")
  set(mask_args)
  set(mask_depends)
  if(name STREQUAL "config")
    set(mask_args "--plugin=protoc-gen-qvmask=$<TARGET_FILE:protoc-gen-qvmask>"
                  "--qvmask_out=${QV_PROTO_OUT}")
    set(mask_depends protoc-gen-qvmask "${CMAKE_SOURCE_DIR}/Classes/Protobuf/RTSDataMask.h")
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND protobuf::protoc --cpp_out "${QV_PROTO_OUT}" ${mask_args}
            -I "${CMAKE_SOURCE_DIR}/proto" "${proto}"
    DEPENDS "${proto}" protobuf::protoc ${mask_depends}
    COMMENT "Generating the classes of ${name}.proto"
    VERBATIM)
  set_source_files_properties(${outputs} PROPERTIES GENERATED TRUE)
  target_sources(qvfoundation PRIVATE ${outputs})
endforeach()

# --- the data writer and the data files -----------------------------------------------
add_executable(qvdatawriter "${CMAKE_SOURCE_DIR}/tools/datawriter/main.cpp")
target_link_libraries(qvdatawriter PRIVATE qvfoundation)

set(QV_DATA_SOURCES "${CMAKE_SOURCE_DIR}/data/config")
file(MAKE_DIRECTORY "${QV_BUILD_ASSETS}/config")
set(qv_data_files)
foreach(entry "configencode.pb|configencode.textproto|RTSConfig.RTSCfgFile"
              "audios.pb|audios.textproto|RTSConfig.RTSCfgAudioDataFile"
              "tutorials.triggers.pb|tutorials.triggers.textproto|RTSConfig.RTSCfgTriggerData")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 output)
  list(GET parts 1 source)
  list(GET parts 2 root)
  add_custom_command(
    OUTPUT "${QV_BUILD_ASSETS}/config/${output}"
    COMMAND qvdatawriter ${root} "${QV_DATA_SOURCES}/${source}" "${QV_BUILD_ASSETS}/config/${output}"
    DEPENDS qvdatawriter "${QV_DATA_SOURCES}/${source}"
    COMMENT "Writing config/${output}"
    VERBATIM)
  list(APPEND qv_data_files "${QV_BUILD_ASSETS}/config/${output}")
endforeach()
add_custom_target(qvbattledata ALL DEPENDS ${qv_data_files})
