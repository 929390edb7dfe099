#include "ui/vekquestlogui.h"

#include "kernel/zassert.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekoffmanager.h"
#include "ui/server.h"
#include "ui/story/vekquestlogwindow.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekQuestLogUI, "UI::VekQuestLogUI", UI::QuestLogUserInterface);

namespace UI
{
VekQuestLogUI* VekQuestLogUI::Singleton = 0;

//------------------------------------------------------------------------------
VekQuestLogUI::VekQuestLogUI() :
    open(false)
{
    z_assert2(0 == Singleton, "0 == Singleton");
    Singleton = this;
    this->questLogWindow = VekQuestLogWindow::Create();
    this->questLogWindow->SetResourceName("gui/questlog");
}

VekQuestLogUI::~VekQuestLogUI()
{
    z_assert2(0 != Singleton, "0 != Singleton");
    Singleton = 0;
    if (this->questLogWindow->IsOpen())
    {
        this->questLogWindow->Close();
    }
    this->open = false;
    this->questLogWindow = nullptr;
}

//------------------------------------------------------------------------------
VekQuestLogWindow* VekQuestLogUI::GetWindow() const
{
    return this->questLogWindow.get_unsafe();
}

//------------------------------------------------------------------------------
VekQuestLogUI* VekQuestLogUI::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool VekQuestLogUI::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  A remark of Tobin's still under way ends and the inventory bar goes: the
//  log is what the player reads now, and the remark's letters or the bar
//  would lie over it.
//------------------------------------------------------------------------------
void VekQuestLogUI::Open()
{
    z_assert2(!this->IsOpen(), "!this->IsOpen()");
    this->open = true;
    if (Managers::VekOffManager::HasInstance())
    {
        Managers::VekOffManager::Instance()->ClearOff();
    }
    if (Managers::VekInventoryManager::HasInstance())
    {
        Managers::VekInventoryManager::Instance()->MakeWayForWindow();
    }
    if (this->questLogWindow->IsOpen())
    {
        // closed and not yet gone: its close is overtaken
        this->questLogWindow->Close();
    }
    if (Server::HasInstance())
    {
        this->questLogWindow->Open();
    }
}

//------------------------------------------------------------------------------
//  The window closes in its next frame: the close button's own event must
//  not take its window down under it.
//------------------------------------------------------------------------------
void VekQuestLogUI::Close()
{
    z_assert2(this->IsOpen(), "this->IsOpen()");
    this->open = false;
    if (this->questLogWindow->IsOpen())
    {
        this->questLogWindow->RequestClose();
    }
}

//------------------------------------------------------------------------------
bool VekQuestLogUI::IsOpen()
{
    return this->open;
}

//------------------------------------------------------------------------------
void VekQuestLogUI::OnTaskChanged(Story::Task* /*quest*/)
{
    this->questLogWindow->TaskChanged();
}
}
