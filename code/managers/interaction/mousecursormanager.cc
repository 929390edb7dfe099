#include "managers/interaction/mousecursormanager.h"

#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "properties/interaction/hotspotproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::MouseCursorManager, "Managers::MouseCursorManager", Game::Manager);

namespace Managers
{
MouseCursorManager* MouseCursorManager::Singleton = 0;

//------------------------------------------------------------------------------
MouseCursorManager::MouseCursorManager() :
    showHotspots(true),
    itemCursorActive(false),
    itemCursorName("notSet")
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
MouseCursorManager::~MouseCursorManager()
{
    z_assert(Singleton == this);
    Singleton = 0;
}

//------------------------------------------------------------------------------
MouseCursorManager* MouseCursorManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool MouseCursorManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void MouseCursorManager::OnLoad()
{
    Game::Manager::OnLoad();
    if (Application::VekApp::HasInstance())
    {
        this->SetShowHotspots(Application::VekApp::Instance()->GetShowHotspots());
    }
}

//------------------------------------------------------------------------------
void MouseCursorManager::SetShowHotspots(bool b)
{
    if (b == this->showHotspots)
    {
        return;
    }
    // a copy: the properties only take a flag, but the walk must not depend on that
    const zArray<Ptr<Game::Entity>> entities = EntityManager::Instance()->GetEntities();
    for (int i = 0; i < entities.Size(); i++)
    {
        if (entities[i]->HasActiveProperty(Properties::HotspotProperty::RTTI))
        {
            Properties::HotspotProperty* prop = static_cast<Properties::HotspotProperty*>(
                entities[i]->FindProperty(Properties::HotspotProperty::RTTI));
            z_assert(prop);
            prop->SetShowHotspot(b);
        }
    }
    this->showHotspots = b;
}

//------------------------------------------------------------------------------
void MouseCursorManager::SetItemCursor(const zString& name)
{
    if (this->itemCursorActive && (name == this->itemCursorName))
    {
        this->ClearItemCursor();
        return;
    }
    this->itemCursorName = name;
    this->itemCursorActive = true;
}

//------------------------------------------------------------------------------
void MouseCursorManager::ClearItemCursor()
{
    this->itemCursorActive = false;
}
}
