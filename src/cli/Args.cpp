#include "cli/Args.h"

#include <cerrno>
#include <cstdlib>

namespace tresmic::cli {

Args::Args(const std::vector<std::string>& args)
    : tokens_(args.size() > 1 ? std::vector<std::string>(args.begin() + 1, args.end())
                              : std::vector<std::string>{}) {}

bool Args::Next() {
    if (next_ >= tokens_.size()) {
        return false;
    }
    current_ = tokens_[next_++];
    return true;
}

bool Args::Is(const char* name) const {
    const std::string opt = std::string("--") + name;
    return current_ == opt || current_.rfind(opt + "=", 0) == 0;
}

std::optional<std::string> Args::Value() {
    const auto eq = current_.find('=');
    if (current_.rfind("--", 0) == 0 && eq != std::string::npos) {
        return current_.substr(eq + 1);
    }
    if (next_ >= tokens_.size()) {
        return std::nullopt;
    }
    return tokens_[next_++];
}

bool Args::IsPositional() const {
    return current_.empty() || current_[0] != '-';
}

bool ParseInt(const std::string& text, long long& value) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') {
        return false;
    }
    value = v;
    return true;
}

bool ParseIntList(const std::string& text, size_t count, std::vector<long long>& values) {
    values.clear();
    size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        long long v = 0;
        if (!ParseInt(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start),
                v)) {
            return false;
        }
        values.push_back(v);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return values.size() == count;
}

}  // namespace tresmic::cli
