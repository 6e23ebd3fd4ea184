target_link_libraries(${TEST_TARGET} PRIVATE chores_desktop SQLite::SQLite3)
