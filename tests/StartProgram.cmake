# Starts the program on the display it is given for three seconds; it must still be running then.
execute_process(COMMAND timeout 3 ${PROGRAM} RESULT_VARIABLE result)
if(NOT result EQUAL 124)
    message(FATAL_ERROR "the program ended on its own with ${result}")
endif()
