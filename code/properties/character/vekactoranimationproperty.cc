#include "properties/character/vekactoranimationproperty.h"

#include "actions/anim/resetanimstates.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/zrandom.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekActorAnimationProperty, "Properties::VekActorAnimationProperty",
                           Game::Property);

namespace Attr
{
const StringAttributeDefinition AnimStates("AnimStates", ReadOnly, zString());
const StringAttributeDefinition Weighting("Weighting", ReadOnly, zString());
}

namespace Properties
{
namespace
{
const char* const AlternativeTable = "_Template_Alternative_Anim";
}

//------------------------------------------------------------------------------
VekActorAnimationProperty::VekActorAnimationProperty() :
    numResets(0)
{
}

VekActorAnimationProperty::~VekActorAnimationProperty()
{
}

zDictionary<zString, VekActorAnimationProperty::AlternativeList>& VekActorAnimationProperty::Alternatives()
{
    static zDictionary<zString, AlternativeList> alternatives;
    return alternatives;
}

void VekActorAnimationProperty::ClearAlternatives()
{
    Alternatives().Clear();
}

//------------------------------------------------------------------------------
void VekActorAnimationProperty::OnActivate()
{
    Game::Property::OnActivate();
    LoadAlternativeList();
}

void VekActorAnimationProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::ResetAnimStates::Id);
    Game::Property::SetupAcceptedMessages();
}

void VekActorAnimationProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::ResetAnimStates::Id))
    {
        this->numResets++;
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  A row whose weights do not match its alternatives is logged and left out:
//  the name then plays as it is.
//------------------------------------------------------------------------------
void VekActorAnimationProperty::LoadAlternativeList()
{
    zDictionary<zString, AlternativeList>& alternatives = Alternatives();
    if (alternatives.Size() > 0 || !Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(AlternativeTable))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(AlternativeTable);
    if (!reader->Open())
    {
        FatalError("VekActorAnimationProperty::LoadAlternativeList(): failed to read %s table!", AlternativeTable);
    }
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        const zString id = reader->GetString(Attr::Id);
        const zArray<zString> names = reader->GetString(Attr::AnimStates).Tokenize(";");
        const zArray<zString> weights = reader->GetString(Attr::Weighting).Tokenize(";");
        if (names.Size() != weights.Size())
        {
            LogPrintf("%s: row %d (%s) has %d alternatives and %d weights; left out\n", AlternativeTable, row,
                      id.Get(), names.Size(), weights.Size());
            continue;
        }
        if (alternatives.Contains(id))
        {
            FatalError("VekActorAnimationProperty::LoadAlternativeList(): %s is not unique!", id.Get());
        }
        AlternativeList list;
        for (int i = 0; i < names.Size(); i++)
        {
            Alternative entry;
            entry.name = names[i];
            entry.lower = list.totalWeight;
            list.totalWeight += weights[i].AsFloat();
            entry.upper = list.totalWeight;
            list.entries.Append(entry);
        }
        alternatives.Add(id, list);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
zString VekActorAnimationProperty::PickAlternative(const zString& name)
{
    const zDictionary<zString, AlternativeList>& alternatives = Alternatives();
    if (!alternatives.Contains(name))
    {
        return name;
    }
    const AlternativeList& list = alternatives[name];
    const float x = zRandom::Unit() * list.totalWeight;
    for (int i = 0; i < list.entries.Size(); i++)
    {
        if (list.entries[i].lower <= x && x <= list.entries[i].upper)
        {
            return list.entries[i].name;
        }
    }
    return name;
}
}
