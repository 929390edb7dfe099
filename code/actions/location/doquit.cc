/*
 * Leaves the running game for the main screen through the application's game state handler. The
 * action holds no data, so parsing goes straight to the base and validation has nothing to add.
 */
#include "actions/location/doquit.h"

#include "actions/validationreport.h"
#include "application/vekgamestatehandler.h"
#include "kernel/zassert.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::DoQuit, "Actions::DoQuit", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::DoQuit);

namespace Actions
{
//------------------------------------------------------------------------------
DoQuit::DoQuit()
{
}

DoQuit::~DoQuit()
{
}

//------------------------------------------------------------------------------
void DoQuit::ParseArgs(const Util::CmdLineArgs& args)
{
    VekAction::ParseArgs(args);
}

void DoQuit::AssertValid()
{
}

bool DoQuit::Validate(Ptr<Util::InfoLog> log)
{
    // No check runs between opening and ending the report, so it gets no entries from this action.
    ValidationReport report(log, this);
    return report.End();
}

//------------------------------------------------------------------------------
void DoQuit::Execute()
{
    Application::VekGameStateHandler* gameState = Application::VekGameStateHandler::FindGameState();
    z_assert(gameState);
    gameState->QuitToMainScreen();
    // The console is optional here; quitting works without one.
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Print("The application go's to mainscreen");
    }
}
}
