/*
 * Reads a subcommand's arguments. Args walks the tokens after the subcommand name; Value may also
 * take the following token, which the next call to Next then skips. ParseCommandArgs drives Args,
 * sorting each token into help, positional, flag or valued option, and stops at the first error.
 * ParseInt and ParseIntList check numbers given as text.
 */
#include "cli/Args.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "cli/Command.h"

namespace tresmic::cli {

// With one token or none, nothing follows the subcommand name, so the list stays empty.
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
    // rfind at position 0 is a prefix test: "--order=alpha" matches order, while "--orderx"
    // matches nothing.
    return current_ == opt || current_.rfind(opt + "=", 0) == 0;
}

std::optional<std::string> Args::Value() {
    const auto eq = current_.find('=');
    // Only an option token's '=' counts. Otherwise the following token is taken whatever it holds,
    // even "--json", and next_ moves past it.
    if (current_.rfind("--", 0) == 0 && eq != std::string::npos) {
        return current_.substr(eq + 1);
    }
    if (next_ >= tokens_.size()) {
        return std::nullopt;
    }
    return tokens_[next_++];
}

bool Args::IsPositional() const {
    // An empty token counts as positional; "-h" and "-5" do not.
    return current_.empty() || current_[0] != '-';
}

std::optional<int> ParseCommandArgs(const char* command, const std::vector<std::string>& args,
                                    std::initializer_list<std::string_view> flags,
                                    std::initializer_list<std::string_view> valued,
                                    size_t max_positional, CommandArgs& out) {
    out = CommandArgs{};
    Args reader(args);
    auto named = [&reader](std::initializer_list<std::string_view> names) {
        return std::find_if(names.begin(), names.end(), [&reader](std::string_view name) {
            return reader.Is(std::string(name).c_str());
        });
    };
    while (reader.Next()) {
        const std::string token = reader.Current();
        // Help ends parsing at once, so later tokens are never checked, but an error in an earlier
        // token is still returned.
        if (reader.Is("help") || token == "-h") {
            out.help = true;
            return std::nullopt;
        }
        if (reader.IsPositional()) {
            if (out.positional.size() >= max_positional) {
                return UsageError(command, "unexpected argument '" + token + "'");
            }
            out.positional.push_back(token);
            continue;
        }
        // Flags are tried before valued options, so a name in both lists is treated as a flag.
        if (const auto flag = named(flags); flag != flags.end()) {
            out.flags.insert(std::string(*flag));
            continue;
        }
        const auto option = named(valued);
        if (option == valued.end()) {
            // The name is shown only up to any '=', so "--colour=red" is reported as '--colour'.
            return UsageError(
                command, "unknown option '" + token.substr(0, token.find('=')) + "' (see --help)");
        }
        const std::optional<std::string> value = reader.Value();
        if (!value) {
            return UsageError(command, "option --" + std::string(*option) + " needs a value");
        }
        out.values.emplace_back(std::string(*option), *value);
    }
    return std::nullopt;
}

bool ParseInt(const std::string& text, long long& value) {
    if (text.empty()) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // strtoll sets errno on overflow. An end pointer at the start means no digits were read, and
    // any trailing character fails.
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
        // Each piece between commas must be a whole number, so "1,,2" or a trailing comma fails;
        // "3,4" gives {3, 4}.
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
