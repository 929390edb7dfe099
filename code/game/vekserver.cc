/*
 * Registers the game's server class and answers whether the global attributes hold "Dummy".
 */
#include "game/vekserver.h"

#include "attr/attrid.h"
#include "managers/globalattrsmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Game::VekServer, "Game::VekServer", Game::Server);

namespace Game
{
//------------------------------------------------------------------------------
VekServer::VekServer()
{
}

VekServer::~VekServer()
{
}

//------------------------------------------------------------------------------
bool VekServer::HasDummyAttribute() const
{
    // The name is checked before an AttrId is built from it, and the manager's presence before
    // Instance() is called.
    if (!Attr::AttrId::IsValidName("Dummy") || !Managers::GlobalAttrsManager::HasInstance())
    {
        return false;
    }
    return Managers::GlobalAttrsManager::Instance()->HasAttr(Attr::AttrId(zString("Dummy")));
}
}
