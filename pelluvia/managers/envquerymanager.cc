/*
 * Once a frame, sends a ray from the mouse through the physics world and keeps what it hit as a
 * unique id, a position and a flag. Other code reads those results until the next frame's test
 * wipes them; the id is turned into an entity only at the moment of asking. Registered picking
 * entities are messaged on both sides of the ray test. The box and sphere queries share none of
 * this state: they ask the physics server at once and map the bodies it reports to game entities.
 */
#include "managers/envquerymanager.h"

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "input2/inputserver.h"
#include "input2/mouse.h"
#include "kernel/zassert.h"
#include "managers/entitymanager.h"
#include "mathlib/line3.h"
#include "message/beginpicking.h"
#include "message/endpicking.h"
#include "physics/contactpoint.h"
#include "physics/entity.h"
#include "physics/materialtable.h"
#include "physics/server.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::EnvQueryManager, "Managers::EnvQueryManager", Game::Manager);

namespace Managers
{
EnvQueryManager* EnvQueryManager::Singleton = 0;

//------------------------------------------------------------------------------
EnvQueryManager::EnvQueryManager() :
    entityUnderMouse(0),
    mousePos3d(0.0f, 0.0f, 0.0f),
    mouseIntersection(false)
{
    // Checked before the assignment, so a second manager stops here and cannot take the place of
    // the first.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
EnvQueryManager::~EnvQueryManager()
{
    // Whoever registered a picking entity has to remove it before the manager goes; the array is
    // not emptied on its behalf.
    z_assert(this->pickingEntities.IsEmpty());
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
EnvQueryManager* EnvQueryManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool EnvQueryManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  Probe shapes are the game's invisible sensors (trigger volumes and the
//  like); the player must be able to click through them.
//------------------------------------------------------------------------------
void EnvQueryManager::OnActivate()
{
    Game::Manager::OnActivate();
    // a table without the material must not make the ray ignore shapes of no material (-1)
    const int probe = Physics::MaterialTable::StringToMaterial("Probe");
    // -1 is both the "not found" answer and the material of shapes without one, so adding it
    // unchecked would let the mouse pass through all of those.
    if (-1 != probe)
    {
        this->mouseFilterSet.AddMaterialType(probe);
    }
}

//------------------------------------------------------------------------------
void EnvQueryManager::OnDeactivate()
{
    // Clears the whole set, so materials put in through SetMouseFilterSet go as well as "Probe".
    // The next activation adds "Probe" again.
    this->mouseFilterSet.Clear();
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
//  The picking entities get the ray before the test, so that they can put
//  shapes of their own in its way, and are told afterwards to take them out
//  again. They are walked in a copy of the array: a handler may make its
//  entity leave the registry.
//------------------------------------------------------------------------------
void EnvQueryManager::OnFrame()
{
    Game::Manager::OnFrame();
    // Comes before the GUI check, so that a frame with the mouse over a window reports no hit
    // instead of the last frame's.
    this->ResetMouseResults();
    if (IsMouseOverGui())
    {
        return;
    }

    const Input2::Mouse* mouse = Input2::InputServer::Instance()->GetMouse();
    z_assert(0 != mouse);
    const vector2& mousePos = mouse->GetScreenPos();
    // The ray given to the pickers and the contact test below use the same mouse position and
    // length, so a shape placed on this ray lies where the test looks.
    const line3 ray = zGfxServer2::Instance()->ComputeWorldMouseRay(mousePos, MouseRayLength);
    // The copy holds references too, so an entity that leaves the registry in its handler stays
    // alive until the loops end, and still gets its EndPicking.
    const zArray<Ptr<Game::Entity>> pickers = this->pickingEntities;
    for (int i = 0; i < pickers.Size(); i++)
    {
        Ptr<Message::BeginPicking> msg = Message::BeginPicking::Create();
        msg->SetRay(ray);
        pickers[i]->HandleMessage(msg);
    }

    const Physics::ContactPoint* contact =
        Physics::Server::Instance()->GetClosestContactUnderMouse(mousePos, MouseRayLength, this->mouseFilterSet);
    if (0 != contact)
    {
        // The hit is copied into the members before EndPicking goes out, because the pickers then
        // take out shapes the contact may have come from.
        this->mousePos3d = contact->position;
        this->mouseIntersection = true;
        // static geometry has no physics entity: a position, but nothing to click on
        const Physics::Entity* physicsEntity = contact->GetEntity();
        if (0 != physicsEntity)
        {
            // The user data of a physics entity is the unique id of its game entity. Keeping the
            // id instead of a pointer means nothing dangles if the entity is removed later in the
            // frame.
            this->entityUnderMouse = physicsEntity->GetUserData();
        }
    }

    // Sent whether or not the ray hit something, since the pickers' shapes have to come out either
    // way.
    for (int i = 0; i < pickers.Size(); i++)
    {
        Ptr<Message::EndPicking> msg = Message::EndPicking::Create();
        pickers[i]->HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
//  Looked up at every call: the entity may have gone to sleep or been
//  removed since the frame's test.
//------------------------------------------------------------------------------
Game::Entity* EnvQueryManager::GetEntityUnderMouse() const
{
    // 0 stands for "no entity", so the lookup is skipped after a miss, a hit on static geometry or
    // a frame over the GUI.
    if (0 == this->entityUnderMouse)
    {
        return 0;
    }
    return EntityManager::Instance()->GetEntityByUniqueId(this->entityUnderMouse, true);
}

//------------------------------------------------------------------------------
void EnvQueryManager::AddPickingEntity(Game::Entity* entity)
{
    z_assert(0 != entity);
    // There is no check for duplicates: an entity added twice gets both messages twice a frame and
    // needs two removals.
    this->pickingEntities.Append(entity);
}

//------------------------------------------------------------------------------
void EnvQueryManager::RemovePickingEntity(Game::Entity* entity)
{
    const int index = this->pickingEntities.FindIndex(entity);
    if (InvalidIndex != index)
    {
        this->pickingEntities.Erase(index);
    }
}

//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> EnvQueryManager::GetEntitiesInBox(const vector3& scale, const matrix44& transform) const
{
    zArray<Ptr<Physics::Entity>> physicsEntities;
    // A fresh filter set is passed, not the mouse's, so what the mouse ray ignores has no bearing
    // on box and sphere queries.
    Physics::Server::Instance()->GetEntitiesInBox(scale, transform, Physics::FilterSet(), physicsEntities);
    return LiveEntitiesOf(physicsEntities);
}

//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> EnvQueryManager::GetEntitiesInSphere(const vector3& position, float radius) const
{
    zArray<Ptr<Physics::Entity>> physicsEntities;
    Physics::Server::Instance()->GetEntitiesInSphere(position, radius, Physics::FilterSet(), physicsEntities);
    return LiveEntitiesOf(physicsEntities);
}

//------------------------------------------------------------------------------
void EnvQueryManager::ResetMouseResults()
{
    this->entityUnderMouse = 0;
    this->mousePos3d.set(0.0f, 0.0f, 0.0f);
    this->mouseIntersection = false;
}

//------------------------------------------------------------------------------
bool EnvQueryManager::IsMouseOverGui()
{
    const zGuiServer* engineGui = zGuiServer::InstanceOrNull();
    if ((0 != engineGui) && engineGui->IsMouseOverGui())
    {
        return true;
    }
    // HasInstance guards Instance, so the test also works before the framework UI exists. With
    // both GUIs absent the answer is false and the mouse test runs.
    return UI::Server::HasInstance() && UI::Server::Instance()->IsMouseOverGui();
}

//------------------------------------------------------------------------------
zArray<Ptr<Game::Entity>> EnvQueryManager::LiveEntitiesOf(const zArray<Ptr<Physics::Entity>>& physicsEntities)
{
    zArray<Ptr<Game::Entity>> result;
    const EntityManager* entityManager = EntityManager::Instance();
    for (int i = 0; i < physicsEntities.Size(); i++)
    {
        // A body whose id finds no entity is dropped, so the result can be shorter than the input:
        // three bodies with one entity gone give two entries. Duplicates are not merged.
        Game::Entity* entity = entityManager->GetEntityByUniqueId(physicsEntities[i]->GetUserData(), true);
        if (0 != entity)
        {
            result.Append(entity);
        }
    }
    return result;
}
}
