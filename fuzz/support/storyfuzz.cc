/*
 * Sets up one game world per process and checks that story records survive being saved and loaded.
 * OpenWorld copies the database, opens both servers on it, attaches the managers and registers the
 * teardown. CheckRoundTrip then turns an object into text, has ReadRecord build a new object from
 * it, and compares that object's text with the first. A mismatch ends in Finding, which aborts.
 */
#include "storyfuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "db2/server.h"
#include "fuzzinput.h"
#include "game/entity.h"
#include "game/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "story/action.h"
#include "story/actionreader.h"
#include "story/condition.h"

namespace storyfuzz
{
namespace
{
// the world's objects, held to the end of the process
Ptr<Db2::Server> dbServer;
Ptr<Game::Server> gameServer;

// an entity the reader finds only as a database row: a bare entity on the row, as the
// entity tests make them (the game's blueprints would bring graphics and physics)
Game::Entity* CreateBareEntity(const zString& category, Attr::AttributeTable* table, int row, int pool)
{
    Game::Entity* entity = Game::Entity::Create();
    entity->SetCategory(category);
    entity->SetAttrTable(table);
    entity->SetAttrTableRowIndex(row);
    entity->SetEntityPool(pool);
    return entity;
}

// the world goes before the kernel does (the kernel's own end was registered before this one)
void CloseWorld()
{
    // Entities are removed while the manager and the database are still open, since each one
    // refers to a row of an attribute table.
    Managers::EntityManager::Instance()->RemoveAllEntities();
    gameServer->Close();
    gameServer = 0;
    dbServer->CloseDatabase();
    dbServer = 0;
    Managers::EntityManager::SetEntityCreator(nullptr);
}

// abort skips the atexit handlers, so CloseWorld does not run after a finding.
[[noreturn]] void Finding(const char* from, const char* what, const zString& first, const zString& second)
{
    fprintf(stderr, "storyfuzz: %s: %s\n  written: %s\n  then:    %s\n", from, what, first.Get(), second.Get());
    abort();
}
}

const char* WorldDatabasePath()
{
    return BRINHOLT_FUZZ_WORLD_DB;
}

void OpenWorld()
{
    // The game server pointer doubles as the mark that the world exists, so later calls return at
    // once.
    if (gameServer.isvalid())
    {
        return;
    }
    const std::string copy = fuzz::Folder() + "world.db4";
    if (!Db2::Server::ReplaceFileWithCopy(WorldDatabasePath(), copy.c_str()))
    {
        fprintf(stderr, "storyfuzz: cannot copy the world database %s\n", WorldDatabasePath());
        abort();
    }
    dbServer = Db2::Server::Create();
    gameServer = Game::Server::Create();
    if (!dbServer->OpenDatabase(copy.c_str()) || !gameServer->Open())
    {
        fprintf(stderr, "storyfuzz: cannot open the world %s\n", copy.c_str());
        abort();
    }
    gameServer->AttachManager(Managers::CategoryManager::Create());
    gameServer->AttachManager(Managers::EntityManager::Create());
    Managers::EntityManager::SetEntityCreator(&CreateBareEntity);
    atexit(CloseWorld);
}

zString Written(Foundation::RefCounted* object)
{
    Story::ActionReader writer;
    if (object->IsA(Actions::Action::RTTI))
    {
        static_cast<Actions::Action*>(object)->Write(writer);
    }
    else
    {
        // Whatever is not an Action is cast unchecked, so callers may pass only actions and
        // conditions.
        static_cast<Conditions::Condition*>(object)->Write(writer);
    }
    return writer.GetText();
}

Ptr<Foundation::RefCounted> ReadRecord(const zString& text)
{
    Story::ActionReader reader;
    reader.SetText(text);
    Ptr<Foundation::RefCounted> read = reader.ReadAction().get_unsafe();
    // Only this exact failure text leads to a second try as a condition, so it must match the
    // reader's wording. An action that fails for another reason stays null. The text is set again
    // so that the condition is read from its start.
    if (!read.isvalid() && reader.GetFailure() == "action reader: wrong action type")
    {
        reader.SetText(text);
        read = reader.ReadCondition().get_unsafe();
    }
    return read;
}

void CheckRoundTrip(Foundation::RefCounted* object, const char* from)
{
    const zString first = Written(object);
    Ptr<Foundation::RefCounted> again = ReadRecord(first);
    if (!again.isvalid())
    {
        Story::ActionReader reader;
        reader.SetText(first);
        Finding(from, "the program does not read back what it wrote", first, zString());
    }
    const zString second = Written(again);
    // The baseline is the object's own first writing, not the text it was read from, so input that
    // is merely formatted differently is no finding.
    if (!(first == second))
    {
        Finding(from, "what was read back is written otherwise", first, second);
    }
}
}
