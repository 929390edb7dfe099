/*
 * Runs the game camera: it groups the level's marker entities into paths and static set-ups, then
 * each frame moves the camera along the current one, keeps it turned to a focus entity, sways it
 * and runs the screen fades. OnStart builds the paths, takes the camera entity's attributes as
 * settings and enters the first path through MoveToPath. OnBeginFrame then picks one mode per
 * frame: unfreezing, frozen, cutscene, blend from a cutscene, transition or plain following. The
 * modes share cameraTransform as the base position, the follow loop that smooths the way to
 * cameraGoal, and resetFollow, which makes the next mode restart that loop.
 */
#include "managers/camera/vekcameramanager.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "game/entityattrs.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/settransform.h"
#include "properties/cameraproperty.h"
#include "ui/console.h"
#include "vfx/guieffect.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::VekCameraManager, "Managers::VekCameraManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition CameraPath("CameraPath", ReadOnly, zString());
// Kept as text on the entity and turned into the codes 0 to 3 by AxisCode; the default "NONE" is
// code 0, for which EvaluateCurrentPath evaluates no path.
const StringAttributeDefinition PathAxis("PathAxis", ReadOnly, zString("NONE"));
// "Fast" is not one of the two words DirectionCode looks for, so the default becomes code 0.
const StringAttributeDefinition RotDirection("RotDirection", ReadOnly, zString("Fast"));
const FloatAttributeDefinition CameraSpeed("CameraSpeed", ReadOnly, 0.0f);
const BoolAttributeDefinition Blending("Blending", ReadOnly, false);
const BoolAttributeDefinition UseSplineCam("UseSplineCam", ReadOnly, false);
const BoolAttributeDefinition UseFocusBlending("UseFocusBlending", ReadOnly, false);
// Where the camera entity has this attribute, ReadCameraState prefers it to BlendingTime;
// MoveToPath writes the blending time back here.
const FloatAttributeDefinition FocusBlendingTime("FocusBlendingTime", ReadOnly, 0.0f);
const FloatAttributeDefinition BlendingTime("BlendingTime", ReadOnly, 0.0f);
const FloatAttributeDefinition PathChangeTime("PathChangeTime", ReadOnly, 0.0f);
// The resting transform of an ambience bubble. UpdateWaving overwrites the bubble's Transform with
// the swayed one, so the base has to be held apart from it.
const Matrix44AttributeDefinition BackUpTransform("BackUpTransform", ReadOnly, matrix44());
// True once BackUpTransform holds a real base; while it is false, CollectAmbienceBubbles fills the
// backup from the current Transform.
const BoolAttributeDefinition BackUpTransformFlag("BackUpTransformFlag", ReadOnly, false);
}

namespace Managers
{
VekCameraManager* VekCameraManager::Singleton = 0;

namespace
{
const vector3 Up(0.0f, 1.0f, 0.0f);
// Added to the player character's position so that the camera looks above it; FocusPoint leaves
// other entities at their own position.
const vector3 EyeHeight(0.0f, 1.3f, 0.0f);

// One NaN or infinite coordinate rejects the whole vector. The movement code tests targets and the
// follow state with it before the camera is placed, because a bad value in the follow loop would
// carry on into later frames.
bool IsFinite(const vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// 1 - remaining / length, clamped; a length of 0 (or less) has nothing left to wait for
float Fraction(double remaining, double length)
{
    if (length <= 0.0)
    {
        return 1.0f;
    }
    // With 1.5 of 2 seconds remaining this gives 0.25. More remaining than the length gives a
    // negative value, clamped to 0, and a time already past gives more than 1, clamped to 1, so a
    // lerp with the result stays between its ends.
    const double f = 1.0 - remaining / length;
    return float((f < 0.0) ? 0.0 : ((f > 1.0) ? 1.0 : f));
}

// The reverse of AxisCode, so that an axis MoveToPath writes to the camera entity is read back by
// ReadCameraState as the same code.
const char* AxisName(int axis)
{
    return (1 == axis) ? "X" : ((2 == axis) ? "Y" : ((3 == axis) ? "Z" : "NONE"));
}

// Camera entities need not carry every camera attribute; a missing one reads as 0, which the users
// of these values take as "no time" or "no speed".
float FloatOr0(Game::Entity* e, const Attr::AttrId& id)
{
    return e->HasAttr(id) ? e->GetFloat(id) : 0.0f;
}

bool BoolOrFalse(Game::Entity* e, const Attr::AttrId& id)
{
    return e->HasAttr(id) && e->GetBool(id);
}

// The console may not exist, in which case the message is dropped.
void ConsolePrintf(const char* fmt, const char* arg)
{
    if (UI::Console::HasInstance())
    {
        UI::Console::Instance()->Printf(fmt, arg);
    }
}
}

//------------------------------------------------------------------------------
VekCameraManager::VekCameraManager() :
    fadingOut(false),
    fadingIn(false),
    fadeActive(false),
    fadeStartTime(0.0),
    fadeLength(1.0),
    blackScreenShown(false),
    blackScreenAfterFadeOut(false),
    resetFollow(true),
    cameraGoal(0.0f, 0.0f, 0.0f),
    waveValue(0.0f),
    waveAmplitude(0.2f),
    waveDivisor(8.0),
    reloading(false),
    currentPath(-1),
    pathAxis(0),
    rotDirection(0),
    pathChangeTime(0.0f),
    cameraSpeed(0.0f),
    blendingTime(0.0f),
    blending(false),
    useSplineCam(false),
    focusOffset(0.0f, 0.0f, 0.0f),
    previousFocusOffset(0.0f, 0.0f, 0.0f),
    wavingFactor(2.0f),
    fieldOfView(60.0f),
    targetFieldOfView(60.0f),
    focusChangePending(false),
    pathChangePending(false),
    transitionsEnabled(true),
    useFocusBlending(false),
    frozen(false),
    unfreezing(false),
    transitionFrame(0),
    frozenTarget(0.0f, 0.0f, 0.0f),
    blendFromCutscene(false),
    blendEndTime(0.0f),
    fadeInRefused(false),
    refusedFrames(0),
    splineOrder(4)
{
    // One manager at a time: the destructor has to clear Singleton before another can be
    // constructed.
    z_assert(0 == Singleton);
    Singleton = this;
    // Placeholder values: resetFollow starts out true, so the first mode that moves the camera
    // resets the loop again with the current time and a real position.
    this->follow.Reset(0.0, 0.001f, -1.0f, vector3(0.0f, 0.0f, 0.0f));
}

VekCameraManager::~VekCameraManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekCameraManager* VekCameraManager::Instance()
{
    z_assert(Singleton);
    return Singleton;
}

bool VekCameraManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
int VekCameraManager::AxisCode(const zString& axis)
{
    // Any other text, "NONE" included, gives 0, so a misspelt axis is not reported but treated as
    // no axis.
    return (axis == "X") ? 1 : ((axis == "Y") ? 2 : ((axis == "Z") ? 3 : 0));
}

int VekCameraManager::DirectionCode(const zString& direction)
{
    return (direction == "Forward") ? 1 : ((direction == "Backward") ? 2 : 0);
}

//------------------------------------------------------------------------------
double VekCameraManager::InputTime()
{
    // Camera movement and sway run on this clock, the fades on the GUI clock, whose speed the
    // fades change.
    return Game::InputTimeSource::Instance()->GetTime();
}

double VekCameraManager::GuiTime()
{
    return Game::GuiTimeSource::Instance()->GetTime();
}

//------------------------------------------------------------------------------
void VekCameraManager::SetCameraEntity(Game::Entity* camera)
{
    z_assert(camera);
    // While no valid camera is set, OnBeginFrame still runs the fades but returns before the sway
    // and all movement.
    this->activeCamera = camera;
}

//------------------------------------------------------------------------------
vector3 VekCameraManager::PcPosition() const
{
    Game::Entity* pc = this->pcEntity.get_unsafe();
    // Falls back on the player manager while pcEntity is not set, without storing what it finds.
    // One of the two must supply a player character, or the assertion stops the game.
    if ((0 == pc) && VekPcManager::HasInstance())
    {
        pc = VekPcManager::Instance()->GetPcEntity();
    }
    z_assert(pc);
    return EntityAttrs::PositionOf(pc);
}

vector3 VekCameraManager::FocusPoint(Game::Entity* entity) const
{
    vector3 point = EntityAttrs::PositionOf(entity);
    if (entity == this->pcEntity.get_unsafe())
    {
        point = point + EyeHeight;
    }
    return point;
}

//------------------------------------------------------------------------------
//  A level without a camera entity (a level only seen through its start
//  camera) leaves the manager idle instead of stopping the game.
//------------------------------------------------------------------------------
void VekCameraManager::OnStart()
{
    Game::Manager::OnStart();
    // With transitions off, the MoveToPath below cannot request a blended path change: at level
    // start there is no earlier path to blend from. Both ways out of this method switch them on
    // again.
    this->transitionsEnabled = false;
    if (VekPcManager::HasInstance())
    {
        this->pcEntity = VekPcManager::Instance()->GetPcEntity();
    }
    // All markers have to be in their paths before OrientPaths runs, because the orientation and
    // the segments depend on the finished marker order.
    this->CollectCameraMarkers();
    this->OrientPaths();
    if (!this->activeCamera.isvalid())
    {
        LogPrintf("VekCameraManager: the level has no game camera; %d camera paths stay unused\n",
                  this->paths.Size());
        this->transitionsEnabled = true;
        return;
    }
    // Fills the members that are handed to MoveToPath below, so it has to come first.
    this->ReadCameraState();
    this->focusEntity = this->pcEntity;
    // Has to match focusEntity: SetFocusEntityByName compares names, and a first marker that names
    // "PC" then counts as no change.
    this->focusEntityName = "PC";
    this->CollectAmbienceBubbles(true);
    this->MoveToPath(this->currentPathName, this->pathAxis, this->rotDirection, this->pathChangeTime,
                     this->blendingTime, this->cameraSpeed, this->blending, false, this->useSplineCam,
                     this->useFocusBlending);
    this->transitionsEnabled = true;
}

//------------------------------------------------------------------------------
void VekCameraManager::ReadCameraState()
{
    Game::Entity* camera = this->GetActiveCamera();
    z_assert(this->GetActiveCamera());
    if (camera->HasAttr(Attr::CameraPath))
    {
        this->currentPathName = camera->GetString(Attr::CameraPath);
        // Becomes the base position from which the first path is entered; MoveToPath leaves it
        // alone while currentPath is still -1.
        this->cameraTransform = camera->GetMatrix44(Attr::Transform);
    }
    else
    {
        this->currentPathName = "";
        this->currentPath = -1;
    }
    this->pathAxis = camera->HasAttr(Attr::PathAxis) ? AxisCode(camera->GetString(Attr::PathAxis)) : 0;
    this->rotDirection =
        camera->HasAttr(Attr::RotDirection) ? DirectionCode(camera->GetString(Attr::RotDirection)) : 0;
    this->cameraSpeed = FloatOr0(camera, Attr::CameraSpeed);
    this->blending = BoolOrFalse(camera, Attr::Blending);
    this->useSplineCam = BoolOrFalse(camera, Attr::UseSplineCam);
    this->useFocusBlending = BoolOrFalse(camera, Attr::UseFocusBlending);
    // FocusBlendingTime wins over BlendingTime because MoveToPath stores the blending time under
    // that name. With neither attribute the time is 0.
    this->blendingTime = camera->HasAttr(Attr::FocusBlendingTime) ? camera->GetFloat(Attr::FocusBlendingTime)
                                                                  : FloatOr0(camera, Attr::BlendingTime);
    this->pathChangeTime = FloatOr0(camera, Attr::PathChangeTime);
}

//------------------------------------------------------------------------------
//  The unswayed transform is kept in the bubble's attributes, so that a
//  saved game does not take a swayed one for its base.
//------------------------------------------------------------------------------
void VekCameraManager::CollectAmbienceBubbles(bool backUp)
{
    for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
    {
        if (entity->GetCategory() != "AmbienceBubble")
        {
            continue;
        }
        AmbienceBubbleEntry entry;
        entry.entity = entity;
        // Three cases follow. Without a wanted or existing backup the current Transform is the
        // base; with a filled backup the backup is; with an empty one the current Transform is the
        // base and is stored for the next load.
        if (!backUp || !entity->HasAttr(Attr::BackUpTransform))
        {
            // a bubble without the backup columns sways about where it stands
            entry.baseTransform = entity->GetMatrix44(Attr::Transform);
        }
        else if (!entity->HasAttr(Attr::BackUpTransformFlag) || entity->GetBool(Attr::BackUpTransformFlag))
        {
            // Transform may hold a swayed position here, as UpdateWaving writes it back each time
            // it moves a bubble. Taking it as the base would shift the bubble a little further
            // with each load.
            entry.baseTransform = entity->GetMatrix44(Attr::BackUpTransform);
        }
        else
        {
            entry.baseTransform = entity->GetMatrix44(Attr::Transform);
            entity->SetBool(Attr::BackUpTransformFlag, true);
            entity->SetMatrix44(Attr::BackUpTransform, entry.baseTransform);
        }
        this->ambienceBubbles.Append(entry);
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::OnBeginFrame()
{
    Game::Manager::OnBeginFrame();
    // Comes before UpdateFade, so a fade-in it starts is already advanced in this same frame.
    this->WatchRefusedFadeIn();
    const double now = InputTime();
    // Placed before the camera test so that fades also run and end in a level without a game
    // camera.
    this->UpdateFade();
    if (!this->activeCamera.isvalid())
    {
        return;
    }
    // Runs ahead of the modes below: the bubbles go on swaying while the camera is frozen or a
    // cutscene plays, and waveValue is up to date for the modes that add it to their goal.
    this->UpdateWaving();
    // Has to be tested before frozen, since frozen stays true until the unfreezing has ended; the
    // other way round the camera would stay frozen for good.
    if (this->unfreezing)
    {
        this->UpdateUnfreeze();
        return;
    }
    if (this->frozen)
    {
        return;
    }
    // While a cutscene plays, this manager neither moves nor turns the camera.
    if (VekCutsceneManager::HasInstance() && VekCutsceneManager::Instance()->IsCutscenePlaying())
    {
        return;
    }
    if (this->blendFromCutscene)
    {
        this->UpdateBlendFromCutscene(now);
        return;
    }
    // Pending changes wait while transitions are disabled, and the frame falls through to plain
    // following. UpdateFade drops them when a fade-in ends in that state.
    if ((-1 != this->currentPath) && this->transitionsEnabled &&
        (this->focusChangePending || this->pathChangePending))
    {
        this->UpdateTransition(now);
        return;
    }
    if (this->currentPath >= 0)
    {
        this->PositionCamera(now);
    }
    this->activeCamera->SetFloat(Attr::FieldOfView, this->fieldOfView);
    // Comes after PositionCamera because the view direction depends on where the camera now
    // stands.
    this->OrientCamera();
}

//------------------------------------------------------------------------------
void VekCameraManager::OrientCamera()
{
    if (!this->pcEntity.isvalid())
    {
        return;
    }
    // A focus entity that no longer exists is replaced by the player character for this frame,
    // without changing focusEntity.
    Game::Entity* focus = this->focusEntity.isvalid() ? this->focusEntity.get() : this->pcEntity.get();
    const vector3 lookAt = this->FocusPoint(focus) + this->focusOffset;
    matrix44 m = this->activeCamera->GetMatrix44(Attr::Transform);
    m.lookat(lookAt, Up);
    this->activeCamera->SetMatrix44(Attr::Transform, m);
}

//------------------------------------------------------------------------------
void VekCameraManager::MoveCameraToFollowState()
{
    const vector3& state = this->follow.GetState();
    if (!IsFinite(state))
    {
        // a path that cannot be evaluated must not throw the camera out of the world
        return;
    }
    Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
    // Starts from the camera's present transform so that its rotation is kept and only the
    // translation is replaced.
    matrix44 m = this->activeCamera->GetMatrix44(Attr::Transform);
    m.set_translation(state);
    msg->SetMatrix(m);
    this->activeCamera->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekCameraManager::PositionCamera(double now)
{
    CameraPathInfo& path = this->paths[this->currentPath];
    // The base is the position before sway, not the one the camera entity shows.
    const vector3 base = this->cameraTransform.translation();
    // For a path this call does more than return a point: EvaluatePath also refreshes focusOffset,
    // wavingFactor and the field of view used later in the frame.
    vector3 target = path.IsStatic() ? EntityAttrs::PositionOf(path.markers[0]) : this->EvaluateCurrentPath();
    if (!IsFinite(target))
    {
        target = base;
    }
    // The ordinary frame: the follow loop is set up and gets a new goal, which the camera
    // approaches smoothly.
    if (!this->resetFollow)
    {
        this->cameraGoal = this->ApproachWithSpeed(target, base);
        // Stored before the sway is added. Otherwise each frame would start from an already swayed
        // base and the sway would add up.
        this->cameraTransform.set_translation(this->cameraGoal);
        this->cameraGoal.y += this->waveValue * this->wavingFactor;
        this->follow.SetGoal(this->cameraGoal);
        this->follow.Update(now);
    }
    else if (!this->blending)
    {
        this->cameraGoal = this->ApproachWithSpeed(target, base);
        this->cameraTransform.set_translation(this->cameraGoal);
        // The first frame after an unblended change: the loop is restarted with its state already
        // at the goal, so the camera cuts to the new place instead of gliding there. Later frames
        // take the branch above.
        this->follow.Reset(now, 0.0001f, -10.0f, this->cameraGoal);
        this->resetFollow = false;
    }
    else
    {
        // a blended change waits, the camera where it is (the follow loop is not set up for
        // the new path yet); a set-up waits for no fade, then fades in on it
        if (path.IsStatic() && !this->IsFading())
        {
            // With blending off but resetFollow still true, the next frame takes the cut branch
            // above, so the camera jumps to the set-up just as the fade-in begins.
            this->blending = false;
            this->DoFadeIn(this->blendingTime);
        }
        return;
    }
    this->MoveCameraToFollowState();
    if (path.IsStatic() && this->pcEntity.isvalid())
    {
        matrix44 m = this->activeCamera->GetMatrix44(Attr::Transform);
        m.lookat(EntityAttrs::PositionOf(this->pcEntity) + EyeHeight + this->focusOffset, Up);
        this->activeCamera->SetMatrix44(Attr::Transform, m);
    }
}

//------------------------------------------------------------------------------
//  The sway rocks the bubbles about the world origin: the rotation turns the
//  translation row with the rest.
//------------------------------------------------------------------------------
void VekCameraManager::UpdateWaving()
{
    const double t = InputTime();
    // The fmod keeps the sine's argument small however long the clock has run. With the
    // constructor's amplitude 0.2 and divisor 8 the value stays within 0.025 either way; a waving
    // factor of 2 makes that a sway of at most 0.05.
    this->waveValue = float(sin(fmod(t, 314.0)) / this->waveDivisor * this->waveAmplitude);
    // Written here as well as at the end of OnBeginFrame, because the frozen, transition and
    // cutscene modes return before reaching that line.
    this->activeCamera->SetFloat(Attr::FieldOfView, this->fieldOfView);
    // At factors this small the bubbles are left as they were last written. waveValue is already
    // set by now, since the camera modes still use it.
    if (fabsf(this->wavingFactor) <= 0.05f)
    {
        return;
    }
    const float sway = this->waveValue * this->wavingFactor;
    for (int i = 0; i < this->ambienceBubbles.Size(); i++)
    {
        // a handler may drop the list (a reload): take the entity out first
        Ptr<Game::Entity> entity = this->ambienceBubbles[i].entity;
        // Each frame starts from the stored base, not from the bubble's present transform, so
        // height and rotation do not build up over time.
        matrix44 m = this->ambienceBubbles[i].baseTransform;
        vector3 position = m.translation();
        position.y += sway;
        m.set_translation(position);
        // A sway of 0.05 turns the bubble by 0.005 about each of the two axes. The translation is
        // set first, so the turn moves it as well.
        m.rotate_x(sway / 10.0f);
        m.rotate_z(sway / 10.0f);
        Ptr<Message::SetTransform> msg = Message::SetTransform::Create();
        msg->SetMatrix(m);
        entity->HandleMessage(msg);
        entity->SetMatrix44(Attr::Transform, m);
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::SetFocusEntity(Game::Entity* entity)
{
    // Takes effect at once, without the blend that SetFocusEntityByName may start.
    this->focusEntity = entity;
}

//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> VekCameraManager::FindEntitiesByName(const zString& name) const
{
    zArray<Ptr<Game::Entity>> entities;
    if (name.IsEmpty())
    {
        return entities;
    }
    // "PC" stands for the player character whatever its entity is called. The result then has one
    // entry, or none if there is no player character.
    if (name == "PC")
    {
        Game::Entity* pc = this->pcEntity.get_unsafe();
        if ((0 == pc) && VekPcManager::HasInstance())
        {
            pc = VekPcManager::Instance()->GetPcEntity();
        }
        if (pc)
        {
            entities.Append(pc);
        }
        return entities;
    }
    return EntityManager::Instance()->GetLiveEntitiesByName(name);
}

//------------------------------------------------------------------------------
//  Two live entities of one name are a level's fault: the camera keeps what
//  it looks at rather than guess.
//------------------------------------------------------------------------------
void VekCameraManager::SetFocusEntityByName(const zString& name)
{
    z_assert(!name.IsEmpty());
    if (name == this->focusEntityName)
    {
        return;
    }
    const zArray<Ptr<Game::Entity>> entities = this->FindEntitiesByName(name);
    if (entities.Size() > 1)
    {
        LogPrintf("VekCameraManager: %d live entities are named '%s'; the camera keeps its focus\n", entities.Size(),
                  name.Get());
        return;
    }
    // No live entity of that name: the present focus and its name stay, without a message.
    if (entities.IsEmpty())
    {
        return;
    }
    Game::Entity* entity = entities[0];
    if (this->useFocusBlending)
    {
        // UpdateTransition carries out the change over the next frames. The counter restarts so
        // that a blend counted in frames begins at 0.
        this->focusChangePending = true;
        this->transitionFrame = 0;
    }
    this->focusEntity = entity;
    this->focusEntityName = name;
}

//------------------------------------------------------------------------------
Game::Entity* VekCameraManager::GetFocusEntity() const
{
    return this->focusEntity.get_unsafe();
}

const zString& VekCameraManager::GetFocusEntityName() const
{
    return this->focusEntityName;
}

//------------------------------------------------------------------------------
void VekCameraManager::SetFieldOfView(float degrees)
{
    // During a blend from a cutscene the value becomes the goal of the blend. EvaluatePath calls
    // this every time it finds a value, so setting fieldOfView directly would end the zoom at
    // once.
    if (this->blendFromCutscene)
    {
        this->targetFieldOfView = degrees;
    }
    else
    {
        this->fieldOfView = degrees;
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::SetCameraPosition(const zString& markerName)
{
    z_assert(this->GetActiveCamera());
    for (int i = 0; i < this->paths.Size(); i++)
    {
        if ((this->paths[i].name == markerName) && (this->paths[i].markers.Size() > 0))
        {
            // Takes position and rotation of the path's first marker. The loop does not stop at a
            // match, so of several paths with the same name the last one counts.
            this->activeCamera->SetMatrix44(Attr::Transform, this->paths[i].markers[0]->GetMatrix44(Attr::Transform));
        }
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::FreezeCamera(bool freeze)
{
    if (freeze)
    {
        // Remembers the point looked at when freezing, from which UpdateUnfreeze later turns back
        // to the player character.
        this->frozenTarget = this->PcPosition() + EyeHeight + this->focusOffset;
    }
    // Freezing takes effect at once, and unfreezing a camera that is not frozen changes nothing.
    // Unfreezing a frozen one starts the turn in the else branch, during which frozen stays true.
    if (!this->frozen || freeze)
    {
        this->frozen = freeze;
    }
    else
    {
        this->transitionFrame = 0;
        this->unfreezing = true;
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::UpdateUnfreeze()
{
    // Runs over eleven frames, not over a set time: frame 0 looks at the frozen target, frame 5
    // half way, frame 10 fully at the player character. The end point is worked out anew each
    // frame, so a moving player character is met where it then is.
    const float f = float(this->transitionFrame) / 10.0f;
    const vector3 lookAt = lerp(this->frozenTarget, this->PcPosition() + EyeHeight + this->focusOffset, f);
    matrix44 m = this->activeCamera->GetMatrix44(Attr::Transform);
    m.lookat(lookAt, Up);
    this->activeCamera->SetMatrix44(Attr::Transform, m);
    this->transitionFrame++;
    if (this->transitionFrame > 10)
    {
        this->frozen = false;
        this->unfreezing = false;
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::UpdateTransition(double now)
{
    // The start of the blend. It is not written until the blend ends, so each frame interpolates
    // from the same point.
    const vector3 base = this->cameraTransform.translation();
    vector3 destination;
    // First frame of a change of path: the loop is restarted at the old position, and the end time
    // decides how progress is measured.
    if (this->resetFollow)
    {
        this->follow.Reset(now, 0.0001f, -10.0f, base);
        this->follow.SetGoal(base);
        this->resetFollow = false;
        destination = this->ComputeBlendDestination(this->focusEntity);
        // Without a blending time there is nothing to spread the focus offset over, so the new
        // offset applies at once.
        if (this->useFocusBlending && (this->blendingTime <= 0.0f))
        {
            this->useFocusBlending = false;
        }
        if (this->cameraSpeed > 0.0f)
        {
            this->blendEndTime = float(now + this->blendingTime);
        }
        else
        {
            // The negative value marks a blend counted in frames instead of seconds; the tests
            // below go by its sign.
            this->blendEndTime = (this->pathChangeTime > 0.0f) ? float(now + this->pathChangeTime) : -100.0f;
        }
    }
    else
    {
        // Worked out again each frame because the focus entity may move while the blend runs. The
        // call also sets focusOffset to that of the new path.
        destination = this->ComputeBlendDestination(this->focusEntity);
    }
    if (!IsFinite(destination))
    {
        destination = base;
    }
    float f;
    float c;
    if (this->blendEndTime > 0.0f)
    {
        // f drives the position and c the focus offset, both measured back from the common end.
        // With speed 0, a path change time of 2 and a blending time of 1, after 0.5 seconds f is
        // 0.25 and c still 0; after 1.5 seconds f is 0.75 and c is 0.5. The focus offset thus
        // moves in the last second.
        f = Fraction(this->blendEndTime - now, this->pathChangeTime);
        c = Fraction(this->blendEndTime - now, this->blendingTime);
    }
    else
    {
        // Frame 4 gives 0.4; the eleventh frame, counter 10, reaches 1 and is the last.
        f = c = float(this->transitionFrame) / 10.0f;
    }
    this->cameraGoal = lerp(base, destination, f);
    this->cameraGoal.y += this->waveValue * this->wavingFactor;
    this->follow.SetGoal(this->cameraGoal);
    this->follow.Update(now);

    // previousFocusOffset was saved by MoveToPath before the new path's offset replaced it.
    const vector3 offset =
        this->useFocusBlending ? lerp(this->previousFocusOffset, this->focusOffset, c) : this->focusOffset;
    if (IsFinite(this->follow.GetState()))
    {
        matrix44 m = this->activeCamera->GetMatrix44(Attr::Transform);
        m.set_translation(this->follow.GetState());
        m.lookat(this->FocusPoint(this->focusEntity) + offset, Up);
        this->activeCamera->SetMatrix44(Attr::Transform, m);
    }

    bool ended;
    if (this->blendEndTime < 0.0f)
    {
        this->transitionFrame++;
        ended = this->transitionFrame > 10;
    }
    else
    {
        ended = this->blendEndTime < now;
    }
    if (ended)
    {
        this->transitionFrame = 0;
        this->blendEndTime = -100.0f;
        this->pathChangePending = false;
        this->focusChangePending = false;
        this->blendDestination = matrix44();
        // The loop may still lag behind its goal, so the new base is the point the camera has
        // really reached.
        this->cameraTransform.set_translation(this->follow.GetState());
        // With the speed at 0, ApproachWithSpeed returns the path's point outright in later
        // frames, and the follow loop evens out the remaining distance.
        this->cameraSpeed = 0.0f;
        this->blendingTime = 0.0f;
        this->pathChangeTime = 0.0f;
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::UpdateBlendFromCutscene(double now)
{
    const vector3 base = this->cameraTransform.translation();
    if (this->resetFollow)
    {
        // Starts from the cutscene's last camera position, which MoveToPath put into
        // cameraTransform. The gain differs from the -10 used elsewhere and is set back when the
        // blend ends.
        this->follow.Reset(now, 0.0001f, -3.0f, base);
        this->follow.SetGoal(base);
        this->resetFollow = false;
        this->blendEndTime = float(now + this->blendingTime);
    }
    // Aims for the path's place for the player character, whatever the focus entity is.
    vector3 destination = this->ComputeBlendDestination(this->pcEntity);
    if (!IsFinite(destination))
    {
        destination = base;
    }
    const float b = Fraction(this->blendEndTime - now, this->blendingTime);
    this->cameraGoal = lerp(base, destination, b);
    this->cameraGoal.y += this->waveValue * this->wavingFactor;
    this->follow.SetGoal(this->cameraGoal);
    this->follow.Update(now);
    // b is applied to the difference still left, not to the starting one, so the zoom is not
    // linear. From 40 to 60, b of 0.1 gives 42 and b of 0.2 in the next frame 45.6. At b of 1 the
    // target is met exactly.
    this->fieldOfView += (this->targetFieldOfView - this->fieldOfView) * b;

    vector3 lookAt = EntityAttrs::PositionOf(this->pcEntity);
    if (this->focusEntity.get_unsafe() == this->pcEntity.get_unsafe())
    {
        lookAt = lookAt + EyeHeight;
    }
    lookAt = lookAt + lerp(this->previousFocusOffset, this->focusOffset, b);
    if (IsFinite(this->follow.GetState()))
    {
        matrix44 m = this->activeCamera->GetMatrix44(Attr::Transform);
        m.set_translation(this->follow.GetState());
        m.lookat(lookAt, Up);
        this->activeCamera->SetMatrix44(Attr::Transform, m);
    }
    // Tested after the camera was placed: in the frame that passes the end, b is already clamped
    // to 1, so goal and field of view have arrived before the mode is left.
    if (this->blendEndTime < now)
    {
        this->blendFromCutscene = false;
        this->cameraTransform.set_translation(this->cameraGoal);
        this->blendDestination = matrix44();
        this->follow.SetGain(-10.0f);
    }
}

//------------------------------------------------------------------------------
//  Paths
//------------------------------------------------------------------------------
void VekCameraManager::CollectCameraMarkers()
{
    // Adds to the paths already there; ReloadPaths therefore empties the list before it calls
    // this.
    for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
    {
        if (entity->GetCategory() == "CameraMarker")
        {
            this->AddCameraMarker(entity);
        }
    }
}

//------------------------------------------------------------------------------
//  The path entity of a name is the live entity whose "CameraPath" names it
//  (the camera); its "PathAxis" gives the path's axis.
//------------------------------------------------------------------------------
static int AxisOfPathEntity(const zString& name)
{
    // The first match in the entity list decides. A path that no live entity names gets axis 0.
    for (Game::Entity* e : EntityManager::Instance()->GetEntities())
    {
        if (e->IsLive() && e->HasAttr(Attr::CameraPath) && (e->GetString(Attr::CameraPath) == name))
        {
            return e->HasAttr(Attr::PathAxis) ? VekCameraManager::AxisCode(e->GetString(Attr::PathAxis)) : 0;
        }
    }
    return 0;
}

void VekCameraManager::AddCameraMarker(Game::Entity* marker)
{
    z_assert(marker);
    z_assert(marker->GetCategory() == "CameraMarker");
    // A marker with Index 0 or more joins the path named by its Path attribute. One with a
    // negative Index becomes a path of its own under its own Name, so MoveToPath can reach both
    // kinds by name.
    if (marker->GetInt(Attr::Index) >= 0)
    {
        this->AddPathMarker(marker);
        return;
    }
    CameraPathInfo path;
    path.FillFromMarker(marker);
    path.name = marker->GetString(Attr::Name);
    path.axis = AxisOfPathEntity(path.name);
    this->paths.Append(path);
}

//------------------------------------------------------------------------------
void VekCameraManager::AddPathMarker(Game::Entity* marker)
{
    z_assert(marker);
    const zString& name = marker->GetString(Attr::Path);
    const int index = this->FindPath(name);
    // The first marker met creates the path and later ones are sorted in by their Index, so the
    // order of the entity list does not matter.
    if (index < 0)
    {
        CameraPathInfo path;
        path.FillFromMarker(marker);
        path.name = name;
        path.axis = AxisOfPathEntity(name);
        this->paths.Append(path);
    }
    else
    {
        this->paths[index].InsertMarker(marker);
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::OrientPaths()
{
    for (int i = 0; i < this->paths.Size(); i++)
    {
        this->paths[i].Orient();
    }
    // Segments join neighbouring markers, so they can be built once every path has its final
    // direction.
    this->BuildPathSegments();
}

//------------------------------------------------------------------------------
void VekCameraManager::BuildPathSegments()
{
    for (int i = 0; i < this->paths.Size(); i++)
    {
        if (!this->paths[i].IsStatic())
        {
            Game::Entity* pc = this->pcEntity.get_unsafe();
            if ((0 == pc) && VekPcManager::HasInstance())
            {
                pc = VekPcManager::Instance()->GetPcEntity();
            }
            // Reached for paths of two or more markers, so a level with static set-ups alone gets
            // through without a player character.
            z_assert(pc);
            // splineOrder is passed by reference: a change made to it for one path would hold for
            // the paths after it.
            this->paths[i].BuildSegments(pc, EntityAttrs::PositionOf(pc), this->splineOrder);
        }
    }
}

//------------------------------------------------------------------------------
int VekCameraManager::FindPath(const zString& name) const
{
    // The first path of a name wins; -1 tells the callers that there is none.
    for (int i = 0; i < this->paths.Size(); i++)
    {
        if (this->paths[i].name == name)
        {
            return i;
        }
    }
    return -1;
}

//------------------------------------------------------------------------------
void VekCameraManager::FindClosestSampleOnAxis()
{
    z_assert((this->currentPath >= 0) && (this->currentPath < this->paths.Size()));
    // Uses both currentPath and pathAxis, so MoveToPath has to set them before it calls this.
    this->paths[this->currentPath].FindClosestSampleOnAxis(this->pathAxis, this->PcPosition());
}

//------------------------------------------------------------------------------
vector3 VekCameraManager::EvaluatePath(int axis, const vector3& p)
{
    z_assert((this->currentPath >= 0) && (this->currentPath < this->paths.Size()));
    CameraPathInfo::Evaluation result;
    // When no segment holds p, the result is the origin, and focus offset, waving factor and field
    // of view keep their values.
    if (!this->paths[this->currentPath].Evaluate(axis, p, this->PcPosition(), result))
    {
        return vector3(0.0f, 0.0f, 0.0f);
    }
    this->focusOffset = result.focusOffset;
    this->wavingFactor = result.wavingFactor;
    // Goes through the setter so that during a blend from a cutscene it changes the target and not
    // the present value.
    this->SetFieldOfView(result.fieldOfView);
    return result.position;
}

vector3 VekCameraManager::EvaluatePathX(const vector3& p)
{
    return this->EvaluatePath(1, p);
}

vector3 VekCameraManager::EvaluatePathY(const vector3& p)
{
    return this->EvaluatePath(2, p);
}

vector3 VekCameraManager::EvaluatePathZ(const vector3& p)
{
    return this->EvaluatePath(3, p);
}

vector3 VekCameraManager::EvaluateCurrentPath()
{
    const vector3 pc = this->PcPosition();
    if ((this->pathAxis < 1) || (this->pathAxis > 3))
    {
        return vector3(0.0f, 0.0f, 0.0f);
    }
    return this->EvaluatePath(this->pathAxis, pc);
}

//------------------------------------------------------------------------------
vector3 VekCameraManager::ComputeBlendDestination(Game::Entity* entity)
{
    z_assert(entity);
    // paths is indexed with currentPath, so a path must have been entered before a blend can run.
    z_assert((this->currentPath >= 0) && (this->currentPath < this->paths.Size()));
    const CameraPathInfo& path = this->paths[this->currentPath];
    const vector3 q = EntityAttrs::PositionOf(entity);
    vector3 destination;
    // Works out where the blend has to end and sets focusOffset to match. A spline path is
    // followed along its axis; other paths and static set-ups use one of their two end points.
    if (path.useSpline && !path.IsStatic())
    {
        const vector3& s = path.startPosition;
        const vector3& e = path.endPosition;
        const int a = this->pathAxis;
        // On the x axis with the start at 10 and the end at 30, an entity at 8 gets the start, one
        // at 35 the end, and one at 20 the evaluated point between them. This relies on Orient
        // having put the lower end first.
        if (((1 == a) && (s.x >= q.x)) || ((2 == a) && (s.y >= q.y)) || ((3 == a) && (s.z >= q.z)))
        {
            this->focusOffset = path.startFocusOffset;
            destination = path.startPosition + path.startCameraOffset;
        }
        else if (((1 == a) && (e.x <= q.x)) || ((2 == a) && (e.y <= q.y)) || ((3 == a) && (e.z <= q.z)))
        {
            this->focusOffset = path.endFocusOffset;
            destination = path.endPosition + path.endCameraOffset;
        }
        else if ((a >= 1) && (a <= 3))
        {
            destination = this->EvaluatePath(a, q);
        }
        else
        {
            destination = vector3(0.0f, 0.0f, 0.0f);
        }
    }
    else if (vector3::distance(q, path.endPosition) > vector3::distance(q, path.startPosition))
    {
        this->focusOffset = path.startFocusOffset;
        destination = path.startPosition;
    }
    else
    {
        this->focusOffset = path.endFocusOffset;
        destination = path.endPosition;
    }
    this->blendDestination = matrix44();
    this->blendDestination.set_translation(destination);
    this->blendDestination.lookat(this->FocusPoint(entity) + this->focusOffset, Up);
    return destination;
}

//------------------------------------------------------------------------------
//  The difference is not normalised: the approach slows as it nears.
//------------------------------------------------------------------------------
vector3 VekCameraManager::ApproachWithSpeed(const vector3& target, const vector3& current)
{
    // No speed means no delay: the target itself is returned and the follow loop does the
    // smoothing.
    if (this->cameraSpeed <= 0.0f)
    {
        return target;
    }
    Game::InputTimeSource* clock = Game::InputTimeSource::Instance();
    // While the clock is paused the step is 0, so a camera still on its way stays where it is.
    const float dt = clock->IsPaused() ? 0.0f : float(clock->GetFrameTime());
    const vector3 d = target - current;
    if (this->pathChangeTime > 0.0f)
    {
        // A change time is turned into a speed once: 10 units in 2 seconds give 5. The -1 set next
        // keeps later frames from working it out again from the shorter distance left.
        this->cameraSpeed = d.len() / this->pathChangeTime;
        this->pathChangeTime = -1.0f;
    }
    if (d.len() > this->cameraSpeed * dt)
    {
        // At distance 10, speed 5 and a frame of 0.02 seconds the factor is 0.1, a step of 1 unit;
        // the next step, from 9 units, is 0.9.
        return current + d * (this->cameraSpeed * dt);
    }
    // Close enough: this call goes half of the rest, and with the speed cleared the next one
    // returns the target itself.
    this->cameraSpeed = 0.0f;
    return current + d * 0.5f;
}

//------------------------------------------------------------------------------
void VekCameraManager::MoveToPath(const zString& name, int axis, int direction, float changeTime, float blendTime,
                                  float speed, bool blend, bool fromCutscene, bool spline, bool focusBlending)
{
    Game::Entity* camera = this->GetActiveCamera();
    z_assert(this->GetActiveCamera());
    if (!fromCutscene || !blend || (blendTime <= 0.0f))
    {
        // At level start no path is current yet, and the transform read by ReadCameraState has to
        // stay.
        if (this->currentPath >= 0)
        {
            this->cameraTransform = camera->GetMatrix44(Attr::Transform);
        }
    }
    else if (VekCutsceneManager::HasInstance() && VekCutsceneManager::Instance()->IsLastCameraTransformValid())
    {
        // The blend starts where the cutscene left the camera. This is set up before the path name
        // is looked at, so it also happens when the camera returns to the path it was on.
        this->cameraTransform = VekCutsceneManager::Instance()->GetLastCameraTransform();
        camera->SetMatrix44(Attr::Transform, this->cameraTransform);
        Graphics::CameraEntity* graphicsCamera = Graphics::ServerLink::GetCamera();
        z_assert(graphicsCamera != 0);
        // The graphics camera gives radians, the attribute holds degrees: 1.0472 becomes 60.
        this->fieldOfView = graphicsCamera->GetCamera().GetAngleOfView() * 180.0f / 3.1415927f;
        camera->SetFloat(Attr::FieldOfView, this->fieldOfView);
        this->blendFromCutscene = true;
        this->blendingTime = blendTime;
        this->resetFollow = true;
        // UpdateBlendFromCutscene blends the focus offset itself, so the transition's own focus
        // blending is not wanted.
        focusBlending = false;
    }

    const int index = this->FindPath(name);
    // An unknown name or the path already current changes nothing more. On a reload the same index
    // passes, because the path behind it has been built anew.
    if ((index < 0) || ((index == this->currentPath) && !this->reloading))
    {
        return;
    }
    ConsolePrintf("Moved to path %s!", name.Get());
    this->cameraSpeed = speed;
    this->blendingTime = blendTime;
    this->blending = blend;
    this->pathChangeTime = changeTime;
    this->frozen = false;
    this->useFocusBlending = focusBlending;
    // Has to be saved before the code below gives focusOffset the new path's value; both blends
    // start from it.
    this->previousFocusOffset = this->focusOffset;
    this->pathChangePending = false;
    CameraPathInfo& path = this->paths[index];
    // Every path is created from a marker, so there is a first one even for a static set-up.
    Game::Entity* firstMarker = path.markers[0];
    // An unblended change drops the times and the speed it was given, so that nothing later treats
    // them as a blend still to run.
    if (!this->blending)
    {
        this->blendingTime = 0.0f;
        this->useFocusBlending = false;
        this->cameraSpeed = 0.0f;
        this->SetFieldOfView(firstMarker->GetFloat(Attr::FieldOfView));
    }

    this->currentPath = index;
    // OnStart and ReloadPaths pass currentPathName itself as name, so it must not be changed
    // earlier than this.
    this->currentPathName = name;
    this->pathAxis = axis;
    this->rotDirection = direction;
    // The settings are mirrored in the camera entity's attributes, from which ReadCameraState
    // takes them again at level start or on a reload.
    camera->SetString(Attr::CameraPath, name);
    camera->SetString(Attr::PathAxis, AxisName(axis));
    camera->SetString(Attr::RotDirection, (1 == direction) ? "Forward" : ((2 == direction) ? "Backward" : "Fast"));
    camera->SetFloat(Attr::CameraSpeed, this->cameraSpeed);
    camera->SetBool(Attr::Blending, this->blending);
    camera->SetBool(Attr::UseFocusBlending, this->useFocusBlending);
    camera->SetFloat(Attr::PathChangeTime, this->pathChangeTime);
    camera->SetFloat(Attr::FocusBlendingTime, this->blendingTime);
    // Makes the mode that runs next restart the follow loop from its own starting point.
    this->resetFollow = true;

    // No transition while they are disabled, as during OnStart, nor during a blend from a
    // cutscene, which already moves the camera to the new path.
    const bool requestTransition = this->blending && this->transitionsEnabled && !this->blendFromCutscene;
    if (path.IsStatic())
    {
        path.useSpline = false;
        this->focusOffset = firstMarker->GetVector3(Attr::FocusOffset);
        this->wavingFactor = firstMarker->GetFloat(Attr::WavingFactor);
        this->SetFieldOfView(firstMarker->GetFloat(Attr::FieldOfView));
        if (requestTransition)
        {
            this->pathChangePending = true;
            this->transitionFrame = 0;
        }
    }
    else
    {
        path.useSpline = spline;
        if (spline)
        {
            this->FindClosestSampleOnAxis();
            if (requestTransition)
            {
                this->pathChangePending = true;
                this->transitionFrame = 0;
            }
            else
            {
                this->blendingTime = 0.0f;
                this->useFocusBlending = false;
                // PositionCamera holds the camera still while blending is set and the loop is not;
                // clearing it lets the next frame cut to the path.
                this->blending = false;
                if ((this->pathAxis >= 1) && (this->pathAxis <= 3))
                {
                    // Called for its side effects: it sets focus offset, waving factor and field
                    // of view for the new path. The returned point is not needed.
                    this->EvaluatePath(this->pathAxis, path.lastPosition);
                }
            }
        }
    }

    // the marker names whom the camera looks at: a name no live entity or several bear is the
    // level's fault, and stops the game after saying which marker it is
    const zString focusName = firstMarker->GetString(Attr::FocusEntity);
    // A name equal to the present focus needs no search. Any other must belong to exactly one live
    // entity.
    if (!focusName.IsEmpty() && (focusName != this->focusEntityName))
    {
        const zArray<Ptr<Game::Entity>> entities = this->FindEntitiesByName(focusName);
        if (1 != entities.Size())
        {
            zString problem;
            problem.Format("VekCameraManager: camera marker '%s' of path '%s' names the focus entity '%s', which %d "
                           "live entities bear",
                           firstMarker->GetString(Attr::Name).Get(), name.Get(), focusName.Get(), entities.Size());
            LogPrintf("%s\n", problem.Get());
            z_assert2(entities.Size() == 1, problem.Get());
        }
    }
    else if (focusName.IsEmpty())
    {
        LogPrintf("VekCameraManager: camera marker '%s' of path '%s' names no focus entity\n",
                  firstMarker->GetString(Attr::Name).Get(), name.Get());
    }
    // Comes last because it depends on useFocusBlending as settled above; when that is on, the
    // change of focus runs in the same transition as the change of path.
    this->SetFocusEntityByName(focusName);
}

//------------------------------------------------------------------------------
void VekCameraManager::ReloadPaths()
{
    // Guards against a reload started from within a reload; the flag also lets MoveToPath enter
    // the path that is already current.
    if (this->reloading)
    {
        return;
    }
    this->reloading = true;
    // currentPath still counts in the old list from here on, until MoveToPath looks the name up in
    // the new one.
    this->paths.Clear();
    this->CollectCameraMarkers();
    this->OrientPaths();
    if (this->activeCamera.isvalid())
    {
        this->ReadCameraState();
        if (VekPcManager::HasInstance())
        {
            this->pcEntity = VekPcManager::Instance()->GetPcEntity();
        }
        this->focusEntity = this->pcEntity;
        this->focusEntityName = "PC";
        // False: the bubbles' present transforms are taken as their bases and the stored backups
        // are left aside.
        this->CollectAmbienceBubbles(false);
        this->MoveToPath(this->currentPathName, this->pathAxis, this->rotDirection, this->pathChangeTime,
                         this->blendingTime, this->cameraSpeed, this->blending, false, this->useSplineCam,
                         this->useFocusBlending);
    }
    this->reloading = false;
}

//------------------------------------------------------------------------------
//  Screen fades
//------------------------------------------------------------------------------
Ptr<VFX::Effect> VekCameraManager::CreateFadeEffect(const zString& resource, double duration, const zString& name)
{
    Ptr<VFX::GuiEffect> effect = VFX::GuiEffect::Create();
    effect->SetResourceName(resource);
    effect->SetDuration(duration);
    effect->SetName(name);
    // Tied to the GUI clock, whose speed the fades set. The effect is not attached here; the
    // caller does that.
    effect->SetTimeSource(Game::GuiTimeSource::Instance());
    return effect.get();
}

//------------------------------------------------------------------------------
void VekCameraManager::RemoveEffectsNamed(const zString& name)
{
    if (!VFX::Server::HasInstance())
    {
        return;
    }
    VFX::Server* server = VFX::Server::Instance();
    // The matches are gathered first and removed afterwards, since removing during the search
    // would change the list being counted through.
    zArray<Ptr<VFX::Effect>> doomed;
    for (int i = 0; i < server->GetNumEffects(); i++)
    {
        if (server->GetEffectAt(i)->GetName() == name)
        {
            doomed.Append(server->GetEffectAt(i));
        }
    }
    for (int i = 0; i < doomed.Size(); i++)
    {
        server->RemoveEffect(doomed[i]);
    }
}

//------------------------------------------------------------------------------
//  A fade of 0 seconds would run the GUI clock infinitely fast: it becomes a
//  fade of one frame instead (the clock keeps its speed, the fade ends with
//  the next frame).
//------------------------------------------------------------------------------
void VekCameraManager::DoFadeOut(double d, bool black)
{
    // Also true while a black screen is held after a fade-out, so a second fade-out then does
    // nothing.
    if (this->fadeActive)
    {
        return;
    }
    ConsolePrintf("%s", "DoFadeOut!!!!!");
    const bool oneFrame = d <= 0.0;
    Ptr<VFX::Effect> effect = this->CreateFadeEffect("gui/fadeout", oneFrame ? 0.001 : d, "fadeOut");
    if (VFX::Server::HasInstance())
    {
        VFX::Server::Instance()->AttachEffect(effect);
    }
    // While a fade is active, UpdateFade sets the effect server's time from the GUI clock. The
    // flag is taken back when the fade-out or fade-in ends.
    Game::SystemTimeSource::Instance()->SetSkipEffectsTime(true);
    this->fadeActive = true;
    this->fadingOut = true;
    this->fadeStartTime = GuiTime();
    // Slows or speeds the GUI clock so that one unit of its time lasts d seconds: for a fade of 2
    // seconds the factor is 0.5, and fadeLength can be 1 for every length.
    Game::GuiTimeSource::Instance()->SetTimeFactor(oneFrame ? 1.0f : float(1.0 / d));
    this->fadeLength = oneFrame ? 0.0 : 1.0;
    this->blackScreenAfterFadeOut = black;
}

//------------------------------------------------------------------------------
void VekCameraManager::DoFadeIn(double d)
{
    // A fade-in is accepted over a held black screen although fadeActive is set, but not during a
    // running fade or for a length of 0 or less. A refusal is remembered for WatchRefusedFadeIn.
    if ((this->fadeActive && !this->blackScreenShown) || (d <= 0.0))
    {
        this->fadeInRefused = true;
        return;
    }
    ConsolePrintf("%s", "DoFadeIn!!!");
    RemoveEffectsNamed("blackscreen");
    RemoveEffectsNamed("fadeOut");
    if (this->blackScreenShown)
    {
        z_assert(this->blackScreen);
        if (VFX::Server::HasInstance())
        {
            // The screen put up by UpdateFade is held in blackScreen and removed through that
            // pointer, not by name.
            VFX::Server::Instance()->RemoveEffect(this->blackScreen);
        }
        this->blackScreen = 0;
        this->blackScreenShown = false;
        this->blackScreenAfterFadeOut = false;
    }
    Ptr<VFX::Effect> effect = this->CreateFadeEffect("gui/fadein", d, "fadeIn");
    if (VFX::Server::HasInstance())
    {
        VFX::Server::Instance()->AttachEffect(effect);
    }
    Game::SystemTimeSource::Instance()->SetSkipEffectsTime(true);
    this->fadeActive = true;
    this->fadingIn = true;
    this->fadeStartTime = GuiTime();
    Game::GuiTimeSource::Instance()->SetTimeFactor(float(1.0 / d));
    this->fadeLength = 1.0;
    // A fade-in that does start settles an earlier refusal.
    this->fadeInRefused = false;
}

//------------------------------------------------------------------------------
void VekCameraManager::UpdateFade()
{
    if (!this->fadeActive)
    {
        return;
    }
    const double t = GuiTime();
    if (VFX::Server::HasInstance())
    {
        // Still done while a black screen is held: fadeActive is then set with neither direction
        // running, so this is all the method does until a fade-in comes.
        VFX::Server::Instance()->SetTime(t);
    }
    if (this->fadingOut)
    {
        if ((t - this->fadeStartTime) < this->fadeLength)
        {
            return;
        }
        this->fadingOut = false;
        // The clock has to return to normal speed before anything else uses GUI time.
        Game::GuiTimeSource::Instance()->SetTimeFactor(1.0f);
        Game::SystemTimeSource::Instance()->SetSkipEffectsTime(false);
        if (!this->blackScreenAfterFadeOut)
        {
            this->fadeActive = false;
        }
        else
        {
            this->blackScreen = this->CreateFadeEffect("gui/black_screen", 1000.0, "");
            if (VFX::Server::HasInstance())
            {
                VFX::Server::Instance()->AttachEffect(this->blackScreen);
            }
            // fadeActive stays true on this branch, which blocks further fade-outs; with this flag
            // set, DoFadeIn is let through.
            this->blackScreenShown = true;
        }
    }
    else if (this->fadingIn)
    {
        if ((t - this->fadeStartTime) < this->fadeLength)
        {
            return;
        }
        this->fadingIn = false;
        this->fadeActive = false;
        Game::GuiTimeSource::Instance()->SetTimeFactor(1.0f);
        Game::SystemTimeSource::Instance()->SetSkipEffectsTime(false);
        // Changes requested while transitions were off are dropped before they are switched on
        // again, or an outdated blend would start in the next frame.
        if (!this->transitionsEnabled)
        {
            this->focusChangePending = false;
            this->pathChangePending = false;
            this->transitionsEnabled = true;
        }
    }
}

//------------------------------------------------------------------------------
void VekCameraManager::WatchRefusedFadeIn()
{
    if (!this->fadeInRefused || this->IsFading())
    {
        return;
    }
    this->refusedFrames++;
    // Acts on the 21st frame counted, which gives other code time to start a fade of its own.
    if (this->refusedFrames <= 20)
    {
        return;
    }
    if (VFX::Server::HasInstance())
    {
        VFX::Server* server = VFX::Server::Instance();
        for (int i = 0; i < server->GetNumEffects(); i++)
        {
            if (server->GetEffectAt(i)->GetName() == "blackscreen")
            {
                // the first call removes every black screen
                this->DoFadeIn(2.0);
                // DoFadeIn has just changed the effect list this loop runs over, so it must not go
                // on.
                break;
            }
        }
    }
    // If no such effect was found, fadeInRefused stays set and the search is repeated after
    // another 21 counted frames.
    this->refusedFrames = 0;
}
}
