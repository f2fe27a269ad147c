# cmake -DIN=practice/words.js -DOUT=words.cpp -P PracticeWordsSource.cmake
# The practice page's word list as C++, for the Win32 practice game: the quoted lines of
# words.js, in order, each split at its spaces as the page does.
file(STRINGS "${IN}" lines REGEX "^  \"[a-z ]+\",?$")
set(body "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^  \"([a-z ]+)\",?$" "\\1" words "${line}")
    string(APPEND body "    \"${words}\",\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from practice/words.js by cmake/PracticeWordsSource.cmake.
#include <sstream>

#include \"PracticeWords.h\"

namespace tresmic::practice {

const std::vector<std::string>& PracticeWords() {
    static const std::vector<std::string> words = [] {
        static const char* const kLines[] = {
${body}        };
        std::vector<std::string> out;
        for (const char* line : kLines) {
            std::istringstream in(line);
            for (std::string w; in >> w;) {
                out.push_back(w);
            }
        }
        return out;
    }();
    return words;
}

}  // namespace tresmic::practice
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
