/*
 * Builds trees of level cells over one fixed box and checks which cell holds an entity, how the
 * counts per type add up through the tree, and what a level does when entities, its camera or its
 * whole tree change. Most tests take a level from NewLevel, attach shapes from NewShape, move them
 * with SetTransform and compare the holding cell with an expected depth or with a fresh search
 * from the root. CheckCounts recomputes the hierarchy counts from the pools, so a move that
 * forgets one ancestor shows up. A level from NewLevel already holds one active camera, so its
 * count over all types is 1 before any shape is attached.
 */
#include "graphics/cell.h"

#include <vector>

#include <gtest/gtest.h>

#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Graphics::Cell;
using Graphics::Entity;

// the level box of these tests: 16 by 16 units in x and z, 10 high
const bbox3 LevelBox(vector3(0.0f, 0.0f, 0.0f), vector3(8.0f, 5.0f, 8.0f));

// Counts the cell itself and then its subtree by recursion: a leaf gives 1, the root of a tree of
// depth 2 gives 1 + 4 = 5.
int CountCells(Cell* cell)
{
    int num = 1;
    for (int i = 0; i < cell->GetNumChildCells(); i++)
    {
        num += CountCells(cell->GetChildCell(i));
    }
    return num;
}

// Counts the steps up to the cell without a parent. The root has depth 0, so the leaves of a tree
// built with depth 3 have depth 2, one less than the number given to the builder.
int DepthOf(Cell* cell)
{
    int depth = 0;
    for (Cell* p = cell->GetParentCell(); p; p = p->GetParentCell())
    {
        depth++;
    }
    return depth;
}

// Checks every cell's counts against its own pools and its children, and that every pooled
// entity names the cell that holds it; returns the entities of the subtree per type.
void CheckCounts(Cell* cell, int counts[Entity::NumTypes])
{
    int total = 0;
    for (int type = 0; type < Entity::NumTypes; type++)
    {
        // Assigned and not added, so the caller may pass an uninitialized array; the sums of the
        // children are added on top further down.
        counts[type] = cell->GetNumEntities(type);
        for (int i = 0; i < cell->GetNumEntities(type); i++)
        {
            EXPECT_EQ(cell, cell->GetEntityAt(type, i)->GetCell());
        }
    }
    for (int i = 0; i < cell->GetNumChildCells(); i++)
    {
        int childCounts[Entity::NumTypes];
        CheckCounts(cell->GetChildCell(i), childCounts);
        for (int type = 0; type < Entity::NumTypes; type++)
        {
            counts[type] += childCounts[type];
        }
    }
    for (int type = 0; type < Entity::NumTypes; type++)
    {
        EXPECT_EQ(counts[type], cell->GetNumEntitiesInHierarchy(type)) << "type " << type;
        // The total can only be summed here, once the children's counts are in; before that
        // counts[type] covers this cell's own pools alone.
        total += counts[type];
    }
    EXPECT_EQ(total, cell->GetNumEntitiesInHierarchyAllTypes());
}

class CellTest : public gfxtest::GraphicsTest
{
};

// Each layer has four times the cells of the one above, so depth D gives (4^D - 1) / 3 cells: 1 +
// 4 + 16 = 21 for depth 3 and 1023 / 3 = 341 for depth 5.
TEST_F(CellTest, ATreeOfDepthDHasAQuarterOfFourToTheDMinusOneCells)
{
    const struct
    {
        int depth;
        int cells;
    } rows[] = {{1, 1}, {2, 5}, {3, 21}, {5, 341}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.depth);
        Ptr<Graphics::Level> level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        builder.Build(level, row.depth, LevelBox);
        EXPECT_EQ(row.cells, builder.GetNumCellsCreated());
        // Walking the tree as well as asking the builder shows that the cells it counted are
        // really linked below the root.
        EXPECT_EQ(row.cells, CountCells(level->GetRootCell()));
    }
}

// Depth 3 means two splits: 16 by 10 by 16 becomes 8 by 10 by 8 and then 4 by 10 by 4. Bit 0 of a
// child's index picks the upper half in x and bit 1 the upper half in z, so child 3 is the upper
// half in both.
TEST_F(CellTest, ChildrenSplitTheirParentInXAndZAndKeepTheWholeHeight)
{
    Ptr<Graphics::Level> level = this->NewLevel(3, LevelBox);
    Cell* root = level->GetRootCell();
    // child 1 lies beside child 0 along x, child 2 beside it along z
    const vector3 expectedMin[4] = {vector3(-8, -5, -8), vector3(0, -5, -8), vector3(-8, -5, 0), vector3(0, -5, 0)};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        Cell* child = root->GetChildCell(i);
        EXPECT_EQ(root, child->GetParentCell());
        // A tolerance of 0 works because halving 16 and 8 gives values that a float holds exactly.
        EXPECT_TRUE(child->GetBox().vmin.isequal(expectedMin[i], 0.0f));
        EXPECT_TRUE(child->GetBox().size().isequal(vector3(8, 10, 8), 0.0f));
        EXPECT_TRUE(child->GetTransform().translation().isequal(child->GetBox().center(), 0.0f));
        EXPECT_TRUE(child->GetChildCell(3)->GetBox().size().isequal(vector3(4, 10, 4), 0.0f));
        EXPECT_EQ(0, child->GetChildCell(3)->GetNumChildCells());
    }
}

// A unit box reaches half a unit around its position. At x 0.5 it spans 0 to 1, and touching the
// middle border with its minimum keeps it in the root; at x 3.5 it spans 3 to 4, and the leaf
// still takes it although its maximum touches the border. Containment is thus strict at the
// minimum and inclusive at the maximum.
TEST_F(CellTest, AnEntityLivesInTheSmallestCellThatStrictlyContainsItsBox)
{
    // leaves are 4 by 4; the level's inner borders run at -4, 0 and 4
    const struct
    {
        const char* what;
        vector3 pos;  // of a unit box
        int depth;    // of the cell that holds it
    } rows[] = {
        {"inside a leaf", vector3(2.0f, 0.0f, 2.0f), 2},
        {"across a leaf border", vector3(4.0f, 0.0f, 2.0f), 1},
        {"across the middle", vector3(0.0f, 0.0f, 2.0f), 0},
        {"outside the level", vector3(20.0f, 0.0f, 0.0f), 0},
        {"above the level", vector3(2.0f, 6.0f, 2.0f), 0},
        {"its minimum on a border", vector3(0.5f, 0.0f, 2.0f), 0},
        {"its maximum on a border", vector3(3.5f, 0.0f, 2.0f), 2},
    };
    Ptr<Graphics::Level> level = this->NewLevel(3, LevelBox);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Ptr<Entity> entity = this->NewShape(row.pos);
        level->AttachEntity(entity);
        ASSERT_NE(nullptr, entity->GetCell());
        EXPECT_EQ(row.depth, DepthOf(entity->GetCell()));
        // The root is exempt because it also takes what no cell contains, such as the box at x 20.
        EXPECT_TRUE((0 == row.depth) || entity->GetCell()->GetBox().contains(entity->GetBox()));
        level->RemoveEntity(entity);
        EXPECT_EQ(nullptr, entity->GetCell());
    }
}

TEST_F(CellTest, MovesKeepEveryCountAndPlaceTheEntityAsAFreshInsertWould)
{
    Ptr<Graphics::Level> level = this->NewLevel(3, LevelBox);
    std::vector<Ptr<Entity>> entities;
    for (int i = 0; i < 6; i++)
    {
        entities.push_back(this->NewShape(vector3(float(i) - 3.0f, 0.0f, 1.5f)));
        level->AttachEntity(entities.back());
    }
    // a walk through leaves, borders and outside the level
    const float xs[] = {-6.0f, -2.0f, 0.0f, 2.5f, 6.0f, 12.0f, 4.0f, -4.0f};
    for (int step = 0; step < 24; step++)
    {
        Entity* entity = entities[step % entities.size()];
        matrix44 m;
        // The z index runs three times as fast as the x index, which pairs the eight values
        // differently: step 1 gives (-2, 2.5), step 5 gives (12, -4). Each of the six entities
        // moves four times, to a different place each time.
        m.set_translation(vector3(xs[step % 8], 0.0f, xs[(step * 3) % 8]));
        entity->SetTransform(m);

        SCOPED_TRACE(step);
        // The search starts at the root and knows nothing of the entity's earlier cell, so it
        // gives the place a first insert would choose.
        EXPECT_EQ(level->GetRootCell()->FindEntityContainmentCell(entity), entity->GetCell());
        int counts[Entity::NumTypes];
        CheckCounts(level->GetRootCell(), counts);
        EXPECT_EQ(6, counts[Entity::Shape]);
        EXPECT_EQ(1, counts[Entity::Camera]);
    }
    for (Entity* entity : entities)
    {
        level->RemoveEntity(entity);
    }
    EXPECT_EQ(1, level->GetRootCell()->GetNumEntitiesInHierarchyAllTypes());
}

TEST_F(CellTest, AMoveClearsTheLinksOfAnEntityThatChangesCells)
{
    Ptr<Graphics::Level> level = this->NewLevel(3, LevelBox);
    Ptr<Entity> mover = this->NewShape(vector3(2.0f, 0.0f, 2.0f));
    level->AttachEntity(mover);
    mover->AddLink(Entity::CameraLink, level->GetCamera());

    matrix44 m;
    // The box now spans 1.7 to 2.7 in x, still inside the leaf from 0 to 4; the later move to -6
    // lands in the leaf from -8 to -4.
    m.set_translation(vector3(2.2f, 0.0f, 2.0f));
    mover->SetTransform(m);
    EXPECT_EQ(1, mover->GetNumLinks(Entity::CameraLink)) << "the same cell keeps the links";
    m.set_translation(vector3(-6.0f, 0.0f, 2.0f));
    mover->SetTransform(m);
    EXPECT_EQ(0, mover->GetNumLinks(Entity::CameraLink));
    level->RemoveEntity(mover);
}

TEST_F(CellTest, ALevelAttachesAnEntityOnceAndRemovesOnlyActiveOnes)
{
    Ptr<Graphics::Level> level = this->NewLevel(2, LevelBox);
    Ptr<Entity> entity = this->NewShape(vector3(2.0f, 0.0f, 2.0f));
    // Removing an entity that was never attached has no effect, and neither has the second attach
    // below: the shape count stays 1.
    level->RemoveEntity(entity);
    EXPECT_FALSE(entity->IsActive());

    level->AttachEntity(entity);
    Cell* cell = entity->GetCell();
    level->AttachEntity(entity);
    EXPECT_EQ(cell, entity->GetCell());
    EXPECT_EQ(1, level->GetRootCell()->GetNumEntitiesInHierarchy(Entity::Shape));
    EXPECT_TRUE(entity->IsActive());
    EXPECT_EQ(10000.0f, entity->GetMaxVisibleDistance());
    EXPECT_EQ(0.0f, entity->GetMinVisibleSize());

    level->RemoveEntity(entity);
    EXPECT_FALSE(entity->IsActive());
    EXPECT_EQ(0, level->GetRootCell()->GetNumEntitiesInHierarchy(Entity::Shape));
}

TEST_F(CellTest, ANewRootCellTakesTheDefaultCameraFromTheOldOne)
{
    Ptr<Graphics::Level> level = this->NewLevel(2, LevelBox);
    Graphics::CameraEntity* camera = level->GetCamera();
    ASSERT_EQ(level->GetDefaultCamera(), camera);
    // Once the tree is rebuilt this pointer is only compared and not read through, since nothing
    // in the test holds a reference to the old root.
    Cell* oldRoot = level->GetRootCell();
    EXPECT_EQ(1, oldRoot->GetNumEntitiesInHierarchy(Entity::Camera));

    Graphics::CellTreeBuilder builder;
    builder.Build(level, 3, LevelBox);
    EXPECT_NE(oldRoot, level->GetRootCell());
    EXPECT_EQ(camera, level->GetCamera());
    EXPECT_EQ(1, level->GetRootCell()->GetNumEntitiesInHierarchy(Entity::Camera));

    // Without a root cell the level has no current camera either, and the one it had is
    // deactivated.
    level->SetRootCell(0);
    EXPECT_EQ(nullptr, level->GetCamera());
    EXPECT_FALSE(camera->IsActive());
}

// Each misuse must stop at an assertion, matched by its condition and source file, so rewording
// such a condition in cell.cc or level.cc needs the same change here.
TEST_F(CellTest, TreeMisuseIsFatal)
{
    Ptr<Cell> cell = Cell::Create();
    EXPECT_ENGINE_DEATH(cell->BeginChildCells(0), testenv::AssertionRegex("num > 0", "graphics/cell.cc"));
    // Two children are announced and none is set, so ending at once meets an empty slot.
    cell->BeginChildCells(2);
    EXPECT_ENGINE_DEATH(cell->EndChildCells(), testenv::AssertionRegex("this->childCellArray[i] != 0", "graphics/cell.cc"));
    EXPECT_ENGINE_DEATH(cell->UpdateNumEntitiesInHierarchy(3, 1),
                        testenv::AssertionRegex("(type >= 0) && (type < Entity::NumTypes)", "graphics/cell.cc"));
    // No entity was ever put into this cell, so its count is 0 and a change of -1 would take it
    // below zero.
    EXPECT_ENGINE_DEATH(cell->UpdateNumEntitiesInHierarchy(0, -1),
                        testenv::AssertionRegex("this->numEntitiesInHierarchyAllTypes >= 0", "graphics/cell.cc"));

    Ptr<Graphics::Level> level = this->NewLevel(2, LevelBox);
    Ptr<Entity> entity = this->NewShape(vector3(2.0f, 0.0f, 2.0f));
    level->AttachEntity(entity);
    // The entity sits in a cell of the level's tree, so this unrelated cell may neither attach it
    // a second time nor remove it.
    EXPECT_ENGINE_DEATH(cell->AttachEntity(entity), testenv::AssertionRegex("entity->GetCell() == 0", "graphics/cell.cc"));
    EXPECT_ENGINE_DEATH(cell->RemoveEntity(entity), testenv::AssertionRegex("entity->GetCell() == this", "graphics/cell.cc"));
    level->RemoveEntity(entity);

    Ptr<Graphics::Level> bare = Graphics::Level::Create();
    EXPECT_ENGINE_DEATH(bare->AttachEntity(entity), testenv::AssertionRegex("this->rootCell != 0", "graphics/level.cc"));
    level->SetCamera(0);
    EXPECT_ENGINE_DEATH(level->UpdateVisibility(), testenv::AssertionRegex("this->curCamera != 0", "graphics/level.cc"));
}
}
