/*
 * Moves one level's row between the database and a VekLocation. Read takes over whichever columns
 * the table has, and Write hands back the key and the two flags that may change. The guid found by
 * Read is remembered, because it decides what Write puts out as the key.
 */
#include "location/veklocation.h"

#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/reader.h"
#include "db2/writer.h"

FOUNDATION_IMPLEMENT_CLASS(Location::VekLocation, "Location::VekLocation", Foundation::RefCounted);

namespace Attr
{
const BoolAttributeDefinition LocationLocked("LocationLocked", ReadWrite, false);
const BoolAttributeDefinition LocationExplored("LocationExplored", ReadWrite, false);
const BoolAttributeDefinition WorldMapLocation("WorldMapLocation", ReadOnly, false);
const BoolAttributeDefinition Saveable("Saveable", ReadOnly, false);
}

namespace Location
{
//------------------------------------------------------------------------------
VekLocation::VekLocation() :
    locationLocked(false),
    locationExplored(false),
    worldMapLocation(false),
    startLevel(false),
    saveable(false),
    dropable(false),
    pickable(false),
    hasGuid(false)
{
}

VekLocation::~VekLocation()
{
}

//------------------------------------------------------------------------------
void VekLocation::Read(Db2::Reader& reader, int rowIndex)
{
    reader.SetToRow(rowIndex);
    if (reader.HasAttr(Attr::Guid))
    {
        this->guid = reader.GetGuid(Attr::Guid);
        // Write puts out a guid only when this is set, so a table without the column gets none.
        this->hasGuid = true;
    }
    if (reader.HasAttr(Attr::Id))
    {
        this->name = reader.GetString(Attr::Id);
    }
    // Each entry ties a column name to a reference to the member, so the loop below assigns the
    // members directly.
    const struct
    {
        const char* column;
        bool& field;
    } flags[] = {
        {"Dropable", this->dropable},
        {"Saveable", this->saveable},
        {"Pickable", this->pickable},
        {"WorldMapLocation", this->worldMapLocation},
        {"LocationExplored", this->locationExplored},
        {"LocationLocked", this->locationLocked},
        {"StartLevel", this->startLevel},
    };
    for (const auto& flag : flags)
    {
        // A name that nothing defines as an attribute is skipped before an AttrId is made from it;
        // its field keeps the value it had, false after construction.
        if (!Attr::AttrId::IsValidName(flag.column))
        {
            continue;
        }
        const Attr::AttrId column(flag.column);
        if (reader.HasAttr(column))
        {
            flag.field = reader.GetBool(column);
        }
    }
    if (reader.HasAttr(Attr::Name))
    {
        this->displayName = reader.GetString(Attr::Name);
    }
}

//------------------------------------------------------------------------------
void VekLocation::Write(Db2::Writer& writer) const
{
    writer.SetBool(Attr::LocationExplored, this->locationExplored);
    writer.SetBool(Attr::LocationLocked, this->locationLocked);
    if (this->hasGuid)
    {
        writer.SetGuid(Attr::Guid, this->guid);
    }
    // Written with or without a guid; without one it is the row's only key.
    writer.SetString(Attr::Id, this->name);
}
}
