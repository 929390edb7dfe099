#pragma once
//------------------------------------------------------------------------------
//  Actions::AutosaveGame: saves the game automatically under the name
//  "AutoSave" through the game's save-game manager. No arguments of its
//  own; saves nothing beyond the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class AutosaveGame : public VekAction
{
    FOUNDATION_DECLARE_CLASS(AutosaveGame);
    MESSAGE_DECLARE_ID;

public:
    AutosaveGame();
    ~AutosaveGame() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::AutosaveGame);
