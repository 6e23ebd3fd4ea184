target_link_libraries(${TEST_TARGET} PRIVATE chores_desktop)
# The runner tests start a real `chores`; on a cross build it is a target binary, started through the emulator.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " runner_emulator)
string(STRIP "${runner_emulator} $<TARGET_FILE:chores>" runner_command)
target_compile_definitions(${TEST_TARGET} PRIVATE CHORES_RUNNER_COMMAND="${runner_command}"
  CHORES_RUNNER_EMULATOR="${runner_emulator}")
add_dependencies(${TEST_TARGET} chores)
# Store fixtures the runner tests write themselves.
target_link_libraries(${TEST_TARGET} PRIVATE SQLite::SQLite3)
# Runs of the runner inside a test process, on the settings store's test file system.
target_sources(${TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/settings/power_cut_vfs.cpp)
