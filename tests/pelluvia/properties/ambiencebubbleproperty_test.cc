// The ambience bubble property: the region and look it gives the post-effect server, on entities
// of the managers' small world (no device: the post-effect server is made, not opened, and a
// recording graphics server takes the debug shapes); its sky textures in a level being built over
// the sample's display. The sample's garden bubble is in sampleproperties_gl_test.cc.
#include "properties/ambiencebubbleproperty.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "game/entity.h"
#include "corvane2/gfx2/shaperecorder.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zkernelserver.h"
#include "managers/entitymanager.h"
#include "message/attributesupdated.h"
#include "message/enableambiencebubble.h"
#include "message/updatetransform.h"
#include "file/zfileserver2.h"
#include "pelluvia/managers/worldfixture.h"
#include "propertyworld.h"
#include "posteffects/server.h"
#include "properties/lightproperty.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using RecordingGfx = gfxtest::ShapeRecorder;
using Properties::AmbienceBubbleProperty;

// the region's settings a row may carry (the property reads them, it does not declare them)
struct Region
{
    // Tests fill this from the front, as in {"Box", false, true, 3, 2.5f}, so the order of the
    // members matters. What a test leaves out keeps the value given here.
    const char* shape = "Sphere";
    bool isDefault = false;
    bool enabled = true;
    int priority = 0;
    float fadeTime = 10.0f;
};

// Every bubble is made on the same table row, so a test that wants a second one removes the first
// before making it.
class AmbienceBubbleTest : public worldtest::WorldTest
{
protected:
    void SetUp() override
    {
        worldtest::WorldTest::SetUp();
        // The base fixture's SetUp has to run first, since the recorder is made with its kernel
        // server.
        this->gfx = gfxtest::NewShapeRecorder(this->ks);
        this->postEffects = PostEffects::Server::Create();
        this->row = RowOf("Actor", "tobin");
    }
    void TearDown() override
    {
        // Entities go while the post-effect server still exists, so that their regions can leave
        // it; the base fixture, whose managers are used here, is taken down last.
        this->entities->RemoveAllEntities();
        this->postEffects = 0;
        // The recorder is held by a plain pointer, unlike the post-effect server, so its reference
        // is given back by hand.
        this->gfx->Release();
        worldtest::WorldTest::TearDown();
    }
    // an attached entity on tobin's row with an ambience bubble property over the region, its
    // place at, named id
    Game::Entity* Bubble(const Region& region, const matrix44& at = matrix44(), const char* id = "bubble")
    {
        Ptr<Game::Entity> entity = Game::Entity::Create();
        entity->SetCategory("Actor");
        entity->SetAttrTable(this->categories->GetInstanceTable("Actor"));
        entity->SetAttrTableRowIndex(this->row);
        // The attributes have to be on the entity before the setters below use them. SkyTexture is
        // added but not set, so bubbles of this fixture name no sky and load no texture.
        this->categories->BeginAddCategoryAttrs("Actor");
        for (const Attr::AttrId& attr : {Attr::AttrId(Attr::PEShapeType), Attr::AttrId(Attr::PEDefaultEntity),
                                         Attr::AttrId(Attr::AmbienceBubbleEnabled),
                                         Attr::AttrId(Attr::AmbienceBubblePriority), Attr::AttrId(Attr::PEFadeTime),
                                         Attr::AttrId(Attr::SkyTexture), Attr::AttrId(Attr::Transform)})
        {
            entity->AddAttr(attr);
        }
        this->categories->EndAddCategoryAttrs();
        entity->SetString(Attr::Id, id);
        entity->SetString(Attr::PEShapeType, region.shape);
        entity->SetBool(Attr::PEDefaultEntity, region.isDefault);
        entity->SetBool(Attr::AmbienceBubbleEnabled, region.enabled);
        entity->SetInt(Attr::AmbienceBubblePriority, region.priority);
        entity->SetFloat(Attr::PEFadeTime, region.fadeTime);
        entity->SetMatrix44(Attr::Transform, at);
        entity->AttachProperty(AmbienceBubbleProperty::Create());
        // Attaching comes after all the values are set, because the region is made from them at
        // this point. The shape type in particular is not read again on a later AttributesUpdated.
        this->entities->AttachEntity(entity);
        // The local Ptr ends here; the entity manager keeps the entity, so the returned pointer is
        // good until the entity is removed.
        return entity;
    }
    static AmbienceBubbleProperty* PropertyOf(Game::Entity* entity)
    {
        // The cast checks nothing at run time, so this is for entities that carry the property, as
        // those from Bubble do.
        return static_cast<AmbienceBubbleProperty*>(entity->FindProperty(AmbienceBubbleProperty::RTTI));
    }
    static PostEffects::Entity* RegionOf(Game::Entity* entity)
    {
        return PropertyOf(entity)->GetPostEffectEntity();
    }
    static void Updated(Game::Entity* entity)
    {
        Ptr<Message::AttributesUpdated> msg = Message::AttributesUpdated::Create();
        entity->HandleMessage(msg);
    }
    static matrix44 At(const vector3& pos, float scale)
    {
        matrix44 m;
        // Scaling comes before moving so that the position is not scaled as well: with (1, 0, 4)
        // and 6 the centre stays at (1, 0, 4) and does not land on (6, 0, 24).
        m.scale(vector3(scale, scale, scale));
        m.translate(pos);
        return m;
    }

    RecordingGfx* gfx = nullptr;
    Ptr<PostEffects::Server> postEffects;
    // tobin's, which the bubbles borrow
    int row = -1;
};

TEST_F(AmbienceBubbleTest, BluePrintsCreateItByClassName)
{
    // The names are plain strings, so a class that is renamed or no longer registered still
    // compiles and is noticed here.
    for (const char* name : {"Properties::AmbienceBubbleProperty", "Properties::OffscreenRenderProperty",
                             "Properties::TimeProperty", "Properties::PostEffectProperty"})
    {
        SCOPED_TRACE(name);
        Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create(name);
        EXPECT_TRUE(object->IsA(Game::Property::RTTI));
    }
}

TEST_F(AmbienceBubbleTest, TheRegionJoinsThePostEffectServerWithItsRowsSettingsAndLeavesWithTheEntity)
{
    const matrix44 place = At(vector3(1.0f, 0.0f, 4.0f), 6.0f);
    Game::Entity* entity = this->Bubble({"Box", false, true, 3, 2.5f}, place);
    PostEffects::Entity* region = RegionOf(entity);
    ASSERT_NE(nullptr, region);
    // This stops the test if the list is empty, because the next line reads its first element.
    ASSERT_EQ(1, this->postEffects->GetEntities().Size());
    EXPECT_EQ(region, this->postEffects->GetEntities()[0].get_unsafe());
    EXPECT_EQ(PostEffects::Entity::Box, region->GetShapeType());
    EXPECT_FALSE(region->IsDefaultEntity());
    EXPECT_TRUE(region->IsEnabled());
    EXPECT_EQ(3, region->GetPriority());
    EXPECT_FLOAT_EQ(2.5f, region->GetFadeTime());
    EXPECT_TRUE(region->GetTransform().isequal(place, 1e-6f));
    EXPECT_TRUE(region->GetParams().lightTransform.isequal(place, 1e-6f)) << "the look's light turns with it";
    // A box's scale is its edge length: 6 around z = 4 reaches from 1 to 7, so 6.9 lies inside and
    // 7.1 outside.
    EXPECT_TRUE(region->IsInside(vector3(1.0f, 0.0f, 6.9f))) << "the inverse follows the transform";
    EXPECT_FALSE(region->IsInside(vector3(1.0f, 0.0f, 7.1f)));

    // TearDown would remove the entity too, but here the server can still be asked for its list.
    // The region pointer is not used after this.
    this->entities->RemoveAllEntities();
    EXPECT_EQ(0, this->postEffects->GetEntities().Size());
}

TEST_F(AmbienceBubbleTest, ADefaultRowBecomesTheServersDefaultLook)
{
    // Priority, fade time and the enabled flag keep the defaults of Region; the second value is
    // what makes this the default look.
    Game::Entity* entity = this->Bubble({"Sphere", true});
    EXPECT_EQ(RegionOf(entity), this->postEffects->GetDefaultEntity());
}

TEST_F(AmbienceBubbleTest, TheAttributesGiveTheLookAndTheFogIntensityIsTheFogColoursComplement)
{
    Game::Entity* entity = this->Bubble({});
    // Each float attribute below gets a number of its own, so two that were mixed up on the way to
    // the region would show.
    entity->SetFloat(Attr::Saturation, 0.4f);
    entity->SetVector4(Attr::Balance, vector4(1.0f, 0.9f, 0.8f, 1.0f));
    entity->SetFloat(Attr::BloomScale, 0.3f);
    entity->SetVector4(Attr::BloomColor, vector4(1.0f, 0.5f, 0.0f, 1.0f));
    entity->SetFloat(Attr::BrightPassThreshold, 0.7f);
    entity->SetFloat(Attr::FogNearDist, 4.0f);
    entity->SetFloat(Attr::FogFarDist, 40.0f);
    entity->SetFloat(Attr::FogHeight, 12.0f);
    // The fourth component, 0.9, must not reach the region: its place is taken by 1 - 0.25 = 0.75
    // from the fog intensity.
    entity->SetVector4(Attr::FogColor, vector4(0.6f, 0.7f, 0.8f, 0.9f));
    entity->SetFloat(Attr::FogIntensity, 0.25f);
    entity->SetFloat(Attr::FocusDist, 8.0f);
    entity->SetFloat(Attr::FocusLength, 3.0f);
    entity->SetFloat(Attr::SkyContrast, 1.5f);
    entity->SetFloat(Attr::SkyBrightness, 0.2f);
    entity->SetVector4(Attr::LightColor, vector4(1.0f, 0.8f, 0.6f, 1.0f));
    entity->SetFloat(Attr::LightIntensity, 0.5f);
    entity->SetVector4(Attr::LightOppositeColor, vector4(0.1f, 0.2f, 0.3f, 1.0f));
    entity->SetVector4(Attr::LightAmbient, vector4(0.3f, 0.3f, 0.4f, 1.0f));
    entity->SetFloat(Attr::BackLightFactor, 0.6f);
    entity->SetFloat(Attr::LightShadowIntensity, 0.8f);
    // This is a copy, which keeps the look as it was before the message; p below is a reference to
    // the region's current look.
    const PostEffects::Params before = RegionOf(entity)->GetParams();
    EXPECT_FLOAT_EQ(1.0f, before.saturation) << "changes wait for AttributesUpdated";
    EXPECT_FLOAT_EQ(0.0f, before.fogColor.w) << "the default intensity 1 leaves no fog colour share";

    Updated(entity);
    const PostEffects::Params& p = RegionOf(entity)->GetParams();
    EXPECT_FLOAT_EQ(0.4f, p.saturation);
    // Colours that pass through unchanged are compared exactly, while the fog and diffuse colours
    // are calculated and get a small tolerance.
    EXPECT_EQ(vector4(1.0f, 0.9f, 0.8f, 1.0f), p.balance);
    EXPECT_FLOAT_EQ(0.3f, p.bloomScale);
    EXPECT_EQ(vector4(1.0f, 0.5f, 0.0f, 1.0f), p.bloomColor);
    EXPECT_FLOAT_EQ(0.7f, p.brightPassThreshold);
    EXPECT_FLOAT_EQ(4.0f, p.fogNearDist);
    EXPECT_FLOAT_EQ(40.0f, p.fogFarDist);
    EXPECT_FLOAT_EQ(12.0f, p.fogHeight);
    EXPECT_TRUE(p.fogColor.isequal(vector4(0.6f, 0.7f, 0.8f, 0.75f), 1e-6f))
        << "red, green and blue from FogColor, the fourth 1 - FogIntensity";
    EXPECT_FLOAT_EQ(8.0f, p.focusDist);
    EXPECT_FLOAT_EQ(3.0f, p.focusLength);
    EXPECT_FLOAT_EQ(1.5f, p.skyContrast);
    EXPECT_FLOAT_EQ(0.2f, p.skyBrightness);
    // The intensity scales all four components: (1, 0.8, 0.6, 1) times 0.5 is (0.5, 0.4, 0.3,
    // 0.5), the fourth included.
    EXPECT_TRUE(p.lightDiffuse.isequal(vector4(0.5f, 0.4f, 0.3f, 0.5f), 1e-6f)) << "colour times intensity";
    EXPECT_EQ(vector4(0.1f, 0.2f, 0.3f, 1.0f), p.lightOppositeColor);
    EXPECT_EQ(vector4(0.3f, 0.3f, 0.4f, 1.0f), p.lightAmbient);
    EXPECT_FLOAT_EQ(0.6f, p.backLightFactor);
    EXPECT_FLOAT_EQ(0.8f, p.lightShadowIntensity);
    EXPECT_TRUE(p.skyTexture.IsEmpty()) << "no sky named, none loaded";
}

TEST_F(AmbienceBubbleTest, AttributesUpdatedRereadsTheFadeTimeButNotTheRegionsShape)
{
    Game::Entity* entity = this->Bubble({"Sphere", false, true, 0, 10.0f});
    entity->SetFloat(Attr::PEFadeTime, 3.0f);
    // Both attributes change before the one message, but only the fade time gets through, from 10
    // to 3. The row then says "Box" while the region remains a sphere.
    entity->SetString(Attr::PEShapeType, "Box");
    Updated(entity);
    EXPECT_FLOAT_EQ(3.0f, RegionOf(entity)->GetFadeTime());
    EXPECT_EQ(PostEffects::Entity::Sphere, RegionOf(entity)->GetShapeType());
}

TEST_F(AmbienceBubbleTest, TheRegionFollowsTheEntityAndIsSwitchedByEnableAmbienceBubble)
{
    // The region starts switched off, so that the first message has something to change.
    Game::Entity* entity = this->Bubble({"Sphere", false, false});
    EXPECT_FALSE(RegionOf(entity)->IsEnabled());

    Ptr<Message::EnableAmbienceBubble> enable = Message::EnableAmbienceBubble::Create();
    enable->SetEnabled(true);
    entity->HandleMessage(enable);
    EXPECT_TRUE(RegionOf(entity)->IsEnabled());
    // The property writes the new state back to the attribute, so the entity and its region agree
    // after each message.
    EXPECT_TRUE(entity->GetBool(Attr::AmbienceBubbleEnabled));

    const matrix44 moved = At(vector3(-5.0f, 0.0f, 2.0f), 2.0f);
    Ptr<Message::UpdateTransform> move = Message::UpdateTransform::Create();
    move->SetMatrix(moved);
    entity->HandleMessage(move);
    EXPECT_TRUE(RegionOf(entity)->GetTransform().isequal(moved, 1e-6f));
    EXPECT_TRUE(RegionOf(entity)->GetParams().lightTransform.isequal(moved, 1e-6f));
    // For a sphere the scale counts as the radius, not as the edge length: 3.9 is 1.9 away from
    // the centre at z = 2, which is within 2.
    EXPECT_TRUE(RegionOf(entity)->IsInside(vector3(-5.0f, 0.0f, 3.9f)));
    // The origin was the centre of the region before the move, so this also shows that the old
    // place no longer counts.
    EXPECT_FALSE(RegionOf(entity)->IsInside(vector3(0.0f, 0.0f, 0.0f)));

    // The same message object is sent again with the flag turned round; the entity handled the
    // first sending before HandleMessage returned.
    enable->SetEnabled(false);
    entity->HandleMessage(enable);
    EXPECT_FALSE(RegionOf(entity)->IsEnabled());
    EXPECT_FALSE(entity->GetBool(Attr::AmbienceBubbleEnabled));
}

TEST_F(AmbienceBubbleTest, TheDebugShapeIsTheRegionsShapeInPinkAtItsTransform)
{
    const struct
    {
        const char* shape;
        zGfxServer2::ShapeType drawn;
    } cases[] = {{"Sphere", zGfxServer2::Sphere}, {"Box", zGfxServer2::Box}};
    const matrix44 place = At(vector3(2.0f, 1.0f, 3.0f), 4.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shape);
        Game::Entity* entity = this->Bubble({c.shape}, place);
        // Clearing after the bubble is made leaves just the shapes drawn by OnRenderDebug to be
        // counted.
        this->gfx->shapes.clear();
        entity->OnRenderDebug();
        ASSERT_EQ(1u, this->gfx->shapes.size());
        EXPECT_EQ(c.drawn, this->gfx->shapes[0].type);
        EXPECT_TRUE(this->gfx->shapes[0].model.isequal(place, 1e-6f));
        EXPECT_EQ(vector4(1.0f, 0.0f, 0.5f, 0.25f), this->gfx->shapes[0].color);
        // The next case makes its bubble on the same row and under the same id, so this one has to
        // go first.
        this->entities->RemoveAllEntities();
    }
}

TEST_F(AmbienceBubbleTest, AnUnknownShapeTypeStopsTheProgramAfterALineNamingTheEntity)
{
    // Shape names are matched by case, so "sphere" is unknown. The property's line must come
    // before the engine's, since the engine's names the shape but not the entity.
    EXPECT_ENGINE_DEATH(this->Bubble({"sphere"}, matrix44(), "garden_mist"),
                        testenv::EscapeRegex("AmbienceBubbleProperty: entity 'garden_mist' has the shape type "
                                             "'sphere'; only \"Sphere\" and \"Box\" are known") +
                            ".*" +
                            testenv::EscapeRegex(
                                "PostEffect::Entity::StringToShapeType(): invalid shape type 'sphere'!"));
}

TEST_F(AmbienceBubbleTest, WithoutAPostEffectServerTheRegionIsLeftOutAndTheLogSaysWhy)
{
    // The fixture's reference is dropped before the bubble is made, because the property looks for
    // the server when its entity is attached. TearDown clears the pointer again, which does
    // nothing to a null one.
    this->postEffects = 0;
    testenv::CapturingLog log;
    zKernelServer::Instance()->SetLogHandler(&log);
    Game::Entity* entity = this->Bubble({}, matrix44(), "garden_mist");
    // The handler points at a local object, so it has to be taken back before the test ends; doing
    // it here also keeps later output out of the text.
    zKernelServer::Instance()->SetLogHandler(nullptr);
    // A missing server costs the property its region and nothing more: it is still active and
    // handles messages.
    EXPECT_TRUE(PropertyOf(entity)->IsActive());
    EXPECT_EQ(nullptr, RegionOf(entity));
    EXPECT_TRUE(log.Contains("AmbienceBubbleProperty: entity 'garden_mist': there is no post-effect server; the "
                             "region is left out"))
        << log.text;
    // messages find nothing to change
    Updated(entity);
    // Drawing has to cope with the missing region as well, and then draws no shape.
    entity->OnRenderDebug();
    EXPECT_TRUE(this->gfx->shapes.empty());
}

TEST_F(AmbienceBubbleTest, TheSkyTexturesExtensionBecomesDds)
{
    // Only a dot in the last part of the path starts an extension: the one in "sky.old/garden"
    // belongs to the folder, so ".dds" is appended, and "garden.v2.tga" loses just ".tga". An
    // empty name stays empty and does not become ".dds", so it still means no sky.
    const struct
    {
        const char* row;
        const char* file;
    } cases[] = {
        {"", ""},
        {"textures:sky/garden.png", "textures:sky/garden.dds"},
        {"textures:sky/garden.dds", "textures:sky/garden.dds"},
        {"textures:sky/garden", "textures:sky/garden.dds"},
        {"textures:sky.old/garden", "textures:sky.old/garden.dds"},
        {"textures:sky/garden.v2.tga", "textures:sky/garden.v2.dds"},
        {"sky\\garden.bmp", "sky\\garden.dds"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        EXPECT_STREQ(c.file, AmbienceBubbleProperty::SkyTextureFileName(c.row).Get());
    }
}
}

namespace
{
using Properties::AmbienceBubbleProperty;

// Bubbles in a level being built over the sample's display, so that sky textures load: "sky:" is
// a folder of the test's own holding a copy of the sample's garden sky as "garden.dds".
class AmbienceBubbleSkyTest : public propertytest::PropertyWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::PropertyWorldTest::SetUp();
        this->UseSampleData();
        // The tests delete and add sky files, which they can do in a folder of their own without
        // touching the sample's data.
        this->skyDir = testenv::MakeTempDir("sky");
        std::filesystem::copy_file(BRINHOLT_DATA_DIR "/export/textures/sky/garden.dds", this->skyDir + "/garden.dds");
        // The slash at the end belongs to the assign, so that "sky:garden.dds" leads to the file
        // inside the folder.
        zFileServer2::Instance()->SetAssign("sky", (this->skyDir + "/").c_str());
        // The server has to exist before a test makes a bubble, or the region would be left out
        // and no sky loaded.
        this->postEffects = PostEffects::Server::Create();
    }
    void TearDown() override
    {
        // the regions leave the server before it goes
        this->entities->RemoveAllEntities();
        this->postEffects = 0;
        propertytest::PropertyWorldTest::TearDown();
    }
    // an entity with an ambience bubble whose row names the sky
    Game::Entity* Bubble(const char* sky)
    {
        // the row gets its sky column through a first entity, which leaves again
        const int row = this->AddRow({"garden_mist", "", "", matrix44()});
        Game::Entity* first = this->MakeOnRow(row, {"AmbienceBubbleProperty"});
        this->categories->BeginAddCategoryAttrs("_Environment");
        first->AddAttr(Attr::SkyTexture);
        this->categories->EndAddCategoryAttrs();
        // The name is written through the entity into the table row, where it stays when the
        // entity is removed.
        first->SetString(Attr::SkyTexture, sky);
        this->entities->RemoveEntity(first);
        // The first bubble started without a sky. This one finds the name in the row as it starts,
        // so it takes the path of a level that is loaded with a sky.
        return this->MakeOnRow(row, {"AmbienceBubbleProperty"});
    }
    static PostEffects::Entity* RegionOf(Game::Entity* entity)
    {
        return static_cast<AmbienceBubbleProperty*>(entity->FindProperty(AmbienceBubbleProperty::RTTI))
            ->GetPostEffectEntity();
    }
    static void Rename(Game::Entity* entity, const char* sky)
    {
        // Setting the attribute does not change the region; the property reads the name again when
        // the message arrives.
        entity->SetString(Attr::SkyTexture, sky);
        Ptr<Message::AttributesUpdated> msg = Message::AttributesUpdated::Create();
        entity->HandleMessage(msg);
    }

    std::string skyDir;
    Ptr<PostEffects::Server> postEffects;
};

TEST_F(AmbienceBubbleSkyTest, TheRowsSkyIsLoadedUnderItsDdsName)
{
    // The folder holds "garden.dds" and no "garden.png", so the sky can load only if the extension
    // is changed first.
    Game::Entity* entity = this->Bubble("sky:garden.png");
    const PostEffects::Params& p = RegionOf(entity)->GetParams();
    EXPECT_STREQ("sky:garden.dds", p.skyTexture.Get());
    ASSERT_NE(nullptr, p.GetSkyTexture());
    EXPECT_TRUE(p.GetSkyTexture()->IsLoaded());
}

TEST_F(AmbienceBubbleSkyTest, AChangeOfTheExtensionOnlyDoesNotReloadTheSky)
{
    Game::Entity* entity = this->Bubble("sky:garden.png");
    // The plain pointer is kept to compare with later; it adds no reference of its own.
    zTexture2* loaded = RegionOf(entity)->GetParams().GetSkyTexture();
    ASSERT_NE(nullptr, loaded);
    // a reload would now find no file, and stop the program
    std::filesystem::remove(this->skyDir + "/garden.dds");
    // All three names become "sky:garden.dds", the name already loaded, so the comparison has to
    // be made after the extension is changed and not on the row's text.
    for (const char* sky : {"sky:garden.dds", "sky:garden.tga", "sky:garden"})
    {
        SCOPED_TRACE(sky);
        Rename(entity, sky);
        // The same pointer alone would not rule out a texture loaded again in place; the deleted
        // file and the check below do that.
        EXPECT_EQ(loaded, RegionOf(entity)->GetParams().GetSkyTexture());
        EXPECT_TRUE(loaded->IsLoaded());
    }
}

TEST_F(AmbienceBubbleSkyTest, ANewSkyNameLoadsThatSkyAndAnEmptyOneGivesTheOldBack)
{
    // Both files hold the same picture, so the test tells the two skies apart by name and not by
    // content.
    std::filesystem::copy_file(this->skyDir + "/garden.dds", this->skyDir + "/dusk.dds");
    Game::Entity* entity = this->Bubble("sky:garden.dds");
    Rename(entity, "sky:dusk.png");
    // This is a reference into the region, so it also shows the result of the second Rename below
    // without being fetched again.
    const PostEffects::Params& p = RegionOf(entity)->GetParams();
    EXPECT_STREQ("sky:dusk.dds", p.skyTexture.Get());
    ASSERT_NE(nullptr, p.GetSkyTexture());
    EXPECT_TRUE(p.GetSkyTexture()->IsLoaded());
    Rename(entity, "");
    // An empty name is a change like any other: the old texture is given up and nothing is loaded
    // in its place.
    EXPECT_EQ(nullptr, p.GetSkyTexture());
}

TEST_F(AmbienceBubbleSkyTest, ASkyThatDoesNotLoadStopsTheProgramAfterALineNamingTheEntity)
{
    // The property's line goes to the fixture's capturing log; echo passes it on so that the death
    // check can match it too.
    this->log.echo = true;
    // The level names the entity by "#" and a number, not by the row's id, so the pattern accepts
    // any digits. Both messages give the name with ".dds", although the row says ".png".
    EXPECT_ENGINE_DEATH(this->Bubble("sky:missing.png"),
                        testenv::EscapeRegex("AmbienceBubbleProperty: entity '#") + "[0-9]+" +
                            testenv::EscapeRegex("': the sky texture 'sky:missing.dds' cannot be loaded") +
                            ".*" +
                            testenv::EscapeRegex("PostEffects::Entity(): failed to load sky texture 'sky:missing.dds'!"));
}
}
