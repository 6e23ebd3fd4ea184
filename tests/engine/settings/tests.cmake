# The store's tests write values into its file directly, as a damaged or older file would hold them.
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
