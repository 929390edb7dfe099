#pragma once
//------------------------------------------------------------------------------
//  UI::QuestionWindow: what the game's questions share (the OK/cancel
//  question, the quit question). Escape answers whichever is asking as its
//  Cancel wherever the player is (the game, the menu screens, the main menu):
//  each of those screens hands the key to CancelAsking, so that no screen
//  needs to know which questions exist. A screen that goes closes the
//  questions still standing over it (DismissAll): no question outlives the
//  window it asks for.
//
//  Every question registers itself while it exists. Main thread only.
//------------------------------------------------------------------------------
#include "ui/vekwindow.h"

namespace UI
{
class QuestionWindow : public VekWindow
{
public:
    QuestionWindow();
    ~QuestionWindow() override;

    // the answer Cancel, as the question's Cancel button gives it: "Back Button", closed in
    // its second frame; false when the question is not asking
    virtual bool Cancel();
    // open, and not yet answered (no close pending)
    bool IsAsking() const;

    // Escape: every asking question answered Cancel; true when one was
    static bool CancelAsking();
    // a question is asking
    static bool AnyAsking();
    // every open question closed at once, answered or not: the screen it stood over went
    static void DismissAll();
};
}
