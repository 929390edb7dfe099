/*
 * Keeps one flag telling whether the window is open: it starts closed, repeated Open or Close
 * calls change nothing further, and Update is an empty hook for subclasses.
 */
#include "ui/logui.h"

FOUNDATION_IMPLEMENT_CLASS(UI::LogUI, "UI::LogUI", Foundation::RefCounted);

namespace UI
{
//------------------------------------------------------------------------------
LogUI::LogUI() :
    isOpen(false)
{
}

//------------------------------------------------------------------------------
void LogUI::Open()
{
    this->isOpen = true;
}

//------------------------------------------------------------------------------
void LogUI::Close()
{
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void LogUI::Update()
{
}
}
