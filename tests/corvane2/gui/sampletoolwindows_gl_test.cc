// The tool windows over the sample scene as a developer uses them, with the mouse: the
// hardpoint browser attaches the loading window's scene at a joint of Tobin (the sample scene's
// player character), the character control switches Tobin's walk on, is drawn and read back,
// and loads Mara in place of the scene.
#include "viewerwindowfixture.h"

#include <string>

#include "anim2/zanimclipscheduler.h"
#include "character/zcharacter2.h"
#include "gui/zguicharactercontrolwindow.h"
#include "gui/zguihardpointsbrowserwindow.h"
#include "input/zinputevent.h"
#include "variable/zvariableserver.h"

using namespace guitest;

namespace
{
class SampleToolWindowsTest : public ViewerWindowTest
{
protected:
    // clicks line i of a shown text view
    void ClickLine(zGuiTextView* view, int i)
    {
        ASSERT_GE(i, 0);
        const rectangle r = view->GetScreenSpaceRect();
        const vector2 p(r.lo.x + 0.3f * (r.hi.x - r.lo.x), r.lo.y + (float(i) + 0.5f) * view->GetLineHeight());
        ASSERT_LT(p.y, r.hi.y) << "line " << i << " lies below the view";
        this->Click(0, p);
    }

    void ClickWidget(zGuiWidget* w)
    {
        const rectangle r = w->GetScreenSpaceRect();
        this->Click(0, vector2((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f));
    }

    zAnimClipScheduler& TobinsClips()
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charPointer");
        const zVariable* var = this->nodeList->GetRenderContextAt(1).GetVariableContext().GetVariable(h);
        return static_cast<zCharacter2*>(var->GetObj())->GetClipScheduler();
    }
};
}

TEST_F(SampleToolWindowsTest, TheHardpointBrowserAndTheCharacterControlWorkOnTobinAndLoadMara)
{
    this->LoadEntry("export:scenes/samplescene.z2");
    this->gfx->SetCursorVisibility(zGfxServer2::Gui);

    // the hardpoint browser: Tobin's right forearm, the loading window's scene, Attach
    auto* browser = this->Open<zGuiHardpointsBrowserWindow>("zguihardpointsbrowserwindow");
    browser->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.9f, 0.9f)));
    this->MoveTo(vector2(0.95f, 0.95f));
    zGuiHardpointsLister* joints = browser->GetHardpointsLister();
    this->ClickLine(joints, LineOf(joints, "forearm_r"));
    zGuiCategoryBrowser* library = browser->GetCategoryBrowser();
    this->ClickLine(library->GetCategoryLister(), LineOf(library->GetCategoryLister(), "gui"));
    this->Frame();
    this->ClickLine(library->GetFileLister(), LineOf(library->GetFileLister(), "progressbar.z2"));
    this->ClickWidget(browser->GetAttachButton());
    ASSERT_EQ(1, this->nodeList->GetNumHardpointObjects());
    EXPECT_EQ(6, this->nodeList->GetHardpointAt(0));
    browser->Hide();

    // the character control: Tobin found, his walk (the one clip the sample scene keeps)
    // switched on from the Anim tab
    auto* control = this->Open<zGuiCharacterControlWindow>("zguicharactercontrolwindow");
    control->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.6f, 0.9f)));
    this->Frame();
    ASSERT_TRUE(control->HasCharacter());
    this->ClickWidget(control->GetTabbedLayout()->GetTabButtonAt(1));
    ASSERT_EQ(1, control->GetTabbedLayout()->GetActiveTab());
    this->Frame();
    zGuiTextView* anims = control->GetAnimationsView();
    this->ClickLine(anims, LineOf(anims, "Gehen"));
    EXPECT_FLOAT_EQ(1.0f, this->TobinsClips().GetClip(0).weight);
    ASSERT_TRUE(control->GetClipSlider(0)->IsShown());
    EXPECT_STREQ("Gehen", control->GetClipSlider(0)->GetLeftText());

    // drawn: the list's background and the walk's line marked in green
    // drawn once its fade-in, which its first drawing starts, is over
    this->MoveTo(vector2(0.99f, 0.99f));
    this->RenderFrame();
    this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
    this->RenderFrame();
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const rectangle list = anims->GetScreenSpaceRect();
    const float below = list.lo.y + (float(anims->GetNumLines()) + 1.0f) * anims->GetLineHeight();
    ASSERT_LT(below, list.hi.y);
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, list.hi.x - 0.02f, below), 0xfff8f8f8))
        << std::hex << this->PixelAt(pixels, list.hi.x - 0.02f, below);
    bool green = false;
    const float lineY = list.lo.y + 0.5f * anims->GetLineHeight();
    for (float x = list.lo.x; x < list.lo.x + 0.1f && !green; x += 1.0f / 640.0f)
    {
        const uint32_t p = this->PixelAt(pixels, x, lineY);
        green = ((p >> 8) & 0xff) > 0x60 && ((p >> 16) & 0xff) < 0x40 && (p & 0xff) < 0x40;
    }
    EXPECT_TRUE(green) << "the switched-on clip's line is drawn in green";

    // Mara from the Char tab, in place of the sample scene; the window reopens on her
    this->ClickWidget(control->GetTabbedLayout()->GetTabButtonAt(0));
    control->GetCharacterLister()->SetDirectory("export:characters");
    this->Frame();
    this->ClickLine(control->GetCharacterLister(), LineOf(control->GetCharacterLister(), "mara.z2"));
    ASSERT_EQ(2, this->nodeList->GetNumElements());
    EXPECT_STREQ("mara.1", this->nodeList->GetNodeAt(1)->GetName());
    EXPECT_EQ(nullptr, this->ks->Lookup("/usr/scene/samplescene.1"));
    this->Frame();
    EXPECT_TRUE(control->IsClosing());
    zRoot* last = this->gui->GetRootWindowPointer()->GetTail();
    auto* reopened = dynamic_cast<zGuiCharacterControlWindow*>(last);
    ASSERT_NE(nullptr, reopened);
    // Mara's rig is her character node's
    EXPECT_EQ(this->nodeList->GetNodeAt(1)->GetHead()->Find("character")->Find("skinanimator"),
              reopened->GetSkinAnimator());
}
