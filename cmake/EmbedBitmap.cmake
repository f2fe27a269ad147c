# Writes OUT, a C++ source holding the bytes of IN as the array SYMBOL and its size SYMBOL_size.
# Run as: cmake -DIN=... -DOUT=... -DSYMBOL=... -P EmbedBitmap.cmake
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
    message(FATAL_ERROR "${IN} is empty")
endif()
# 32 bytes a line, then each byte as 0x.., so that the compiler reads short lines.
string(REPEAT "[0-9a-f]" 64 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
math(EXPR size "${hex_length} / 2")
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT}
"// Generated from ${name} by cmake/EmbedBitmap.cmake; do not edit.
#include <cstddef>
#include <cstdint>

namespace tresmic {

extern const uint8_t ${SYMBOL}[];
extern const size_t ${SYMBOL}_size;
const uint8_t ${SYMBOL}[] = {
${bytes}
};
const size_t ${SYMBOL}_size = ${size};

}  // namespace tresmic
")
