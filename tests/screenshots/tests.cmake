# The frames the renderer must keep drawing, written by the test itself when CHORES_WRITE_SCREENSHOTS=1.
target_compile_definitions(${TEST_TARGET} PRIVATE CHORES_SCREENSHOTS_DIR="${d}/expected")
# The game's screens are saved by a real `chores`; on a cross build it is a target binary, started through the
# emulator.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " screens_emulator)
string(STRIP "${screens_emulator} $<TARGET_FILE:chores>" screens_runner)
target_compile_definitions(${TEST_TARGET} PRIVATE CHORES_RUNNER_COMMAND="${screens_runner}")
add_dependencies(${TEST_TARGET} chores)
