#pragma once
//------------------------------------------------------------------------------
//  Managers::DebugManager: the last of the framework's default managers. It
//  has no behaviour of its own; its end-frame step only requires the
//  framework input server, which the debug keys of a game build on.
//  Main thread only.
//------------------------------------------------------------------------------
#include "game/manager.h"

namespace Managers
{
class DebugManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(DebugManager);

public:
    // fatal without the framework input server
    void OnEndFrame() override;
};
}
