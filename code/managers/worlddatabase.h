#pragma once
//------------------------------------------------------------------------------
//  The world database as the game's managers ask it: a world without one of
//  the optional tables is a world with none of those rows.
//------------------------------------------------------------------------------
#include "db2/database.h"
#include "db2/server.h"

namespace Managers::WorldDatabase
{
// the open world database has the table; false where no database is open
inline bool HasTable(const char* name)
{
    return Db2::Server::HasInstance() && Db2::Server::Instance()->GetDatabase() &&
           Db2::Server::Instance()->GetDatabase()->HasTable(name);
}
}
