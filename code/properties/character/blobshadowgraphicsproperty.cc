/*
 * Keeps one flat graphics entity on the ground under a character and decides when it is seen.
 * PlaceShadow is reached by two ways: a transform message, which moves the shadow at once, and
 * OnRender, on the change from unseen to seen. It asks FindGround for a height and normal; that
 * casts the ray and lets ChooseContact pick among the hits. The shadowShown flag means that the
 * shadow has been placed since the character last came into view, so code that hides it for the
 * character's sake must clear the flag, or it returns at an old place.
 */
#include "properties/character/blobshadowgraphicsproperty.h"

#include <cmath>

#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/charentity.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "mathlib/bbox3.h"
#include "message/gfxsetvisible.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "msg/character/triggerblobshadows.h"
#include "msg/location/transfertomarker.h"
#include "physics/contactpoint.h"
#include "physics/filterset.h"
#include "physics/server.h"
#include "properties/actorgraphicsproperty.h"
#include "properties/audio/groundtypesoundproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::BlobShadowGraphicsProperty, "Properties::BlobShadowGraphicsProperty",
                           Properties::SimpleGraphicsProperty);

namespace Properties
{
const char* const BlobShadowGraphicsProperty::Resource = "dummies/blobshadow2";

namespace
{
// the ray starts this far above the feet and reaches far below them
const float ShadowRayStart = 10.0f;
// Starting 10 above the feet, the ray ends 140 below them.
const float ShadowRayLength = 150.0f;
// a surface less than this above the chosen one still carries the shadow (a doorstep)
const float Tolerance = 0.5f;
// the shadow floats this far above the ground, against flicker
const float Lift = 0.03f;
// the part of a marker's name that hides the shadow
const char* const HidingMarker = "immel";
}

//------------------------------------------------------------------------------
BlobShadowGraphicsProperty::BlobShadowGraphicsProperty() :
    shadowShown(false),
    enabled(true),
    hiddenByMarker(false),
    characterVisible(true)
{
    this->profiler.Initialize("BlobShadowTest");
}

BlobShadowGraphicsProperty::~BlobShadowGraphicsProperty()
{
}

zString BlobShadowGraphicsProperty::GetGraphicsResource() const
{
    return zString(Resource);
}

//------------------------------------------------------------------------------
void BlobShadowGraphicsProperty::SetupAcceptedMessages()
{
    this->RegisterMessage(Message::GfxSetVisible::Id);
    this->RegisterMessage(Message::UpdateTransform::Id);
    this->RegisterMessage(Message::SetTransform::Id);
    this->RegisterMessage(Message::TransferToMarker::Id);
    this->RegisterMessage(Message::TriggerBlobShadows::Id);
}

void BlobShadowGraphicsProperty::SetupDefaultAttributes()
{
    // This goes past SimpleGraphicsProperty straight to Game::Property, so the attributes of the
    // class between are not added.
    Game::Property::SetupDefaultAttributes();
}

void BlobShadowGraphicsProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::Render);
}

void BlobShadowGraphicsProperty::OnActivate()
{
    SimpleGraphicsProperty::OnActivate();
    // Cleared so that the first frame with the character in view places the shadow before it is
    // shown.
    this->shadowShown = false;
    this->characterVisible = true;
}

void BlobShadowGraphicsProperty::SetEnabled(bool b)
{
    // The flag is kept even while there is no graphics entity, and OnActivate does not touch it,
    // so a shadow switched off stays off through a new activation.
    this->enabled = b;
    if (this->HasGraphicsEntity())
    {
        this->GetGraphicsEntity()->SetVisible(b && this->IsCharacterVisible());
    }
}

//------------------------------------------------------------------------------
//  The character's graphics say whether he is shown (a loaded game, a woken
//  character, are shown or hidden without a message); an entity without them,
//  the last visibility message.
//------------------------------------------------------------------------------
bool BlobShadowGraphicsProperty::IsCharacterVisible() const
{
    auto* actorGraphics = static_cast<Properties::ActorGraphicsProperty*>(
        this->GetEntity()->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    // The character entity is only asked for while the property is active; otherwise the last
    // message decides.
    if (actorGraphics && actorGraphics->IsActive())
    {
        return actorGraphics->GetCharEntity()->GetVisible();
    }
    return this->characterVisible;
}

//------------------------------------------------------------------------------
void BlobShadowGraphicsProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::UpdateTransform::Id) || msg->CheckId(Message::SetTransform::Id))
    {
        // While switched off, a move costs no ray.
        if (this->enabled)
        {
            this->PlaceShadow();
        }
    }
    else if (msg->CheckId(Message::TriggerBlobShadows::Id))
    {
        this->SetEnabled(static_cast<Message::TriggerBlobShadows*>(msg)->useBlobShadows);
    }
    else if (msg->CheckId(Message::TransferToMarker::Id))
    {
        Game::Entity* marker = static_cast<Message::TransferToMarker*>(msg)->marker.get_unsafe();
        // The text may stand anywhere in the name. A null marker or one without a name counts as
        // not hiding, so it can also bring the shadow back.
        const bool hiding = marker && marker->HasAttr(Attr::Name) &&
                            marker->GetString(Attr::Name).FindStringIndex(HidingMarker, 0) >= 0;
        // The marker flag records that a transfer switched the shadow off. After a hiding marker a
        // second one changes nothing, and the next ordinary one switches it on again; a shadow
        // switched off by TriggerBlobShadows alone has no such flag and stays off.
        if (this->enabled && hiding)
        {
            this->SetEnabled(false);
            this->hiddenByMarker = true;
        }
        else if (!this->enabled && this->hiddenByMarker && !hiding)
        {
            this->SetEnabled(true);
            this->hiddenByMarker = false;
        }
    }
    else if (msg->CheckId(Message::GfxSetVisible::Id))
    {
        // nobody hidden casts a shadow; shown again, the next frame in view places it anew (the
        // character's graphics may hear the message after this property)
        this->characterVisible = static_cast<Message::GfxSetVisible*>(msg)->GetVisible();
        this->shadowShown = false;
        if (this->HasGraphicsEntity())
        {
            this->GetGraphicsEntity()->SetVisible(this->enabled && this->characterVisible);
        }
    }
    else
    {
        SimpleGraphicsProperty::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
void BlobShadowGraphicsProperty::OnRender()
{
    this->profiler.Start();
    if (this->enabled && this->HasGraphicsEntity() &&
        this->GetEntity()->FindProperty(Properties::ActorGraphicsProperty::RTTI))
    {
        // Tested before the view, so a hidden character never costs a ray or a clip test here.
        if (!this->IsCharacterVisible())
        {
            this->shadowShown = false;
            this->GetGraphicsEntity()->SetVisible(false);
        }
        else if (this->CharacterInView())
        {
            // Only the change into view casts a ray; after that the transform messages keep the
            // shadow in place, and a standing character costs none per frame.
            if (!this->shadowShown)
            {
                this->PlaceShadow();
                this->shadowShown = true;
                this->GetGraphicsEntity()->SetVisible(true);
            }
        }
        else
        {
            this->shadowShown = false;
            this->GetGraphicsEntity()->SetVisible(false);
        }
    }
    // Pairs with Start above; a return added in between would have to stop the profiler too.
    this->profiler.Stop();
}

bool BlobShadowGraphicsProperty::CharacterInView()
{
    auto* actorGraphics = static_cast<Properties::ActorGraphicsProperty*>(
        this->GetEntity()->FindProperty(Properties::ActorGraphicsProperty::RTTI));
    Graphics::CameraEntity* camera = Graphics::ServerLink::GetCamera();
    // When the test cannot be made the character counts as in view, so the shadow is not hidden
    // for want of a camera.
    if (!actorGraphics || !camera || !actorGraphics->IsActive())
    {
        return true;
    }
    // GetBox refreshes a box that is out of date with the character's transform
    const bbox3& box = actorGraphics->GetCharEntity()->GetBox();
    // A box cut by the edge of the view still counts as in view.
    return box.clipstatus(camera->GetViewProjection()) != bbox3::Outside;
}

int BlobShadowGraphicsProperty::ChooseContact(const zArray<float>& heights)
{
    int chosen = -1;
    // Starts above any height to be expected, so the first hit is taken; an empty list leaves -1.
    float best = 1000000.0f;
    for (int i = 0; i < heights.Size(); i++)
    {
        const float y = heights[i];
        // Hits at 0.8, 0 and 0.3 in turn: 0.8 is taken first, 0 replaces it as it is below 0.3,
        // and 0.3 replaces 0 as it is higher by less than 0.5. In the order 0.3, 0 the first
        // stays, because 0 is neither below -0.2 nor above 0.3.
        if ((y - Tolerance < best) && ((y < best - Tolerance) || (y > best)))
        {
            chosen = i;
            best = y;
        }
    }
    return chosen;
}

bool BlobShadowGraphicsProperty::FindGround(const vector3& position, float& height, vector3& normal)
{
    if (!Physics::Server::HasInstance() || !Physics::Server::Instance()->GetLevel())
    {
        return false;
    }
    Physics::FilterSet filter;
    // What the ground sounds ignore, the shadow ignores too.
    GroundTypeSoundProperty::AddIgnoredMaterials(filter);
    Physics::Server* physics = Physics::Server::Instance();
    // The second vector holds direction and length in one.
    physics->RayCheck(position + vector3(0.0f, ShadowRayStart, 0.0f), vector3(0.0f, -ShadowRayLength, 0.0f), filter);
    const zArray<Physics::ContactPoint>& contacts = physics->GetContactPoints();
    zArray<float> heights;
    for (int i = 0; i < contacts.Size(); i++)
    {
        // Appended in the order of the contacts, so the index chosen from the heights also finds
        // the normal.
        heights.Append(contacts[i].position.y);
    }
    const int chosen = ChooseContact(heights);
    if (chosen < 0)
    {
        return false;
    }
    height = heights[chosen];
    normal = contacts[chosen].upVector;
    return true;
}

void BlobShadowGraphicsProperty::PlaceShadow()
{
    if (!this->HasGraphicsEntity() || !this->CharacterInView())
    {
        return;
    }
    const matrix44 transform = this->GetEntity()->GetMatrix44(Attr::Transform);
    const vector3 position = transform.translation();
    float height = 0.0f;
    vector3 normal;
    if (!FindGround(position, height, normal))
    {
        return;
    }
    // On flat ground both angles are 90 degrees and both turns below are 0. A normal leaning 30
    // degrees towards x gives an ax of 60 and so a turn of 30 about z.
    const float ax = vector3::angle(normal, vector3(1.0f, 0.0f, 0.0f));
    const float az = vector3::angle(normal, vector3(0.0f, 0.0f, 1.0f));
    matrix44 m = transform;
    // The position is taken out first so that the turns only tilt the shadow and cannot swing it
    // around the world's origin.
    m.set_translation(vector3(0.0f, 0.0f, 0.0f));
    m.rotate_z(float(M_PI_2) - ax);
    m.rotate_x(az - float(M_PI_2));
    // The lift follows the tilted up axis, so on a slope the gap is measured away from the
    // surface; only the height comes from the ray, x and z are the character's.
    m.set_translation(vector3(position.x, height, position.z) + m.y_axis() * Lift);
    this->GetGraphicsEntity()->SetTransform(m);
}
}
