/*
 * Builds the cells top down by recursion, takes each cell's box from its quad-tree node, and hands
 * the finished root to the level.
 */
#include "graphics/celltreebuilder.h"

#include "graphics/cell.h"
#include "graphics/level.h"

namespace Graphics
{
CellTreeBuilder::CellTreeBuilder() :
    numCellsCreated(0)
{
}

void CellTreeBuilder::Build(Level* level, int depth, const bbox3& box)
{
    z_assert(level);
    this->Initialize((unsigned char)depth, box);
    this->numCellsCreated = 0;
    Ptr<Cell> root = this->CreateCell(0, 0, 0, 0);
    level->SetRootCell(root);
}

Cell* CellTreeBuilder::CreateCell(Cell* /*parent: SetChildCell links the child*/, int level, int col, int row)
{
    Cell* cell = Cell::Create();
    const zQuadTree::Node& node = this->GetNode((unsigned char)level, (unsigned short)col, (unsigned short)row);
    const bbox3& nodeBox = node.Box();
    matrix44 m;
    m.translate(nodeBox.center());
    cell->SetTransform(m);
    cell->SetBox(nodeBox);
    this->numCellsCreated++;

    // With depth 3, levels 0 and 1 get children and the cells of level 2 stay leaves.
    if ((level + 1) < this->GetDepth())
    {
        cell->BeginChildCells(4);
        for (int i = 0; i < 4; i++)
        {
            // Bit 0 of i picks the column and bit 1 the row: child 3 of column 1, row 0 is column
            // 3, row 1.
            Cell* child = this->CreateCell(cell, level + 1, col * 2 + (i & 1), row * 2 + ((i & 2) >> 1));
            cell->SetChildCell(i, child);
        }
        cell->EndChildCells();
    }
    return cell;
}
}
