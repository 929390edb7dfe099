// What a character carries: skins shown and hidden through its character set, attachments at
// skeleton joints (matched, hidden until first placed, kept on the carrier's clock, taken out of
// the level again), animation requests passed to attached characters, and the sample's lamp in
// Tobin's hand.
#include "util/gfxcharenhancementutil.h"

#include <gtest/gtest.h>

#include "character/zcharacter3set.h"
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
const int AnyKind = GfxCharEnhancementUtil::AnyKind;

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        n++;
    }
    return n;
}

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
    void Add(const char* joint, const char* resource, Graphics::Entity* entity = 0, bool attachToLevel = true,
             const matrix44& offset = matrix44())
    {
        this->util->AddAttachment(joint, resource, entity, offset, "", attachToLevel, false);
    }

    Ptr<Graphics::Level> level;
    Graphics::CharEntity* carrier = nullptr;
    Ptr<GfxCharEnhancementUtil> util;
    std::vector<Ptr<Graphics::Entity>> ownLevelEntities;
};

TEST_F(CharEnhancementTest, AMatchingOrJointlessAttachmentIsNotAddedAgain)
{
    Ptr<Graphics::Entity> given = Graphics::Entity::Create();
    given->SetResourceName("people/plain");
    struct Case
    {
        const char* what;
        const char* joint;
        const char* resource;
        Graphics::Entity* entity;
        int attachments;
    };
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
    EXPECT_FALSE(this->util->HasAttachment("root", "people/hero", 0, AnyKind));
}

TEST_F(CharEnhancementTest, ANewAttachmentIsHiddenUntilTheNextUpdatePlacesIt)
{
    const matrix44 offset = Offset(vector3(0.0f, 0.5f, 1.0f));
    this->Add("root", "people/plain", 0, true, offset);
    Graphics::Entity* lamp = this->util->GetAttachmentEntities()[0];
    EXPECT_TRUE(lamp->IsActive()) << "attached to the level";
    EXPECT_FALSE(lamp->GetVisible());

    this->Frame(0.1);
    this->util->UpdateAttachments();
    EXPECT_TRUE(lamp->GetVisible());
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

TEST_F(CharEnhancementTest, HidingAKindHidesOnlyAttachmentsOfThatType)
{
    Ptr<Graphics::LightEntity> flame = Graphics::LightEntity::Create();
    this->Add("root", "people/plain");
    this->Add("root", "", flame);
    this->util->UpdateAttachments();
    Graphics::Entity* lamp = this->util->GetAttachmentEntities()[0];

    this->util->HideAttachments("root", "", 0, Graphics::Entity::Light);
    EXPECT_FALSE(flame->GetVisible());
    EXPECT_TRUE(lamp->GetVisible());
    EXPECT_TRUE(this->util->HasAttachment("", "", 0, Graphics::Entity::Light));
    EXPECT_FALSE(this->util->HasAttachment("", "", 0, Graphics::Entity::Camera));

    this->util->ShowAttachments("", "", 0, Graphics::Entity::Light);
    EXPECT_TRUE(flame->GetVisible());
    this->util->HideAttachments("", "people/plain", 0, AnyKind);
    EXPECT_TRUE(flame->GetVisible());
    EXPECT_FALSE(lamp->GetVisible());
}

TEST_F(CharEnhancementTest, RemovingTakesOutOfTheLevelOnlyWhatTheUtilityAttached)
{
    Ptr<Graphics::Entity> own = Graphics::Entity::Create();
    own->SetResourceName("people/plain");
    this->level->AttachEntity(own);
    this->ownLevelEntities.push_back(own);
    this->Add("root", "", own, false);
    this->Add("root", "people/hero");
    Ptr<Graphics::Entity> attached = this->util->GetAttachmentEntities()[1];

    this->util->RemoveAttachments("", "", 0, AnyKind);
    EXPECT_EQ(0, this->util->GetNumAttachments());
    EXPECT_FALSE(attached->IsActive());
    EXPECT_EQ(nullptr, attached->GetCell());
    EXPECT_TRUE(own->IsActive()) << "its owner attached it";
}

TEST_F(CharEnhancementTest, AnAttachedCharacterKeepsTheCarriersClockAsItWasWhenAttached)
{
    Ptr<Game::TimeSource> clock = Game::TimeSource::Create();
    this->carrier->SetTimeSource(clock);
    this->carrier->SetTimeFactor(2.5f);
    this->util->AddAttachment("root", "people/hero", 0, matrix44(), "Hero", true, true);
    Graphics::Entity* attached = this->util->GetAttachmentEntities()[0];
    ASSERT_TRUE(attached->IsA(Graphics::CharEntity::RTTI));
    Graphics::CharEntity* parrot = static_cast<Graphics::CharEntity*>(attached);
    EXPECT_STREQ("Hero", parrot->GetAnimMapping().Get());
    EXPECT_EQ(clock.get(), parrot->GetTimeSource());
    EXPECT_FLOAT_EQ(2.5f, parrot->GetTimeFactor());

    this->carrier->SetTimeFactor(1.0f);
    this->carrier->SetTimeSource(0);
    EXPECT_FLOAT_EQ(2.5f, parrot->GetTimeFactor());
    EXPECT_EQ(clock.get(), parrot->GetTimeSource());
}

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
    this->util->AddAttachment("root", "", plain, matrix44(), "Hero", false, true);
    EXPECT_ENGINE_DEATH(
        this->util->ApplySetAnimation("Idle", "", 0.2, 0.0, 0.0, false, 0.5f, noNames, noWeights, noNames, noWeights),
        testenv::AssertionRegex("attachment.graphicsEntity->IsA(Graphics::CharEntity::RTTI)",
                                "util/gfxcharenhancementutil.cc"));
}

TEST_F(CharEnhancementTest, SkinsShowAndHideThroughTheCharacterSetAndAMissingOneIsReported)
{
    Graphics::CharEntity* dresser = this->NewChar("people/dresser");
    Ptr<GfxCharEnhancementUtil> dressing = GfxCharEnhancementUtil::Create();
    dressing->SetCharEntity(dresser);
    zCharacter3Set* set = dresser->GetCharacter3Set();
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
    EXPECT_EQ(2, Count(this->log.text, "*** RESOURCE ERROR: missing skin list 'scarf' on character 'people/dresser'\n"));

    // a character without a character set has no skins, and says nothing about it
    this->log.text.clear();
    EXPECT_FALSE(this->util->HasSkin("hat"));
    EXPECT_FALSE(this->util->AddSkin("hat"));
    EXPECT_EQ(0, Count(this->log.text, "RESOURCE ERROR"));
    EXPECT_ENGINE_DEATH(dressing->AddSkin(""), testenv::AssertionRegex("skinName.IsValid()",
                                                                       "util/gfxcharenhancementutil.cc"));
}
}
