#include "managers/minigame/veksafeminigamemanager.h"

#include "actions/camera/setfocus.h"
#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekSafeMinigameManager, "Managers::VekSafeMinigameManager", Game::Manager);

namespace
{
// the safe's "Name" in the level
const char* const SafeName = "Tresor";
}

namespace Managers
{
VekSafeMinigameManager* VekSafeMinigameManager::Singleton = 0;

//------------------------------------------------------------------------------
VekSafeMinigameManager::VekSafeMinigameManager() :
    restoreMovePending(false),
    exitRequested(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekSafeMinigameManager::~VekSafeMinigameManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekSafeMinigameManager* VekSafeMinigameManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool VekSafeMinigameManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetFocus::Id);
}

//------------------------------------------------------------------------------
//  A level whose focus goes to "Tresor" without a live safe has lost the
//  minigame: logged, and the safe stays as it was.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (!msg->CheckId(Actions::SetFocus::Id))
    {
        return;
    }
    const Actions::SetFocus* focus = static_cast<Actions::SetFocus*>(msg);
    if (focus->GetEntityName() != SafeName)
    {
        return;
    }
    if (!focus->GetStatus())
    {
        this->restoreMovePending = true;
        return;
    }
    zArray<Ptr<Game::Entity>> found =
        EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Name, zString(SafeName)), true, false);
    if (found.IsEmpty())
    {
        LogPrintf("VekSafeMinigameManager: the focus went to '%s' but no live entity has that name\n", SafeName);
        return;
    }
    this->safeEntity = found[0];
}

//------------------------------------------------------------------------------
Game::Entity* VekSafeMinigameManager::GetSafeEntity() const
{
    return this->safeEntity.get_unsafe();
}

bool VekSafeMinigameManager::IsRestoreMovePending() const
{
    return this->restoreMovePending;
}
}
