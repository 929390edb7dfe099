/*
 * Loads a dialog from the script template manager's tables and runs it take by take. Load creates
 * all takes of the description first and then links them into a graph below the single start take.
 * Start picks the take to begin with, reads the actions of all takes and makes the dialog active.
 * CollectResponses then fills a set of parallel arrays from the current take and its allowed
 * children, and the getters at the end hand those out until Stop. A chosen response leads back to
 * its take through GetResponseTake.
 */
#include "story/dialog.h"

#include <algorithm>
#include <vector>

#include "db2/reader.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/dialogmanager.h"
#include "managers/logmanager.h"
#include "managers/scripttemplatemanager.h"
#include "story/markupvalue.h"
#include "story/storyattributes.h"
#include "util/infolog.h"

FOUNDATION_IMPLEMENT_CLASS(Story::Dialog, "Story::Dialog", Foundation::RefCounted);

namespace Story
{
// Each table is read in blocks that share a GUID: takes by the dialog's, child mappings and
// actions by the take's, conditions by the condition block's.
const char* const Dialog::TakesTable = "_Story_DialogTakes";
const char* const Dialog::ChildMappingTable = "_Story_DialogTakeChildMapping";
const char* const Dialog::ActionsTable = "_Story_DialogActions";
const char* const Dialog::ConditionsTable = "_Story_DialogConditions";

//------------------------------------------------------------------------------
Dialog::Dialog() :
    isActive(false),
    isLoaded(false)
{
}

//------------------------------------------------------------------------------
Dialog::~Dialog()
{
}

//------------------------------------------------------------------------------
DialogTake* Dialog::CreateTake()
{
    return DialogTake::Create();
}

//------------------------------------------------------------------------------
void Dialog::Load(DialogDesc* d)
{
    // A dialog that has its root cannot be loaded again. One that found no rows has none and may
    // be tried once more.
    z_assert(!this->root.isvalid());
    z_assert(0 != d);
    this->speakers.Clear();
    this->desc = d;
    if (this->CreateTakes())
    {
        // Only after all takes exist, because the children are looked up by id among them.
        this->CreateTakeHierarchy();
    }
    // The root decides: when CreateTakes returned false there is none, and the dialog stays
    // unloaded.
    this->isLoaded = this->root.isvalid();
}

//------------------------------------------------------------------------------
bool Dialog::CreateTakes()
{
    const zGuid& guid = this->desc->GetGuid();
    z_assert(guid.IsValid());
    z_assert(!this->IsActive());
    z_assert(!this->IsLoaded());
    z_assert(Managers::ScriptTemplateManager::HasInstance());
    Managers::ScriptTemplateManager* sTmpManager = Managers::ScriptTemplateManager::Instance();
    z_assert(sTmpManager->HasTable("_Story_DialogTakes"));
    if (!sTmpManager->HasBlock(TakesTable, guid))
    {
        // the script-template manager would stop on a missing block: one stray description
        // must not stop the game, the dialog just stays unloaded
        LogPrintf("Dialog::CreateTakes(): dialog '%s' (%s) has no rows in '%s', not loaded\n",
                  this->desc->GetId().Get(), guid.AsString().Get(), TakesTable);
        return false;
    }
    Db2::Reader* dbReader = sTmpManager->GetReader(TakesTable);
    z_assert(dbReader != 0);
    // These columns may be absent from the table, so their presence is asked once before the loop.
    // Sound needs both of its columns, the name and the switch.
    const bool hasShortText = dbReader->HasAttr(Attr::TakeShortText);
    const bool hasSound = dbReader->HasAttr(Attr::TakeSound) && dbReader->HasAttr(Attr::TakeSoundActiv);
    const bool hasTimeStamp = dbReader->HasAttr(Attr::TakeTimeStamp);
    const ScriptTable::Block& rows = sTmpManager->GetBlock(TakesTable, guid);
    for (int i = 0; i < rows.Size(); i++)
    {
        dbReader->SetToRow(rows[i]);
        Ptr<DialogTake> take = this->CreateTake();
        take->SetGuid(dbReader->GetGuid(Attr::TakeGUID));
        take->SetId(dbReader->GetString(Attr::TakeId));
        take->SetType(DialogTake::StringToType(dbReader->GetString(Attr::TakeType)));
        const zString& speaker = dbReader->GetString(Attr::TakeSpeaker);
        // A take without a speaker of its own is spoken by the dialog's speaker.
        take->SetSpeaker(speaker.IsValid() ? speaker : this->desc->GetSpeaker());
        take->SetEmote(dbReader->GetString(Attr::TakeEmote));
        const zString& text = dbReader->GetString(Attr::TakeText);
        // An empty text is not added, so such a take has no texts at all; CollectResponses tells
        // by this that it needs its placeholder.
        if (text.IsValid())
        {
            take->AddText(text);
        }
        if (hasShortText)
        {
            take->SetShortText(dbReader->GetString(Attr::TakeShortText));
        }
        // With the switch off, the take is given no sound, even if the row names one.
        if (hasSound && dbReader->GetBool(Attr::TakeSoundActiv))
        {
            take->SetSound(dbReader->GetString(Attr::TakeSound));
        }
        if (hasTimeStamp)
        {
            take->SetTimeStamp(static_cast<double>(dbReader->GetInt(Attr::TakeTimeStamp)));
        }
        const zGuid conditionRef = dbReader->GetGuid(Attr::ConditionRef);
        const zGuid conditionBlock = dbReader->GetGuid(Attr::ConditionBlock);
        // Both GUIDs are needed: the block GUID selects the rows of the tree and the reference
        // names its root row. If either is invalid the take gets no condition block.
        if (conditionRef.IsValid() && conditionBlock.IsValid())
        {
            Ptr<ConditionBlock> block = ConditionBlock::Create();
            block->Load(conditionBlock, conditionRef, ConditionsTable);
            take->SetConditionBlock(block);
        }
        this->takes.Append(take);
        // Collects each speaker once, in order of first appearance, the dialog's own included
        // where it stood in for an empty one: takes spoken by a, b, a give a, b.
        if (InvalidIndex == this->speakers.FindIndex(take->GetSpeaker()))
        {
            this->speakers.Append(take->GetSpeaker());
        }
    }
    return true;
}

//------------------------------------------------------------------------------
void Dialog::CreateTakeHierarchy()
{
    z_assert(!this->root.isvalid());
    z_assert(Managers::ScriptTemplateManager::HasInstance());
    Managers::ScriptTemplateManager* sTmpManager = Managers::ScriptTemplateManager::Instance();
    z_assert(sTmpManager->HasTable("_Story_DialogTakeChildMapping"));
    Db2::Reader* dbReader = sTmpManager->GetReader(ChildMappingTable);
    z_assert(dbReader != 0);
    for (int i = 0; i < this->takes.Size(); i++)
    {
        DialogTake* take = this->takes[i];
        if (DialogTake::StartState == take->GetType())
        {
            // Together with the assertion at the end of the method this ensures exactly one start
            // take.
            if (this->root.isvalid())
            {
                FatalError("Dialog::CreateTakeHierarchy(): multiple start takes in dialog '%s'!",
                           this->desc->GetName().Get());
            }
            this->root = take;
        }
        // A take without children has no block in the mapping table, and the manager must not be
        // asked for a block it lacks.
        if (sTmpManager->HasBlock(ChildMappingTable, take->GetGuid()))
        {
            const ScriptTable::Block& rows = sTmpManager->GetBlock(ChildMappingTable, take->GetGuid());
            std::vector<std::pair<int, DialogTake*>> children;
            for (int r = 0; r < rows.Size(); r++)
            {
                dbReader->SetToRow(rows[r]);
                DialogTake* childTake = this->FindTake(dbReader->GetString(Attr::TakeChildId));
                // A mapping must name a take of this same dialog; an id that is not among its
                // takes is an assertion failure.
                z_assert(childTake != 0);
                children.emplace_back(dbReader->GetInt(Attr::TakeChildPosition), childTake);
            }
            // Children follow their position value, and equal positions keep their row order. Rows
            // x at 2, y at 1 and z at 1 give y, z, x. The order matters, because FindNextTake
            // returns the first allowed child.
            std::stable_sort(children.begin(), children.end(),
                             [](const std::pair<int, DialogTake*>& a, const std::pair<int, DialogTake*>& b)
                             { return a.first < b.first; });
            for (const std::pair<int, DialogTake*>& child : children)
            {
                take->AddChild(child.second);
            }
        }
    }
    z_assert(this->root.isvalid());
}

//------------------------------------------------------------------------------
zArray<Ptr<Actions::Action>> Dialog::ReadActions(const zGuid& takeGuid) const
{
    // Called while the dialog is still inactive. A take without a block in the table gets an empty
    // list.
    z_assert(takeGuid.IsValid());
    z_assert(!this->IsActive());
    z_assert(Managers::ScriptTemplateManager::HasInstance());
    Managers::ScriptTemplateManager* sTmpManager = Managers::ScriptTemplateManager::Instance();
    z_assert(sTmpManager->HasTable("_Story_DialogActions"));
    zArray<Ptr<Actions::Action>> actions;
    if (sTmpManager->HasBlock(ActionsTable, takeGuid))
    {
        Db2::Reader* dbReader = sTmpManager->GetReader(ActionsTable);
        const ScriptTable::Block& rows = sTmpManager->GetBlock(ActionsTable, takeGuid);
        for (int r = 0; r < rows.Size(); r++)
        {
            dbReader->SetToRow(rows[r]);
            const zArray<Ptr<Actions::Action>> rowActions =
                Actions::Action::CreateActionListFromString(dbReader->GetString(Attr::ActionContent));
            // A row may hold several actions, so the lists are joined: rows "A;B" and "C" give A,
            // B, C.
            for (int i = 0; i < rowActions.Size(); i++)
            {
                actions.Append(rowActions[i]);
            }
        }
    }
    return actions;
}

//------------------------------------------------------------------------------
void Dialog::ReadTakeActions()
{
    // Covers every take of the dialog, not just the one it begins with, so no action has to be
    // read while the dialog runs.
    for (int i = 0; i < this->takes.Size(); i++)
    {
        this->takes[i]->SetActions(this->ReadActions(this->takes[i]->GetGuid()));
    }
}

//------------------------------------------------------------------------------
bool Dialog::Start(DialogTake* take)
{
    z_assert(this->IsLoaded());
    z_assert(!this->IsActive());
    if (0 != take)
    {
        bool found = false;
        for (int i = 0; (i < this->takes.Size()) && !found; i++)
        {
            // Compared by identity, so a take of another dialog is refused even if its id is the
            // same. A take passed in this way is not asked whether it is allowed.
            found = (this->takes[i].get() == take);
        }
        if (!found)
        {
            return false;
        }
    }
    else
    {
        // The root itself is not played: the dialog begins with its first allowed child. If none
        // is allowed, Start answers false and the dialog stays inactive.
        take = this->FindNextTake(this->root);
        if (0 == take)
        {
            return false;
        }
    }
    this->currentTake = take;
    // Must come before the active flag is set, since ReadActions asserts that the dialog is
    // inactive.
    this->ReadTakeActions();
    this->isActive = true;
    return true;
}

//------------------------------------------------------------------------------
void Dialog::Stop()
{
    z_assert(this->IsActive());
    // Lets go of the current take. The getters assert an active dialog, so the collected texts can
    // be asked for only up to this point.
    this->currentTake = 0;
    this->responseTexts.Clear();
    this->responseIndices.Clear();
    this->takeTexts.Clear();
    this->isActive = false;
}

//------------------------------------------------------------------------------
void Dialog::CollectResponses()
{
    // Neither Start nor SetCurrentTake collects, so this has to be called after each of them
    // before the getters describe the new take.
    z_assert(this->IsActive());
    z_assert(0 != this->currentTake);
    // All response arrays are emptied together and later grow by one entry per allowed child, so
    // one index fits them all.
    this->responseTexts.Clear();
    this->responseIndices.Clear();
    this->responseShortTexts.Clear();
    this->responseStates.Clear();
    this->takeTexts.Clear();
    this->takeSound = zString();
    this->responseSounds.Clear();
    this->responseSpeakers.Clear();

    // the current take is held: a guard may not drop it, but the arrays must stay parallel
    Ptr<DialogTake> take = this->currentTake;
    this->takeTexts = take->GetTexts();
    this->takeSound = take->GetSound();
    this->takeSpeaker = take->GetSpeaker();
    Managers::DialogManager* manager =
        Managers::DialogManager::HasInstance() ? Managers::DialogManager::Instance() : 0;
    const zArray<DialogTake*>& children = take->GetChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        DialogTake* child = children[i];
        if (!child->IsAllowed())
        {
            // A refused child adds nothing to any array, so response numbers and child numbers may
            // differ from here on.
            continue;
        }
        if (child->GetTexts().Size() > 0)
        {
            zString fullText;
            for (int t = 0; t < child->GetTexts().Size(); t++)
            {
                // The texts are joined without a separator.
                fullText.Append(child->GetTexts()[t]);
            }
            this->responseTexts.Append(fullText);
            // Without a short text the full one takes its place, so callers never have to choose.
            this->responseShortTexts.Append(child->GetShortText().IsValid() ? child->GetShortText() : fullText);
        }
        else
        {
            LogMessage("Empty Response Node!");
            // An allowed child without text still takes its place in both text arrays; otherwise
            // later entries would no longer match their sounds, speakers and indices.
            this->responseTexts.Append("Empty Response!");
            this->responseShortTexts.Append("Empty Response!");
        }
        this->responseSounds.Append(child->GetSound());
        // Without a dialog manager the state is false, and an entry is still appended.
        this->responseStates.Append((0 != manager) && manager->GetDialogState(this->GetId(), child->GetId()));
        this->responseSpeakers.Append(child->GetSpeaker());
        // Maps the response number to the child number. With three children of which the second is
        // refused, the array holds 0, 2, and GetResponseTake(1) returns the third child.
        this->responseIndices.Append(i);
    }
}

//------------------------------------------------------------------------------
DialogTake* Dialog::GetResponseTake(int index) const
{
    z_assert(this->IsActive());
    z_assert(this->currentTake.isvalid());
    z_assert(index < this->responseIndices.Size());
    z_assert(index >= 0);
    // The stored indices belong to the take CollectResponses last ran on, so the current take must
    // not have changed since.
    return this->currentTake->GetChildren()[this->responseIndices[index]];
}

//------------------------------------------------------------------------------
DialogTake* Dialog::FindNextTake(DialogTake* responseTake) const
{
    z_assert(0 != responseTake);
    const zArray<DialogTake*>& children = responseTake->GetChildren();
    for (int i = 0; i < children.Size(); i++)
    {
        // The first allowed child in position order wins; later ones are not asked.
        if (children[i]->IsAllowed())
        {
            return children[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
DialogTake* Dialog::FindTake(const zString& id) const
{
    // Returns 0 when no take has the id; of several with the same id, the first loaded is found.
    z_assert(id.IsValid());
    for (int i = 0; i < this->takes.Size(); i++)
    {
        if (this->takes[i]->GetId() == id)
        {
            return this->takes[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
void Dialog::SetCurrentTake(DialogTake* take)
{
    z_assert(0 != take);
    // Changes the take alone. The collected texts and indices still describe the previous one
    // until CollectResponses runs again.
    this->currentTake = take;
}

//------------------------------------------------------------------------------
const zString& Dialog::GetId() const
{
    // The description is set by Load, so this and the next two getters need a Load before them.
    return this->desc->GetId();
}

//------------------------------------------------------------------------------
const zString& Dialog::GetName() const
{
    return this->desc->GetName();
}

//------------------------------------------------------------------------------
const zString& Dialog::GetSpeaker() const
{
    return this->desc->GetSpeaker();
}

//------------------------------------------------------------------------------
bool Dialog::AssertDialog()
{
    Ptr<Util::InfoLog> log = Util::InfoLog::Create();
    zString section;
    // The values stand between quotes in markup, hence MarkupValue; the plain message at the end
    // of the method takes them as they are.
    section.Format("<Dialog Guid='%s' Id='%s' Name='%s' Speaker='%s' Group='%s'>",
                   this->desc->GetGuid().AsString().Get(), MarkupValue(this->desc->GetId()).Get(),
                   MarkupValue(this->desc->GetName()).Get(), MarkupValue(this->desc->GetSpeaker()).Get(),
                   MarkupValue(this->desc->GetGroup()).Get());
    log->BeginSection(section);
    for (int i = 0; i < this->takes.Size(); i++)
    {
        // All takes write into the one log, so a single report covers the whole dialog.
        this->takes[i]->AssertTake(log);
    }
    log->EndSection("</Dialog>");
    // Without entries nothing is reported, and the section just written is dropped with the log.
    if (!log->HasEntries())
    {
        return true;
    }
    log->SetDescription("Assertion of Dialog");
    log->SetSource("Story::Dialog::AssertDialog()");
    log->SetLogLevel(Util::InfoLog::Error | Util::InfoLog::LevelDesign);
    if (Managers::LogManager::HasInstance() && Managers::LogManager::Instance()->IsActive())
    {
        Managers::LogManager::Instance()->PutLog(log);
    }
    else
    {
        // no log manager keeps reports now: the report still reaches the log file
        LogPrintf("%s", log->AsXml().Get());
    }
    LogMessage("Story::Dialog::AssertDialog():\n\nErrors occured while assertion of dialog:\n\nGuid\t= '%s'\nId\t= "
               "'%s'\nName\t= '%s'\nSpeaker\t= '%s'\nGroup\t= '%s'\n\nFor detailed information see log.\n",
               this->desc->GetGuid().AsString().Get(), this->desc->GetId().Get(), this->desc->GetName().Get(),
               this->desc->GetSpeaker().Get(), this->desc->GetGroup().Get());
    return false;
}

//------------------------------------------------------------------------------
const zArray<zString>& Dialog::GetTakeTexts() const
{
    // The reference is to the dialog's own array, which the next CollectResponses or Stop empties;
    // a caller that needs the texts longer must copy them.
    z_assert(this->IsActive());
    return this->takeTexts;
}

const zArray<zString>& Dialog::GetResponseTexts() const
{
    z_assert(this->IsActive());
    return this->responseTexts;
}

const zArray<zString>& Dialog::GetResponseShortTexts() const
{
    z_assert(this->IsActive());
    return this->responseShortTexts;
}

const zString& Dialog::GetTakeSound() const
{
    z_assert(this->IsActive());
    return this->takeSound;
}

const zArray<zString>& Dialog::GetResponseSounds() const
{
    z_assert(this->IsActive());
    return this->responseSounds;
}

const zString& Dialog::GetTakeSpeaker() const
{
    z_assert(this->IsActive());
    return this->takeSpeaker;
}

const zArray<zString>& Dialog::GetResponseSpeakers() const
{
    z_assert(this->IsActive());
    return this->responseSpeakers;
}

const zArray<bool>& Dialog::GetResponseStates() const
{
    z_assert(this->IsActive());
    return this->responseStates;
}

const zArray<int>& Dialog::GetResponseIndices() const
{
    z_assert(this->IsActive());
    // Positions among all children of the current take, refused ones counted, in the order of the
    // other response arrays.
    return this->responseIndices;
}
}
