# The test file system the store's durability tests run on.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/power_cut_vfs.cpp)
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
