#pragma once
// The camera that shows a level looking along one of its camera paths, as the level's camera
// entity carries it: the location set-ups and the input manager's set-up checks read the path
// from the camera-focus entity.
#include "attr/frameworkattributes.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/focusmanager.h"
#include "pelluvia/managers/entityworld.h"
#include "properties/cameraproperty.h"
#include "properties/inputproperty.h"

namespace gametest
{
// a live "Item" camera on the path, made the camera focus (and with inputFocus the input focus
// too, as the game's camera holds it)
inline Ptr<Game::Entity> LookAlong(Managers::CategoryManager* categories, Managers::EntityManager* entities,
                                   Managers::FocusManager* focus, const char* cameraPath, bool inputFocus = false)
{
    zArray<Attr::Attribute> attrs;
    attrs.Append(Attr::Attribute(Attr::CameraPath, zString(cameraPath)));
    attrs.Append(Attr::Attribute(Attr::CameraFocus, false));
    attrs.Append(Attr::Attribute(Attr::FieldOfView, 60.0f));
    Managers::CategoryManager::Entry entry = categories->CreateInstanceFromAttrs("Item", attrs);
    Ptr<Game::Entity> camera =
        entityworld::CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(), Game::Entity::LivePool);
    camera->AttachProperty(Properties::CameraProperty::Create());
    if (inputFocus)
    {
        camera->AttachProperty(Properties::InputProperty::Create());
    }
    entities->AttachEntity(camera);
    focus->SetCameraFocusEntity(camera);
    if (inputFocus)
    {
        focus->SetInputFocusEntity(camera);
    }
    return camera;
}
}
