#pragma once
//------------------------------------------------------------------------------
//  Properties::EntryProperty: marks an entity as an entry of its location,
//  the spot named "EntryName" where a character comes in through an exit.
//  The transfers find entries by their rows ("_Instance_Entry"); the
//  property only declares the name on the entity's category.
//
//  Lives with its entity. Main thread only.
//------------------------------------------------------------------------------
#include "game/property.h"

namespace Properties
{
class EntryProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(EntryProperty);

public:
    EntryProperty();
    ~EntryProperty() override;

    // the base's, then "EntryName"
    void SetupDefaultAttributes() override;
};
}
FOUNDATION_REGISTER_CLASS(Properties::EntryProperty);
