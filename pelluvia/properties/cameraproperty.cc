#include "properties/cameraproperty.h"

#include "attr/frameworkattributes.h"
#include "audio/listener.h"
#include "audio/server.h"
#include "game/entity.h"
#include "graphics/cameraentity.h"
#include "graphics/serverlink.h"
#include "kernel/zassert.h"
#include "managers/focusmanager.h"
#include "mathlib/zmath.h"
#include "physics/server.h"
#include "posteffects/server.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::CameraProperty, "Properties::CameraProperty", Game::Property);

namespace Attr
{
const BoolAttributeDefinition CameraFocus("CameraFocus", ReadWrite, true);
const FloatAttributeDefinition FieldOfView("FieldOfView", ReadOnly, 60.0f);
}

namespace
{
// how much farther than the near plane a character's body is kept from the eye: the near plane
// cuts what is nearer, and a body cut there shows its inside
const float BodyClearance = 0.05f;
}

namespace Properties
{
//------------------------------------------------------------------------------
CameraProperty::CameraProperty() :
    viewStepped(false)
{
    this->shake.SetMaxTranslation(vector3(0.5f, 0.5f, 0.25f));
    this->shake.SetAnglesDeg(vector3(5.0f, 5.0f, 5.0f));
}

//------------------------------------------------------------------------------
int CameraProperty::GetActiveEntityPools() const
{
    return Game::Entity::LivePool;
}

//------------------------------------------------------------------------------
void CameraProperty::SetupDefaultAttributes()
{
    Game::Property::SetupDefaultAttributes();
    this->GetEntity()->AddAttr(Attr::CameraFocus);
    this->GetEntity()->AddAttr(Attr::FieldOfView);
}

//------------------------------------------------------------------------------
void CameraProperty::SetupCallbacks()
{
    this->GetEntity()->RegisterPropertyCallback(this, Game::Property::Render);
}

//------------------------------------------------------------------------------
//  The derived cameras place the camera first and then call this: the shake
//  goes on top of where they put it.
//------------------------------------------------------------------------------
void CameraProperty::OnRender()
{
    if (!this->IsCameraFocusEntity())
    {
        return;
    }
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (0 == cameraEntity)
    {
        return;
    }
    Game::Entity* entity = this->GetEntity();
    if (VFX::Server::HasInstance())
    {
        this->shake.SetCameraTransform(cameraEntity->GetTransform());
        this->shake.SetTranslationAxes(matrix33(cameraEntity->GetTransform().x_axis(),
                                                cameraEntity->GetTransform().y_axis(),
                                                cameraEntity->GetTransform().z_axis()));
        this->shake.Update();
        cameraEntity->SetTransform(this->shake.GetShakenTransform());
    }
    this->KeepOutOfCharacters(cameraEntity);
    if (Audio::Server::HasInstance() && (0 != Audio::Server::Instance()->GetListener()))
    {
        matrix44 listener = cameraEntity->GetTransform();
        if (entity->HasAttr(Attr::Transform))
        {
            listener.translate((entity->GetMatrix44(Attr::Transform).translation() - listener.translation()) * 0.5f);
        }
        Audio::Server::Instance()->GetListener()->GetListener().transform = listener;
    }
    if (PostEffects::Server::HasInstance() && entity->HasAttr(Attr::Transform))
    {
        PostEffects::Server::Instance()->SetPointOfInterest(entity->GetMatrix44(Attr::Transform).translation());
    }
}

//------------------------------------------------------------------------------
//  Whatever placed the camera (a set-up, a path, a cut-scene's track, a
//  shake), no view is drawn from inside a character: the eye steps out of
//  any character's body it stands in or nearer to than the near plane, along
//  its view, keeping its direction: onwards past a body it looks away from
//  (what it looks at comes nearer), back from one it looks at (seen whole
//  from outside), or over a head it stands just below the top of. A camera
//  nobody has placed again since it stepped aside (a cut-scene's still shot)
//  goes back to where it was placed once the body has gone.
//------------------------------------------------------------------------------
void CameraProperty::KeepOutOfCharacters(Graphics::CameraEntity* cameraEntity)
{
    z_assert(cameraEntity);
    if (!Physics::Server::HasInstance())
    {
        return;
    }
    matrix44 view = cameraEntity->GetTransform();
    if (this->viewStepped && (view == this->steppedView))
    {
        view = this->placedView;
    }
    this->placedView = view;
    const float margin = cameraEntity->GetCamera().GetNearPlane() + BodyClearance;
    // the camera looks along its -z axis
    const vector3 eye = Physics::Server::Instance()->ClearOfCharacters(view.translation(), margin, -view.z_axis());
    const bool stepped = !eye.isequal(view.translation(), 0.0f);
    view.set_translation(eye);
    if (stepped || this->viewStepped)
    {
        cameraEntity->SetTransform(view);
    }
    this->viewStepped = stepped;
    this->steppedView = view;
}

//------------------------------------------------------------------------------
bool CameraProperty::IsCameraFocusEntity() const
{
    return Managers::FocusManager::HasInstance() &&
           (Managers::FocusManager::Instance()->GetCameraFocusEntity() == this->GetEntity());
}

//------------------------------------------------------------------------------
//  The focus manager, not the attribute, says who holds the focus: a camera's
//  attribute is true until a focus is set, and a row may be saved so. Only
//  the entity the focus manager names gives the focus up, so that removing
//  another entity never takes it from its holder, and the manager never keeps
//  a removed entity.
//------------------------------------------------------------------------------
void CameraProperty::OnDeactivate()
{
    if (this->IsCameraFocusEntity())
    {
        Managers::FocusManager::Instance()->SetCameraFocusEntity(0);
    }
    Game::Property::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The camera focus is claimed at start, after every entity was activated.
//  Taking it clears the attribute of every other camera, so of several
//  cameras whose rows claim it the first one started holds it. A world
//  without a focus manager (a tool's, a test's) has no focus to claim.
//------------------------------------------------------------------------------
void CameraProperty::OnStart()
{
    Game::Property::OnStart();
    if (Managers::FocusManager::HasInstance() && this->GetEntity()->GetBool(Attr::CameraFocus))
    {
        Managers::FocusManager::Instance()->SetCameraFocusEntity(this->GetEntity());
    }
}

//------------------------------------------------------------------------------
//  The focus camera's angle of view becomes the graphics camera's, in
//  radians; setting it marks the description changed, so the projection is
//  rebuilt in the next frame.
//------------------------------------------------------------------------------
void CameraProperty::OnObtainFocus()
{
    this->GetEntity()->SetBool(Attr::CameraFocus, true);
    // the camera of the level the graphics server renders, null without one
    Graphics::CameraEntity* cameraEntity = Graphics::ServerLink::GetCamera();
    if (cameraEntity)
    {
        zCamera2 camera = cameraEntity->GetCamera();
        camera.SetAngleOfView(this->GetEntity()->GetFloat(Attr::FieldOfView) * Z_PI / 180.0f);
        cameraEntity->SetCamera(camera);
    }
}

//------------------------------------------------------------------------------
void CameraProperty::OnLoseFocus()
{
    this->GetEntity()->SetBool(Attr::CameraFocus, false);
}

//------------------------------------------------------------------------------
bool CameraProperty::HasFocus() const
{
    return this->GetEntity()->GetBool(Attr::CameraFocus);
}
}
