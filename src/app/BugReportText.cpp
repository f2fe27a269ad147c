/*
 * Builds the bug report's text and the messages shown after it is saved or copied.
 * GatherBugReportFacts takes a snapshot of the version, the game window's class and title, and the
 * settings in use. ComposeBugReport turns that snapshot into text that ends with an empty section
 * for the user to fill in. SaveBugReport writes the finished text through AtomicFile. The build
 * must define TRESMIC_VERSION, or compilation stops.
 */
#include "app/BugReportText.h"

#include <sstream>

#include "settings/AtomicFile.h"
#include "settings/Config.h"

#ifndef TRESMIC_VERSION
#error "the build states the program's version"
#endif

namespace tresmic {

namespace {

// Shown in quotes with the characters that would break the line escaped.
std::string Quoted(const std::string& text) {
    // A backslash goes before each quote and backslash, and newline, carriage return and tab
    // become two-character escapes, so the title a"b followed by a tab comes out as "a\"b\t" and
    // stays on one line.
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string ComposeBugReport(const BugReportFacts& f) {
    std::ostringstream out;
    const SettingsRecord& s = f.settings;
    out << "Tresmic " << f.version << " bug report\n"
        << "Asked for from: " << f.origin << "\n";
    // The class and title appear only when the window was still there when the facts were
    // gathered.
    if (f.game_window) {
        out << "Game window: class " << Quoted(f.game_class) << ", title " << Quoted(f.game_title)
            << "\n";
    } else {
        out << "Game window: none found\n";
    }
    out << "\nSettings (" << f.settings_path << "):\n"
        << "  PlaySpeed: " << s.PlaySpeed << "\n"
        << "  AlwaysHint: " << s.AlwaysHint << "\n"
        << "  MinimizeToTray: " << s.MinimizeToTray << "\n"
        << "  AlwaysOnTop: " << s.AlwaysOnTop << "\n"
        << "  AlwaysPlayAgain: " << s.AlwaysPlayAgain << "\n"
        << "  PlayTime: " << s.PlayTime << "\n"
        << "  RandList: " << s.RandList << ", AlphaList: " << s.AlphaList
        << ", LenList: " << s.LenList << ", A_Ascend: " << s.A_Ascend
        << ", L_Ascend: " << s.L_Ascend << "\n"
        << "  PlaySoundOnStart2: " << s.PlaySoundOnStart2 << "\n"
        << "  SoundFile: " << Quoted(s.SoundFile) << "\n"
        << "  Dictionary: " << Quoted(s.Dictionary) << "\n"
        << "  TemplatesDir: " << Quoted(s.TemplatesDir) << "\n"
        << "\nWhat happened, and what you expected instead:\n\n";
    return out.str();
}

BugReportFacts GatherBugReportFacts(const std::string& origin, WindowHandle game_window,
                                    const Desktop& desktop) {
    BugReportFacts facts;
    facts.version = TRESMIC_VERSION;
    facts.origin = origin;
    // A handle other than kNoWindow may still name a window that has closed since, so IsWindow is
    // asked as well; the class and title are read only when both checks pass.
    facts.game_window = game_window != kNoWindow && desktop.IsWindow(game_window);
    if (facts.game_window) {
        facts.game_class = desktop.ClassName(game_window);
        facts.game_title = desktop.Title(game_window);
    }
    facts.settings_path = SettingsFilePath();
    // The settings are assigned into the facts' own record, so the report shows the values as they
    // were when the facts were gathered.
    facts.settings = Settings;
    return facts;
}

BugReportResult SaveBugReport(const std::string& path, std::string_view utf8_text) {
    AtomicFile file(path);
    // The steps short-circuit: Commit is reached only after Open and Write have both succeeded,
    // and any failure gives the same message naming the path.
    if (!file.Open(MissingFolders::Fail) || !file.Write(utf8_text) || !file.Commit()) {
        return {false, "Could not save the report to " + path};
    }
    return {true, "Saved to " + path};
}

BugReportResult CopiedBugReport() {
    return {true, "Copied to the clipboard"};
}

}  // namespace tresmic
