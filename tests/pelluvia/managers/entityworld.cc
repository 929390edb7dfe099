/*
 * Sets up a small database-backed world before each entity test and takes it down afterwards, and
 * supplies a property that writes the calls it receives into a log. Setup first writes SQL to a
 * fresh file through SQLite directly, then opens that file with the database server, then attaches
 * the two managers to an open game server. The entity manager is given functions from here that
 * answer focus questions and build entities without properties. Those hooks and the two focus
 * pointers outlive a single test, so setup installs them and teardown clears them. Helpers create
 * entities on new rows and read the file back through a separate connection.
 */
#include "entityworld.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "db2/server.h"
#include "file/zfileserver2.h"
#include "message/msg.h"
#include "support/testenv.h"

FOUNDATION_IMPLEMENT_CLASS(entityworld::RecordingProperty, "entityworld::RecordingProperty", Game::Property);

namespace entityworld
{
// These do not own the entity. A test points them at one it made, and both setup and teardown
// reset them so that no test starts with a pointer left by another.
Game::Entity* CameraFocus = nullptr;
Game::Entity* InputFocus = nullptr;

namespace
{
Game::Entity* CameraFocusQuery()
{
    return CameraFocus;
}

Game::Entity* InputFocusQuery()
{
    return InputFocus;
}

// a guid blob whose last byte is n
std::string GuidHex(int n)
{
    char tail[8];
    // The prefix holds 15 bytes, so two more digits make 16: n = 1 gives "01". Keep n within 0 to
    // 255, since 256 would give "100" and an odd digit count, which SQLite rejects in a blob
    // literal.
    std::snprintf(tail, sizeof(tail), "%02X", n);
    return std::string("X'2C803D9E7F30614CBD0E9F807B6C5D") + tail + "'";
}

// a transform blob with the translation (x, 0, z), x and z small whole numbers
std::string TransformHex(int x, int z)
{
    auto f = [](int v) {
        float value = static_cast<float>(v);
        unsigned char bytes[4];
        // Copies the float's bytes in memory order, so on a little-endian machine 1 becomes
        // "0000803F" and 2 becomes "00000040", matching the byte order of the constants below.
        std::memcpy(bytes, &value, 4);
        char hex[9];
        std::snprintf(hex, sizeof(hex), "%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3]);
        return std::string(hex);
    };
    // Sixteen floats: the literal holds the first three rows of an identity matrix, and the last
    // row is x, 0, z, 1. For (1, 2) that row reads 0000803F 00000000 00000040 0000803F.
    return "X'0000803F000000000000000000000000000000000000803F000000000000000000000000000000000000803F00000000" +
           f(x) + "00000000" + f(z) + "0000803F'";
}
}

//------------------------------------------------------------------------------
RecordingProperty* RecordingProperty::Make(const std::string& name, CallLog* log, int pools)
{
    RecordingProperty* prop = Create();
    prop->name = name;
    prop->log = log;
    prop->pools = pools;
    return prop;
}

void RecordingProperty::Note(const char* call)
{
    // The log is null unless Make or the test sets it, and then nothing is recorded. With the name
    // "a", the call "start" is logged as "a.start".
    if (nullptr != this->log)
    {
        this->log->push_back(this->name + "." + call);
    }
}

int RecordingProperty::GetActiveEntityPools() const
{
    return this->pools;
}

void RecordingProperty::HandleMessage(Message::Msg* msg)
{
    // The entry is the message's class name, written before the base class handles the message, so
    // it precedes anything logged as a result.
    this->Note(msg->GetRtti()->GetName().Get());
    Game::Property::HandleMessage(msg);
}

void RecordingProperty::SetupDefaultAttributes()
{
    for (const Attr::AttrId& id : this->attrs)
    {
        this->GetEntity()->AddAttr(id);
    }
}

void RecordingProperty::SetupCallbacks()
{
    this->Note("setupcallbacks");
    // The list is picked by the entity's state at the moment of this call, so a test has to fill
    // the lists beforehand.
    const auto& kinds = this->GetEntity()->IsLive() ? this->liveCallbacks : this->sleepingCallbacks;
    for (Game::Property::CallbackType kind : kinds)
    {
        this->GetEntity()->RegisterPropertyCallback(this, kind);
    }
}

void RecordingProperty::OnActivate()
{
    Game::Property::OnActivate();
    // Noted after the base class has activated, while OnDeactivate notes before the base class
    // deactivates, so both entries fall within the base class's active span.
    this->Note("activate");
}

void RecordingProperty::OnDeactivate()
{
    this->Note("deactivate");
    Game::Property::OnDeactivate();
}

void RecordingProperty::OnLoad()
{
    this->Note("load");
}

void RecordingProperty::OnStart()
{
    this->Note("start");
}

void RecordingProperty::OnSave()
{
    this->Note("save");
}

void RecordingProperty::OnBeginFrame()
{
    this->Note("beginframe");
    if (this->duringBeginFrame)
    {
        // The action is copied out and the member cleared before the call. A nested frame
        // therefore cannot run it twice, and an action that sets a new one for the next frame does
        // not have it wiped afterwards.
        std::function<void()> action = this->duringBeginFrame;
        this->duringBeginFrame = nullptr;
        action();
    }
}

void RecordingProperty::OnMoveBefore()
{
    this->Note("movebefore");
}

void RecordingProperty::OnMoveAfter()
{
    this->Note("moveafter");
}

void RecordingProperty::OnRender()
{
    this->Note("render");
}

void RecordingProperty::OnRenderDebug()
{
    this->Note("renderdebug");
}

void RecordingProperty::OnLoseActivity()
{
    this->Note("loseactivity");
}

void RecordingProperty::OnGainActivity()
{
    this->Note("gainactivity");
}

void RecordingProperty::OnConvertToLive()
{
    this->Note("converttolive");
}

void RecordingProperty::OnConvertToSleeping()
{
    this->Note("converttosleeping");
}

//------------------------------------------------------------------------------
Game::Entity* CreateBareEntity(const zString& category, Attr::AttributeTable* table, int row, int pool)
{
    Game::Entity* entity = Game::Entity::Create();
    entity->SetCategory(category);
    entity->SetAttrTable(table);
    entity->SetAttrTableRowIndex(row);
    entity->SetEntityPool(pool);
    return entity;
}

//------------------------------------------------------------------------------
void EntityWorldTest::SetUp()
{
    kerneltest::KernelTest::SetUp();
    this->worldPath = testenv::MakeTempDir("world") + "/world.db4";
    const std::string item = "INSERT INTO _Instance_Item VALUES (";
    // Run in order, so each table must precede its rows. The item rows differ on purpose-relevant
    // points: 'letter' has no row in _Template_Item, and the trigger radii are 0.5, NULL and 0.
    std::vector<std::string> statements = {
        "CREATE TABLE '_Categories' ( \"CategoryName\" TEXT PRIMARY KEY ON CONFLICT REPLACE,"
        "\"IsVirtualCategory\" INTEGER,\"IsSpecialCategory\" INTEGER,\"CategoryTemplateTable\" TEXT,"
        "\"CategoryInstanceTable\" TEXT)",
        "INSERT INTO _Categories VALUES ('Item', 0, 0, '_Template_Item', '_Instance_Item')",
        "INSERT INTO _Categories VALUES ('Marker', 1, 1, '', '_Instance_Marker')",
        "INSERT INTO _Categories VALUES ('Abstract', 0, 0, '', '')",
        "CREATE TABLE '_Template_Item' ( \"Id\" TEXT PRIMARY KEY ON CONFLICT REPLACE,\"Name\" TEXT,"
        "\"Graphics\" TEXT)",
        "INSERT INTO _Template_Item VALUES ('oil_can', 'Oil Can', 'items/oilcan')",
        "INSERT INTO _Template_Item VALUES ('rusty_key', 'Rusty Key', 'items/key')",
        "CREATE TABLE '_Instance_Item' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"Id\" TEXT,"
        "\"_Level\" TEXT,\"Name\" TEXT,\"Transform\" BLOB,\"EntityTriggerRadius\" REAL)",
        item + GuidHex(1) + ", 'oil_can', 'cottage', 'Oil Can', " + TransformHex(1, 2) + ", 0.5)",
        item + GuidHex(2) + ", 'rusty_key', 'garden', 'Rusty Key', " + TransformHex(3, 5) + ", NULL)",
        item + GuidHex(3) + ", 'letter', 'cottage', 'Letter', " + TransformHex(1, 4) + ", 0)",
        "CREATE TABLE '_Instance_Marker' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,\"_Level\" TEXT,"
        "\"Name\" TEXT)",
    };
    // The hook receives the whole list after the standard statements, so what it appends can
    // already use the tables above.
    this->AddTables(statements);
    this->RunOnFile(statements);
    zFileServer2::Instance()->SetAssign("user", testenv::MakeTempDir("user").c_str());
    this->dbServer = Db2::Server::Create();
    ASSERT_TRUE(this->dbServer->OpenDatabase(this->worldPath.c_str()));
    this->gameServer = Game::Server::Create();
    ASSERT_TRUE(this->gameServer->Open());
    this->categoryManager = Managers::CategoryManager::Create();
    this->entityManager = Managers::EntityManager::Create();
    this->gameServer->AttachManager(this->categoryManager);
    this->gameServer->AttachManager(this->entityManager);
    CameraFocus = nullptr;
    InputFocus = nullptr;
    Managers::EntityManager::SetFocusQueries(&CameraFocusQuery, &InputFocusQuery);
    Managers::EntityManager::SetEntityCreator(&CreateBareEntity);
}

void EntityWorldTest::TearDown()
{
    CameraFocus = nullptr;
    InputFocus = nullptr;
    // The server is null when SetUp stopped at the failed database open, because gtest still runs
    // TearDown after a fatal failure there.
    if (this->gameServer.isvalid())
    {
        // Entities are removed while the manager is still active and the server still open; a test
        // may have detached the manager itself.
        if (this->entityManager->IsActive())
        {
            this->entityManager->RemoveAllEntities();
        }
        // SetUp only opens the server, so this applies just to tests that started it.
        if (this->gameServer->IsStarted())
        {
            this->gameServer->Stop();
        }
        this->gameServer->Close();
    }
    Managers::EntityManager::SetFocusQueries(nullptr, nullptr);
    Managers::EntityManager::SetEntityCreator(nullptr);
    this->entityManager = 0;
    this->categoryManager = 0;
    this->gameServer = 0;
    if (this->dbServer.isvalid() && this->dbServer->IsOpen())
    {
        this->dbServer->CloseDatabase();
    }
    this->dbServer = 0;
    kerneltest::KernelTest::TearDown();
}

void EntityWorldTest::RunOnFile(const std::vector<std::string>& statements)
{
    sqlite3* db = nullptr;
    // SQLite creates the file if it does not exist, which is how the first call from SetUp makes
    // the world file.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(this->worldPath.c_str(), &db)) << this->worldPath;
    for (const std::string& sql : statements)
    {
        char* error = nullptr;
        // A failed statement is reported without ending the loop, so later ones still run. The
        // message stays null on success, and sqlite3_free accepts null.
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error)) << sql << ": " << error;
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

std::vector<std::string> EntityWorldTest::QueryFile(const std::string& sql)
{
    std::vector<std::string> result;
    sqlite3* db = nullptr;
    // gtest's ASSERT macros need a void function, so this one uses EXPECT and carries on. If the
    // prepare fails, the statement is null, the first step returns an error code and the result is
    // empty.
    EXPECT_EQ(SQLITE_OK, sqlite3_open(this->worldPath.c_str(), &db));
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr)) << sql;
    while (SQLITE_ROW == sqlite3_step(stmt))
    {
        // The text belongs to SQLite and is valid only until the next step, so it is copied into
        // the result here.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        result.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    // Must come before the close: sqlite3_close refuses to close a connection that still has an
    // open statement.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

void EntityWorldTest::LoadLevel(const char* level)
{
    this->categoryManager->LoadInstances(level);
}

Ptr<Game::Entity> EntityWorldTest::MakeEntity(const std::vector<Game::Property*>& props)
{
    // No attributes are passed, so the test sets any values it needs on the entity later. The
    // entry supplies the table and row index that bind the entity to its row.
    Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs("Item", zArray<Attr::Attribute>());
    Ptr<Game::Entity> entity =
        CreateBareEntity("Item", entry.GetValues(), entry.GetRowIndex(), Game::Entity::LivePool);
    // Properties are attached in list order, and before AttachNew hands the entity to the manager,
    // so the manager receives it with its full set.
    for (Game::Property* prop : props)
    {
        entity->AttachProperty(prop);
    }
    return entity;
}

Ptr<Game::Entity> EntityWorldTest::AttachNew(const std::vector<Game::Property*>& props)
{
    Ptr<Game::Entity> entity = this->MakeEntity(props);
    this->entityManager->AttachEntity(entity);
    return entity;
}

matrix44 EntityWorldTest::At(float x, float y, float z)
{
    matrix44 m;
    m.set_translation(vector3(x, y, z));
    return m;
}
}
