#pragma once
//------------------------------------------------------------------------------
//  Navigation::Server: the framework's navigation service, a reference-counted
//  singleton holding the current level's map. Only what the map loader needs
//  is here yet: the singleton and the current map.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "navigation/map.h"

namespace Navigation
{
class Server : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Navigation::Server);

public:
    // asserts that no server exists yet
    Server();
    ~Server() override;
    static Server* Instance();
    static bool HasInstance();

    // makes m the current map (not null), releasing the previous one
    void SetMap(Map* m);
    // the current map or null
    Map* GetMap() const;

private:
    static Server* Singleton;
    Ptr<Map> map;
};
}
