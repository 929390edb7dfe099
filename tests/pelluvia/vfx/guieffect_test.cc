// GUI effects over the framework UI: the effect's window is open and attached to the UI server
// while the effect plays.
#include "vfx/guieffect.h"

#include <gtest/gtest.h>

#include "effectserverfixture.h"
#include "scene/zscenenode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/canvas.h"
#include "ui/window.h"
#include "uifixture.h"
#include "vfx/server.h"

namespace
{
using GuiEffectTest = vfxtest::WithEffectServer<uitest::UiTest>;

TEST_F(GuiEffectTest, TheWindowIsOpenWhileTheEffectPlays)
{
    Ptr<VFX::GuiEffect> fade = VFX::GuiEffect::Create();
    fade->SetResourceName("gui/test");
    // The delay ends at 0.5 and the effect lasts 1.0, so the frame at 0.6 starts it and the one at
    // 1.7 finds it over.
    fade->SetStartDelay(0.5);
    fade->SetDuration(1.0);
    this->server->AttachEffect(fade);
    EXPECT_EQ(nullptr, fade->GetWindow());
    EXPECT_EQ(nullptr, this->ui->GetTopWindow());

    this->server->SetTime(0.6);
    this->server->EndFrame();
    // Holding the window here lets the test see that it was closed, not merely forgotten, once the
    // effect has dropped its own pointer.
    Ptr<UI::Window> window = fade->GetWindow();
    ASSERT_TRUE(window.isvalid());
    EXPECT_TRUE(window->IsOpen());
    EXPECT_STREQ("gui/test", window->GetResourceName().Get());
    EXPECT_EQ(window.get(), this->ui->GetTopWindow()) << "attached to the UI server";

    this->server->SetTime(1.7);
    this->server->EndFrame();
    EXPECT_TRUE(fade->IsFinished());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(nullptr, fade->GetWindow());
    EXPECT_EQ(nullptr, this->ui->GetTopWindow());
}

TEST_F(GuiEffectTest, ClosingTheServerOrDroppingTheEffectClosesTheWindow)
{
    Ptr<VFX::GuiEffect> black = VFX::GuiEffect::Create();
    black->SetResourceName("gui/test");
    // With no delay set, attaching starts the effect at once and the window can be fetched without
    // a frame.
    this->server->AttachEffect(black);
    Ptr<UI::Window> window = black->GetWindow();
    this->server->Close();
    EXPECT_FALSE(window->IsOpen());
    this->server->Open();

    Ptr<VFX::GuiEffect> dropped = VFX::GuiEffect::Create();
    dropped->SetResourceName("gui/test");
    // Started by hand and never attached, this effect depends on its own destruction to close the
    // window.
    dropped->Activate();
    // The local pointer now holds the second window, which keeps it readable after the effect is
    // gone.
    window = dropped->GetWindow();
    dropped = 0;
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(nullptr, this->ui->GetTopWindow());
}

TEST_F(GuiEffectTest, TheWindowsAnimatorsCountFromTheEffectsStart)
{
    // The UI clock stands at 5 while the effect server's clock is still at 0. An origin of 5
    // therefore shows that the canvas counts in UI time, and that its animators begin at 5 - 5 =
    // 0.
    this->ui->SetTime(5.0);
    Ptr<VFX::GuiEffect> fade = VFX::GuiEffect::Create();
    fade->SetResourceName("gui/test");
    fade->SetDuration(1.0);
    this->server->AttachEffect(fade);
    ASSERT_NE(nullptr, fade->GetWindow());
    ASSERT_NE(nullptr, fade->GetWindow()->GetCanvas());
    EXPECT_DOUBLE_EQ(5.0, fade->GetWindow()->GetCanvas()->GetTimeOrigin()) << "a fade plays its keys from 0";
    fade->OnFinish();
}

// The scene loads a node's resources in the first frame it draws it, too late for that frame: a
// veil that starts dark (a fade-in, a black screen) would leave the first frame it covers lit.
TEST_F(GuiEffectTest, TheWindowsTreeIsReadyToBeDrawnInTheFrameTheEffectStarts)
{
    // The resource has a child node below its root, so the test can tell loading the whole tree
    // from loading the root alone.
    this->WriteResource("gui/veil", ".setposition 0 0 0.5\nnew ztransformnode veil\nsel veil\nsel ..\n");
    Ptr<VFX::GuiEffect> fade = VFX::GuiEffect::Create();
    fade->SetResourceName("gui/veil");
    fade->SetDuration(1.0);
    // No frame runs between this line and the checks, so the resources can only have been loaded
    // by starting the effect.
    this->server->AttachEffect(fade);
    ASSERT_NE(nullptr, fade->GetWindow());
    zRoot* tree = fade->GetWindow()->GetResourceNode();
    ASSERT_NE(nullptr, tree);
    // The class is checked first because the static_cast below does no check of its own.
    ASSERT_TRUE(tree->IsA("zscenenode"));
    EXPECT_TRUE(static_cast<zSceneNode*>(tree)->AreResourcesValid());
    zRoot* veil = tree->Find("veil");
    ASSERT_NE(nullptr, veil);
    EXPECT_TRUE(static_cast<zSceneNode*>(veil)->AreResourcesValid()) << "the whole tree";
    fade->OnFinish();
}

TEST_F(GuiEffectTest, AnEffectWithoutAResourceCannotStart)
{
    Ptr<VFX::GuiEffect> effect = VFX::GuiEffect::Create();
    // Starting without a resource name is a programming error that stops at an assertion, not a
    // failure reported to the caller.
    EXPECT_ENGINE_DEATH(effect->Activate(),
                        testenv::AssertionRegex("this->GetResourceName().IsValid()", "vfx/guieffect.cc"));
    // Finishing must cope with an effect that has no window to close.
    effect->OnFinish();
}
}
