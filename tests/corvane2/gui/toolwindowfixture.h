#pragma once
// The developer tool windows with the sample skin at 1024 x 768: the dialog fixture plus the
// servers whose switches and variables the tool windows read and write (variable, shadow,
// scene and particle servers), and helpers that find the windows a click made.
#include "dialogfixture.h"

#include <string>
#include <vector>

#include "particle/zparticleserver2.h"
#include "scene/zsceneserver.h"
#include "shadow2/zshadowserver2.h"
#include "variable/zvariableserver.h"

namespace guitest
{
class ToolWindowTest : public DialogGuiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // the windows of the class under the current root window, oldest first
    std::vector<zGuiWindow*> WindowsOf(const char* className) const;
    // a shown window of the class under the current root window, made as the dock makes it
    template<class TYPE> TYPE* Open(const char* className)
    {
        return static_cast<TYPE*>(this->gui->NewWindow(className, true));
    }
    // a left click in the middle of the widget
    void ClickOn(zGuiWidget* w);

    zVariableServer* vars = nullptr;
    zShadowServer2* shadow = nullptr;
    zSceneServer* scene = nullptr;
    zParticleServer2* particles = nullptr;
};
}
