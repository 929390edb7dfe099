/*
 * Declares the EntryName attribute on the entity after the base class has declared its own; the
 * class adds no state, message handling or frame work of its own.
 */
#include "properties/location/entryproperty.h"

#include "game/entity.h"
#include "managers/location/veklocationmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::EntryProperty, "Properties::EntryProperty", Game::Property);

namespace Properties
{
//------------------------------------------------------------------------------
EntryProperty::EntryProperty()
{
}

EntryProperty::~EntryProperty()
{
}

//------------------------------------------------------------------------------
void EntryProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::EntryName);
}
}
