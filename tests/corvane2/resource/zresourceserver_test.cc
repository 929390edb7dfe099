/*
 * Exercises the resource server and the resource base class through a test resource that counts
 * its calls. Resources are created by name in one pool per type, shared by reference count, and
 * loaded either in the caller or as jobs on a loader thread. The asynchronous tests hold a load
 * open with an atomic flag, look at the states in between, then clear the flag and wait for the
 * result. The remaining tests cover type masks, name conversion and the assertions that guard the
 * calling rules.
 */
#include "resource/zresourceserver.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "resource/zresource.h"
#include "resource/zresourceloader.h"
#include "support/testenv.h"

namespace
{
// A resource that counts its calls; its load result, async answer and a gate that holds a
// load on the loader thread are set by the test.
class TestResource : public zResource
{
public:
    // Unload has to run here: once this destructor is done, a virtual call from the base class no
    // longer reaches the UnloadResource below.
    ~TestResource() override { this->Unload(); }

    bool CanLoadAsync() const override { return this->async; }
    int GetByteSize() override { return this->IsLoaded() ? this->byteSize : 0; }
    bool LoadResource() override
    {
        // Stored before loadStarted is set, so a test that has seen loadStarted may read this
        // plain field.
        this->loadThread = std::this_thread::get_id();
        this->loadStarted = true;
        // Spins until the test clears holdLoad. A synchronous load with the flag set would never
        // return, as the thread that should clear it is the one waiting.
        while (this->holdLoad)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        this->loads++;
        // The attempt is already counted, and the state is left as it was, so a failed resource
        // stays unloaded and can be tried again.
        if (this->failLoad)
        {
            return false;
        }
        this->SetState(Valid);
        // Set as the last step, so a test can tell a finished load from one that is still running.
        this->loadFinished = true;
        return true;
    }
    void UnloadResource() override
    {
        this->unloads++;
        this->SetState(Unloaded);
    }
    void OnLost() override { this->lost++; }
    void OnRestored() override { this->restored++; }
    // Puts the resource into a state without a load, which leaves the loads counter at 0.
    void ForceState(int s) { this->SetState(s); }

    bool async = false;
    bool failLoad = false;
    int byteSize = 10;
    // The atomic fields are the ones one thread writes while another may be reading them. The
    // plain settings above have to be made before Load hands the resource to the loader thread.
    std::atomic<bool> holdLoad{false};
    std::atomic<bool> loadStarted{false};
    std::atomic<bool> loadFinished{false};
    std::atomic<int> loads{0};
    int unloads = 0;
    int lost = 0;
    int restored = 0;
    std::thread::id loadThread;
};
}

z_implement_class(ztestresource, TestResource, "zresource", nullptr)

namespace
{
class ResourceServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        // The class must be registered before New below can ask for it by name. Each test gets its
        // own kernel server, so pools and generated names start afresh.
        this->ks->AddModule("ztestresource", ztestresource_init, ztestresource_new);
        this->rs = static_cast<zResourceServer*>(this->ks->New("zresourceserver", "/sys/servers/resource"));
    }
    void TearDown() override
    {
        // Only the kernel server is deleted: rs was created through it, and one test has already
        // released rs by this point.
        delete this->ks;
        this->ks = nullptr;
    }

    TestResource* New(const char* name, int type = zResource::Mesh)
    {
        // A name already in the pool of that type gives back the existing object with one more
        // reference, not a fresh one with zeroed counters.
        return static_cast<TestResource*>(this->rs->NewResource("ztestresource", name, type));
    }

    // a resource that loads on the loader thread; with hold its load waits for the test
    TestResource* NewAsync(const char* name, bool hold = false)
    {
        TestResource* res = this->New(name);
        // Both switches are needed: the class must be able to load asynchronously and the resource
        // must have it enabled. Load is left to the caller, so the hold is in place before the job
        // can be taken.
        res->async = true;
        res->SetAsyncEnabled(true);
        res->holdLoad = hold;
        return res;
    }

    // keeps the loader thread busy until the returned resource's holdLoad is cleared
    TestResource* BlockLoader()
    {
        TestResource* gate = this->NewAsync("gate", true);
        gate->Load();
        // Once loadStarted is seen, the loader thread is inside the gate's LoadResource, so jobs
        // queued after this stay pending. The caller has to see to it that holdLoad is cleared, or
        // that load never ends.
        EXPECT_TRUE(WaitFor([&] { return gate->loadStarted.load(); }));
        return gate;
    }

    // clears holdLoad after a short delay, from another thread
    static std::thread ReleaseLater(TestResource* res)
    {
        // Needed where the test's own thread is about to block in Unload or Release and cannot
        // clear the flag itself. The caller must join the thread, and res must live until then.
        return std::thread([res] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            res->holdLoad = false;
        });
    }

    // waits up to a second for cond
    template<class COND> static bool WaitFor(COND cond)
    {
        for (int i = 0; i < 1000 && !cond(); i++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so cond has to be free of side effects.
        return cond();
    }

    zKernelServer* ks = nullptr;
    zResourceServer* rs = nullptr;
};

TEST_F(ResourceServerTest, ConstructorCreatesTheNinePoolsAtTheirPaths)
{
    const char* paths[] = {"/sys/share/rsrc/mesh", "/sys/share/rsrc/tex", "/sys/share/rsrc/shd",
        "/sys/share/rsrc/anim", "/sys/share/rsrc/sndrsrc", "/sys/share/rsrc/sndinst",
        "/sys/share/rsrc/font", "/sys/share/rsrc/db", "/sys/share/rsrc/other"};
    for (int i = 0; i < 9; i++)
    {
        SCOPED_TRACE(paths[i]);
        // Each type is a single bit in the order of the paths: 1 for mesh, 2 for tex, up to 256
        // for other.
        EXPECT_EQ(this->ks->Lookup(paths[i]), this->rs->GetResourcePool(1 << i));
    }
    EXPECT_EQ(this->rs, zResourceServer::Instance());
}

TEST_F(ResourceServerTest, NewResourceTwiceWithOneNameSharesTheObjectAndCountsIt)
{
    TestResource* a = this->New("meshes:box.zvx2");
    TestResource* b = this->New("meshes:box.zvx2");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_STREQ("meshes_box_zvx2", a->GetName());
    EXPECT_EQ(a, this->ks->Lookup("/sys/share/rsrc/mesh/meshes_box_zvx2"));
    EXPECT_FALSE(a->Release());
    EXPECT_EQ(1, a->GetRefCount());
    EXPECT_EQ(a, this->rs->FindResource("meshes:box.zvx2", zResource::Mesh));
    EXPECT_EQ(1, a->GetRefCount()) << "a look-up adds no reference";
    EXPECT_TRUE(a->Release());
    EXPECT_EQ(nullptr, this->rs->FindResource("meshes:box.zvx2", zResource::Mesh));
}

TEST_F(ResourceServerTest, ResourcesOfOneNameButAnotherTypeAreDistinct)
{
    TestResource* mesh = this->New("wall", zResource::Mesh);
    TestResource* tex = this->New("wall", zResource::Texture);
    EXPECT_NE(mesh, tex);
    EXPECT_EQ(1, this->rs->GetNumResources(zResource::Mesh));
    EXPECT_EQ(1, this->rs->GetNumResources(zResource::Texture));
    EXPECT_EQ(0, this->rs->GetNumResources(zResource::Font));
}

TEST_F(ResourceServerTest, ResourceNamesBecomeObjectNames)
{
    // 200 + 1 + 127 = 328 characters. The last 128 are kept, which are the slash and the y's, and
    // the slash becomes an underscore.
    const std::string longName = std::string(200, 'x') + "/" + std::string(127, 'y');
    const struct
    {
        const char* name;
        std::string id;
    } rows[] = {
        {"home:meshes/box.zvx2", "home_meshes_box_zvx2"},
        {"a\\b:c*d?e\"f<g>h|i.j", "a_b_c_d_e_f_g_h_i_j"},
        {"plain", "plain"},
        {longName.c_str(), "_" + std::string(127, 'y')},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.id.c_str(), this->rs->GetResourceId(row.name).Get());
    }
    EXPECT_EQ(128, this->rs->GetResourceId(longName.c_str()).Length());
}

TEST_F(ResourceServerTest, NamesThatDifferOnlyInSeparatorsOrBeforeTheLast128CharactersShareOneResource)
{
    TestResource* a = this->New("textures:wall.dds", zResource::Texture);
    EXPECT_EQ(a, this->New("textures_wall_dds", zResource::Texture));
    const std::string tail(128, 't');
    TestResource* b = this->New(("one" + tail).c_str(), zResource::Texture);
    // Both names are 131 characters long and lose their first three, so the same 128 t's remain.
    EXPECT_EQ(b, this->New(("two" + tail).c_str(), zResource::Texture));
}

TEST_F(ResourceServerTest, EmptyNamesAreGeneratedAndLookUpsUseANumberToo)
{
    EXPECT_EQ(nullptr, this->rs->FindResource("", zResource::Mesh));
    TestResource* first = this->New("");
    TestResource* second = this->New(nullptr);
    // The look-up above has used up a number, so the first resource created gets 1 and not 0.
    EXPECT_STREQ("unique1", first->GetName());
    EXPECT_STREQ("unique2", second->GetName());
}

TEST_F(ResourceServerTest, UniqueIdsCountUpOnePerResource)
{
    TestResource* a = this->New("a");
    TestResource* b = this->New("b");
    EXPECT_GT(a->GetUniqueId(), 0);
    EXPECT_EQ(a->GetUniqueId() + 1, b->GetUniqueId());
}

TEST_F(ResourceServerTest, LoadOfALoadedResourceReturnsTrueWithoutLoadingAgain)
{
    // Lost and Empty count as loaded just as Valid does, so Load has nothing to do in any of them.
    const int states[] = {zResource::Valid, zResource::Lost, zResource::Empty};
    for (int state : states)
    {
        SCOPED_TRACE(state);
        TestResource* res = this->New("r");
        res->ForceState(state);
        EXPECT_TRUE(res->Load());
        EXPECT_EQ(0, res->loads);
        EXPECT_EQ(state, res->GetState());
        res->Unload();
        // The last reference has to go, or the next round's New would return this same object.
        EXPECT_TRUE(res->Release());
    }
}

TEST_F(ResourceServerTest, LoadResourcesTriesEveryUnloadedResourceOfTheMaskAndReportsAFailure)
{
    TestResource* mesh = this->New("m", zResource::Mesh);
    TestResource* bad = this->New("bad", zResource::Texture);
    TestResource* tex = this->New("t", zResource::Texture);
    TestResource* font = this->New("f", zResource::Font);
    TestResource* loaded = this->New("l", zResource::Mesh);
    loaded->ForceState(zResource::Valid);
    bad->failLoad = true;

    EXPECT_FALSE(this->rs->LoadResources(zResource::Mesh | zResource::Texture));
    EXPECT_EQ(1, mesh->loads);
    EXPECT_EQ(1, bad->loads);
    EXPECT_EQ(1, tex->loads) << "a failure must not stop the others";
    EXPECT_EQ(0, loaded->loads);
    EXPECT_EQ(0, font->loads);
    EXPECT_TRUE(bad->IsUnloaded());

    bad->failLoad = false;
    // 3 is mesh and texture (1 + 2). Only the texture that failed is still unloaded, so the mesh's
    // count stays at 1.
    EXPECT_TRUE(this->rs->LoadResources(3));
    EXPECT_EQ(1, mesh->loads);
    // Two meshes of 10 bytes each: the one loaded above and the one forced to Valid.
    EXPECT_EQ(20, this->rs->GetResourceByteSize(zResource::Mesh));
}

TEST_F(ResourceServerTest, FanOutsReachOnlyTheResourcesOfTheMask)
{
    TestResource* mesh = this->New("m", zResource::Mesh);
    TestResource* snd = this->New("s", zResource::SoundInstance);
    this->rs->LoadResources(zResource::AllResourceTypes);
    // 71 = 64 + 4 + 2 + 1 selects the fonts, shaders, textures and meshes. Sound instances have
    // bit 32 and are left out.
    this->rs->OnLost(71);
    this->rs->OnRestored(71);
    EXPECT_EQ(1, mesh->lost);
    EXPECT_EQ(1, mesh->restored);
    EXPECT_EQ(0, snd->lost);
    // 48 = 32 + 16 selects both sound pools and leaves the mesh loaded.
    this->rs->UnloadResources(48);
    EXPECT_TRUE(snd->IsUnloaded());
    EXPECT_TRUE(mesh->IsLoaded());
    EXPECT_EQ(1, snd->unloads);
}

TEST_F(ResourceServerTest, ObjectsThatAreNotResourcesArePassedOverByTheFanOuts)
{
    this->ks->New("zroot", "/sys/share/rsrc/other/player");
    TestResource* res = this->New("r", zResource::Other);
    EXPECT_TRUE(this->rs->LoadResources(zResource::Other));
    this->rs->UnloadResources(zResource::Other);
    EXPECT_EQ(1, res->loads);
    // The plain object is skipped by loading and unloading but still counts as an entry of the
    // pool.
    EXPECT_EQ(2, this->rs->GetNumResources(zResource::Other));
}

TEST_F(ResourceServerTest, AsyncEnabledOnAClassThatCannotLoadAsyncLoadsAtOnce)
{
    TestResource* res = this->New("r");
    res->SetAsyncEnabled(true);
    // Without CanLoadAsync the enabled flag has no effect, and Load runs in the calling thread.
    EXPECT_TRUE(res->Load());
    EXPECT_EQ(1, res->loads);
    EXPECT_EQ(std::this_thread::get_id(), res->loadThread);
}

TEST_F(ResourceServerTest, AsyncLoadRunsOnTheLoaderThreadAndTheStateTellsTheOutcome)
{
    TestResource* res = this->NewAsync("r", true);
    // True means only that the job was accepted. Whether the load worked has to be read from the
    // state later.
    EXPECT_TRUE(res->Load());
    EXPECT_TRUE(WaitFor([&] { return res->loadStarted.load(); }));
    EXPECT_TRUE(res->IsUnloaded()) << "a taken job is neither pending nor loaded";
    EXPECT_FALSE(res->IsPending());
    res->holdLoad = false;
    EXPECT_TRUE(WaitFor([&] { return res->IsLoaded(); }));
    EXPECT_NE(std::this_thread::get_id(), res->loadThread);
    EXPECT_EQ(1, res->loads);
}

TEST_F(ResourceServerTest, SeveralJobsAreServedFirstInFirstOut)
{
    TestResource* gate = this->BlockLoader();

    TestResource* jobs[3];
    for (int i = 0; i < 3; i++)
    {
        jobs[i] = this->NewAsync(("job" + std::to_string(i)).c_str());
        jobs[i]->Load();
        EXPECT_TRUE(jobs[i]->IsPending());
        EXPECT_TRUE(jobs[i]->Load()) << "a second Load of a queued resource queues nothing";
    }
    gate->holdLoad = false;
    // Waiting for the last job is enough: if the order holds, the two before it must be loaded by
    // then.
    EXPECT_TRUE(WaitFor([&] { return jobs[2]->IsLoaded(); }));
    EXPECT_TRUE(jobs[0]->IsLoaded() && jobs[1]->IsLoaded());
    for (TestResource* job : jobs)
    {
        EXPECT_EQ(1, job->loads);
    }
}

TEST_F(ResourceServerTest, AResourceUnloadedBeforeTheLoaderReachedItIsNeverLoaded)
{
    TestResource* gate = this->BlockLoader();

    TestResource* res = this->NewAsync("r");
    res->Load();
    ASSERT_TRUE(res->IsPending());
    // Unload takes the job back out of the queue while the loader thread is still held by the
    // gate.
    res->Unload();
    EXPECT_FALSE(res->IsPending());
    gate->holdLoad = false;
    ASSERT_TRUE(WaitFor([&] { return gate->IsLoaded(); }));
    // Gives the loader thread time to take the job wrongly, since an absence cannot be waited for.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(0, res->loads);
    EXPECT_TRUE(res->IsUnloaded());
}

TEST_F(ResourceServerTest, UnloadWaitsForALoadTheLoaderThreadIsRunning)
{
    TestResource* res = this->NewAsync("r", true);
    res->Load();
    ASSERT_TRUE(WaitFor([&] { return res->loadStarted.load(); }));
    // Unload blocks this thread until the load ends, so another thread has to open the gate.
    std::thread opener = ReleaseLater(res);
    res->Unload();
    opener.join();
    EXPECT_TRUE(res->loadFinished) << "Unload returned while the load was still running";
    EXPECT_TRUE(res->IsUnloaded());
    EXPECT_EQ(1, res->unloads);
}

TEST_F(ResourceServerTest, DestroyingTheServerWithQueuedJobsLeavesNothingPendingOrLoaded)
{
    TestResource* gate = this->BlockLoader();
    TestResource* queued[2] = {this->NewAsync("q0"), this->NewAsync("q1")};
    for (TestResource* res : queued)
    {
        res->Load();
    }
    std::thread opener = ReleaseLater(gate);
    // The server cannot go while the gate's load is running, so this returns only after the opener
    // has cleared the flag. The resources outlive the server and can still be asked for their
    // state.
    this->rs->Release();
    opener.join();
    for (TestResource* res : queued)
    {
        EXPECT_TRUE(res->IsUnloaded());
        EXPECT_FALSE(res->IsPending());
    }
    EXPECT_TRUE(gate->IsUnloaded());
}

TEST_F(ResourceServerTest, ATypeMaskWithABitBeyondTheNineTypesStopsTheProgram)
{
    // 512 is 1 << 9, the first bit past the nine types, whose highest is 256. In 3 | 1024 the
    // valid bits do not excuse the extra one.
    const int masks[] = {512, 1 << 29, 3 | 1024};
    for (int mask : masks)
    {
        SCOPED_TRACE(mask);
        EXPECT_ENGINE_DEATH(this->rs->UnloadResources(mask), "false");
        EXPECT_ENGINE_DEATH(this->rs->LoadResources(mask), "false");
        EXPECT_ENGINE_DEATH(this->rs->OnLost(mask), "false");
    }
    // bits 30 and 31 are never looked at
    this->rs->OnRestored(int(0xC0000000u));
}

TEST_F(ResourceServerTest, BrokenCallingRulesAreAssertionFailures)
{
    EXPECT_ENGINE_DEATH(this->rs->FindResource("x", zResource::InvalidResourceType),
                        "zResource::InvalidResourceType != rsrcType");
    // A pool belongs to one type, so a mask of two bits is refused here although LoadResources
    // takes it.
    EXPECT_ENGINE_DEATH(this->rs->GetResourcePool(3), "false");
    EXPECT_ENGINE_DEATH(new zResourceServer, "0 == Singleton");
    TestResource* res = this->New("r");
    res->ForceState(zResource::Valid);
    // Only an unloaded resource may be queued for the loader thread.
    EXPECT_ENGINE_DEATH(this->rs->AddLoaderJob(res), "!res->IsLoaded\\(\\)");
    res->Unload();
    this->ks->New("zroot", "/sys/share/rsrc/mesh/stranger");
    // Unlike the loads and unloads, the byte count does not pass over an object that is no
    // resource but asserts on it.
    EXPECT_ENGINE_DEATH(this->rs->GetResourceByteSize(zResource::Mesh),
                        "cur->IsA\\(this->resourceClass\\)");
}

TEST_F(ResourceServerTest, LoadFromAnOpenFileIsFatal)
{
    TestResource* res = this->New("r");
    // The qualified name calls the base class's own version, without virtual dispatch.
    EXPECT_ENGINE_DEATH(res->zResource::Load(nullptr, 0, 0),
                        "zResource::Load\\(file, offset, length\\) not implemented yet!");
}

TEST_F(ResourceServerTest, ResourceLoaderPathIsLookedUpWhenUsed)
{
    TestResource* res = this->New("r");
    EXPECT_EQ(nullptr, res->GetResourceLoader());
    res->SetResourceLoader("/usr/loaders/copy");
    // The path is kept as text and may be set before the object exists. Each call looks it up
    // anew, so the loader is found as soon as it has been created.
    EXPECT_EQ(nullptr, res->GetResourceLoader());
    zRoot* loader = this->ks->New("zresourceloader", "/usr/loaders/copy");
    EXPECT_EQ(loader, res->GetResourceLoader());
    res->SetResourceLoader("");
    EXPECT_EQ(nullptr, res->GetResourceLoader());
    res->SetFilename("meshes:box.z3d2");
    EXPECT_STREQ("meshes:box.z3d2", res->GetFilename().Get());
}
}
