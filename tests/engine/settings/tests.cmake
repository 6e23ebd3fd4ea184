# The store's tests write values into its file directly, as a damaged or older file would hold them, and run it on
# a test file system.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/power_cut_vfs.cpp)
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
