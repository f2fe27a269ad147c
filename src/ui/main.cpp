// tresmic: the desktop program.
#include "ui/CBaseTemplateApp.h"

namespace {
tresmic::ui::CBaseTemplateApp theApp;
}

int main(int argc, char** argv) {
    return theApp.Run(argc, argv);
}
