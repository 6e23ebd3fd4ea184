// The real host backend: static methods of Java classes through the JNI environment of an attached Java VM.
// The VM comes from JNI_OnLoad when Java loads libchores_core, or from setJavaVM (tests that create a VM).
#pragma once

#include <jni.h>

#include "engine/host/host_bridge.h"

namespace eng::host {

// Makes the JNI backend the automatic choice; null goes back to the desktop host.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread to the VM first when needed (it is detached again when
// the thread ends). Null when no VM is set or attaching fails.
JNIEnv* currentEnv();

Backend& jniBackend();

}  // namespace eng::host
