/*
 * Drives the entity manager mainly through the game server's frames and checks which entities are
 * attached, live, triggered or findable afterwards. Most tests build entities around a recording
 * property that appends its callbacks to one shared log, clear that log, run a frame and compare
 * the exact order. CameraFocus and InputFocus steer the activity range, so tests set them
 * directly. Removal has two stages that many tests straddle: the entity goes at once, while its
 * slot and id linger until the frame's end. The remaining tests cover look-ups that reach into the
 * database, load and save passes, and the link to physics entities.
 */
#include "managers/entitymanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "attr/frameworkattributes.h"
#include "kernel/zenv.h"
#include "kernel/zkernelserver.h"
#include "file/zfileserver2.h"
#include "message/notifyentityondelete.h"
#include "physics/boxshape.h"
#include "physics/composite.h"
#include "physics/entity.h"
#include "physics/level.h"
#include "physics/materialtable.h"
#include "physics/probesphere.h"
#include "physics/rigidbody.h"
#include "physics/server.h"
#include "pelluvia/managers/entityworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using namespace entityworld;

class EntityManagerTest : public EntityWorldTest
{
protected:
    // an attached entity at the position, with an optional trigger radius, whose property
    // records its callbacks under the name
    Ptr<Game::Entity> Placed(const std::string& name, float x, float radius = -1.0f)
    {
        RecordingProperty* prop = RecordingProperty::Make(name, &this->log);
        prop->liveCallbacks = {Game::Property::BeginFrame, Game::Property::Render, Game::Property::LoseActivity,
                               Game::Property::GainActivity};
        // LoseActivity is set up for the sleeping pool as well, so that an entity put to sleep
        // while triggered still logs its loss in the next frame. BeginFrame and Render are left
        // out here, so a sleeping entity logs neither.
        prop->sleepingCallbacks = {Game::Property::LoseActivity};
        prop->attrs = {Attr::Transform};
        // Zero is a real radius and gets the attribute; a negative value leaves the attribute off
        // the entity altogether. The attribute has to be declared before MakeEntity, and its value
        // is set further down.
        if (radius >= 0.0f)
        {
            prop->attrs.push_back(Attr::EntityTriggerRadius);
        }
        Ptr<Game::Entity> entity = this->MakeEntity({prop});
        this->entityManager->AttachEntity(entity);
        entity->SetMatrix44(Attr::Transform, At(x, 0.0f, 0.0f));
        if (radius >= 0.0f)
        {
            entity->SetFloat(Attr::EntityTriggerRadius, radius);
        }
        return entity;
    }
    // Reads the triggered list as the last frame left it. Attaching an entity or putting one to
    // sleep shows here after the next frame, not at the call.
    bool Triggered(Game::Entity* entity) const
    {
        return InvalidIndex != this->entityManager->GetTriggeredEntities().FindIndex(entity);
    }
    // Reads an integer variable below /sys/var/. The looked-up pointer is used directly, so the
    // name must belong to a variable that already exists.
    int Stat(const char* name)
    {
        return static_cast<zEnv*>(this->ks->Lookup((std::string("/sys/var/") + name).c_str()))->GetI();
    }
};

TEST_F(EntityManagerTest, AnEntityAttachedToAStartedGameIsLoadedAndStartedAtOnce)
{
    RecordingProperty* early = RecordingProperty::Make("early", &this->log);
    this->AttachNew({early});
    EXPECT_EQ((CallLog{"early.setupcallbacks", "early.activate"}), this->log);

    this->log.clear();
    ASSERT_TRUE(this->gameServer->Start());
    // Start brings the early entity its start callback but no load; that one comes on attaching
    // only once the game is running, as the late entity shows.
    EXPECT_EQ((CallLog{"early.start"}), this->log);

    this->log.clear();
    this->AttachNew({RecordingProperty::Make("late", &this->log)});
    EXPECT_EQ((CallLog{"late.setupcallbacks", "late.activate", "late.load", "late.start"}), this->log);
}

TEST_F(EntityManagerTest, AnEntityAttachedDuringAFrameGetsItsFirstCallbacksInTheNextFrame)
{
    Ptr<Game::Entity> host = this->Placed("host", 0.0f);
    Ptr<Game::Entity> guest;
    // The attach happens inside the BeginFrame pass, while the manager is going through its
    // entities. The hook takes effect in the first frame only: the second frame's expected log has
    // no further guest.setupcallbacks.
    static_cast<RecordingProperty*>(host->GetProperties()[0].get())->duringBeginFrame = [&]() {
        guest = this->Placed("guest", 1.0f);
    };
    this->gameServer->OnFrame();
    // The guest is set up and activated inside the hook, yet gets no render although that pass
    // comes later in the same frame, because it is not in the triggered set yet.
    EXPECT_EQ((CallLog{"host.setupcallbacks", "host.activate", "host.gainactivity", "host.beginframe",
                   "guest.setupcallbacks", "guest.activate", "host.render"}),
              this->log);
    EXPECT_FALSE(this->Triggered(guest));

    this->log.clear();
    this->gameServer->OnFrame();
    // Activity is settled before the BeginFrame pass, so guest.gainactivity comes ahead of every
    // beginframe. After that each pass takes the entities in the order they were attached.
    EXPECT_EQ((CallLog{"guest.gainactivity", "host.beginframe", "guest.beginframe", "host.render", "guest.render"}),
              this->log);
}

TEST_F(EntityManagerTest, TheActivityRangeIsOneHundredUnitsPlusTheTriggerRadiusStrictly)
{
    struct Case
    {
        float x;
        float radius;   // negative: no "EntityTriggerRadius"
        bool inRange;
    };
    // The test is distance < 100 + radius. Without a radius 99.9 is in and 100 is out; with radius
    // 10 the limit is 110, so 109.9 is in and 110 is out. The -99.9 row shows that the distance
    // counts, not the sign of the coordinate.
    const Case cases[] = {
        {100.0f, -1.0f, false}, {99.9f, -1.0f, true},  {109.9f, 10.0f, true},
        {110.0f, 10.0f, false}, {0.0f, 0.0f, true},    {-99.9f, -1.0f, true},
    };
    // The focus keeps its default transform. It has to lie at the origin for the frame's result to
    // agree with the direct query below, which passes the origin itself.
    RecordingProperty* focusProp = RecordingProperty::Make("focus", nullptr);
    focusProp->attrs = {Attr::Transform};
    Ptr<Game::Entity> focus = this->AttachNew({focusProp});
    CameraFocus = focus;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " radius " << c.radius);
        Ptr<Game::Entity> entity = this->Placed("e", c.x, c.radius);
        // The same rule is checked twice, by asking the manager directly and by the triggered set
        // a whole frame produces, so that the two cannot drift apart.
        EXPECT_EQ(c.inRange, this->entityManager->IsInActivityRange(entity, vector3(0.0f, 0.0f, 0.0f)));
        this->gameServer->OnFrame();
        EXPECT_EQ(c.inRange, this->Triggered(entity));
        this->entityManager->RemoveEntity(entity);
    }
}

// The centre lies 5000 units out, far beyond the range, so the missing transform alone decides the
// answer. The entity is not attached either: the query needs nothing but the entity and a centre.
TEST_F(EntityManagerTest, AnEntityWithoutATransformIsAlwaysInRange)
{
    Ptr<Game::Entity> bare = Game::Entity::Create();
    bare->SetCategory("Abstract");
    EXPECT_TRUE(this->entityManager->IsInActivityRange(bare, vector3(5000.0f, 0.0f, 0.0f)));
}

// With the camera at 0, player at 1000 and far at 500 are both outside the 100 units. Only the
// input focus is kept in spite of that.
TEST_F(EntityManagerTest, BothFocusEntitiesStayTriggeredAtAnyDistance)
{
    Ptr<Game::Entity> camera = this->Placed("camera", 0.0f);
    Ptr<Game::Entity> player = this->Placed("player", 1000.0f);
    Ptr<Game::Entity> far = this->Placed("far", 500.0f);
    CameraFocus = camera;
    InputFocus = player;
    this->gameServer->OnFrame();
    EXPECT_TRUE(this->Triggered(camera));
    EXPECT_TRUE(this->Triggered(player));
    EXPECT_FALSE(this->Triggered(far));

    // the camera focus is the centre: moved far away it still counts, and takes the range with it
    camera->SetMatrix44(Attr::Transform, At(480.0f, 0.0f, 0.0f));
    this->log.clear();
    this->gameServer->OnFrame();
    EXPECT_TRUE(this->Triggered(camera));
    EXPECT_TRUE(this->Triggered(player));
    // The centre is now at 480, so far is 20 units away and comes in. The player is 520 away and
    // stays triggered only as the input focus.
    EXPECT_TRUE(this->Triggered(far));

    zArray<Ptr<Game::Entity>> inRange;
    this->entityManager->CollectEntitiesInActivityRange(inRange);
    EXPECT_EQ(2, inRange.Size());   // the input focus gets no exception there
}

TEST_F(EntityManagerTest, WithoutACameraFocusDebugRenderingAndTheRangeCollectionTakeEveryLiveEntity)
{
    Ptr<Game::Entity> near = this->Placed("near", 0.0f);
    Ptr<Game::Entity> far = this->Placed("far", 5000.0f);
    Ptr<Game::Entity> asleep = this->Placed("asleep", 0.0f);
    // Placed sets up no RenderDebug callback, so it is registered by hand, while all three
    // entities are still live.
    for (const Ptr<Game::Entity>& e : {near, far, asleep})
    {
        e->RegisterPropertyCallback(e->GetProperties()[0], Game::Property::RenderDebug);
    }
    this->entityManager->MakeEntitySleeping(asleep);
    this->log.clear();
    this->entityManager->OnRenderDebug();
    EXPECT_EQ((CallLog{"near.renderdebug", "far.renderdebug"}), this->log);

    zArray<Ptr<Game::Entity>> inRange;
    this->entityManager->CollectEntitiesInActivityRange(inRange);
    EXPECT_EQ(2, inRange.Size());
    CameraFocus = near;
    // The array still holds the two entities of the previous call and comes back with one, so the
    // collection replaces what is in the array instead of adding to it.
    this->entityManager->CollectEntitiesInActivityRange(inRange);
    ASSERT_EQ(1, inRange.Size());
    EXPECT_EQ(near.get(), inRange[0].get());
}

TEST_F(EntityManagerTest, AnEntityLeavingTheRangeLosesActivityOnce)
{
    Ptr<Game::Entity> camera = this->Placed("camera", 0.0f);
    Ptr<Game::Entity> walker = this->Placed("walker", 10.0f);
    CameraFocus = camera;
    this->gameServer->OnFrame();
    // 200 units from the camera is outside the range, as the walker has no trigger radius of its
    // own.
    walker->SetMatrix44(Attr::Transform, At(200.0f, 0.0f, 0.0f));
    this->log.clear();
    // Two frames are run so that a loss reported again in every frame outside the range would show
    // as a second walker.loseactivity.
    this->gameServer->OnFrame();
    this->gameServer->OnFrame();
    EXPECT_EQ((CallLog{"walker.loseactivity", "camera.beginframe", "camera.render", "camera.beginframe",
                   "camera.render"}),
              this->log);
}

TEST_F(EntityManagerTest, AnEntityPutToSleepLeavesTheTriggeredSetWithOrWithoutACameraFocus)
{
    for (bool withFocus : {false, true})
    {
        SCOPED_TRACE(withFocus ? "with a camera focus" : "without a camera focus");
        Ptr<Game::Entity> camera = this->Placed("camera", 0.0f);
        Ptr<Game::Entity> sleeper = this->Placed("sleeper", 1.0f);
        CameraFocus = withFocus ? camera.get() : nullptr;
        this->gameServer->OnFrame();
        ASSERT_TRUE(this->Triggered(sleeper));

        this->entityManager->MakeEntitySleeping(sleeper);
        // Cleared after the call, because changing the pool runs setupcallbacks at once. What the
        // log holds afterwards comes from the frame alone.
        this->log.clear();
        this->gameServer->OnFrame();
        EXPECT_FALSE(this->Triggered(sleeper));
        // The loss is delivered by the next frame, before its BeginFrame pass, and not by
        // MakeEntitySleeping itself.
        EXPECT_EQ((CallLog{"sleeper.loseactivity", "camera.beginframe", "camera.render"}), this->log);

        // awake again, it is triggered at the next frame
        this->entityManager->MakeEntityLive(sleeper);
        this->gameServer->OnFrame();
        EXPECT_TRUE(this->Triggered(sleeper));
        // The focus is let go before the entities are removed, so that it does not name a removed
        // entity when the next round begins.
        CameraFocus = nullptr;
        this->entityManager->RemoveAllEntities();
    }
}

TEST_F(EntityManagerTest, AnEntityPutToSleepDuringTheFrameGetsNoFurtherCallbacksInIt)
{
    Ptr<Game::Entity> sleeper = this->Placed("sleeper", 0.0f);
    this->gameServer->OnFrame();
    // The hook is installed after a first frame, so that the entity is already triggered and its
    // activation and gain of activity are out of the way.
    static_cast<RecordingProperty*>(sleeper->GetProperties()[0].get())->duringBeginFrame = [&]() {
        this->entityManager->MakeEntitySleeping(sleeper);
    };
    this->log.clear();
    this->gameServer->OnFrame();
    // The setupcallbacks entry comes from the change of pool inside the hook. Neither render nor
    // loseactivity follows in this frame, although the entity was triggered when the frame began.
    EXPECT_EQ((CallLog{"sleeper.beginframe", "sleeper.setupcallbacks"}), this->log);
}

// Between removal and the frame's end the two look-ups disagree on purpose: ExistsEntityByUniqueId
// without liveOnly says yes while GetEntityByUniqueId returns null. A positive answer from the
// first is therefore no promise of a pointer from the second.
TEST_F(EntityManagerTest, ARemovedEntityIsGoneAtOnceButItsIdIsKnownUntilTheFrameEnds)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    int id = entity->GetUniqueId();
    EXPECT_EQ(entity.get(), this->entityManager->GetEntityByUniqueId(id, true));
    this->entityManager->RemoveEntity(entity);
    EXPECT_EQ(nullptr, this->entityManager->GetEntityByUniqueId(id, false));
    EXPECT_TRUE(this->entityManager->ExistsEntityByUniqueId(id, false));
    EXPECT_FALSE(this->entityManager->ExistsEntityByUniqueId(id, true));
    EXPECT_EQ(0, this->entityManager->GetEntities().Size()) << "no walk meets it";
    this->gameServer->OnFrame();
    EXPECT_FALSE(this->entityManager->ExistsEntityByUniqueId(id, false));
    EXPECT_EQ(0, this->entityManager->GetEntities().Size());
}

// The entities' walks meet attached entities only. A delete asked for outside a frame takes effect
// as the next frame starts, and the entity's slot stays empty until the frame ends: a property's
// walk in that frame passes over it. A walk that removes an entity ahead of it does not meet it;
// one it attaches is met by the next walk.
TEST_F(EntityManagerTest, AWalkMeetsOnlyTheEntitiesAttachedAsItReachesThem)
{
    Ptr<Game::Entity> a = this->Placed("a", 0.0f);
    Ptr<Game::Entity> b = this->Placed("b", 1.0f);
    Ptr<Game::Entity> c = this->Placed("c", 2.0f);
    Ptr<Game::Entity> d = this->Placed("d", 3.0f);
    // Records each entity before calling the hook, so one that the hook removes still counts as
    // met. Without an argument the function is empty and is not called.
    const auto walk = [this](const std::function<void(Game::Entity*)>& each = {}) {
        std::vector<Game::Entity*> met;
        for (Game::Entity* entity : this->entityManager->GetEntities())
        {
            EXPECT_NE(nullptr, entity);
            EXPECT_TRUE(entity->IsActive());
            met.push_back(entity);
            if (each)
            {
                each(entity);
            }
        }
        return met;
    };
    this->gameServer->OnFrame();
    this->entityManager->DeleteEntityDelayed(b);
    std::vector<Game::Entity*> metInFrame;
    // This walk runs nested inside the manager's own BeginFrame pass, at a point where b is
    // already deleted but its slot has not been purged.
    static_cast<RecordingProperty*>(a->GetProperties()[0].get())->duringBeginFrame = [&]() { metInFrame = walk(); };
    this->gameServer->OnFrame();
    EXPECT_FALSE(b->IsActive());
    EXPECT_EQ((std::vector<Game::Entity*>{a, c, d}), metInFrame) << "the deleted one is passed over";

    Ptr<Game::Entity> e;
    // At a, the walk removes c ahead of itself and attaches e behind d. It must then step over c's
    // emptied slot and stop before e, which leaves a and d.
    const std::vector<Game::Entity*> metWhileChanging = walk([&](Game::Entity* entity) {
        if (entity == a.get())
        {
            this->entityManager->RemoveEntity(c);
            e = this->Placed("e", 4.0f);
        }
    });
    EXPECT_EQ((std::vector<Game::Entity*>{a, d}), metWhileChanging);
    EXPECT_EQ((std::vector<Game::Entity*>{a, d, e}), walk());
    // The size counts attached entities, not slots: c's emptied slot is still in place until the
    // frame below ends.
    EXPECT_EQ(3, this->entityManager->GetEntities().Size());
    this->gameServer->OnFrame();
    EXPECT_EQ((std::vector<Game::Entity*>{a, d, e}), walk()) << "the same after the purge";
}

// A purge that a walk's own calls run (a frame's end, the removal of every entity) shifts the
// slots under the walk: it goes on after the entity it was at, wherever that slot moved or whether
// it is gone, and meets every entity still attached when it gets there, none twice. Each step of
// a row removes entities as the walk meets the one named, then lets a frame end.
TEST_F(EntityManagerTest, AWalkGoesOnAfterAPurgeItsOwnCallsRanWithoutSkippingAnEntity)
{
    struct Step
    {
        char at;
        std::string removed;   // one letter an entity; "*": every entity, purged at once
        bool attaches;         // one more entity is attached, for the next walk
    };
    struct Row
    {
        const char* label;
        std::vector<Step> steps;
        std::string met;
        std::string after;     // what the next walk meets
    };
    // In the first row the walk stands at b, slot 1, when a is purged and b moves to slot 0. It
    // must go on with c, now in slot 1; simply stepping from 1 to 2 would skip c and land on d. In
    // "two purges" this happens twice: at d, with b and c gone, only d and e are left, and the
    // walk still has to reach e.
    const Row rows[] = {
        {"one behind", {{'b', "a", false}}, "abcde", "bcde"},
        {"the walk's own", {{'b', "b", false}}, "abcde", "acde"},
        {"behind and ahead", {{'c', "abd", false}}, "abce", "ce"},
        {"the last one", {{'e', "ae", false}}, "abcde", "bcd"},
        {"at the first, the first", {{'a', "a", false}}, "abcde", "bcde"},
        {"two purges", {{'b', "a", false}, {'d', "bc", false}}, "abcde", "de"},
        {"one attached", {{'b', "a", true}}, "abcde", "bcdef"},
        {"every one", {{'b', "*", false}}, "ab", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        // The map keeps a reference to each entity, so a removed one stays allocated and its
        // address cannot be taken by another entity while nameOf compares pointers.
        std::map<char, Ptr<Game::Entity>> byName;
        for (char name : std::string("abcde"))
        {
            byName[name] = this->Placed(std::string(1, name), float(name - 'a'));
        }
        const auto nameOf = [&](Game::Entity* entity) {
            for (const auto& named : byName)
            {
                if (named.second.get() == entity)
                {
                    return named.first;
                }
            }
            // An entity outside the map would put a question mark into the string and fail the
            // comparison with the row.
            return '?';
        };
        std::string met;
        for (Game::Entity* entity : this->entityManager->GetEntities())
        {
            ASSERT_NE(nullptr, entity);
            met += nameOf(entity);
            for (const Step& step : row.steps)
            {
                // The last letter of met is the entity just reached, so a step runs when the walk
                // arrives at its entity. Since none is met twice, each step runs once.
                if (step.at != met.back())
                {
                    continue;
                }
                if ("*" == step.removed)
                {
                    this->entityManager->RemoveAllEntities();
                    // RemoveAllEntities has already purged the slots, so this step needs no frame.
                    // The walk has to end here, with "ab" met.
                    continue;
                }
                for (char name : step.removed)
                {
                    this->entityManager->RemoveEntity(byName[name]);
                }
                // Attached after the removals and before the purge, so the frame has to close the
                // emptied slots without losing the newcomer. The current walk does not reach f;
                // the next one does.
                if (step.attaches)
                {
                    byName['f'] = this->Placed("f", 5.0f);
                }
                this->gameServer->OnFrame();
            }
        }
        EXPECT_EQ(row.met, met);
        std::string after;
        for (Game::Entity* entity : this->entityManager->GetEntities())
        {
            after += nameOf(entity);
        }
        EXPECT_EQ(row.after, after);
        // HasActiveEntities has to agree with the walk: true exactly when the next walk is
        // expected to meet something.
        EXPECT_EQ(!row.after.empty(), this->entityManager->HasActiveEntities());
        this->entityManager->RemoveAllEntities();
    }
}

// Whether any entity is attached is one answer: the slots removed entities leave until the purge
// count as little for HasActiveEntities as for a walk. A walk's end is no entity.
TEST_F(EntityManagerTest, RemovedEntitiesCountAsAttachedNowhereAndTheWalksEndIsNoEntity)
{
    Ptr<Game::Entity> only = this->Placed("only", 0.0f);
    EXPECT_TRUE(this->entityManager->HasActiveEntities());
    this->entityManager->RemoveEntity(only);
    EXPECT_TRUE(this->entityManager->GetEntities().IsEmpty());
    EXPECT_FALSE(this->entityManager->HasActiveEntities()) << "the emptied slot is no entity";
    const Managers::EntityList none = this->entityManager->GetEntities();
    // With nothing but an emptied slot, begin() already stands at the end, so dereferencing either
    // iterator trips the same assertion instead of handing out a null entity.
    EXPECT_ENGINE_DEATH(*none.end(), "AtEnd != this->index");
    EXPECT_ENGINE_DEATH(*none.begin(), "AtEnd != this->index");
    this->gameServer->OnFrame();
    EXPECT_FALSE(this->entityManager->HasActiveEntities());
}

TEST_F(EntityManagerTest, EveryIdIsFoundAfterManyAttachesAndRemovesInAnyOrder)
{
    // made first and attached in a scattered order, so that ids do not arrive ascending
    std::vector<Ptr<Game::Entity>> made;
    for (int i = 0; i < 300; i++)
    {
        made.push_back(this->MakeEntity());
    }
    std::vector<Ptr<Game::Entity>> order = made;
    // The fixed seed gives the same scattered order on every run, so a failure can be repeated.
    std::mt19937 rng(41);
    std::shuffle(order.begin(), order.end(), rng);
    for (const Ptr<Game::Entity>& entity : order)
    {
        this->entityManager->AttachEntity(entity);
        ASSERT_EQ(entity.get(), this->entityManager->GetEntityByUniqueId(entity->GetUniqueId(), false));
    }
    // every third goes; of those every second comes back before the frame ends
    for (size_t i = 0; i < made.size(); i += 3)
    {
        this->entityManager->RemoveEntity(made[i]);
    }
    // These 50 ids are removed and attached again before any purge. The purge has to keep them:
    // dropping every id that was ever removed since the last frame would lose entities that are
    // attached.
    for (size_t i = 0; i < made.size(); i += 6)
    {
        this->entityManager->AttachEntity(made[i]);
    }
    // Gone are the multiples of 3 that are not multiples of 6: 3, 9, 15 and so on.
    const auto gone = [](size_t i) { return (i % 3 == 0) && (i % 6 != 0); };
    // Round 0 looks before the purge and round 1 after it, as the frame runs at the bottom of the
    // loop. Entity 3, for example, returns null in both rounds, but its id is known only in round
    // 0.
    for (int frame = 0; frame < 2; frame++)
    {
        for (size_t i = 0; i < made.size(); i++)
        {
            const int id = made[i]->GetUniqueId();
            EXPECT_EQ(gone(i) ? nullptr : made[i].get(), this->entityManager->GetEntityByUniqueId(id, true))
                << "entity " << i << ", frame " << frame;
            // a removed id is known until the purge at the frame's end
            EXPECT_EQ(!gone(i) || frame == 0, this->entityManager->ExistsEntityByUniqueId(id, false))
                << "entity " << i << ", frame " << frame;
        }
        this->gameServer->OnFrame();
    }
    // 300 entities less the 100 removed, plus the 50 attached again, makes 250.
    EXPECT_EQ(250, this->entityManager->GetEntities().Size());
    // Relies on ids rising in the order of creation: the one after the last entity made belongs to
    // nobody.
    EXPECT_EQ(nullptr, this->entityManager->GetEntityByUniqueId(made.back()->GetUniqueId() + 1, false));
}

// Sleeping entities stay attached and keep their ids. The liveOnly flag alone decides whether a
// look-up returns them or null.
TEST_F(EntityManagerTest, ASleepingEntityIsFoundOnlyWithoutLiveOnly)
{
    Ptr<Game::Entity> entity = this->AttachNew();
    this->entityManager->MakeEntitySleeping(entity);
    EXPECT_EQ(nullptr, this->entityManager->GetEntityByUniqueId(entity->GetUniqueId(), true));
    EXPECT_EQ(entity.get(), this->entityManager->GetEntityByUniqueId(entity->GetUniqueId(), false));
}

TEST_F(EntityManagerTest, ADelayedDeleteNotifiesTheEntityAndDeletesItsRowFromTheFileAtTheFrameEnd)
{
    this->LoadLevel("cottage");
    Ptr<Game::Entity> can = this->entityManager->GetEntityByName("Oil Can", false);
    ASSERT_NE(nullptr, can.get());
    // A look-up without liveOnly can return a sleeping entity, so it is made live to have the
    // delete act on a live one.
    this->entityManager->MakeEntityLive(can);
    this->entityManager->DeleteEntityDelayed(can);
    EXPECT_TRUE(can->IsActive());
    // The request alone changes nothing yet: the entity is still active and both rows are in the
    // file. The entity and its row go when the frame runs.
    EXPECT_EQ(2u, this->QueryFile("SELECT Name FROM _Instance_Item WHERE _Level = 'cottage'").size());
    this->gameServer->OnFrame();
    EXPECT_FALSE(can->IsActive());
    EXPECT_EQ((std::vector<std::string>{"Letter"}),
              this->QueryFile("SELECT Name FROM _Instance_Item WHERE _Level = 'cottage'"));
}

TEST_F(EntityManagerTest, TheDeleteNoticeReachesTheEntitysProperties)
{
    RecordingProperty* prop = RecordingProperty::Make("p", &this->log);
    // The property has to register for the message id, or the notice would not show in its log.
    prop->RegisterMessage(Message::NotifyEntityOnDelete::Id);
    Ptr<Game::Entity> entity = this->AttachNew({prop});
    this->log.clear();
    this->entityManager->DeleteEntityDelayed(entity);
    // The notice is sent within DeleteEntityDelayed itself, before any frame, so a property can
    // still react while its entity is attached.
    EXPECT_EQ((CallLog{"p.Message::NotifyEntityOnDelete"}), this->log);
    this->gameServer->OnFrame();
    EXPECT_FALSE(entity->IsActive());
}

TEST_F(EntityManagerTest, ANameOnlyInTheDatabaseIsFatalLiveOnlyAndASleepingEntityOtherwise)
{
    this->LoadLevel("cottage");
    // The key's row belongs to the level garden while cottage is loaded, so it is in the database
    // without an entity. The two fatal messages tell this case apart from a name that is nowhere.
    EXPECT_ENGINE_DEATH(this->entityManager->GetEntityByName("Rusty Key", true),
                        "GetEntityByAttr failed, entity exist but was not loaded \\(attr: Name=Rusty Key, "
                        "liveOnly: yes\\)!");
    EXPECT_ENGINE_DEATH(this->entityManager->GetEntityByName("Nobody", true),
                        "GetEntityByAttr failed, no entity found \\(attr: Name=Nobody\\)!");
    // With both flags false a name that is nowhere yields null instead of ending the program.
    EXPECT_EQ(nullptr, this->entityManager->GetEntityByAttr(Attr::Attribute(Attr::Name, "Nobody"), false, false));

    // Without liveOnly the look-up creates and attaches the entity itself, in the sleeping pool.
    // It keeps its own level, garden, although another one is loaded.
    Game::Entity* key = this->entityManager->GetEntityByName("Rusty Key", false);
    ASSERT_NE(nullptr, key);
    EXPECT_TRUE(key->IsActive());
    EXPECT_EQ(Game::Entity::SleepingPool, key->GetEntityPool());
    EXPECT_EQ(zString("garden"), key->GetString(Attr::Level_));
    EXPECT_FALSE(this->entityManager->ExistsLiveEntityByName("Rusty Key"));

    // the second look-up finds the same entity
    EXPECT_EQ(key, this->entityManager->GetEntityByName("Rusty Key", false));
    this->entityManager->MakeEntityLive(key);
    EXPECT_TRUE(this->entityManager->ExistsLiveEntityByName("Rusty Key"));
    EXPECT_EQ(key, this->entityManager->GetEntityByName("Rusty Key", true));
}

TEST_F(EntityManagerTest, TheStatisticsCountEntitiesAndReadZeroAfterRemovingAll)
{
    Ptr<Game::Entity> live = this->Placed("live", 0.0f);
    Ptr<Game::Entity> asleep = this->Placed("asleep", 0.0f);
    // Asleep stands at the same place as live, so only its pool keeps it out of the triggered
    // count.
    this->entityManager->MakeEntitySleeping(asleep);
    this->gameServer->OnFrame();
    EXPECT_EQ(2, this->Stat("pelluNumEntities"));
    EXPECT_EQ(1, this->Stat("pelluNumLiveEntities"));
    EXPECT_EQ(1, this->Stat("pelluNumSleepingEntities"));
    EXPECT_EQ(1, this->Stat("pelluNumTriggeredEntities"));

    this->entityManager->RemoveAllEntities();
    // In both halves a frame runs between the change and the reading, so the figures are those of
    // a finished frame.
    this->gameServer->OnFrame();
    EXPECT_EQ(0, this->Stat("pelluNumEntities"));
    EXPECT_EQ(0, this->Stat("pelluNumLiveEntities"));
    EXPECT_EQ(0, this->Stat("pelluNumTriggeredEntities"));
}

// While the entity passes run, the list of active entities is locked and RemoveEntity asserts.
// Attaching an entity or putting one to sleep from the same hook is allowed, as other tests here
// do.
TEST_F(EntityManagerTest, RemovingDuringTheEntityPassesIsAnAssertion)
{
    Ptr<Game::Entity> entity = this->Placed("e", 0.0f);
    this->gameServer->OnFrame();
    static_cast<RecordingProperty*>(entity->GetProperties()[0].get())->duringBeginFrame = [&]() {
        this->entityManager->RemoveEntity(entity);
    };
    EXPECT_ENGINE_DEATH(this->gameServer->OnFrame(),
                        testenv::AssertionRegex("!this->activeEntitiesLocked", "managers/entitymanager.cc"));
}

TEST_F(EntityManagerTest, TheServersLoadPassReachesTheActiveProperties)
{
    RecordingProperty* asleep = RecordingProperty::Make("asleep", &this->log, Game::Entity::LivePool);
    Ptr<Game::Entity> sleeper = this->MakeEntity({asleep});
    // The property is made for the live pool and the entity is moved to the sleeping one before it
    // is attached, so the property is not active and the load pass has to leave it out.
    sleeper->SetEntityPool(Game::Entity::SleepingPool);
    this->entityManager->AttachEntity(sleeper);
    this->AttachNew({RecordingProperty::Make("p", &this->log)});
    this->log.clear();
    this->gameServer->Load();
    EXPECT_EQ((CallLog{"p.load"}), this->log);
}

TEST_F(EntityManagerTest, TheServersSavePassReachesTheEntitiesAndWritesTheCategories)
{
    Ptr<Game::Entity> entity = this->AttachNew({RecordingProperty::Make("p", &this->log)});
    entity->SetString(Attr::Name, "Bench");
    entity->SetString(Attr::Level_, "garden");
    this->log.clear();
    this->gameServer->Save();
    EXPECT_EQ((CallLog{"p.save"}), this->log);
    // Rusty Key already had a row in garden. Bench is new, so by rowid it comes after it, which
    // shows that saving added a row and kept the old one.
    EXPECT_EQ((std::vector<std::string>{"Rusty Key", "Bench"}),
              this->QueryFile("SELECT Name FROM _Instance_Item WHERE _Level = 'garden' ORDER BY rowid"));
}

TEST_F(EntityManagerTest, ASaveWithNoActiveEntitiesStillWritesTheCategoryTables)
{
    // The row is made and edited in the category table directly, without an entity. The save must
    // therefore not hinge on there being entities to visit.
    Managers::CategoryManager::Entry entry =
        this->categoryManager->CreateInstance(zString("Item"), zString("rusty_key"));
    entry.GetValues()->SetString(entry.GetValues()->GetColumnIndex(Attr::Level_), entry.GetRowIndex(), "shed");
    EXPECT_FALSE(this->entityManager->HasActiveEntities());
    this->gameServer->Save();
    EXPECT_EQ((std::vector<std::string>{"Rusty Key"}),
              this->QueryFile("SELECT Name FROM _Instance_Item WHERE _Level = 'shed'"));
}

TEST_F(EntityManagerTest, TheEntityManagerIsASingleton)
{
    EXPECT_EQ(this->entityManager.get(), Managers::EntityManager::Instance());
    // The fixture already holds the one instance, so a second Create trips the assertion.
    EXPECT_ENGINE_DEATH(Managers::EntityManager::Create(),
                        testenv::AssertionRegex("0 == Singleton", "managers/entitymanager.cc"));
}
}

namespace
{
// a physics entity that notes the level's frame calls in the entity tests' log
class NotingPhysicsEntity : public Physics::Entity
{
public:
    // The log is borrowed, not owned, and must outlive this entity; here it belongs to the test
    // fixture.
    explicit NotingPhysicsEntity(CallLog* log) : log(log) {}
    void OnFrameBefore() override
    {
        // The base class runs first, so the entity keeps its normal behaviour and the note is only
        // added.
        Physics::Entity::OnFrameBefore();
        this->log->push_back("physics.framebefore");
    }
    void OnFrameAfter() override
    {
        Physics::Entity::OnFrameAfter();
        this->log->push_back("physics.frameafter");
    }

private:
    CallLog* log;
};
}

TEST_F(EntityManagerTest, ThePhysicsStepRunsBetweenMoveBeforeAndMoveAfter)
{
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    Ptr<Physics::Server> physics = Physics::Server::Create();
    ASSERT_TRUE(physics->Open());
    Ptr<Physics::Level> level = Physics::Level::Create();
    physics->SetLevel(level);
    Ptr<Physics::Entity> body = new NotingPhysicsEntity(&this->log);
    body->SetComposite(physics->CreateComposite());
    level->AttachEntity(body);

    RecordingProperty* prop = RecordingProperty::Make("mover", &this->log);
    // Replaces the callback list with the two around the physics step, so no other pass adds
    // entries to the expected log.
    prop->liveCallbacks = {Game::Property::MoveBefore, Game::Property::MoveAfter};
    Ptr<Game::Entity> mover = this->MakeEntity({prop});
    this->entityManager->AttachEntity(mover);
    // Drops the setup and activation entries of attaching the mover, leaving the log to the frame
    // alone.
    this->log.clear();

    this->gameServer->OnFrame();
    EXPECT_EQ((CallLog{"mover.movebefore", "physics.framebefore", "physics.frameafter", "mover.moveafter"}), this->log);
    physics->Close();
}

TEST_F(EntityManagerTest, AProbeFindsTheLiveGameEntityBehindAPhysicsEntity)
{
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    Ptr<Physics::Server> physics = Physics::Server::Create();
    ASSERT_TRUE(physics->Open());
    Ptr<Physics::Level> level = Physics::Level::Create();
    physics->SetLevel(level);
    const int wood = Physics::MaterialTable::StringToMaterial("Wood");

    Ptr<Game::Entity> crate = this->AttachNew();
    Ptr<Physics::RigidBody> body = physics->CreateRigidBody();
    body->BeginShapes(1);
    // A unit box and a probe of radius 0.5 are both left at their default transforms, so they
    // overlap without either being placed.
    body->AddShape(physics->CreateBoxShape(matrix44(), wood, vector3(1, 1, 1)));
    body->EndShapes();
    Ptr<Physics::Composite> composite = physics->CreateComposite();
    composite->BeginBodies(1);
    composite->AddBody(body);
    composite->EndBodies();
    Ptr<Physics::Entity> physical = Physics::Entity::Create();
    physical->SetComposite(composite);
    // This id is the only link between the two: the physics entity knows no game entity, and the
    // probe finds the crate by looking the number up in the entity manager.
    physical->SetUserData(crate->GetUniqueId());
    level->AttachEntity(physical);

    Ptr<Physics::ProbeSphere> probe = Physics::ProbeSphere::Create();
    probe->SetRadius(0.5f);
    probe->SetMaterialType(Physics::MaterialTable::StringToMaterial("Probe"));
    ASSERT_TRUE(probe->Attach(physics->GetOdeStaticSpaceId()));
    probe->Check();
    ASSERT_EQ(1, probe->GetTouchedEntities().Size());
    EXPECT_EQ(crate.get(), probe->GetTouchedEntities()[0].get());

    // an entity the manager no longer has is not reported
    this->entityManager->RemoveEntity(crate);
    // The physics entity stays in the level and still overlaps the probe. The result is empty
    // because its id no longer leads to a game entity, so stale user data is skipped and not
    // returned as a null entry.
    this->gameServer->OnFrame();
    probe->Check();
    EXPECT_EQ(0, probe->GetTouchedEntities().Size());
    probe->Detach();
    physics->Close();
}
