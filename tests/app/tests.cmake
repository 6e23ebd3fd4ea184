# The launch tests write odd values into the store's file directly, as another program or a damaged file would.
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
# A store on the settings store's test file system, whose reads a test can make fail.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/settings/power_cut_vfs.cpp)
