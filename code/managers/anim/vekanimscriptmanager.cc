#include "managers/anim/vekanimscriptmanager.h"

#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekAnimScriptManager, "Managers::VekAnimScriptManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition AnimScriptID("AnimScriptID", ReadOnly, zString());
const StringAttributeDefinition ScriptState("ScriptState", ReadOnly, zString());
const StringAttributeDefinition Animation("Animation", ReadOnly, zString());
const StringAttributeDefinition HotSpot("HotSpot", ReadOnly, zString());
const StringAttributeDefinition HotSpotFrames("HotSpotFrames", ReadOnly, zString());
const StringAttributeDefinition HotSpotDataID("HotSpotDataID", ReadOnly, zString());
const IntAttributeDefinition Loops("Loops", ReadOnly, 0);
const StringAttributeDefinition NextScriptState("NextScriptState", ReadOnly, zString());
const BoolAttributeDefinition Sequence("Sequence", ReadOnly, false);
const BoolAttributeDefinition MSE_BaseBlending("MSE_BaseBlending", ReadOnly, false);
const BoolAttributeDefinition PivotInterpolation("PivotInterpolation", ReadOnly, false);
const FloatAttributeDefinition AnimationFadeIn("AnimationFadeIn", ReadOnly, 0.0f);
}

namespace Managers
{
namespace
{
const char* const AnimScriptListTable = "_Template_AnimScriptList";

// the parts of the row's list column, or none when the table lacks the column
zArray<zString> ListOf(const Db2::Reader& reader, const Attr::AttrId& column)
{
    return reader.HasAttr(column) ? reader.GetString(column).Tokenize(";") : zArray<zString>();
}
}

VekAnimScriptManager* VekAnimScriptManager::Singleton = 0;

//------------------------------------------------------------------------------
VekAnimScriptManager::VekAnimScriptManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekAnimScriptManager::~VekAnimScriptManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

VekAnimScriptManager* VekAnimScriptManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekAnimScriptManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekAnimScriptManager::OnLoad()
{
    Game::Manager::OnLoad();
    this->LoadAnimScriptList();
}

//------------------------------------------------------------------------------
bool VekAnimScriptManager::HasScriptState(const zString& id, const zString& state) const
{
    return this->animScriptList.Contains(id) && this->animScriptList[id].Contains(state);
}

const VekAnimScriptManager::ScriptState& VekAnimScriptManager::GetScriptState(const zString& id,
                                                                              const zString& state) const
{
    z_assert(HasScriptState(id, state));
    return this->animScriptList[id][state];
}

//------------------------------------------------------------------------------
//  Read afresh on every load: the game loads a level at a time into the one
//  manager, and every load meets the same rows, which are no duplicates of
//  each other's.
//------------------------------------------------------------------------------
void VekAnimScriptManager::LoadAnimScriptList()
{
    this->animScriptList.Clear();
    if (!Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(AnimScriptListTable))
    {
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(AnimScriptListTable);
    if (!dbReader->Open())
    {
        FatalError("VekAnimScriptManager::Load(): failed to read AnimScriptList table!");
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        z_assert(dbReader->HasAttr( Attr::AnimScriptID ));
        z_assert(dbReader->HasAttr( Attr::ScriptState ));
        z_assert(dbReader->HasAttr( Attr::Animation ));
        const zString id = dbReader->GetString(Attr::AnimScriptID);
        const zString name = dbReader->GetString(Attr::ScriptState);

        const zArray<zString> hotSpotIDs = ListOf(*dbReader, Attr::HotSpot);
        const zArray<zString> hotSpotFrames = ListOf(*dbReader, Attr::HotSpotFrames);
        const zArray<zString> hotSpotDataIDs = ListOf(*dbReader, Attr::HotSpotDataID);
        z_assert(( hotSpotFrames.Size() == hotSpotIDs.Size() )&& ( hotSpotFrames.Size() == hotSpotDataIDs.Size() ));

        ScriptState state;
        state.animation = dbReader->GetString(Attr::Animation);
        state.hotSpotIDs = hotSpotIDs;
        state.hotSpotFrames = hotSpotFrames;
        state.hotSpotDataIDs = hotSpotDataIDs;
        if (dbReader->HasAttr(Attr::Loops))
        {
            state.loops = dbReader->GetInt(Attr::Loops);
        }
        if (dbReader->HasAttr(Attr::NextScriptState))
        {
            state.nextScriptState = dbReader->GetString(Attr::NextScriptState);
        }
        if (dbReader->HasAttr(Attr::Sequence))
        {
            state.sequence = dbReader->GetBool(Attr::Sequence);
        }
        if (dbReader->HasAttr(Attr::MSE_BaseBlending))
        {
            state.baseBlending = dbReader->GetBool(Attr::MSE_BaseBlending);
        }
        if (dbReader->HasAttr(Attr::PivotInterpolation))
        {
            state.pivotInterpolation = dbReader->GetBool(Attr::PivotInterpolation);
        }
        if (dbReader->HasAttr(Attr::AnimationFadeIn))
        {
            const float fadeIn = dbReader->GetFloat(Attr::AnimationFadeIn);
            state.fadeIn = (0.0f == fadeIn) ? -1.0f : fadeIn;
        }
        if (!this->animScriptList.Contains(id))
        {
            this->animScriptList.Add(id, zDictionary<zString, ScriptState>());
        }
        zDictionary<zString, ScriptState>& states = this->animScriptList[id];
        if (states.Contains(name))
        {
            FatalError("VekAnimScriptManager::Load(): %s is not unique!", name.Get());
        }
        states.Add(name, state);
    }
    dbReader->Close();
}
}
