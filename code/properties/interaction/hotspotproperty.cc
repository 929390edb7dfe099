/*
 * Makes a usable thing near the player character glow for a few seconds when Space is released.
 * Each begin frame ends or advances a running glow and then looks at the key; OnSpaceKey leads to
 * StartGlow, which checks that the entity may glow, creates the marker sprite if there is none and
 * places it. ComputePlacement both returns the position and sets glowScale, which ShowSprite hands
 * to the marker, so placement has to come before showing. A glow that ends keeps its marker,
 * hidden, for the next one; deactivation or destruction removes it.
 */
#include "properties/interaction/hotspotproperty.h"

#include <algorithm>

#include "actions/interaction/activatehotspotforentity.h"
#include "actions/interaction/interact.h"
#include "actions/item/setitemvisible.h"
#include "actions/trigger/setactive.h"
#include "actions/trigger/settriggeractive.h"
#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "game/systemtimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/charentity.h"
#include "graphics/level.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/entitymanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/minigame/veksafeminigamemanager.h"
#include "managers/player/vekpcmanager.h"
#include "mathlib/bbox3.h"
#include "message/gfxgetgraphicsentities.h"
#include "properties/abstractphysicsproperty.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/stateproperty.h"
#include "scene/zabstractshadernode.h"
#include "variable/zvariable.h"
#include "variable/zvariableserver.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::HotspotProperty, "Properties::HotspotProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition ShowHotspot("ShowHotspot", ReadOnly, true);
const Vector3AttributeDefinition HotspotOffset("HotspotOffset", ReadOnly, vector3(0.0f, 0.0f, 0.0f));
}

namespace Properties
{
namespace
{
using Managers::UserInteraction;

const char* const MarkerResource = "dummies/hotspot";
const char* const FramePrefix = "textures:cursor/hotspotglow_frame";
// the variable of a marker's render context that the glow's shape takes its size from: the
// markers share one resource, so a size set on its shape would be every glow's
const char* const GlowScaleVariable = "glowscale";

bool Named(const Game::Entity* entity, const char* name)
{
    return entity->HasAttr(Attr::Name) && (entity->GetString(Attr::Name) == name);
}

// the last node, depth first, of the shader node class (or one derived) that is active
zAbstractShaderNode* FindShaderNode(zRoot* node, const zClass* shaderClass)
{
    // A match met later overwrites an earlier one: of two matching children A and B, in that
    // order, B is returned. An inactive node is passed over, but its children are still searched.
    // The class asked for must derive from zTransformNode, as the cast before IsActive relies on
    // it.
    zAbstractShaderNode* found = 0;
    if (!node)
    {
        return found;
    }
    if (node->IsA(shaderClass) && static_cast<zTransformNode*>(node)->IsActive())
    {
        found = static_cast<zAbstractShaderNode*>(node);
    }
    for (zRoot* child = node->GetHead(); child; child = child->GetSucc())
    {
        if (zAbstractShaderNode* below = FindShaderNode(child, shaderClass))
        {
            found = below;
        }
    }
    return found;
}
}

//------------------------------------------------------------------------------
HotspotProperty::HotspotProperty() :
    showHotspot(true),
    glowing(false),
    glowEndTime(0.0),
    glowScale(0.2f),
    closeUpScale(0.2f),
    maxDistance(20.0f),
    glowDuration(5.0f),
    currentFrame(-1),
    nextFrameTime(0.0),
    frameInterval(0.0125f),
    abstractShaderNodeClass(zKernelServer::Instance()->FindClass("zabstractshadernode")),
    shaderNode(0),
    attached(false),
    toldNoCharacterGraphics(false)
{
    z_assert2(0 != this->abstractShaderNodeClass, "0 != this->abstractShaderNodeClass");
    // Frames 2 to 20 take indices 0 to 18, frames 19 down to 1 indices 19 to 37: 38 names, as many
    // as NumGlowFrames says. Frame 20 stands once at the turn, and the 1 at the end leads on to
    // the 2 at the start, so the round repeats without a doubled picture.
    for (int n = 2; n <= 20; n++)
    {
        zString frame(FramePrefix);
        frame.AppendInt(n);
        frame.Append(".dds");
        this->glowFrames.Append(frame);
    }
    for (int n = 19; n >= 1; n--)
    {
        zString frame(FramePrefix);
        frame.AppendInt(n);
        frame.Append(".dds");
        this->glowFrames.Append(frame);
    }
}

HotspotProperty::~HotspotProperty()
{
    // Covers a property destroyed while its marker is still in the level; after OnDeactivate there
    // is nothing left to remove and the call changes nothing.
    this->RemoveMarker();
}

//------------------------------------------------------------------------------
void HotspotProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Actions::ActivateHotspotForEntity::Id);
    Game::Property::SetupAcceptedMessages();
}

void HotspotProperty::SetupCallbacks()
{
    // OnBeginFrame does the timing and the key reading, so without this registration no key would
    // be noticed and no glow would run out.
    this->GetEntity()->RegisterPropertyCallback(this, BeginFrame);
}

//------------------------------------------------------------------------------
//  The rope of the barrel group lies over the barrels: while it shows, the
//  group's own hotspot moves up out of its way.
//------------------------------------------------------------------------------
void HotspotProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Actions::ActivateHotspotForEntity::Id))
    {
        const bool status = static_cast<Actions::ActivateHotspotForEntity*>(msg)->GetStatus();
        // Flag and attribute are set together: the flag gates StartGlow, while the attribute is
        // what IsHotspotVisible reads for items and ordinary things and what OnActivate restores
        // the flag from. Changing one alone would let them disagree.
        this->showHotspot = status;
        Game::Entity* entity = this->GetEntity();
        if (entity->HasAttr(Attr::ShowHotspot))
        {
            entity->SetBool(Attr::ShowHotspot, status);
        }
        if (Named(entity, "fassgruppe_seil"))
        {
            const zArray<Ptr<Game::Entity>> group = Managers::EntityManager::Instance()->GetEntitiesByAttr(
                Attr::Attribute(Attr::Name, zString("fassgruppe")), true, true);
            // Only the first match is moved, and only if it already carries an offset.
            // ComputePlacement adds the new offset the next time it places that entity's glow in
            // the normal state, lifting it by 1.46.
            if (!group.IsEmpty() && group[0]->HasAttr(Attr::HotspotOffset))
            {
                group[0]->SetVector3(Attr::HotspotOffset, vector3(0.0f, 1.46f, 0.0f));
            }
        }
        return;
    }
    Game::Property::HandleMessage(msg);
}

//------------------------------------------------------------------------------
//  The minigame keeps little of the safe in a saved game: a safe loaded open
//  ("Opening" or "Open") tells it here that its door is open.
//------------------------------------------------------------------------------
void HotspotProperty::OnActivate()
{
    Game::Property::OnActivate();
    Game::Entity* entity = this->GetEntity();
    // Without the attribute the flag starts false, and StartGlow does nothing until the message or
    // SetShowHotspot switches it on.
    this->showHotspot = EntityAttrs::BoolOf(entity, Attr::ShowHotspot, false);
    if (Managers::VekSafeMinigameManager::HasInstance() && Named(entity, "Tresor"))
    {
        // A substring search: "Opening" and "Open" both count, "Closed" does not, nor does a safe
        // without a "State".
        const bool open = entity->HasAttr(Attr::State) && (-1 != entity->GetString(Attr::State).FindStringIndex("Open", 0));
        Managers::VekSafeMinigameManager::Instance()->SetDoorOpen(open);
    }
}

void HotspotProperty::OnDeactivate()
{
    this->StopGlow();
    this->RemoveMarker();
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
const zString& HotspotProperty::GetGlowFrame(int i) const
{
    return this->glowFrames[i];
}

double HotspotProperty::Now()
{
    // Without a time source the time stands at 0.0: a glow started then neither changes its frame
    // nor runs out.
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

//------------------------------------------------------------------------------
bool HotspotProperty::IsHotspotVisible() const
{
    const Game::Entity* entity = this->GetEntity();
    const zString& category = entity->GetCategory();
    bool shown = false;
    if (category == "Item")
    {
        // the letter in the shut safe has a name, a body and a pick-up, but the door hides it
        const bool shutInSafe = Managers::VekSafeMinigameManager::HasInstance() &&
                                Managers::VekSafeMinigameManager::Instance()->IsShutInside(entity);
        shown = EntityAttrs::BoolOf(entity, Attr::Visible, true) &&
                EntityAttrs::BoolOf(entity, Attr::ShowHotspot, true) && !shutInSafe;
    }
    else if (category == "ClickTrigger")
    {
        // Here a missing attribute means no: a click trigger has to state that it is active.
        shown = EntityAttrs::BoolOf(entity, Attr::Active, false);
    }
    else if (category == "LabyrinthTrigger")
    {
        // a labyrinth spot takes its clicks while its trigger is on: its "Active" would light a
        // stepping stone that a click does not answer, and leave the one that does dark
        shown = EntityAttrs::BoolOf(entity, Attr::TriggerActive, EntityAttrs::BoolOf(entity, Attr::Active, false));
    }
    else
    {
        shown = EntityAttrs::BoolOf(entity, Attr::ShowHotspot, true);
    }
    // Asked last: IsUsable may send a message through the entity's properties, which is skipped
    // when the attributes already say no.
    return shown && this->IsUsable();
}

//------------------------------------------------------------------------------
//  The mouse finds things by their bodies: without one (a prop the level only
//  draws) a click passes through to the floor behind it. A door or a trigger
//  offers no choice to collect: it takes its clicks itself.
//------------------------------------------------------------------------------
bool HotspotProperty::IsUsable() const
{
    Game::Entity* entity = this->GetEntity();
    if (!entity->HasAttr(Attr::Name) || !Properties::AbstractPhysicsProperty::FindBody(entity))
    {
        return false;
    }
    if (UserInteraction::IsClickCategory(entity->GetCategory()))
    {
        return true;
    }
    Ptr<Game::Entity> held = entity;
    // Properties that have something to offer add an item to the message, as TalkProperty does for
    // "Talk". Nothing is carried out, the items are only counted. The Ptr holds a reference to the
    // entity while its properties answer.
    Ptr<Actions::Interact> ask = Actions::Interact::Create();
    held->HandleMessage(ask);
    return ask->GetItems().Size() > 0;
}

//------------------------------------------------------------------------------
vector3 HotspotProperty::CameraPosition()
{
    // the camera the picture is drawn through: a glow moved towards any other point would leave
    // the line from the eye to its thing and float beside it
    Graphics::Level* shownLevel = Graphics::ServerLink::GetLevel();
    if (shownLevel && shownLevel->GetCamera())
    {
        return shownLevel->GetCamera()->GetTransform().translation();
    }
    if (Managers::VekCameraManager::HasInstance())
    {
        const Game::Entity* camera = Managers::VekCameraManager::Instance()->GetActiveCamera();
        if (camera && camera->HasAttr(Attr::Transform))
        {
            return camera->GetMatrix44(Attr::Transform).translation();
        }
    }
    Graphics::Level* level = Graphics::ServerLink::GetLevel();
    if (level && level->GetCamera())
    {
        return level->GetCamera()->GetTransform().translation();
    }
    return vector3();
}

//------------------------------------------------------------------------------
bool HotspotProperty::ShownBox(Game::Entity* entity, bbox3& box)
{
    Ptr<Message::GfxGetGraphicsEntities> ask = Message::GfxGetGraphicsEntities::Create();
    entity->HandleMessage(ask);
    return ask->ShownBox(box);
}

//------------------------------------------------------------------------------
//  Half the glow's width: its light fades out towards its rim, so a glow wider
//  than the thing lights the whole of it. A thing that shows nothing keeps the
//  small glow.
//------------------------------------------------------------------------------
float HotspotProperty::GlowScaleFor(const bbox3* shown)
{
    if (!shown)
    {
        return SmallGlowScale;
    }
    // The longest side counts, so that a tall narrow thing is lit from end to end. A side of 1
    // gives 0.75; 0.2 gives 0.15 and is raised to 0.2; 3 gives 2.25 and is cut to 1.5, the limit
    // reached from a side of 2 upwards.
    const vector3 size = shown->size();
    const float longest = std::max(size.x, std::max(size.y, size.z));
    return std::clamp(GlowPerSize * longest, SmallGlowScale, LargestGlowScale);
}

//------------------------------------------------------------------------------
//  A character without character graphics glows at its position (logged
//  once):
//  the world may give any entity of the category a hotspot.
//------------------------------------------------------------------------------
vector3 HotspotProperty::ComputePlacement(const vector3& cameraPos, bool normalState)
{
    // Picks one of three placements: a character's hips, fixed spots for close views, or a point
    // in front of the thing. It also writes the scale members, so a call is more than a query.
    Game::Entity* entity = this->GetEntity();
    vector3 position = entity->GetMatrix44(Attr::Transform).translation();
    const zString name = entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString();
    bbox3 shown;
    const bool shows = normalState && ShownBox(entity, shown);
    if (entity->GetCategory() == "NPC")
    {
        Properties::ActorGraphicsProperty* actor = static_cast<Properties::ActorGraphicsProperty*>(
            entity->FindProperty(Properties::ActorGraphicsProperty::RTTI));
        Graphics::CharEntity* character = actor ? actor->GetCharEntity() : 0;
        if (!actor && !this->toldNoCharacterGraphics)
        {
            // placed anew every frame while it glows: told once
            this->toldNoCharacterGraphics = true;
            LogPrintf("Properties::HotspotProperty: the character '%s' has no character graphics; its hotspot "
                      "glows at its position\n",
                      name.Get());
        }
        // Index -1 stands for no character or no such joint; the entity's own position then holds.
        const int hips = character ? character->GetJointIndexByName("Hips") : -1;
        if (hips >= 0)
        {
            position = character->GetJointMatrix(hips).translation();
        }
    }
    else if (!normalState)
    {
        // With the safe open, its own hotspot moves to a fixed height and depth and keeps its x,
        // while other things shrink to scale 0; the names listed further down then put their own
        // size back.
        const bool safeOpen =
            Managers::VekSafeMinigameManager::HasInstance() && Managers::VekSafeMinigameManager::Instance()->IsDoorOpen();
        if (safeOpen)
        {
            if (name == "Tresor")
            {
                position.y = 4.08f;
                position.z = -58.46f;
                this->closeUpScale = 0.05f;
            }
            else
            {
                this->closeUpScale = 0.0f;
            }
        }
        else if ((name == "Griff") && entity->HasAttr(Attr::HotspotOffset))
        {
            // Only the offset's x lasts, since y and z are overwritten next: from x = 10 with an
            // offset of (0.5, 2, 1) the glow lands at (10.5, 4.18, -58.9).
            position += entity->GetVector3(Attr::HotspotOffset);
            position.y = 4.18f;
            position.z = -58.9f;
        }
    }
    else
    {
        // the middle of what the thing shows: its place may lie at its foot, or away from its
        // picture altogether (a state object's place, a door's hinge)
        if (shows)
        {
            position = shown.center();
        }
        // One unit towards the camera brings the glow in front of the thing: from (0, 0, 0) with
        // the camera at (0, 0, 10) it moves to (0, 0, 1). A camera at the very spot gives no
        // direction, so the step is left out. The entity's offset is added afterwards, to the
        // point already moved.
        vector3 toCamera = cameraPos - position;
        if (toCamera.len() > 0.0f)
        {
            toCamera.norm();
            position += toCamera;
        }
        if (entity->HasAttr(Attr::HotspotOffset))
        {
            position += entity->GetVector3(Attr::HotspotOffset);
        }
    }
    if (normalState)
    {
        this->glowScale = GlowScaleFor(shows ? &shown : nullptr);
    }
    else
    {
        // Runs after the safe's branch so that these sizes win over it. closeUpScale keeps its
        // value between calls: a thing without a case here uses what was last set, 0.2 at first.
        if (name == "feder")
        {
            this->closeUpScale = 0.03f;
        }
        else if (name == "tintenfass")
        {
            this->closeUpScale = 0.04f;
        }
        else if (name == "seekarte")
        {
            this->closeUpScale = 0.08f;
        }
        this->glowScale = this->closeUpScale;
    }
    return position;
}

//------------------------------------------------------------------------------
//  Without a graphics level there is nothing to draw into: no sprite, and
//  the glow runs unseen.
//------------------------------------------------------------------------------
void HotspotProperty::CreateMarker()
{
    Graphics::Level* level = Graphics::ServerLink::GetLevel();
    if (!level)
    {
        return;
    }
    this->hotspotMarker = Graphics::Entity::Create();
    this->hotspotMarker->SetResourceName(MarkerResource);
    const zVariable::Handle scale = zVariableServer::Instance()->GetVariableHandleByName(GlowScaleVariable);
    // Added before the first ShowSprite, which asserts that the variable exists. The value is
    // provisional: ShowSprite overwrites it with the size ComputePlacement has worked out by then.
    this->hotspotMarker->GetRenderContext().GetVariableContext().AddVariable(zVariable(scale, this->glowScale));
    level->AttachEntity(this->hotspotMarker);
    this->attached = true;
    Graphics::Resource* resource = this->hotspotMarker->GetResource();
    zSceneNode* root = resource ? resource->GetNode() : 0;
    if (root && root->IsA("ztransformnode"))
    {
        static_cast<zTransformNode*>(root)->SetSprite(true);
    }
    this->shaderNode = FindShaderNode(root, this->abstractShaderNodeClass);
}

void HotspotProperty::RemoveMarker()
{
    // The level may already be gone; then only the references are dropped. The shader node was
    // found in the marker's resource, so its pointer is cleared along with the marker and not kept
    // past it.
    if (this->hotspotMarker.isvalid() && this->attached)
    {
        Graphics::Level* level = Graphics::ServerLink::GetLevel();
        if (level)
        {
            level->RemoveEntity(this->hotspotMarker);
        }
    }
    this->hotspotMarker = 0;
    this->shaderNode = 0;
    this->attached = false;
}

//------------------------------------------------------------------------------
void HotspotProperty::ShowSprite(const vector3& position, const vector3& cameraPos)
{
    // FollowCamera compares against this position to tell whether the camera has moved since the
    // glow was last placed.
    this->lastCameraPos = cameraPos;
    if (!this->hotspotMarker.isvalid())
    {
        return;
    }
    matrix44 transform;
    transform.translate(position);
    this->hotspotMarker->SetTransform(transform);
    const zVariable::Handle scale = zVariableServer::Instance()->GetVariableHandleByName(GlowScaleVariable);
    zVariable* size = this->hotspotMarker->GetRenderContext().GetVariableContext().GetVariable(scale);
    z_assert(size);
    size->SetFloat(this->glowScale);
    this->hotspotMarker->SetVisible(true);
}

//------------------------------------------------------------------------------
void HotspotProperty::StartGlow()
{
    if (!this->showHotspot)
    {
        return;
    }
    if (!this->IsHotspotVisible())
    {
        this->RemoveMarker();
        return;
    }
    const double now = Now();
    // A new start sets the end time anew but leaves currentFrame alone, so a glow picks up at the
    // frame where the last one stopped.
    this->glowEndTime = now + this->glowDuration;
    if (!this->hotspotMarker.isvalid())
    {
        this->CreateMarker();
    }
    const vector3 cameraPos = CameraPosition();
    const bool normal = UserInteraction::Normal == UserInteraction::CurrentGameState();
    // ComputePlacement is evaluated as an argument, so glowScale is up to date when the body of
    // ShowSprite reads it.
    this->ShowSprite(this->ComputePlacement(cameraPos, normal), cameraPos);
    this->glowing = true;
    this->nextFrameTime = now + this->frameInterval;
}

void HotspotProperty::StopGlow()
{
    // Hidden, not removed: the next StartGlow finds the marker and skips creating it.
    if (this->hotspotMarker.isvalid())
    {
        this->hotspotMarker->SetVisible(false);
    }
    this->glowing = false;
}

//------------------------------------------------------------------------------
//  Without graphics (no level, so no sprite) the frames still advance: what
//  the glow shows does not depend on whether it can be drawn.
//------------------------------------------------------------------------------
void HotspotProperty::Animate(double now)
{
    const int last = this->glowFrames.Size() - 1;
    // After the last frame the count goes back to -1 and this call sets no texture, so a round of
    // 38 frames takes at least 39 calls.
    if (this->currentFrame >= last)
    {
        this->currentFrame = -1;
        return;
    }
    const bool textured = !this->shaderNode || (this->shaderNode->GetNumTextures() > 0);
    // At most one frame per call, however much time has passed: a low frame rate slows the round
    // and skips no picture. At 60 calls a second each one exceeds the 0.0125 interval, so a round
    // lasts about 39 / 60 = 0.65 seconds. A shader node without textures holds the count.
    if (textured && (now > this->nextFrameTime))
    {
        this->currentFrame++;
        this->nextFrameTime = now + this->frameInterval;
        if (this->shaderNode)
        {
            this->shaderNode->SetTexture(zShaderState::DiffMap0, this->glowFrames[this->currentFrame].Get());
        }
    }
}

void HotspotProperty::FollowCamera()
{
    if (!this->hotspotMarker.isvalid())
    {
        return;
    }
    const vector3 cameraPos = CameraPosition();
    // A character may move under a still camera, so it is placed anew on each call; other things
    // wait until the camera moves.
    if ((cameraPos != this->lastCameraPos) || (this->GetEntity()->GetCategory() == "NPC"))
    {
        this->hotspotMarker->SetVisible(false);
        const bool normal = UserInteraction::Normal == UserInteraction::CurrentGameState();
        this->ShowSprite(this->ComputePlacement(cameraPos, normal), cameraPos);
    }
}

//------------------------------------------------------------------------------
void HotspotProperty::OnBeginFrame()
{
    const double now = Now();
    if (this->glowing)
    {
        // The end is handled before the key, so a Space released in the very frame the glow runs
        // out can light it again at once.
        if (now > this->glowEndTime)
        {
            this->StopGlow();
        }
        else
        {
            this->Animate(now);
            this->FollowCamera();
        }
    }
    Input2::Keyboard* keyboard = Input2::InputServer::HasInstance() ? Input2::InputServer::Instance()->GetKeyboard() : 0;
    this->OnSpaceKey(keyboard && keyboard->KeyUp(Input2::Space));
}

//------------------------------------------------------------------------------
void HotspotProperty::OnSpaceKey(bool released)
{
    const bool globallyShown =
        !Managers::MouseCursorManager::HasInstance() || Managers::MouseCursorManager::Instance()->GetShowHotspots();
    if (!globallyShown || this->glowing || !released)
    {
        return;
    }
    const int state = UserInteraction::CurrentGameState();
    const bool allowed = (UserInteraction::Normal == state) || (UserInteraction::SafeMinigameActive == state) ||
                         (UserInteraction::CloseUp == state);
    if (allowed && this->IsNearPlayer())
    {
        this->StartGlow();
    }
}

//------------------------------------------------------------------------------
bool HotspotProperty::IsNearPlayer() const
{
    const Game::Entity* pc =
        Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : 0;
    if (!pc)
    {
        return false;
    }
    // Measured along all three axes, so height counts too, and the limit itself lies outside: a
    // difference of (12, 0, 16) is exactly 20 and too far by default, (3, 0, 4) is 5 and near.
    const vector3 distance = pc->GetMatrix44(Attr::Transform).translation() -
                             this->GetEntity()->GetMatrix44(Attr::Transform).translation();
    return distance.len() < this->maxDistance;
}
}
