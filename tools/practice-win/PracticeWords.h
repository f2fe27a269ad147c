#pragma once
// The page's puzzle words (practice/words.js), compiled in at build time.
#include <string>
#include <vector>

namespace tresmic::practice {

const std::vector<std::string>& PracticeWords();

}  // namespace tresmic::practice
