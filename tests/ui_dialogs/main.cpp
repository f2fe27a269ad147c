// The options dialog and the dictionary editor on Qt's offscreen platform. --hidpi (given with
// QT_SCALE_FACTOR=2) runs them all again at twice the pixel density; --shots SECONDS only shows
// the dialogs on the display for a screenshot.
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "DialogSuites.h"

int main(int argc, char** argv) {
    std::vector<char*> args;
    int shot_seconds = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shot_seconds = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--hidpi") != 0) {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    using namespace tresmic::ui::testing;
    if (shot_seconds > 0) {
        return ShowDialogs(shot_seconds);
    }
    int failed = 0;
    for (auto run : {RunOptionsTests, RunEditorTests}) {
        failed += run(count, args.data()) != 0 ? 1 : 0;
    }
    return failed;
}
