#pragma once
//------------------------------------------------------------------------------
//  Graphics::Cell: one node of a graphics level's cell tree, a quad tree over
//  the level's volume. A cell holds, per entity type, the entities whose boxes
//  fit in it but in none of its children; an entity across a border stays in
//  the smallest common ancestor, one outside the root box in the root.
//
//  Every cell counts the entities in itself and below it, per type, so that
//  each frame's link update skips whole subtrees holding nothing of the type
//  it looks for, before any box test. Cells own their children and their
//  entities (one count each); an entity's cell pointer names the cell that
//  holds it. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "graphics/entity.h"
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"

namespace Graphics
{
class Level;

class Cell : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Cell);

public:
    // a leaf at the origin with a random debug colour
    Cell();
    // lets the entities still in the pools go; fatal when the counts do not come out at 0
    ~Cell() override;

    //--- virtual operations after the base's -------------------------------------------
    // the cell tree became the level's; passed to every child
    virtual void OnAttachToLevel(Level* level);
    // the cell tree left its level; passed to every child
    virtual void OnRemoveFromLevel();

    //--- entities ------------------------------------------------------------------------
    // puts the entity into the smallest cell, from this one, that contains its box
    void InsertEntity(Entity* entity);
    // puts the entity into this very cell; fatal when it is in a cell already
    void AttachEntity(Entity* entity);
    // takes the entity out of this cell (its links are cleared); fatal when it is elsewhere
    void RemoveEntity(Entity* entity);
    // the smallest cell that contains the entity's box, walking up from this cell as far as
    // needed (never above the root) and then down
    Cell* FindEntityContainmentCell(Entity* entity);
    // adds delta to the counts of this cell and every ancestor
    void UpdateNumEntitiesInHierarchy(int type, int delta);
    // entities of a type in this very cell
    int GetNumEntities(int type) const;
    Entity* GetEntityAt(int type, int index) const;
    // entities in this cell and below it, of one type and of all types
    int GetNumEntitiesInHierarchy(int type) const;
    int GetNumEntitiesInHierarchyAllTypes() const;

    //--- tree ----------------------------------------------------------------------------
    // sizes the child array; fatal for num < 1 or when it has children already
    void BeginChildCells(int num);
    // fatal for null and for a slot filled already
    void SetChildCell(int index, Cell* cell);
    // fatal while a slot is empty
    void EndChildCells();
    int GetNumChildCells() const;
    Cell* GetChildCell(int index) const;
    // null for the root
    Cell* GetParentCell() const;

    //--- placement -------------------------------------------------------------------------
    void SetBox(const bbox3& b);
    const bbox3& GetBox() const;
    void SetTransform(const matrix44& m);
    const matrix44& GetTransform() const;
    const vector4& GetDebugColor() const;

    //--- the per-frame visibility pass -------------------------------------------------------
    // empties both link arrays of every entity in this cell and below
    void ClearLinks();
    // links observerEntity with the entities of entityType it reaches in this cell and below,
    // starting from what is known of this cell's clip status
    void UpdateLinks(Entity* observerEntity, int entityType, int linkType, int clipStatus);
    // draws the debug boxes of the shape and light entities in this cell and below
    void RenderDebug();

private:
    Cell* parentCell;  // not owned; null for the root
    zFixedArray<Ptr<Cell>> childCellArray;
    matrix44 transform;
    bbox3 box;
    vector4 debugColor;
    int numEntitiesInHierarchyAllTypes;
    int numEntitiesInHierarchy[Entity::NumTypes];
    zArray<Ptr<Entity>> entityPool[Entity::NumTypes];
};

//------------------------------------------------------------------------------
inline int Cell::GetNumEntities(int type) const
{
    return this->entityPool[type].Size();
}

inline int Cell::GetNumEntitiesInHierarchy(int type) const
{
    return this->numEntitiesInHierarchy[type];
}

inline int Cell::GetNumEntitiesInHierarchyAllTypes() const
{
    return this->numEntitiesInHierarchyAllTypes;
}

inline int Cell::GetNumChildCells() const
{
    return this->childCellArray.Size();
}

inline Cell* Cell::GetParentCell() const
{
    return this->parentCell;
}

inline void Cell::SetBox(const bbox3& b)
{
    this->box = b;
}

inline const bbox3& Cell::GetBox() const
{
    return this->box;
}

inline void Cell::SetTransform(const matrix44& m)
{
    this->transform = m;
}

inline const matrix44& Cell::GetTransform() const
{
    return this->transform;
}

inline const vector4& Cell::GetDebugColor() const
{
    return this->debugColor;
}
}
