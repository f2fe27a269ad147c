// Opening the backend: a reachable display with XTest works, an unreachable one says why, and
// losing the server ends the program with a message instead of a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "X11Testing.h"
#include "backend/PlatformBackend.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Desktop.h"

namespace tresmic::testing {
namespace {

TEST(X11Backend, TheBuildsBackendIsX11OnTheDisplayNamedByDisplay) {
    XServer* server = SharedServer(WindowManager::Openbox);
    ASSERT_NE(server, nullptr) << SharedServerProblem(WindowManager::Openbox);
    setenv("DISPLAY", server->name().c_str(), 1);
    Backend& backend = PlatformBackend();
    ASSERT_TRUE(backend.available) << backend.problem;
    ASSERT_NE(backend.desktop, nullptr);
    ASSERT_NE(backend.capture, nullptr);
    ASSERT_NE(backend.input, nullptr);
    EXPECT_EQ(backend.desktop->System(), WindowSystem::X11);
    EXPECT_EQ(backend.input->PrimaryScreenSize(), (ScreenSize{1280, 1024}));
    EXPECT_EQ(&PlatformBackend(), &backend);
}

TEST(X11Backend, AnUnreachableDisplayIsReportedNotFatal) {
    std::string problem;
    EXPECT_EQ(x11::X11Connection::Open(":7391", problem), nullptr);
    EXPECT_NE(problem.find(":7391"), std::string::npos) << problem;
}

TEST(X11BackendDeathTest, LosingTheServerEndsWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string problem;
            auto server = XServer::Start(WindowManager::Bare, problem);
            if (!server) {
                std::exit(3);
            }
            auto connection = x11::X11Connection::Open(server->name(), problem);
            x11::X11Desktop desktop(*connection);
            server->Kill();
            for (int i = 0; i < 100; ++i) {
                desktop.TopLevelWindows();
            }
            std::exit(4);
        },
        ::testing::ExitedWithCode(1), "lost the connection to the X display");
}

}  // namespace
}  // namespace tresmic::testing
