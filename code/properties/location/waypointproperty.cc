/*
 * Ties the entity's active time to the waypoint manager: activation hands the entity over,
 * deactivation reports it, and a debug callback draws it. Both calls are skipped when no manager
 * exists, so the entity also works without one.
 */
#include "properties/location/waypointproperty.h"

#include "attr/frameworkattributes.h"
#include "gfx2/zgfxserver2.h"
#include "managers/player/waypointmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::WaypointProperty, "Properties::WaypointProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
WaypointProperty::WaypointProperty()
{
}

WaypointProperty::~WaypointProperty()
{
}

//------------------------------------------------------------------------------
void WaypointProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::RenderDebug);
}

//------------------------------------------------------------------------------
void WaypointProperty::OnActivate()
{
    // The base class is activated first and, in OnDeactivate, deactivated last, so the manager
    // deals with the entity only while the base part is active.
    Game::Property::OnActivate();
    if (Managers::WaypointManager::HasInstance())
    {
        Managers::WaypointManager::Instance()->AddWaypoint(this->GetEntity());
    }
}

//------------------------------------------------------------------------------
void WaypointProperty::OnDeactivate()
{
    if (Managers::WaypointManager::HasInstance())
    {
        Managers::WaypointManager::Instance()->RemoveWaypoint(this->GetEntity());
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
void WaypointProperty::OnRenderDebug()
{
    // The fourth colour value is the opacity: at 0.3 the reddish sphere lets the scene behind it
    // show through.
    zGfxServer2::Instance()->DrawShape(zGfxServer2::Sphere, this->GetEntity()->GetMatrix44(Attr::Transform),
                                       vector4(0.9f, 0.3f, 0.3f, 0.3f));
}
}
