/*
 * Turns play and stop messages into timed footstep sounds for one character. A play request is
 * resolved to an animation clip, looked up in the movement list that OnLoad fills, and leaves its
 * interval, gait and stop delay in the members; until that list is loaded no request finds a
 * match. OnBeginFrame reads those members, decides whether a step is due and calls PlayStep, which
 * finds the ground by a ray, builds the cue name and hands it to PlayCue. A stop request marks the
 * sequence, and OnBeginFrame ends it once the delay is over.
 */
#include "properties/audio/groundtypesoundproperty.h"

#include "attr/frameworkattributes.h"
#include "conditions/camera/insideactivitybubble.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "game/entity.h"
#include "game/systemtimesource.h"
#include "graphics/animtable.h"
#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/entitymanager.h"
#include "managers/setupmanager.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/stopstepsound.h"
#include "physics/contactpoint.h"
#include "physics/entity.h"
#include "physics/filterset.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "properties/abstractphysicsproperty.h"
#include "properties/actorgraphicsproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::GroundTypeSoundProperty, "Properties::GroundTypeSoundProperty",
                           Game::Property);

namespace Attr
{
const StringAttributeDefinition GroundTypeName("GroundTypeName", ReadOnly, "");
const BoolAttributeDefinition PlayStepSound("PlayStepSound", ReadOnly, true);
const StringAttributeDefinition MoveAnimName("MoveAnimName", ReadOnly, zString());
const IntAttributeDefinition NumFramesBetweenSteps("NumFramesBetweenSteps", ReadOnly, 0);
}

namespace Properties
{
const char* const GroundTypeSoundProperty::GroundCategory = "GroundMeshes";

namespace
{
const char* const MoveAnimTable = "_Template_MoveAnims";
const char* const GroundNpcCategory = "NPC";
// the effects channel of the audio manager
const int GroundEffectCategory = 1;
// animation frames a second
const float StepFramesPerSecond = 25.0f;
// the ray starts a step's height above the feet and reaches far below them
const float GroundRayStart = 1.0f;
const float GroundRayLength = 150.0f;
// Mardell's wooden leg sounds this long after his crutch
const float HolzbeinDelay = 0.1f;

// Physics material names, looked up in the material table; they are separate from the
// GroundTypeName values that go into the cue names.
const char* const IgnoredMaterials[] = {"Gold",  "Probe", "EmptyWood", "Wood",  "Asphalt", "Ice",      "Water",
                                        "Character", "Glass", "Stone", "Metal", "Flesh",   "Pickable", "Selection"};
}

//------------------------------------------------------------------------------
GroundTypeSoundProperty::GroundTypeSoundProperty() :
    active(false),
    framesBetweenSteps(0),
    stopDelay(0.0f),
    stepInterval(0.0f),
    stepCounter(0),
    lastRequestTime(0.0),
    lastStepTime(0.0),
    stopping(false),
    walking(true),
    foot(0),
    enabled(true),
    moving(false)
{
}

GroundTypeSoundProperty::~GroundTypeSoundProperty()
{
}

// The times in this class come from here. With the clock fixed at 0.0 the first step still plays,
// but with a positive interval no second one falls due, and a stop whose delay is zero or more
// does not run out.
double GroundTypeSoundProperty::Now()
{
    // a world without the system clock (a tool, a test of other parts) stands still
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

//------------------------------------------------------------------------------
void GroundTypeSoundProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::PlayStepSound::Id);
    this->RegisterMessage(Message::StopStepSound::Id);
    Game::Property::SetupAcceptedMessages();
}

void GroundTypeSoundProperty::SetupCallbacks()
{
    // Steps and the end of a stop are worked out in OnBeginFrame, so this registration is what
    // drives the sounds; the messages themselves play nothing.
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::BeginFrame);
}

void GroundTypeSoundProperty::OnActivate()
{
    Game::Property::OnActivate();
    Game::Entity* entity = this->GetEntity();
    // Characters of other categories, and NPCs without the attribute, keep the value the
    // constructor set, so their steps sound.
    if (entity->GetCategory() == GroundNpcCategory && entity->HasAttr(Attr::PlayStepSound))
    {
        this->enabled = entity->GetBool(Attr::PlayStepSound);
    }
}

//------------------------------------------------------------------------------
//  The list is read afresh at every load: appending to it would repeat every
//  clip once more with each loaded game.
//------------------------------------------------------------------------------
void GroundTypeSoundProperty::OnLoad()
{
    Game::Property::OnLoad();
    if (!Db2::Server::HasInstance() || !Db2::Server::Instance()->GetDatabase() ||
        !Db2::Server::Instance()->GetDatabase()->HasTable(MoveAnimTable))
    {
        return;
    }
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName(MoveAnimTable);
    if (!reader->Open())
    {
        return;
    }
    // Cleared once the table has opened, so a load that fails before this point keeps the earlier
    // list.
    this->moveAnims.Clear();
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        MoveAnim anim;
        // A missing column leaves the default: an empty name can never match, since HandleMessage
        // drops empty clips before the search, and the frame count stays 0.
        if (reader->HasAttr(Attr::MoveAnimName))
        {
            anim.name = reader->GetString(Attr::MoveAnimName);
        }
        if (reader->HasAttr(Attr::Id))
        {
            anim.id = reader->GetString(Attr::Id);
        }
        if (reader->HasAttr(Attr::NumFramesBetweenSteps))
        {
            anim.numFramesBetweenSteps = reader->GetInt(Attr::NumFramesBetweenSteps);
        }
        this->moveAnims.Append(anim);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
//  Messages. A play request clears a stop that is still winding down: the
//  animation property stops the steps as an idle begins and asks for them again
//  as a walk begins in the same frame, and the walk must not go silent.
//------------------------------------------------------------------------------
void GroundTypeSoundProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::PlayStepSound::Id))
    {
        // A switched-off character ignores both messages, so none of the sequence state changes.
        if (!this->enabled)
        {
            return;
        }
        auto* request = static_cast<Message::PlayStepSound*>(msg);
        const zString clip = this->ResolveClip(request->animation);
        if (clip.IsEmpty())
        {
            return;
        }
        // Rows are searched in table order and the first with the clip's name wins. When no row
        // matches, nothing is changed: a running sequence keeps its rhythm, and a stop that is
        // winding down goes on.
        for (int i = 0; i < this->moveAnims.Size(); i++)
        {
            if (this->moveAnims[i].name == clip)
            {
                this->currentMoveAnim = this->moveAnims[i].name;
                this->framesBetweenSteps = this->moveAnims[i].numFramesBetweenSteps;
                // A row of 13 frames gives 12 / 25 = 0.48 seconds. The frame counter is left
                // alone, so a request in the middle of a sequence changes the pace without a new
                // first step.
                this->stepInterval = float(this->framesBetweenSteps - 1) / StepFramesPerSecond;
                this->stopDelay = request->stopDelay;
                this->lastRequestTime = Now();
                this->active = true;
                this->stopping = false;
                this->walking = request->walking;
                this->moving = true;
                return;
            }
        }
    }
    else if (msg->CheckId(Message::StopStepSound::Id))
    {
        if (!this->enabled)
        {
            return;
        }
        // The steps go on while the delay runs, because active stays set. The delay counts from
        // this message, and its length is the one the last matched play request brought.
        this->stopping = true;
        this->lastRequestTime = Now();
        // The name is cleared at once, so GetCurrentMoveAnim is already empty while the last steps
        // still sound.
        this->currentMoveAnim = zString();
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

// Returns the name of the clip, which the movement list is searched by, not the animation name the
// message carries. An empty animation or a missing animation table gives an empty string, which
// HandleMessage takes as nothing to do. The graphics property is asserted before these checks, so
// the character needs one even for an empty request.
zString GroundTypeSoundProperty::ResolveClip(const zString& animation) const
{
    Game::Entity* entity = this->GetEntity();
    auto* actorGraphicsProp = static_cast<Properties::ActorGraphicsProperty*>(
        entity->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    z_assert(actorGraphicsProp);
    if (animation.IsEmpty() || !Graphics::AnimTable::HasInstance())
    {
        return zString();
    }
    const zString animSet = entity->HasAttr(Attr::AnimSet) ? entity->GetString(Attr::AnimSet) : zString();
    return Graphics::AnimTable::Instance()
        ->GetRandomAnimInfo(actorGraphicsProp->GetCharEntity(), animSet, animation, 0.0f)
        .name;
}

//------------------------------------------------------------------------------
//  Frame
//------------------------------------------------------------------------------
void GroundTypeSoundProperty::OnBeginFrame()
{
    const double now = Now();
    if (this->active)
    {
        // stepCounter counts the frames of the sequence, not its steps: 0 plays the first step,
        // and 1 restarts the interval, so the wait for the second step begins one frame later.
        // With an interval of 0.48 s and frames 0.05 s apart, the first step falls at 0.00, the
        // interval runs from 0.05, and the second step falls at 0.55, the first frame after 0.53.
        if (0 == this->stepCounter)
        {
            // the first step is a step: the interval of the sequence before is over
            this->PlayStep(true);
            this->foot = 1;
            this->lastStepTime = now;
        }
        else if (1 == this->stepCounter)
        {
            this->lastStepTime = now;
        }
        if (now > this->lastStepTime + double(this->stepInterval))
        {
            this->PlayStep(false);
            // The interval starts again from this frame, not from the moment the step was due, so
            // the lateness of a long frame is not made up by extra steps.
            this->lastStepTime = now;
            // PlayStep has already used the old value, so the feet of a sequence run 0, 1, 2, 1,
            // 2.
            this->foot = (1 == this->foot) ? 2 : 1;
        }
        this->stepCounter++;
    }
    // Checked after the steps, so a step due in this very frame is still played. Counter and foot
    // go back to 0 so that the next request opens with a first step.
    if (this->stopping && (this->lastRequestTime + double(this->stopDelay) < now))
    {
        this->active = false;
        this->stopping = false;
        this->moving = false;
        this->lastRequestTime = 0.0;
        this->stepCounter = 0;
        this->foot = 0;
    }
}

bool GroundTypeSoundProperty::InsideBubble() const
{
    // the bubble is measured from the active camera, which a world without cameras lacks
    if (!Managers::VekCameraManager::HasInstance())
    {
        return true;
    }
    // The radius is 10 while there is no valid level name, 8 in "portsend" and 14 in other levels.
    float radius = 10.0f;
    const zString level =
        Managers::SetupManager::HasInstance() ? Managers::SetupManager::Instance()->GetCurrentLevel() : zString();
    if (level.IsValid())
    {
        radius = (level == "portsend") ? 8.0f : 14.0f;
    }
    Ptr<Conditions::InsideActivityBubble> bubble = Conditions::InsideActivityBubble::Create();
    bubble->SetEntity(this->GetEntity());
    bubble->SetBubbleRadius(radius);
    return bubble->Evaluate();
}

// Plays nothing when an NPC is outside the bubble or no ground is found. The caller advances time
// and foot either way, so an NPC that comes into range joins in mid-rhythm, and a missed "_start"
// cue is not made up for.
void GroundTypeSoundProperty::PlayStep(bool firstStep)
{
    Game::Entity* entity = this->GetEntity();
    // Tested before the ground search, which walks the entities and casts a ray, so distant NPCs
    // are spared that work.
    if (entity->GetCategory() == GroundNpcCategory && this->moving && !this->InsideBubble())
    {
        return;
    }
    Game::Entity* ground = this->GetGroundEntity();
    if (!ground)
    {
        return;
    }
    // A ground without the attribute gives an empty type, and the cue then lacks that part, as in
    // "_gehen".
    const zString groundType = ground->HasAttr(Attr::GroundTypeName) ? ground->GetString(Attr::GroundTypeName)
                                                                      : zString();
    const zString name = entity->HasAttr(Attr::Name) ? entity->GetString(Attr::Name) : zString();
    // An entity that has no name attribute is given these cues as well.
    if (!entity->HasAttr(Attr::Name) || name == "Mardell" || name == "Mardell_uniform")
    {
        zString first;
        zString second;
        MardellCues(groundType, this->foot, first, second);
        this->PlayCue(second, 0.0f);
        this->PlayCue(first, HolzbeinDelay);
        return;
    }
    this->PlayCue(StepCue(name, groundType, this->walking, firstStep), 0.0f);
}

// Without an audio manager the cue is dropped silently; for the step timer it still counts as
// played.
void GroundTypeSoundProperty::PlayCue(const zString& cue, float delay)
{
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PlaySound(GroundEffectCategory, cue, delay, this->GetEntity());
    }
}

//------------------------------------------------------------------------------
//  Cue names
//------------------------------------------------------------------------------
zString GroundTypeSoundProperty::StepCue(const zString& characterName, const zString& ground, bool walking,
                                         bool firstStep)
{
    // Odelie running onto "kiesboden" with a first step gives "frau_kiesboden_gehen_start";
    // another character running onto "wasser" gives "wasser_rennen", first step or not.
    zString cue = (characterName == "Odelie") ? zString("frau_") : zString();
    cue += ground;
    cue += (walking || ground == "kiesboden") ? "_gehen" : "_rennen";
    if (firstStep && ground != "wasser")
    {
        cue += "_start";
    }
    return cue;
}

// On foot 1 the ground "kiesboden" gives "mardell_kiesboden_holzbein" and
// "mardell_kiesboden_krueke". On foot 0 or 2 both names stay "mardell_kiesboden", so PlayStep
// plays that cue twice, the second time after the delay.
void GroundTypeSoundProperty::MardellCues(const zString& ground, int foot, zString& first, zString& second)
{
    first = zString("mardell_") + ground;
    second = first;
    if (1 == foot)
    {
        first += "_holzbein";
        second += "_krueke";
    }
}

void GroundTypeSoundProperty::AddIgnoredMaterials(Physics::FilterSet& filter)
{
    for (const char* material : IgnoredMaterials)
    {
        // A name that maps to a negative type is passed over and adds nothing to the filter.
        const int type = Physics::MaterialTable::StringToMaterial(material);
        if (type >= 0)
        {
            filter.AddMaterialType(type);
        }
    }
}

//------------------------------------------------------------------------------
//  Ground: the ray passes every body that is not ground (the characters' own,
//  items) and the ignored materials; of the ground entities it meets the
//  highest wins, the first of equal heights.
//------------------------------------------------------------------------------
Game::Entity* GroundTypeSoundProperty::GetGroundEntity() const
{
    Game::Entity* entity = this->GetEntity();
    if (!Physics::Server::HasInstance() || (0 == Physics::Server::Instance()->GetLevel()) ||
        !entity->HasAttr(Attr::Transform))
    {
        return 0;
    }
    Physics::Server* physics = Physics::Server::Instance();
    Managers::EntityManager* entities = Managers::EntityManager::Instance();
    // Built anew for each call, so entities that have since appeared, gone or switched their
    // physics are taken as they are now.
    Physics::FilterSet exclude;
    for (Game::Entity* other : entities->GetEntities())
    {
        if (other->GetCategory() == GroundCategory)
        {
            continue;
        }
        auto* body = static_cast<Properties::AbstractPhysicsProperty*>(
            other->FindProperty(Properties::AbstractPhysicsProperty::RTTI));
        // An entity without an enabled physics body is not put in the filter; should the ray still
        // meet it, the category test on the contacts below drops it.
        if (body && body->IsEnabled() && body->GetPhysicsEntity())
        {
            exclude.AddEntityId(body->GetPhysicsEntity()->GetUniqueId());
        }
    }
    AddIgnoredMaterials(exclude);
    // For a character at height 10 the ray runs from 11 down to -139.
    const vector3 from = entity->GetMatrix44(Attr::Transform).translation() + vector3(0.0f, GroundRayStart, 0.0f);
    // The hits are fetched from the server afterwards, so no other ray should be cast between this
    // call and the loop below.
    physics->RayCheck(from, vector3(0.0f, -GroundRayLength, 0.0f), exclude);

    Game::Entity* ground = 0;
    float highest = -1000000.0f;
    const zArray<Physics::ContactPoint>& contacts = physics->GetContactPoints();
    for (int i = 0; i < contacts.Size(); i++)
    {
        Physics::Entity* body = contacts[i].GetEntity();
        if (0 == body)
        {
            continue;
        }
        // A body's user data holds the unique id of its game entity; a contact whose entity is not
        // found is skipped.
        Game::Entity* candidate = entities->GetEntityByUniqueId(body->GetUserData(), true);
        if ((0 == candidate) || (candidate->GetCategory() != GroundCategory))
        {
            continue;
        }
        // The height is that of the entity's origin, not of the contact: a ground mesh with its
        // origin at 3 beats one with its origin at 2, wherever the ray struck them.
        const float height = candidate->GetMatrix44(Attr::Transform).translation().y;
        // The null test lets the first candidate in whatever its height.
        if ((0 == ground) || (height > highest))
        {
            ground = candidate;
            highest = height;
        }
    }
    return ground;
}
}
