#pragma once
//------------------------------------------------------------------------------
//  UI::QuitGameWindow: asks whether to quit the program ("gui/quitgame":
//  buttons whose events are "Ok" and "Cancel"). OK deletes the save-game
//  manager's temporary screenshot, when there is one, and requests "Exit";
//  Cancel (or Escape, see UI::QuestionWindow) only closes. Both close in the
//  second frame after the answer. One instance, made by the application.
//  Main thread only.
//------------------------------------------------------------------------------
#include "ui/menu/questionwindow.h"

namespace UI
{
class QuitGameWindow : public QuestionWindow
{
    FOUNDATION_DECLARE_CLASS(QuitGameWindow);

public:
    // "0 == Singleton"
    QuitGameWindow();
    // closes an open window; "0 != Singleton"
    ~QuitGameWindow() override;
    static QuitGameWindow* Instance();
    static bool HasInstance();

    // "Ok" and "Cancel"; fatal for null
    void OnEvent(Event* e) override;

private:
    static QuitGameWindow* Singleton;
};
}
