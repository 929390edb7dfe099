#pragma once
// A small world for the entity tests: a kernel, the database server on a world file of its
// own, an open game server with the category manager and the entity manager attached, and a
// recording property whose calls land in one log.
//
// The world file has the categories
//   "Item"   (template and instance table): oil can and letter on level "cottage", the rusty
//            key on level "garden"; "Guid", "Id", "_Level", "Name", "Transform",
//            "EntityTriggerRadius";
//   "Marker" (instance table only): no rows;
//   "Abstract" (no tables).
// Entities made here are bound to new rows of "Item" unless a test binds them otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "db2/server.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "game/property.h"
#include "game/server.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"

namespace entityworld
{
using CallLog = std::vector<std::string>;

// Records every call (and every message it was told to accept) as "<name>.<call>". Its pools, the callback kinds it registers and the
// attributes it adds are set by the test; it overrides every callback.
class RecordingProperty : public Game::Property
{
    FOUNDATION_DECLARE_CLASS(RecordingProperty);

public:
    static RecordingProperty* Make(const std::string& name, CallLog* log, int pools = 3);

    int GetActiveEntityPools() const override;
    void HandleMessage(Message::Msg* msg) override;
    void SetupDefaultAttributes() override;
    void SetupCallbacks() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLoad() override;
    void OnStart() override;
    void OnSave() override;
    void OnBeginFrame() override;
    void OnMoveBefore() override;
    void OnMoveAfter() override;
    void OnRender() override;
    void OnRenderDebug() override;
    void OnLoseActivity() override;
    void OnGainActivity() override;
    void OnConvertToLive() override;
    void OnConvertToSleeping() override;

    std::string name;
    CallLog* log = nullptr;
    int pools = 3;
    // registered by SetupCallbacks while the entity is live, and while it sleeps
    std::vector<Game::Property::CallbackType> liveCallbacks;
    std::vector<Game::Property::CallbackType> sleepingCallbacks;
    // added by SetupDefaultAttributes
    std::vector<Attr::AttrId> attrs;
    // run at the end of OnBeginFrame (once), for tests that act during the frame
    std::function<void()> duringBeginFrame;

private:
    void Note(const char* call);
};

class EntityWorldTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // more statements for the world file, run before the database server opens it (the database
    // knows its tables from then on); none here
    virtual void AddTables(std::vector<std::string>& /*statements*/) {}
    // runs statements on the world file through a connection of its own
    void RunOnFile(const std::vector<std::string>& statements);
    // the first column of a query on the world file, as texts (NULL as "NULL")
    std::vector<std::string> QueryFile(const std::string& sql);
    // loads the level's instance rows
    void LoadLevel(const char* level);
    // a new, not attached entity of "Item" on a new row, with the properties
    Ptr<Game::Entity> MakeEntity(const std::vector<Game::Property*>& props = {});
    // the same, attached
    Ptr<Game::Entity> AttachNew(const std::vector<Game::Property*>& props = {});
    // a transform whose translation is the position
    static matrix44 At(float x, float y, float z);

    std::string worldPath;
    Ptr<Db2::Server> dbServer;
    Ptr<Game::Server> gameServer;
    Ptr<Managers::CategoryManager> categoryManager;
    Ptr<Managers::EntityManager> entityManager;
    CallLog log;
};

// the entity the focus queries answer in the tests
extern Game::Entity* CameraFocus;
extern Game::Entity* InputFocus;
// builds a bare entity of the row's category (the tests' stand-in for the factory manager)
Game::Entity* CreateBareEntity(const zString& category, Attr::AttributeTable* table, int row, int pool);
}
