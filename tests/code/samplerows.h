#pragma once
// Rows of the sample world's tables, read from the open world database as the game reads them.
#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "foundation/ptr.h"
#include "util/zstring.h"

namespace samplerows
{
// the actions of the sample's combination row of that text id; empty without one
inline zString CombineActionsOf(const char* textId)
{
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName("_Template_Combines");
    reader->Open();
    zString found;
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        if (reader->GetString(Attr::AttrId("CombineTextId")) == textId)
        {
            found = reader->GetString(Attr::AttrId("CombineActions"));
        }
    }
    reader->Close();
    return found;
}
}
