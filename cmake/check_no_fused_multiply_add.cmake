# Fails when LIBRARY (an arm64 binary) holds a fused multiply-add or -subtract, scalar or vector. The sources call
# no fma themselves, so any such instruction comes from the compiler contracting a*b+c, which rounds once where
# the x86 build rounds twice: the float figures the tests pin would then be this machine's and not the phone's.
#   cmake -DOBJDUMP=... -DLIBRARY=... -P check_no_fused_multiply_add.cmake
execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${LIBRARY}"
  OUTPUT_VARIABLE disassembly RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR disassembly STREQUAL "")
  message(FATAL_ERROR "${OBJDUMP} could not disassemble ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*\t(fn?m(add|sub)|fml[as])\t[^\n]*" fused "${disassembly}")
list(LENGTH fused count)
if(count GREATER 0)
  list(SUBLIST fused 0 20 shown)
  list(JOIN shown "\n" shown)
  message(FATAL_ERROR "${LIBRARY} has ${count} fused multiply-add instructions (is -ffp-contract=off missing?):\n"
                      "${shown}")
endif()
message(STATUS "${LIBRARY}: no fused multiply-add instructions")
