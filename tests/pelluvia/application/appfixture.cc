/*
 * Runs the application for the tests and turns its log into a list of steps. SetUp makes an
 * unopened SampleApp, OpenApp gives it a command line and opens it, and TearDown closes it where
 * the test has not. TakeSteps reads and empties the log that SetupFromProfile connects.
 */
#include "appfixture.h"

#include <sstream>

#include "file/zfileserver2.h"
#include "foundation/server.h"
#include "kernel/zkernelserver.h"
#include "loader/server.h"

namespace apptest
{
void SampleApp::SetupDisplayMode()
{
    // The base goes first, as it would otherwise replace the small size with its own default.
    App::SetupDisplayMode();
    this->GetDisplayMode().SetWidth(320);
    this->GetDisplayMode().SetHeight(240);
}

void SampleApp::SetupFromProfile()
{
    Foundation::Server::Instance()->GetKernelServer()->SetLogHandler(&this->log);
    zFileServer2::Instance()->SetAssign("home", BRINHOLT_DATA_DIR "/");
    this->loaderOpenAtProfile = Loader::Server::HasInstance() && Loader::Server::Instance()->IsOpen();
}

//------------------------------------------------------------------------------
void AppTest::SetUp()
{
    this->app = new SampleApp;
}

void AppTest::TearDown()
{
    if (this->app->IsOpen())
    {
        this->app->Close();
    }
    delete this->app;
    this->app = nullptr;
}

bool AppTest::OpenApp(std::vector<const char*> args)
{
    // The words stay in the fixture, so the array handed over outlives this call.
    this->words = {"brinholt"};
    this->words.insert(this->words.end(), args.begin(), args.end());
    this->app->SetCmdLineArgs(zCmdLineArgs(int(this->words.size()), this->words.data()));
    return this->app->Open();
}

std::vector<std::string> AppTest::TakeSteps()
{
    std::vector<std::string> steps;
    std::istringstream lines(this->app->log.text);
    std::string line;
    const std::string prefix = "Application: ";
    while (std::getline(lines, line))
    {
        // A line shorter than the prefix just compares unequal.
        if (0 == line.compare(0, prefix.size(), prefix))
        {
            steps.push_back(line.substr(prefix.size()));
        }
    }
    this->app->log.text.clear();
    return steps;
}
}
