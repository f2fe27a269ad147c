#pragma once
// Runs one of the built programs with its output caught, without a shell: the same tests then
// run on Linux and, under wine, on Windows, where there is no POSIX shell to quote for.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace tresmic::testing {

struct ProgramOutput {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// The built program name in the build folder, with the platform's suffix.
inline std::string BuiltProgram(const std::string& name) {
#if defined(_WIN32)
    return std::string(TRESMIC_BINARY_DIR) + "/" + name + ".exe";
#else
    return std::string(TRESMIC_BINARY_DIR) + "/" + name;
#endif
}

// Words apart at spaces; '...' holds spaces and '' is an empty argument, as in a shell. Keeps
// the tests' command lines readable.
inline std::vector<std::string> SplitArguments(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (const char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            in_word = true;
        } else if (c == ' ' && !quoted) {
            if (in_word) {
                words.push_back(word);
            }
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) {
        words.push_back(word);
    }
    return words;
}

namespace detail {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Output files of their own for every run, also across processes running the suite at once.
inline std::filesystem::path OutputFile(const char* stream) {
    static std::atomic<unsigned> counter{0};
#if defined(_WIN32)
    const unsigned long pid = GetCurrentProcessId();
#else
    const unsigned long pid = static_cast<unsigned long>(getpid());
#endif
    return std::filesystem::temp_directory_path() /
           ("tresmic-run-" + std::to_string(pid) + "-" + std::to_string(++counter) + "." + stream);
}

#if defined(_WIN32)
inline std::wstring Wide(const std::string& utf8) {
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// One argument as the C runtime splits the command line back: quoted when it holds blanks or
// quotes or is empty, backslashes doubled only before a quote.
inline std::wstring QuoteArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

inline HANDLE InheritableFile(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileW(path.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The C runtime writes "\r\n" for "\n" on a console program's standard streams.
inline std::string PlainLines(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}
#endif

}  // namespace detail

// Runs program with arguments (UTF-8), standard input empty, and returns its exit code and
// what it wrote; exit_code stays -1 when it could not be started or did not exit normally.
inline ProgramOutput RunProgram(const std::string& program,
                                const std::vector<std::string>& arguments) {
    const std::filesystem::path out = detail::OutputFile("out");
    const std::filesystem::path err = detail::OutputFile("err");
    ProgramOutput result;
#if defined(_WIN32)
    std::wstring line = detail::QuoteArgument(detail::Wide(program));
    for (const std::string& a : arguments) {
        line += L" " + detail::QuoteArgument(detail::Wide(a));
    }
    HANDLE out_file = detail::InheritableFile(out);
    HANDLE err_file = detail::InheritableFile(err);
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nul;
    si.hStdOutput = out_file;
    si.hStdError = err_file;
    PROCESS_INFORMATION pi{};
    const auto start = [&] {
        return CreateProcessW(detail::Wide(program).c_str(), line.data(), nullptr, nullptr, TRUE,
                              0, nullptr, nullptr, &si, &pi);
    };
    bool started = start();
    // Wine, rarely, loses a new process before its loader is done (none of the program's code
    // has run yet) and reports ERROR_INTERNAL_ERROR; that start is made once more, and said.
    if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
        std::fprintf(stderr, "note: %s did not start (error %lu), starting it again\n",
                     program.c_str(), static_cast<unsigned long>(ERROR_INTERNAL_ERROR));
        started = start();
    }
    if (started) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(pi.hProcess, &code)) {
            result.exit_code = static_cast<int>(code);
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    } else {
        ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
    }
    CloseHandle(out_file);
    CloseHandle(err_file);
    CloseHandle(nul);
    result.out = detail::PlainLines(detail::ReadAll(out));
    result.err = detail::PlainLines(detail::ReadAll(err));
#else
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> copies(arguments);
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        ADD_FAILURE() << "cannot start " << program << ": error " << rc;
    }
    result.out = detail::ReadAll(out);
    result.err = detail::ReadAll(err);
#endif
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return result;
}

// RunProgram with the arguments of one line, split as SplitArguments does.
inline ProgramOutput RunProgramLine(const std::string& program, std::string_view line) {
    return RunProgram(program, SplitArguments(line));
}

}  // namespace tresmic::testing
