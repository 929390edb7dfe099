/*
 * Sends the game camera to a path when an entity enters or leaves the trigger's volume.
 * ReadAttributes copies the entity's camera columns into members, on load and after an attribute
 * update; OnBeginFrame compares the volume's entities with those of the last tested frame and
 * calls RunStep for each change. RunStep moves the camera, activates the set-up of the same path
 * and, for the safe's trigger, sets the focus. Its false result means that the trigger has lost
 * its entity, and the frame must then end at once.
 */
#include "properties/trigger/cameratriggerproperty.h"

#include "actions/camera/setfocus.h"
#include "actions/printconsole.h"
#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "conditions/trigger/istriggeractive.h"
#include "game/entityattrs.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/location/veklocationsetupmanager.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "message/attributesupdated.h"
#include "ui/console.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::CameraTriggerProperty, "Properties::CameraTriggerProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition EnterActionActive("EnterActionActive", ReadOnly, false);
const BoolAttributeDefinition LeaveActionActive("LeaveActionActive", ReadOnly, false);
}

namespace
{
const char* const Owner = "Properties::CameraTriggerProperty";
// the safe's camera trigger, and the safe it puts the focus on
const char* const SafeCamTriggerName = "SafeCamTrigger";
const char* const CameraTriggerSafeName = "Tresor";

}

namespace Properties
{
//------------------------------------------------------------------------------
CameraTriggerProperty::CameraTriggerProperty() :
    active(false),
    oneWay(false),
    cameraSpeed(0.0f),
    pathChangeTime(0.0f),
    blendingTime(0.0f),
    useSplineCam(true),
    useFocusBlending(false),
    blending(false),
    enterAction(false),
    leaveAction(false),
    axisCode(0),
    directionCode(0)
{
}

CameraTriggerProperty::~CameraTriggerProperty()
{
}

//------------------------------------------------------------------------------
void CameraTriggerProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::SetTriggerActive::Id);
    this->RegisterMessage(Conditions::IsTriggerActive::Id);
    this->RegisterMessage(Message::AttributesUpdated::Id);
    Game::Property::SetupAcceptedMessages();
}

void CameraTriggerProperty::HandleMessage(Message::Msg* msg)
{
    if (msg->CheckId(Actions::SetTriggerActive::Id))
    {
        this->SetTriggerActive(static_cast<Actions::SetTriggerActive*>(msg)->GetStatus());
    }
    else if (msg->CheckId(Conditions::IsTriggerActive::Id))
    {
        static_cast<Conditions::IsTriggerActive*>(msg)->SetAnswer(this->active);
    }
    else if (msg->CheckId(Message::AttributesUpdated::Id))
    {
        // The message ends here for entities of other categories too; the base handler does not
        // get it.
        if (this->GetEntity()->GetCategory() == "CameraTrigger")
        {
            this->ReadAttributes();
        }
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void CameraTriggerProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    Game::Entity* entity = this->GetEntity();
    // Added here so that SetTriggerActive can write "TriggerActive" even when the level data has
    // no such column.
    entity->AddAttr(Attr::TriggerActive);
    entity->AddAttr(Attr::OneWayTrigger);
}

void CameraTriggerProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

void CameraTriggerProperty::OnLoad()
{
    Game::Property::OnLoad();
    // The base class loads first; the members are then filled from the entity's attributes.
    this->ReadAttributes();
}

//------------------------------------------------------------------------------
//  Level data need not carry every camera column: a missing one reads as the
//  attribute's default. "FocusBlendingTime", where there is one, is the
//  blending time.
//------------------------------------------------------------------------------
void CameraTriggerProperty::ReadAttributes()
{
    Game::Entity* entity = this->GetEntity();
    // The result is not needed here: OnBeginFrame asks the volume whether it is usable before each
    // test.
    this->volume.Read(entity, Owner);
    this->active = EntityAttrs::BoolOf(entity, Attr::TriggerActive, false);
    this->oneWay = EntityAttrs::BoolOf(entity, Attr::OneWayTrigger, false);
    this->blending = EntityAttrs::BoolOf(entity, Attr::Blending, false);
    this->cameraPath = EntityAttrs::StringOf(entity, Attr::CameraPath);
    this->cameraSpeed = EntityAttrs::FloatOf(entity, Attr::CameraSpeed);
    // Without this column and "FocusBlendingTime" the member keeps its value, which is 0 from the
    // constructor at the first read.
    if (entity->HasAttr(Attr::BlendingTime))
    {
        this->blendingTime = entity->GetFloat(Attr::BlendingTime);
    }
    this->pathChangeTime = EntityAttrs::FloatOf(entity, Attr::PathChangeTime);
    this->pathAxis = EntityAttrs::StringOf(entity, Attr::PathAxis);
    this->rotDirection = EntityAttrs::StringOf(entity, Attr::RotDirection);
    // A missing column gives false here, although the constructor starts the member as true.
    this->useSplineCam = EntityAttrs::BoolOf(entity, Attr::UseSplineCam, false);
    this->enterAction = EntityAttrs::BoolOf(entity, Attr::EnterActionActive, false);
    this->leaveAction = EntityAttrs::BoolOf(entity, Attr::LeaveActionActive, false);
    this->useFocusBlending = EntityAttrs::BoolOf(entity, Attr::UseFocusBlending, false);
    // Must come after "BlendingTime" to take precedence: with 2.0 there and 0.5 here, the camera
    // blends for 0.5.
    if (entity->HasAttr(Attr::FocusBlendingTime))
    {
        this->blendingTime = entity->GetFloat(Attr::FocusBlendingTime);
    }
    // The codes are derived from the two strings just read, so they have to be renewed with each
    // read; RunStep passes only the codes on.
    this->axisCode = Managers::VekCameraManager::AxisCode(this->pathAxis);
    this->directionCode = Managers::VekCameraManager::DirectionCode(this->rotDirection);
}

//------------------------------------------------------------------------------
void CameraTriggerProperty::SetTriggerActive(bool b)
{
    this->active = b;
    // Member and attribute change together. Otherwise the next ReadAttributes, which takes the
    // member from the attribute, would undo the switch.
    this->GetEntity()->SetBool(Attr::TriggerActive, b);
}

bool CameraTriggerProperty::IsSafeCamTrigger() const
{
    const Game::Entity* entity = this->GetEntity();
    return entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == SafeCamTriggerName);
}

bool CameraTriggerProperty::Contains(const zArray<Ptr<Game::Entity>>& entities, Game::Entity* entity)
{
    for (int i = 0; i < entities.Size(); i++)
    {
        if (entities[i].get_unsafe() == entity)
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
//  The camera manager, the set-up and the focus may hand work to story
//  actions that remove the trigger's entity or read its attributes again:
//  the step works from copies and reports when its entity is gone.
//------------------------------------------------------------------------------
bool CameraTriggerProperty::RunStep(bool enter)
{
    // A step that is switched off returns true, which means "go on", not "done". It also returns
    // before the one-way switch below, so it does not use up a one-way trigger.
    if (!(enter ? this->enterAction : this->leaveAction))
    {
        return true;
    }
    // Keeps the entity object alive for the log lines below, even if a receiver removes it from
    // the level.
    Ptr<Game::Entity> entity(this->GetEntity());
    if (enter && UI::Console::HasInstance())
    {
        UI::Console::Instance()->Printf("Triggered by %s!", EntityAttrs::StringOf(entity, Attr::ID_).Get());
    }
    // An attribute update set off by the camera move could replace the member; the copy makes sure
    // that the set-up activated below belongs to the path the camera was sent to.
    const zString path = this->cameraPath;
    if (Managers::VekCameraManager::HasInstance() && Managers::VekCameraManager::Instance()->GetActiveCamera())
    {
        // not from a cut-scene; the camera manager takes no further flag
        Managers::VekCameraManager::Instance()->MoveToPath(path, this->axisCode, this->directionCode,
                                                           this->pathChangeTime, this->blendingTime, this->cameraSpeed,
                                                           this->blending, false, this->useSplineCam,
                                                           this->useFocusBlending);
    }
    else
    {
        LogPrintf("%s: '%s' has no game camera to move to '%s'\n", Owner,
                  EntityAttrs::StringOf(entity, Attr::Name).Get(), path.Get());
    }
    // The set-up follows the path even when there was no game camera to move.
    if (VekLocationSetupManager::HasInstance())
    {
        VekLocationSetupManager::Instance()->ActivateSetup(path);
    }
    // Checked after each call that may run story actions, because IsSafeCamTrigger and
    // SetTriggerActive below work on the entity.
    if (!this->HasEntity())
    {
        return false;
    }
    if (this->IsSafeCamTrigger())
    {
        if (Managers::VekCameraManager::HasInstance() && Managers::VekSafeMinigameManager::HasInstance())
        {
            Ptr<Actions::SetFocus> focus = Actions::SetFocus::Create();
            focus->SetEntityName(CameraTriggerSafeName);
            focus->SetStatus(true);
            focus->Execute();
        }
        else
        {
            LogPrintf("%s: '%s' finds no safe minigame to put the focus on '%s'\n", Owner, SafeCamTriggerName,
                      CameraTriggerSafeName);
        }
        if (!this->HasEntity())
        {
            return false;
        }
    }
    // The first step that is switched on, enter or leave, turns a one-way trigger off. "active" is
    // tested only at the start of a frame, so two entities entering in the same frame both still
    // run their step.
    if (this->oneWay)
    {
        this->SetTriggerActive(false);
    }
    return true;
}

//------------------------------------------------------------------------------
//  The entities of the query are tested against the filter once, before any
//  step runs: what the steps set off must not change who counts in this
//  frame.
//------------------------------------------------------------------------------
void CameraTriggerProperty::OnBeginFrame()
{
    // While the trigger is off, "inside" stays as it was. When it is switched on again, an entity
    // that never left counts as staying and runs no enter step, and one that left in the meantime
    // runs the leave step then.
    if (!this->active || !this->volume.IsUsable())
    {
        return;
    }
    // held: a step's receivers may remove the entity, and this property with it
    Ptr<CameraTriggerProperty> self(this);
    Ptr<Game::Entity> entity(this->GetEntity());
    const zArray<Ptr<Game::Entity>> found = this->volume.Query(entity->GetMatrix44(Attr::Transform), true);
    zArray<Ptr<Game::Entity>> passing;
    for (int i = 0; i < found.Size(); i++)
    {
        if (this->volume.Passes(found[i]))
        {
            passing.Append(found[i]);
        }
    }
    // A copy, so that the loops compare with the state before this frame whatever the steps do.
    const zArray<Ptr<Game::Entity>> before = this->inside;
    for (int i = 0; i < passing.Size(); i++)
    {
        if (Contains(before, passing[i]))
        {
            continue;
        }
        // With both flags off RunStep does nothing, so this notice is the only sign of the
        // trigger. It appears once for each entry, not in every frame.
        if (!this->enterAction && !this->leaveAction)
        {
            Ptr<Actions::PrintConsole> notice = Actions::PrintConsole::Create();
            notice->SetMsg("Trigger löst nicht aus, da EnterAction und LeaveAction = false");
            notice->Execute();
        }
        if (!this->RunStep(true))
        {
            // The entity is gone, so the remaining entities and the update of "inside" are
            // dropped.
            return;
        }
    }
    for (int i = 0; i < before.Size(); i++)
    {
        // Tested against everything found, so an entity still in the volume that no longer passes
        // the filter runs no leave step; it only drops out of "inside". The "&&" keeps RunStep
        // from being called for those that are still there.
        if (!Contains(found, before[i]) && !this->RunStep(false))
        {
            return;
        }
    }
    // the safe's view is asked for again as long as Tobin stands in front of the safe
    if (this->IsSafeCamTrigger())
    {
        for (int i = 0; i < passing.Size(); i++)
        {
            // Only entities that were already inside are served here, as new ones ran their enter
            // step above. With A inside before and B just entered, B runs in the first loop and A
            // in this one, so neither runs twice in a frame.
            if (Contains(before, passing[i]) && !this->RunStep(true))
            {
                return;
            }
        }
    }
    // Stored last and only while the trigger still has its entity; the next tested frame takes it
    // as its starting point.
    this->inside = passing;
}
}
