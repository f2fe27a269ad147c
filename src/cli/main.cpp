// tresmic-cli: the core from a terminal, for scripts, tests and benchmarks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "settings/Config.h"
#include "vision/Resources.h"

namespace tresmic::cli {

// A function-local static, so registrars running in other files' static initialisers can add
// commands before main, whatever order those files initialise in.
std::vector<CommandInfo>& Commands() {
    static std::vector<CommandInfo> commands;
    return commands;
}

int UsageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "tresmic-cli %s: %s\n", command.c_str(), message.c_str());
    return 2;
}

}  // namespace tresmic::cli

namespace {

void PrintUsage(std::FILE* out) {
    // Sorts a copy, so printing the help never reorders the registry that main searches.
    auto commands = tresmic::cli::Commands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    std::fprintf(out,
                 "usage: tresmic-cli [--settings FILE] [--templates DIR] <command> [options]\n\n"
                 "  --settings FILE  use FILE instead of Korvane.ini\n"
                 "  --templates DIR  DIR/<id>.bmp replaces the built-in game template <id>\n\n"
                 "commands:\n");
    for (const auto& c : commands) {
        std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    }
    std::fprintf(out, "\n'tresmic-cli <command> --help' describes a command's options.\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Options of the program as a whole stand before the command.
    int first = 1;
    // Consumes leading option and value pairs while a value follows. For example, "tresmic-cli
    // --settings a.ini hint" applies a.ini and leaves first at 3.
    while (first + 1 < argc && (std::strcmp(argv[first], "--settings") == 0 ||
                                std::strcmp(argv[first], "--templates") == 0)) {
        if (std::strcmp(argv[first], "--settings") == 0) {
            tresmic::SetSettingsFilePath(argv[first + 1]);
        } else {
            tresmic::SetTemplatesDir(argv[first + 1]);
        }
        first += 2;
    }
    // Reached only when one of these options is the last argument and has no value.
    if (first < argc && (std::strcmp(argv[first], "--settings") == 0 ||
                         std::strcmp(argv[first], "--templates") == 0)) {
        std::fprintf(stderr, "tresmic-cli: %s needs a value\n", argv[first]);
        return 2;
    }
    if (argc <= first) {
        PrintUsage(stderr);
        return 2;
    }
    // Shifts argv so that argv[1] is the command name. With first == 3, argv moves forward by 2
    // and argc drops by 2.
    argv += first - 1;
    argc -= first - 1;
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return 0;
    }
    // A linear search in registration order; if two commands share a name, the first registered
    // one runs.
    for (const auto& c : tresmic::cli::Commands()) {
        if (name == c.name) {
            // args starts with the command name, which becomes the command's argv[0] as CommandFn
            // expects.
            std::vector<std::string> args(argv + 1, argv + argc);
            return c.run(args);
        }
    }
    std::fprintf(stderr, "tresmic-cli: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
