#include "managers/minigame/veksafeminigamemanager.h"

#include <cstdlib>

#include "actions/audio/playsound.h"
#include "actions/camera/setcamactive.h"
#include "actions/camera/setfocus.h"
#include "actions/input/setmoving.h"
#include "actions/interaction/combine.h"
#include "actions/interaction/look.h"
#include "actions/trigger/setactive.h"
#include "actions/states/changestate.h"
#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "conditions/entity/isstate.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "input2/mouse.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/envquerymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/movestop.h"
#include "message/settransform.h"
#include "msg/behaviour/gotoposition.h"
#include "properties/stateproperty.h"
#include "ui/examineobjectinterface.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekSafeMinigameManager, "Managers::VekSafeMinigameManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition SafeCombination("SafeCombination", ReadOnly, zString());
const BoolAttributeDefinition MinigameClosed("MinigameClosed", ReadOnly, false);
const BoolAttributeDefinition SafeLockLowered("SafeLockLowered", ReadWrite, false);
}

namespace
{
// names of the level's entities the minigame works with
const char* const MinigameSafeName = "Tresor";
const char* const HandleName = "Griff";
const char* const TriggerName = "SafeCamTrigger";
const char* const WheelId = "tresorrad";
// the stock list inside the safe, to be looked at once it is open
const char* const ListName = "lagerliste";
// the characters of a wheel's state name around its digit
const char* const StatePrefix = "State";
// how far a click may lie beyond the first and last wheel and still be on the lock
const float LockMargin = 0.05f;
// where opening the safe moves the handle and the wheels: out of sight below it
const vector3 HandleDrop(0.0f, -15.0f, 0.0f);
const vector3 WheelDrop(0.0f, -10.0f, 0.0f);
}

namespace Managers
{
VekSafeMinigameManager* VekSafeMinigameManager::Singleton = 0;

//------------------------------------------------------------------------------
VekSafeMinigameManager::VekSafeMinigameManager() :
    savedCameraPath("path_kartenraum"),
    savedPathAxis("Z"),
    savedRotDirection("Fast"),
    restoreMovePending(false),
    minigameActive(false),
    doorOpen(false),
    opened(false),
    lockViewSaved(false),
    closingFrames(0),
    initialCaptured(false),
    aborted(false),
    exitRequested(false),
    exitHandled(false),
    badCombinationLogged(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekSafeMinigameManager::~VekSafeMinigameManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekSafeMinigameManager* VekSafeMinigameManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool VekSafeMinigameManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetFocus::Id);
    this->RegisterMessage(Actions::Combine::Id);
}

//------------------------------------------------------------------------------
//  A level whose focus goes to "Tresor" without a live safe has lost the
//  minigame: logged, and the safe stays as it was.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (!msg->CheckId(Actions::SetFocus::Id))
    {
        return;
    }
    const Actions::SetFocus* focus = static_cast<Actions::SetFocus*>(msg);
    if (focus->GetEntityName() != MinigameSafeName)
    {
        return;
    }
    if (!focus->GetStatus())
    {
        this->restoreMovePending = true;
        return;
    }
    Ptr<Game::Entity> safe = FindNamed(MinigameSafeName);
    if (safe.isvalid())
    {
        this->safeEntity = safe;
        this->StartMinigame();
    }
}

//------------------------------------------------------------------------------
//  The manager reads the mouse on its own, beside the input manager's: the
//  wheels take the clicks that the input manager would turn into walks.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OnActivate()
{
    Game::Manager::OnActivate();
    z_assert(Input2::InputServer::HasInstance());
    this->mouseHandler = Input2::Mouse::Create();
    Input2::InputServer::Instance()->AttachInputHandler(1, this->mouseHandler);
}

void VekSafeMinigameManager::OnDeactivate()
{
    if (this->mouseHandler.isvalid() && Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->RemoveInputHandler(this->mouseHandler);
    }
    this->mouseHandler = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The closing count goes on while input is held: the story may close the
//  safe during a cut-scene, and the lock must still be put back.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OnBeginFrame()
{
    Game::Manager::OnBeginFrame();
    this->RestoreLockView();
    if (!this->IsInputHeld())
    {
        if (this->exitRequested && !this->exitHandled)
        {
            // the story took the player out: the camera stays where the story puts it
            this->aborted = true;
            this->exitHandled = true;
            this->LeaveSafe(false);
            this->minigameActive = false;
        }
        if (this->minigameActive)
        {
            // held: a click's actions may remove either from the level
            Ptr<Game::Entity> underMouse(this->QueryEntityUnderMouse());
            Ptr<Game::Entity> focus(VekCameraManager::Instance()->GetFocusEntity());
            if (this->restoreMovePending && focus.isvalid() && VekPcManager::HasInstance() &&
                (focus.get_unsafe() == VekPcManager::Instance()->GetPcEntity()))
            {
                SetWalking(true);
                this->restoreMovePending = false;
            }
            if (!this->opened && !this->aborted)
            {
                this->ActiveFrame(underMouse.get_unsafe(), focus.get_unsafe());
            }
            else if (!this->aborted)
            {
                this->OpenedFrame(underMouse.get_unsafe());
            }
        }
        else if (!this->aborted)
        {
            this->CheckEnterSafe();
        }
    }
    // the door open without the minigame having opened it: a game saved with the safe open
    if (this->IsShutting())
    {
        this->RaiseLock();
        if (4 == this->closingFrames)
        {
            this->CloseSafe();
            this->closingFrames = 0;
        }
        else
        {
            this->closingFrames++;
        }
    }
}

//------------------------------------------------------------------------------
//  The story may shut the safe after this manager's step of the frame (a
//  quest closed by the letter's taking): the lock goes back before the frame
//  is drawn, so that no frame shows the shut door without it.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OnEndFrame()
{
    Game::Manager::OnEndFrame();
    if (this->IsShutting())
    {
        this->RaiseLock();
    }
}

bool VekSafeMinigameManager::IsShutting() const
{
    return (this->doorOpen || this->aborted) && IsSafeClosing();
}

//------------------------------------------------------------------------------
//  The cursor shows what a left click there does, set every frame from what
//  lies under the mouse now: the arrow going round over a wheel (it turns),
//  the closed hand over the handle (it is pulled), the door with its arrow
//  out over the safe's body off the lock (the lock is left).
//------------------------------------------------------------------------------
void VekSafeMinigameManager::ActiveFrame(Game::Entity* underMouse, Game::Entity* focus)
{
    if (underMouse && underMouse->HasAttr(Attr::Name))
    {
        const zString name = underMouse->GetString(Attr::Name);
        const bool focusElsewhere = focus && focus->HasAttr(Attr::Name) && !IsNamed(focus, MinigameSafeName);
        if (name == MinigameSafeName)
        {
            this->safeEntity = underMouse;
            if (focusElsewhere)
            {
                SetCursor(MouseCursorManager::Grab);
            }
            else if (this->IsOutsideLockArea(this->GetMouseWorldPosition()))
            {
                SetCursor(MouseCursorManager::Exit);
            }
        }
        else if (name == HandleName)
        {
            SetCursor(MouseCursorManager::Grab);
        }
        else if (-1 != name.FindStringIndex("Tresorrad", 0))
        {
            SetCursor(MouseCursorManager::Turn);
        }
    }
    Input2::Mouse* mouse = this->GetMouse();
    if (mouse && mouse->ButtonDown(Input2::InputEvent::LeftButton))
    {
        // while the lock is worked every left press is the lock's: the click the input manager
        // would confirm after it would act a second time, on what the press brought under the
        // mouse (the open safe's letter behind the handle)
        TakePress();
        this->HandleLeftClick(underMouse, focus, this->GetMouseWorldPosition());
    }
}

//------------------------------------------------------------------------------
bool VekSafeMinigameManager::IsShutInside(const Game::Entity* entity) const
{
    return !this->doorOpen && IsNamed(entity, ListName);
}

//------------------------------------------------------------------------------
//  The door is open and the lock moved away, so every click on the safe's
//  body is off the lock and leaves.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OpenedFrame(Game::Entity* underMouse)
{
    // as while the lock is worked: the body leaves, and the list is taken by a left click and
    // looked at by a right one
    if (IsNamed(underMouse, MinigameSafeName) && !this->IsMouseOverWindow())
    {
        SetCursor(MouseCursorManager::Exit);
    }
    else if (IsNamed(underMouse, ListName))
    {
        SetCursor(MouseCursorManager::LookGrab);
    }
    Input2::Mouse* mouse = this->GetMouse();
    if (!mouse)
    {
        return;
    }
    if (mouse->ButtonDown(Input2::InputEvent::LeftButton) && IsNamed(underMouse, MinigameSafeName) &&
        this->IsOutsideLockArea(this->GetMouseWorldPosition()))
    {
        TakePress();
        this->LeaveLock();
    }
    else if (mouse->ButtonDown(Input2::InputEvent::RightButton) && IsNamed(underMouse, ListName))
    {
        TakePress();
        Ptr<Actions::Look> look = Actions::Look::Create();
        look->SetEntity(underMouse);
        look->Execute();
    }
}

//------------------------------------------------------------------------------
//  Only from elsewhere: a right click while the camera is on the safe already
//  is the minigame's own. A player character without "MinigameClosed" has
//  never closed the safe.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::CheckEnterSafe()
{
    Input2::Mouse* mouse = this->GetMouse();
    if (!mouse || !mouse->ButtonDown(Input2::InputEvent::RightButton))
    {
        return;
    }
    Game::Entity* underMouse = this->QueryEntityUnderMouse();
    Game::Entity* focus = VekCameraManager::Instance()->GetFocusEntity();
    if (!underMouse || !focus || !focus->HasAttr(Attr::Name) || IsNamed(focus, MinigameSafeName))
    {
        return;
    }
    if (!IsNamed(underMouse, MinigameSafeName) || !underMouse->HasAttr(Attr::Active) || !underMouse->GetBool(Attr::Active))
    {
        return;
    }
    Game::Entity* pc = VekPcManager::HasInstance() ? VekPcManager::Instance()->GetPcEntity() : 0;
    if (!pc || (pc->HasAttr(Attr::MinigameClosed) && pc->GetBool(Attr::MinigameClosed)))
    {
        return;
    }
    if (this->EnterSafe(pc))
    {
        TakePress();
    }
}

//------------------------------------------------------------------------------
//  The lock is back on the door already, from the first frame the safe was
//  seen closing; the wheels keep the digits they were left at, so that the
//  lock shuts as the player left it.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::CloseSafe()
{
    this->RaiseLock();
    // the player still looks at the lock: the view and the focus go back to where he came from,
    // or he would stand before the wall with nothing to click (a minigame started without his
    // asking to enter kept no view to go back to)
    const bool inSafeView = this->minigameActive && this->prevCamera.isvalid() &&
                            VekCameraManager::Instance()->GetActiveCamera();
    this->ExecuteChangeState("Closed", MinigameSafeName);
    if (inSafeView)
    {
        this->LeaveSafe(true);
    }
    this->EndMinigame();
    SetWalking(true);
    if (VekCombineManager::HasInstance() && VekCombineManager::Instance()->IsCombineActive())
    {
        VekCombineManager::Instance()->CancelCombine();
    }
    Game::Entity* pc = VekPcManager::HasInstance() ? VekPcManager::Instance()->GetPcEntity() : 0;
    if (pc)
    {
        if (pc->HasAttr(Attr::MinigameClosed))
        {
            pc->SetBool(Attr::MinigameClosed, true);
        }
        else
        {
            LogPrintf("VekSafeMinigameManager: the player character has no 'MinigameClosed'; the closed safe "
                      "could be entered again\n");
        }
    }
}

//------------------------------------------------------------------------------
//  Of the minigame only "SafeLockLowered" is saved: opening moved the handle
//  and the wheels out of sight below the safe, by the game's own opening or
//  by a saved game's, and they go back up by as much, the wheels at the
//  digits they stand at. A door the story opened without the minigame moved
//  nothing, and nothing is lifted.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::RaiseLock()
{
    if (!IsLockLowered())
    {
        return;
    }
    if (this->lockEntities.IsEmpty())
    {
        this->CollectWheels();
    }
    Ptr<Game::Entity> handle = FindNamed(HandleName);
    if (handle.isvalid())
    {
        MoveBy(handle, -HandleDrop);
    }
    // a copy: a receiver may change the lock
    const zArray<Ptr<Game::Entity>> lock = this->lockEntities;
    for (const Ptr<Game::Entity>& wheel : lock)
    {
        MoveBy(wheel, -WheelDrop);
    }
    SetLockLowered(false);
}

bool VekSafeMinigameManager::IsLockLowered()
{
    if (!GlobalAttrsManager::HasInstance() || !GlobalAttrsManager::Instance()->HasAttr(Attr::SafeLockLowered))
    {
        return false;
    }
    // a save is outside data: a value of another type reads as not lowered
    const zVariant& value = GlobalAttrsManager::Instance()->GetAttr(Attr::SafeLockLowered).GetValue();
    return (zVariant::Bool == value.GetType()) && value.GetBool();
}

void VekSafeMinigameManager::SetLockLowered(bool lowered)
{
    if (GlobalAttrsManager::HasInstance())
    {
        GlobalAttrsManager::Instance()->SetAttr(Attr::Attribute(Attr::SafeLockLowered, lowered));
    }
}

//------------------------------------------------------------------------------
//  The combination is kept from one load to the next: a world without the
//  global leaves the one read before.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OnLoad()
{
    Game::Manager::OnLoad();
    z_assert2(GlobalAttrsManager::HasInstance(), "globals");
    GlobalAttrsManager* globals = GlobalAttrsManager::Instance();
    if (globals->HasAttr(Attr::SafeCombination))
    {
        this->SetCombination(globals->GetAttr(Attr::SafeCombination).GetString());
    }
}

//------------------------------------------------------------------------------
//  The minigame is not saved: a game continued from a save made at the lock
//  starts without it, and its camera must not stay on the lock's view, with
//  nothing to click and Tobin's back before it. The entities are written
//  after the managers, so the camera's row gets the view entered from.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OnSave()
{
    Game::Manager::OnSave();
    this->RestoreLockView();
    Game::Entity* camera = VekCameraManager::HasInstance() ? VekCameraManager::Instance()->GetActiveCamera() : 0;
    if (!this->minigameActive || this->aborted || !this->prevCamera.isvalid() || !camera)
    {
        return;
    }
    this->lockViewPath = camera->GetString(Attr::CameraPath);
    this->lockViewAxis = camera->GetString(Attr::PathAxis);
    this->lockViewDirection = camera->GetString(Attr::RotDirection);
    this->lockViewSaved = true;
    camera->SetString(Attr::CameraPath, this->savedCameraPath);
    camera->SetString(Attr::PathAxis, this->savedPathAxis);
    camera->SetString(Attr::RotDirection, this->savedRotDirection);
}

void VekSafeMinigameManager::RestoreLockView()
{
    if (!this->lockViewSaved)
    {
        return;
    }
    this->lockViewSaved = false;
    Game::Entity* camera = VekCameraManager::HasInstance() ? VekCameraManager::Instance()->GetActiveCamera() : 0;
    if (camera)
    {
        camera->SetString(Attr::CameraPath, this->lockViewPath);
        camera->SetString(Attr::PathAxis, this->lockViewAxis);
        camera->SetString(Attr::RotDirection, this->lockViewDirection);
    }
}

//------------------------------------------------------------------------------
//  The lock is not filled here: the wheels are read when the minigame starts,
//  so that a wheel turned by the story in between shows right.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::OnStart()
{
    Game::Manager::OnStart();
    // a game kept on the way to the lock: the trigger is still on, and Tobin walks on into it;
    // the view to come back to is the one the game goes on in, as the asking kept it
    Ptr<Game::Entity> trigger = EntityManager::Instance()->FindLiveEntityByName(TriggerName);
    if (trigger.isvalid() && trigger->HasAttr(Attr::TriggerActive) && trigger->GetBool(Attr::TriggerActive) &&
        VekCameraManager::HasInstance())
    {
        this->camTrigger = trigger;
        this->KeepCameraToComeBackTo();
    }
    const zArray<Ptr<Game::Entity>> lock =
        EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Id, zString(WheelId)), true, false);
    if (6 != lock.Size())
    {
        return;
    }
    for (const Ptr<Game::Entity>& wheel : lock)
    {
        UserInteraction::Instance()->AddNoTooltipEntity(wheel);
        wheel->SetBool(Attr::Active, false);
    }
}

void VekSafeMinigameManager::SetCombination(const zString& s)
{
    this->combination = s;
    this->badCombinationLogged = false;
}

//------------------------------------------------------------------------------
Ptr<Game::Entity> VekSafeMinigameManager::FindNamed(const char* name)
{
    Ptr<Game::Entity> found = EntityManager::Instance()->FindLiveEntityByName(name);
    if (!found.isvalid())
    {
        LogPrintf("VekSafeMinigameManager: no live entity is named '%s'; the safe stays as it is\n", name);
    }
    return found;
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::CollectWheels()
{
    this->lockEntities =
        EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Id, zString(WheelId)), true, false);
    this->BuildWheels();
}

//------------------------------------------------------------------------------
//  The wheels are read in name order, so that the combination's first number
//  belongs to the first name whatever order the level lists them in.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::BuildWheels()
{
    zArray<zString> names;
    for (const Ptr<Game::Entity>& wheel : this->lockEntities)
    {
        names.Append(wheel->GetString(Attr::Name));
    }
    names.Sort();
    this->wheels.Clear();
    for (const zString& name : names)
    {
        Game::Entity* wheel = this->FindLockEntity(name);
        z_assert(wheel);
        LockWheel record;
        record.transform = wheel->GetMatrix44(Attr::Transform);
        record.name = name;
        record.state = wheel->GetString(Attr::State);
        record.entity = wheel;
        this->wheels.Append(record);
        if (!this->initialCaptured)
        {
            this->initialWheels.Append(record);
        }
    }
    this->initialCaptured = true;
}

//------------------------------------------------------------------------------
Game::Entity* VekSafeMinigameManager::FindLockEntity(const zString& name) const
{
    for (const Ptr<Game::Entity>& wheel : this->lockEntities)
    {
        if (wheel->GetString(Attr::Name) == name)
        {
            return wheel.get_unsafe();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
int VekSafeMinigameManager::StateNumber(const zString& state)
{
    zString digits = state;
    digits.TrimLeft(StatePrefix);
    return std::atoi(digits.Get());
}

zString VekSafeMinigameManager::NextState(const zString& state)
{
    int number = StateNumber(state);
    if (number < 9)
    {
        number++;
    }
    else if (9 == number)
    {
        number = 0;
    }
    zString next(StatePrefix);
    next.AppendInt(number);
    return next;
}

//------------------------------------------------------------------------------
//  A combination of another number of parts than wheels cannot be matched:
//  the handle stays shut, and the world data's fault is logged once rather
//  than at every click.
//------------------------------------------------------------------------------
bool VekSafeMinigameManager::IsCombinationCorrect()
{
    const zArray<zString> parts = this->combination.Tokenize("-");
    if (parts.IsEmpty())
    {
        return true;
    }
    if (parts.Size() != this->wheels.Size())
    {
        if (!this->badCombinationLogged)
        {
            LogPrintf("VekSafeMinigameManager: 'SafeCombination' '%s' has %d numbers for %d wheels; the safe "
                      "cannot open\n",
                      this->combination.Get(), int(parts.Size()), int(this->wheels.Size()));
            this->badCombinationLogged = true;
        }
        return false;
    }
    for (int i = 0; i < int(parts.Size()); i++)
    {
        if (std::atoi(parts[i].Get()) != StateNumber(this->wheels[i].state))
        {
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The wheels stand in a row along z and step down in y, so the first and
//  the last one span the lock. Without wheels there is no lock to click on.
//------------------------------------------------------------------------------
bool VekSafeMinigameManager::IsOutsideLockArea(const vector3& pos) const
{
    if (this->wheels.IsEmpty())
    {
        return true;
    }
    const vector3 first = this->wheels.Front().entity->GetMatrix44(Attr::Transform).translation();
    const vector3 last = this->wheels.Back().entity->GetMatrix44(Attr::Transform).translation();
    return (pos.z < first.z - LockMargin) || (pos.z > last.z + LockMargin) || (pos.y < last.y - LockMargin) ||
           (pos.y > first.y + LockMargin);
}

//------------------------------------------------------------------------------
//  A wheel shows its digit through its state machine; one without it cannot
//  turn, and the level's fault is logged. A state of more than one digit is
//  no wheel position and is passed over as well.
//------------------------------------------------------------------------------
bool VekSafeMinigameManager::TurnWheel(Game::Entity* clicked)
{
    for (int i = 0; i < int(this->wheels.Size()); i++)
    {
        if (this->wheels[i].entity.get_unsafe() != clicked)
        {
            continue;
        }
        if (0 == clicked->FindProperty(Properties::StateProperty::RTTI))
        {
            LogPrintf("VekSafeMinigameManager: the wheel '%s' has no state property; it does not turn\n",
                      this->wheels[i].name.Get());
            continue;
        }
        zString shown = clicked->GetString(Attr::State);
        shown.Trim(StatePrefix);
        if (1 != shown.Length())
        {
            continue;
        }
        PlayEffect("zahlenschloss");

        const zString name = this->wheels[i].name;
        const zString next = NextState(this->wheels[i].state);
        // held: the state switch may drop the level's count of the wheel
        Ptr<Game::Entity> entity = this->wheels[i].entity;
        this->ExecuteChangeState(next, name);
        // looked up again: what the switch sets off may have rebuilt the records
        for (LockWheel& wheel : this->wheels)
        {
            if (wheel.entity == entity)
            {
                wheel.state = next;
            }
        }
        entity->SetString(Attr::State, next);
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::HandleLeftClick(Game::Entity* underMouse, Game::Entity* focus, const vector3& mousePos3d)
{
    if (!underMouse || !focus || !underMouse->HasAttr(Attr::Name) || focus->GetString(Attr::Name) != MinigameSafeName)
    {
        return;
    }
    // held: the actions below may drop the level's last counts of both
    Ptr<Game::Entity> clicked(underMouse);
    Ptr<Game::Entity> focused(focus);
    if (this->TurnWheel(clicked))
    {
        return;
    }
    const zString& name = clicked->GetString(Attr::Name);
    if (name == HandleName)
    {
        this->handleEntity = clicked;
        this->safeEntity = focused;
        if (this->IsCombinationCorrect())
        {
            this->OpenSafe();
        }
    }
    else if (name == MinigameSafeName)
    {
        this->safeEntity = clicked;
        if ((focused == clicked) && this->IsOutsideLockArea(mousePos3d))
        {
            this->LeaveLock();
            Input2::InputServer::Instance()->Reset();
        }
    }
}

//------------------------------------------------------------------------------
//  The trigger is looked up at each request: the level may have been
//  reloaded since. Without it the player would walk to nowhere, so nothing
//  starts.
//------------------------------------------------------------------------------
bool VekSafeMinigameManager::EnterSafe(Game::Entity* pc)
{
    z_assert(pc);
    Ptr<Game::Entity> trigger = FindNamed(TriggerName);
    if (!trigger.isvalid())
    {
        return false;
    }
    this->camTrigger = trigger;
    vector3 target = trigger->GetMatrix44(Attr::Transform).translation();
    target.x -= 0.1f;
    target.z -= 0.7f;
    Ptr<Message::GotoPosition> walk = Message::GotoPosition::Create();
    walk->position = target;
    walk->distance = 0.5f;
    walk->stopmove = true;
    walk->fast = false;
    Ptr<Game::Entity> walker(pc);
    walker->HandleMessage(walk);
    this->ActivateSafeCamTrigger(true);
    this->KeepCameraToComeBackTo();
    return true;
}

void VekSafeMinigameManager::KeepCameraToComeBackTo()
{
    this->prevCamera = VekCameraManager::Instance()->GetActiveCamera();
    if (this->prevCamera.isvalid())
    {
        this->savedPathAxis = this->prevCamera->GetString(Attr::PathAxis);
        this->savedRotDirection = this->prevCamera->GetString(Attr::RotDirection);
        this->savedCameraPath = this->prevCamera->GetString(Attr::CameraPath);
    }
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::StartMinigame()
{
    Ptr<Game::Entity> pc = VekPcManager::Instance()->GetPcEntity();
    if (pc.isvalid())
    {
        Ptr<Message::MoveStop> stop = Message::MoveStop::Create();
        pc->HandleMessage(stop);
    }
    this->ActivateSafeCamTrigger(false);
    SetWalking(false);
    this->CollectWheels();
    z_assert(this->lockEntities.Size() == 6);

    UserInteraction* interaction = UserInteraction::Instance();
    interaction->ClearNoTooltipEntities();
    // a copy: what hears of the switch may change the lock
    const zArray<Ptr<Game::Entity>> lock = this->lockEntities;
    for (const Ptr<Game::Entity>& wheel : lock)
    {
        wheel->SetBool(Attr::Active, true);
    }
    this->minigameActive = true;
    interaction->SetGameState(UserInteraction::SafeMinigameActive, false);
}

void VekSafeMinigameManager::EndMinigame()
{
    UserInteraction* interaction = UserInteraction::Instance();
    interaction->ClearNoTooltipEntities();
    // a copy: what hears of the switch may change the lock
    const zArray<Ptr<Game::Entity>> lock = this->lockEntities;
    for (const Ptr<Game::Entity>& wheel : lock)
    {
        interaction->AddNoTooltipEntity(wheel);
        wheel->SetBool(Attr::Active, false);
    }
    this->minigameActive = false;
    interaction->ResetGameState(UserInteraction::Normal, UserInteraction::SafeMinigameActive);
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::SetWalking(bool on)
{
    Ptr<Actions::SetMoving> moving = Actions::SetMoving::Create();
    moving->SetMoveFlag(on);
    moving->Execute();
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::OpenSafe()
{
    PlayEffect("tresor_oeffnen");
    this->ExecuteChangeState("Opening", MinigameSafeName);
    this->doorOpen = true;
    this->opened = true;

    // handle and wheels go out of sight below the safe; the save keeps that they did
    if (this->handleEntity.isvalid())
    {
        MoveBy(this->handleEntity, HandleDrop);
    }
    // a copy: a receiver may change the lock
    const zArray<Ptr<Game::Entity>> lock = this->lockEntities;
    for (const Ptr<Game::Entity>& wheel : lock)
    {
        MoveBy(wheel, WheelDrop);
    }
    SetLockLowered(true);
}

//------------------------------------------------------------------------------
void VekSafeMinigameManager::PlayEffect(const char* cue)
{
    Ptr<Actions::PlaySound> sound = Actions::PlaySound::Create();
    sound->SetSubsystem("Effect");
    sound->SetSoundName(cue);
    sound->SetIsSoundObject(false);
    sound->Execute();
}

void VekSafeMinigameManager::MoveBy(Game::Entity* entity, const vector3& offset)
{
    matrix44 moved = entity->GetMatrix44(Attr::Transform);
    moved.translate(offset);
    SendTransform(entity, moved);
}

void VekSafeMinigameManager::SendTransform(Game::Entity* entity, const matrix44& transform)
{
    Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
    msg->SetMatrix(transform);
    // held: a receiver may drop the level's count of it
    Ptr<Game::Entity> held(entity);
    held->HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  The focus action comes back to this manager's message handler, which
//  marks the move restore.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::LeaveSafe(bool restoreCamera)
{
    Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
    focus->SetEntityName(MinigameSafeName);
    focus->SetStatus(false);
    focus->Execute();
    this->restoreMovePending = true;
    if (restoreCamera)
    {
        this->MakeCameraRestore()->Execute();
        SetWalking(true);
    }
}

bool VekSafeMinigameManager::LeaveLock()
{
    if (!this->minigameActive || this->aborted)
    {
        return false;
    }
    this->LeaveSafe(true);
    this->EndMinigame();
    return true;
}

Ptr<Actions::SetCamActive> VekSafeMinigameManager::MakeCameraRestore() const
{
    Ptr<Actions::SetCamActive> camera = Actions::SetCamActive::Create();
    camera->SetPath(this->savedCameraPath);
    camera->SetDirection(this->savedRotDirection);
    camera->SetAxis(this->savedPathAxis);
    camera->SetBlend(false);
    camera->SetSpeed(0.0f);
    return camera;
}

//------------------------------------------------------------------------------
//------------------------------------------------------------------------------
//  The action would stop the game on a level without the trigger; the safe
//  works without it, only the camera is not led to it.
//------------------------------------------------------------------------------
void VekSafeMinigameManager::ActivateSafeCamTrigger(bool on)
{
    if (!FindNamed(TriggerName).isvalid())
    {
        return;
    }
    Ptr<Actions::SetTriggerActive> trigger = Actions::SetTriggerActive::Create();
    trigger->SetTrigger(TriggerName);
    trigger->SetStatus(on);
    trigger->Execute();
}

void VekSafeMinigameManager::ExecuteChangeState(const zString& state, const zString& entityName)
{
    Ptr<Actions::ChangeState> change = Actions::ChangeState::Create();
    change->SetEntityName(entityName);
    change->SetState(state);
    change->Execute();
}

//------------------------------------------------------------------------------
Input2::Mouse* VekSafeMinigameManager::GetMouse() const
{
    return this->mouseHandler.get_unsafe();
}

Game::Entity* VekSafeMinigameManager::QueryEntityUnderMouse() const
{
    return UserInteraction::HasInstance() ? UserInteraction::Instance()->GetEntityUnderMouse() : 0;
}

vector3 VekSafeMinigameManager::GetMouseWorldPosition() const
{
    return EnvQueryManager::HasInstance() ? EnvQueryManager::Instance()->GetMousePos3d() : vector3();
}

bool VekSafeMinigameManager::IsMouseOverWindow() const
{
    return EnvQueryManager::IsMouseOverGui();
}

//------------------------------------------------------------------------------
bool VekSafeMinigameManager::IsCutscenePlaying() const
{
    return VekCutsceneManager::HasInstance() && VekCutsceneManager::Instance()->IsCutscenePlaying();
}

bool VekSafeMinigameManager::IsInputHeld() const
{
    if (VekInventoryManager::HasInstance())
    {
        const UI::ExamineObjectInterface* examine = VekInventoryManager::Instance()->GetExamineWindow();
        if (examine && examine->IsOpen())
        {
            return true;
        }
    }
    return this->IsCutscenePlaying();
}

bool VekSafeMinigameManager::IsSafeClosing()
{
    Ptr<Conditions::IsState> closing = Conditions::IsState::Create();
    closing->SetStateObjectName(MinigameSafeName);
    closing->SetState("Closing");
    return closing->Evaluate();
}

void VekSafeMinigameManager::TakePress()
{
    if (VekInputManager::HasInstance())
    {
        VekInputManager::Instance()->TakePress();
    }
}

void VekSafeMinigameManager::SetCursor(int kind)
{
    if (MouseCursorManager::HasInstance())
    {
        MouseCursorManager::Instance()->SetCursor(kind);
    }
}

bool VekSafeMinigameManager::IsNamed(const Game::Entity* entity, const char* name)
{
    return entity && entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == name);
}

//------------------------------------------------------------------------------
Game::Entity* VekSafeMinigameManager::GetSafeEntity() const
{
    return this->safeEntity.get_unsafe();
}

bool VekSafeMinigameManager::IsRestoreMovePending() const
{
    return this->restoreMovePending;
}
}
