/*
 * Reads and edits INI text in memory and ties that to a file on disk. ForEachLine splits the text
 * into lines and keeps the span of each line end, Parse sorts a line into a section header, an
 * entry or other text, and Locate walks the lines to find the first matching section and, inside
 * it, the key or the place to insert a new one. IniFindValue cuts a value out at those offsets.
 * IniSetValue splices bytes at the same offsets, so every other byte stays as it was. IniFile
 * reads the whole file on each call, and Write rereads and replaces it while holding the save
 * lock.
 */
#include "settings/IniFile.h"

#include <climits>
#include <cstdio>
#include <filesystem>

#include "platform/OsFiles.h"
#include "platform/Utf8Path.h"
#include "settings/AtomicFile.h"

namespace tresmic {
namespace {

// Holds no '\n', since lines handed to Trim and to the value scan never contain one.
constexpr std::string_view kBlanks = " \t\v\f\r";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// An empty or all-blank input gives an empty view; "  a b \t" gives "a b".
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last + 1 - first);
}

// Lowers ASCII only, so bytes of other characters must match exactly.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// One line of the file: content [begin, end), line end [end, next): CR LF, LF, a lone CR or
// nothing for a last line without one.
struct Line {
    size_t begin;
    size_t end;
    size_t next;
};

enum class LineKind { Section, Entry, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key, trimmed
    size_t afterEquals = 0;  // entries: first byte after '='
    size_t valueBegin = 0;   // entries: first byte after '=' and the blanks behind it
};

template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    // Skips kUtf8Bom only at the very start; offsets still count from the start of text, BOM
    // included. For "a\r\nb" the visitor gets {0,1,3} and then {3,4,4}, and it stops the walk by
    // returning false.
    size_t pos = text.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom.size() : 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        size_t next;
        if (end == std::string_view::npos) {
            end = text.size();
            next = end;
        } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
            next = end + 2;
        } else {
            next = end + 1;
        }
        if (!visit(Line{pos, end, next})) {
            return;
        }
        pos = next;
    }
}

// Returns offsets into the whole text, not into the line: for "k =  v" starting at 10, afterEquals
// is 13 and valueBegin is 15.
ParsedLine Parse(std::string_view text, const Line& line) {
    ParsedLine parsed;
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed[0] == ';') {
        return parsed;
    }
    // A line starting with '[' is never an entry, even with '=' in it, and without ']' it is other
    // text; anything after ']' is ignored, so "[ Main ] x" names Main.
    if (trimmed[0] == '[') {
        const size_t close = trimmed.find(']');
        if (close != std::string_view::npos) {
            parsed.kind = LineKind::Section;
            parsed.name = Trim(trimmed.substr(1, close - 1));
        }
        return parsed;
    }
    // The '=' is searched in the untrimmed content, so the first '=' splits key from value and
    // "a=b=c" gives key a and value "b=c".
    const size_t eq = content.find('=');
    if (eq == std::string_view::npos) {
        return parsed;
    }
    parsed.kind = LineKind::Entry;
    parsed.name = Trim(content.substr(0, eq));
    parsed.afterEquals = line.begin + eq + 1;
    size_t value = eq + 1;
    while (value < content.size() && kBlanks.find(content[value]) != std::string_view::npos) {
        ++value;
    }
    parsed.valueBegin = line.begin + value;
    return parsed;
}

// Where section and key stand in text.
struct Location {
    bool sectionFound = false;
    // Just after the section's last line that is not blank (its header when it has no other).
    size_t insertAt = 0;
    bool insertAfterLastLine = false;  // that line is the file's last and has no line end
    bool keyFound = false;
    size_t afterEquals = 0;
    size_t valueBegin = 0;
    size_t valueEnd = 0;
};

// Stops at the first matching key, so a repeated key reads and writes its first copy only.
Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location at;
    section = Trim(section);
    key = Trim(key);
    ForEachLine(text, [&](const Line& line) {
        const ParsedLine parsed = Parse(text, line);
        if (!at.sectionFound) {
            if (parsed.kind == LineKind::Section && EqualNoCase(parsed.name, section)) {
                at.sectionFound = true;
                at.insertAt = line.next;
                at.insertAfterLastLine = line.next == line.end;
            }
            return true;
        }
        if (parsed.kind == LineKind::Section) {
            // Stopping here makes reads and writes work on the same entry even when a section name
            // is repeated.
            return false;  // a later section of the same name is never read
        }
        if (parsed.kind == LineKind::Entry && EqualNoCase(parsed.name, key)) {
            at.keyFound = true;
            at.afterEquals = parsed.afterEquals;
            at.valueBegin = parsed.valueBegin;
            at.valueEnd = line.end;
            return false;
        }
        // Blank lines do not move insertAt, so a new key goes after the last entry or comment,
        // ahead of the blank lines that part it from the next section.
        if (!Trim(text.substr(line.begin, line.end - line.begin)).empty()) {
            at.insertAt = line.next;
            at.insertAfterLastLine = line.next == line.end;
        }
        return true;
    });
    return at;
}

// New lines take the file's own line end; a file without any gets CR LF.
std::string_view LineEndOf(std::string_view text) {
    // Only the first line end decides, so a file with mixed line ends gets the kind its first line
    // uses.
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        return "\r\n";
    }
    if (text[end] == '\r') {
        return (end + 1 < text.size() && text[end + 1] == '\n') ? "\r\n" : "\r";
    }
    return "\n";
}

bool HasLineBreakOrNul(std::string_view s) {
    // The explicit length keeps the NUL in the set; a plain literal would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

enum class ReadResult { Ok, Absent, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* file = OpenUtf8File(path, "rb");
    if (file == nullptr) {
        std::error_code ec;
        // A file that exists but cannot be opened, or whose existence cannot be checked, is
        // Failed; only a file that is truly missing is Absent, which Write treats as empty text.
        return std::filesystem::exists(PathOfUtf8(path), ec) || ec ? ReadResult::Failed
                                                                   : ReadResult::Absent;
    }
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.append(buffer, n);
    }
    // fread returns 0 both at end of file and on error; ferror tells the two apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? ReadResult::Failed : ReadResult::Ok;
}

}  // namespace

std::optional<std::string> IniFindValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    const Location at = Locate(text, section, key);
    if (!at.keyFound) {
        return std::nullopt;
    }
    std::string_view value = text.substr(at.valueBegin, at.valueEnd - at.valueBegin);
    // Cuts at a NUL, then trims, then strips the quotes, then caps the length: a stored `  "a b"
    // ` gives "a b", while `'x"` and a lone `"` stay as they are.
    value = Trim(value.substr(0, value.find('\0')));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value.substr(0, kIniMaxValueLength));
}

std::optional<std::string> IniSetValue(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value) {
    const std::string_view name = Trim(section);
    const std::string_view entry = Trim(key);
    // Each rule keeps the new line readable: a key starting with '[' or ';' would parse as a
    // header or comment, '=' in a key would split it elsewhere, and ']' in the section would end
    // the header early.
    if (name.empty() || entry.empty() || HasLineBreakOrNul(section) || HasLineBreakOrNul(key) ||
        HasLineBreakOrNul(value) || name.find(']') != std::string_view::npos ||
        entry.find('=') != std::string_view::npos || entry[0] == '[' || entry[0] == ';') {
        return std::nullopt;
    }
    const Location at = Locate(text, section, key);
    const std::string_view eol = LineEndOf(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    if (at.keyFound) {
        // The blanks after '=' are kept for a value without its own; a value that brings blanks
        // replaces them, or every save would add the value's blanks to the old ones.
        const bool ownBlanks = !value.empty() && kBlanks.find(value[0]) != std::string_view::npos;
        // For the line "k= old", the value "new" keeps the blank and gives "k= new", and " new"
        // replaces it and also gives "k= new"; the old line end after valueEnd stays.
        out.append(text.substr(0, ownBlanks ? at.afterEquals : at.valueBegin));
        out.append(value);
        out.append(text.substr(at.valueEnd));
    } else if (at.sectionFound) {
        out.append(text.substr(0, at.insertAt));
        // Without this line end the new entry would join the section's last line, which is the
        // file's last and has no line end of its own.
        if (at.insertAfterLastLine) {
            out.append(eol);
        }
        out.append(key).append("=").append(value).append(eol);
        out.append(text.substr(at.insertAt));
    } else {
        out.append(text);
        const bool endsInLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
        // An empty file, or one holding only the BOM, gets no separating line end, so an absent
        // file becomes "[section]\r\nkey=value\r\n".
        if (!text.empty() && !endsInLineEnd && text != kUtf8Bom) {
            out.append(eol);
        }
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
    }
    return out;
}

// "  -12abc" gives -12; "abc" and a bare "+" give 0.
int IniLeadingInt(std::string_view value) {
    size_t pos = 0;
    while (pos < value.size() && kBlanks.find(value[pos]) != std::string_view::npos) {
        ++pos;
    }
    bool negative = false;
    if (pos < value.size() && (value[pos] == '-' || value[pos] == '+')) {
        negative = value[pos] == '-';
        ++pos;
    }
    // Accumulate as a negative number so that INT_MIN itself fits.
    long long n = 0;
    for (; pos < value.size() && value[pos] >= '0' && value[pos] <= '9'; ++pos) {
        n = n * 10 - (value[pos] - '0');
        // Returning here also keeps a long run of digits from overflowing n: "-2147483649" gives
        // INT_MIN.
        if (n < -static_cast<long long>(INT_MAX) - 1) {
            return negative ? INT_MIN : INT_MAX;
        }
    }
    if (!negative) {
        // "2147483648" reaches n = -2147483648, which is below -INT_MAX, so it clamps to INT_MAX.
        return n < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-n);
    }
    return static_cast<int>(n);
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    std::string text;
    // An absent file and an unreadable one both give nullopt, so readers fall back to their
    // default.
    if (ReadWholeFile(path_, text) != ReadResult::Ok) {
        return std::nullopt;
    }
    return IniFindValue(text, section, key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& defaultValue) const {
    std::optional<std::string> value = Find(section, key);
    return value ? std::move(*value) : defaultValue;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = Find(section, key);
    // An empty value gives the default, but a value such as "abc" gives 0 from IniLeadingInt.
    if (!value || value->empty()) {
        return defaultValue;
    }
    return IniLeadingInt(*value);
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) const {
    // The lock file sits in the settings folder, which therefore has to exist first.
    std::error_code ec;
    const std::filesystem::path folder = PathOfUtf8(path_).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        // Errors are ignored here; a folder that is still missing makes the lock or Open fail
        // below.
        std::filesystem::create_directories(folder, ec);
    }
    // Another program saving the same file between our read and our rename would lose its value.
    const FileLock lock(SaveLockPath(path_));
    if (!lock.held()) {
        return false;
    }
    std::string text;
    if (ReadWholeFile(path_, text) == ReadResult::Failed) {
        return false;  // replacing a file we could not read would lose what it holds
    }
    const std::optional<std::string> updated = IniSetValue(text, section, key, value);
    if (!updated) {
        return false;
    }
    AtomicFile file(path_);
    if (!file.Open(MissingFolders::Create) || !file.Write(*updated) || !file.Commit()) {
        return false;
    }
    // Runs only after a Commit that worked.
    file.RemoveStaleTemporaries();
    return true;
}

}  // namespace tresmic
