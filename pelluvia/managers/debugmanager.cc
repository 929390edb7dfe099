/*
 * Asks for the input server at each frame end, so that its absence is fatal.
 */
#include "managers/debugmanager.h"

#include "input2/inputserver.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::DebugManager, "Managers::DebugManager", Game::Manager);

namespace Managers
{
//------------------------------------------------------------------------------
void DebugManager::OnEndFrame()
{
    Input2::InputServer::Instance();
}
}
