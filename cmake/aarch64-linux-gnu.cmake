# Cross build for arm64 Linux with Debian's cross toolchain (crossbuild-essential-arm64) against the :arm64
# multiarch dev packages; target programs (test discovery, the tests, the runner) run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Plain qemu-aarch64 finds the multiarch loader and libraries under / by itself. Pointing it at the cross
# toolchain's tree (-L or QEMU_LD_PREFIX) pairs that tree's loader with the multiarch libc, and every new thread
# then spins for ever.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# Tools (javac, jar) are the host's; libraries and headers come from the multiarch paths of the target.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
