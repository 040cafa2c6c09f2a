# --- the replay sweep by hand (tools/replay_sweep.sh runs it in shards) -----------------
# The same seeded battles as the test sweep, over any range of seeds.
add_executable(qvreplaysweep "${CMAKE_SOURCE_DIR}/tools/replaysweep/main.cpp")
target_include_directories(qvreplaysweep PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(qvreplaysweep PRIVATE qvcore qvscript)
target_compile_definitions(qvreplaysweep PRIVATE
  QV_SOURCE_ASSETS="${QV_SOURCE_ASSETS}" QV_BUILD_ASSETS="${QV_BUILD_ASSETS}")
add_dependencies(qvreplaysweep qvbattledata)
