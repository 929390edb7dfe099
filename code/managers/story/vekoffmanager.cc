/*
 * Decides which single text the off-voice shows, with its speech cues, delays and look, and keeps
 * the look-at texts of the current level. Loading first builds records from the instance tables,
 * which hold only text ids, and then puts the templates' wording in place of those ids, so that
 * order is fixed. Messages and tooltip calls fill one shared set of current-text fields before the
 * window opens, with kind and priority settling what may displace what. Each frame takes away a
 * tooltip nobody renewed and runs the finish actions that are due; these are kept apart from the
 * text, so clearing it does not cancel them.
 */
#include "managers/story/vekoffmanager.h"

#include "actions/dialog/changelookattext.h"
#include "actions/dialog/clearoff.h"
#include "actions/story/changetooltiptext.h"
#include "actions/story/printofftext.h"
#include "actions/story/printtooff.h"
#include "attr/frameworkattributes.h"
#include "db2/command.h"
#include "db2/database.h"
#include "db2/factory.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/entityattrs.h"
#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/dialogmanager.h"
#include "managers/entitymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/questmanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "ui/story/vekoffui.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekOffManager, "Managers::VekOffManager", Game::Manager);

namespace Attr
{
// The same definitions address table columns through the reader and attributes on entities;
// TooltipText, for one, is read from a template row and set on the entity under one name. The
// quoted names must therefore match both.
const StringAttributeDefinition TooltipText("TooltipText", ReadOnly, zString());
const StringAttributeDefinition LookAtTextId("LookAtTextId", ReadOnly, zString());
const StringAttributeDefinition LookAtText("LookAtText", ReadOnly, zString());
const StringAttributeDefinition LookAtTextSoundId("LookAtTextSoundId", ReadOnly, zString());
const StringAttributeDefinition TextStyle("TextStyle", ReadOnly, zString());
const IntAttributeDefinition TextSize("TextSize", ReadOnly, 0);
// The default has a fourth component of 0, which LoadCurrentText takes as "no colour given" and
// replaces with the usual one.
const Vector4AttributeDefinition TextColorOff("TextColorOff", ReadOnly, vector4(0.0f, 0.0f, 0.0f, 0.0f));
const Vector4AttributeDefinition TextColor("TextColor", ReadOnly, vector4(1.0f, 1.0f, 1.0f, 1.0f));
const StringAttributeDefinition Font("Font", ReadOnly, zString());
const StringAttributeDefinition PickUpEffectSound("PickUpEffectSound", ReadOnly, zString());
const BoolAttributeDefinition SpeechOn("SpeechOn", ReadOnly, false);
const StringAttributeDefinition SoundID("SoundID", ReadOnly, zString());
const StringAttributeDefinition SoundDelay("SoundDelay", ReadOnly, zString());
const StringAttributeDefinition ExaminedLookAtText("ExaminedLookAtText", ReadOnly, zString());
const StringAttributeDefinition ExaminedTextSoundDelay("ExaminedTextSoundDelay", ReadOnly, zString());
const StringAttributeDefinition ExaminedTextSoundId("ExaminedTextSoundId", ReadOnly, zString());
const StringAttributeDefinition PickUpSoundId("PickUpSoundId", ReadOnly, zString());
const StringAttributeDefinition PickUpSoundDelay("PickUpSoundDelay", ReadOnly, zString());
const StringAttributeDefinition PickUpText("PickUpText", ReadOnly, zString());
const StringAttributeDefinition Offtext("Offtext", ReadOnly, zString());
const IntAttributeDefinition OfftextPriority("OfftextPriority", ReadOnly, -1);
}

namespace Managers
{
VekOffManager* VekOffManager::Singleton = 0;

namespace
{
const char* const InstanceTables[] = {"_Instance_Item", "_Instance_LookAtItem", "_Instance_StateObject",
                                      "_Instance_NPC"};
// Each of these is applied to all records, whichever instance table they came from; what ties a
// row to a record is the text id alone.
const char* const TemplateTables[] = {"_Template_LookAtTexts_Item", "_Template_LookAtTexts_NPC",
                                      "_Template_LookAtTexts_StateObject", "_Template_LookAtTexts_LookAtItem"};
const char* const OfftextTable = "_Template_Offtext";
// The entity's category completes the name: "NPC" gives "_Template_LookAtTexts_NPC".
const char* const LookAtTemplatePrefix = "_Template_LookAtTexts_";

Db2::Database* WorldDatabase()
{
    // Null when there is no database server. OnLoad tests for that once, and the two table readers
    // it calls rely on its test.
    return Db2::Server::HasInstance() ? Db2::Server::Instance()->GetDatabase() : 0;
}

// the string of the row's column, or the fallback when the table has no such column
zString StringOr(const Db2::Reader* reader, const Attr::AttrId& attr, const zString& fallback)
{
    // The fallback stands in for a missing column only; when the column exists, its value is
    // returned even if it is empty.
    return reader->HasAttr(attr) ? reader->GetString(attr) : fallback;
}

// the journal or the quest log is open: the player reads it over the whole screen
bool ReadingWindowOpen()
{
    // Either manager may be absent, which counts as its window being closed.
    return (VekJournalManager::HasInstance() && VekJournalManager::Instance()->IsJournalOpen()) ||
           (QuestManager::HasInstance() && QuestManager::Instance()->IsQuestLogOpen());
}

}

//------------------------------------------------------------------------------
VekOffManager::VekOffManager() :
    currentText("notSet"),
    currentSoundId("dummy"),
    currentEffectSound("dummy"),
    currentTextColor(1.0f, 1.0f, 1.0f, 1.0f),
    currentTextStyle("Italic"),
    currentTextSize(20),
    currentSoundDelays("0.0"),
    currentFont("Arial"),
    currentRecordIndex(-1),
    textKind(Nothing),
    currentPriority(-1),
    windowOpen(false),
    lookAtTextShowing(false),
    tooltipRefreshed(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    // The usual look, used wherever a text brings none of its own. The current-text values in the
    // initialiser list are mere starting values, overwritten as soon as a text is loaded or shown.
    this->defaultFormat.style = "Italic";
    this->defaultFormat.size = 20;
    this->defaultFormat.color = vector4(0.83f, 0.83f, 0.83f, 1.0f);
    this->defaultFormat.font = "Arial";
}

//------------------------------------------------------------------------------
VekOffManager::~VekOffManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekOffManager* VekOffManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekOffManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekOffManager::SetupAcceptedMessages()
{
    // Each id registered here has its own branch in HandleMessage; the two lists have to be kept
    // in step.
    this->RegisterMessage(Actions::ClearOff::Id);
    this->RegisterMessage(Actions::PrintToOff::Id);
    this->RegisterMessage(Actions::PrintOffText::Id);
    this->RegisterMessage(Actions::ChangeLookAtText::Id);
    this->RegisterMessage(Actions::ChangeTooltipText::Id);
    Game::Manager::SetupAcceptedMessages();
}

//------------------------------------------------------------------------------
void VekOffManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::PrintToOff::Id))
    {
        Actions::PrintToOff* action = static_cast<Actions::PrintToOff*>(msg);
        this->StartOffText(action->GetTextId(), KindOfCategory(action->GetOffCategory()));
    }
    else if (msg->CheckId(Actions::PrintOffText::Id))
    {
        Actions::PrintOffText* action = static_cast<Actions::PrintOffText*>(msg);
        // Provisional: PlayOffText sets Narrator once it really shows the line. When it turns the
        // line away, LookAt remains until a frame without an open text resets the kind.
        this->textKind = LookAt;
        this->PlayOffText(action->GetTextId(), action->GetNpcName(), action->GetOnFinishAction());
    }
    else if (msg->CheckId(Actions::ClearOff::Id))
    {
        this->ClearOff();
    }
    else if (msg->CheckId(Actions::ChangeLookAtText::Id))
    {
        Actions::ChangeLookAtText* action = static_cast<Actions::ChangeLookAtText*>(msg);
        this->ApplyLookAtText(action->GetTextId(), action->GetEntityToChange());
    }
    else if (msg->CheckId(Actions::ChangeTooltipText::Id))
    {
        Actions::ChangeTooltipText* action = static_cast<Actions::ChangeTooltipText*>(msg);
        this->ApplyTooltipText(action->GetTextId(), action->GetEntityToChange());
    }
    else
    {
        Game::Manager::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void VekOffManager::OnDeactivate()
{
    // Comes first, while the window can still be reached through the member: it empties the text,
    // closes the window and stops the speech.
    this->ClearOff();
    if (this->logUI.isvalid())
    {
        // the window goes with the manager: the next game's manager makes its own
        Ptr<UI::VekOffUI> window = this->logUI;
        // The local reference keeps the window alive while the member is already null, so code run
        // by Close finds no window here. ClearOff has normally closed it by now, hence the
        // question before closing again.
        this->logUI = nullptr;
        if (window->IsOpen())
        {
            window->Close();
        }
    }
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void VekOffManager::OnStart()
{
    Game::Manager::OnStart();
    // A repeated start keeps the existing window; a new one is made only at the first start or
    // after OnDeactivate let the old one go.
    if (!this->logUI.isvalid())
    {
        this->logUI = UI::VekOffUI::Create();
        z_assert2(this->logUI.isvalid(), "this->logUI.isvalid()");
    }
}

//------------------------------------------------------------------------------
int VekOffManager::KindOfCategory(const zString& offCategory)
{
    // A message that names no category counts as a look-at remark.
    if (!offCategory.IsValid() || (offCategory == "LookAtText"))
    {
        return LookAt;
    }
    if (offCategory == "PickUpText")
    {
        return PickUp;
    }
    if (offCategory == "CombineText")
    {
        return Combine;
    }
    // A category not known here maps to Nothing, for which LoadCurrentText picks no text.
    return Nothing;
}

//------------------------------------------------------------------------------
int VekOffManager::PriorityOfKind(int kind)
{
    // Newcomers are refused only when their priority is lower, so equals replace each other: a
    // tooltip at 0 gives way to the next tooltip, but cannot displace a spoken text at 1.
    if (Tooltip == kind)
    {
        return 0;
    }
    // The range test relies on the enumeration keeping Narrator first and Combine last among the
    // kinds that share priority 1.
    if ((kind >= Narrator) && (kind <= Combine))
    {
        return 1;
    }
    return -1;
}

//------------------------------------------------------------------------------
double VekOffManager::Now()
{
    // In seconds. PlayOffText computes fire times from this clock and OnFrame compares against it;
    // the two must use the same source.
    return Game::SystemTimeSource::Instance()->GetTime();
}

//------------------------------------------------------------------------------
void VekOffManager::StopSpeech()
{
    // Without an audio manager the texts still appear, only without speech to stop.
    if (VekAudioManager::HasInstance())
    {
        VekAudioManager::Instance()->StopSpeech();
    }
}

//------------------------------------------------------------------------------
//  A cue the sound bank cannot prepare ("dummy", a name it lacks) speaks for
//  no time rather than for a negative one.
//------------------------------------------------------------------------------
double VekOffManager::SpokenSeconds(const zString& text, const zString& cues, const zString& delays)
{
    // Durations come in milliseconds and are returned in seconds: 2500 gives 2.5, a negative
    // duration gives 0.
    auto cueSeconds = [](const zString& cue) -> double {
        if (!cue.IsValid() || !VekAudioManager::HasInstance())
        {
            return 0.0;
        }
        const float ms = VekAudioManager::Instance()->GetCueDuration(cue);
        return (ms > 0.0f) ? (ms / 1000.0) : 0.0;
    };
    // A bar in the text marks it as made of several parts, and only then are cues and delays read
    // as lists separated by semicolons. Without a bar the whole cue string is the name of one cue.
    if (text.FindCharIndex('|', 0) < 0)
    {
        return cueSeconds(cues) + delays.AsFloat();
    }
    const zArray<zString> cueNames = cues.Tokenize(";");
    const zArray<zString> soundDelays = delays.Tokenize(";");
    // Both lists are walked with one index, so they must be equally long; an unequal pair in the
    // data stops here.
    z_assert(cueNames.Size() == soundDelays.Size());
    double seconds = 0.0;
    for (int i = 0; i < cueNames.Size(); i++)
    {
        // Each part counts its cue and its delay. Cues of 2000 and 1500 ms with the delays
        // "0.5;1.0" give 2.5 + 2.5 = 5 seconds. A cue without a duration still contributes its
        // delay.
        seconds += cueSeconds(cueNames[i]) + soundDelays[i].AsFloat();
    }
    return seconds;
}

//------------------------------------------------------------------------------
void VekOffManager::LoadCurrentText()
{
    // Emptied before the index is looked at, so nothing of the previous text is left over.
    // ClearOff makes use of this: it sets the index to -1 and calls here just to empty these
    // fields, in which case the look stays as it was.
    this->currentText = zString();
    this->currentSoundId = zString();
    this->currentEffectSound = zString();
    this->currentSoundDelays = "0.0";
    if ((this->currentRecordIndex < 0) || (this->currentRecordIndex >= this->lookAtRecords.Size()))
    {
        return;
    }
    const LookAtText& record = this->lookAtRecords[this->currentRecordIndex];
    // A pick-up text is the one kind that brings an effect sound besides its speech cues. For a
    // look-at remark that field stays empty from the reset above.
    if (PickUp == this->textKind)
    {
        this->currentText = record.texts[LookAtText::PickUpText];
        this->currentEffectSound = record.texts[LookAtText::PickUpEffect];
        this->currentSoundId = record.texts[LookAtText::PickUpCues];
        this->currentSoundDelays = record.texts[LookAtText::PickUpDelays];
    }
    else if (LookAt == this->textKind)
    {
        this->currentText = record.texts[LookAtText::Text];
        this->currentSoundId = record.texts[LookAtText::Cues];
        this->currentSoundDelays = record.texts[LookAtText::Delays];
    }
    // the designers' mark of a remark that says nothing; the window still opens for its speech
    if (this->currentText == "<empty>")
    {
        this->currentText = " ";
    }
    // a row that names no look of its own shows in the off-voice's usual one: without it the
    // text would be drawn at no size in a colour that cannot be seen
    this->currentTextColor = (record.color.w > 0.0f) ? record.color : this->defaultFormat.color;
    // A record with size 0 comes out at the usual 20, one with size 14 keeps its 14; style and
    // font follow the same pattern, judged by whether the string is filled.
    this->currentTextSize = (record.size > 0) ? record.size : this->defaultFormat.size;
    this->currentTextStyle =
        record.texts[LookAtText::Style].IsValid() ? record.texts[LookAtText::Style] : this->defaultFormat.style;
    this->currentFont = record.font.IsValid() ? record.font : this->defaultFormat.font;
}

//------------------------------------------------------------------------------
//  No text is shown over the journal or the quest log: one that comes while
//  the player reads them (a remark Tobin had already turned to make) ends at
//  once, as one under way ends when they open.
//------------------------------------------------------------------------------
void VekOffManager::OpenOrRefresh()
{
    // Clearing also wipes the fields the caller has just filled, sets the priority back and stops
    // the speech. Callers therefore make this their last step and must not count on the text
    // afterwards.
    if (ReadingWindowOpen())
    {
        this->ClearOff();
        return;
    }
    // Set whether or not a window object exists, because OnFrame and ShowTooltip go by this flag
    // and not by the window.
    this->windowOpen = true;
    if (this->logUI.isvalid())
    {
        this->logUI->Open();
    }
}

//------------------------------------------------------------------------------
void VekOffManager::ShowOffText()
{
    // The fields have to be filled before the window is opened.
    this->LoadCurrentText();
    this->OpenOrRefresh();
}

//------------------------------------------------------------------------------
void VekOffManager::HideOffText()
{
    // Both flags drop before Close is called, so code run by it already finds no text showing.
    // Kind, priority and the text itself are not touched; the caller resets what it needs to.
    this->windowOpen = false;
    this->lookAtTextShowing = false;
    if (this->logUI.isvalid() && this->logUI->IsOpen())
    {
        this->logUI->Close();
    }
}

//------------------------------------------------------------------------------
int VekOffManager::FindRecord(const zString& entityId) const
{
    // The first record with the id wins. The -1 for "not found" is the same value
    // currentRecordIndex uses for "no record", so the result can be stored there unchecked.
    for (int i = 0; i < this->lookAtRecords.Size(); i++)
    {
        if (this->lookAtRecords[i].texts[LookAtText::EntityId] == entityId)
        {
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
void VekOffManager::StartOffText(const zString& entityId, int kind)
{
    z_assert(entityId.IsValid());
    this->currentRecordIndex = this->FindRecord(entityId);
    if (-1 == this->currentRecordIndex)
    {
        // An entity without a record has nothing to say; a text that is already showing stays on
        // the screen.
        return;
    }
    if (DialogManager::HasInstance() && DialogManager::Instance()->IsDialogActive())
    {
        // During a dialog the remark is turned away before kind and priority change, and the item
        // does not count as explored either.
        return;
    }
    this->textKind = kind;
    // Set without comparing, so a remark replaces whatever is showing. From then on tooltips, at
    // priority 0, cannot displace it.
    this->currentPriority = 1;
    this->ShowOffText();

    // a remark read is an item explored, unless the item is one to pick up or carried
    const Attr::AttrId pickable = EntityAttrs::OptionalAttrId("Pickable");
    const Attr::AttrId inventory = EntityAttrs::OptionalAttrId("Inventory");
    const Attr::AttrId explored = EntityAttrs::OptionalAttrId("Explored");
    // The attributes are looked up by name and may be undefined. Without "Explored" there is
    // nothing to mark; the other two are optional and count as false when undefined.
    if (!explored.IsValid() || !EntityManager::HasInstance())
    {
        return;
    }
    const zArray<Ptr<Game::Entity>> entities =
        EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Id, entityId), true, false);
    for (int i = 0; i < entities.Size(); i++)
    {
        Game::Entity* entity = entities[i];
        // An entity that lacks the attribute counts as not pickable, and in the next line as not
        // carried.
        const bool isPickable = pickable.IsValid() && entity->HasAttr(pickable) && entity->GetBool(pickable);
        const bool carried = inventory.IsValid() && entity->HasAttr(inventory) && entity->GetBool(inventory);
        if ((entity->GetCategory() == "Item") && !isPickable && !carried && entity->HasAttr(explored))
        {
            entity->SetBool(explored, true);
            // One entity is enough: the search passes over those that do not qualify and stops at
            // the first it marks.
            break;
        }
    }
}

//------------------------------------------------------------------------------
void VekOffManager::ShowText(const zString& text, int kind, const zString& cues, const zString& delays)
{
    // An empty text is ignored and does not clear the one showing; that is ClearOff's task.
    if (text.IsEmpty())
    {
        return;
    }
    const int priority = PriorityOfKind(kind);
    // While a narrator line holds priority 1, a tooltip at 0 ends here. With nothing showing the
    // current priority is -1, and the tooltip gets through.
    if (priority < this->currentPriority)
    {
        return;
    }
    this->textKind = kind;
    this->currentPriority = priority;
    // The speech of the text being replaced is stopped before the new cues are entered, or it
    // would run on under the new text.
    StopSpeech();
    this->currentSoundId = cues;
    this->currentSoundDelays = delays;
    // Emptied so that the sound of an earlier pick-up does not stay attached to this text.
    this->currentEffectSound = zString();
    this->currentText = text;
    this->currentTextColor = this->defaultFormat.color;
    this->currentTextSize = this->defaultFormat.size;
    this->currentTextStyle = this->defaultFormat.style;
    this->currentFont = this->defaultFormat.font;
    this->OpenOrRefresh();
}

//------------------------------------------------------------------------------
void VekOffManager::ShowTooltip(const zString& text)
{
    // Any kind from 1 upwards is a text in progress and keeps the tooltip away. Nothing is
    // excepted by name, so tooltips get through then whatever its number is.
    if ((this->textKind >= 1) && (Nothing != this->textKind))
    {
        return;
    }
    // Without an interaction manager play counts as normal, so the tooltip is not held back.
    const int state = UserInteraction::HasInstance() ? UserInteraction::Instance()->GetGameState()
                                                     : int(UserInteraction::Normal);
    if ((UserInteraction::Normal != state) && (UserInteraction::CloseUp != state) &&
        (UserInteraction::SafeMinigameActive != state))
    {
        return;
    }
    if (this->lookAtTextShowing)
    {
        return;
    }
    // The sign of life OnFrame looks for. It has to be set before the early return below, since an
    // unchanged tooltip must be renewed as well; whoever shows one has to call again for every
    // frame it should last.
    this->tooltipRefreshed = true;
    if (this->windowOpen && (Tooltip == this->textKind) && (this->currentText == text))
    {
        // shown already: the window keeps it without being built again
        return;
    }
    // A different wording goes through although a tooltip is showing, because the priorities are
    // equal, 0 against 0.
    this->ShowText(text, Tooltip);
}

//------------------------------------------------------------------------------
void VekOffManager::PlayOffText(const zString& textId, const zString& speaker, const zString& onFinishAction)
{
    const int state = UserInteraction::HasInstance() ? UserInteraction::Instance()->GetGameState()
                                                     : int(UserInteraction::Normal);
    // In these two states the line is dropped together with its finish action, which is not even
    // scheduled. A running dialog is handled differently below: there the action still counts.
    if ((UserInteraction::ExamineItem == state) || (UserInteraction::Journal == state))
    {
        return;
    }

    // When the table or the row is missing these keep their starting values. The empty text is
    // then not shown, but a finish action is scheduled all the same.
    zString text;
    zString cues;
    zString delays;
    zString style;
    int priority = -1;
    Db2::Database* db = WorldDatabase();
    if (db && db->HasTable(OfftextTable))
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(OfftextTable);
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, textId));
        if (reader->Open() && (reader->GetNumRows() > 0))
        {
            // Just the first row with the id is used.
            reader->SetToRow(0);
            text = reader->GetString(Attr::Offtext);
            cues = reader->GetString(Attr::SoundID);
            delays = StringOr(reader, Attr::SoundDelay, "0.0");
            // Without the column the line has priority -1, so it shows only when no text holds a
            // higher one.
            priority = reader->HasAttr(Attr::OfftextPriority) ? reader->GetInt(Attr::OfftextPriority) : -1;
            style = StringOr(reader, Attr::TextStyle, zString());
        }
        reader->Close();
    }
    else
    {
        LogPrintf("VekOffManager: no table '%s' for the narrator line '%s'\n", OfftextTable, textId.Get());
    }

    // Scheduled ahead of the checks below, so the actions run after the line's spoken length even
    // when a dialog or a text of higher priority keeps the line itself off the screen. Steps of
    // the story that hang on them would otherwise never come.
    if (onFinishAction.IsValid())
    {
        PendingActions pending;
        pending.actions = Actions::Action::CreatePlayedActionList(onFinishAction, "VekOffManager narrator line");
        // A cue of 3000 ms with the delay "0.5", started at time 100, is due at 103.5. The time is
        // fixed here; stopping the speech early does not bring it forward.
        pending.fireTime = Now() + SpokenSeconds(text, cues, delays);
        this->pendingFinishActions.Append(pending);
    }

    if (UserInteraction::HasInstance() && (UserInteraction::DialogRunning == state))
    {
        return;
    }
    // A line at priority 0 is dropped while a remark at 1 is showing; a line at 1 replaces that
    // remark, as equals may.
    if (text.IsEmpty() || (priority < this->currentPriority))
    {
        return;
    }
    // Must come before the assignments: it empties the text fields and resets kind and priority,
    // and would wipe the new line if called after them. It also silences the old text.
    this->ClearOff();
    this->currentSoundId = cues;
    this->currentText = text;
    this->currentSoundDelays = delays;
    this->currentPriority = priority;
    this->textKind = Narrator;
    // The usual colour goes in first and stays unless a live speaker with a text colour of its own
    // is found.
    this->currentTextColor = this->defaultFormat.color;
    if (speaker.IsValid() && EntityManager::HasInstance())
    {
        // a voice off stage, somebody who lives in another location, speaks in the usual colour
        Game::Entity* entity = EntityManager::Instance()->FindLiveEntityByName(speaker);
        if (entity && entity->HasAttr(Attr::TextColor))
        {
            this->currentTextColor = entity->GetVector4(Attr::TextColor);
        }
    }
    this->currentTextSize = this->defaultFormat.size;
    this->currentFont = this->defaultFormat.font;
    // The style is the one part of the look a row can set; size and font are the usual ones for
    // every narrator line.
    this->currentTextStyle = style.IsValid() ? style : this->defaultFormat.style;
    // Last, because with the journal or quest log open it clears the line again instead of showing
    // it.
    this->OpenOrRefresh();
}

//------------------------------------------------------------------------------
void VekOffManager::ClearOff()
{
    // The index has to be -1 before the call below, which then empties text, cues and effect sound
    // instead of loading a record.
    this->currentRecordIndex = -1;
    this->LoadCurrentText();
    this->HideOffText();
    this->textKind = Nothing;
    StopSpeech();
    // The lowest priority, which no newcomer falls below except one with a still smaller number in
    // its row. Finish actions already scheduled stay in their list and run when due.
    this->currentPriority = -1;
}

//------------------------------------------------------------------------------
void VekOffManager::TextDone()
{
    // Resets the bookkeeping alone: unlike ClearOff it neither closes the window nor stops the
    // speech, and the text fields keep their contents.
    this->windowOpen = false;
    this->lookAtTextShowing = false;
    this->textKind = Nothing;
    this->currentPriority = -1;
    this->currentRecordIndex = -1;
}

//------------------------------------------------------------------------------
void VekOffManager::ForgetText()
{
    // Like TextDone, but the kind is left as it is. With the open flag down, the next OnFrame sets
    // it to Tooltip.
    this->windowOpen = false;
    this->lookAtTextShowing = false;
    this->currentPriority = -1;
    this->currentRecordIndex = -1;
}

//------------------------------------------------------------------------------
//  Due entries are taken out before they run: an action may play the next
//  line and schedule new ones, or clear the text.
//------------------------------------------------------------------------------
void VekOffManager::OnFrame()
{
    // The refreshed flag is up only if ShowTooltip got as far as raising it since the last frame.
    // Other kinds are not subject to this and stay until they are cleared, replaced or done.
    if (this->windowOpen && (Tooltip == this->textKind) && !this->tooltipRefreshed)
    {
        // the mouse left the thing
        this->HideOffText();
        // HideOffText leaves the priority alone. A 0 left behind from the tooltip would turn away
        // a later narrator line whose priority is -1.
        this->currentPriority = -1;
    }
    // Lowered in every frame, so one call of ShowTooltip keeps the tooltip for one frame's check.
    this->tooltipRefreshed = false;
    if (!this->windowOpen)
    {
        // With no text open the kind falls back to Tooltip, which reopens the way through
        // ShowTooltip's first check after a remark or a narrator line has ended.
        this->textKind = Tooltip;
    }
    if (!this->pendingFinishActions.IsEmpty())
    {
        // Read once, so that all entries are judged against the same moment.
        const double now = Now();
        zArray<PendingActions> due;
        // The index moves on only when an entry stays, because erasing brings the next one to the
        // same place. With fire times 5, 9 and 6 at time 7, the first is taken out at index 0, the
        // 9 stays, and the 6 is taken out at index 1.
        for (int i = 0; i < this->pendingFinishActions.Size();)
        {
            if (this->pendingFinishActions[i].fireTime <= now)
            {
                due.Append(this->pendingFinishActions[i]);
                this->pendingFinishActions.Erase(i);
            }
            else
            {
                i++;
            }
        }
        // Run in the order they were scheduled, not by fire time. An entry added by one of these
        // actions goes to the member list and is looked at in the next frame at the earliest.
        for (int i = 0; i < due.Size(); i++)
        {
            for (int a = 0; a < due[i].actions.Size(); a++)
            {
                due[i].actions[a]->Execute();
            }
        }
    }
    Game::Manager::OnFrame();
}

//------------------------------------------------------------------------------
void VekOffManager::ShowExaminedText(Game::Entity* entity)
{
    z_assert(entity);
    const zString id = entity->GetString(Attr::Id);
    const int index = this->FindRecord(id);
    if (-1 == index)
    {
        return;
    }
    LookAtText& record = this->lookAtRecords[index];
    // Equal texts mean that the examined wording is already in place or does not differ. The call
    // then ends without showing anything, so a second examination does not repeat the remark.
    if (record.texts[LookAtText::ExaminedText] == record.texts[LookAtText::Text])
    {
        return;
    }
    // The entity's own attributes are kept in step with the record, as far as it has them.
    if (entity->HasAttr(Attr::LookAtText))
    {
        entity->SetString(Attr::LookAtText, record.texts[LookAtText::ExaminedText]);
    }
    if (entity->HasAttr(Attr::LookAtTextSoundId))
    {
        entity->SetString(Attr::LookAtTextSoundId, record.texts[LookAtText::ExaminedCues]);
    }
    // The normal text is overwritten for good, so later looks give the examined wording too. It
    // has to happen before StartOffText, which loads its text from this record.
    record.texts[LookAtText::Text] = record.texts[LookAtText::ExaminedText];
    record.texts[LookAtText::Cues] = record.texts[LookAtText::ExaminedCues];
    record.texts[LookAtText::Delays] = record.texts[LookAtText::ExaminedDelays];
    this->StartOffText(id, LookAt);
}

//------------------------------------------------------------------------------
Game::Entity* VekOffManager::NamedEntity(const zString& entityName)
{
    z_assert(entityName.IsValid());
    Game::Entity* found = EntityManager::Instance()->FindLiveEntityByName(entityName);
    if (0 == found)
    {
        // Stops the game on an unknown name, so callers use the result without a null test.
        FatalError("VekOffManager: no live entity named '%s' for a new look-at or tooltip text", entityName.Get());
    }
    return found;
}

//------------------------------------------------------------------------------
void VekOffManager::ApplyLookAtText(const zString& textId, const zString& entityName)
{
    z_assert2(entityName.IsValid(), "this->entityToChange.IsValid()");
    Game::Entity* entity = NamedEntity(entityName);
    zString table(LookAtTemplatePrefix);
    // The template table follows from the category: for an "Item" the text is looked up in
    // "_Template_LookAtTexts_Item".
    table.Append(entity->GetCategory());
    Db2::Database* db = WorldDatabase();
    if (!db || !db->HasTable(table))
    {
        LogPrintf("VekOffManager: no table '%s' for the look-at text '%s' of '%s'\n", table.Get(), textId.Get(),
                  entityName.Get());
        return;
    }
    zString text;
    zString cues;
    zString delays;
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, textId));
    // The row count is asked only of a reader that opened. The result is remembered so that the
    // reader can be closed before the function leaves.
    const bool found = reader->Open() && (reader->GetNumRows() > 0);
    if (found)
    {
        reader->SetToRow(0);
        text = reader->GetString(Attr::LookAtText);
        cues = StringOr(reader, Attr::SoundID, zString());
        delays = StringOr(reader, Attr::SoundDelay, zString());
    }
    reader->Close();
    if (!found)
    {
        // An unknown text id changes nothing at all: the entity, the record and the database keep
        // the old text.
        return;
    }
    // The two arrays run in parallel, attribute i taking value i, so an addition needs both and
    // the loop's bound.
    const Attr::AttrId entityAttrs[] = {Attr::LookAtText, Attr::LookAtTextSoundId, Attr::LookAtTextId};
    const zString values[] = {text, cues, textId};
    for (int i = 0; i < 3; i++)
    {
        // Only attributes the entity already has are set; none is added to it.
        if (entity->HasAttr(entityAttrs[i]))
        {
            entity->SetString(entityAttrs[i], values[i]);
        }
    }
    const zString entityId = entity->GetString(Attr::Id);
    const int index = this->FindRecord(entityId);
    // Without a record the new text lives in the entity's attributes alone, and the instance row
    // below is not written either.
    if (-1 == index)
    {
        return;
    }
    LookAtText& record = this->lookAtRecords[index];
    // StartOffText reads from the record, so the new text is heard at the next look. A text
    // showing now is a copy in the current fields and does not change. The examined wording stays,
    // and ShowExaminedText can still replace this one.
    record.texts[LookAtText::Text] = text;
    record.texts[LookAtText::Cues] = cues;
    record.texts[LookAtText::Delays] = delays;

    // a talking character's text outlives the level in its instance rows
    if ((entity->GetCategory() == "NPC") && db->HasTable("_Instance_NPC"))
    {
        Ptr<Db2::Command> cmd = Db2::Factory::Instance()->CreateCommand();
        if (cmd->Compile(db,
                         "UPDATE '_Instance_NPC' SET LookAtText=:LookAtText, LookAtTextId=:LookAtTextId, "
                         "LookAtTextSoundId=:LookAtTextSoundId WHERE Id=:Id",
                         0))
        {
            // Each value is bound through its attribute, so the placeholder names in the statement
            // must be the attributes' names.
            cmd->BindString(Attr::LookAtText, text);
            cmd->BindString(Attr::LookAtTextId, textId);
            cmd->BindString(Attr::LookAtTextSoundId, cues);
            cmd->BindString(Attr::Id, entityId);
            // A failed write is only logged. Entity and record have been changed by then, so the
            // new text holds for the running level.
            if (!cmd->Execute())
            {
                LogPrintf("VekOffManager: the look-at text of '%s' could not be written to '_Instance_NPC'\n",
                          entityId.Get());
            }
        }
        cmd->Clear();
    }
}

//------------------------------------------------------------------------------
//  A world without a look-at text table for the category has no row either:
//  logged, nothing changes.
//------------------------------------------------------------------------------
void VekOffManager::ApplyTooltipText(const zString& textId, const zString& entityName)
{
    Game::Entity* entity = NamedEntity(entityName);
    zString table(LookAtTemplatePrefix);
    table.Append(entity->GetCategory());
    Db2::Database* db = WorldDatabase();
    if (!db || !db->HasTable(table))
    {
        LogPrintf("VekOffManager: no table '%s' for the tooltip text '%s' of '%s'\n", table.Get(), textId.Get(),
                  entityName.Get());
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    reader->AddFilterAttribute(Attr::Attribute(Attr::Id, textId));
    reader->Open();
    // A missing row, or a table without the column, leaves the tooltip as it was and writes no
    // log.
    if ((reader->GetNumRows() > 0) && reader->HasAttr(Attr::TooltipText))
    {
        reader->SetToRow(0);
        // The tooltip is changed on the entity alone; the look-at records are not touched.
        if (entity->HasAttr(Attr::TooltipText))
        {
            entity->SetString(Attr::TooltipText, reader->GetString(Attr::TooltipText));
        }
        else
        {
            LogPrintf("VekOffManager: '%s' has no attribute \"TooltipText\" for the text '%s'\n", entityName.Get(),
                      textId.Get());
        }
    }
    reader->Close();
}

//------------------------------------------------------------------------------
void VekOffManager::OnLoad()
{
    Game::Manager::OnLoad();
    // Emptied before any return, so records of the previous level never mix with the new ones,
    // even without a database.
    this->lookAtRecords.Clear();
    if (!WorldDatabase())
    {
        return;
    }
    const zString level = SetupManager::HasInstance() ? SetupManager::Instance()->GetCurrentLevel() : zString();
    // All instance tables come before the first template table: the templates only fill records
    // that exist, matching them by the text id the instance rows left in them.
    for (const char* table : InstanceTables)
    {
        this->ReadInstanceTable(table, level);
    }
    for (const char* table : TemplateTables)
    {
        this->ApplyTemplateTable(table);
    }
}

//------------------------------------------------------------------------------
void VekOffManager::ReadInstanceTable(const zString& table, const zString& level)
{
    if (!WorldDatabase()->HasTable(table))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    // Limits the records to entities of the current level; the template tables are read without
    // such a filter.
    reader->AddFilterAttribute(Attr::Attribute(Attr::Level_, level));
    if (!reader->Open())
    {
        LogPrintf("VekOffManager: the table '%s' cannot be read\n", table.Get());
        return;
    }
    // The column is demanded only of a table with rows for this level; an empty result passes and
    // adds no record.
    if ((reader->GetNumRows() > 0) && !reader->HasAttr(Attr::LookAtTextId))
    {
        // shipped data: every instance table the off-voice reads names its look-at texts
        FatalError("VekOffManager: the table '%s' has no column \"LookAtTextId\"!", table.Get());
    }
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        LookAtText record;
        record.texts[LookAtText::EntityId] = reader->GetString(Attr::Id);
        // Holds the text's id for now, not its wording. ApplyTemplateTable compares this field
        // with the template ids and overwrites it on a match.
        record.texts[LookAtText::Text] = reader->GetString(Attr::LookAtTextId);
        record.texts[LookAtText::PickUpEffect] = StringOr(reader, Attr::PickUpEffectSound, zString());
        record.texts[LookAtText::Style] = StringOr(reader, Attr::TextStyle, zString());
        // Zero stands for "not given" and makes LoadCurrentText take the usual size.
        record.size = reader->HasAttr(Attr::TextSize) ? reader->GetInt(Attr::TextSize) : 0;
        record.color = reader->HasAttr(Attr::TextColorOff) ? reader->GetVector4(Attr::TextColorOff) : vector4();
        record.font = StringOr(reader, Attr::Font, zString());
        this->AddLookAtRecord(record);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
//  A row whose "SpeechOn" is false gives its records no cues and no delays:
//  a silent remark is silent, whatever the rows before it said.
//------------------------------------------------------------------------------
void VekOffManager::ApplyTemplateTable(const zString& table)
{
    if (!WorldDatabase()->HasTable(table))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(table);
    if (!reader->Open())
    {
        LogPrintf("VekOffManager: the table '%s' cannot be read\n", table.Get());
        return;
    }
    // A table without this column is left out altogether, its texts included.
    if (!reader->HasAttr(Attr::SpeechOn))
    {
        reader->Close();
        return;
    }
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        const zString id = reader->GetString(Attr::Id);
        const bool speechOn = reader->GetBool(Attr::SpeechOn);
        // Every record is compared, without stopping at a match, because several entities may
        // share one text id: two doors with the same id both receive the wording.
        for (int i = 0; i < this->lookAtRecords.Size(); i++)
        {
            LookAtText& record = this->lookAtRecords[i];
            if (record.texts[LookAtText::Text] != id)
            {
                continue;
            }
            // From here on the field holds the wording in place of the id, so the comparison above
            // no longer finds this record by its old id when later rows are read.
            record.texts[LookAtText::Text] = reader->GetString(Attr::LookAtText);
            record.texts[LookAtText::Cues] = speechOn ? StringOr(reader, Attr::SoundID, zString()) : zString();
            // Delays belong to cues: they are taken only if speech is on and the table has a cue
            // column, so none is stored without a cue column to go with it.
            record.texts[LookAtText::Delays] =
                (speechOn && reader->HasAttr(Attr::SoundID)) ? StringOr(reader, Attr::SoundDelay, zString())
                                                              : zString();
            struct Optional
            {
                LookAtText::Field field;
                const Attr::StringAttributeDefinition& column;
            };
            // Pairs each record field with its column, so that a further optional text needs just
            // one more line here. They are copied whatever "SpeechOn" says.
            const Optional optional[] = {
                {LookAtText::ExaminedText, Attr::ExaminedLookAtText},
                {LookAtText::ExaminedDelays, Attr::ExaminedTextSoundDelay},
                {LookAtText::ExaminedCues, Attr::ExaminedTextSoundId},
                {LookAtText::PickUpCues, Attr::PickUpSoundId},
                {LookAtText::PickUpDelays, Attr::PickUpSoundDelay},
                {LookAtText::PickUpText, Attr::PickUpText},
            };
            for (const Optional& o : optional)
            {
                // A column the table lacks leaves the field as it was.
                if (reader->HasAttr(o.column))
                {
                    record.texts[o.field] = reader->GetString(o.column);
                }
            }
        }
    }
    reader->Close();
}
}
