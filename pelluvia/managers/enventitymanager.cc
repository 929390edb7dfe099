#include "managers/enventitymanager.h"

#include "attr/attributetable.h"
#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/factorymanager.h"
#include "physics/compositeloader.h"
#include "util/segmentedgfxutil.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::EnvEntityManager, "Managers::EnvEntityManager", Game::Manager);

namespace Managers
{
EnvEntityManager* EnvEntityManager::Singleton = 0;

namespace
{
// the category of every environment object, shared or not
const char* const EnvironmentCategory = "_Environment";

// a string cell of the row, empty when the table lacks the column
zString ReadString(Attr::AttributeTable* table, const Attr::AttrId& id, int row)
{
    return table->HasColumn(id) ? table->GetString(table->GetColumnIndex(id), row) : zString();
}
}

//------------------------------------------------------------------------------
EnvEntityManager::EnvEntityManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
EnvEntityManager::~EnvEntityManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
EnvEntityManager* EnvEntityManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool EnvEntityManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  The shared entity itself stays in the entity manager until the world's
//  entities are cleaned up; dropping our references here is what lets the
//  next level start a shared entity of its own.
//------------------------------------------------------------------------------
void EnvEntityManager::OnDeactivate()
{
    this->environmentEntity = 0;
    this->graphicsProperty = 0;
    this->collideProperty = 0;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
void EnvEntityManager::CreateEnvironmentObject(Attr::AttributeTable* instTable, int instTableRowIndex)
{
    z_assert(0 != instTable);
    z_assert(InvalidIndex != instTableRowIndex);
    this->CreateSharedEnvironmentEntity();

    const zString graphics = ReadString(instTable, Attr::Graphics, instTableRowIndex);
    const zString envId = ReadString(instTable, Attr::ID_, instTableRowIndex);
    const zString animPath = ReadString(instTable, Attr::AnimPath, instTableRowIndex);
    const matrix44 transform = instTable->HasColumn(Attr::Transform)
                                   ? instTable->GetMatrix44(instTable->GetColumnIndex(Attr::Transform),
                                                            instTableRowIndex)
                                   : matrix44();

    // a moving object cannot share the static entity, whatever its composite holds
    if (animPath.IsValid())
    {
        this->CreateOwnEntity(instTable, instTableRowIndex, "GraphicsProperty", "PathAnimProperty");
        return;
    }

    zString compositePath;
    compositePath.Format("physics:%s.xml", graphics.Get());
    if (graphics.IsValid() && zFileServer2::Instance()->FileExists(compositePath))
    {
        // the loader forms the same path from the composite's name
        Physics::CompositeLoader loader;
        zArray<Ptr<Physics::Shape>> shapes = loader.LoadMeshShapes(graphics, transform);
        if (shapes.IsEmpty())
        {
            // the composite describes movable bodies: the object needs a physics entity
            this->CreateOwnEntity(instTable, instTableRowIndex, "PhysicsProperty", "GraphicsProperty");
            return;
        }
        this->collideProperty->AddShapes(envId, transform, shapes);
    }

    // the graphics property attaches them, so that the grass renderer sees each one first
    zArray<Ptr<Graphics::Entity>> graphicsEntities =
        Util::SegmentedGfxUtil::CreateGraphics(graphics, transform, false);
    this->graphicsProperty->AddGraphics(envId, transform, graphicsEntities);
}

//------------------------------------------------------------------------------
zArray<Ptr<Graphics::Entity>> EnvEntityManager::GetGraphicsEntities(const zString& envId) const
{
    if (this->graphicsProperty.isvalid() && envId.IsValid() && this->graphicsProperty->HasGraphics(envId))
    {
        return this->graphicsProperty->GetGraphics(envId);
    }
    return zArray<Ptr<Graphics::Entity>>();
}

//------------------------------------------------------------------------------
//  The shared entity has no row of a category: it gets one of the scratch
//  table, so that it has attributes like any entity, and is marked as
//  environment so that savers and queries can tell it apart.
//------------------------------------------------------------------------------
void EnvEntityManager::CreateSharedEnvironmentEntity()
{
    if (this->environmentEntity.isvalid())
    {
        return;
    }
    this->graphicsProperty = Properties::EnvironmentGraphicsProperty::Create();
    this->collideProperty = Properties::EnvironmentCollideProperty::Create();

    this->environmentEntity = FactoryManager::Instance()->CreateEntity("Entity");
    CategoryManager::Entry dummy = CategoryManager::Instance()->CreateDummyInstance();
    this->environmentEntity->SetAttrTable(dummy.GetValues());
    this->environmentEntity->SetAttrTableRowIndex(dummy.GetRowIndex());
    this->environmentEntity->SetCategory(EnvironmentCategory);
    this->environmentEntity->AttachProperty(this->graphicsProperty);
    this->environmentEntity->AttachProperty(this->collideProperty);
    EntityManager::Instance()->AttachEntity(this->environmentEntity);
}

//------------------------------------------------------------------------------
Game::Entity* EnvEntityManager::CreateOwnEntity(Attr::AttributeTable* instTable, int instTableRowIndex,
                                                const char* firstProperty, const char* secondProperty)
{
    FactoryManager* factory = FactoryManager::Instance();
    Ptr<Game::Entity> entity = factory->CreateEntity("Entity");
    entity->SetCategory(EnvironmentCategory);
    entity->SetAttrTable(instTable);
    entity->SetAttrTableRowIndex(instTableRowIndex);
    entity->SetDispatcher(factory->CreateDispatcher());
    entity->SetEntityPool(Game::Entity::LivePool);
    entity->AttachProperty(factory->CreateProperty(firstProperty));
    entity->AttachProperty(factory->CreateProperty(secondProperty));
    EntityManager::Instance()->AttachEntity(entity);
    return entity;
}
}
