/*
 * A single line of text that the user edits in place, drawn with a block cursor. The text lives in
 * the edit line behind lineEditor, which this class owns, and SetText and GetText go to it.
 * SetActive or a click on the entry starts the editing; from then on OnChar takes characters and
 * OnKeyDown the editing keys. Return, Escape, a click elsewhere and OnHide lead to Commit, which
 * runs the action and then deactivates the entry. Render draws brush, cursor and text and clears
 * the flag that holds back the first Return.
 */
#include "gui/zguitextentry.h"

#include <cmath>

#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zguitextentry_initcmds(zClass* cl);
z_implement_class(zguitextentry, zGuiTextEntry, "zguitextlabel", zguitextentry_initcmds)

//------------------------------------------------------------------------------
zGuiTextEntry::zGuiTextEntry() :
    mouseOver(false),
    active(false),
    justActivated(false),
    fileNameMode(false),
    lineEditor(new zEditLine(DefaultMaxLength)),
    maxLength(DefaultMaxLength),
    overstrike(false),
    initialCursorPos(Right)
{
}

zGuiTextEntry::~zGuiTextEntry()
{
    delete this->lineEditor;
    this->lineEditor = nullptr;
}

//------------------------------------------------------------------------------
void zGuiTextEntry::SetText(const char* text)
{
    z_assert(text);
    this->lineEditor->Set(text);
}

const char* zGuiTextEntry::GetText()
{
    const char* content = this->lineEditor->GetContent();
    z_assert(content);
    return content;
}

void zGuiTextEntry::SetMaxLength(int m)
{
    if (m < 1)
    {
        // the length counts the terminator: there is no edit line without room for it
        LogPrintf("zGuiTextEntry %s: maximum length %d refused, it stays %d\n", this->GetName(), m,
                  this->maxLength);
        return;
    }
    // An edit line is made for one length, so a new length means a new line. The old text is not
    // copied over, so a length set after the text costs the text; the overstrike state is handed
    // on from the field.
    delete this->lineEditor;
    this->lineEditor = new zEditLine(m);
    this->lineEditor->SetOverstrike(this->overstrike);
    this->maxLength = m;
}

int zGuiTextEntry::GetMaxLength() const
{
    z_assert(this->lineEditor);
    return this->maxLength;
}

void zGuiTextEntry::SetOverstrike(bool b)
{
    this->overstrike = b;
    this->lineEditor->SetOverstrike(b);
}

void zGuiTextEntry::SetEmptyText(const char* text)
{
    z_assert(text);
    this->emptyText = text;
}

void zGuiTextEntry::SetInitialCursorPos(int pos)
{
    // a centred cursor has no place in a line that is edited from either end
    z_assert(pos != Center);
    this->initialCursorPos = pos;
}

const char* zGuiTextEntry::GetCursorBrush() const
{
    return this->cursorBrush.IsEmpty() ? nullptr : this->cursorBrush.GetName();
}

int zGuiTextEntry::GetCursorPos() const
{
    return this->lineEditor->GetCursorPos();
}

//------------------------------------------------------------------------------
void zGuiTextEntry::SetActive(bool on)
{
    // Switching off only ends the editing; the action and the replacement of an empty text belong
    // to Commit.
    if (!on)
    {
        this->active = false;
        return;
    }
    if (this->active)
    {
        return;
    }
    this->active = true;
    // the key that activated the entry must not also commit it: Return and Escape
    // wait until the entry has been drawn once
    this->justActivated = true;
    switch (this->initialCursorPos)
    {
    case Left:
        this->lineEditor->CursorHome();
        break;
    case Right:
        this->lineEditor->CursorEnd();
        break;
    default:
        FatalError("Invalid initialCursorPos: %d", this->initialCursorPos);
    }
}

void zGuiTextEntry::Commit()
{
    // An entry left empty takes emptyText before the action runs, so the command already reads the
    // replacement.
    if (0 == *this->lineEditor->GetContent())
    {
        this->lineEditor->Set(this->emptyText.Get());
    }
    // the entry's command may release the entry
    const zRef<zGuiWidget> self(this);
    this->OnAction();
    if (self.isvalid())
    {
        this->SetActive(false);
    }
}

bool zGuiTextEntry::IsCursorVisible() const
{
    if (!this->active)
    {
        return false;
    }
    if (!this->blinking)
    {
        return true;
    }
    const double rate = this->blinkRate;
    // A blinking cursor shows in the second half of each period: at a rate of 1.0, time 3.7 leaves
    // 0.7 and shows it, time 3.2 leaves 0.2 and hides it.
    return std::fmod(zGuiServer::Instance()->GetTime(), rate) > rate * 0.5;
}

//------------------------------------------------------------------------------
bool zGuiTextEntry::OnMouseMoved(const vector2& mousePos)
{
    this->mouseOver = this->Inside(mousePos);
    return zGuiWidget::OnMouseMoved(mousePos);
}

bool zGuiTextEntry::OnButtonDown(const vector2&)
{
    // The position of the click is not looked at; mouseOver, as the last OnMouseMoved left it,
    // decides.
    if (this->mouseOver)
    {
        // a click into an active entry leaves the cursor where it is
        this->SetActive(true);
    }
    else if (this->active)
    {
        this->Commit();
    }
    return false;
}

void zGuiTextEntry::OnChar(unsigned char chr)
{
    if (!this->active)
    {
        return;
    }
    // The mode is passed with each character, so a changed fileNameMode or a new edit line from
    // SetMaxLength needs no further step.
    this->lineEditor->SetFileNameMode(this->fileNameMode);
    this->lineEditor->InsertChar(static_cast<char>(chr));
}

bool zGuiTextEntry::OnKeyDown(int key)
{
    if (!this->active)
    {
        return false;
    }
    zEditLine* line = this->lineEditor;
    switch (key)
    {
    case KeyBackspace:
        line->Backspace();
        break;
    case KeyReturn:
    case KeyEscape:
        if (this->justActivated)
        {
            return false;
        }
        // The entry may be gone after this call, so nothing but the return may follow it.
        this->Commit();
        break;
    case KeyEnd:
        line->CursorEnd();
        break;
    case KeyHome:
        line->CursorHome();
        break;
    case KeyLeft:
        line->CursorLeft();
        break;
    case KeyRight:
        line->CursorRight();
        break;
    case KeyInsert:
        line->ToggleOverstrike();
        break;
    case KeyDelete:
        line->Delete();
        break;
    default:
        return false;
    }
    return true;
}

void zGuiTextEntry::OnHide()
{
    if (this->active)
    {
        this->Commit();
    }
}

//------------------------------------------------------------------------------
bool zGuiTextEntry::Render()
{
    this->justActivated = false;
    if (!this->shown)
    {
        return false;
    }
    zGuiServer* gui = zGuiServer::Instance();
    zGfxServer2* gfx = zGfxServer2::Instance();
    const rectangle r = this->GetScreenSpaceRect();
    zGuiBrush& brush = this->active ? this->pressedBrush
                                    : (this->mouseOver ? this->highlightBrush : this->defaultBrush);
    gui->DrawBrush(r, brush);

    this->ValidateFont();
    gfx->SetFont(this->refFont.get());

    // The text is one vertically centred line without word break, and GetCursorRect relies on that
    // to place the cursor. A change of alignment here has to be matched there.
    unsigned int flags = zFont2::VCenter;
    switch (this->align)
    {
    case Left:
        flags |= zFont2::Left;
        break;
    case Right:
        flags |= zFont2::Right;
        break;
    default:
        flags |= zFont2::Center;
        break;
    }

    const rectangle t = this->GetTextRect();
    if (this->IsCursorVisible())
    {
        gui->DrawBrush(this->GetCursorRect(), this->cursorBrush);
    }
    // after the cursor block, so the character under the cursor shows on top of it
    gui->DrawText(this->GetText(), this->color, t, flags);
    return true;
}

rectangle zGuiTextEntry::GetTextRect()
{
    rectangle t = this->GetScreenSpaceRect();
    t.lo += this->border;
    t.hi -= this->border;
    return t;
}

rectangle zGuiTextEntry::GetCursorRect()
{
    // The extents below are measured with the font set in the graphics server, so it is set here
    // and not left to the caller.
    this->ValidateFont();
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->SetFont(this->refFont.get());
    const rectangle t = this->GetTextRect();
    const char* s = this->GetText();
    const int p = this->lineEditor->GetCursorPos();
    // the block is as wide as the character it covers; at the end, as a blank
    const char under[2] = {s[p] ? s[p] : ' ', 0};
    const vector2 size = gfx->GetTextExtent(under);
    zString before;
    before.Set(s, p);
    float x;
    // The block has to sit where Render's alignment puts the character. Left adds the width before
    // the cursor to the left edge, right takes the width from the cursor on off the right edge,
    // and centred text also adds half the free space: in a field from 0.2 to 0.6, with text 0.1
    // wide and 0.04 of it before the cursor, x is 0.2 + 0.04 + 0.15 = 0.39.
    switch (this->align)
    {
    case Left:
        x = t.lo.x + gfx->GetTextExtent(before.Get()).x;
        break;
    case Right:
        x = t.hi.x - gfx->GetTextExtent(s + p).x;
        break;
    default:
        x = t.lo.x + gfx->GetTextExtent(before.Get()).x + ((t.hi.x - t.lo.x) - gfx->GetTextExtent(s).x) * 0.5f;
        break;
    }
    const float height = t.hi.y - t.lo.y;
    // The block is centred in height like the text: a field 0.05 high and a character 0.03 high
    // give a block from 0.01 to 0.04 below the top.
    return rectangle(vector2(x, t.lo.y + (height - size.y) * 0.5f), vector2(x + size.x, t.lo.y + (height + size.y) * 0.5f));
}
