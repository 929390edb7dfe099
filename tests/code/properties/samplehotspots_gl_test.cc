// The hotspots of the sample cottage and garden in the game's own program on the built data folder,
// lit with the Space key as a player lights them: a character whose blueprint gives it no
// character graphics (but a body the mouse finds and a look, as anything that glows has) glows at
// its position, and says so in the log once, not at every frame of its glow; on the garden's
// doorstep the door beside Tobin glows with the other things near him that he can use, and in the
// cottage the shut safe glows but not the letter it hides.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "attr/frameworkattributes.h"
#include "graphics/entity.h"
#include "code/application/vekapptest.h"
#include "game/entity.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekoffmanager.h"
#include "properties/actorphysicsproperty.h"
#include "properties/interaction/hotspotproperty.h"
#include "properties/interaction/lookproperty.h"

namespace
{
using apptest::PushKeys;

class SampleHotspotsGlTest : public apptest::VekAppTest
{
protected:
    void SetUp() override
    {
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
    }
    // a character of the level beside Tobin, made as a blueprint of a body, a look and a hotspot
    // makes it: no character graphics
    Ptr<Game::Entity> BareCharacter(const char* name)
    {
        matrix44 at;
        at.translate(PositionOf(Tobin()) + vector3(0.6f, 0.0f, 0.0f));
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::Transform, at));
        attrs.Append(Attr::Attribute(Attr::ShowHotspot, true));
        attrs.Append(Attr::Attribute(Attr::LookAtText, zString("A stranger.")));
        Managers::CategoryManager::Entry entry =
            Managers::CategoryManager::Instance()->CreateInstanceFromAttrs("NPC", attrs);
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("NPC");
        entity->SetAttrTable(entry.GetValues());
        entity->SetAttrTableRowIndex(entry.GetRowIndex());
        entity->SetEntityPool(Game::Entity::LivePool);
        entity->AttachProperty(Properties::ActorPhysicsProperty::Create());
        entity->AttachProperty(Properties::LookProperty::Create());
        entity->AttachProperty(Properties::HotspotProperty::Create());
        Managers::EntityManager::Instance()->AttachEntity(entity);
        return entity;
    }
    // the hotspot of the named thing while its glow is shown, else null
    static Properties::HotspotProperty* Glowing(const char* name)
    {
        Game::Entity* entity = Managers::EntityManager::Instance()->GetEntityByName(name, true);
        auto* hotspot = entity ? static_cast<Properties::HotspotProperty*>(
                                     entity->FindProperty(Properties::HotspotProperty::RTTI))
                               : nullptr;
        return hotspot && hotspot->IsGlowing() && (hotspot->GetCurrentFrame() >= 1) ? hotspot : nullptr;
    }
    // Space pressed and released as a player does, then the frames until the named thing glows
    bool SpaceLights(const char* name)
    {
        PushKeys({SDLK_SPACE}, true);
        this->Step();
        PushKeys({SDLK_SPACE}, false);
        const bool lit = this->StepUntil([name] { return Glowing(name) != nullptr; }, 10.0);
        this->Step();
        return lit;
    }
};

TEST_F(SampleHotspotsGlTest, ACharacterWithoutCharacterGraphicsGlowsAtItsPlaceAndIsLoggedOnce)
{
    ASSERT_TRUE(this->ArriveIn("cottage"));
    ASSERT_TRUE(this->StepUntil(
        [] {
            return !Managers::VekOffManager::Instance()->IsOffTextShown() &&
                   Managers::UserInteraction::Instance()->IsInNormalState();
        },
        20.0));
    Ptr<Game::Entity> stranger = this->BareCharacter("Stranger");
    auto* hotspot =
        static_cast<Properties::HotspotProperty*>(stranger->FindProperty(Properties::HotspotProperty::RTTI));
    ASSERT_NE(nullptr, hotspot);
    ASSERT_TRUE(hotspot->GetShowHotspot());
    this->app->log.text.clear();

    PushKeys({SDLK_SPACE}, true);
    this->Step();
    PushKeys({SDLK_SPACE}, false);
    // the glow goes through a good part of its frames, placed anew at every frame
    int frames = 0;
    ASSERT_TRUE(this->StepUntil(
        [&] {
            frames += hotspot->IsGlowing() ? 1 : 0;
            return (frames > 10) && (hotspot->GetCurrentFrame() >= 10);
        },
        20.0))
        << "the stranger's hotspot glows; glowing " << hotspot->IsGlowing() << ", frame " << hotspot->GetCurrentFrame();
    const std::string& log = this->app->log.text;
    const std::string line = "the character 'Stranger' has no character graphics";
    ASSERT_NE(std::string::npos, log.find(line)) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "told once\n" << log;
    Managers::EntityManager::Instance()->RemoveEntity(stranger);
}

// A new game in the garden finds Tobin on the doorstep, beside the cottage door. Space lights the
// door beside him and the flower bed before him, which take their clicks themselves, as well as
// the bell rope by the gate; the gate, whose hotspot the story keeps dark until the key is oiled,
// stays dark. Each glow lies where its thing is seen: the mouse at the glow's place on the screen
// finds the thing there.
TEST_F(SampleHotspotsGlTest, SpaceOnTheGardensDoorstepLightsTheDoorBesideTobinAndTheBedBeforeHim)
{
    ASSERT_TRUE(this->ArriveIn("cottage"));
    ASSERT_TRUE(this->LoadLevel("garden"));
    ASSERT_TRUE(this->ArriveIn("garden"));
    this->Settle();
    ASSERT_TRUE(this->StepUntil([] { return Managers::UserInteraction::Instance()->IsInNormalState(); }, 20.0));
    Managers::EntityManager* entities = Managers::EntityManager::Instance();
    Game::Entity* door = entities->GetEntityByName("GardenDoor", true);
    ASSERT_NE(nullptr, door);
    EXPECT_LT(Flat(PositionOf(Tobin()), PositionOf(door)), 1.0f) << "he stands beside the door";

    ASSERT_TRUE(this->SpaceLights("BellRope")) << "Space lights the garden";
    for (const char* name : {"GardenDoor", "FlowerBed", "BellRope"})
    {
        SCOPED_TRACE(name);
        Properties::HotspotProperty* hotspot = Glowing(name);
        ASSERT_NE(nullptr, hotspot) << "it glows";
        Graphics::Entity* marker = hotspot->GetHotspotMarker();
        ASSERT_NE(nullptr, marker);
        EXPECT_TRUE(marker->GetVisible());
        const vector2 at = OnScreen(marker->GetTransform().translation());
        ASSERT_TRUE((at.x > 0.0f) && (at.x < 1.0f) && (at.y > 0.0f) && (at.y < 1.0f))
            << "on the screen: " << at.x << " " << at.y;
        this->MouseTo(at);
        Game::Entity* under = Managers::UserInteraction::Instance()->GetEntityUnderMouse();
        EXPECT_EQ(entities->GetEntityByName(name, true), under)
            << "over its thing; under the mouse: " << (under ? under->GetString(Attr::Name).Get() : "nothing");
    }
    EXPECT_EQ(nullptr, Glowing("GardenGate")) << "the gate stays dark";
    // the stepping stones answer in order: the first takes clicks, the others wait for it
    EXPECT_NE(nullptr, Glowing("Stone1")) << "the first stepping stone glows";
    EXPECT_EQ(nullptr, Glowing("Stone2")) << "the second waits for the first";
    EXPECT_EQ(nullptr, Glowing("Stone3")) << "the third waits for the second";
}

// In the cottage of a new game the wall safe is shut: Space lights the safe and the oil can on
// the table, but not the letter inside the safe, which the door hides (it has a name, a body and
// a pick-up, as the things that glow have).
TEST_F(SampleHotspotsGlTest, SpaceInTheCottageLightsTheShutSafeButNotTheLetterInside)
{
    ASSERT_TRUE(this->ArriveIn("cottage"));
    this->Settle();
    ASSERT_TRUE(this->StepUntil([] { return Managers::UserInteraction::Instance()->IsInNormalState(); }, 20.0));
    ASSERT_NE(nullptr, Managers::EntityManager::Instance()->GetEntityByName("lagerliste", true)) << "the letter";
    ASSERT_TRUE(this->SpaceLights("Tresor")) << "Space lights the safe";
    EXPECT_NE(nullptr, Glowing("Oil Can"));
    for (int frame = 0; frame < 10; frame++)
    {
        EXPECT_EQ(nullptr, Glowing("lagerliste")) << "frame " << frame;
        this->Step();
    }
}
}
