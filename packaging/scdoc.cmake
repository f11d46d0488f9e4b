# cmake -DSCDOC=... -DIN=page.scd -DOUT=page -P scdoc.cmake: one manual page from its scdoc source.
execute_process(COMMAND ${SCDOC} INPUT_FILE ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "scdoc failed on ${IN}")
endif()
