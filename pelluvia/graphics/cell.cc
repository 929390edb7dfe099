/*
 * Forms a tree of boxes that sorts entities by place, so that an observer finds what it sees
 * without testing them all. InsertEntity climbs and then descends to the cell that holds the
 * entity's box; attaching and removing carry the change in number up to the root. UpdateLinks
 * walks down, cutting off branches that are out of view or lack the wanted type, and links
 * observer and entity both ways; ClearLinks takes the links away again. The tree is built with
 * BeginChildCells, SetChildCell and EndChildCells before entities are inserted.
 */
#include "graphics/cell.h"

#include "graphics/serverlink.h"
#include "mathlib/zrandom.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::Cell, "Graphics::Cell", Foundation::RefCounted);

namespace Graphics
{
Cell::Cell() :
    parentCell(0),
    numEntitiesInHierarchyAllTypes(0)
{
    // three draws: the first gives blue, the third red
    const float b = float(zRandom::Next()) / 32767.0f;
    const float g = float(zRandom::Next()) / 32767.0f;
    const float r = float(zRandom::Next()) / 32767.0f;
    this->debugColor.set(r, g, b, 0.1f);
    for (int type = 0; type < Entity::NumTypes; type++)
    {
        this->numEntitiesInHierarchy[type] = 0;
    }
}

Cell::~Cell()
{
    // The children go first: the entities they still hold count in this cell too.
    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        this->childCellArray[i] = 0;
    }
    for (int type = 0; type < Entity::NumTypes; type++)
    {
        zArray<Ptr<Entity>>& pool = this->entityPool[type];
        for (int i = 0; i < pool.Size(); i++)
        {
            this->UpdateNumEntitiesInHierarchy(type, -1);
            // Called before the pool lets go of the entity, since that reference may be the last.
            pool[i]->OnRemoveFromCell();
            pool[i] = 0;
        }
        pool.Clear();
    }
    // Fails when a child cell is still referenced elsewhere and holds entities, as those remain in
    // the count.
    z_assert(0 == this->numEntitiesInHierarchyAllTypes);
}

void Cell::OnAttachToLevel(Level* level)
{
    // Merely forwards the call down the tree; the cell keeps no pointer to the level and does not
    // tell its entities.
    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        this->childCellArray[i]->OnAttachToLevel(level);
    }
}

void Cell::OnRemoveFromLevel()
{
    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        this->childCellArray[i]->OnRemoveFromLevel();
    }
}

void Cell::InsertEntity(Entity* entity)
{
    Cell* cell = this->FindEntityContainmentCell(entity);
    z_assert(cell);
    cell->AttachEntity(entity);
}

void Cell::AttachEntity(Entity* entity)
{
    z_assert(entity);
    z_assert(entity->GetCell() == 0);
    entity->OnAttachToCell(this);
    const int type = entity->GetType();
    // The pool's reference keeps the entity alive. The type picks pool and counter, so it must not
    // change while the entity is attached.
    this->entityPool[type].Append(entity);
    this->UpdateNumEntitiesInHierarchy(type, +1);
}

void Cell::RemoveEntity(Entity* entity)
{
    z_assert(entity);
    z_assert(entity->GetCell() == this);
    // the pool's count may be the last one: the entity stays alive until it is out
    Ptr<Entity> keep(entity);
    entity->OnRemoveFromCell();
    const int type = entity->GetType();
    zArray<Ptr<Entity>>::iterator iter = this->entityPool[type].Find(keep);
    z_assert(0 != iter);
    this->UpdateNumEntitiesInHierarchy(type, -1);
    // The entity may be destroyed when keep goes out of scope, so a caller holding a bare pointer
    // must not use it afterwards.
    this->entityPool[type].Erase(iter);
}

Cell* Cell::FindEntityContainmentCell(Entity* entity)
{
    const bbox3& entityBox = entity->GetBox();

    // up until a cell holds the box; the root is never left, even when it does not
    Cell* cell = this;
    while (cell->parentCell && !cell->box.contains(entityBox))
    {
        cell = cell->parentCell;
    }

    // down while a child holds it, the first such child in index order
    bool descended = true;
    while (descended)
    {
        descended = false;
        for (int i = 0; i < cell->childCellArray.Size(); i++)
        {
            Cell* child = cell->childCellArray[i].get_unsafe();
            // A box that reaches across two children fits in neither and stays with the parent.
            if (child->box.contains(entityBox))
            {
                cell = child;
                descended = true;
                break;
            }
        }
    }
    return cell;
}

void Cell::UpdateNumEntitiesInHierarchy(int type, int delta)
{
    z_assert((type >= 0) && (type < Entity::NumTypes));
    this->numEntitiesInHierarchyAllTypes += delta;
    this->numEntitiesInHierarchy[type] += delta;
    z_assert(this->numEntitiesInHierarchyAllTypes >= 0);
    // An entity attached two levels below the root adds 1 to its own cell, to the one between and
    // to the root. A zero therefore means that the whole branch is empty, which ClearLinks and
    // UpdateLinks rely on.
    for (Cell* p = this->parentCell; p; p = p->parentCell)
    {
        p->numEntitiesInHierarchyAllTypes += delta;
        p->numEntitiesInHierarchy[type] += delta;
        z_assert(p->numEntitiesInHierarchyAllTypes >= 0);
    }
}

Entity* Cell::GetEntityAt(int type, int index) const
{
    z_assert(entityPool[type][index] != 0);
    return this->entityPool[type][index].get_unsafe();
}

void Cell::BeginChildCells(int num)
{
    z_assert(num > 0);
    z_assert(0 == this->childCellArray.Size());
    this->childCellArray.SetSize(num);
}

void Cell::SetChildCell(int index, Cell* cell)
{
    z_assert(cell);
    z_assert(this->childCellArray[index] == 0);
    z_assert(0 != cell);
    // Entities the child already holds are not added to the counts here, yet removing them later
    // would lower those counts; hence the tree comes first and the entities after.
    cell->parentCell = this;
    this->childCellArray[index] = cell;
}

void Cell::EndChildCells()
{
    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        // The walks over the tree call into the children without a null check, so a slot left
        // empty has to be caught here.
        z_assert(this->childCellArray[i] != 0);
    }
}

Cell* Cell::GetChildCell(int index) const
{
    z_assert(childCellArray[index] != 0);
    return this->childCellArray[index].get_unsafe();
}

void Cell::ClearLinks()
{
    if (0 == this->numEntitiesInHierarchyAllTypes)
    {
        return;
    }
    for (int type = 0; type < Entity::NumTypes; type++)
    {
        const zArray<Ptr<Entity>>& pool = this->entityPool[type];
        for (int i = 0; i < pool.Size(); i++)
        {
            // UpdateLinks adds links and removes none, so those of the last pass have to be taken
            // away here.
            pool[i]->ClearLinks(Entity::CameraLink);
            pool[i]->ClearLinks(Entity::LightLink);
        }
    }
    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        this->childCellArray[i]->ClearLinks();
    }
}

void Cell::UpdateLinks(Entity* observerEntity, int entityType, int linkType, int clipStatus)
{
    z_assert(observerEntity);
    z_assert((entityType >= 0) && (entityType < Entity::NumTypes));
    if (0 == this->numEntitiesInHierarchy[entityType])
    {
        return;
    }
    ServerLink::CountVisitedCell(linkType);

    // InvalidClipStatus means no result is known yet. Clipped says nothing about a single child,
    // so the box is tested again. Inside is taken over from the parent without a test, which
    // requires child boxes to lie within their parent's.
    if ((Entity::InvalidClipStatus == clipStatus) || (Entity::Clipped == clipStatus))
    {
        clipStatus = observerEntity->GetBoxClipStatus(this->box);
    }
    if (Entity::Outside == clipStatus)
    {
        ServerLink::CountOutsideCell(linkType);
        return;
    }
    ServerLink::CountVisibleCell(linkType);

    // a camera looking for shapes also finds those whose shadows reach into the view
    const bool cameraSeesShapes = (Entity::CameraLink == linkType) && (Entity::Shape == entityType);
    const zArray<Ptr<Entity>>& pool = this->entityPool[entityType];
    for (int i = 0; i < pool.Size(); i++)
    {
        Entity* e = pool[i].get_unsafe();
        if (!e->GetVisible() || !e->TestLodVisibility())
        {
            continue;
        }
        if (Entity::Inside == clipStatus)
        {
            // The cell is wholly in view, so its entities are linked without testing their own
            // boxes.
            observerEntity->AddLink(linkType, e);
            e->AddLink(linkType, observerEntity);
            e->SetRenderFlag(zRenderContext::ShadowVisible, true);
            e->SetRenderFlag(zRenderContext::ShapeVisible, true);
            ServerLink::CountLinkedEntity(entityType, linkType);
        }
        else
        {
            const bbox3& testBox = cameraSeesShapes ? e->GetShadowBox() : e->GetBox();
            if (Entity::Outside == observerEntity->GetBoxClipStatus(testBox))
            {
                continue;
            }
            observerEntity->AddLink(linkType, e);
            e->AddLink(linkType, observerEntity);
            if (cameraSeesShapes)
            {
                // drawn only when its own box is in view; its shadow in any case
                e->SetRenderFlag(zRenderContext::ShadowVisible, true);
                // A shape just outside the view whose shadow falls into it is linked with
                // ShadowVisible true and ShapeVisible false.
                const bool shapeSeen = Entity::Outside != observerEntity->GetBoxClipStatus(e->GetBox());
                e->SetRenderFlag(zRenderContext::ShapeVisible, shapeSeen);
            }
            ServerLink::CountLinkedEntity(entityType, linkType);
        }
    }

    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        this->childCellArray[i]->UpdateLinks(observerEntity, entityType, linkType, clipStatus);
    }
}

void Cell::RenderDebug()
{
    for (int type = 0; type < Entity::NumTypes; type++)
    {
        // Cameras are left out. There is no test for visibility or view here, so the call reaches
        // entities that UpdateLinks would skip.
        if (Entity::Camera == type)
        {
            continue;
        }
        const zArray<Ptr<Entity>>& pool = this->entityPool[type];
        for (int i = 0; i < pool.Size(); i++)
        {
            pool[i]->RenderDebug();
        }
    }
    for (int i = 0; i < this->childCellArray.Size(); i++)
    {
        this->childCellArray[i]->RenderDebug();
    }
}
}
