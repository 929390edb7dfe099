/*
 * Hands the input focus and the camera focus from entity to entity by calling OnLoseFocus and
 * OnObtainFocus on their properties. A change runs in two steps: the old holders lose the focus
 * and the new entity is stored as pending, then SwitchFocusEntities makes it current and notifies
 * its property. The setters do both steps in one call, while the default camera choice stops after
 * the first and leaves the second to a later switch, normally OnFrame. The next-entity functions
 * only search and then go through the setters. The entity manager supplies the list of active
 * entities and reads the current focus back through two static query functions.
 */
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
    // The cast relies on FindProperty matching the class or a subclass; a null result stays null,
    // so callers test the pointer.
    return static_cast<PROPERTY*>(entity->FindProperty(PROPERTY::RTTI));
}

// every active entity whose property of the class holds its focus loses it
template<class PROPERTY> void TakeFocusFromEveryHolder()
{
    for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
    {
        PROPERTY* prop = PropertyOf<PROPERTY>(entity);
        if ((0 != prop) && prop->HasFocus())
        {
            prop->OnLoseFocus();
        }
    }
}
}

//------------------------------------------------------------------------------
FocusManager::FocusManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
    // The queries are static functions, so the entity manager can ask for the focus entities
    // without calling Instance().
    EntityManager::SetFocusQueries(&FocusManager::QueryCameraFocusEntity, &FocusManager::QueryInputFocusEntity);
}

//------------------------------------------------------------------------------
FocusManager::~FocusManager()
{
    z_assert(!this->inputFocusEntity.isvalid());
    z_assert(!this->cameraFocusEntity.isvalid());
    // Pending entities count too: a camera chosen by SetDefaultCameraFocusEntity but not yet
    // switched in stops the program here. SetCameraFocusEntity(0) clears both the current and the
    // pending camera.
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
    // Answers null without a manager, where Instance() would be fatal.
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
    // Only a camera pending from SetDefaultCameraFocusEntity can still be waiting here, since the
    // setters switch before they return.
    this->SwitchFocusEntities();
}

//------------------------------------------------------------------------------
void FocusManager::SwitchFocusEntities()
{
    if (this->newInputFocusEntity.isvalid())
    {
        // The pending entity becomes current and the pending slot is emptied before OnObtainFocus
        // runs, so code called from there already sees the new focus entity and a nested switch
        // does not hand out the same focus twice.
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
    // Only the current entities are compared, not the pending ones. Once the focuses have been set
    // apart, for example by SetCameraFocusToNextEntity, callers must use the separate getters.
    z_assert(this->cameraFocusEntity == this->inputFocusEntity);
    return this->cameraFocusEntity.get_unsafe();
}

//------------------------------------------------------------------------------
//  Every holder loses the focus, not only the known focus entity: a focus
//  loaded with a saved game may sit on any entity.
//------------------------------------------------------------------------------
void FocusManager::SetInputFocusEntity(Game::Entity* entity)
{
    // This must come before the switch, or the new entity would lose the focus it has just
    // obtained. An entity that already has the focus loses it and obtains it again.
    TakeFocusFromEveryHolder<Properties::InputProperty>();
    // With a null entity the switch leaves the input focus alone, so this line is what ends the
    // old one.
    this->inputFocusEntity = 0;
    this->newInputFocusEntity = entity;
    // The switch serves both focuses, so a camera still pending from SetDefaultCameraFocusEntity
    // also takes its focus now.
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
    // Replaces a camera still pending from SetDefaultCameraFocusEntity, also when the entity is
    // null.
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
    for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
    {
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
        // The first camera is taken, and only a first video camera can replace it. With a plain
        // camera A, then video cameras B and C, A is chosen, B replaces it and C changes nothing.
        if ((0 == chosen) || (isVideoCamera && !chosenIsVideoCamera))
        {
            chosen = entity;
            chosenIsVideoCamera = isVideoCamera;
        }
    }
    // Without any camera entity the pending focus stays as it was and the caller gets false.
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
    // A focus that is not asked for does not restrict the choice: for the camera alone, an entity
    // without an input property qualifies. For the input, having the property is not enough, as it
    // must also agree to take the focus.
    const auto isCandidate = [cameraFocus, inputFocus](Game::Entity* entity) {
        const bool isCameraCandidate = 0 != PropertyOf<Properties::CameraProperty>(entity);
        Properties::InputProperty* inputProp = PropertyOf<Properties::InputProperty>(entity);
        const bool isInputCandidate = (0 != inputProp) && inputProp->CanTakeInputFocus();
        return (!cameraFocus || isCameraCandidate) && (!inputFocus || isInputCandidate);
    };
    // without a focus entity the walk starts from the first entity
    Game::Entity* start = cameraFocus ? this->cameraFocusEntity.get_unsafe() : this->inputFocusEntity.get_unsafe();
    // One pass finds both possible results: the first candidate up to and including the start, and
    // the first one after it. When both focuses move, the start is the camera focus entity.
    bool startFound = false;
    Game::Entity* firstUpToStart = 0;
    Game::Entity* firstAfterStart = 0;
    for (Game::Entity* entity : EntityManager::Instance()->GetEntities())
    {
        if (!startFound)
        {
            startFound = (0 == start) || (entity == start);
            if ((0 == firstUpToStart) && isCandidate(entity))
            {
                firstUpToStart = entity;
            }
        }
        else if ((0 == firstAfterStart) && isCandidate(entity))
        {
            firstAfterStart = entity;
        }
    }
    if (!startFound)
    {
        // a focus entity that is no longer active, or no active entity at all
        return;
    }
    // A candidate after the start wins, otherwise the walk wraps round. With entities A, B, C, D
    // and candidates A and C, starting at A gives C, and starting at C finds nothing later and
    // gives A.
    Game::Entity* next = (0 != firstAfterStart) ? firstAfterStart : firstUpToStart;
    // Without a candidate the present focus stays untouched, as no setter has run yet.
    if (0 == next)
    {
        return;
    }
    if (cameraFocus && inputFocus)
    {
        this->SetFocusEntity(next);
    }
    else if (cameraFocus)
    {
        this->SetCameraFocusEntity(next);
    }
    else
    {
        this->SetInputFocusEntity(next);
    }
}
}
