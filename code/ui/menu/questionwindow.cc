/*
 * Keeps a list of the living questions and runs the shared answers over it. The constructor and
 * destructor add and remove entries, so the static calls need no knowledge of the derived windows.
 * CancelAsking and DismissAll work on a copy of counted references, because an answer can change
 * the list while it is walked; AnyAsking only looks, and reads the list directly.
 */
#include "ui/menu/questionwindow.h"

#include "foundation/ptr.h"
#include "kernel/zassert.h"
#include "util/zarray.h"

namespace UI
{
namespace
{
// the questions that exist, in the order they were made
zArray<QuestionWindow*>& Questions()
{
    // Built on the first call, so the list exists before the first constructor appends to it,
    // whatever the order in which static objects are set up.
    static zArray<QuestionWindow*> questions;
    return questions;
}

// the questions held while a pass over them answers or closes them: an answer may let one go
zArray<Ptr<QuestionWindow>> HeldQuestions()
{
    zArray<Ptr<QuestionWindow>> held;
    const zArray<QuestionWindow*>& questions = Questions();
    for (int i = 0; i < questions.Size(); i++)
    {
        held.Append(questions[i]);
    }
    return held;
}
}

//------------------------------------------------------------------------------
QuestionWindow::QuestionWindow()
{
    Questions().Append(this);
}

QuestionWindow::~QuestionWindow()
{
    zArray<QuestionWindow*>& questions = Questions();
    const int index = questions.FindIndex(this);
    // A question missing here would mean the list no longer matches the living objects, and later
    // passes would use dead pointers.
    z_assert(index >= 0);
    questions.Erase(index);
}

//------------------------------------------------------------------------------
bool QuestionWindow::IsAsking() const
{
    return Window::IsOpen() && !this->IsClosePending();
}

//------------------------------------------------------------------------------
//  A question already answered is left to close.
//------------------------------------------------------------------------------
bool QuestionWindow::Cancel()
{
    if (!this->IsAsking())
    {
        return false;
    }
    PlayInterfaceSound("Back Button");
    // The close is left pending, so IsAsking turns false at once and a second Cancel before the
    // window goes returns false without another sound.
    this->Dismiss(false);
    return true;
}

//------------------------------------------------------------------------------
bool QuestionWindow::CancelAsking()
{
    bool answered = false;
    const zArray<Ptr<QuestionWindow>> held = HeldQuestions();
    for (int i = 0; i < held.Size(); i++)
    {
        // The call stands on the right of |=, so it runs for each held question even after one has
        // answered true.
        answered |= held[i]->Cancel();
    }
    return answered;
}

bool QuestionWindow::AnyAsking()
{
    const zArray<QuestionWindow*>& questions = Questions();
    for (int i = 0; i < questions.Size(); i++)
    {
        if (questions[i]->IsAsking())
        {
            return true;
        }
    }
    return false;
}

//------------------------------------------------------------------------------
void QuestionWindow::DismissAll()
{
    const zArray<Ptr<QuestionWindow>> held = HeldQuestions();
    for (int i = 0; i < held.Size(); i++)
    {
        held[i]->Dismiss(true);
    }
}
}
