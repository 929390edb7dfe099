#include "managers/input/vekinputmanager.h"

#include "game/entity.h"
#include "kernel/zassert.h"
#include "managers/player/vekpcmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekInputManager, "Managers::VekInputManager", Game::Manager);

namespace Attr
{
const BoolAttributeDefinition MoveState("MoveState", ReadWrite, true);
}

namespace Managers
{
VekInputManager* VekInputManager::Singleton = 0;

//------------------------------------------------------------------------------
VekInputManager::VekInputManager() :
    walkAllowed(true),
    mouseStifle(false),
    stifleTime(0.0)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekInputManager::~VekInputManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekInputManager* VekInputManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekInputManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  The attribute is the saved truth (scripts and saves write it); the flag is
//  what the walking actions read in between.
//------------------------------------------------------------------------------
void VekInputManager::OnFrame()
{
    if (VekPcManager::HasInstance())
    {
        Game::Entity* pc = VekPcManager::Instance()->GetPcEntity();
        if (pc && pc->HasAttr(Attr::MoveState))
        {
            this->walkAllowed = pc->GetBool(Attr::MoveState);
        }
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void VekInputManager::SetMoveState(bool canMove)
{
    this->walkAllowed = canMove;
    if (VekPcManager::HasInstance())
    {
        Game::Entity* pc = VekPcManager::Instance()->GetPcEntity();
        if (pc)
        {
            pc->SetBool(Attr::MoveState, canMove);
        }
    }
}
}
