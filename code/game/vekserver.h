#pragma once
//------------------------------------------------------------------------------
//  Game::VekServer: the game's game server, the framework's (which owns and
//  runs the managers) with one question of the game's: whether the global
//  attributes hold "Dummy". The application creates it while opening; it is
//  the game server singleton. Main thread only.
//------------------------------------------------------------------------------
#include "game/server.h"

namespace Game
{
class VekServer : public Server
{
    FOUNDATION_DECLARE_CLASS(VekServer);

public:
    VekServer();
    ~VekServer() override;

    // the global attributes hold "Dummy"; false while no attribute of that name is defined
    bool HasDummyAttribute() const;
};
}
