#pragma once
// Subcommands of tresmic-cli. Each lives in its own Cmd*.cpp and registers itself with a
// static CommandRegistrar, so adding one never touches main.
#include <string>
#include <vector>

namespace tresmic::cli {

// Runs a subcommand with its own arguments (argv[0] is the subcommand name); returns the exit code.
using CommandFn = int (*)(const std::vector<std::string>& args);

struct CommandInfo {
    const char* name;
    const char* summary;
    CommandFn run;
};

std::vector<CommandInfo>& Commands();

struct CommandRegistrar {
    CommandRegistrar(const char* name, const char* summary, CommandFn run) {
        Commands().push_back({name, summary, run});
    }
};

// Prints "tresmic-cli <cmd>: <message>" on stderr and returns the exit code for bad usage (2).
int UsageError(const std::string& command, const std::string& message);

}  // namespace tresmic::cli
