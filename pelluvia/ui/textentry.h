#pragma once
//------------------------------------------------------------------------------
//  UI::TextEntry: a one-line text field of the framework UI.
//
//  The text lives in an engine edit line (at most 47 characters by default)
//  and shows through the first "TextLabel" child; the first "Label" child is
//  the text cursor. The entry edits while it holds the UI server's keyboard
//  focus: a click inside takes it, Return, Escape or a click outside give it
//  up with "UI_TE_ENDEDIT". Escape keeps what was typed. An edit that ends
//  empty shows the default text again.
//
//  In password mode the label shows one star per character; a restriction
//  set limits what may be typed (a refused character still counts as
//  handled, so it reaches nothing else); panning slides the shown part of a
//  long text so the cursor stays in view.
//
//  In key-mapping mode the entry captures one key press and shows that key's
//  name, the locale text of the key-name ids below (Input2::Key codes 0 to
//  147). A stale or mistyped name in content or settings is logged and the
//  entry keeps its key.
//------------------------------------------------------------------------------
#include <memory>

#include "kernel/zref.h"
#include "scene/ztransformnode.h"
#include "ui/control.h"
#include "ui/textlabel.h"
#include "util/zeditline.h"

namespace UI
{
class TextEntry : public Control
{
    FOUNDATION_DECLARE_CLASS(TextEntry);

public:
    TextEntry();
    ~TextEntry() override;

    // the parts and the four required "ysGui" settings; fatal without a text label
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // places the text cursor while editing; gives the focus up when the entry became invisible
    void OnRender() override;
    // inside: begins editing; outside while editing: ends it with "UI_TE_ENDEDIT"; never
    // takes the click
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnChar(int character) override;
    bool OnKeyDown(int key) override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    // fatal when the target is no text entry
    void CopyValuesTo(Element* target) override;
    // the edited text (the default text while the edit line has none)
    virtual zString GetText() const;

    // in key-mapping mode a key name (logged and ignored when it names no key)
    void SetText(const zString& text);
    // the key's locale name is shown in key-mapping mode; fatal outside 0 .. 147
    void SetKey(int code);
    int GetKey() const;
    // false gives the focus up; true takes it and posts "UI_TE_EDIT"
    void SetEditing(bool b);
    bool IsEditing() const;
    void SetTextPanning(bool b);
    void SetOverstrike(bool b);
    // a new edit line of that capacity (terminator included), keeping text and overstrike
    void SetMaxLength(int capacity);
    void SetDefaultText(const zString& text);
    const zString& GetDefaultText() const;
    void SetPasswordMode(bool b);
    void SetCharRestrictionSet(const zString& chars);
    // 0 start, 1 end, 2 middle of the text
    void SetInitialCursorPos(int pos);
    // the text cursor's visibility while editing
    void SetShowCursor(bool b);
    void UpdateCursorPosition();
    // first and one-past-last character of the shown part of the text
    int GetPanStart() const;
    int GetPanEnd() const;
    zEditLine* GetEditLine() const;
    TextLabel* GetTextLabel() const;

    //--- key names ------------------------------------------------------------------------
    // the locale id of a key code; fatal outside 0 .. 147
    static const char* KeyCodeToName(int code);
    // the key code of a name ("Shift" for the blank-led " Shift"); fatal for an unknown name
    static int KeyNameToCode(const zString& name);
    // as KeyNameToCode, -1 for an unknown name
    static int FindKeyCode(const zString& name);

private:
    // the text as the label shows it: stars in password mode
    zString GetDisplayText() const;
    // the pan pass, or the whole displayed text
    void RefreshDisplay();
    void Pan();
    // width of the text as the label measures it
    float MeasureWidth(const zString& text);
    // the text and the key from a key code, shown by its locale name
    void ShowKeyName(int code);
    // an empty edit line takes the default text
    void RestoreDefaultIfEmpty();
    void EndEditing();

    Ptr<TextLabel> textLabel;
    Ptr<Element> textCursor;
    bool mappingMode;
    bool textPanning;
    bool editing;
    bool editJustBegan;
    bool passwordMode;
    bool showCursor;
    int keyCode;
    std::unique_ptr<zEditLine> lineEditor;
    zString defaultText;
    bool overstrike;
    int initialCursorPos;
    int panWindow[2];
    zString charRestrictionSet;
    zRef<zTransformNode> activeNode;
};

//------------------------------------------------------------------------------
inline int TextEntry::GetKey() const
{
    return this->keyCode;
}

inline bool TextEntry::IsEditing() const
{
    return this->editing;
}

inline void TextEntry::SetDefaultText(const zString& text)
{
    this->defaultText = text;
}

inline const zString& TextEntry::GetDefaultText() const
{
    return this->defaultText;
}

inline void TextEntry::SetPasswordMode(bool b)
{
    this->passwordMode = b;
}

inline void TextEntry::SetCharRestrictionSet(const zString& chars)
{
    this->charRestrictionSet = chars;
}

inline void TextEntry::SetInitialCursorPos(int pos)
{
    this->initialCursorPos = pos;
}

inline int TextEntry::GetPanStart() const
{
    return this->panWindow[0];
}

inline int TextEntry::GetPanEnd() const
{
    return this->panWindow[1];
}

inline zEditLine* TextEntry::GetEditLine() const
{
    return this->lineEditor.get();
}

inline TextLabel* TextEntry::GetTextLabel() const
{
    return this->textLabel.get_unsafe();
}
}
FOUNDATION_REGISTER_CLASS(UI::TextEntry);
