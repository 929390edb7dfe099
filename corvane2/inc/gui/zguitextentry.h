#pragma once
//------------------------------------------------------------------------------
//  zGuiTextEntry: a one-line text input field. It is inactive until clicked;
//  while active it takes characters and editing keys and shows a block
//  cursor. Return, Escape, a click outside or hiding commit the entry: an
//  empty content becomes the empty text, the widget's command runs with an
//  "Action" event, and the entry goes inactive. There is no cancel: Escape
//  commits like Return, because callers read the content only on "Action".
//
//  The content lives in a zEditLine of a fixed maximum length; the text
//  label's own text is not used, so "settext" and "gettext" work on what the
//  user edits. Characters arrive as the 8-bit codes the input layer makes of
//  typed text (codes 128 to 255 are kept).
//------------------------------------------------------------------------------
#include "gui/zguibrush.h"
#include "gui/zguitextlabel.h"
#include "platform/input/keys.h"
#include "util/zeditline.h"
#include "util/zstring.h"

class zGuiTextEntry : public zGuiTextLabel
{
public:
    // the input server's codes of the keys the entry edits with (KeyBackspace ...)
    using enum platform::KeyCode;
    enum
    {
        DefaultMaxLength = 48,
    };

    zGuiTextEntry();
    ~zGuiTextEntry() override;

    bool Render() override;
    bool OnMouseMoved(const vector2& mousePos) override;
    // activates when the mouse is over the entry, commits an active entry otherwise;
    // never takes the click, so other widgets still see it
    bool OnButtonDown(const vector2& mousePos) override;
    void OnChar(unsigned char chr) override;
    bool OnKeyDown(int key) override;
    // commits an active entry; the hide command does not run
    void OnHide() override;
    // the content becomes text (cut to the maximum length), cursor at 0
    void SetText(const char* text) override;
    const char* GetText() override;

    // true: takes the keyboard and puts the cursor at its initial place; false: no commit
    void SetActive(bool on);
    bool GetActive() const { return this->active; }
    // a new, empty line of m bytes (at most m - 1 characters): the content is lost
    void SetMaxLength(int m);
    int GetMaxLength() const;
    // the setting for every new line and the current line's mode
    void SetOverstrike(bool b);
    bool GetOverstrike() const { return this->overstrike; }
    void SetEmptyText(const char* text);
    const char* GetEmptyText() const { return this->emptyText.Get(); }
    // where activation puts the cursor: Left (the start) or Right (the end); Center is not allowed
    void SetInitialCursorPos(int pos);
    int GetInitialCursorPos() const { return this->initialCursorPos; }
    void SetCursorBrush(const char* name) { this->cursorBrush.SetName(name); }
    // null when none is set
    const char* GetCursorBrush() const;
    // refuses the characters that cannot stand in a file name
    void SetFileNameMode(bool b) { this->fileNameMode = b; }
    bool GetFileNameMode() const { return this->fileNameMode; }
    // the cursor position in the content
    int GetCursorPos() const;
    // active, and not in the dark half of a blink period
    bool IsCursorVisible() const;
    // the screen rectangle the text is drawn into: the entry's less the border
    rectangle GetTextRect();
    // the screen rectangle of the cursor block over the character at the cursor
    rectangle GetCursorRect();

protected:
    // empty content -> empty text, the action, then inactive
    void Commit();

    bool mouseOver;
    bool active;
    bool justActivated;
    bool fileNameMode;
    zEditLine* lineEditor;  // owned
    int maxLength;          // the line's bytes, terminator included
    zString emptyText;
    zGuiBrush cursorBrush;
    bool overstrike;
    int initialCursorPos;
};
