#pragma once
// Minimal option reader shared by the subcommands: "--name value", "--name=value" and flags.
#include <optional>
#include <string>
#include <vector>

namespace tresmic::cli {

class Args {
public:
    // args[0] is the subcommand name and is skipped.
    explicit Args(const std::vector<std::string>& args);

    // Takes the next token; returns false at the end.
    bool Next();
    // The current token is an option named name ("--name" or "--name=...").
    bool Is(const char* name) const;
    // The option's value: after '=' or the following token. Empty optional when there is none.
    std::optional<std::string> Value();
    // The current token is not an option (a positional argument).
    bool IsPositional() const;
    const std::string& Current() const { return current_; }

private:
    std::vector<std::string> tokens_;
    size_t next_ = 0;
    std::string current_;
};

// Parses a whole decimal integer (optional sign); false on anything else or overflow.
bool ParseInt(const std::string& text, long long& value);
// Parses "X,Y" or "L,T,R,B" style lists of integers; false when the count differs.
bool ParseIntList(const std::string& text, size_t count, std::vector<long long>& values);

}  // namespace tresmic::cli
