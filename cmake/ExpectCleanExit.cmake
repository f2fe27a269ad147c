# Runs PROGRAM and passes when it exits with status 1 and says on stderr that it needs a desktop:
# not 0 (nothing was shown), not a signal or Qt's abort.
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET
                TIMEOUT 20)
if(NOT result STREQUAL "1" OR NOT err MATCHES "tresmic needs a desktop to show its window")
    message(FATAL_ERROR "exit: ${result}\nstderr:\n${err}")
endif()
message(STATUS "exit 1, stderr: ${err}")
