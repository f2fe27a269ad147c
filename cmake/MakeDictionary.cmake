# cmake "-DIN=list1;list2;..." -DOUT=dictionary.dat -P MakeDictionary.cmake
# Keeps the lines that are one word of the lower-case ASCII letters a-z, sorted, once each, one
# per line with CR LF. The lists are read as UTF-8: read as bytes, a line such as "ingénue"
# would give the fragments "ing" and "nue".
foreach(list IN LISTS IN)
    if(NOT EXISTS "${list}")
        message(FATAL_ERROR "word list ${list} not found (Debian package scowl)")
    endif()
    file(STRINGS "${list}" some ENCODING UTF-8 REGEX "^[a-z]+$")
    list(APPEND words ${some})
endforeach()
list(REMOVE_DUPLICATES words)
list(SORT words)
list(LENGTH words count)
if(count EQUAL 0)
    message(FATAL_ERROR "no words in ${IN}")
endif()
string(ASCII 13 cr)
string(ASCII 10 lf)
list(JOIN words "${cr}${lf}" body)
file(WRITE "${OUT}.tmp" "${body}${cr}${lf}")
file(RENAME "${OUT}.tmp" "${OUT}")
