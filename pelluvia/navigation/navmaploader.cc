//------------------------------------------------------------------------------
//  navigation/navmaploader.cc
//------------------------------------------------------------------------------
#include "navigation/navmaploader.h"

#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "navigation/server.h"

namespace Navigation
{
zString NavMapLoader::MapFileName(const zString& levelName)
{
    zString filename("export:navigation/");
    filename.Append(levelName);
    filename.Append(".map");
    return filename;
}

//------------------------------------------------------------------------------
//  A refused map file falls back to the mesh as a missing one does: both
//  leave the level without a usable generated map. A mesh that the level
//  names but that is not there is a data error that stops the program; a
//  malformed one is logged and the level runs without a map, because a
//  character that walks in straight lines is better than no game.
//------------------------------------------------------------------------------
Ptr<Map> NavMapLoader::LoadMap(const zString& levelName, const zString& navMeshName)
{
    Ptr<Map> map = Map::Create();
    if (map->Load(MapFileName(levelName)))
    {
        return map;
    }
    map = nullptr;
    if (navMeshName.IsValid())
    {
        if (!zFileServer2::Instance()->FileExists(navMeshName))
        {
            FatalError("NavMapLoader::Load(): failed load load nav mesh '%s'!", navMeshName.Get());
        }
        map = Map::Create();
        if (!map->LoadFromMesh(navMeshName))
        {
            LogPrintf("NavMapLoader::Load(): level '%s' runs without a navigation map!\n", levelName.Get());
            map = nullptr;
        }
    }
    return map;
}

bool NavMapLoader::Load(const zString& levelName, const zString& navMeshName)
{
    Ptr<Map> map = LoadMap(levelName, navMeshName);
    if (map.isvalid())
    {
        Server::Instance()->SetMap(map);
    }
    return true;
}
}
