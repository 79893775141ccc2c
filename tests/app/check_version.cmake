# Runs `PROGRAM --version` and fails unless it prints exactly
# "Tellivan EXPECTED" on one line and exits with 0.
execute_process(COMMAND "${PROGRAM}" --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "`tellivan --version` exited with ${status}: ${err}")
endif()
if(NOT out STREQUAL "Tellivan ${EXPECTED}\n")
  message(FATAL_ERROR "`tellivan --version` printed \"${out}\", expected \"Tellivan ${EXPECTED}\"")
endif()
