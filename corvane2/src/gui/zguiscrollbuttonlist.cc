/*
 * Shows a stretch of at most visibleCount options from a longer list as a row or column of check
 * buttons, with a forward and a backward button to move that stretch. OnShow measures the brushes,
 * creates the two scroll buttons once and registers the list with zGuiServer; Rebuild creates the
 * option buttons from firstOption on and fills the remaining places with empty buttons. A click on
 * a scroll button reaches OnEvent, which moves firstOption, calls Rebuild and reports an Action
 * event of its own. Rebuild throws the layout rules away, so whatever survives it has to be
 * attached again there.
 */
#include "gui/zguiscrollbuttonlist.h"

#include <algorithm>
#include <cstdio>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguiscrollbuttonlist, zGuiScrollButtonList, "zguicheckbuttongroup2", nullptr)

zGuiScrollButtonList::zGuiScrollButtonList() :
    horizontal(false),
    visibleCount(5),
    firstOption(0),
    step(1),
    showScrollButtons(true),
    sizeFactor(0.0f, 0.0f),
    buttonSize(0.0f, 0.0f),
    scrollSize(0.0f, 0.0f)
{
}

zGuiScrollButtonList::~zGuiScrollButtonList()
{
}

//------------------------------------------------------------------------------
void zGuiScrollButtonList::SetForwardBrushes(const char* normal, const char* highlight, const char* pressed)
{
    // The names are only stored here. OnShow hands them over when it creates the forward button,
    // so names set later do not reach a button already made. The normal brush also gives the size
    // of both scroll buttons.
    this->forwardNormal = normal;
    this->forwardHighlight = highlight;
    this->forwardPressed = pressed;
}

void zGuiScrollButtonList::SetBackwardBrushes(const char* normal, const char* highlight, const char* pressed)
{
    this->backwardNormal = normal;
    this->backwardHighlight = highlight;
    this->backwardPressed = pressed;
}

void zGuiScrollButtonList::AddLabel(const char* text)
{
    z_assert(text);
    // Labels pair with options by index: Rebuild gives label k to option k, and an option beyond
    // the last label gets no text there.
    this->labels.Append(zString(text));
}

zGuiButton* zGuiScrollButtonList::NewScrollButton(const char* name, const zString& normal, const zString& highlight,
                                                  const zString& pressed)
{
    zKernelServer* ks = zKernelServer::Instance();
    // NewNoFail creates the button below the current directory, so the list is pushed before the
    // call and popped after it.
    ks->PushCwd(this);
    zGuiButton* btn = static_cast<zGuiButton*>(ks->NewNoFail("zguibutton", name));
    ks->PopCwd();
    z_assert(btn);
    // Each state falls back on its own: a list with only a normal brush set still gets button_p
    // and button_h for the other two.
    btn->SetDefaultBrush(normal.IsEmpty() ? "button_n" : normal.Get());
    btn->SetPressedBrush(pressed.IsEmpty() ? "button_p" : pressed.Get());
    btn->SetHighlightBrush(highlight.IsEmpty() ? "button_h" : highlight.Get());
    // Equal minimum and maximum pin the size, so scrollSize has to be computed before this runs,
    // as OnShow does.
    btn->SetMinSize(this->scrollSize);
    btn->SetMaxSize(this->scrollSize);
    return btn;
}

void zGuiScrollButtonList::AttachBackward(zGuiWidget* lastOption)
{
    zGuiButton* back = this->refBackward.get();
    this->AttachForm(back, Right, 0.0f);
    // Without an option there is no neighbour to follow, and the button hangs on the form's right
    // edge alone.
    if (lastOption)
    {
        this->AttachWidget(back, this->horizontal ? Left : Top, lastOption, this->spacing);
    }
}

//------------------------------------------------------------------------------
void zGuiScrollButtonList::OnShow()
{
    // With no options nothing is measured or created, and the base class's OnShow and the listener
    // registration are skipped too.
    if (this->options.Size() == 0)
    {
        return;
    }
    this->buttons.Clear();
    zGuiFormLayout::OnShow();
    zGuiServer* gui = zGuiServer::Instance();
    z_assert(gui->GetSkin());

    const vector2 brush = gui->ComputeScreenSpaceBrushSize(this->BrushName(this->defaultBrushes, 0, "button_n"));
    // A brush 0.05 wide with a factor of 2 gives buttons 0.1 wide. The constructor's factor of
    // zero gives buttons without extent.
    this->buttonSize.set(brush.x * this->sizeFactor.x, brush.y * this->sizeFactor.y);
    this->scrollSize =
        gui->ComputeScreenSpaceBrushSize(this->forwardNormal.IsEmpty() ? "button_n" : this->forwardNormal.Get());
    // With 3 options 0.1 wide, a spacing of 0.01 and scroll buttons 0.02 wide, the row is 0.3 +
    // 0.04 + 0.04 = 0.38 wide.
    const float c = float(this->options.Size());
    const vector2& b = this->buttonSize;
    const vector2& s = this->scrollSize;
    const vector2 size = this->horizontal
                             ? vector2(c * b.x + (c + 1.0f) * this->spacing + 2.0f * s.x, b.y)
                             : vector2(b.x, c * b.y + (c + 1.0f) * this->spacing + 2.0f * s.y);
    this->SetMinSize(size);
    this->SetMaxSize(size);

    // The forward button has to exist before Rebuild, which attaches the first option to it. The
    // validity test keeps a second OnShow from making another.
    if (this->showScrollButtons && !this->refForward.isvalid())
    {
        zGuiButton* fwd = this->NewScrollButton("fowardBtn", this->forwardNormal, this->forwardHighlight,
                                                this->forwardPressed);
        fwd->OnShow();
        this->refForward.set(fwd);
    }
    this->Rebuild();
    // The backward button waits for Rebuild, because it is attached to the last option button and
    // that exists only now.
    if (this->showScrollButtons && !this->refBackward.isvalid())
    {
        zGuiButton* back = this->NewScrollButton("backwardBtn", this->backwardNormal, this->backwardHighlight,
                                                 this->backwardPressed);
        back->OnShow();
        this->refBackward.set(back);
        this->AttachBackward(this->buttons.Size() > 0 ? this->buttons.Back().get() : nullptr);
    }
    this->UpdateButtons();
    gui->RegisterEventListener(this);
}

void zGuiScrollButtonList::Rebuild()
{
    this->ClearAttachments();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        zGuiReleaseChild(this->buttons[i]);
    }
    this->buttons.Clear();
    // The EmptyButton names start from 0 again in each rebuild, so their old bearers are released
    // before new ones are created.
    for (int i = 0; i < this->emptyButtons.Size(); i++)
    {
        zGuiReleaseChild(this->emptyButtons[i]);
    }
    this->emptyButtons.Clear();

    const int along = this->horizontal ? Left : Top;
    const int across = this->horizontal ? Top : Left;
    z_assert(zGuiServer::Instance()->GetSkin());

    // The rules were emptied: the forward button, kept across rebuilds, is placed again (the
    // backward button follows the last option button below).
    zGuiButton* fwd = this->refForward.get_unsafe();
    if (fwd)
    {
        this->AttachForm(fwd, Left, 0.0f);
        this->AttachForm(fwd, Top, 0.0f);
    }

    const int numOptions = this->options.Size();
    // With 7 options, visibleCount 5 and firstOption 4, last is min(4 + 5, 7) = 7, and options 4,
    // 5 and 6 get buttons.
    const int last = std::min(this->firstOption + std::min(this->visibleCount, numOptions), numOptions);
    zGuiWidget* previous = nullptr;
    for (int k = std::max(this->firstOption, 0); k < last; k++)
    {
        zGuiCheckButton* btn = this->NewOptionButton(k, this->buttonSize);
        if (this->labels.Size() > 0 && k < this->labels.Size())
        {
            btn->SetText(this->labels[k].Get());
        }
        this->AttachForm(btn, across, this->Offset(k));
        if (previous)
        {
            this->AttachWidget(btn, along, previous, this->spacing);
        }
        else if (fwd)
        {
            this->AttachWidget(btn, along, fwd, this->spacing);
        }
        else
        {
            this->AttachForm(btn, along, this->spacing);
        }
        btn->OnShow();
        this->buttons.Append(zRef<zGuiCheckButton>(btn));
        previous = btn;
    }
    zGuiWidget* lastOption = previous;

    // Three option buttons with visibleCount 5 leave two places to fill; a count of zero or less
    // skips the loop.
    const int numEmpty = this->visibleCount - this->buttons.Size();
    for (int j = 0; j < numEmpty; j++)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "EmptyButton%d", j);
        zGuiButton* btn = static_cast<zGuiButton*>(ks->NewNoFail("zguibutton", name));
        z_assert(btn);
        const bool own = !this->emptyBrush.IsEmpty();
        btn->SetDefaultBrush(own ? this->emptyBrush.Get() : "button_n");
        btn->SetPressedBrush(own ? this->emptyBrush.Get() : "button_p");
        btn->SetHighlightBrush(own ? this->emptyBrush.Get() : "button_h");
        btn->SetMinSize(this->buttonSize);
        btn->SetMaxSize(this->buttonSize);
        this->AttachForm(btn, across, this->Offset(j));
        if (previous)
        {
            this->AttachWidget(btn, along, previous, this->spacing);
        }
        else
        {
            this->AttachForm(btn, along, this->spacing);
        }
        btn->OnShow();
        this->emptyButtons.Append(zRef<zGuiButton>(btn));
        previous = btn;
    }
    if (this->refBackward.isvalid())
    {
        this->AttachBackward(lastOption);
    }
    ks->PopCwd();
    this->ApplyLayout(this->rect);
}

void zGuiScrollButtonList::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // The test of w matters: a scroll button reference may be empty, and a null widget would then
    // compare equal to it.
    if (zGuiEvent::Action == event.GetType() && this->showScrollButtons && w)
    {
        const int numOptions = this->options.Size();
        if (w == this->refForward.get_unsafe())
        {
            this->firstOption += this->step;
            if (this->firstOption >= numOptions - this->visibleCount)
            {
                // the window wraps to the start
                this->firstOption = 0;
            }
            // Rebuild leaves the scroll buttons alone, so the sender of the event in hand outlives
            // it. The Action event comes after it, when the new option buttons are in place.
            this->Rebuild();
            this->PutEvent(zGuiEvent::Action);
        }
        else if (w == this->refBackward.get_unsafe())
        {
            this->firstOption -= this->step;
            if (this->firstOption < 0)
            {
                this->firstOption = numOptions > this->visibleCount ? numOptions - this->visibleCount - 1 : 0;
            }
            this->Rebuild();
            this->PutEvent(zGuiEvent::Action);
        }
    }
    zGuiCheckButtonGroup2::OnEvent(event);
}
