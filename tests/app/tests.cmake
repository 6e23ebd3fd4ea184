# The launch tests write odd values into the store's file directly, as another program or a damaged file would.
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
