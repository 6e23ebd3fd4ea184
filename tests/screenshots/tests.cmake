# The frames the renderer must keep drawing, written by the test itself when CHORES_WRITE_SCREENSHOTS=1.
target_compile_definitions(${TEST_TARGET} PRIVATE CHORES_SCREENSHOTS_DIR="${d}/expected")
