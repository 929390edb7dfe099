#pragma once
// An X server of the test's own (Xvfb), for tests of the x11 video driver. It is started as
// xvfb-run starts one: it serves this test alone and resets whenever its last client leaves,
// refusing connections while it does. Stopped with the object.
#include <sys/types.h>

#include <string>

namespace testenv
{
class XServer
{
public:
    // Whether Xvfb is installed (tools/install-deps.sh installs it); a test without it is
    // skipped, saying so.
    static bool Available();

    // Starts the server and waits until it takes clients; Display() is empty when it could not
    // be started (the reason is a test failure).
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":<number>", for DISPLAY
    const std::string& Display() const { return this->display; }

private:
    pid_t pid = -1;
    std::string display;
};
}
