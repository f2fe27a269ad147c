#pragma once
// Minimal option reader shared by the subcommands: "--name value", "--name=value" and flags.
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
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

// A subcommand's arguments sorted by its options.
struct CommandArgs {
    bool help = false;  // --help or -h: print the help and nothing else
    std::set<std::string> flags;
    // Option name (without the dashes) and value, in the order given; repeats kept.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> positional;

    bool Has(const std::string& flag) const { return flags.count(flag) != 0; }
};

// Sorts args (args[0] is the subcommand name) into the flags, the options that take a value
// and up to max_positional positional arguments. On an unknown option, a missing value or an
// extra positional argument prints one line for the command and returns the usage exit code;
// none when the arguments are sound.
std::optional<int> ParseCommandArgs(const char* command, const std::vector<std::string>& args,
                                    std::initializer_list<std::string_view> flags,
                                    std::initializer_list<std::string_view> valued,
                                    size_t max_positional, CommandArgs& out);

// Parses a whole decimal integer (optional sign); false on anything else or overflow.
bool ParseInt(const std::string& text, long long& value);
// Parses "X,Y" or "L,T,R,B" style lists of integers; false when the count differs.
bool ParseIntList(const std::string& text, size_t count, std::vector<long long>& values);

}  // namespace tresmic::cli
