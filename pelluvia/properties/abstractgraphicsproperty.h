#pragma once
//------------------------------------------------------------------------------
//  Properties::AbstractGraphicsProperty: what every graphics property shares:
//  the scene resource it shows, named by the entity's "Graphics" attribute,
//  and the live pool (a sleeping entity shows nothing).
//
//  The graphics properties make their graphics entities on activation and
//  take them out of the graphics level on deactivation, so destroying one
//  that is still active is a fault. Code that needs the graphics entities of
//  whatever graphics property an entity has asks with
//  Message::GfxGetGraphicsEntities, which they all answer; a search by type
//  for GraphicsProperty also finds a StateGraphicsProperty, whose data is not
//  a GraphicsProperty's. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"
#include "util/zstring.h"

namespace Properties
{
class AbstractGraphicsProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(AbstractGraphicsProperty);

public:
    // the live pool only
    int GetActiveEntityPools() const override;

    //--- virtual operations after the property's -------------------------------------------
    // the name of the scene resource to show: the entity's "Graphics", empty when it has none
    virtual zString GetGraphicsResource() const;
};
}
FOUNDATION_REGISTER_CLASS(Properties::AbstractGraphicsProperty);
