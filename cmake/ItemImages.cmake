# The small pictures of the item displays, the texture page packer and the loading scene,
# written into the build's asset folder by a script (binary files are never committed).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QV_ITEM_IMAGES_STAMP "${CMAKE_BINARY_DIR}/item_images.stamp")
add_custom_command(
  OUTPUT "${QV_ITEM_IMAGES_STAMP}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/make_item_images.py" "${QV_BUILD_ASSETS}"
  COMMAND ${CMAKE_COMMAND} -E touch "${QV_ITEM_IMAGES_STAMP}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/make_item_images.py"
  COMMENT "Writing the item display pictures"
  VERBATIM)
add_custom_target(qv_item_images ALL DEPENDS "${QV_ITEM_IMAGES_STAMP}")
