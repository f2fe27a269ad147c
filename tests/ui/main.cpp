// The widget suites on Qt's offscreen platform. With --hidpi (run with QT_SCALE_FACTOR=2) only
// the density checks run.
#include <QApplication>
#include <cstring>
#include <vector>

#include "WindowFixture.h"

int main(int argc, char** argv) {
    bool hidpi = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hidpi") == 0) {
            hidpi = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    using namespace tresmic::ui::testing;
    if (hidpi) {
        return RunHighDpiTests(count, args.data());
    }
    int failed = 0;
    for (auto run : {RunControlsTests, RunDisplayTests, RunListTests, RunMainWindowTests,
                     RunDispatchTests, RunCommandsTests}) {
        failed += run(count, args.data()) != 0 ? 1 : 0;
    }
    return failed;
}
