#pragma once
// A test fixture with the backend's objects and a test application on one of the shared servers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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

    std::string display_name;
    std::unique_ptr<x11::X11Connection> connection;
    std::unique_ptr<x11::X11Desktop> desktop;
    std::unique_ptr<x11::X11Capture> capture;
    std::unique_ptr<x11::X11Input> input;
    std::unique_ptr<TestApp> app;
};

}  // namespace tresmic::testing
