#include "uifixture.h"

#include "file/zfileserver2.h"
#include "support/testenv.h"

using input2test::Log;

namespace uitest
{
//------------------------------------------------------------------------------
void AreaWindow::OnFrame()
{
    Log().push_back(this->name + " frame");
    if (this->onceHook)
    {
        auto hook = this->onceHook;
        this->onceHook = nullptr;
        hook(this);
    }
}

bool AreaWindow::Inside(const vector2& pos)
{
    return this->IsShown() && pos.x >= this->area.lo.x && pos.x <= this->area.hi.x && pos.y >= this->area.lo.y &&
           pos.y <= this->area.hi.y;
}

bool AreaWindow::HandleInput(const Input2::InputEvent& inputEvent)
{
    Log().push_back(this->name + " input " + std::to_string(int(inputEvent.GetType())));
    return this->takesInput;
}

//------------------------------------------------------------------------------
void UiTest::SetUp()
{
    Input2Test::SetUp();
    this->OpenInput();
    this->gfxlibDir = testenv::MakeTempDir("gfxlib");
    this->dataDir = testenv::MakeTempDir("data");
    zFileServer2::Instance()->SetAssign("gfxlib", this->gfxlibDir.c_str());
    zFileServer2::Instance()->SetAssign("data", this->dataDir.c_str());
    this->WriteResource("gui/test");
    this->ui = UI::Server::Create();
    ASSERT_TRUE(this->ui->Open());
}

void UiTest::TearDown()
{
    if (this->ui->IsOpen())
    {
        this->ui->Close();
    }
    for (Ptr<AreaWindow>& w : this->windows)
    {
        if (w->IsOpen())
        {
            w->Close();
        }
    }
    this->windows.clear();
    this->ui = nullptr;
    Input2Test::TearDown();
}

void UiTest::WriteResource(const std::string& name)
{
    const std::string path = this->gfxlibDir + "/" + name + ".z2";
    const std::string dir = path.substr(0, path.rfind('/'));
    zFileServer2::Instance()->MakePath(dir.c_str());
    ASSERT_TRUE(testenv::WriteFile(path, "# $parser:ztclserver$ $class:ztransformnode$\n"
                                         ".setstringattr ysGui true\n"
                                         ".setstringattr ysGuiType Canvas\n"
                                         ".setposition 1 2 3\n"));
}

void UiTest::WriteData(const std::string& name, const std::string& text)
{
    ASSERT_TRUE(testenv::WriteFile(this->dataDir + "/" + name, text));
}

AreaWindow* UiTest::NewWindow(const std::string& name, const rectangle& area)
{
    Ptr<AreaWindow> w(new AreaWindow(name, area));
    w->SetResourceName("gui/test");
    this->windows.push_back(w);
    return w.get();
}
}
