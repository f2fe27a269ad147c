# cmake -DIN=wordlist -DOUT=dictionary.dat -P MakeDictionary.cmake
# Keeps the words made only of the lower-case ASCII letters a-z, one per line with CR LF.
if(NOT EXISTS "${IN}")
    message(FATAL_ERROR "word list ${IN} not found (Debian package wamerican)")
endif()
file(STRINGS "${IN}" words REGEX "^[a-z]+$")
list(REMOVE_DUPLICATES words)
string(ASCII 13 cr)
string(ASCII 10 lf)
list(JOIN words "${cr}${lf}" body)
file(WRITE "${OUT}.tmp" "${body}${cr}${lf}")
file(RENAME "${OUT}.tmp" "${OUT}")
