/*
 * Defines process-wide copies of the word patterns, offered letters and letter-grid origin.
 */
#include "engine/BoardValues.h"

namespace tresmic {

std::vector<std::string> WordPatterns;
std::string AvailableLetters;
Point LetterGridOrigin{0, 0};

}  // namespace tresmic
