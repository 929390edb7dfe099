#pragma once
// The framework's application opened as the program opens it, on the built data folder (its
// start-up script defines the content assigns), in a small headless window. Its log is kept:
// the lines "Application: ..." are the trace of the start-up and shut-down steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/app.h"
#include "application/statehandler.h"
#include "support/capturinglog.h"

namespace apptest
{
class SampleApp : public Application::App
{
public:
    void SetupDisplayMode() override;
    // the first moment the kernel exists: the test's log and the data folder as "home:"
    void SetupFromProfile() override;

    testenv::CapturingLog log;
    // whether the loader server was open when the profile's settings were read
    bool loaderOpenAtProfile = false;
};

class AppTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // opens the application with the words after the program name; false when Open failed
    bool OpenApp(std::vector<const char*> words = {});
    // the trace lines logged so far, without "Application: ", and forgets them
    std::vector<std::string> TakeSteps();

    SampleApp* app = nullptr;
    std::vector<const char*> words;
};

// a state that ends the loop at its first frame
class ExitState : public Application::StateHandler
{
public:
    zString OnFrame() override { return "Exit"; }
};
}
