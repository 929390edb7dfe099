#pragma once
//------------------------------------------------------------------------------
//  UI::QuestLogUserInterface: what the quest manager needs of the quest-log
//  window. The game's quest-log window implements it and the game's quest
//  manager assigns it when it activates; the quest manager calls OnFrame
//  once per frame and OnTaskChanged for every quest whose tasks changed
//  while the window is open.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"

namespace Story
{
class Task;
}

namespace UI
{
class QuestLogUserInterface : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_ABSTRACT_CLASS(QuestLogUserInterface);

public:
    QuestLogUserInterface();
    ~QuestLogUserInterface() override;

    //--- virtual operations after the root's --------------------------------------
    // the window opens; the base does nothing
    virtual void Open();
    // the window closes; the base does nothing
    virtual void Close();
    // once per quest-manager frame; the base does nothing
    virtual void OnFrame();
    // a quest or a task below it changed its state; the base does nothing
    virtual void OnTaskChanged(Story::Task* quest);
    virtual bool IsOpen() = 0;
};
}
