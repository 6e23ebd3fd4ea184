target_link_libraries(${TEST_TARGET} PRIVATE chores_desktop)
# Store fixtures the runner tests write themselves.
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
