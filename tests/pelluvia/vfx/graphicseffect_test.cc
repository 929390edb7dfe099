// Graphics effects in a graphics level: the entity of the effect's object joins the level when
// the effect starts, follows the effect, and leaves when it finishes.
#include "vfx/graphicseffect.h"

#include <gtest/gtest.h>

#include "effectserverfixture.h"
#include "graphics/cell.h"
#include "graphics/serverlink.h"
#include "pelluvia/graphics/graphicsfixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/server.h"

namespace
{
// Adds a box resource and a current level to the open effect server, so that a started effect has
// something to show and somewhere to show it.
class GraphicsEffectTest : public vfxtest::WithEffectServer<gfxtest::GraphicsTest>
{
protected:
    void SetUp() override
    {
        WithEffectServer::SetUp();
        this->WriteBox("fx/flash", vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.5f));
        this->level = this->NewLevel(2, bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(50.0f, 50.0f, 50.0f)));
    }
    void TearDown() override
    {
        // The level reference goes before the base tear-down, which closes the effect server and
        // then takes down the graphics side.
        this->level = 0;
        WithEffectServer::TearDown();
    }
    // Returns the effect neither attached nor started, so a test can still set a delay or choose
    // between AttachEffect and Activate.
    Ptr<VFX::GraphicsEffect> NewFlash(const vector3& pos, double duration)
    {
        Ptr<VFX::GraphicsEffect> effect = VFX::GraphicsEffect::Create();
        effect->SetResourceName("fx/flash");
        effect->SetDuration(duration);
        matrix44 m;
        m.set_translation(pos);
        effect->SetTransform(m);
        return effect;
    }

    Ptr<Graphics::Level> level;
};

TEST_F(GraphicsEffectTest, TheObjectIsInTheLevelWhileTheEffectPlays)
{
    Ptr<VFX::GraphicsEffect> effect = this->NewFlash(vector3(1.0f, 2.0f, 3.0f), 1.0);
    // Attached at 0, the effect waits until 0.5 and then plays for 1.0. The frames at 0.6 and 1.0
    // therefore find it playing, and the one at 1.7 lies past its end.
    effect->SetStartDelay(0.5);
    this->server->AttachEffect(effect);
    EXPECT_EQ(nullptr, effect->GetGraphicsEntity()) << "nothing shows while it waits";

    this->server->SetTime(0.6);
    this->server->EndFrame();
    // This reference outlives the effect's own, so the entity can still be examined after the
    // effect has given it up.
    Ptr<Graphics::Entity> shown = effect->GetGraphicsEntity();
    ASSERT_TRUE(shown.isvalid());
    EXPECT_TRUE(shown->IsActive());
    EXPECT_NE(nullptr, shown->GetCell()) << "placed in the level's cell tree";
    EXPECT_STREQ("fx/flash", shown->GetResourceName().Get());
    EXPECT_EQ(vector3(1.0f, 2.0f, 3.0f), shown->GetTransform().translation());

    matrix44 moved;
    moved.set_translation(vector3(4.0f, 4.0f, 4.0f));
    effect->SetTransform(moved);
    // The entity's new position is checked after a frame has run, with the clock still inside the
    // playing time.
    this->server->SetTime(1.0);
    this->server->EndFrame();
    EXPECT_EQ(vector3(4.0f, 4.0f, 4.0f), shown->GetTransform().translation()) << "it follows the effect";

    this->server->SetTime(1.7);
    this->server->EndFrame();
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_EQ(nullptr, effect->GetGraphicsEntity());
    EXPECT_FALSE(shown->IsActive());
    EXPECT_EQ(nullptr, shown->GetCell()) << "out of the level";
}

TEST_F(GraphicsEffectTest, RemovingClosingOrDroppingTakesTheObjectOut)
{
    Ptr<VFX::GraphicsEffect> removed = this->NewFlash(vector3(1.0f, 1.0f, 1.0f), 0.0);
    Ptr<VFX::GraphicsEffect> closed = this->NewFlash(vector3(2.0f, 1.0f, 1.0f), 0.0);
    this->server->AttachEffect(removed);
    this->server->AttachEffect(closed);
    // Without a delay the effects start inside AttachEffect, so their entities exist before a
    // frame has run.
    Ptr<Graphics::Entity> a = removed->GetGraphicsEntity();
    Ptr<Graphics::Entity> b = closed->GetGraphicsEntity();
    this->server->RemoveEffect(removed);
    EXPECT_EQ(nullptr, a->GetCell());
    // Removing one effect must leave the other's entity in the cell tree.
    EXPECT_NE(nullptr, b->GetCell());
    // Closing the server ends the effect that is still attached, which takes its entity out as
    // well.
    this->server->Close();
    EXPECT_EQ(nullptr, b->GetCell());
    this->server->Open();

    // an effect started by hand and dropped unfinished
    Ptr<VFX::GraphicsEffect> dropped = this->NewFlash(vector3(3.0f, 1.0f, 1.0f), 0.0);
    // The effect is started without being attached, so the server has no part in cleaning it up
    // and clearing the pointer below must do it.
    dropped->Activate();
    Ptr<Graphics::Entity> c = dropped->GetGraphicsEntity();
    ASSERT_TRUE(c.isvalid());
    dropped = 0;
    EXPECT_EQ(nullptr, c->GetCell());
    EXPECT_FALSE(c->IsActive());
}

TEST_F(GraphicsEffectTest, WithoutALevelTheEffectPlaysUnseen)
{
    // The fixture still holds its level, but it is no longer the current one. Time runs as usual:
    // a duration of 0.5 is over in the frame at 1.0.
    Graphics::ServerLink::SetLevel(0);
    Ptr<VFX::GraphicsEffect> effect = this->NewFlash(vector3(1.0f, 1.0f, 1.0f), 0.5);
    this->server->AttachEffect(effect);
    EXPECT_TRUE(effect->IsPlaying());
    this->server->SetTime(1.0);
    this->server->EndFrame();
    EXPECT_TRUE(effect->IsFinished());
}

TEST_F(GraphicsEffectTest, AnEffectWithoutAnObjectCannotStart)
{
    Ptr<VFX::GraphicsEffect> effect = VFX::GraphicsEffect::Create();
    EXPECT_ENGINE_DEATH(effect->Activate(),
                        testenv::AssertionRegex("this->GetResourceName().IsValid()", "vfx/graphicseffect.cc"));
    // Finishing must also work for an effect that has no entity to take out of a level.
    effect->OnFinish();
}
}
