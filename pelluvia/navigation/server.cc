//------------------------------------------------------------------------------
//  navigation/server.cc
//------------------------------------------------------------------------------
#include "navigation/server.h"

// Keeps a single static pointer to the live navigation service, set by the constructor and cleared
// by the destructor, so a server must be constructed before Instance() is called.
FOUNDATION_IMPLEMENT_CLASS(Navigation::Server, "Navigation::Server", Foundation::RefCounted);

namespace Navigation
{
Server* Server::Singleton = 0;

Server::Server()
{
    z_assert(Singleton == 0);
    Singleton = this;
}

Server::~Server()
{
    z_assert(Singleton != 0);
    Singleton = 0;
}

Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

// Lets a caller test for a server first, since Instance() asserts when there is none.
bool Server::HasInstance()
{
    return 0 != Singleton;
}

void Server::SetMap(Map* m)
{
    z_assert(0 != m);
    this->map = m;
}

Map* Server::GetMap() const
{
    return this->map.isvalid() ? this->map.get() : nullptr;
}
}
