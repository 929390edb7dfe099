#include "managers/anim/vekanimscriptmanager.h"

#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "msg/behaviour/getanimscriptdata.h"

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
const StringAttributeDefinition HotSpotActions("HotSpotActions", ReadOnly, zString());
const StringAttributeDefinition HardPoint("HardPoint", ReadOnly, zString());
const StringAttributeDefinition Plug("Plug", ReadOnly, zString());
const StringAttributeDefinition Unplug("Unplug", ReadOnly, zString());
const StringAttributeDefinition Item("Item", ReadOnly, zString());
}

namespace Managers
{
namespace
{
const char* const AnimScriptListTable = "_Template_AnimScriptList";
const char* const HotSpotDataTable = "_Template_HotSpotDataTable";

bool WorldHasTable(const char* name)
{
    return Db2::Server::HasInstance() && Db2::Server::Instance()->GetDatabase() &&
           Db2::Server::Instance()->GetDatabase()->HasTable(name);
}

// the parts of the row's list column, or none when the table lacks the column
zArray<zString> ListOf(const Db2::Reader& reader, const Attr::AttrId& column)
{
    return reader.HasAttr(column) ? reader.GetString(column).Tokenize(";") : zArray<zString>();
}
}

VekAnimScriptManager* VekAnimScriptManager::Singleton = 0;

//------------------------------------------------------------------------------
VekAnimScriptManager::VekAnimScriptManager() :
    loaded(false)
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
//------------------------------------------------------------------------------
//  Once per manager: every level load of the game meets the same template
//  rows, which are no duplicates of the ones read before, and hot-spot data
//  replaced meanwhile must stay replaced.
//------------------------------------------------------------------------------
void VekAnimScriptManager::OnLoad()
{
    Game::Manager::OnLoad();
    if (this->loaded)
    {
        return;
    }
    this->LoadAnimScriptList();
    this->LoadHotSpotData();
    this->loaded = true;
}

//------------------------------------------------------------------------------
void VekAnimScriptManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::GetAnimScriptData::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
//  The question is taken so that it reaches no one else; the behaviour
//  property reads the states through GetScriptState, so nothing is answered.
//------------------------------------------------------------------------------
void VekAnimScriptManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg != 0);
    if (msg->CheckId(Message::GetAnimScriptData::Id))
    {
        return;
    }
    Game::Manager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
bool VekAnimScriptManager::HasScriptState(const zString& id, const zString& state) const
{
    return this->animScriptList.Contains(id) && this->animScriptList[id].Contains(state);
}

const VekAnimScriptManager::ScriptState& VekAnimScriptManager::GetScriptState(const zString& id,
                                                                              const zString& state) const
{
    z_assert(HasScriptState( id, state ));
    return this->animScriptList[id][state];
}

//------------------------------------------------------------------------------
bool VekAnimScriptManager::HasHotSpotActionID(const zString& id) const
{
    return this->hotSpotDataList.Contains(id);
}

const VekAnimScriptManager::HotSpotData& VekAnimScriptManager::GetHotSpotAction(const zString& id) const
{
    z_assert(HasHotSpotActionID( id ));
    return this->hotSpotDataList[id];
}

void VekAnimScriptManager::SetHotSpotAction(const zString& id, const HotSpotData& data)
{
    z_assert2(this->hotSpotDataList.Contains(id), "HotSpotId not found");
    this->hotSpotDataList[id] = data;
}

//------------------------------------------------------------------------------
void VekAnimScriptManager::LoadAnimScriptList()
{
    if (!WorldHasTable(AnimScriptListTable))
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

//------------------------------------------------------------------------------
//  A hard point list wants a plug, an unplug and an item part for each hard
//  point: a shorter list of one of them stops at its array bounds.
//------------------------------------------------------------------------------
void VekAnimScriptManager::LoadHotSpotData()
{
    if (!WorldHasTable(HotSpotDataTable))
    {
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Reader::Create();
    dbReader->SetTableName(HotSpotDataTable);
    if (!dbReader->Open())
    {
        FatalError("VekAnimScriptManager::Load(): failed to read HotSpotActions table!");
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        z_assert(dbReader->HasAttr( Attr::HotSpotDataID ));
        const zString id = dbReader->GetString(Attr::HotSpotDataID);

        HotSpotData data;
        data.actions = ListOf(*dbReader, Attr::HotSpotActions);
        const zArray<zString> hardPoints = ListOf(*dbReader, Attr::HardPoint);
        const zArray<zString> plugParts = ListOf(*dbReader, Attr::Plug);
        const zArray<zString> unplugParts = ListOf(*dbReader, Attr::Unplug);
        const zArray<zString> items = ListOf(*dbReader, Attr::Item);
        zArray<bool> plugData;
        for (int i = 0; i < plugParts.Size(); i++)
        {
            plugData.Append(plugParts[i].AsBool());
        }
        zArray<bool> unplugData;
        for (int i = 0; i < unplugParts.Size(); i++)
        {
            unplugData.Append(unplugParts[i].AsBool());
        }
        if (dbReader->HasAttr(Attr::Plug))
        {
            z_assert(hardPoints.Size() == plugData.Size());
        }
        if (dbReader->HasAttr(Attr::Unplug))
        {
            z_assert(hardPoints.Size() == unplugData.Size());
        }
        if (dbReader->HasAttr(Attr::Item))
        {
            z_assert(hardPoints.Size() == items.Size());
        }
        for (int i = 0; i < hardPoints.Size(); i++)
        {
            HardPointEntry entry;
            entry.hardPoint = hardPoints[i];
            entry.plug = plugData[i];
            entry.unplug = unplugData[i];
            entry.item = items[i];
            data.hardPoints.Append(entry);
        }

        if (this->hotSpotDataList.Contains(id))
        {
            FatalError("VekAnimScriptManager::Load(): %s is not unique!", id.Get());
        }
        this->hotSpotDataList.Add(id, data);
    }
    dbReader->Close();
}
}
