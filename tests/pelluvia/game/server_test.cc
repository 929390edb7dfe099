/*
 * Checks the order in which a game server calls its managers, what happens when managers come and
 * go during a frame, and which states its calls demand. RecordingManager objects append their
 * calls to one log that the tests compare in exact order, and on request they attach or remove a
 * manager from inside their own step. The fixture opens a fresh server on a new kernel and holds
 * its own references to A, B and C, so they outlive their removal. AttachABC clears the log,
 * leaving just what follows.
 */
#include "game/server.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "kernel/zenv.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace ServerTest
{
using Log = std::vector<std::string>;

// Records every call it gets as "<name>.<call>" in a log shared by the test.
class RecordingManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(RecordingManager);

public:
    // The caller has to put the result in a Ptr; log is kept as a bare pointer and must outlive
    // the manager's calls.
    static RecordingManager* Make(const std::string& name, Log* log)
    {
        RecordingManager* manager = Create();
        manager->name = name;
        manager->log = log;
        return manager;
    }
    void OnActivate() override
    {
        Game::Manager::OnActivate();
        this->Note("activate");
    }
    void OnDeactivate() override
    {
        this->Note("deactivate");
        Game::Manager::OnDeactivate();
    }
    void OnBeginFrame() override
    {
        this->Note("begin");
        // The note comes first, so a deactivate entry caused by the removal follows the step that
        // caused it.
        this->RemoveIfAskedIn("begin");
    }
    void OnFrame() override
    {
        Game::Manager::OnFrame();
        this->Note("frame");
        if (this->attachDuringFrame.isvalid())
        {
            Game::Server::Instance()->AttachManager(this->attachDuringFrame);
            this->attachDuringFrame = 0;
        }
        this->RemoveIfAskedIn("frame");
    }
    void OnEndFrame() override
    {
        this->Note("end");
        this->RemoveIfAskedIn("end");
    }
    void OnLoad() override { this->Note("load"); }
    void OnSave() override { this->Note("save"); }
    void OnStart() override { this->Note("start"); }
    void OnRenderDebug() override { this->Note("debug"); }

    std::string name;
    Log* log = nullptr;
    Ptr<Game::Manager> attachDuringFrame;
    // removed from the server in the step named by removeIn ("begin", "frame" or "end")
    Game::Manager* removeDuringFrame = nullptr;
    std::string removeIn;

private:
    void RemoveIfAskedIn(const char* step)
    {
        if (this->removeDuringFrame && this->removeIn == step)
        {
            Game::Server::Instance()->RemoveManager(this->removeDuringFrame);
            // Runs after the removal, so a manager that removes itself needs an owner besides the
            // server, here the fixture's Ptr. Clearing also keeps the request out of the next
            // case.
            this->removeDuringFrame = nullptr;
        }
    }
    void Note(const char* call) { this->log->push_back(this->name + "." + call); }
};

// A graphics server that only records the shape brackets into the test's log.
class ShapeBracketGfx : public zGfxServer2
{
public:
    void BeginShapes() override { log->push_back("gfx.begin"); }
    void EndShapes() override { log->push_back("gfx.end"); }
    // The kernel creates the object, so the test hands its log over here, before RenderDebug uses
    // it.
    static Log* log;
};
Log* ShapeBracketGfx::log = nullptr;

// a subclass, for finding managers by a derived class's record
class SpecialManager : public RecordingManager
{
    FOUNDATION_DECLARE_CLASS(SpecialManager);
};
}

FOUNDATION_IMPLEMENT_CLASS(ServerTest::RecordingManager, "ServerTest::RecordingManager", Game::Manager);
// Supplies zgameservertestgfx_init and zgameservertestgfx_new, which the debug rendering test
// hands to AddModule.
z_implement_class(zgameservertestgfx, ServerTest::ShapeBracketGfx, "zgfxserver2", nullptr)
FOUNDATION_IMPLEMENT_CLASS(ServerTest::SpecialManager, "ServerTest::SpecialManager", ServerTest::RecordingManager);

namespace
{
using namespace ServerTest;

class GameServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->kernel = new zKernelServer;
        this->server = Game::Server::Create();
        ASSERT_TRUE(this->server->Open());
        this->a = RecordingManager::Make("A", &this->log);
        this->b = RecordingManager::Make("B", &this->log);
        this->c = RecordingManager::Make("C", &this->log);
    }
    void TearDown() override
    {
        // Close asserts that the server is stopped, and destroying it asserts that it is closed,
        // so the order is stop, close, release. The checks let a test leave the server in any of
        // these states.
        if (this->server->IsStarted())
        {
            this->server->Stop();
        }
        if (this->server->IsOpen())
        {
            this->server->Close();
        }
        // Releasing the server while the kernel still stands also frees the singleton slot: the
        // next SetUp creates another server, which asserts that there is none.
        this->server = 0;
        delete this->kernel;
    }
    void AttachABC()
    {
        this->server->AttachManager(this->a);
        this->server->AttachManager(this->b);
        this->server->AttachManager(this->c);
        this->log.clear();
    }

    zKernelServer* kernel = nullptr;
    Ptr<Game::Server> server;
    Ptr<RecordingManager> a, b, c;
    Log log;
};

TEST_F(GameServerTest, AttachingActivatesAManagerAndTheServerHoldsIt)
{
    this->server->AttachManager(this->a);
    EXPECT_TRUE(this->a->IsActive());
    // One reference is the fixture's Ptr, the other the server's.
    EXPECT_EQ(2, this->a->GetRefCount());
    EXPECT_EQ((Log{"A.activate"}), this->log);
}

TEST_F(GameServerTest, AFrameRunsEveryBeginFrameThenEveryFrameThenEveryEndFrame)
{
    this->AttachABC();
    this->server->OnFrame();
    EXPECT_EQ((Log{"A.begin", "B.begin", "C.begin", "A.frame", "B.frame", "C.frame", "A.end", "B.end", "C.end"}),
              this->log);
}

TEST_F(GameServerTest, AManagerAttachedDuringAFrameStartsInTheNextFrame)
{
    this->AttachABC();
    Ptr<RecordingManager> late = RecordingManager::Make("L", &this->log);
    this->a->attachDuringFrame = late.get();
    this->server->OnFrame();
    // L is activated at once, between A.frame and B.frame, but gets no frame or end call: it
    // missed the begin pass, and joins with all three steps in the next frame.
    EXPECT_EQ((Log{"A.begin", "B.begin", "C.begin", "A.frame", "L.activate", "B.frame", "C.frame", "A.end", "B.end",
                   "C.end"}),
              this->log);
    this->log.clear();
    this->server->OnFrame();
    EXPECT_EQ((Log{"A.begin", "B.begin", "C.begin", "L.begin", "A.frame", "B.frame", "C.frame", "L.frame", "A.end",
                   "B.end", "C.end", "L.end"}),
              this->log);
}

// A manager removed during a frame, by another or by itself, is not called again in it and
// every other manager still gets each of its steps once.
TEST_F(GameServerTest, AManagerRemovedDuringAFrameIsNotCalledAgainAndNoOtherIsSkipped)
{
    struct Case
    {
        const char* remover;
        const char* removed;
        const char* step;
        // A full frame has nine entries. When B removes itself in begin, B.frame and B.end drop
        // out and B.deactivate comes in, which gives eight.
        Log expected;
    };
    // Removing A or B while B is running shifts C one place down, so a plain index loop would skip
    // C; removing C during A's step takes away one still to be called.
    const Case cases[] = {
        {"B", "A", "frame",
         {"A.begin", "B.begin", "C.begin", "A.frame", "B.frame", "A.deactivate", "C.frame", "B.end", "C.end"}},
        {"B", "B", "begin",
         {"A.begin", "B.begin", "B.deactivate", "C.begin", "A.frame", "C.frame", "A.end", "C.end"}},
        {"A", "C", "end",
         {"A.begin", "B.begin", "C.begin", "A.frame", "B.frame", "C.frame", "A.end", "C.deactivate", "B.end"}},
        {"C", "A", "begin",
         {"A.begin", "B.begin", "C.begin", "A.deactivate", "B.frame", "C.frame", "B.end", "C.end"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.remover) + " removes " + c.removed + " in its " + c.step + " step");
        this->AttachABC();
        const std::map<std::string, RecordingManager*> byName = {{"A", this->a}, {"B", this->b}, {"C", this->c}};
        byName.at(c.remover)->removeDuringFrame = byName.at(c.removed);
        byName.at(c.remover)->removeIn = c.step;
        this->server->OnFrame();
        EXPECT_EQ(c.expected, this->log);
        EXPECT_FALSE(byName.at(c.removed)->IsActive());
        EXPECT_EQ(1, byName.at(c.removed)->GetRefCount()) << "the server let go of it";
        // the server is left with the other two for the next case
        for (RecordingManager* m : {this->a.get(), this->b.get(), this->c.get()})
        {
            // One of the three is gone already, and removing it again does nothing. The emptied
            // server lets AttachABC restore the order A, B, C.
            this->server->RemoveManager(m);
        }
    }
}

TEST_F(GameServerTest, TheFrameIsProfiled)
{
    this->server->OnFrame();
    zRoot* value = this->kernel->Lookup("/sys/var/profPelluGameServerFrame");
    // Only the variable's presence and type are checked, as the measured time differs from run to
    // run. The cast below needs a value that is not null.
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(zArg::Float, static_cast<zEnv*>(value)->GetType());
}

TEST_F(GameServerTest, FindManagerFindsTheFirstOfTheClassOrOfASubclass)
{
    Ptr<SpecialManager> special = SpecialManager::Create();
    special->name = "S";
    special->log = &this->log;
    this->server->AttachManager(this->a);
    // special stands behind a, so a search by the base record stops at a, and one by its own
    // record has to pass over a.
    this->server->AttachManager(special);
    this->server->AttachManager(this->b);

    EXPECT_EQ(this->a.get(), this->server->FindManager(Game::Manager::RTTI)) << "the base record finds the first";
    EXPECT_EQ(this->a.get(), this->server->FindManager(RecordingManager::RTTI));
    EXPECT_EQ(special.get(), this->server->FindManager(SpecialManager::RTTI));
    EXPECT_TRUE(this->server->HasManager(SpecialManager::RTTI));
    this->server->RemoveManager(special);
    EXPECT_EQ(nullptr, this->server->FindManager(SpecialManager::RTTI));
    EXPECT_FALSE(this->server->HasManager(SpecialManager::RTTI));
}

TEST_F(GameServerTest, RemovingDeactivatesAndRemovingAStrangerDoesNothing)
{
    this->AttachABC();
    this->server->RemoveManager(this->b);
    EXPECT_FALSE(this->b->IsActive());
    EXPECT_EQ(1, this->b->GetRefCount());
    // b is a stranger by now: the log keeps its single deactivate entry and the server raises no
    // assertion.
    this->server->RemoveManager(this->b);
    EXPECT_EQ((Log{"B.deactivate"}), this->log);
    this->log.clear();
    this->server->OnFrame();
    EXPECT_EQ((Log{"A.begin", "C.begin", "A.frame", "C.frame", "A.end", "C.end"}), this->log);
}

TEST_F(GameServerTest, CloseDeactivatesTheManagersInAttachOrder)
{
    this->AttachABC();
    this->server->Close();
    EXPECT_EQ((Log{"A.deactivate", "B.deactivate", "C.deactivate"}), this->log);
    EXPECT_FALSE(this->server->IsOpen());
    EXPECT_EQ(1, this->c->GetRefCount()) << "the server let go of them";
}

TEST_F(GameServerTest, StartCallsOnStartInAttachOrderAndStopTellsNobody)
{
    this->AttachABC();
    EXPECT_TRUE(this->server->Start());
    EXPECT_TRUE(this->server->IsStarted());
    EXPECT_EQ((Log{"A.start", "B.start", "C.start"}), this->log);
    this->server->Stop();
    EXPECT_FALSE(this->server->IsStarted());
    // Still the three start entries, so Stop made no logged call; the managers stay attached and
    // the second Start brings the log to six.
    EXPECT_EQ(3u, this->log.size());
    this->server->Start();
    EXPECT_EQ((Log{"A.start", "B.start", "C.start", "A.start", "B.start", "C.start"}), this->log);
}

TEST_F(GameServerTest, LoadAndSaveReachTheManagersInAttachOrder)
{
    this->AttachABC();
    this->server->Load();
    this->server->Save();
    EXPECT_EQ((Log{"A.load", "B.load", "C.load", "A.save", "B.save", "C.save"}), this->log);
}

TEST_F(GameServerTest, DebugRenderingCallsTheManagersBetweenTheShapeBrackets)
{
    ShapeBracketGfx::log = &this->log;
    this->kernel->AddModule("zgameservertestgfx", zgameservertestgfx_init, zgameservertestgfx_new);
    // RenderDebug has to find this object at its kernel path: the gfx entries around the managers'
    // calls show that it did.
    this->kernel->New("zgameservertestgfx", "/sys/servers/gfx");
    this->AttachABC();
    this->server->RenderDebug();
    EXPECT_EQ((Log{"gfx.begin", "A.debug", "B.debug", "C.debug", "gfx.end"}), this->log);
}

TEST_F(GameServerTest, TheServerIsASingleton)
{
    EXPECT_EQ(this->server.get(), Game::Server::Instance());
    EXPECT_ENGINE_DEATH(Game::Server::Create(), testenv::EscapeRegex("0 == Singleton"));
}

TEST_F(GameServerTest, MisuseOfTheOpenAndStartedStatesIsAnAssertion)
{
    // The order matters: the open, unstarted server refuses Open and Stop, the started one refuses
    // Start and Close, and the closed one refuses Start.
    EXPECT_ENGINE_DEATH(this->server->Open(), testenv::EscapeRegex("!this->isOpen"));
    EXPECT_ENGINE_DEATH(this->server->Stop(), testenv::EscapeRegex("this->isStarted"));
    EXPECT_ENGINE_DEATH(this->server->AttachManager(nullptr), testenv::EscapeRegex("manager"));
    this->server->Start();
    EXPECT_ENGINE_DEATH(this->server->Start(), testenv::EscapeRegex("!this->isStarted"));
    EXPECT_ENGINE_DEATH(this->server->Close(), testenv::EscapeRegex("!this->isStarted"));
    this->server->Stop();
    this->server->Close();
    EXPECT_ENGINE_DEATH(this->server->Start(), testenv::EscapeRegex("this->isOpen"));
}

TEST_F(GameServerTest, DestroyingAnOpenServerIsAnAssertion)
{
    // TearDown still uses this->server, so the assignment must take effect only in the process
    // that is expected to die.
    EXPECT_ENGINE_DEATH(this->server = 0, testenv::EscapeRegex("!this->isOpen"));
}
}
