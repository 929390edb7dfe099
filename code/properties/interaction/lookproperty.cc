/*
 * Lets an entity be looked at: it opens in the examine view, gets a spoken remark, or fills a
 * close-up camera view. Look picks one of the three; the remark and the close-up are built as
 * action sequences and sent to the player character. A close-up goes from pending to entered, and
 * OnBeginFrame makes that step by watching the camera's focus, so the begin-frame callback must be
 * registered. Two flags, the close-up entity and three saved camera strings carry the state
 * between calls. OnSave packs that state into one attribute, OnLoad only unpacks it, and the first
 * frame that has a camera manager and a player character takes it up.
 */
#include "properties/interaction/lookproperty.h"

#include <string>
#include <vector>

#include "actions/behaviour/performgoto.h"
#include "actions/behaviour/performturnto.h"
#include "actions/camera/finishcloseup.h"
#include "actions/camera/setcamactive.h"
#include "actions/camera/setfocus.h"
#include "actions/interaction/interact.h"
#include "actions/interaction/look.h"
#include "actions/script/sendaction.h"
#include "actions/sequenceaction.h"
#include "actions/story/printtooff.h"
#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/entityattrs.h"
#include "input2/inputserver.h"
#include "input2/mouse.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/envquerymanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/interaction/userinteractionitem.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekoffmanager.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getactionplayerinfo.h"
#include "msg/interaction/getlooktext.h"
#include "properties/interaction/interactioninput.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::LookProperty, "Properties::LookProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition CloseUpMarker("CloseUpMarker", ReadOnly, zString());
const StringAttributeDefinition CloseUpEnterActions("CloseUpEnterActions", ReadOnly, zString());
const StringAttributeDefinition CloseUpLeaveActions("CloseUpLeaveActions", ReadOnly, zString());
// The default equals the 3.0 that PlainLook falls back to for an entity without the attribute;
// change both together.
const FloatAttributeDefinition PickingRange("PickingRange", ReadOnly, 3.0f);
const StringAttributeDefinition CloseUpState("CloseUpState", ReadOnly, zString());
}

namespace Properties
{
namespace
{
using Managers::UserInteraction;

// the categories whose look-at tables hold their entities' tooltips
const char* const LookAtCategories[] = {"NPC", "Item", "LookAtItem", "StateObject"};

// the camera of the path, direction and axis, at once, without blending
void ExecuteCamActive(const zString& path, const zString& direction, const zString& axis)
{
    // The direction comes before the axis here, while the saved text and the loops over it put the
    // axis first. All three are strings, so a swapped pair still compiles.
    Ptr<Actions::SetCamActive> camera = Actions::SetCamActive::Create();
    camera->SetPath(path);
    camera->SetDirection(direction);
    camera->SetAxis(axis);
    camera->SetSpeed(0.0f);
    camera->SetBlend(false);
    camera->Execute();
}

// "CloseUpState": the state's word, then the camera path, axis and direction, each after a "|"
// (a camera without an axis or a direction leaves its field empty)
const char* const SavedStateSeparator = "|";
// These words are written into saved games and compared letter for letter at load. A save holding
// any other word is logged and ignored.
const char* const SavedOnWord = "On";
const char* const SavedPendingWord = "Pending";

// Splits at each separator and keeps empty fields, because the position tells which field is
// which. "On|cam||fast" gives "On", "cam", "" and "fast", so the missing axis still takes its
// place. A text without a separator comes back as one field.
std::vector<std::string> SavedFields(const zString& text)
{
    std::vector<std::string> fields;
    std::string rest(text.Get());
    size_t at = 0;
    while (true)
    {
        const size_t end = rest.find(SavedStateSeparator, at);
        // After a trailing separator, at equals the length of the text. substr accepts that and
        // gives an empty last field, so "On|||" still yields four.
        fields.push_back(rest.substr(at, (end == std::string::npos) ? std::string::npos : end - at));
        if (end == std::string::npos)
        {
            return fields;
        }
        at = end + std::char_traits<char>::length(SavedStateSeparator);
    }
}
}

//------------------------------------------------------------------------------
LookProperty::LookProperty() :
    inCloseUp(false),
    closeUpPending(false),
    savedCloseUp(NoSavedCloseUp)
{
}

LookProperty::~LookProperty()
{
}

//------------------------------------------------------------------------------
void LookProperty::SetupAcceptedMessages()
{
    // These four ids match the branches of HandleMessage; a new branch there needs its id here
    // too.
    this->RegisterMessage(Actions::Interact::Id);
    this->RegisterMessage(Actions::Look::Id);
    this->RegisterMessage(Message::GetLookText::Id);
    this->RegisterMessage(Actions::FinishCloseUp::Id);
    Game::Property::SetupAcceptedMessages();
}

void LookProperty::SetupCallbacks()
{
    // Entering a close-up, leaving it by a click and resuming a saved one all happen in
    // OnBeginFrame, so none of them works without this callback.
    this->GetEntity()->RegisterPropertyCallback(this, BeginFrame);
}

//------------------------------------------------------------------------------
void LookProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    Game::Entity* entity = this->GetEntity();
    if (msg->CheckId(Actions::Interact::Id))
    {
        // The text only decides whether "Look" is offered; its content is not used here.
        if (EntityAttrs::StringOf(entity, Attr::LookAtText).IsValid())
        {
            // Only the entity is set. The marker name and the goto flag stay at the action's
            // defaults, and without a marker name Look() turns to the entity's own
            // "CloseUpMarker".
            Ptr<Actions::Look> look = Actions::Look::Create();
            look->SetEntity(entity);
            Ptr<Managers::UserInteractionItem> item = Managers::UserInteractionItem::Create();
            item->SetAction(look);
            item->SetLabel("Look");
            item->SetRightClick(true);
            static_cast<Actions::Interact*>(msg)->AddInteractionItem(item);
        }
    }
    else if (msg->CheckId(Actions::Look::Id))
    {
        this->Look(static_cast<Actions::Look*>(msg));
    }
    else if (msg->CheckId(Message::GetLookText::Id))
    {
        static_cast<Message::GetLookText*>(msg)->SetText(this->GetLookText());
    }
    else if (msg->CheckId(Actions::FinishCloseUp::Id))
    {
        Actions::FinishCloseUp* finish = static_cast<Actions::FinishCloseUp*>(msg);
        // An action that names no entity, or another one, is dropped without a word. One that
        // arrives while the close-up is still pending passes this test but ends at the guard in
        // FinishCloseUp.
        if (this->closeUpEntity.isvalid() && finish->HasEntity() && (finish->GetEntity() == entity))
        {
            this->FinishCloseUp();
        }
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
zString LookProperty::GetLookText() const
{
    return EntityAttrs::StringOf(this->GetEntity(), Attr::TooltipText);
}

zString LookProperty::GetInfoText() const
{
    return zString("Info");
}

//------------------------------------------------------------------------------
void LookProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::CloseUpState);
}

//------------------------------------------------------------------------------
//  The camera's own attributes keep the close-up's view; what the view is for,
//  and where the camera goes back to, only this property knows.
//------------------------------------------------------------------------------
void LookProperty::OnSave()
{
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::CloseUpState))
    {
        // Starts empty and is written in either case, so a save made outside a close-up wipes the
        // state an earlier one left behind.
        zString state;
        if (this->inCloseUp || this->closeUpPending)
        {
            state = this->inCloseUp ? SavedOnWord : SavedPendingWord;
            // The order path, axis, direction must match fields 1 to 3 in OnLoad. With all three
            // empty, an entered close-up is saved as "On|||".
            for (const zString* field : {&this->savedCameraPath, &this->savedPathAxis, &this->savedRotDirection})
            {
                state.Append(SavedStateSeparator);
                state.Append(*field);
            }
        }
        entity->SetString(Attr::CloseUpState, state);
    }
    Game::Property::OnSave();
}

//------------------------------------------------------------------------------
void LookProperty::OnLoad()
{
    Game::Property::OnLoad();
    Game::Entity* entity = this->GetEntity();
    // The lists stay as texts; MakeActions turns them into fresh action objects each time a
    // close-up begins or ends.
    this->closeUpEnterActions = EntityAttrs::StringOf(entity, Attr::CloseUpEnterActions).Tokenize(";");
    this->closeUpLeaveActions = EntityAttrs::StringOf(entity, Attr::CloseUpLeaveActions).Tokenize(";");

    // Only noted here. Taking the close-up up again needs the camera manager and the player
    // character, so it waits for OnBeginFrame.
    this->savedCloseUp = NoSavedCloseUp;
    const zString saved = EntityAttrs::StringOf(entity, Attr::CloseUpState);
    if (saved.IsValid())
    {
        const std::vector<std::string> fields = SavedFields(saved);
        // Exactly four fields are asked for, so a camera path that itself holds a "|" would make
        // five and the whole state would be ignored.
        if ((fields.size() == 4) && ((fields[0] == SavedOnWord) || (fields[0] == SavedPendingWord)))
        {
            this->savedCloseUp = (fields[0] == SavedOnWord) ? SavedOn : SavedPending;
            this->savedCameraPath = fields[1].c_str();
            this->savedPathAxis = fields[2].c_str();
            this->savedRotDirection = fields[3].c_str();
        }
        else
        {
            LogPrintf("Properties::LookProperty: '%s' has the close-up state '%s', which is none; ignored\n",
                      EntityAttrs::StringOf(entity, Attr::Name).Get(), saved.Get());
        }
    }

    bool lookAtCategory = false;
    for (const char* category : LookAtCategories)
    {
        lookAtCategory = lookAtCategory || (entity->GetCategory() == category);
    }
    // For other categories, or without the attribute, the tooltip stays as it was loaded.
    if (!lookAtCategory || !entity->HasAttr(Attr::TooltipText))
    {
        return;
    }
    // Stays empty when there is no database, table or matching row, and is still written at the
    // end, so it replaces any tooltip the entity had.
    zString text;
    zString table("_Template_LookAtTexts_");
    // The category "NPC", for example, reads from "_Template_LookAtTexts_NPC".
    table.Append(entity->GetCategory());
    Db2::Database* db = Db2::Server::HasInstance() ? Db2::Server::Instance()->GetDatabase() : 0;
    if (db && db->HasTable(table))
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(table);
        // The row's "Id" is matched against the entity's "LookAtTextId", not against the entity's
        // own "Id".
        reader->AddFilterAttribute(Attr::Attribute(Attr::Id, EntityAttrs::StringOf(entity, Attr::LookAtTextId)));
        if (reader->Open() && (reader->GetNumRows() > 0) && reader->HasAttr(Attr::TooltipText))
        {
            // If several rows match, the first one read counts.
            reader->SetToRow(0);
            text = reader->GetString(Attr::TooltipText);
        }
        reader->Close();
    }
    entity->SetString(Attr::TooltipText, text);
}

//------------------------------------------------------------------------------
bool LookProperty::IsLookBlocked(bool closeUp)
{
    // With closeUp true, the examine and close-up states block as well. Look() then falls back to
    // PlainLook, which asks again with false. So in the CloseUp state an entity with a marker
    // still gets its remark, while in a cut-scene both tests block and nothing happens.
    const int state = UserInteraction::CurrentGameState();
    if ((UserInteraction::Cutscene == state) || (UserInteraction::Stairs == state) ||
        (UserInteraction::AnimPlays == state))
    {
        return true;
    }
    if (closeUp && ((UserInteraction::ExamineItem == state) || (UserInteraction::CloseUp == state)))
    {
        return true;
    }
    if (Managers::VekCutsceneManager::HasInstance() && Managers::VekCutsceneManager::Instance()->IsCutscenePlaying())
    {
        return true;
    }
    return Managers::VekOffManager::HasInstance() && Managers::VekOffManager::Instance()->IsOffTextShown();
}

//------------------------------------------------------------------------------
//  The entity is held: the examine view or the sent sequence may let it go.
//------------------------------------------------------------------------------
void LookProperty::Look(Actions::Look* look)
{
    Ptr<Game::Entity> entity = this->GetEntity();
    // A marker named by the action wins over the entity's own, and it is also checked against the
    // action's entity further down.
    const bool markerFromAction = look->GetMarkerName().IsValid();
    const zString camera =
        markerFromAction ? look->GetMarkerName() : EntityAttrs::StringOf(entity, Attr::CloseUpMarker);
    // Comes before the marker and the blocking states, so a carried item opens in the examine view
    // whatever these say.
    if (entity->HasAttr(Attr::Name) && Managers::VekInventoryManager::HasInstance() &&
        Managers::VekInventoryManager::Instance()->HasItemNamed(entity->GetString(Attr::Name)))
    {
        Managers::VekInventoryManager::Instance()->ExamineObject(entity);
        return;
    }
    if (camera.IsEmpty() || IsLookBlocked(true))
    {
        this->PlainLook();
        return;
    }
    if (!Managers::VekCameraManager::HasInstance())
    {
        return;
    }
    Managers::VekCameraManager* cameras = Managers::VekCameraManager::Instance();
    // With the focus already on this entity there is no view to change to. The second test drops
    // an action that brings its own marker but is meant for another entity.
    if ((cameras->GetFocusEntity() == entity.get_unsafe()) ||
        (markerFromAction && look->HasEntity() && (look->GetEntity() != entity.get_unsafe())))
    {
        return;
    }
    Game::Entity* pc = Managers::VekPcManager::CurrentPcEntity();
    if (!pc)
    {
        return;
    }
    // Set before the sequence is sent: OnBeginFrame enters the view only if the close-up is
    // pending when the focus arrives.
    this->closeUpPending = true;
    this->closeUpEntity = entity;
    if (UserInteraction::HasInstance())
    {
        UserInteraction::Instance()->SetCloseUpLook(this);
    }
    // The walk is always built but joins the sequence only if the action asks for it; the turn is
    // always part of it.
    Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
    walk->SetTargetEntity(entity);
    walk->SetDistance(2.0f);
    walk->SetRun(false);
    Ptr<Actions::PerformTurnTo> turn = Actions::PerformTurnTo::Create();
    turn->SetTargetEntity(entity);

    // The old camera's path, axis and direction are read now, before the sequence moves the view
    // to the marker. RestoreCamera works from these strings, not from the camera entity.
    this->previousCamera = cameras->GetActiveCamera();
    if (this->previousCamera.isvalid())
    {
        this->savedCameraPath = EntityAttrs::StringOf(this->previousCamera, Attr::CameraPath);
        this->savedPathAxis = EntityAttrs::StringOf(this->previousCamera, Attr::PathAxis);
        this->savedRotDirection = EntityAttrs::StringOf(this->previousCamera, Attr::RotDirection);
    }
    Ptr<Actions::SetCamActive> toMarker = Actions::SetCamActive::Create();
    toMarker->SetPath(camera);
    toMarker->SetDirection("fast");
    toMarker->SetAxis("NONE");
    toMarker->SetSpeed(0.0f);
    toMarker->SetBlend(false);
    Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
    focus->SetEntityName(entity->GetString(Attr::Name));
    focus->SetStatus(true);

    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    if (look->GetGoto())
    {
        sequence->AppendAction(walk);
    }
    sequence->AppendAction(turn);
    // The enter actions come before the focus step, so they are due while the close-up still
    // counts as pending.
    sequence->AppendActions(this->MakeActions(this->closeUpEnterActions));
    // OnBeginFrame waits for this focus; without the step the close-up would stay pending and a
    // click could not end it.
    sequence->AppendAction(focus);
    sequence->AppendAction(toMarker);
    Ptr<Actions::SendAction> send = Actions::SendAction::Create();
    send->SetReceiver(pc);
    send->SetAction(sequence);
    send->Execute();
}

//------------------------------------------------------------------------------
void LookProperty::PlainLook()
{
    Ptr<Game::Entity> entity = this->GetEntity();
    // An entity without an "Active" attribute counts as active.
    if ((entity->HasAttr(Attr::Active) && !entity->GetBool(Attr::Active)) || IsLookBlocked(false))
    {
        return;
    }
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    if (!pc.isvalid())
    {
        return;
    }
    // on his way along a path or in an animation he does not stop to look
    Ptr<Message::GetActionPlayerInfo> info = Message::GetActionPlayerInfo::Create();
    // The player character fills in the message during this call, so the class name can be read
    // right after it.
    pc->HandleMessage(info);
    const zString& running = info->GetActionClass();
    // The classes are compared by name as text, so renaming either action class means changing it
    // here as well.
    if ((running == "Actions::PerformFollowPath") || (running == "Actions::PlayAnimationEx"))
    {
        return;
    }
    if (Managers::VekOffManager::HasInstance())
    {
        Managers::VekOffManager::Instance()->SetTextKind(3);
    }
    Ptr<Actions::SequenceAction> sequence = Actions::SequenceAction::Create();
    // When walking is not allowed, the turn is left out along with the walk, and the remark is
    // spoken from where he stands.
    if (Managers::VekInputManager::HasInstance() && Managers::VekInputManager::Instance()->IsWalkAllowed())
    {
        Ptr<Actions::PerformGoto> walk = Actions::PerformGoto::Create();
        walk->SetTargetEntity(entity);
        walk->SetDistance(entity->HasAttr(Attr::PickingRange) ? entity->GetFloat(Attr::PickingRange) : 3.0f);
        walk->SetRun(false);
        sequence->AppendAction(walk);
        Ptr<Actions::PerformTurnTo> turn = Actions::PerformTurnTo::Create();
        turn->SetTargetEntity(entity);
        sequence->AppendAction(turn);
    }
    // the remark is the off-voice's record of the entity's "Id": without one there is none
    const zString id = entity->HasAttr(Attr::Id) ? entity->GetString(Attr::Id) : zString();
    if (id.IsValid())
    {
        Ptr<Actions::PrintToOff> remark = Actions::PrintToOff::Create();
        remark->SetText(id);
        sequence->AppendAction(remark);
    }
    Ptr<Actions::SendAction> send = Actions::SendAction::Create();
    send->SetReceiver(pc);
    send->SetAction(sequence);
    send->Execute();
}

//------------------------------------------------------------------------------
zArray<Ptr<Actions::Action>> LookProperty::MakeActions(const zArray<zString>& texts) const
{
    // Keeps the order of the texts but leaves out those that make no action, so the result can be
    // shorter than the input and its indices need not match.
    zArray<Ptr<Actions::Action>> actions;
    for (int i = 0; i < texts.Size(); i++)
    {
        Ptr<Actions::Action> action = Actions::Action::CreatePlayedAction(texts[i], "LookProperty");
        if (!action.isvalid())
        {
            LogPrintf("Properties::LookProperty: '%s' has the close-up action '%s', which is no action; skipped\n",
                      this->GetEntity()->GetString(Attr::Name).Get(), texts[i].Get());
            continue;
        }
        // An entity named in the text is kept; this one only fills the gap. The check below comes
        // after, so it sees the action complete.
        if (!action->HasEntity())
        {
            action->SetEntity(this->GetEntity());
        }
        action->AssertValid();
        actions.Append(action);
    }
    return actions;
}

//------------------------------------------------------------------------------
void LookProperty::RestoreCamera() const
{
    // no camera on a path when the close-up began: nothing to go back to
    if (this->savedCameraPath.IsValid())
    {
        ExecuteCamActive(this->savedCameraPath, this->savedRotDirection, this->savedPathAxis);
    }
}

//------------------------------------------------------------------------------
//  The leave actions may end this entity: it is held.
//------------------------------------------------------------------------------
void LookProperty::FinishCloseUp()
{
    // Makes a second call, or one during a pending close-up, do nothing; a pending one is given up
    // through CancelPendingCloseUp.
    if (!this->inCloseUp)
    {
        return;
    }
    Ptr<Game::Entity> entity = this->GetEntity();
    // All leave actions are built before the first one runs. They are executed here directly,
    // unlike the enter actions, which go through the player character's sequence.
    const zArray<Ptr<Actions::Action>> leave = this->MakeActions(this->closeUpLeaveActions);
    for (int i = 0; i < leave.Size(); i++)
    {
        leave[i]->Execute();
    }
    // Comes after the leave actions, so a camera change among them does not outlast the return to
    // the saved view.
    this->RestoreCamera();
    Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
    focus->SetEntityName(entity->GetString(Attr::Name));
    focus->SetStatus(false);
    focus->Execute();
    InteractionInput::Reset();
    // Cleared only now, so IsInCloseUp still answers true while the leave actions run.
    this->inCloseUp = false;
    this->closeUpEntity = 0;
    if (UserInteraction::HasInstance())
    {
        // The flags are already cleared here, so anything that asks this property during the state
        // change finds no close-up.
        UserInteraction::Instance()->ResetGameState(UserInteraction::Normal, UserInteraction::CloseUp);
    }
}

//------------------------------------------------------------------------------
void LookProperty::CancelPendingCloseUp()
{
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    // A player character must exist here, whereas Look() just gives up without one.
    z_assert(pc.isvalid());
    // Cleared before the stop is sent, so a focus that still reaches the entity can no longer
    // enter the view. Unlike FinishCloseUp, this runs no leave actions.
    this->closeUpPending = false;
    this->closeUpEntity = 0;
    Ptr<Message::ActionStop> stop = Message::ActionStop::Create();
    // The sequence is stopped before the camera goes back; otherwise its remaining steps could
    // still move the camera to the marker.
    pc->HandleMessage(stop);
    this->RestoreCamera();
}

//------------------------------------------------------------------------------
//  On the way to the close-up, the player character's saved sequence still
//  turns the camera to the entity: the frame check below enters the view when
//  it does. In the view, the camera stands at the marker already (its saved
//  path); the focus goes to the entity again, as the look's sequence set it.
//------------------------------------------------------------------------------
bool LookProperty::ResumeSavedCloseUp()
{
    Game::Entity* entity = this->GetEntity();
    if (!Managers::VekCameraManager::HasInstance() || !Managers::VekPcManager::CurrentPcEntity())
    {
        // The saved state is left untouched, so OnBeginFrame tries again next frame.
        return false;
    }
    const bool on = (SavedOn == this->savedCloseUp);
    // Cleared so that the resume happens once; the wanted kind was read just before.
    this->savedCloseUp = NoSavedCloseUp;
    // The saved path, axis and direction are not read from this camera: in a resumed view it
    // stands at the marker, and the way back is what OnLoad took from the save.
    this->previousCamera = Managers::VekCameraManager::Instance()->GetActiveCamera();
    this->closeUpEntity = entity;
    // A view that was on also starts as pending. The focus set below lets OnBeginFrame enter it
    // the usual way, game state included, without running the enter actions again.
    this->closeUpPending = true;
    if (UserInteraction::HasInstance())
    {
        UserInteraction::Instance()->SetCloseUpLook(this);
    }
    if (on)
    {
        Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
        focus->SetEntityName(entity->GetString(Attr::Name));
        focus->SetStatus(true);
        focus->Execute();
    }
    return true;
}

//------------------------------------------------------------------------------
void LookProperty::OnBeginFrame()
{
    Game::Entity* entity = this->GetEntity();
    // While a saved close-up cannot be resumed yet, the click and focus checks are skipped too.
    if ((NoSavedCloseUp != this->savedCloseUp) && !this->ResumeSavedCloseUp())
    {
        return;
    }
    Input2::Mouse* mouse = Input2::InputServer::HasInstance() ? Input2::InputServer::Instance()->GetMouse() : 0;
    // Each condition rules out a click meant for something else: an entity under the mouse, a
    // playing animation or an item held on the cursor. Without the query or cursor manager, its
    // condition counts as met.
    if (this->inCloseUp && mouse && mouse->ButtonDown(Input2::InputEvent::LeftButton) &&
        (this->closeUpEntity.get_unsafe() == entity) &&
        !(Managers::EnvQueryManager::HasInstance() && Managers::EnvQueryManager::Instance()->GetEntityUnderMouse()) &&
        (UserInteraction::AnimPlays != UserInteraction::CurrentGameState()) &&
        !(Managers::MouseCursorManager::HasInstance() && Managers::MouseCursorManager::Instance()->IsItemCursorActive()))
    {
        // the press leaves the close-up and does nothing more: no walk after it
        if (Managers::VekInputManager::HasInstance())
        {
            Managers::VekInputManager::Instance()->TakePress();
        }
        this->FinishCloseUp();
        return;
    }
    // Comes after the click check, so a press in the frame that enters the view cannot leave it in
    // that same frame.
    if (this->closeUpPending && Managers::VekCameraManager::HasInstance() &&
        (Managers::VekCameraManager::Instance()->GetFocusEntity() == this->closeUpEntity.get_unsafe()))
    {
        // Both flags change before the game state does, so the state change finds the close-up
        // entered and no longer pending.
        this->inCloseUp = true;
        this->closeUpPending = false;
        if (UserInteraction::HasInstance())
        {
            UserInteraction::Instance()->SetGameState(UserInteraction::CloseUp, false);
        }
    }
}
}
