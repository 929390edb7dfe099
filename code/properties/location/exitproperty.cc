/*
 * Sends the player character through an exit by one of two routes, chosen by the entity's
 * category. OnLoad decides whether the level data is usable, OnStart takes the volume's measures
 * and sets the armed flag, and OnBeginFrame does the polling. An area exit searches its volume in
 * TestArea; a click exit lets a left press set or clear the flag through CheckClick, then measures
 * the distance in TestReach. Both tests disarm the exit once they send him. The area route
 * messages the character and changes the location here, while the click route leaves the whole
 * transfer to Actions::DoTransfer.
 */
#include "properties/location/exitproperty.h"

#include "actions/character/dotransfer.h"
#include "actions/trigger/setactive.h"
#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "input2/inputserver.h"
#include "input2/mouse.h"
#include "kernel/zlog.h"
#include "managers/input/vekinputmanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/location/veklocationmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/setupmanager.h"
#include "msg/location/transfertolocation.h"
#include "properties/interaction/lookproperty.h"
#include "properties/trigger/triggervolume.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ExitProperty, "Properties::ExitProperty", Game::Property);

namespace Attr
{
const StringAttributeDefinition TargetLevel("TargetLevel", ReadOnly, zString());
const StringAttributeDefinition TargetEntry("TargetEntry", ReadOnly, zString());
const StringAttributeDefinition ExitShape("ExitShape", ReadOnly, zString());
}

namespace
{
const char* const ExitCategory = "Exit";
const char* const ExitClickExitCategory = "ClickExit";

zString ExitEntityName(const Game::Entity* entity)
{
    return entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString("(unnamed)");
}

zString ExitCurrentLevel()
{
    return Managers::SetupManager::HasInstance() ? Managers::SetupManager::Instance()->GetCurrentLevel() : zString();
}

void ChangeLocationIfElsewhere(const zString& level)
{
    // A target equal to the current level changes nothing, so an exit can lead to another entry of
    // the same location without a location change.
    if ((level != ExitCurrentLevel()) && VekLocationManager::HasInstance())
    {
        VekLocationManager::Instance()->ChangeLocation(level);
    }
}
}

namespace Properties
{
//------------------------------------------------------------------------------
ExitProperty::ExitProperty() :
    armed(false),
    usable(false)
{
}

ExitProperty::~ExitProperty()
{
}

//------------------------------------------------------------------------------
void ExitProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::TargetEntry);
    this->GetEntity()->AddAttr(Attr::TargetLevel);
}

void ExitProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

//------------------------------------------------------------------------------
//  A level row without a target or with a shape the volume cannot take would
//  send the player nowhere: the exit says so once and stays idle.
//------------------------------------------------------------------------------
void ExitProperty::OnLoad()
{
    Game::Entity* entity = this->GetEntity();
    // Starts true and the checks below can only clear it, so an area exit with both faults logs
    // both lines.
    this->usable = true;
    if (EntityAttrs::StringOf(entity, Attr::TargetLevel).IsEmpty() ||
        EntityAttrs::StringOf(entity, Attr::TargetEntry).IsEmpty())
    {
        LogPrintf("Properties::ExitProperty: '%s' lacks 'TargetLevel' or 'TargetEntry'; the exit stays idle\n",
                  ExitEntityName(entity).Get());
        this->usable = false;
    }
    // Only an area exit reads a shape; a click exit is judged by its targets alone.
    if (entity->GetCategory() == ExitCategory)
    {
        this->shape = EntityAttrs::StringOf(entity, Attr::ExitShape);
        if ((this->shape != "box") && (this->shape != "sphere"))
        {
            LogPrintf("Properties::ExitProperty: '%s' has the 'ExitShape' '%s', neither 'box' nor 'sphere'; the exit "
                      "stays idle\n",
                      ExitEntityName(entity).Get(), this->shape.Get());
            this->usable = false;
        }
    }
    Game::Property::OnLoad();
}

void ExitProperty::OnStart()
{
    Game::Property::OnStart();
    Game::Entity* entity = this->GetEntity();
    if (entity->HasAttr(Attr::Transform))
    {
        // The sphere test uses this stored position, so moving the entity later does not move its
        // sphere. The box test pairs the stored scale with the Transform of the moment.
        const matrix44& m = entity->GetMatrix44(Attr::Transform);
        this->startPosition = m.translation();
        this->startScale = TriggerVolume::ScaleOf(m);
    }
    // An entity of neither category keeps the false set by the constructor and so never tests
    // anything.
    if (entity->GetCategory() == ExitCategory)
    {
        this->armed = true;
    }
    else if (entity->GetCategory() == ExitClickExitCategory)
    {
        this->armed = false;
    }
}

//------------------------------------------------------------------------------
float ExitProperty::DistanceBetween(Game::Entity* a, Game::Entity* b)
{
    // Height counts as well: positions (0, 0, 0) and (3, 4, 0) are 5 apart.
    vector3 d = b->GetMatrix44(Attr::Transform).translation() - a->GetMatrix44(Attr::Transform).translation();
    return d.len();
}

//------------------------------------------------------------------------------
//  The transfer may end this entity's level: the entity is held.
//------------------------------------------------------------------------------
void ExitProperty::OnBeginFrame()
{
    if (!this->usable)
    {
        return;
    }
    Ptr<Game::Entity> entity = this->GetEntity();
    const bool clickExit = entity->GetCategory() == ExitClickExitCategory;
    if (clickExit && Input2::InputServer::HasInstance())
    {
        Input2::Mouse* mouse = Input2::InputServer::Instance()->GetMouse();
        if (mouse && mouse->ButtonDown(Input2::InputEvent::LeftButton))
        {
            // Each left press decides anew: one on this exit arms it, one elsewhere disarms it and
            // so calls off an earlier click. Without a press the flag stays, which lets the walk
            // take many frames. As TestReach follows below, a character already near enough goes
            // through in the same frame as the click.
            this->armed = this->CheckClick();
        }
    }
    if (!clickExit)
    {
        if (this->armed)
        {
            this->TestArea();
        }
    }
    else if (this->armed)
    {
        this->TestReach();
    }
}

//------------------------------------------------------------------------------
bool ExitProperty::CheckClick()
{
    if (!Managers::UserInteraction::HasInstance())
    {
        return false;
    }
    Game::Entity* under = Managers::UserInteraction::Instance()->GetEntityUnderMouse();
    Game::Entity* entity = this->GetEntity();
    // The identity test stands first, so with nothing under the mouse the condition is settled
    // before the category is read through the pointer.
    if ((under != entity) || (under->GetCategory() != ExitClickExitCategory) || !entity->HasAttr(Attr::Active) ||
        !entity->GetBool(Attr::Active))
    {
        this->clickedExit = 0;
        return false;
    }
    this->clickedExit = entity;
    return true;
}

//------------------------------------------------------------------------------
void ExitProperty::TestArea()
{
    if (!Managers::VekInputManager::HasInstance())
    {
        return;
    }
    Game::Entity* entity = this->GetEntity();
    const Managers::VekInputManager* input = Managers::VekInputManager::Instance();
    zArray<Ptr<Game::Entity>> found;
    if (this->shape == "sphere")
    {
        // The z part of the start scale alone sizes the sphere: a scale of (1, 2, 3) passes 3.
        found = input->GetEntitiesInSphere(this->startPosition, this->startScale.z);
    }
    else
    {
        found = input->GetEntitiesInBox(this->startScale, entity->GetMatrix44(Attr::Transform));
    }
    for (int i = 0; i < found.Size(); i++)
    {
        if (found[i]->GetCategory() == "PC")
        {
            const zString level = EntityAttrs::StringOf(entity, Attr::TargetLevel);
            Ptr<Message::TransferToLocation> transfer = Message::TransferToLocation::Create();
            transfer->locationName = level;
            transfer->entryName = EntityAttrs::StringOf(entity, Attr::TargetEntry);
            // A reference of its own keeps the character valid through the message and the
            // attribute check after it.
            Ptr<Game::Entity> pc = found[i];
            pc->HandleMessage(transfer);
            // a transfer that could not take him (no such entry) leaves him here: the game stays too
            if (pc->HasAttr(Attr::Level_) && (pc->GetString(Attr::Level_) == level))
            {
                ChangeLocationIfElsewhere(level);
            }
            // Cleared even when the transfer left him where he was, so the message is not repeated
            // each frame while he stands in the volume. OnStart arms the exit again.
            this->armed = false;
            return;
        }
    }
}

//------------------------------------------------------------------------------
//  At exactly the reach the player character is not there yet: he walks on
//  until he stands nearer.
//------------------------------------------------------------------------------
void ExitProperty::TestReach()
{
    Ptr<Game::Entity> exit = this->clickedExit;
    Ptr<Game::Entity> pc = Managers::VekPcManager::CurrentPcEntity();
    if (!exit.isvalid() || !pc.isvalid())
    {
        return;
    }
    // Without PickingRange the reach is 0, which no distance can be below, so the exit does not
    // fire.
    const float reach = exit->HasAttr(Attr::PickingRange) ? exit->GetFloat(Attr::PickingRange) : 0.0f;
    // With a range of 2.0, a distance of 2.0 returns here and 1.9 goes on. The exit stays armed
    // after this return, so the next frame measures again.
    if (!(reach > DistanceBetween(exit, pc)))
    {
        return;
    }
    // Both are reset before Execute, so nothing of this object has to be written after a transfer
    // that may end its level. The local references keep exit and character alive meanwhile.
    this->armed = false;
    this->clickedExit = 0;
    Ptr<Actions::DoTransfer> transfer = Actions::DoTransfer::Create();
    transfer->SetWhoEntity(pc);
    transfer->SetExitEntity(exit);
    transfer->Execute();
}
}
