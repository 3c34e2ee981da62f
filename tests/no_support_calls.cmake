# Fails where PROGRAM calls the compiler's support library for a count of bits or a 64-bit
# division, linked in or through the procedure linkage table: a 32-bit processor pays a call
# for each, where the program means to count in line. Run as
#   cmake -DNM=nm -DPROGRAM=path -P no_support_calls.cmake
execute_process(COMMAND ${NM} ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "[ \t]__(ctz|clz|popcount|ffs|parity)[sdt]i2|[ \t]__aeabi_[a-z]*div[a-z]*|[ \t]__u?(div|mod)[dt]i3"
       calls "${symbols}")
if(calls)
  list(REMOVE_DUPLICATES calls)
  message(FATAL_ERROR "${PROGRAM} calls the support library:${calls}")
endif()
