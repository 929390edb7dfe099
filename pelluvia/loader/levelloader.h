#pragma once
//------------------------------------------------------------------------------
//  Loader::LevelLoader: loads one level of the world database, reporting
//  into the loader server's progress display: the level's row of
//  "_Instance_Levels" gives the box, the active layers and the navigation
//  mesh; a physics level and a graphics level (cell tree of depth 5 over the
//  box, any height) become current; the level's instance rows are read, the
//  loader server's loaders turn them into the world, and the navigation map
//  follows.
//
//  A level that is missing or stored twice is fatal: the game cannot go on
//  with a world it cannot tell.
//------------------------------------------------------------------------------
#include "mathlib/bbox3.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Db2
{
class Database;
}

namespace Loader
{
class LevelLoader
{
public:
    static bool Load(const zString& levelName);
    // whether a database has what loading the level reads: "_Instance_Levels" with "Id",
    // "Center" and "Extents", and one row of the level; false with the reason. Used on a
    // game before it is opened.
    static bool CheckLevelTable(Db2::Database* db, const zString& levelName, zString& reason);

    // the level box from centre and extents, its height opened to -5000 .. 5000 so that
    // nothing placed above or below the designed volume falls out of the cell tree
    static bbox3 LevelBox(const vector3& center, const vector3& extents);
    // the active layers of a level row's "_Layers" text
    static zArray<zString> SplitLayers(const zString& layers);

    // the depth of a level's cell tree
    static constexpr int CellTreeDepth = 5;
};
}
