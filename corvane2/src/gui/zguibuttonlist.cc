/*
 * Shows a scrolling list of text entries as a column of buttons with a slider beside it, and
 * reports which entry was clicked. The entries are strings that stay when the list is hidden,
 * while OnShow builds one button per entry and OnHide releases them. The buttons keep their
 * places: the first visibleCount of them are shown, and scrolling writes other entry texts into
 * them. Wheel turns and slider events move firstVisible; OnFrame compares it with the range last
 * written and has WriteRange renew the texts. A click on button i therefore means entry i +
 * firstVisible.
 */
#include "gui/zguibuttonlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

z_implement_class(zguibuttonlist, zGuiButtonList, "zguiformlayout", nullptr)

zGuiButtonList::zGuiButtonList() :
    selected(-1),
    buttonHeight(0.0f),
    firstVisible(0),
    defaultBrushName("menu_n"),
    highlightBrushName("menu_h"),
    pressedBrushName("menu_p"),
    disabledBrushName("menu_n"),
    textColor(0.0f, 0.0f, 0.0f, 1.0f),
    shownFirst(-1),
    shownLast(-1),
    visibleCount(0),
    alignment(0),
    font("GuiSmall")
{
}

zGuiButtonList::~zGuiButtonList()
{
}

//------------------------------------------------------------------------------
void zGuiButtonList::AddEntry(const char* text)
{
    z_assert(text);
    // Only the text is stored here; the buttons for the entries are made in OnShow.
    this->entries.Append(zString(text));
}

void zGuiButtonList::SetButtonBrushes(const char* normal, const char* highlight, const char* pressed,
                                      const char* disabled)
{
    // The names are handed to the buttons while OnShow builds them, so buttons that already exist
    // keep the brushes they have.
    this->defaultBrushName = normal;
    this->highlightBrushName = highlight;
    this->pressedBrushName = pressed;
    this->disabledBrushName = disabled;
}

int zGuiButtonList::GetNumButtons() const
{
    // Counts the buttons that are built, in sight or not; it is 0 after OnHide has cleared them.
    return this->buttons.Size();
}

int zGuiButtonList::GetVisibleLines()
{
    // The height is measured on the first call and kept. OnShow reads buttonHeight directly for
    // the button size, so this method has to run before that.
    if (this->buttonHeight == 0.0f)
    {
        this->buttonHeight = zGuiServer::Instance()->ComputeScreenSpaceBrushSize("menu_n").y;
    }
    // A zero height would make the division below meaningless. With a rectangle 0.3 high and
    // buttons 0.07 high the quotient is about 4.28, which is cut down to 4 whole lines.
    z_assert(this->buttonHeight != 0.0f);
    // a hair of tolerance: 0.5 / 0.0625 must give 8 even when the height was summed up
    return int((this->rect.hi.y - this->rect.lo.y) / this->buttonHeight + 1e-4f);
}

//------------------------------------------------------------------------------
void zGuiButtonList::UpdateSlider()
{
    // Without buttons there is nothing to scroll, so the slider keeps its values until OnShow has
    // built them. All three values count in entries, which lets OnEvent read the slider's start
    // back as an entry index.
    if (this->refSlider.isvalid() && this->buttons.Size() > 0)
    {
        zGuiSlider2* slider = this->refSlider.get();
        slider->SetRangeSize(float(this->entries.Size()));
        slider->SetVisibleRangeStart(float(this->firstVisible));
        slider->SetVisibleRangeSize(float(this->GetVisibleLines()));
    }
}

void zGuiButtonList::ScrollBack(int k)
{
    z_assert(k > 0);
    // Stops at the first entry: from firstVisible 2, a step of 3 gives 0 and not -1.
    this->firstVisible = std::max(this->firstVisible - k, 0);
    this->UpdateSlider();
}

void zGuiButtonList::ScrollForward(int k)
{
    z_assert(k > 0);
    this->firstVisible += k;
    const int numButtons = this->buttons.Size();
    // Keeps the last page full. With 10 buttons, 4 of them visible, a step of 3 from 5 gives 8; 8
    // + 4 exceeds 10, so firstVisible becomes 6. The max with 0 covers a list that has fewer
    // buttons than visibleCount.
    if (this->firstVisible + this->visibleCount > numButtons)
    {
        this->firstVisible = std::max(numButtons - this->visibleCount, 0);
    }
    this->UpdateSlider();
}

void zGuiButtonList::ScrollToEnd()
{
    const int missing = this->entries.Size() - this->buttons.Size();
    if (missing > 0)
    {
        this->ScrollForward(missing);
    }
    this->UpdateSlider();
}

void zGuiButtonList::UpdateSliderVisibility()
{
    // The slider reference must be set: OnShow calls this after creating the slider, and OnFrame
    // tests the reference first.
    zGuiSlider2* slider = this->refSlider.get();
    if (this->GetVisibleLines() < this->entries.Size())
    {
        if (!slider->IsShown())
        {
            slider->Show();
            // the rebuilt knob is laid out for the slider's place
            slider->SetRect(slider->GetRect());
        }
    }
    else if (slider->IsShown())
    {
        slider->Hide();
    }
}

void zGuiButtonList::WriteRange(int first, int last)
{
    // The range is recorded so that OnFrame can tell when the texts are out of date.
    this->shownFirst = first;
    this->shownLast = last;
    for (int k = 0; k < this->visibleCount && k < this->buttons.Size(); k++)
    {
        // With first 5 and four visible buttons, buttons 0 to 3 take entries 5 to 8. If there are
        // only 8 entries, index 8 does not exist and the last button gets an empty text.
        const int entry = first + k;
        this->buttons[k]->SetText(entry < this->entries.Size() ? this->entries[entry].Get() : "");
    }
}

//------------------------------------------------------------------------------
void zGuiButtonList::OnShow()
{
    zGuiFormLayout::OnShow();
    // Each showing starts at the top with nothing selected, whatever was chosen or scrolled to
    // before.
    this->selected = -1;
    this->firstVisible = 0;
    zGuiServer* gui = zGuiServer::Instance();
    zKernelServer* ks = zKernelServer::Instance();
    // Objects created from here on become children of the list, until the matching PopCwd below.
    ks->PushCwd(this);

    zGuiSlider2* slider = static_cast<zGuiSlider2*>(ks->NewNoFail("zguislider2", "Slider"));
    z_assert(slider);
    this->refSlider.set(slider);
    this->AttachForm(slider, Top, 0.0f);
    this->AttachForm(slider, Right, 0.0f);
    this->AttachForm(slider, Bottom, 0.0f);
    this->UpdateSlider();
    slider->Show();
    // the scroll bar stands just outside the list's right edge
    this->AttachForm(slider, Right, -slider->GetMaxSize().x);

    this->UpdateSliderVisibility();
    const int lines = this->GetVisibleLines();
    // A short list shows only as many buttons as it has entries; a long one as many as fit.
    this->visibleCount = std::min(lines, this->entries.Size());

    z_assert(gui->GetSkin());
    this->selected = -1;
    // Relies on the GetVisibleLines call above having filled in buttonHeight. Minimum and maximum
    // size are both set to this value, which fixes the size of the buttons.
    const vector2 size(this->rect.hi.x - this->rect.lo.x, this->buttonHeight);
    zGuiTextButton* previous = nullptr;
    for (int i = 0; i < this->entries.Size(); i++)
    {
        char name[512];
        std::snprintf(name, sizeof(name), "Entry%d", i);
        zGuiTextButton* btn = static_cast<zGuiTextButton*>(ks->NewNoFail("zguitextbutton", name));
        z_assert(btn);
        btn->SetText(this->entries[i].Get());
        btn->SetColor(this->textColor);
        btn->SetFont(this->font.Get());
        btn->SetAlignment(this->alignment);
        btn->SetDefaultBrush(this->defaultBrushName.Get());
        btn->SetHighlightBrush(this->highlightBrushName.Get());
        btn->SetPressedBrush(this->pressedBrushName.Get());
        btn->SetDisabledBrush(this->disabledBrushName.Get());
        btn->SetMinSize(size);
        btn->SetMaxSize(size);
        this->AttachForm(btn, Left, 0.0f);
        this->AttachForm(btn, Right, 0.0f);
        // The buttons form a chain: the first hangs from the form's top edge and each later one
        // from the button before it.
        if (previous)
        {
            this->AttachWidget(btn, Top, previous, 0.0f);
        }
        else
        {
            this->AttachForm(btn, Top, 0.0f);
        }
        this->buttons.Append(zRef<zGuiTextButton>(btn));
        btn->Show();
        // Buttons past the visible count are shown once and then hidden. They still count in
        // buttons.Size(), which is what ScrollForward uses as its limit.
        if (i >= this->visibleCount)
        {
            btn->Hide();
        }
        previous = btn;
    }
    // The buttons were just given the texts of entries 0 to visibleCount - 1, so this is the range
    // on display and OnFrame has nothing to rewrite until the list scrolls.
    this->shownFirst = 0;
    this->shownLast = this->visibleCount;
    this->SetRect(this->rect);
    this->ApplyLayout(this->rect);
    // a list shown again (its shown flag still clear) gets its scroll bar set up as well
    this->UpdateSlider();

    ks->PopCwd();
    // Listening starts once the slider and the buttons exist; OnHide stops it before they are
    // released.
    gui->RegisterEventListener(this);
}

void zGuiButtonList::OnHide()
{
    // Teardown runs against the order of building: first no more events, then no attachments that
    // refer to the children, then the children themselves.
    zGuiServer::Instance()->UnregisterEventListener(this);
    this->ClearAttachments();
    zGuiReleaseChild(this->refSlider);
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        zGuiReleaseChild(this->buttons[i]);
    }
    // Drops the released references so that the next OnShow starts with an empty array and its
    // button indices match the entry indices again.
    this->buttons.Clear();
    zGuiFormLayout::OnHide();
}

//------------------------------------------------------------------------------
bool zGuiButtonList::Render()
{
    if (!this->shown)
    {
        return false;
    }
    // The background goes first, so that what the form layout renders lies on top of it.
    zGuiServer::Instance()->DrawBrush(this->GetScreenSpaceRect(), this->defaultBrush);
    return zGuiFormLayout::Render();
}

void zGuiButtonList::OnFrame()
{
    if (this->shown && this->refSlider.isvalid())
    {
        const int wheel = this->GetWheelTurn();
        // A positive turn moves towards the end of the list, a negative one towards its start,
        // three entries at a time.
        if (wheel > 0)
        {
            this->ScrollForward(3);
        }
        else if (wheel < 0)
        {
            this->ScrollBack(3);
        }
        this->UpdateSliderVisibility();
        const int first = this->firstVisible;
        const int last = std::min(first + this->visibleCount, this->buttons.Size());
        // Slider events and scrolling only change firstVisible; the texts follow here. They are
        // written only if the range has moved, and an empty range is left alone.
        if (last - first > 0 && (first != this->shownFirst || last != this->shownLast))
        {
            this->WriteRange(first, last);
        }
    }
    zGuiFormLayout::OnFrame();
}

void zGuiButtonList::OnEnable()
{
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        this->buttons[i]->Enable();
    }
}

void zGuiButtonList::OnDisable()
{
    for (int i = 0; i < this->buttons.Size(); i++)
    {
        this->buttons[i]->Disable();
    }
}

void zGuiButtonList::SetRect(const rectangle& r)
{
    zGuiFormLayout::SetRect(r);
    if (!this->refSlider.isvalid())
    {
        // not shown: nothing is laid out yet
        return;
    }
    // When the new rectangle has room for fewer lines, the surplus buttons are hidden: going from
    // 8 lines to 5 hides buttons 5, 6 and 7. The recorded range is shortened to match, with its
    // first entry unchanged.
    const int lines = this->GetVisibleLines();
    if (lines < this->visibleCount)
    {
        // the buttons that no longer fit go out of sight
        for (int k = lines; k < this->visibleCount && k < this->buttons.Size(); k++)
        {
            this->buttons[k]->Hide();
        }
        this->visibleCount = lines;
        this->WriteRange(this->shownFirst, this->shownFirst + this->visibleCount);
    }
    if (this->shown)
    {
        this->UpdateSlider();
    }
}

void zGuiButtonList::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    const int type = event.GetType();
    if (zGuiEvent::SliderChanged == type && w && w == this->refSlider.get_unsafe())
    {
        // The slider can stand between two entries, so its start is rounded to the nearest: 2.6
        // gives 3 and 2.4 gives 2. OnFrame then writes the texts.
        const float start = this->refSlider->GetVisibleRangeStart();
        this->firstVisible = std::max(int(std::floor(start + 0.5f)), 0);
    }
    else if ((zGuiEvent::ButtonUp == type || zGuiEvent::RButtonUp == type) && w)
    {
        // Every shown widget under the window reports the release; only the report of the
        // button under the mouse chooses, so one click chooses once.
        const vector2& mouse = zGuiServer::Instance()->GetMousePos();
        for (int i = 0; i < this->buttons.Size(); i++)
        {
            zGuiTextButton* btn = this->buttons[i].get();
            if (btn->Inside(mouse) && btn->IsEnabled())
            {
                if (w == btn)
                {
                    // The button index counts from the top of the visible part: button 2 with
                    // firstVisible 5 is entry 7. It is set before the event goes out, so a
                    // listener can already read it.
                    this->selected = i + this->firstVisible;
                    // the entry's listener may release the list
                    if (!this->PutEvent(zGuiEvent::MenuEntrySelected))
                    {
                        return;
                    }
                }
                break;
            }
        }
    }
    zGuiFormLayout::OnEvent(event);
}
