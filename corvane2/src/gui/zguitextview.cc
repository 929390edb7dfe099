/*
 * Shows a scrollable list of text lines, each with its own colour, with an optional selection by
 * mouse or key. Lines are filled in between BeginAppend and EndAppend into two parallel arrays,
 * and lineOffset says which of them stands at the top. The slider exists only while the view is
 * shown: scrolling by code pushes the offset to it, and its change events bring the offset back.
 * The font is looked up on first need, and the line height measured then drives the visible count,
 * hit testing and drawing. BreakLines is separate from the list and wraps a text to a given width.
 */
#include "gui/zguitextview.h"

#include <cmath>
#include <cstring>

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

void zguitextview_initcmds(zClass* cl);
// the script class derives from the widget's: the form layout's rules are the view's own business
z_implement_class(zguitextview, zGuiTextView, "zguiwidget", zguitextview_initcmds)

namespace
{
// where a line ends inside the text BreakLines builds; newlines come in at the very end
constexpr const char* LineBreakMarker = "|@|";

// Measures with whatever font the graphics server currently has, so the caller must have set the
// right one.
float Width(zGfxServer2* gfx, const char* text)
{
    return gfx->GetTextExtent(text).x;
}

// Breaks word onto the current line (used wide already) and as many lines after it as it
// needs. A character wider than the whole line still takes a line of its own, so the loop
// always moves on.
void BreakWord(zGfxServer2* gfx, const zString& word, zString& result, float w, float used)
{
    const char* rest = word.Get();
    zString piece;
    while (*rest)
    {
        // Takes the whole rest if it fits, otherwise the longest prefix that does. With one unit
        // per character, w = 10 and used = 7, "abcdefghijkl" puts "abc" on the current line, then
        // a marker, then "defghijkl" on the next.
        const int len = static_cast<int>(std::strlen(rest));
        if (Width(gfx, rest) + used <= w)
        {
            result.Append(rest);
            return;
        }
        int n = len - 1;
        for (; n > 0; n--)
        {
            piece.Set(rest, n);
            if (Width(gfx, piece.Get()) + used <= w)
            {
                break;
            }
        }
        if (n <= 0)
        {
            // nothing fits after what the line holds: start a new line, or on an empty line
            // give the character a line of its own
            n = (used > 0.0f) ? 0 : 1;
        }
        piece.Set(rest, n);
        result.Append(piece.Get());
        rest += n;
        // No marker after the last piece, so the caller can go on adding words to that line.
        if (*rest)
        {
            result.Append(LineBreakMarker);
        }
        used = 0.0f;
    }
}
}

//------------------------------------------------------------------------------
zGuiTextView::zGuiTextView() :
    fontName("GuiSmall"),
    lineHeight(0.0f),
    border(0.005f),
    textColor(0.0f, 0.0f, 0.0f, 1.0f),
    textArray(32, 32),
    selectionEnabled(false),
    keySelection(false),
    lineOffset(0),
    selectionIndex(0)
{
}

zGuiTextView::~zGuiTextView()
{
}

void zGuiTextView::SetFont(const char* name)
{
    // The name is read when ValidateFont first looks the font up, so it has to be set before
    // anything asks for the line height.
    z_assert(name);
    this->fontName = name;
}

const char* zGuiTextView::GetSelection() const
{
    // BeginAppend empties the lines but leaves the index alone, so it may point past the end here.
    // The returned text belongs to the stored line and must be used before the lines change.
    if ((this->selectionIndex < 0) || (this->selectionIndex >= this->textArray.Size()))
    {
        return nullptr;
    }
    return this->textArray[this->selectionIndex].Get();
}

//------------------------------------------------------------------------------
void zGuiTextView::ValidateFont()
{
    // Once the font is known this returns without making it current, which is why Render also
    // calls ApplyFont.
    if (this->refFont.isvalid())
    {
        return;
    }
    this->refFont.set(static_cast<zFont2*>(
        zResourceServer::Instance()->FindResource(this->fontName.Get(), zResource::Font)));
    if (!this->refFont.isvalid())
    {
        FatalError("zGuiTextView %s: Unknown font '%s'!", this->GetName(), this->fontName.Get());
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetFont(this->refFont.get());
    this->lineHeight = gfx->GetTextExtent("X").y;
}

void zGuiTextView::ApplyFont()
{
    z_assert(this->refFont.isvalid());
    zGfxServer2::Instance()->SetFont(this->refFont.get());
}

int zGuiTextView::GetNumVisibleLines()
{
    this->ValidateFont();
    if (this->lineHeight <= 0.0f)
    {
        // a font without height fits no line rather than infinitely many
        return 0;
    }
    // The cast drops a partly visible line: a height of 0.5 with lines of 0.03 gives 16, not 17.
    return static_cast<int>((this->rect.hi.y - this->rect.lo.y) / this->lineHeight);
}

//------------------------------------------------------------------------------
void zGuiTextView::BeginAppend()
{
    // Both arrays are cleared together because Render pairs them by index and asserts equal sizes.
    // Scroll offset and selection stay as they are.
    this->textArray.Clear();
    this->colorArray.Clear();
}

void zGuiTextView::AppendLine(const char* text)
{
    this->AppendColoredLine(text, this->textColor);
}

void zGuiTextView::AppendColoredLine(const char* text, const vector4& color)
{
    z_assert(text);
    // Text and colour are added as a pair; adding to one array alone would break the pairing. The
    // colour is fixed at this point, so a later change of textColor leaves the line as it is.
    this->textArray.Append(zString(text));
    this->colorArray.Append(color);
}

void zGuiTextView::AppendEmptyLine()
{
    this->AppendLine("");
}

void zGuiTextView::AppendText(const char* text)
{
    this->AppendColoredText(text, this->textColor);
}

void zGuiTextView::AppendColoredText(const char* text, const vector4& color)
{
    z_assert(text);
    // An empty text gives one empty line, while empty stretches between newlines give none:
    // "a\n\nb" becomes the two lines "a" and "b".
    if (0 == *text)
    {
        this->AppendEmptyLine();
        return;
    }
    zString piece;
    const char* start = text;
    while (*start)
    {
        const char* end = std::strchr(start, '\n');
        const int len = end ? static_cast<int>(end - start) : static_cast<int>(std::strlen(start));
        if (len > 0)
        {
            piece.Set(start, len);
            this->AppendColoredLine(piece.Get(), color);
        }
        if (!end)
        {
            break;
        }
        start = end + 1;
    }
}

int zGuiTextView::GetNumLines()
{
    return this->textArray.Size();
}

void zGuiTextView::EndAppend()
{
    // Moving down by all the hidden lines reaches the last page from any offset of zero or more,
    // since LineDown clamps. With 40 lines, 16 visible and offset 5, 5 + 24 = 29 is cut back to
    // 24. The test keeps zero or less away from LineDown's assertion.
    const int hidden = this->GetNumLines() - this->GetNumVisibleLines();
    if (hidden > 0)
    {
        this->LineDown(hidden);
    }
    this->UpdateSlider();
}

//------------------------------------------------------------------------------
void zGuiTextView::LineUp(int numLines)
{
    z_assert(numLines > 0);
    this->lineOffset -= numLines;
    if (this->lineOffset < 0)
    {
        this->lineOffset = 0;
    }
    this->UpdateSlider();
}

void zGuiTextView::LineDown(int numLines)
{
    z_assert(numLines > 0);
    const int lines = this->GetNumLines();
    const int visible = this->GetNumVisibleLines();
    this->lineOffset += numLines;
    // The offset stops where the last page is full. When all lines fit, lines - visible is zero or
    // negative and the offset becomes 0.
    if (this->lineOffset + visible > lines)
    {
        this->lineOffset = lines - visible;
        if (this->lineOffset < 0)
        {
            this->lineOffset = 0;
        }
    }
    this->UpdateSlider();
}

void zGuiTextView::SetLineOffset(int index)
{
    this->lineOffset = index;
    if (this->refSlider.isvalid())
    {
        this->refSlider->SetVisibleRangeStart(float(index));
    }
}

void zGuiTextView::UpdateSlider()
{
    // The slider lives from OnShow to OnHide, so lines may be filled in while there is none;
    // OnShow passes the counts on later.
    if (!this->refSlider.isvalid())
    {
        return;
    }
    zGuiSlider2* slider = this->refSlider.get();
    slider->SetRangeSize(float(this->GetNumLines()));
    slider->SetVisibleRangeStart(float(this->lineOffset));
    slider->SetVisibleRangeSize(float(this->GetNumVisibleLines()));
}

void zGuiTextView::UpdateSliderVisibility()
{
    if (!this->refSlider.isvalid())
    {
        return;
    }
    zGuiSlider2* slider = this->refSlider.get();
    // Show and Hide are called only on a change of state, as OnFrame comes through here every
    // frame.
    if (this->GetNumVisibleLines() < this->GetNumLines())
    {
        if (!slider->IsShown())
        {
            slider->Show();
        }
    }
    else if (slider->IsShown())
    {
        slider->Hide();
    }
}

//------------------------------------------------------------------------------
void zGuiTextView::OnShow()
{
    zGuiWidget::OnShow();
    zKernelServer* ks = zKernelServer::Instance();
    // The slider is created in the current directory, so this view must be current for it to
    // become its child. PopCwd below has to match on every path.
    ks->PushCwd(this);
    zGuiSlider2* slider = static_cast<zGuiSlider2*>(ks->NewNoFail("zguislider2", "Slider"));
    z_assert(slider);
    this->refSlider.set(slider);
    this->AttachForm(slider, Top, 0.0f);
    this->AttachForm(slider, Right, 0.0f);
    this->AttachForm(slider, Bottom, 0.0f);
    // the slider builds its buttons for the rectangle it has when shown
    this->ApplyLayout(this->rect);
    this->UpdateSlider();
    slider->Show();
    // Comes after Show, so that a slider that is not needed is hidden again at once.
    this->UpdateSliderVisibility();
    ks->PopCwd();
    // Slider changes and double clicks arrive through OnEvent.
    zGuiServer::Instance()->RegisterEventListener(this);
}

void zGuiTextView::OnHide()
{
    zGuiServer::Instance()->UnregisterEventListener(this);
    this->ClearAttachments();
    if (this->refSlider.isvalid())
    {
        this->refSlider->Release();
    }
    // The release must have ended the slider and with it the reference, so nobody else may hold on
    // to the slider; OnShow makes a new one.
    z_assert(!this->refSlider.isvalid());
    zGuiWidget::OnHide();
}

void zGuiTextView::SetRect(const rectangle& r)
{
    zGuiFormLayout::SetRect(r);
    // A new height changes the number of visible lines, which the slider has to learn.
    if (this->shown)
    {
        this->UpdateSlider();
    }
}

void zGuiTextView::OnFrame()
{
    // the wheel turned towards the user shows later lines
    const int wheel = this->GetWheelTurn();
    // Only the direction counts: any turn within a frame moves three lines.
    if (wheel > 0)
    {
        this->LineDown(3);
    }
    else if (wheel < 0)
    {
        this->LineUp(3);
    }
    this->UpdateSliderVisibility();
    zGuiWidget::OnFrame();
}

//------------------------------------------------------------------------------
int zGuiTextView::LineAt(const vector2& pos)
{
    const rectangle r = this->GetScreenSpaceRect();
    this->ValidateFont();
    if (this->lineHeight <= 0.0f)
    {
        return this->lineOffset;
    }
    // Whole lines below the top edge plus the scroll offset: with top 0.2, line height 0.03 and
    // offset 5, y = 0.27 gives 2 + 5 = 7. The result can lie past the last line, so callers must
    // check it before using it as an index.
    return static_cast<int>((pos.y - r.lo.y) / this->lineHeight) + this->lineOffset;
}

bool zGuiTextView::OnShownSlider(const vector2& pos)
{
    return this->refSlider.isvalid() && this->refSlider->IsShown() && this->refSlider->Inside(pos);
}

bool zGuiTextView::OnButtonDown(const vector2& mousePos)
{
    if (!this->shown || !this->Inside(mousePos))
    {
        return false;
    }
    if (this->selectionEnabled && !this->OnShownSlider(mousePos))
    {
        const int line = this->LineAt(mousePos);
        // A click below the last line keeps the old selection. A click on the line already
        // selected sends the event again.
        if (line < this->GetNumLines())
        {
            this->selectionIndex = line;
            this->PutEvent(zGuiEvent::SelectionChanged);
        }
    }
    return zGuiWidget::OnButtonDown(mousePos);
}

void zGuiTextView::SelectByKey(int target)
{
    // The view scrolls by as many lines as the selection moves, so the selected line keeps its
    // place on screen until the offset is clamped at either end: selection 4 to 9 takes offset 2
    // to 7.
    const int diff = target - this->selectionIndex;
    if (diff > 0)
    {
        this->LineDown(diff);
    }
    else if (diff < 0)
    {
        this->LineUp(-diff);
    }
    this->selectionIndex = target;
    this->PutEvent(zGuiEvent::SelectionChanged);
}

bool zGuiTextView::OnKeyDown(int key)
{
    const vector2& mouse = zGuiServer::Instance()->GetMousePos();
    // Keys go by the mouse position. Over the view they count as handled even when nothing comes
    // of them.
    if (!this->shown || !this->Inside(mouse))
    {
        return false;
    }
    if (!this->selectionEnabled || this->OnShownSlider(mouse))
    {
        return true;
    }
    const int lines = this->GetNumLines();
    if (KeyUp == key)
    {
        if (this->selectionIndex >= 1)
        {
            this->SelectByKey(this->selectionIndex - 1);
        }
    }
    else if (KeyDown == key)
    {
        if (this->selectionIndex < lines - 1)
        {
            this->SelectByKey(this->selectionIndex + 1);
        }
    }
    else if (this->keySelection && (key >= KeyFirstDigit) && (key <= KeyLastLetter))
    {
        // A digit leaves the target at the first line. The check against lines further down
        // rejects it when the list is empty.
        int target = 0;
        if (key >= KeyFirstLetter)
        {
            // the key's lower-case letter: key 39 is 'a'
            const int letter = key + 58;
            // Stands for "no line found" until the loop finds one.
            target = lines;
            for (int i = 0; i < lines; i++)
            {
                const unsigned char first = static_cast<unsigned char>(this->textArray[i].Get()[0]);
                // Accepts the first line starting with the letter or a later one, which suits
                // sorted lines: with "apple" and "cherry", the key for 'b' selects "cherry". The
                // unsigned type keeps bytes above 127 from comparing as negative.
                if ((0 != first) && (first >= letter))
                {
                    target = i;
                    break;
                }
            }
        }
        if (target < lines)
        {
            this->SelectByKey(target);
        }
    }
    return true;
}

void zGuiTextView::OnEvent(const zGuiEvent& event)
{
    zGuiServer* gui = zGuiServer::Instance();
    if ((zGuiEvent::SliderChanged == event.GetType()) && this->refSlider.isvalid() &&
        (event.GetWidget() == this->refSlider.get()))
    {
        // The slider works in fractions, so its position is rounded to the nearest line: 6.6
        // becomes 7.
        const int offset = static_cast<int>(std::floor(this->refSlider->GetVisibleRangeStart() + 0.5f));
        this->lineOffset = (offset < 0) ? 0 : offset;
    }
    else if ((zGuiEvent::DoubleClick == event.GetType()) && this->shown)
    {
        // only double clicks inside the view: a double click elsewhere says nothing about a line
        const vector2& mouse = gui->GetMousePos();
        if (this->Inside(mouse) && !this->OnShownSlider(mouse) && (this->LineAt(mouse) == this->selectionIndex))
        {
            this->PutEvent(zGuiEvent::SelectionDblClicked);
        }
    }
    zGuiWidget::OnEvent(event);
}

//------------------------------------------------------------------------------
bool zGuiTextView::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    const rectangle r = this->GetScreenSpaceRect();
    gui->DrawBrush(r, this->defaultBrush);
    z_assert(this->textArray.Size() == this->colorArray.Size());

    const int first = this->lineOffset;
    // The call also looks the font up if needed, which ApplyFont asserts and lineHeight depends
    // on. With offset 7, 16 visible and 20 lines, last is cut from 23 to 20.
    int last = first + this->GetNumVisibleLines();
    if (last > this->GetNumLines())
    {
        last = this->GetNumLines();
    }
    if ((last - first < 1) || (first < 0))
    {
        zGuiWidget::Render();
        return true;
    }
    this->ApplyFont();
    for (int i = first; i < last; i++)
    {
        const float top = r.lo.y + float(i - first) * this->lineHeight;
        rectangle band(vector2(r.lo.x, top), vector2(r.hi.x, top + this->lineHeight));
        if (this->selectionEnabled && (i == this->selectionIndex))
        {
            // Drawn before the border is taken off, so the highlight spans the full width and lies
            // under the text.
            gui->DrawBrush(band, this->highlightBrush);
        }
        band.lo.x += this->border;
        band.hi.x -= this->border;
        gui->DrawText(this->textArray[i].Get(), this->colorArray[i], band, zFont2::Left | zFont2::ExpandTabs);
    }
    zGuiWidget::Render();
    return true;
}

//------------------------------------------------------------------------------
void zGuiTextView::BreakLines(const zString& text, const rectangle& r, zString& out)
{
    zGfxServer2* gfxServer = zGfxServer2::Instance();
    z_assert(gfxServer->GetFont() != 0);
    zGfxServer2* gfx = gfxServer;
    // Emptied before text is read, so the two must not be the same string. Only the width of r
    // matters.
    out = "";
    const float w = r.hi.x - r.lo.x;

    // words between runs of blanks
    zArray<zString> words;
    const char* p = text.Get();
    zString word;
    while (*p)
    {
        while (' ' == *p)
        {
            p++;
        }
        const char* start = p;
        // Only blanks separate words; a tab or newline stays inside its word. Runs of blanks
        // shrink to a single one in the result.
        while (*p && (' ' != *p))
        {
            p++;
        }
        if (p > start)
        {
            word.Set(start, static_cast<int>(p - start));
            words.Append(word);
        }
    }
    if (0 == words.Size())
    {
        return;
    }

    zString result;
    if (1 == words.Size())
    {
        if (w > Width(gfx, words[0].Get()))
        {
            result = words[0];
        }
        else
        {
            BreakWord(gfx, words[0], result, w, 0.0f);
        }
    }
    else
    {
        for (int i = 0; i < words.Size(); i++)
        {
            // the current line: what follows the last line break
            const char* marker = std::strstr(result.Get(), LineBreakMarker);
            const char* line = result.Get();
            while (marker)
            {
                // 3 is the length of the marker. The text itself must not contain it, or it would
                // be taken for a line break.
                line = marker + 3;
                marker = std::strstr(line, LineBreakMarker);
            }
            const float lineWidth = Width(gfx, line);
            const float wordWidth = Width(gfx, words[i].Get());
            zString blankWord(" ");
            blankWord.Append(words[i].Get());
            if (wordWidth > w)
            {
                // An overlong word starts on the current line, after a blank if that line holds
                // something. The blank counts as used width.
                const float used = (0 == *line) ? 0.0f : (lineWidth + Width(gfx, " "));
                if (0 != *line)
                {
                    result.Append(" ");
                }
                BreakWord(gfx, words[i], result, w, used);
            }
            else if ((0 != *line || i > 0) && (lineWidth + Width(gfx, blankWord.Get()) > w))
            {
                result.Append(LineBreakMarker);
                result.Append(words[i].Get());
            }
            else
            {
                if (i > 0)
                {
                    result.Append(" ");
                }
                result.Append(words[i].Get());
            }
        }
    }
    // markers to newlines
    const char* q = result.Get();
    const char* m = std::strstr(q, LineBreakMarker);
    while (m)
    {
        zString piece;
        piece.Set(q, static_cast<int>(m - q));
        out.Append(piece.Get());
        out.Append("\n");
        q = m + 3;
        m = std::strstr(q, LineBreakMarker);
    }
    // The rest after the last marker, or the whole result when there was none.
    out.Append(q);
}
