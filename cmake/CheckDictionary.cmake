# The dictionary build on fixture lists, run by ctest:
#   cmake -DMAKE=MakeDictionary.cmake -DFIXTURES=dir -DWORK=dir -P CheckDictionary.cmake
#     makes a dictionary from the fixture lists and compares it with the expected words.
string(ASCII 13 cr)
string(ASCII 10 lf)
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND ${CMAKE_COMMAND} "-DIN=${FIXTURES}/words-a.txt;${FIXTURES}/words-b.txt"
            -DOUT=${WORK}/fixture.dat -P ${MAKE}
    RESULT_VARIABLE made)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "making the fixture dictionary failed")
endif()
file(STRINGS "${FIXTURES}/expected.txt" expected)
list(JOIN expected "${cr}${lf}" want)
file(WRITE "${WORK}/expected.dat" "${want}${cr}${lf}")
# Compared as bytes: read as text, CMake's strings hide a CR.
file(READ "${WORK}/fixture.dat" got HEX)
file(READ "${WORK}/expected.dat" want HEX)
if(NOT got STREQUAL want)
    message(FATAL_ERROR "fixture dictionary (hex):\n${got}\nwanted:\n${want}")
endif()
# A missing list is an error, not an empty dictionary.
execute_process(
    COMMAND ${CMAKE_COMMAND} "-DIN=${FIXTURES}/no-such-list.txt" -DOUT=${WORK}/none.dat
            -P ${MAKE}
    RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
if(made EQUAL 0 OR EXISTS "${WORK}/none.dat")
    message(FATAL_ERROR "a missing word list made a dictionary")
endif()
