#pragma once
// A test fixture with the backend's objects and a test application on one of the shared servers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <X11/Xatom.h>

#include "X11Testing.h"
#include "platform/x11/X11Capture.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/X11Input.h"

namespace tresmic::testing {

class X11Fixture : public ::testing::Test {
  protected:
    // Connects everything to the shared server of wm; a fatal failure when it is not there.
    void Connect(WindowManager wm) {
        XServer* server = SharedServer(wm);
        ASSERT_NE(server, nullptr) << SharedServerProblem(wm);
        std::string problem;
        connection = x11::X11Connection::Open(server->name(), problem);
        ASSERT_NE(connection, nullptr) << problem;
        ASSERT_TRUE(connection->has_xtest());
        desktop = std::make_unique<x11::X11Desktop>(*connection);
        capture = std::make_unique<x11::X11Capture>(*connection);
        input = std::make_unique<x11::X11Input>(*connection);
        app = std::make_unique<TestApp>(server->name());
        display_name = server->name();
    }

    // Closes the test client and waits until the window manager has let go of its windows:
    // the server may hand their ids to the next test's client, and a window manager that still
    // manages the old window would take the new one for it.
    void TearDown() override {
        if (!app) {
            return;
        }
        const std::vector<unsigned long> ids = app->windows();
        app.reset();
        WaitUntil([&] {
            const auto listed = connection->Property32(
                connection->root(), connection->atom(x11::AtomName::NetClientList), XA_WINDOW);
            if (!listed) {
                return true;
            }
            for (const unsigned long id : ids) {
                if (std::find(listed->begin(), listed->end(), id) != listed->end()) {
                    return false;
                }
            }
            return true;
        });
    }

    // Whether the pointer stands at p, once the server has run the synthesised events queued
    // before: it handles them with its input, after the requests of this connection.
    bool PointerReaches(Point p) const {
        return WaitUntil([&] { return input->PointerPosition() == p; }, std::chrono::seconds(2));
    }

    std::string display_name;
    std::unique_ptr<x11::X11Connection> connection;
    std::unique_ptr<x11::X11Desktop> desktop;
    std::unique_ptr<x11::X11Capture> capture;
    std::unique_ptr<x11::X11Input> input;
    std::unique_ptr<TestApp> app;
};

}  // namespace tresmic::testing
