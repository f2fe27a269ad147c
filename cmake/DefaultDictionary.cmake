# The default dictionary of every build, Linux and Windows: SCOWL's ordinary English words
# (Debian package scowl), American spelling, up to size 50 (the medium size of a spell
# checker's list), without its lists of abbreviations, contractions, names and upper-case words.
# Lower-case ASCII words only, CR LF.
set(TRESMIC_SCOWL_DIR /usr/share/dict/scowl CACHE PATH "SCOWL's word lists, for dictionary.dat")
set(TRESMIC_SCOWL_SIZES 10 20 35 40 50 CACHE STRING "SCOWL sizes that make dictionary.dat")
set(TRESMIC_WORD_LISTS "")
foreach(size IN LISTS TRESMIC_SCOWL_SIZES)
    foreach(category english american)
        list(APPEND TRESMIC_WORD_LISTS ${TRESMIC_SCOWL_DIR}/${category}-words.${size})
    endforeach()
endforeach()
set(TRESMIC_DICTIONARY ${PROJECT_BINARY_DIR}/dictionary.dat)
add_custom_command(
    OUTPUT ${TRESMIC_DICTIONARY}
    COMMAND ${CMAKE_COMMAND} "-DIN=${TRESMIC_WORD_LISTS}" -DOUT=${TRESMIC_DICTIONARY}
            -P ${PROJECT_SOURCE_DIR}/cmake/MakeDictionary.cmake
    DEPENDS ${TRESMIC_WORD_LISTS} ${PROJECT_SOURCE_DIR}/cmake/MakeDictionary.cmake
    COMMENT "Generating dictionary.dat from SCOWL's words up to size ${TRESMIC_SCOWL_SIZES}"
    VERBATIM)
add_custom_target(dictionary ALL DEPENDS ${TRESMIC_DICTIONARY})

add_test(NAME dictionary_build
         COMMAND ${CMAKE_COMMAND} -DMAKE=${PROJECT_SOURCE_DIR}/cmake/MakeDictionary.cmake
                 -DFIXTURES=${PROJECT_SOURCE_DIR}/tests/data/dictionary-build
                 -DWORK=${PROJECT_BINARY_DIR}/dictionary-build
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckDictionary.cmake)
