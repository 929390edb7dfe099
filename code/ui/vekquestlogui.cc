#include "ui/vekquestlogui.h"

#include "kernel/zassert.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekQuestLogUI, "UI::VekQuestLogUI", UI::QuestLogUserInterface);

namespace UI
{
VekQuestLogUI* VekQuestLogUI::Singleton = 0;

//------------------------------------------------------------------------------
VekQuestLogUI::VekQuestLogUI() :
    open(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

VekQuestLogUI::~VekQuestLogUI()
{
    z_assert(0 != Singleton);
    if (this->open)
    {
        this->Close();
    }
    Singleton = 0;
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
void VekQuestLogUI::Open()
{
    z_assert(!this->IsOpen());
    this->open = true;
}

void VekQuestLogUI::Close()
{
    z_assert(this->IsOpen());
    this->open = false;
}

bool VekQuestLogUI::IsOpen()
{
    return this->open;
}
}
