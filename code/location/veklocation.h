#pragma once
//------------------------------------------------------------------------------
//  Location::VekLocation: one level of the game world as the location manager
//  knows it, read from a row of "_Instance_Levels": its name ("Id"), display
//  name ("Name") and the flags the world map and the save screens ask.
//
//  Only the two flags the story changes ("LocationExplored",
//  "LocationLocked") are written back, under the row's key: the row's "Guid"
//  when the level table has one (the export's tables are keyed by it), else
//  its "Id". Every other column of the row is left as it is.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "foundation/refcounted.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Db2
{
class Reader;
class Writer;
}

namespace Location
{
class VekLocation : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(VekLocation);

public:
    VekLocation();
    ~VekLocation() override;

    // selects the row and copies each column the table has; a missing column leaves its field
    void Read(Db2::Reader& reader, int rowIndex);
    // the key ("Guid" when the row had one, else "Id") and the two flags, into the writer's row
    void Write(Db2::Writer& writer) const;

    const zString& GetName() const;
    const zString& GetDisplayName() const;
    // the row's "Guid"; HasGuid is false when the level table has no such column
    bool HasGuid() const;
    const zGuid& GetGuid() const;

    bool locationLocked;
    bool locationExplored;
    bool worldMapLocation;
    bool startLevel;
    bool saveable;
    bool dropable;
    bool pickable;

private:
    zString name;
    zString displayName;
    zGuid guid;
    bool hasGuid;
};

//------------------------------------------------------------------------------
inline const zString& VekLocation::GetName() const
{
    return this->name;
}

inline const zString& VekLocation::GetDisplayName() const
{
    return this->displayName;
}

inline bool VekLocation::HasGuid() const
{
    return this->hasGuid;
}

inline const zGuid& VekLocation::GetGuid() const
{
    return this->guid;
}
}
FOUNDATION_REGISTER_CLASS(Location::VekLocation);

namespace Attr
{
// the level's flags in "_Instance_Levels"
extern const BoolAttributeDefinition LocationLocked;
extern const BoolAttributeDefinition LocationExplored;
extern const BoolAttributeDefinition WorldMapLocation;
extern const BoolAttributeDefinition Saveable;
// "Dropable" and "Pickable" are the items' flags of those names, defined with the item actions:
// read by name where something defines them
}
