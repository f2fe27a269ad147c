# The default dictionary of every build, Linux and Windows: lower-case ASCII words of Debian's
# wamerican list, CR LF.
set(TRESMIC_WORD_LIST /usr/share/dict/american-english CACHE FILEPATH "Word list for dictionary.dat")
set(TRESMIC_DICTIONARY ${PROJECT_BINARY_DIR}/dictionary.dat)
add_custom_command(
    OUTPUT ${TRESMIC_DICTIONARY}
    COMMAND ${CMAKE_COMMAND} -DIN=${TRESMIC_WORD_LIST} -DOUT=${TRESMIC_DICTIONARY}
            -P ${PROJECT_SOURCE_DIR}/cmake/MakeDictionary.cmake
    DEPENDS ${TRESMIC_WORD_LIST} ${PROJECT_SOURCE_DIR}/cmake/MakeDictionary.cmake
    COMMENT "Generating dictionary.dat from ${TRESMIC_WORD_LIST}")
add_custom_target(dictionary ALL DEPENDS ${TRESMIC_DICTIONARY})
