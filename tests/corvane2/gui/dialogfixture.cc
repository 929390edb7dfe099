#include "dialogfixture.h"

#include "gui/zguiskin.h"
#include "input/zinputevent.h"

namespace guitest
{
vector2 Middle(const rectangle& r)
{
    return vector2((r.lo.x + r.hi.x) * 0.5f, (r.lo.y + r.hi.y) * 0.5f);
}

void DialogGuiTest::SetUp()
{
    this->displayWidth = 1024;
    this->displayHeight = 768;
    SampleGuiGlTest::SetUp();
    zGuiSkin* skin = this->gui->GetSkin();
    ASSERT_TRUE(skin);
    // the menu entries' brushes, cut from the dialogs' sheet where the sample skin has none
    const vector4 one(1.0f, 1.0f, 1.0f, 1.0f);
    if (!skin->FindBrush("menu_n"))
    {
        skin->AddBrush("menu_n", "dialogs", vector2(0.0f, 112.0f), vector2(64.0f, 16.0f), one);
    }
    if (!skin->FindBrush("menu_h"))
    {
        skin->AddBrush("menu_h", "dialogs", vector2(64.0f, 112.0f), vector2(64.0f, 16.0f), one);
    }
    this->listener = static_cast<RecordingWidget*>(
        this->NewWidget(this->gui->GetRootWindowPointer(), "listener", rectangle(), "ztestrecorder"));
    this->gui->RegisterEventListener(this->listener);
}

std::vector<std::string> DialogGuiTest::TakeEvents()
{
    std::vector<std::string> events;
    const std::string prefix = "listener: ";
    for (const std::string& line : Log())
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
        {
            events.push_back(line.substr(prefix.size()));
        }
    }
    Log().clear();
    return events;
}

void DialogGuiTest::MoveTo(const vector2& p)
{
    this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
    this->Frame();
}

void DialogGuiTest::Press(int button, const vector2& p)
{
    this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
    this->Mouse(zInputEvent::ButtonDown, button, p.x, p.y);
    this->Frame();
}

void DialogGuiTest::Release(int button, const vector2& p)
{
    this->Mouse(zInputEvent::MouseMove, 0, p.x, p.y);
    this->Mouse(zInputEvent::ButtonUp, button, p.x, p.y);
    this->Frame();
}

void DialogGuiTest::Click(int button, const vector2& p)
{
    this->Press(button, p);
    this->Release(button, p);
}

void DialogGuiTest::Settle()
{
    for (int i = 0; i < 3; i++)
    {
        this->timeServer->SetTime(this->timeServer->GetTime() + 0.5);
        this->Frame();
    }
}
}
