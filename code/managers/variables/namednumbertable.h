#pragma once
//------------------------------------------------------------------------------
//  Managers::NamedNumberTable: how the counters and the random numbers keep
//  their named integers in the game database: a table keyed by the framework
//  attribute "Id" (the name) with one int column for the value.
//
//  Saving writes one row per name; rows of other names stay. Loading reads
//  every row into the dictionary, setting the value of a name it holds
//  already (a level change reads back what the leave just wrote). A game
//  database without the table is a new game: nothing is read. A table that
//  cannot be opened is the fatal error the caller names (the game database
//  is the game's own); a table from a damaged save that lacks one of the two
//  columns is logged and read as empty. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attrid.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Managers
{
class NamedNumberTable
{
public:
    using Numbers = zDictionary<zString, int>;

    // writes the numbers into the table; failure: the fatal error of that text
    static void Save(const char* tableName, const Attr::AttrId& valueAttr, const Numbers& numbers,
                     const char* failure);
    // reads the table into the numbers; failure: the fatal error of that text
    static void Load(const char* tableName, const Attr::AttrId& valueAttr, Numbers& numbers, const char* failure);
    // the value of the name, added when the name is new (a dictionary may hold a key twice)
    static void Set(Numbers& numbers, const zString& name, int value);
};
}
