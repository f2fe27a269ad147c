/*
 * Opens the X11 backend once per process. Open connects, checks for XTest, then builds the
 * desktop, capture and input over the one connection and copies plain pointers to them into the
 * Backend. Opened owns all of them; OpenX11Backend keeps it in a function-local static, so the
 * pointers stay valid and every later call returns the first result whatever display name it
 * passes.
 */
#include "platform/x11/X11Backend.h"

#include <memory>

#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Input.h"

namespace tresmic::x11 {

namespace {

struct Opened {
    // Declared first so it is destroyed last, after the objects that hold references to it.
    std::unique_ptr<X11Connection> connection;
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<X11Capture> capture;
    std::unique_ptr<X11Input> input;
    Backend backend;
};

Opened Open(const std::string& display_name) {
    Opened o;
    o.connection = X11Connection::Open(display_name, o.backend.problem);
    if (!o.connection) {
        // X11Connection::Open has already written the reason into problem.
        o.backend.display = false;
        return o;
    }
    if (!o.connection->has_xtest()) {
        // The connection stays open but no objects are made and available stays false.
        o.backend.problem = "the X display " + o.connection->name() +
                            " has no XTest extension, so no input can be synthesised";
        return o;
    }
    o.desktop = std::make_unique<X11Desktop>(*o.connection);
    o.capture = std::make_unique<X11Capture>(*o.connection);
    o.input = std::make_unique<X11Input>(*o.connection);
    o.backend.available = true;
    o.backend.desktop = o.desktop.get();
    o.backend.capture = o.capture.get();
    o.backend.input = o.input.get();
    return o;
}

}  // namespace

Backend OpenX11Backend(const std::string& display_name) {
    // Kept for the process's life: the core holds plain pointers to the objects.
    static Opened opened = Open(display_name);
    return opened.backend;
}

}  // namespace tresmic::x11
