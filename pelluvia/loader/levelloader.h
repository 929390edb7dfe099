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
//  A level without a camera entity (no row of the "Camera" category) is seen
//  through the graphics level's default camera, placed at the default view
//  with a log line, so that a level under construction still shows itself.
//
//  A level that is missing or stored twice is fatal: the game cannot go on
//  with a world it cannot tell.
//------------------------------------------------------------------------------
#include "mathlib/bbox3.h"
#include "mathlib/matrix44.h"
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

    // the view of a level without a camera: from eye height, DefaultViewDistance south (+z)
    // of the level's centre, looking at the centre on the ground (y = 0, where the levels
    // stand; the height of a level's box says nothing about its floor)
    static matrix44 DefaultView(const vector3& center);
    static constexpr float DefaultViewDistance = 5.0f;
    static constexpr float EyeHeight = 1.7f;

    // the depth of a level's cell tree
    static constexpr int CellTreeDepth = 5;
};
}
