/*
 * Keeps two lookups read from the world's template tables: animation script states by script id
 * and state name, and hot-spot data by id. OnLoad fills them once and then lays the saved game's
 * replacements over the hot-spot data. SetHotSpotAction replaces an entry and notes its id in
 * replacedIDs, and OnSave writes just the noted entries to a table of their own, which the next
 * manager reads back. Template errors stop the program, while errors in the saved table are logged
 * and skipped. The getters assert that the entry exists, so callers ask the matching Has method
 * first.
 */
#include "managers/anim/vekanimscriptmanager.h"

#include "db2/column.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/writer.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/worlddatabase.h"
#include "msg/behaviour/getanimscriptdata.h"
#include "story/action.h"
#include "story/commandtext.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekAnimScriptManager, "Managers::VekAnimScriptManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition AnimScriptID("AnimScriptID", ReadOnly, zString());
const StringAttributeDefinition ScriptState("ScriptState", ReadOnly, zString());
const StringAttributeDefinition Animation("Animation", ReadOnly, zString());
// HotSpot, HotSpotFrames and HotSpotDataID are parallel lists in the animation script table,
// separated by ";". In the two hot-spot tables HotSpotDataID is instead the single id of the row.
const StringAttributeDefinition HotSpot("HotSpot", ReadOnly, zString());
const StringAttributeDefinition HotSpotFrames("HotSpotFrames", ReadOnly, zString());
const StringAttributeDefinition HotSpotDataID("HotSpotDataID", ReadOnly, zString());
const IntAttributeDefinition Loops("Loops", ReadOnly, 0);
const StringAttributeDefinition NextScriptState("NextScriptState", ReadOnly, zString());
const BoolAttributeDefinition Sequence("Sequence", ReadOnly, false);
const BoolAttributeDefinition MSE_BaseBlending("MSE_BaseBlending", ReadOnly, false);
const BoolAttributeDefinition PivotInterpolation("PivotInterpolation", ReadOnly, false);
// A stored 0 is turned into -1 when the script list is loaded.
const FloatAttributeDefinition AnimationFadeIn("AnimationFadeIn", ReadOnly, 0.0f);
const StringAttributeDefinition HotSpotActions("HotSpotActions", ReadOnly, zString());
// HardPoint, Plug, Unplug and Item are parallel lists: the parts at one position describe one hard
// point.
const StringAttributeDefinition HardPoint("HardPoint", ReadOnly, zString());
const StringAttributeDefinition Plug("Plug", ReadOnly, zString());
const StringAttributeDefinition Unplug("Unplug", ReadOnly, zString());
const StringAttributeDefinition Item("Item", ReadOnly, zString());
}

namespace Managers
{
namespace
{
// The template tables are only read here; replacements go to SavedHotSpotDataTable.
const char* const AnimScriptListTable = "_Template_AnimScriptList";
const char* const HotSpotDataTable = "_Template_HotSpotDataTable";

// the parts of the row's list column, or none when the table lacks the column
zArray<zString> AnimScriptListOf(const Db2::Reader& reader, const Attr::AttrId& column)
{
    return reader.HasAttr(column) ? reader.GetString(column).Tokenize(";") : zArray<zString>();
}

// The words a saved hard point's flags are written in: the template's own.
const char* YesNo(bool b)
{
    // ReadSavedRow checks these words with IsValidBool, so they must stay words that zString reads
    // as bools.
    return b ? "yes" : "no";
}

// A saved hard-point list: every part of the text at each ";", empty ones too, so that an item
// without graphics keeps its place; the empty text is no part at all.
zArray<zString> SavedParts(const zString& text)
{
    zArray<zString> parts;
    if (text.IsEmpty())
    {
        return parts;
    }
    const char* p = text.Get();
    const char* start = p;
    for (;; p++)
    {
        // The terminator ends a part just as ";" does, so the last part is appended before the
        // loop stops. "a;;b" gives "a", "" and "b"; "a;" gives "a" and "".
        if ((*p == ';') || (*p == 0))
        {
            zString part;
            part.Set(start, int(p - start));
            parts.Append(part);
            if (*p == 0)
            {
                break;
            }
            start = p + 1;
        }
    }
    return parts;
}

// The reverse of SavedParts, for parts that hold no ";" themselves. One case is lost on the way:
// no parts and a single empty part both give the empty text, which is read back as no parts.
zString Joined(const zArray<zString>& parts)
{
    zString text;
    for (int i = 0; i < parts.Size(); i++)
    {
        if (i > 0)
        {
            text.Append(";");
        }
        text.Append(parts[i]);
    }
    return text;
}

zString SavedText(const Db2::Reader& reader, const Attr::AttrId& column)
{
    // A missing column reads as an empty text, which SavedParts turns into no parts; the length
    // check in ReadSavedRow then decides about the row.
    return reader.HasAttr(column) ? reader.GetString(column) : zString();
}
}

const char* const VekAnimScriptManager::SavedHotSpotDataTable = "HotSpotDataTable";

VekAnimScriptManager* VekAnimScriptManager::Singleton = 0;

//------------------------------------------------------------------------------
VekAnimScriptManager::VekAnimScriptManager() :
    loaded(false)
{
    // One manager at a time: the old one must be destroyed before the next level's or save's is
    // made.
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
//  Once per manager: every level load of the game meets the same template
//  rows, which are no duplicates of the ones read before, and hot-spot data
//  replaced meanwhile must stay replaced. A manager is made for each level
//  and each loaded save: what the game replaced before comes back from its
//  own table.
//------------------------------------------------------------------------------
void VekAnimScriptManager::OnLoad()
{
    Game::Manager::OnLoad();
    if (this->loaded)
    {
        return;
    }
    // The saved data comes last because ReadSavedRow accepts only ids that LoadHotSpotData has
    // already entered.
    this->LoadAnimScriptList();
    this->LoadHotSpotData();
    this->LoadSavedHotSpotData();
    this->loaded = true;
}

//------------------------------------------------------------------------------
//  Only replaced entries are written: the template's rows stay the world's,
//  and a game that replaced nothing gets no table. A table that cannot be
//  written leaves the save without the entries, reported; the rest of the
//  game is still saved.
//------------------------------------------------------------------------------
void VekAnimScriptManager::OnSave()
{
    // The server is asked for its database only after its instance is known to exist. If any of
    // the three conditions fails, only the base's saving is done.
    if (!this->replacedIDs.IsEmpty() && Db2::Server::HasInstance() && Db2::Server::Instance()->GetDatabase())
    {
        Ptr<Db2::Writer> dbWriter = Db2::Factory::Instance()->CreateWriter();
        dbWriter->SetTableName(SavedHotSpotDataTable);
        // The id is the primary column, so each replaced entry has one row; replacedIDs holds no
        // id twice.
        dbWriter->AddColumn(Db2::Column(Attr::HotSpotDataID, Db2::Column::Primary));
        const Attr::AttrId columns[] = {Attr::HotSpotActions, Attr::HardPoint, Attr::Plug, Attr::Unplug, Attr::Item};
        for (const Attr::AttrId& column : columns)
        {
            dbWriter->AddColumn(Db2::Column(column, Db2::Column::Default));
        }
        if (dbWriter->Open())
        {
            for (int i = 0; i < this->replacedIDs.Size(); i++)
            {
                // replacedIDs holds ids only. The data is looked up now, so an entry replaced
                // several times is saved in its latest form.
                const HotSpotData& data = this->hotSpotDataList[this->replacedIDs[i]];
                // Every hard point adds one part to each list, which keeps positions aligned.
                // Points "hand" (plug, item "cup") and "belt" (unplug, no item) become
                // "hand;belt", "yes;no", "no;yes" and "cup;".
                zArray<zString> hardPoints, plugs, unplugs, items;
                for (int k = 0; k < data.hardPoints.Size(); k++)
                {
                    hardPoints.Append(data.hardPoints[k].hardPoint);
                    plugs.Append(YesNo(data.hardPoints[k].plug));
                    unplugs.Append(YesNo(data.hardPoints[k].unplug));
                    items.Append(data.hardPoints[k].item);
                }
                dbWriter->BeginRow();
                dbWriter->SetString(Attr::HotSpotDataID, this->replacedIDs[i]);
                dbWriter->SetString(Attr::HotSpotActions, Joined(data.actions));
                dbWriter->SetString(Attr::HardPoint, Joined(hardPoints));
                dbWriter->SetString(Attr::Plug, Joined(plugs));
                dbWriter->SetString(Attr::Unplug, Joined(unplugs));
                dbWriter->SetString(Attr::Item, Joined(items));
                dbWriter->EndRow();
            }
            dbWriter->Close();
        }
        else
        {
            LogPrintf("VekAnimScriptManager: the table '%s' cannot be written: the replaced hot-spot data is not "
                      "saved\n",
                      SavedHotSpotDataTable);
        }
    }
    // Reached on every path, also when the table could not be opened.
    Game::Manager::OnSave();
}

//------------------------------------------------------------------------------
//  The table comes with a saved game, which is outside data: a row that
//  cannot be taken is reported and skipped, never a stop.
//------------------------------------------------------------------------------
void VekAnimScriptManager::LoadSavedHotSpotData()
{
    // No table is the normal case for a game that has replaced nothing, so nothing is logged.
    if (!WorldDatabase::HasTable(SavedHotSpotDataTable))
    {
        return;
    }
    Ptr<Db2::Reader> dbReader = Db2::Factory::Instance()->CreateReader();
    dbReader->SetTableName(SavedHotSpotDataTable);
    // Logged and left, where the template loaders call FatalError: the entries read from the
    // template remain usable.
    if (!dbReader->Open())
    {
        LogPrintf("VekAnimScriptManager: the table '%s' cannot be read: the world's hot-spot data is kept\n",
                  SavedHotSpotDataTable);
        return;
    }
    for (int row = 0; row < dbReader->GetNumRows(); row++)
    {
        dbReader->SetToRow(row);
        zString id;
        zString reason;
        // Made anew for each row: ReadSavedRow appends to it and may return false with part of it
        // filled.
        HotSpotData data;
        if (!this->ReadSavedRow(*dbReader, id, data, reason))
        {
            LogPrintf("VekAnimScriptManager: row %d of '%s' (hot-spot data '%s') %s: the world's data is kept\n", row,
                      SavedHotSpotDataTable, id.Get(), reason.Get());
            continue;
        }
        // Going through the setter also notes the id in replacedIDs, so that the next save writes
        // the entry again. Without that a replacement would last for one save only. If an id
        // occurs in two rows, the later one wins.
        this->SetHotSpotAction(id, data);
    }
    dbReader->Close();
}

// Checks a row completely before the manager takes anything from it. On false, reason holds the
// words that complete the caller's log line, and data must not be used.
bool VekAnimScriptManager::ReadSavedRow(const Db2::Reader& reader, zString& id, HotSpotData& data,
                                        zString& reason) const
{
    id = SavedText(reader, Attr::HotSpotDataID);
    // Also keeps the assertion in SetHotSpotAction from stopping the program over a saved id that
    // the world no longer has.
    if (!this->HasHotSpotActionID(id))
    {
        reason = "names no hot-spot data of the world";
        return false;
    }
    data.actions = Story::CommandText::SplitList(SavedText(reader, Attr::HotSpotActions));
    for (int i = 0; i < data.actions.Size(); i++)
    {
        zString className;
        // Each action text must name a class derived from Actions::Action. One that fails refuses
        // the whole row, so an entry is never replaced by half of its actions.
        const Story::CommandText::Problem problem =
            Story::CommandText::Check(data.actions[i], "Actions::", Actions::Action::RTTI, className);
        if (problem != Story::CommandText::NoProblem)
        {
            reason = zString("holds an action that cannot be made: ") +
                     Story::CommandText::Describe(problem, data.actions[i], className);
            return false;
        }
    }
    const zArray<zString> hardPoints = SavedParts(SavedText(reader, Attr::HardPoint));
    const zArray<zString> plugs = SavedParts(SavedText(reader, Attr::Plug));
    const zArray<zString> unplugs = SavedParts(SavedText(reader, Attr::Unplug));
    const zArray<zString> items = SavedParts(SavedText(reader, Attr::Item));
    // The hard-point list sets the length that the other lists are measured against. Two hard
    // points with the plug text "yes" alone are refused.
    const int count = hardPoints.Size();
    // an entry without graphics writes an empty item text, which is one empty part
    const bool itemsFit = (items.Size() == count) || ((count == 1) && items.IsEmpty());
    if ((plugs.Size() != count) || (unplugs.Size() != count) || !itemsFit)
    {
        reason = "has hard-point lists of unequal length";
        return false;
    }
    for (int i = 0; i < count; i++)
    {
        // Tested before AsBool, so that an unreadable word is refused and not converted to some
        // value.
        if (!plugs[i].IsValidBool() || !unplugs[i].IsValidBool())
        {
            reason = "has a plug or unplug word that is no yes or no";
            return false;
        }
        HardPointEntry entry;
        entry.hardPoint = hardPoints[i];
        entry.plug = plugs[i].AsBool();
        entry.unplug = unplugs[i].AsBool();
        // An empty list gets here only with a single hard point, as itemsFit allows no other; that
        // point has no item.
        entry.item = items.IsEmpty() ? zString() : items[i];
        data.hardPoints.Append(entry);
    }
    // A row with no actions and no hard points is accepted too, and replaces the entry with an
    // empty one.
    return true;
}

//------------------------------------------------------------------------------
void VekAnimScriptManager::SetupAcceptedMessages()
{
    // Makes the manager a receiver of this message; HandleMessage below must know every id
    // registered here.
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
    // Returning here keeps the message from the base class as well.
    if (msg->CheckId(Message::GetAnimScriptData::Id))
    {
        return;
    }
    Game::Manager::HandleMessage(msg);
}

//------------------------------------------------------------------------------
bool VekAnimScriptManager::HasScriptState(const zString& id, const zString& state) const
{
    // The id is tested first, because the second half indexes the list with it.
    return this->animScriptList.Contains(id) && this->animScriptList[id].Contains(state);
}

const VekAnimScriptManager::ScriptState& VekAnimScriptManager::GetScriptState(const zString& id,
                                                                              const zString& state) const
{
    // Both the script id and the state must be known; there is no fallback state for a missing
    // one.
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
    // Replaces and never adds: the id must come from the template, or the program stops here.
    z_assert2(this->hotSpotDataList.Contains(id), "HotSpotId not found");
    this->hotSpotDataList[id] = data;
    // Noted once however often the entry is replaced, so OnSave writes no second row for it.
    if (this->replacedIDs.FindIndex(id) < 0)
    {
        this->replacedIDs.Append(id);
    }
}

//------------------------------------------------------------------------------
void VekAnimScriptManager::LoadAnimScriptList()
{
    // A world without the table is allowed and leaves the list empty; a table that is there but
    // cannot be opened is fatal.
    if (!WorldDatabase::HasTable(AnimScriptListTable))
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
        // These three columns are required. The others may be missing.
        z_assert(dbReader->HasAttr( Attr::AnimScriptID ));
        z_assert(dbReader->HasAttr( Attr::ScriptState ));
        z_assert(dbReader->HasAttr( Attr::Animation ));
        const zString id = dbReader->GetString(Attr::AnimScriptID);
        const zString name = dbReader->GetString(Attr::ScriptState);

        const zArray<zString> hotSpotIDs = AnimScriptListOf(*dbReader, Attr::HotSpot);
        const zArray<zString> hotSpotFrames = AnimScriptListOf(*dbReader, Attr::HotSpotFrames);
        const zArray<zString> hotSpotDataIDs = AnimScriptListOf(*dbReader, Attr::HotSpotDataID);
        // The three lists are read side by side, so their lengths must agree: two hot spots need
        // two frames and two data ids. With all three columns missing the lengths are 0 and the
        // row passes.
        z_assert(( hotSpotFrames.Size() == hotSpotIDs.Size() )&& ( hotSpotFrames.Size() == hotSpotDataIDs.Size() ));

        ScriptState state;
        state.animation = dbReader->GetString(Attr::Animation);
        state.hotSpotIDs = hotSpotIDs;
        state.hotSpotFrames = hotSpotFrames;
        state.hotSpotDataIDs = hotSpotDataIDs;
        // From here on a missing column leaves the field as ScriptState's construction set it.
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
            // A fade-in of exactly 0 is stored as -1, so the two cannot be told apart later; 0.25
            // stays 0.25.
            state.fadeIn = (0.0f == fadeIn) ? -1.0f : fadeIn;
        }
        // An id spans several rows, one for each state. The first of them creates the inner
        // dictionary that the later ones add to.
        if (!this->animScriptList.Contains(id))
        {
            this->animScriptList.Add(id, zDictionary<zString, ScriptState>());
        }
        zDictionary<zString, ScriptState>& states = this->animScriptList[id];
        // Names must be unique within one script id only; two scripts may both have a state of the
        // same name.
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
    // As with the script list, a missing table means no data, not an error.
    if (!WorldDatabase::HasTable(HotSpotDataTable))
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
        // Actions are taken over here as plain texts; unlike those of a saved row, they are not
        // checked for a class that can be made.
        data.actions = AnimScriptListOf(*dbReader, Attr::HotSpotActions);
        const zArray<zString> hardPoints = AnimScriptListOf(*dbReader, Attr::HardPoint);
        const zArray<zString> plugParts = AnimScriptListOf(*dbReader, Attr::Plug);
        const zArray<zString> unplugParts = AnimScriptListOf(*dbReader, Attr::Unplug);
        const zArray<zString> items = AnimScriptListOf(*dbReader, Attr::Item);
        zArray<bool> plugData;
        // Turns the words into bools, keeping their positions, so that index i still belongs to
        // hard point i.
        for (int i = 0; i < plugParts.Size(); i++)
        {
            plugData.Append(plugParts[i].AsBool());
        }
        zArray<bool> unplugData;
        for (int i = 0; i < unplugParts.Size(); i++)
        {
            unplugData.Append(unplugParts[i].AsBool());
        }
        // Where the column exists, its length must equal the number of hard points. A mismatch is
        // an assertion here, while ReadSavedRow refuses just the one row.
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
        // One index runs through all four lists and gathers each hard point's parts into a single
        // entry.
        for (int i = 0; i < hardPoints.Size(); i++)
        {
            HardPointEntry entry;
            entry.hardPoint = hardPoints[i];
            entry.plug = plugData[i];
            entry.unplug = unplugData[i];
            entry.item = items[i];
            data.hardPoints.Append(entry);
        }

        // Each id has one row in the template, so a second one is a data error. SetHotSpotAction
        // is the way to change an entry afterwards.
        if (this->hotSpotDataList.Contains(id))
        {
            FatalError("VekAnimScriptManager::Load(): %s is not unique!", id.Get());
        }
        this->hotSpotDataList.Add(id, data);
    }
    dbReader->Close();
}
}
