// What a character carries: skins shown and hidden through its character set, attachments at
// skeleton joints (matched, hidden until first placed, kept on the carrier's clock, taken out of
// the level again), animation requests passed to attached characters, and the sample's lamp in
// Tobin's hand.
#include "util/gfxcharenhancementutil.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "character/zcharacter3set.h"
#include "character/zskinanimator.h"
#include "file/zfileserver2.h"
#include "game/timesource.h"
#include "graphics/celltreebuilder.h"
#include "graphics/level.h"
#include "graphics/lightentity.h"
#include "graphics/resource.h"
#include "graphics/serverlink.h"
#include "pelluvia/graphics/charentityfixture.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "scene/zscenenode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using Util::GfxCharEnhancementUtil;

namespace
{
// AnyKind leaves the entity type open in the attachment filters. A concrete type such as
// Graphics::Entity::Light narrows them, so one call can pick out the lights at a joint and leave
// the rest.
const int AnyKind = GfxCharEnhancementUtil::AnyKind;

// Counts occurrences that don't overlap. The part needs at least one character, because the search
// moves on by its length after each hit.
int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        n++;
    }
    return n;
}

// A pure translation with no turn, so a test that expects a rotated result knows the turn came
// from the joint or the carrier.
matrix44 Offset(const vector3& v)
{
    matrix44 m;
    m.translate(v);
    return m;
}

// Over the character fixture: "people/hero" (one joint "root", mapping "Hero") carries; a level
// of the graphics server takes what is attached to it.
class CharEnhancementTest : public graphicstest::CharEntityTest
{
protected:
    // The level has to be current before a test attaches with attachToLevel set, and the utility
    // needs its carrier before the first attachment, so both are done here after the base fixture
    // is up.
    void SetUp() override
    {
        CharEntityTest::SetUp();
        this->level = Graphics::Level::Create();
        Graphics::CellTreeBuilder builder;
        builder.Build(this->level, 1, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 50.0f, 50.0f)));
        Graphics::ServerLink::SetLevel(this->level);
        this->carrier = this->NewChar("people/hero");
        this->carrier->SetTransform(Offset(vector3(2.0f, 0.0f, 3.0f)));
        this->util = GfxCharEnhancementUtil::Create();
        this->util->SetCharEntity(this->carrier);
    }
    // Undoes SetUp from the inside out. Attachments go first, while the utility, carrier and level
    // still exist; then the entities a test put into the level itself; only then is the level
    // unset and released, and the base fixture closed.
    void TearDown() override
    {
        // the owner's duty: what the utility attached leaves the level with it
        this->util->RemoveAttachments("", "", 0, AnyKind);
        this->util = 0;
        for (Ptr<Graphics::Entity>& entity : this->ownLevelEntities)
        {
            this->level->RemoveEntity(entity);
        }
        this->ownLevelEntities.clear();
        Graphics::ServerLink::SetLevel(0);
        this->level = 0;
        CharEntityTest::TearDown();
    }
    // Short form for attachments that are not declared characters: no animation mapping, and the
    // last flag false. Even "people/hero" added this way gets no animation requests, so tests that
    // animate call AddAttachment directly.
    void Add(const char* joint, const char* resource, Graphics::Entity* entity = 0, bool attachToLevel = true,
             const matrix44& offset = matrix44())
    {
        this->util->AddAttachment(joint, resource, entity, offset, "", attachToLevel, false);
    }

    Ptr<Graphics::Level> level;
    Graphics::CharEntity* carrier = nullptr;
    Ptr<GfxCharEnhancementUtil> util;
    // Entities a test attached to the level by itself. The utility leaves them there on removal,
    // so TearDown takes them out. Only entities still in the level at the end belong here.
    std::vector<Ptr<Graphics::Entity>> ownLevelEntities;
};

// The rows run in order against one utility, so each builds on the attachments left by the rows
// before it.
TEST_F(CharEnhancementTest, AMatchingOrJointlessAttachmentIsNotAddedAgain)
{
    Ptr<Graphics::Entity> given = Graphics::Entity::Create();
    // The given entity has the same resource name as the first row's attachment and sits at the
    // same joint, yet it is still added: a given entity is matched by identity, not by its
    // resource name.
    given->SetResourceName("people/plain");
    struct Case
    {
        const char* what;
        const char* joint;
        const char* resource;
        Graphics::Entity* entity;
        // The total after the row has run, not the number the row added.
        int attachments;
    };
    // The total goes 1, 1, 1, 2, 2: the repeat and the unknown joint add nothing, the given entity
    // adds one, and giving it a second time adds nothing.
    const Case cases[] = {
        {"first", "root", "people/plain", 0, 1},
        {"the same resource at the same joint", "root", "people/plain", 0, 1},
        {"a joint the skeleton lacks", "hand_r", "people/hero", 0, 1},
        {"a given entity", "root", "", given, 2},
        {"the same entity again", "root", "", given, 2},
    };
    for (const Case& c : cases)
    {
        this->Add(c.joint, c.resource, c.entity, false);
        EXPECT_EQ(c.attachments, this->util->GetNumAttachments()) << c.what;
    }
    zArray<Ptr<Graphics::Entity>> entities = this->util->GetAttachmentEntities();
    ASSERT_EQ(2, entities.Size());
    EXPECT_STREQ("people/plain", entities[0]->GetResourceName().Get());
    EXPECT_EQ(given.get(), entities[1].get());
    EXPECT_TRUE(this->util->HasAttachment("root", "people/plain", 0, AnyKind));
    // The hero was asked for only at the missing joint "hand_r", so a refused attachment must
    // leave no trace at "root" either.
    EXPECT_FALSE(this->util->HasAttachment("root", "people/hero", 0, AnyKind));
}

// Follows one attachment through its states: in the level but hidden, placed and shown by the
// first update, then hidden by request and left so by the next update.
TEST_F(CharEnhancementTest, ANewAttachmentIsHiddenUntilTheNextUpdatePlacesIt)
{
    const matrix44 offset = Offset(vector3(0.0f, 0.5f, 1.0f));
    this->Add("root", "people/plain", 0, true, offset);
    Graphics::Entity* lamp = this->util->GetAttachmentEntities()[0];
    EXPECT_TRUE(lamp->IsActive()) << "attached to the level";
    EXPECT_FALSE(lamp->GetVisible());

    // The frame runs the carrier first, so its joint matrices are current when UpdateAttachments
    // reads them to place the lamp.
    this->Frame(0.1);
    this->util->UpdateAttachments();
    EXPECT_TRUE(lamp->GetVisible());
    // The offset stands on the left of the product, so it is applied in the joint's space first
    // and then carried along by the joint matrix. The reverse order would apply the offset in the
    // outer space and ignore the joint's turn.
    matrix44 expected = offset;
    expected *= this->carrier->GetJointMatrix(0);
    gfxutiltest::ExpectNear(expected, lamp->GetTransform(), "offset, joint, half turn, carrier");
    // the carrier's model faces the other way: an offset forward of the joint lies behind it
    EXPECT_LT(lamp->GetTransform().translation().z, this->carrier->GetJointMatrix(0).translation().z);

    // only a new attachment is shown by the update: a hidden one stays hidden
    this->util->HideAttachments("", "", 0, AnyKind);
    this->util->UpdateAttachments();
    EXPECT_FALSE(lamp->GetVisible());
}

// Puts an entity and a light at the same joint, so that only the type or the resource can tell
// them apart.
TEST_F(CharEnhancementTest, HidingAKindHidesOnlyAttachmentsOfThatType)
{
    Ptr<Graphics::LightEntity> flame = Graphics::LightEntity::Create();
    this->Add("root", "people/plain");
    this->Add("root", "", flame);
    // A new attachment starts hidden, so without this update the lamp would be invisible from the
    // start and the check that it stays visible would fail. No frame is run, as positions don't
    // matter here.
    this->util->UpdateAttachments();
    Graphics::Entity* lamp = this->util->GetAttachmentEntities()[0];

    // The conditions narrow each other: both attachments are at "root", but only the flame is also
    // a light.
    this->util->HideAttachments("root", "", 0, Graphics::Entity::Light);
    EXPECT_FALSE(flame->GetVisible());
    EXPECT_TRUE(lamp->GetVisible());
    EXPECT_TRUE(this->util->HasAttachment("", "", 0, Graphics::Entity::Light));
    // The filter has to fail for a type that nobody attached, or the light check above would prove
    // nothing.
    EXPECT_FALSE(this->util->HasAttachment("", "", 0, Graphics::Entity::Camera));

    this->util->ShowAttachments("", "", 0, Graphics::Entity::Light);
    EXPECT_TRUE(flame->GetVisible());
    // Now the resource does the selecting with the kind left open. The flame was given as an
    // entity, not loaded from "people/plain", so it stays visible.
    this->util->HideAttachments("", "people/plain", 0, AnyKind);
    EXPECT_TRUE(flame->GetVisible());
    EXPECT_FALSE(lamp->GetVisible());
}

// Compares two attachments that differ in who put them into the level: the test itself for the
// first, the utility for the second.
TEST_F(CharEnhancementTest, RemovingTakesOutOfTheLevelOnlyWhatTheUtilityAttached)
{
    Ptr<Graphics::Entity> own = Graphics::Entity::Create();
    own->SetResourceName("people/plain");
    this->level->AttachEntity(own);
    // Registered for TearDown at once, because the utility will not take this entity out of the
    // level.
    this->ownLevelEntities.push_back(own);
    // With attachToLevel false the utility only places the entity; its membership of the level
    // stays with the test.
    this->Add("root", "", own, false);
    this->Add("root", "people/hero");
    // Index 1, as the test's own entity was added first. The Ptr keeps the entity alive after the
    // utility drops it, so its state can still be read below.
    Ptr<Graphics::Entity> attached = this->util->GetAttachmentEntities()[1];

    this->util->RemoveAttachments("", "", 0, AnyKind);
    EXPECT_EQ(0, this->util->GetNumAttachments());
    EXPECT_FALSE(attached->IsActive());
    EXPECT_EQ(nullptr, attached->GetCell());
    EXPECT_TRUE(own->IsActive()) << "its owner attached it";
}

// The time source and factor are handed over once, at attaching. The carrier therefore needs them
// set before AddAttachment, and later changes on it don't reach the attached character.
TEST_F(CharEnhancementTest, AnAttachedCharacterKeepsTheCarriersClockAsItWasWhenAttached)
{
    Ptr<Game::TimeSource> clock = Game::TimeSource::Create();
    this->carrier->SetTimeSource(clock);
    this->carrier->SetTimeFactor(2.5f);
    this->util->AddAttachment("root", "people/hero", 0, matrix44(), "Hero", true, true);
    Graphics::Entity* attached = this->util->GetAttachmentEntities()[0];
    // The static_cast below is valid only if the utility made a CharEntity, so the type is
    // asserted first and the test stops here otherwise.
    ASSERT_TRUE(attached->IsA(Graphics::CharEntity::RTTI));
    Graphics::CharEntity* parrot = static_cast<Graphics::CharEntity*>(attached);
    EXPECT_STREQ("Hero", parrot->GetAnimMapping().Get());
    EXPECT_EQ(clock.get(), parrot->GetTimeSource());
    EXPECT_FLOAT_EQ(2.5f, parrot->GetTimeFactor());

    // Both values change on the carrier, and the checks that follow expect the old ones: the
    // factor stays 2.5 instead of becoming 1.0, and the clock is not cleared.
    this->carrier->SetTimeFactor(1.0f);
    this->carrier->SetTimeSource(0);
    EXPECT_FLOAT_EQ(2.5f, parrot->GetTimeFactor());
    EXPECT_EQ(clock.get(), parrot->GetTimeSource());
}

// One attached character and one plain attachment get the same request. The plain one must be
// passed over by its flag, since a request to an entity that is no character ends in an assertion.
TEST_F(CharEnhancementTest, AnimationRequestsReachTheAttachedCharactersOnly)
{
    this->util->AddAttachment("root", "people/hero", 0, matrix44(), "Hero", true, true);
    this->Add("root", "people/plain");
    Graphics::CharEntity* parrot = static_cast<Graphics::CharEntity*>(this->util->GetAttachmentEntities()[0].get());
    const zArray<zString> noNames;
    const zArray<float> noWeights;
    this->util->ApplySetAnimation("Walk", "", 0.2, 0.0, 0.0, false, 0.5f, noNames, noWeights, noNames, noWeights);
    EXPECT_STREQ("Walk", parrot->GetBaseAnimation().Get());
    EXPECT_TRUE(this->carrier->GetBaseAnimation().IsEmpty()) << "the carrier asks for itself";

    // an attachment declared a character must be one
    Ptr<Graphics::Entity> plain = Graphics::Entity::Create();
    // Adding it is accepted even though the flag is wrong for this entity; the type is checked
    // only when a request is passed on, which is where the death is expected.
    this->util->AddAttachment("root", "", plain, matrix44(), "Hero", false, true);
    EXPECT_ENGINE_DEATH(
        this->util->ApplySetAnimation("Idle", "", 0.2, 0.0, 0.0, false, 0.5f, noNames, noWeights, noNames, noWeights),
        testenv::AssertionRegex("attachment.graphicsEntity->IsA(Graphics::CharEntity::RTTI)",
                                "util/gfxcharenhancementutil.cc"));
}

// The attached character of a request test: "people/hero" mapped "Hero" at the carrier's root,
// with its clips by clip name and its frame run by hand (the fixture's frames run the carrier)
class AttachedCharacterTest : public CharEnhancementTest
{
protected:
    void SetUp() override
    {
        CharEnhancementTest::SetUp();
        this->Attach();
    }
    // a new parrot, its clock started at 0
    void Attach()
    {
        // Set before the character is created, so that times in the tests count from 0 whatever an
        // earlier row left on the clock.
        Graphics::ServerLink::SetTime(0.0);
        // The old parrot has to go first: the same resource at the same joint is not added again,
        // so without this the call would leave the used character and its clips in place.
        this->util->RemoveAttachments("", "", 0, AnyKind);
        this->util->AddAttachment("root", "people/hero", 0, matrix44(), "Hero", true, true);
        this->parrot = static_cast<Graphics::CharEntity*>(this->util->GetAttachmentEntities()[0].get());
    }
    // Takes the clip name, not the animation name: "Idle" plays the clip "idle_a", "Walk" plays
    // "walk". The name must exist in the animator. The reference belongs to the current parrot, so
    // fetch it anew after Attach.
    zAnimClipScheduler::Clip& ClipOf(const char* name)
    {
        const int index = this->parrot->GetSkinAnimator()->FindClipIndex(name);
        EXPECT_NE(-1, index) << name;
        return this->parrot->GetClipScheduler()->GetClip(index);
    }
    // the graphics clock at t, then the parrot's requests applied and its clips moved to t
    void Render(double t)
    {
        Graphics::ServerLink::SetTime(t);
        this->parrot->OnRenderBefore();
        this->parrot->GetClipScheduler()->Update(static_cast<float>(t));
    }
    static zArray<zString> Names(std::initializer_list<const char*> names)
    {
        zArray<zString> a;
        for (const char* n : names)
        {
            a.Append(n);
        }
        return a;
    }
    static zArray<float> Weights(std::initializer_list<float> weights)
    {
        zArray<float> a;
        for (float w : weights)
        {
            a.Append(w);
        }
        return a;
    }
    // Leaves the name and weight lists empty unless a test passes them, so most calls exercise the
    // single names alone.
    void SetAnimation(const char* base, const char* overlay, double fadeTime, double baseTimeOffset,
                      double overlayDuration, bool stopOverlay, const zArray<zString>& baseNames = zArray<zString>(),
                      const zArray<float>& baseWeights = zArray<float>(),
                      const zArray<zString>& overlayNames = zArray<zString>(),
                      const zArray<float>& overlayWeights = zArray<float>())
    {
        this->util->ApplySetAnimation(base, overlay, fadeTime, baseTimeOffset, overlayDuration, stopOverlay, 0.0f,
                                      baseNames, baseWeights, overlayNames, overlayWeights);
    }

    // Not owned here; the utility's attachment holds it. Attach replaces it, so no test may keep
    // an older copy of the pointer.
    Graphics::CharEntity* parrot = nullptr;
};

// Runs three requests in a row: a first base, the same base with other numbers, and a different
// base.
TEST_F(AttachedCharacterTest, ABaseNameSetsTheBaseWithItsFadeAndOffsetOnlyWhenItDiffers)
{
    this->SetAnimation("Walk", "", 0.3, 0.25, 0.0, false);
    EXPECT_STREQ("Walk", this->parrot->GetBaseAnimation().Get());
    this->Render(0.0);
    EXPECT_EQ(1.0f, this->ClipOf("walk").weight) << "the first base clip plays at once";
    EXPECT_EQ(0.25f, this->ClipOf("walk").timeOffset);
    EXPECT_EQ(0.3f, this->ClipOf("walk").fadeOutTime);

    // the same base again is not asked for again: its fade and offset stay
    this->SetAnimation("Walk", "", 0.6, 0.75, 0.0, false);
    this->Render(0.5);
    EXPECT_EQ(0.25f, this->ClipOf("walk").timeOffset);
    EXPECT_EQ(0.3f, this->ClipOf("walk").fadeOutTime);

    // another base fades in over the fade time, from when it was asked for; the old one out
    Graphics::ServerLink::SetTime(0.8);
    // The request is made at 0.8 but rendered at 1.0, so that the two times can be told apart
    // below.
    this->SetAnimation("Idle", "", 0.6, 0.75, 0.0, false);
    EXPECT_STREQ("Idle", this->parrot->GetBaseAnimation().Get());
    this->Render(1.0);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->ClipOf("idle_a").fadeState);
    EXPECT_EQ(0.6f, this->ClipOf("idle_a").fadeInTime);
    EXPECT_EQ(0.75f, this->ClipOf("idle_a").timeOffset);
    // The new clip's own time runs from the request at 0.8, while its fade starts at 1.0, when the
    // request is applied.
    EXPECT_EQ(0.8f, this->ClipOf("idle_a").startTime);
    EXPECT_EQ(1.0f, this->ClipOf("idle_a").fadeStartTime);
    EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->ClipOf("walk").fadeState);
    EXPECT_EQ(1.0f, this->ClipOf("walk").fadeStartTime);
    EXPECT_TRUE(this->carrier->GetBaseAnimation().IsEmpty()) << "the carrier asks for itself";
}

// Lays "Pose" over "Walk", then stops it, then stops and starts in one call, with each step
// building on the state of the one before.
TEST_F(AttachedCharacterTest, AnOverlayNameLaysItOverForItsDurationAndTheStopFlagEndsIt)
{
    this->SetAnimation("Walk", "", 0.3, 0.0, 0.0, false);
    this->Render(0.0);
    this->SetAnimation("", "Pose", 0.4, 0.0, 2.0, false);
    EXPECT_STREQ("Pose", this->parrot->GetOverlayAnimation().Get());
    EXPECT_STREQ("Walk", this->parrot->GetBaseAnimation().Get()) << "an empty base name leaves the base";
    this->Render(1.0);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->ClipOf("pose").fadeState);
    EXPECT_EQ(0.4f, this->ClipOf("pose").fadeInTime);
    // The duration is turned into a share of the clip's length: 2.0 seconds / 1.0 second = 2.0, so
    // the clip plays through twice.
    EXPECT_EQ(2.0f, this->ClipOf("pose").endFraction) << "two seconds of a one-second clip";
    // Asked for while the clock stood at 0, yet started at 1.0: an overlay counts from the render
    // that applies it, unlike a base.
    EXPECT_EQ(1.0f, this->ClipOf("pose").startTime);
    EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->ClipOf("walk").fadeState);

    // the stop flag: at once the overlay fades out and the base comes back with its own fade time
    Graphics::ServerLink::SetTime(1.25);
    // No Render follows, so the clip states below show that stopping acts within the call. The 0.9
    // passed here is not used for the returning base, which keeps the 0.3 it was set with.
    this->SetAnimation("", "", 0.9, 0.0, 0.0, true);
    EXPECT_TRUE(this->parrot->GetOverlayAnimation().IsEmpty());
    EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->ClipOf("pose").fadeState);
    EXPECT_EQ(1.25f, this->ClipOf("pose").fadeStartTime);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->ClipOf("walk").fadeState);
    EXPECT_EQ(1.25f, this->ClipOf("walk").fadeStartTime);
    EXPECT_EQ(0.3f, this->ClipOf("walk").fadeInTime);

    // stop and a new overlay in one request: the new one is the overlay afterwards
    this->SetAnimation("", "Idle", 0.2, 0.0, 1.0, true);
    EXPECT_STREQ("Idle", this->parrot->GetOverlayAnimation().Get());
}

// First a list with matching counts, then lists that don't match, then a matching overlay list.
TEST_F(AttachedCharacterTest, NameListsSetTheLayersOnlyWithAsManyWeights)
{
    this->SetAnimation("", "", 0.35, 0.5, 0.0, false, Names({"Idle", "Pose"}), Weights({0.5f, 0.5f}));
    // With several names in a layer, the first one is reported as the layer's animation.
    EXPECT_STREQ("Idle", this->parrot->GetBaseAnimation().Get());
    this->Render(0.0);
    for (const char* clip : {"idle_a", "pose"})
    {
        SCOPED_TRACE(clip);
        EXPECT_TRUE(this->parrot->GetClipScheduler()->IsClipActive(this->parrot->GetSkinAnimator()->FindClipIndex(clip)));
        EXPECT_EQ(0.5f, this->ClipOf(clip).timeOffset);
        EXPECT_EQ(0.35f, this->ClipOf(clip).fadeOutTime);
    }

    // a weight short or one too many: the list is not taken
    this->SetAnimation("", "", 0.35, 0.0, 0.0, false, Names({"Walk"}), Weights({}));
    this->SetAnimation("", "", 0.35, 0.0, 0.0, false, Names({"Walk"}), Weights({1.0f, 1.0f}), Names({"Walk"}),
                       Weights({}));
    EXPECT_STREQ("Idle", this->parrot->GetBaseAnimation().Get());
    EXPECT_TRUE(this->parrot->GetOverlayAnimation().IsEmpty());

    this->SetAnimation("", "", 0.45, 0.0, 1.0, false, Names({}), Weights({}), Names({"Walk"}), Weights({1.0f}));
    EXPECT_STREQ("Walk", this->parrot->GetOverlayAnimation().Get());
    this->Render(1.0);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->ClipOf("walk").fadeState);
    EXPECT_EQ(0.45f, this->ClipOf("walk").fadeInTime);
    // 1.0 second / 2.0 seconds = 0.5, so the overlay ends halfway through the walk.
    EXPECT_EQ(0.5f, this->ClipOf("walk").endFraction) << "one second of a two-second clip";
}

// Each row sends one request to a fresh character and checks all three clips, so a clip started by
// mistake shows up as well.
TEST_F(AttachedCharacterTest, AFadeRequestPlaysItsNameOrItsNamesWithTheRequestsClipSettings)
{
    struct Row
    {
        const char* what;
        const char* name;
        zArray<zString> names;
        zArray<float> weights;
        // A negative value can stand for "not asked", since the weights used here are positive.
        float idle, walk, pose;  // the fade targets of the three clips afterwards; -1: not asked
    };
    // The single name wins over a list. A list without weights gives each clip the common weight
    // 0.8, two names with two weights take their own, and two names with one weight start nothing.
    const Row rows[] = {
        {"one name", "Pose", Names({}), Weights({}), -1.0f, -1.0f, 0.8f},
        {"a name before names", "Pose", Names({"Idle", "Walk"}), Weights({0.3f, 0.9f}), -1.0f, -1.0f, 0.8f},
        {"names with one weight", "", Names({"Idle", "Walk"}), Weights({}), 0.8f, 0.8f, -1.0f},
        {"names with their weights", "", Names({"Idle", "Walk"}), Weights({0.3f, 0.9f}), 0.3f, 0.9f, -1.0f},
        {"names with a weight short", "", Names({"Idle", "Walk"}), Weights({0.3f}), -1.0f, -1.0f, -1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Without a fresh character, clips started by one row would still be fading in the next
        // and fail its "not asked" checks.
        this->Attach();
        // Has to come after Attach, which puts the clock back to 0.
        Graphics::ServerLink::SetTime(2.0);
        // The request goes straight to the scheduler: nothing is rendered before the clips are
        // read, and their start and fade times are already 2.0.
        this->util->ApplyFadeAnimation(row.name, row.names, row.weights, 0.8f, 0.1, 0.2, 0.0f, 3.0f, 2.0f, 0.5f,
                                       true, false);
        const struct
        {
            const char* clip;
            float target;
        } clips[] = {{"idle_a", row.idle}, {"walk", row.walk}, {"pose", row.pose}};
        for (const auto& c : clips)
        {
            SCOPED_TRACE(c.clip);
            const zAnimClipScheduler::Clip& clip = this->ClipOf(c.clip);
            if (c.target < 0.0f)
            {
                EXPECT_EQ(int(zAnimClipScheduler::NoFade), clip.fadeState);
                continue;
            }
            EXPECT_EQ(int(zAnimClipScheduler::FadeIn), clip.fadeState);
            EXPECT_EQ(c.target, clip.fadeTargetWeight);
            EXPECT_EQ(2.0f, clip.fadeStartTime);
            EXPECT_EQ(2.0f, clip.startTime);
            EXPECT_EQ(0.1f, clip.fadeInTime);
            EXPECT_EQ(0.2f, clip.fadeOutTime);
            EXPECT_EQ(3.0f, clip.endFraction) << "the loop count";
            EXPECT_EQ(2.0f, clip.speed);
            EXPECT_EQ(0.5f, clip.fixedTime) << "the sample time";
        }
    }
    EXPECT_FALSE(this->carrier->GetClipScheduler()->IsClipActive(this->carrier->GetSkinAnimator()->FindClipIndex("pose")))
        << "the carrier plays nothing of it";
}

// The last two flags of the request are restart and stop-all. The walk is asked for three times to
// separate restarting from carrying on, then "Pose" pushes it out.
TEST_F(AttachedCharacterTest, AFadeRequestRestartsOnlyWhenAskedAndStopsTheOthersWhenAsked)
{
    Graphics::ServerLink::SetTime(1.0);
    this->util->ApplyFadeAnimation("Walk", Names({}), Weights({}), 1.0f, 0.1, 0.1, 0.0f, 0.0f, 1.0f, 0.0f, true,
                                   false);
    this->Render(1.0);
    ASSERT_EQ(1.0f, this->ClipOf("walk").startTime);

    // asked again later without restart: the walk runs on from where it started
    Graphics::ServerLink::SetTime(2.0);
    this->util->ApplyFadeAnimation("Walk", Names({}), Weights({}), 1.0f, 0.1, 0.1, 0.0f, 0.0f, 1.0f, 0.0f, false,
                                   false);
    EXPECT_EQ(1.0f, this->ClipOf("walk").startTime);
    // The same request at the same clock time, with only the restart flag changed, moves the start
    // from 1.0 to 2.0.
    this->util->ApplyFadeAnimation("Walk", Names({}), Weights({}), 1.0f, 0.1, 0.1, 0.0f, 0.0f, 1.0f, 0.0f, true,
                                   false);
    EXPECT_EQ(2.0f, this->ClipOf("walk").startTime);

    // stop-all fades out what plays before the new clips start
    this->Render(2.5);
    this->util->ApplyFadeAnimation("Pose", Names({}), Weights({}), 1.0f, 0.1, 0.1, 0.0f, 0.0f, 1.0f, 0.0f, true,
                                   true);
    // Had the stop come after the start, "Pose" would be fading out as well; it fades in, so only
    // what played before is stopped.
    EXPECT_EQ(int(zAnimClipScheduler::FadeOut), this->ClipOf("walk").fadeState);
    EXPECT_EQ(0.0f, this->ClipOf("walk").fadeTargetWeight);
    EXPECT_EQ(int(zAnimClipScheduler::FadeIn), this->ClipOf("pose").fadeState);
}

// Needs a second character with its own utility, because the carrier has no character set and
// serves as the opposite case at the end.
TEST_F(CharEnhancementTest, SkinsShowAndHideThroughTheCharacterSetAndAMissingOneIsReported)
{
    Graphics::CharEntity* dresser = this->NewChar("people/dresser");
    Ptr<GfxCharEnhancementUtil> dressing = GfxCharEnhancementUtil::Create();
    dressing->SetCharEntity(dresser);
    zCharacter3Set* set = dresser->GetCharacter3Set();
    // Looked up in the set directly, so visibility is read from the set itself and not through the
    // utility under test.
    const int hat = set->FindSkinIndex("hat");
    ASSERT_NE(-1, hat);

    EXPECT_TRUE(dressing->HasSkin("hat"));
    EXPECT_TRUE(dressing->AddSkin("hat"));
    EXPECT_TRUE(set->GetSkinAt(hat).visible);
    EXPECT_TRUE(dressing->RemoveSkin("hat"));
    EXPECT_FALSE(set->GetSkinAt(hat).visible);

    this->log.text.clear();
    EXPECT_FALSE(dressing->HasSkin("scarf"));
    EXPECT_FALSE(dressing->AddSkin("scarf"));
    EXPECT_FALSE(dressing->RemoveSkin("scarf"));
    // Three calls but two reports: HasSkin only asks and stays quiet, while AddSkin and RemoveSkin
    // each report the missing skin.
    EXPECT_EQ(2, Count(this->log.text, "*** RESOURCE ERROR: missing skin list 'scarf' on character 'people/dresser'\n"));

    // a character without a character set has no skins, and says nothing about it
    this->log.text.clear();
    EXPECT_FALSE(this->util->HasSkin("hat"));
    EXPECT_FALSE(this->util->AddSkin("hat"));
    EXPECT_EQ(0, Count(this->log.text, "RESOURCE ERROR"));
    // An invalid name is the caller's mistake and stops at an assertion, unlike a valid name the
    // character lacks, which only returns false.
    EXPECT_ENGINE_DEATH(dressing->AddSkin(""), testenv::AssertionRegex("skinName.IsValid()",
                                                                       "util/gfxcharenhancementutil.cc"));
}
}
