#pragma once
//------------------------------------------------------------------------------
//  Graphics::CellTreeBuilder: builds a level's cell tree over an engine quad
//  tree: every quad-tree node becomes a cell with four children down to the
//  given depth, each covering its square of the level box in x and z and the
//  whole height in y. A tree of depth d has (4^d - 1) / 3 cells.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/bbox3.h"
#include "util/zquadtree.h"

namespace Graphics
{
class Cell;
class Level;

class CellTreeBuilder : public zQuadTree
{
public:
    CellTreeBuilder();

    // builds a tree of depth levels over box and makes it level's root cell; fatal for a
    // depth below 1
    void Build(Level* level, int depth, const bbox3& box);
    // cells made by the last Build
    int GetNumCellsCreated() const;

private:
    // the cell of quad-tree node (level, col, row) with its subtree
    Cell* CreateCell(Cell* parent, int level, int col, int row);

    int numCellsCreated;
};

//------------------------------------------------------------------------------
inline int CellTreeBuilder::GetNumCellsCreated() const
{
    return this->numCellsCreated;
}
}
