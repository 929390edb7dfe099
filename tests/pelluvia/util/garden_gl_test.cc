// The sample garden and its people through the graphics set-up utilities, read from the built
// data folder as the program reads it, over an opened display: the garden's ground in segments,
// the garden gate as a state object, Tobin's ragdoll, and the lamp Tobin carries.
#include <algorithm>

#include <gtest/gtest.h>

#include "graphics/charentity.h"
#include "graphics/lightentity.h"
#include "graphics/resource.h"
#include "pelluvia/util/gfxutilfixture.h"
#include "physics/composite.h"
#include "physics/ragdoll.h"
#include "physics/rigidbody.h"
#include "scene/zmaterialnode.h"
#include "scene/ztransformnode.h"
#include "util/gfxcharenhancementutil.h"
#include "util/physicsgfxutil.h"
#include "util/segmentedgfxutil.h"
#include "util/stategfxutil.h"

namespace
{
using Util::GfxCharEnhancementUtil;
using Util::PhysicsGfxUtil;
using Util::SegmentedGfxUtil;
using Util::StateGfxUtil;
using gfxutiltest::ExpectNear;
using Names = std::vector<std::pair<std::string, std::string>>;

const int AnyKind = GfxCharEnhancementUtil::AnyKind;

Names NamesOf(const zArray<Ptr<Graphics::Entity>>& entities)
{
    Names names;
    for (int i = 0; i < entities.Size(); i++)
    {
        names.emplace_back(entities[i]->GetResourceName().Get(), entities[i]->GetShadowResourceName().Get());
    }
    return names;
}

std::vector<std::string> KeysOf(const StateGfxUtil::StateGraphics& graphics)
{
    std::vector<std::string> keys;
    for (int i = 0; i < graphics.Size(); i++)
    {
        keys.push_back(graphics.KeyAtIndex(i).Get());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The shapes below the node drawn with the render path's "static" or "surface" shader that leave
// out one of the material parameters those effects read, by path below the node.
void CollectShapesMissingMaterial(zRoot* node, const std::string& path, std::vector<std::string>& missing)
{
    for (zRoot* child = node->GetHead(); child != nullptr; child = child->GetSucc())
    {
        const std::string childPath = path + "/" + child->GetName();
        if (child->IsA("zmaterialnode"))
        {
            zMaterialNode* shape = static_cast<zMaterialNode*>(child);
            const std::string shader = shape->GetShader() ? shape->GetShader() : "";
            if (((shader == "static") || (shader == "surface")) &&
                (!shape->HasParam(zShaderState::MatDiffuse) || !shape->HasParam(zShaderState::MatAmbient)))
            {
                missing.push_back(childPath);
            }
        }
        CollectShapesMissingMaterial(child, childPath, missing);
    }
}

class GardenTest : public gfxutiltest::GfxUtilTest
{
protected:
    void SetUp() override
    {
        GfxUtilTest::SetUp();
        this->UseSampleData();
    }
};

// The sample's person ragdoll shown by Tobin: the character entity is placed, attached and its
// engine character handed to the ragdoll, whose bodies then drive the skeleton.
TEST_F(GardenTest, TheSamplePersonRagdollDrivesTobinsSkeleton)
{
    Ptr<Physics::Entity> person = Physics::Entity::Create();
    person->SetResourceName("person");
    person->SetTransform(Place(vector3(2, 0, 2), 90.0f));
    person->OnActivate();
    ASSERT_TRUE(person->GetComposite()->IsA(Physics::Ragdoll::RTTI));

    PhysicsGfxUtil::GraphicsEntities entities = PhysicsGfxUtil::CreateGraphicsEntities(person);
    ASSERT_EQ(1, entities.Size());
    EXPECT_TRUE(PhysicsGfxUtil::SetupGraphicsEntities("characters/tobin", person, entities, true));
    this->Keep(entities);
    Graphics::CharEntity* tobin = static_cast<Graphics::CharEntity*>(entities[0].get());
    EXPECT_STREQ("characters/tobin", tobin->GetResourceName().Get());
    EXPECT_TRUE(tobin->IsActive());
    ASSERT_NE(nullptr, tobin->GetCharacter());
    Physics::Ragdoll* ragdoll = static_cast<Physics::Ragdoll*>(person->GetComposite());
    EXPECT_EQ(tobin->GetCharacter(), ragdoll->GetCharacter());
    ExpectNear(person->GetTransform(), tobin->GetTransform(), "Tobin where the ragdoll is");

    person->SetTransform(Place(vector3(4, 0, 1)));
    EXPECT_TRUE(PhysicsGfxUtil::UpdateGraphicsTransforms(person, entities));
    ExpectNear(person->GetTransform(), tobin->GetTransform(), "Tobin follows the ragdoll");
    person->OnDeactivate();
}

// The garden's ground: three segments, the path without a shadow of its own.
TEST_F(GardenTest, TheSampleGardenGroundHasThreeSegmentsTwoWithShadows)
{
    zArray<Ptr<Graphics::Entity>> entities =
        SegmentedGfxUtil::CreateGraphics("garden/ground", Place(vector3(10, 0, 0)), true);
    this->Keep(entities);
    EXPECT_EQ((Names{{"garden/ground/model/lawn", "garden/ground/shadow/lawn"},
                     {"garden/ground/model/path", ""},
                     {"garden/ground/model/bed", "garden/ground/shadow/bed"}}),
              NamesOf(entities));
    for (int i = 0; i < entities.Size(); i++)
    {
        EXPECT_TRUE(entities[i]->IsActive());
        EXPECT_NE(nullptr, entities[i]->GetCell());
        EXPECT_FALSE(entities[i]->GetResource()->GetRootNode()->HasAttr("Placeholder")) << "the sample object exists";
    }
}

// An effect keeps the value of the shape drawn before for a parameter a shape leaves out, and
// the shapes of one shader are drawn in an order that differs from run to run: a shape without
// its own ambient took a neighbour's, so the flower bed came out lighter or darker each run.
// Every shape the garden and the items draw through the static and surface effects carries
// both parameters they read.
TEST_F(GardenTest, TheSampleShapesCarryTheirOwnDiffuseAndAmbient)
{
    for (const char* name : {"garden/ground", "garden/gate", "garden/scenery", "garden/sign", "items/key",
                             "items/lamp", "gui/progressbar"})
    {
        Ptr<Graphics::Resource> resource = Graphics::Resource::Create();
        resource->SetName(name);
        resource->Load();
        ASSERT_TRUE(resource->IsLoaded()) << name;
        ASSERT_FALSE(resource->GetRootNode()->HasAttr("Placeholder")) << name << ": the sample object exists";
        std::vector<std::string> missing;
        CollectShapesMissingMaterial(resource->GetRootNode(), name, missing);
        EXPECT_EQ(std::vector<std::string>(), missing) << "shapes without MatDiffuse or MatAmbient";
        resource->Unload(true);
    }
}

// The sample's garden gate: three state nodes, and in each state's composite three bodies linked
// to the pieces below that state's node.
TEST_F(GardenTest, TheSampleGateHasThreeLinkedPiecesPerState)
{
    const matrix44 place = Place(vector3(12, 0, -2), 90.0f);
    Physics::StateEntity* gate = this->States("gate", place);
    StateGfxUtil::StateGraphics graphics = StateGfxUtil::CreateGraphics(this->gameEntity, "garden/gate", gate);

    ASSERT_EQ(1u, this->port->received.size());
    EXPECT_EQ((std::vector<std::string>{"closed", "opening", "open"}), this->port->received[0])
        << "the state nodes in child order";
    EXPECT_EQ((std::vector<std::string>{"closed", "open", "opening"}), KeysOf(graphics));
    for (const char* state : {"closed", "opening", "open"})
    {
        const StateGfxUtil::GraphicsEntities& entities = graphics[state];
        ASSERT_EQ(3, entities.Size()) << state;
        Physics::Composite* composite = gate->GetStateComposite(state);
        const char* pieces[] = {"left", "right", "latch"};
        for (int b = 0; b < 3; b++)
        {
            EXPECT_EQ(b, composite->GetBodyAt(b)->GetLinkIndex()) << state << " body " << b;
            const std::string name = std::string("garden/gate/model/") + state + "/" + pieces[b];
            EXPECT_STREQ(name.c_str(), entities[b]->GetResourceName().Get());
            EXPECT_TRUE(entities[b]->GetShadowResourceName().IsEmpty());
            ASSERT_NE(nullptr, entities[b]->GetResource()) << "loaded to be corrected";
            EXPECT_FALSE(entities[b]->GetResource()->GetRootNode()->HasAttr("Placeholder"));
            // each piece is modelled where its body starts: corrected, its node keeps its size alone
            zTransformNode* node = static_cast<zTransformNode*>(entities[b]->GetResource()->GetNode());
            matrix44 size;
            size.scale(node->GetScale());
            ExpectNear(size, node->GetTransform(), name.c_str());
        }
    }
    const StateGfxUtil::GraphicsEntities& closed = graphics["closed"];
    for (int b = 0; b < 3; b++)
    {
        ExpectNear(gate->GetStateComposite("closed")->GetBodyAt(b)->GetTransform(), closed[b]->GetTransform(),
                   "a closed piece at its body");
    }

    // switching: the open state's pieces go where its bodies now are
    gate->SetState("open");
    StateGfxUtil::SwitchState("open", gate, graphics);
    const StateGfxUtil::GraphicsEntities& open = graphics["open"];
    for (int b = 0; b < 3; b++)
    {
        matrix44 expected = gate->GetStateComposite("open")->GetBodyAt(b)->GetInitialTransform();
        expected *= place;
        ExpectNear(expected, open[b]->GetTransform(), "an open piece at its body");
    }
}

// Tobin carries the storm lamp in his right hand, its light beside it.
TEST_F(GardenTest, TobinCarriesTheLampAtHisForearm)
{
    Ptr<Graphics::CharEntity> tobin = Graphics::CharEntity::Create();
    tobin->SetResourceName("characters/tobin");
    tobin->SetTransform(Place(vector3(3, 0, 3), 180.0f));
    this->level->AttachEntity(tobin);
    this->kept.push_back(tobin.get());
    ASSERT_NE(-1, tobin->GetJointIndexByName("forearm_r"));

    Ptr<GfxCharEnhancementUtil> util = GfxCharEnhancementUtil::Create();
    util->SetCharEntity(tobin);
    const matrix44 grip = Place(vector3(0, -0.25f, 0));
    util->AddAttachment("forearm_r", "items/lamp", 0, grip, "", true, false);
    Ptr<Graphics::LightEntity> flame = Graphics::LightEntity::Create();
    util->AddAttachment("forearm_r", "", flame, Place(vector3(0, -0.39f, 0)), "", true, false);
    ASSERT_EQ(2, util->GetNumAttachments());
    // held here: removing the attachment lets the utility's reference go
    Ptr<Graphics::Entity> lamp = util->GetAttachmentEntities()[0];
    EXPECT_FALSE(lamp->GetResource()->GetRootNode()->HasAttr("Placeholder")) << "the sample has the lamp";

    this->NextFrame(0.5);
    util->UpdateAttachments();
    EXPECT_TRUE(lamp->GetVisible());
    EXPECT_TRUE(flame->GetVisible());
    const vector3 hand = tobin->GetJointMatrix(tobin->GetJointIndexByName("forearm_r")).translation();
    const vector3 held = lamp->GetTransform().translation();
    EXPECT_NEAR(0.25f, (held - hand).len(), 0.001f) << "the grip a quarter unit from the joint";
    EXPECT_LT(held.y, hand.y) << "the lamp hangs below the forearm's end";

    util->HideAttachments("forearm_r", "", 0, Graphics::Entity::Light);
    EXPECT_FALSE(flame->GetVisible());
    EXPECT_TRUE(lamp->GetVisible());
    util->RemoveAttachments("forearm_r", "", 0, AnyKind);
    EXPECT_FALSE(lamp->IsActive());
    EXPECT_FALSE(flame->IsActive());
}
}
