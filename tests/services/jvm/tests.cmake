# A real Java VM: the stand-in SDK and activity classes compiled into a jar, libjvm linked, the native core's path
# handed over for the VM to load, and ASan told to leave the JVM's own SIGSEGV handling alone (HotSpot faults on
# purpose for null checks and safepoints).
file(GLOB_RECURSE services_java CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../java/*.java)
add_jar(chores_services_testhost SOURCES ${services_java})
get_target_property(services_testhost_jar chores_services_testhost JAR_FILE)
add_dependencies(${TEST_TARGET} chores_services_testhost)
get_filename_component(jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
target_link_libraries(${TEST_TARGET} PRIVATE ${JNI_LIBRARIES})
set_target_properties(${TEST_TARGET} PROPERTIES BUILD_RPATH "${jvm_dir}")
target_compile_definitions(${TEST_TARGET} PRIVATE
  SERVICES_TESTHOST_JAR="${services_testhost_jar}"
  CHORES_CORE_LIBRARY="$<TARGET_FILE:chores_core>")
set(TEST_ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1")
