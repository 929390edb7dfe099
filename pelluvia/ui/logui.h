#pragma once
//------------------------------------------------------------------------------
//  UI::LogUI: the on-screen window that shows the log manager's reports.
//
//  The log manager holds one when it is given one, opens and closes it, and
//  asks it to update whenever its reports change. The base only keeps the
//  open flag; a subclass shows the reports (Managers::LogManager::GetNewLogs)
//  in its Update.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"

namespace UI
{
class LogUI : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(LogUI);

public:
    LogUI();

    //--- virtual operations after the root's --------------------------------------
    // sets the open flag
    virtual void Open();
    // clears the open flag
    virtual void Close();
    // the reports changed; the base shows nothing
    virtual void Update();

    bool IsOpen() const;

private:
    bool isOpen;
};

//------------------------------------------------------------------------------
inline bool LogUI::IsOpen() const
{
    return this->isOpen;
}
}
