/*
 * Keeps the installed screen source in one file-level pointer, replaced by the setter and returned
 * by the getter.
 */
#include "base/ScreenSource.h"

namespace tresmic {

namespace {
const ScreenSource* g_screen = nullptr;
}  // namespace

void SetScreenSource(const ScreenSource* source) {
    g_screen = source;
}

const ScreenSource* InstalledScreenSource() {
    return g_screen;
}

}  // namespace tresmic
