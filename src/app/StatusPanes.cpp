/*
 * Joins the pane texts, each followed by a newline, and hands the whole text to AtomicFile, which
 * opens, writes and commits it in one go.
 */
#include "app/StatusPanes.h"

#include <cstdio>

#include "settings/AtomicFile.h"

namespace tresmic {

bool WriteStatsFile(const std::string& path, const PaneTexts& panes) {
    std::string text;
    for (const std::string& pane : panes) {
        text += pane;
        text += '\n';
    }
    AtomicFile file(path);
    if (!file.Open(MissingFolders::Fail) || !file.Write(text) || !file.Commit()) {
        std::fprintf(stderr, "tresmic: cannot write the stats file %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace tresmic
