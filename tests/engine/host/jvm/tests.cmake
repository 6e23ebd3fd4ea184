# A real Java VM: the host class compiled into a jar, libjvm linked, and ASan told to leave the JVM's own SIGSEGV
# handling alone (HotSpot faults on purpose for null checks and safepoints). These tests have Java load the shipped
# library and check that its engine is the one they talk to, so they link that library, not a second engine.
set(TEST_LIBRARY chores_core)
add_jar(chores_testhost SOURCES ${CMAKE_CURRENT_LIST_DIR}/../java/com/chores/testhost/Host.java)
get_target_property(testhost_jar chores_testhost JAR_FILE)
add_dependencies(${TEST_TARGET} chores_testhost)
get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
target_link_libraries(${TEST_TARGET} PRIVATE ${JNI_LIBRARIES})
set_target_properties(${TEST_TARGET} PROPERTIES BUILD_RPATH "${jvm_dir}")
target_compile_definitions(${TEST_TARGET} PRIVATE
  TESTHOST_JAR="${testhost_jar}"
  CHORES_CORE_LIBRARY="$<TARGET_FILE:chores_core>")
set(TEST_ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1")
