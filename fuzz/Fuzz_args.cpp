// Command-line tokens separated by NUL bytes, sorted by one option table. Whatever is accepted
// is what the table allows, and every token is accounted for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "cli/Args.h"

// The program's own prints a line for the user; here the message only has to be there.
namespace tresmic::cli {
int UsageError(const std::string& command, const std::string& message) {
    FUZZ_CHECK(!command.empty() && !message.empty());
    return 2;
}
}  // namespace tresmic::cli

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = tresmic::fuzz::SplitAtNul(data, size, 64);
    args.insert(args.begin(), "hint");
    tresmic::cli::CommandArgs out;
    const auto code = tresmic::cli::ParseCommandArgs("hint", args, {"json", "descending"},
                                                     {"order", "timeout-ms"}, 2, out);
    if (code || out.help) {
        return 0;
    }
    FUZZ_CHECK(out.positional.size() <= 2);
    for (const std::string& flag : out.flags) {
        FUZZ_CHECK(flag == "json" || flag == "descending");
    }
    for (const auto& [name, value] : out.values) {
        FUZZ_CHECK(name == "order" || name == "timeout-ms");
        (void)value;
    }
    // Each positional, flag and valued option came from at least one token, none from more
    // than two ("--name value").
    size_t options = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        options += !args[i].empty() && args[i][0] == '-';
    }
    const size_t notPositional = args.size() - 1 - out.positional.size();
    FUZZ_CHECK(notPositional >= options);
    FUZZ_CHECK(notPositional <= out.values.size() + options);
    // A number read back from its own decimal form is the same number.
    long long n = 0;
    long long again = 0;
    std::vector<long long> list;
    for (const std::string& token : args) {
        if (tresmic::cli::ParseInt(token, n)) {
            FUZZ_CHECK(tresmic::cli::ParseInt(std::to_string(n), again) && again == n);
        }
        if (tresmic::cli::ParseIntList(token, 2, list)) {
            FUZZ_CHECK(list.size() == 2);
        }
    }
    return 0;
}
