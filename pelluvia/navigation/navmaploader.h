#pragma once
//------------------------------------------------------------------------------
//  Navigation::NavMapLoader: the level loader's entry to the navigation map.
//  A level's map is "export:navigation/<level>.map"; while that file does not
//  exist (maps are generated from the level's physics late), the map is built
//  from the level's navigation mesh instead. The map goes to the navigation
//  server; without either the server keeps the map it has (none after the
//  previous level's clean-up, so paths become straight lines).
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "navigation/map.h"
#include "util/zstring.h"

namespace Navigation
{
class NavMapLoader
{
public:
    // loads the level's map (or builds it from navMeshName when not empty) and hands it
    // to the navigation server; a mesh that cannot be opened is fatal, a malformed map
    // or mesh is logged and the level runs without a map; always true
    static bool Load(const zString& levelName, const zString& navMeshName);
    // the map Load hands on: from the file, else from the mesh; null when neither gives one
    static Ptr<Map> LoadMap(const zString& levelName, const zString& navMeshName);
    // "export:navigation/<level>.map"
    static zString MapFileName(const zString& levelName);
};
}
