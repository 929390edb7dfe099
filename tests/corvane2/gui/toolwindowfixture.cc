#include "toolwindowfixture.h"

#include "character/zcharacter2.h"
#include "tools/znodelist.h"

namespace guitest
{
void ToolWindowTest::SetUp()
{
    DialogGuiTest::SetUp();
    this->vars = static_cast<zVariableServer*>(this->ks->New("zvariableserver", "/sys/servers/variable"));
    this->shadow = static_cast<zShadowServer2*>(this->ks->New("zshadowserver2", "/sys/servers/shadow"));
    this->scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
    this->particles = static_cast<zParticleServer2*>(this->ks->New("zparticleserver2", "/sys/servers/particle2"));
}

void ToolWindowTest::TearDown()
{
    // the switch is the process's, not the kernel's: the next test starts with it as the program does
    zCharacter2::AnimationEnabled = true;
    // the windows go before the viewer scene the browsers and control windows point into
    if (this->gui && this->gui->IsOpen())
    {
        this->gui->Close();
    }
    if (zNodeList::HasInstance())
    {
        zNodeList::Destroy();
    }
    DialogGuiTest::TearDown();
}

std::vector<zGuiWindow*> ToolWindowTest::WindowsOf(const char* className) const
{
    std::vector<zGuiWindow*> windows;
    zGuiWindow* root = this->gui->GetRootWindowPointer();
    for (zRoot* child = root ? root->GetHead() : nullptr; child; child = child->GetSucc())
    {
        if (child->IsA(className))
        {
            windows.push_back(static_cast<zGuiWindow*>(child));
        }
    }
    return windows;
}

void ToolWindowTest::ClickOn(zGuiWidget* w)
{
    ASSERT_NE(nullptr, w);
    this->Click(0, Middle(w->GetScreenSpaceRect()));
}
}
