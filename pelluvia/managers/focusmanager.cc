#include "managers/focusmanager.h"

#include "managers/entitymanager.h"
#include "properties/cameraproperty.h"
#include "properties/inputproperty.h"
#include "properties/videocameraproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::FocusManager, "Managers::FocusManager", Game::Manager);

namespace Managers
{
FocusManager* FocusManager::Singleton = 0;

namespace
{
// the entity's first property of the class (or a subclass), or null
template<class PROPERTY> PROPERTY* PropertyOf(Game::Entity* entity)
{
    return static_cast<PROPERTY*>(entity->FindProperty(PROPERTY::RTTI));
}

// every active entity whose property of the class holds its focus loses it
template<class PROPERTY> void TakeFocusFromEveryHolder()
{
    const zArray<Ptr<Game::Entity>>& entities = EntityManager::Instance()->GetEntities();
    for (int i = 0; i < entities.Size(); i++)
    {
        if (entities[i].isvalid())
        {
            PROPERTY* prop = PropertyOf<PROPERTY>(entities[i]);
            if ((0 != prop) && prop->HasFocus())
            {
                prop->OnLoseFocus();
            }
        }
    }
}
}

//------------------------------------------------------------------------------
FocusManager::FocusManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
    EntityManager::SetFocusQueries(&FocusManager::QueryCameraFocusEntity, &FocusManager::QueryInputFocusEntity);
}

//------------------------------------------------------------------------------
FocusManager::~FocusManager()
{
    z_assert(!this->inputFocusEntity.isvalid());
    z_assert(!this->cameraFocusEntity.isvalid());
    z_assert(!this->newInputFocusEntity.isvalid());
    z_assert(!this->newCameraFocusEntity.isvalid());
    EntityManager::SetFocusQueries(0, 0);
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
FocusManager* FocusManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool FocusManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
Game::Entity* FocusManager::QueryCameraFocusEntity()
{
    return (0 != Singleton) ? Singleton->cameraFocusEntity.get_unsafe() : 0;
}

//------------------------------------------------------------------------------
Game::Entity* FocusManager::QueryInputFocusEntity()
{
    return (0 != Singleton) ? Singleton->inputFocusEntity.get_unsafe() : 0;
}

//------------------------------------------------------------------------------
void FocusManager::OnFrame()
{
    Game::Manager::OnFrame();
    this->SwitchFocusEntities();
}

//------------------------------------------------------------------------------
void FocusManager::SwitchFocusEntities()
{
    if (this->newInputFocusEntity.isvalid())
    {
        this->inputFocusEntity = this->newInputFocusEntity;
        this->newInputFocusEntity = 0;
        Properties::InputProperty* inputProp = PropertyOf<Properties::InputProperty>(this->inputFocusEntity);
        z_assert(inputProp);
        inputProp->OnObtainFocus();
    }
    if (this->newCameraFocusEntity.isvalid())
    {
        this->cameraFocusEntity = this->newCameraFocusEntity;
        this->newCameraFocusEntity = 0;
        Properties::CameraProperty* cameraProp = PropertyOf<Properties::CameraProperty>(this->cameraFocusEntity);
        z_assert(cameraProp);
        cameraProp->OnObtainFocus();
    }
}

//------------------------------------------------------------------------------
void FocusManager::SetFocusEntity(Game::Entity* entity)
{
    this->SetInputFocusEntity(entity);
    this->SetCameraFocusEntity(entity);
}

//------------------------------------------------------------------------------
Game::Entity* FocusManager::GetFocusEntity() const
{
    z_assert(this->cameraFocusEntity == this->inputFocusEntity);
    return this->cameraFocusEntity.get_unsafe();
}

//------------------------------------------------------------------------------
//  Every holder loses the focus, not only the known focus entity: a focus
//  loaded with a saved game may sit on any entity.
//------------------------------------------------------------------------------
void FocusManager::SetInputFocusEntity(Game::Entity* entity)
{
    TakeFocusFromEveryHolder<Properties::InputProperty>();
    this->inputFocusEntity = 0;
    this->newInputFocusEntity = entity;
    this->SwitchFocusEntities();
}

//------------------------------------------------------------------------------
Game::Entity* FocusManager::GetInputFocusEntity() const
{
    return this->inputFocusEntity.get_unsafe();
}

//------------------------------------------------------------------------------
void FocusManager::SetCameraFocusEntity(Game::Entity* entity)
{
    TakeFocusFromEveryHolder<Properties::CameraProperty>();
    this->cameraFocusEntity = 0;
    this->newCameraFocusEntity = entity;
    this->SwitchFocusEntities();
}

//------------------------------------------------------------------------------
Game::Entity* FocusManager::GetCameraFocusEntity() const
{
    return this->cameraFocusEntity.get_unsafe();
}

//------------------------------------------------------------------------------
//  Every camera gives its focus up now; the chosen one takes it in the next
//  frame, while the current camera focus entity stays set until then. A video
//  camera is preferred, as it is the one the player can steer.
//------------------------------------------------------------------------------
bool FocusManager::SetDefaultCameraFocusEntity()
{
    Game::Entity* chosen = 0;
    bool chosenIsVideoCamera = false;
    const zArray<Ptr<Game::Entity>>& entities = EntityManager::Instance()->GetEntities();
    for (int i = 0; i < entities.Size(); i++)
    {
        if (!entities[i].isvalid())
        {
            continue;
        }
        Game::Entity* entity = entities[i].get_unsafe();
        Properties::CameraProperty* cameraProp = PropertyOf<Properties::CameraProperty>(entity);
        if (0 == cameraProp)
        {
            continue;
        }
        if (cameraProp->HasFocus())
        {
            cameraProp->OnLoseFocus();
        }
        bool isVideoCamera = 0 != entity->FindProperty(Properties::VideoCameraProperty::RTTI);
        if ((0 == chosen) || (isVideoCamera && !chosenIsVideoCamera))
        {
            chosen = entity;
            chosenIsVideoCamera = isVideoCamera;
        }
    }
    if (0 != chosen)
    {
        this->newCameraFocusEntity = chosen;
    }
    return 0 != chosen;
}

//------------------------------------------------------------------------------
void FocusManager::SetFocusToNextEntity()
{
    this->SetFocusToNextEntity(true, true);
}

//------------------------------------------------------------------------------
void FocusManager::SetInputFocusToNextEntity()
{
    this->SetFocusToNextEntity(false, true);
}

//------------------------------------------------------------------------------
void FocusManager::SetCameraFocusToNextEntity()
{
    this->SetFocusToNextEntity(true, false);
}

//------------------------------------------------------------------------------
//  The search walks the active entities cyclically from the one after the
//  current focus entity; the current one is visited last, so a single
//  candidate keeps the focus.
//------------------------------------------------------------------------------
void FocusManager::SetFocusToNextEntity(bool cameraFocus, bool inputFocus)
{
    z_assert(cameraFocus || inputFocus);
    const zArray<Ptr<Game::Entity>>& entities = EntityManager::Instance()->GetEntities();
    Game::Entity* start = cameraFocus ? this->cameraFocusEntity.get_unsafe() : this->inputFocusEntity.get_unsafe();
    int startIndex = -1;
    for (int i = 0; (i < entities.Size()) && (-1 == startIndex); i++)
    {
        if (entities[i].isvalid() && ((0 == start) || (entities[i].get_unsafe() == start)))
        {
            startIndex = i;
        }
    }
    if (-1 == startIndex)
    {
        // a focus entity that is no longer active, or no active entity at all
        return;
    }

    const int numEntities = entities.Size();
    for (int step = 1; step <= numEntities; step++)
    {
        const Ptr<Game::Entity>& candidate = entities[(startIndex + step) % numEntities];
        if (!candidate.isvalid())
        {
            continue;
        }
        bool isCameraCandidate = 0 != PropertyOf<Properties::CameraProperty>(candidate);
        Properties::InputProperty* inputProp = PropertyOf<Properties::InputProperty>(candidate);
        bool isInputCandidate = (0 != inputProp) && inputProp->CanTakeInputFocus();
        if (cameraFocus && inputFocus)
        {
            if (isCameraCandidate && isInputCandidate)
            {
                this->SetFocusEntity(candidate);
                return;
            }
        }
        else if (cameraFocus)
        {
            if (isCameraCandidate)
            {
                this->SetCameraFocusEntity(candidate);
                return;
            }
        }
        else if (isInputCandidate)
        {
            this->SetInputFocusEntity(candidate);
            return;
        }
    }
}
}
