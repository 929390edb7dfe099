#pragma once
//------------------------------------------------------------------------------
//  Properties::WaypointProperty: makes its entity a point of the path its
//  "WaypointPathName" names: activation adds it to the waypoint manager's
//  path (made on first use), in activation order. Deactivation asks the
//  manager to let it go, which keeps it: a path keeps its shape while one of
//  its points sleeps. The debug render draws it as a sphere at its
//  "Transform". Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class WaypointProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(WaypointProperty);

public:
    WaypointProperty();
    ~WaypointProperty() override;

    // the debug render
    void SetupCallbacks() override;
    // the base's, then into its path
    void OnActivate() override;
    // the manager is told, then the base's
    void OnDeactivate() override;
    // a sphere at "Transform"
    void OnRenderDebug() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::WaypointProperty);
