#include "managers/camera/vekcameramanager.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/entitymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekCameraManager, "Managers::VekCameraManager", Game::Manager);

namespace Managers
{
VekCameraManager* VekCameraManager::Singleton = 0;

//------------------------------------------------------------------------------
VekCameraManager::VekCameraManager() :
    focusChangePending(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekCameraManager::~VekCameraManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekCameraManager* VekCameraManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool VekCameraManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekCameraManager::SetFocusEntity(Game::Entity* entity)
{
    this->focusEntity = entity;
    this->focusChangePending = true;
}

//------------------------------------------------------------------------------
//  Two live entities of one name are a level's fault: the camera keeps what
//  it looks at rather than guess.
//------------------------------------------------------------------------------
void VekCameraManager::SetFocusEntityByName(const zString& name)
{
    z_assert(!name.IsEmpty());
    if (name == this->focusEntityName)
    {
        return;
    }
    zArray<Ptr<Game::Entity>> found =
        EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Name, name), true, false);
    if (found.IsEmpty())
    {
        return;
    }
    if (found.Size() > 1)
    {
        LogPrintf("VekCameraManager: %d live entities are named '%s'; the camera keeps its focus\n", found.Size(),
                  name.Get());
        return;
    }
    this->focusEntity = found[0];
    this->focusEntityName = name;
}

//------------------------------------------------------------------------------
Game::Entity* VekCameraManager::GetFocusEntity() const
{
    return this->focusEntity.get_unsafe();
}

const zString& VekCameraManager::GetFocusEntityName() const
{
    return this->focusEntityName;
}

bool VekCameraManager::IsFocusChangePending() const
{
    return this->focusChangePending;
}
}
