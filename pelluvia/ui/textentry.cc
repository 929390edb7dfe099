/*
 * Edits one line of text or, in mapping mode, lets the player choose a key. The edit line holds
 * the real text; the label shows what is derived from it, stars in password mode and a sliding
 * window when panning. Editing follows the focus: SetEditing asks for it or gives it up, and the
 * focus handlers set the flag that the character and key handlers check. Typed changes pass
 * through RefreshDisplay, and OnRender then places the cursor over the label. An entry left empty
 * goes back to its default text when editing ends.
 */
#include "ui/textentry.h"

#include <algorithm>
#include <cstring>

#include "input2/key.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "locale/zlocaleserver.h"
#include "ui/server.h"

FOUNDATION_IMPLEMENT_CLASS(UI::TextEntry, "UI::TextEntry", UI::Control);

namespace UI
{
namespace
{
const int DefaultCapacity = 48;

// The locale ids of the key codes, in code order. " Shift" keeps its leading blank: it is the
// id the locale table knows; KeyNameToCode takes it as "Shift".
const char* const KeyNames[] = {
    "InvalidKey", "Back", "Tab", "Clear", "Return", " Shift", "Control", "Menu", "Pause", "Capital", "Escape",
    "Convert", "NonConvert", "Accept", "ModeChange", "Space", "Prior", "Next", "End", "Home", "Left", "Right", "Up",
    "Down", "Select", "Print", "Execute", "Snapshot", "Insert", "Delete", "Help", "LeftWindows", "RightWindows",
    "Apps", "Sleep", "NumPad0", "NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5", "NumPad6", "NumPad7",
    "NumPad8", "NumPad9", "Multiply", "Add", "Subtract", "Separator", "Decimal", "Divide", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21",
    "F22", "F23", "F24", "NumLock", "Scroll", "Semicolon", "Slash", "Tilde", "LeftBracket", "RightBracket",
    "BackSlash", "Quote", "Comma", "Underbar", "Period", "Equality", "LeftShift", "RightShift", "LeftControl",
    "RightControl", "LeftMenu", "RightMenu", "BrowserBack", "BrowserForward", "BrowserRefresh", "BrowserStop",
    "BrowserSearch", "BrowserFavorites", "BrowserHome", "VolumeMute", "VolumeDown", "VolumeUp", "MediaNextTrack",
    "MediaPrevTrack", "MediaStop", "MediaPlayPause", "LaunchMail", "LaunchMediaSelect", "LaunchApp1", "LaunchApp2",
    "Key0", "Key1", "Key2", "Key3", "Key4", "Key5", "Key6", "Key7", "Key8", "Key9", "A_Key", "B_Key", "C_Key",
    "D_Key", "E_Key", "F_Key", "G_Key", "H_Key", "I_Key", "J_Key", "K_Key", "L_Key", "M_Key", "N_Key", "O_Key",
    "P_Key", "Q_Key", "R_Key", "S_Key", "T_Key", "U_Key", "V_Key", "W_Key", "X_Key", "Y_Key", "Z_Key",
};
// The table is indexed by key code. The check catches a missing or an extra name but not two that
// are swapped, so the order must be kept in step with the codes by hand.
static_assert(sizeof(KeyNames) / sizeof(KeyNames[0]) == Input2::NumKeys, "one name per key code");

// the code of the name among KeyNames[first, last), -1 when none
int FindIn(const zString& name, int first, int last)
{
    for (int i = first; i < last; i++)
    {
        // The table's entry starts with a blank, so comparing with it would miss "Shift".
        const char* candidate = (Input2::Shift == i) ? "Shift" : KeyNames[i];
        if (name == candidate)
        {
            return i;
        }
    }
    return -1;
}

// A key that types into the entry: while the entry edits it stays there, so that typing a
// save's name never reaches the game's key bindings (J opening the journal).
bool IsTypingKey(int key)
{
    // The codes of the digits and the letters adjoin, so one range from Key0 to Z_Key covers both.
    return Input2::Space == key || (key >= Input2::NumPad0 && key <= Input2::NumPad9) ||
           (key >= Input2::Key0 && key <= Input2::Z_Key);
}

zString LocaleText(const char* id)
{
    zLocaleServer* locale = zLocaleServer::Instance();
    // Without a locale server the id itself is shown.
    return locale ? locale->GetLocaleText(zString(id)) : zString(id);
}
}

//------------------------------------------------------------------------------
TextEntry::TextEntry() :
    mappingMode(false),
    textPanning(false),
    editing(false),
    editJustBegan(false),
    passwordMode(false),
    showCursor(true),
    keyCode(0),
    lineEditor(new zEditLine(DefaultCapacity)),
    overstrike(false),
    initialCursorPos(1),
    panWindow{0, 0}
{
}

//------------------------------------------------------------------------------
TextEntry::~TextEntry() = default;

//------------------------------------------------------------------------------
const char* TextEntry::KeyCodeToName(int code)
{
    if (!Input2::IsValidKey(code))
    {
        FatalError("Invalid Keycode. Can't convert to string.");
        return "";
    }
    return KeyNames[code];
}

//------------------------------------------------------------------------------
//  Letters and digits are told apart by the shape of their names first, so
//  "Key5" is never looked for among the named keys.
//------------------------------------------------------------------------------
int TextEntry::FindKeyCode(const zString& name)
{
    // Each shape of name is sought only in its own range, and the match must be exact. "Key5" has
    // four characters and is looked up from Key0 to Key9; "InvalidKey" contains "Key" too but has
    // ten, so it falls through to the named keys and gives 0.
    if (5 == name.Length() && 0 != std::strstr(name.Get(), "_Key"))
    {
        return FindIn(name, Input2::A_Key, Input2::Z_Key + 1);
    }
    if (4 == name.Length() && 0 != std::strstr(name.Get(), "Key"))
    {
        return FindIn(name, Input2::Key0, Input2::Key9 + 1);
    }
    return FindIn(name, 0, Input2::Key0);
}

//------------------------------------------------------------------------------
int TextEntry::KeyNameToCode(const zString& name)
{
    const int code = FindKeyCode(name);
    if (code < 0)
    {
        FatalError("Invalid KeyName \"%s\". Can't convert to key Code.", name.Get());
    }
    return code;
}

//------------------------------------------------------------------------------
void TextEntry::OnCreate(Element* parentElement)
{
    Control::OnCreate(parentElement);
    Element* label = this->FindChildElementOfType("TextLabel");
    if (label && label->IsA(TextLabel::RTTI))
    {
        this->textLabel = static_cast<TextLabel*>(label);
        // the entry shows what was typed, on one line
        this->textLabel->GetTextRenderer()->SetLocalize(false);
        this->textLabel->GetTextRenderer()->SetWordBreak(false);
    }
    this->textCursor = this->FindChildElementOfType("Label");
    if (this->textCursor.isvalid())
    {
        this->textCursor->SetVisible(false);
    }
    // The label is required, and the code below uses it unchecked; the cursor and the active node
    // may be absent.
    z_assert2(this->textLabel.isvalid(), "TextLabel of TextEntry not found!");

    zTransformNode* node = this->gfxNode.get();
    zRoot* active = node->Find("active");
    if (active && this->NodeIsA(active, this->transformNodeClass))
    {
        this->activeNode.set(static_cast<zTransformNode*>(active));
    }
    this->charRestrictionSet = node->GetStringAttr("ysGuiCharRestrictionSet");
    this->passwordMode = node->GetBoolAttr("ysGuiPasswordMode");
    this->textPanning = node->GetBoolAttr("ysGuiTextPanning");
    // The modes above must be read first, as both branches fill the label through GetDisplayText,
    // and SetText looks at the panning flag too.
    if (node->GetBoolAttr("ysGuiMapping"))
    {
        this->showCursor = false;
        this->mappingMode = true;
        this->ShowKeyName(this->keyCode);
        this->defaultText = this->lineEditor->GetContent();
    }
    else
    {
        this->keyCode = 0;
        // The label's own text becomes both the starting text and the one restored when the entry
        // is left empty.
        this->defaultText = this->textLabel->GetText();
        this->SetText(this->defaultText);
    }
}

//------------------------------------------------------------------------------
void TextEntry::OnDestroy()
{
    // The focus goes while the label and cursor are still held: OnFocusLost hides the cursor and
    // may write the default text to the label.
    this->GiveUpFocusWithin();
    this->textLabel = nullptr;
    this->textCursor = nullptr;
    this->activeNode.set(0);
    Control::OnDestroy();
}

//------------------------------------------------------------------------------
zString TextEntry::GetText() const
{
    return this->lineEditor ? zString(this->lineEditor->GetContent()) : this->defaultText;
}

//------------------------------------------------------------------------------
zString TextEntry::GetDisplayText() const
{
    const zString text = this->GetText();
    if (!this->passwordMode)
    {
        return text;
    }
    zString stars;
    // One star for each character keeps the length, so cursor and window positions counted in the
    // text hold for the stars as well.
    for (int i = 0; i < text.Length(); i++)
    {
        stars.Append("*");
    }
    return stars;
}

//------------------------------------------------------------------------------
void TextEntry::ShowKeyName(int code)
{
    this->lineEditor->Set(LocaleText(KeyCodeToName(code)).Get());
    this->textLabel->SetText(this->GetDisplayText());
    this->keyCode = code;
}

//------------------------------------------------------------------------------
//  A key name from content or from the player's settings may be stale or
//  mistyped: that must not end the game, so the entry keeps its key.
//------------------------------------------------------------------------------
void TextEntry::SetText(const zString& text)
{
    if (this->mappingMode)
    {
        // Expects the key's id, such as "Space", not its translated name.
        const int code = FindKeyCode(text);
        if (code < 0)
        {
            LogPrintf("*** UI ERROR: TextEntry '%s': '%s' is no key name, the key stays '%s'\n", this->name.Get(),
                      text.Get(), KeyNames[this->keyCode]);
            return;
        }
        this->ShowKeyName(code);
        return;
    }
    this->lineEditor->Set(text.Get());
    const int length = this->lineEditor->GetMaxValidCursorPos();
    // Clipping the window's end here keeps Pan out of its branch for shrunken text: a window [3,
    // 10) and a new text of 6 characters give [0, 6), the whole text, before Pan measures it.
    if (this->panWindow[1] > length)
    {
        this->panWindow[1] = length;
    }
    this->panWindow[0] = 0;
    this->RefreshDisplay();
}

//------------------------------------------------------------------------------
void TextEntry::SetKey(int code)
{
    if (this->mappingMode)
    {
        this->ShowKeyName(code);
    }
    this->keyCode = code;
}

//------------------------------------------------------------------------------
void TextEntry::SetEditing(bool b)
{
    // Ending posts no event here; EndEditing and the mapping branch of OnKeyDown post it
    // themselves. A second start while editing posts nothing, since OnFocusGained has set the flag
    // by then.
    if (!b)
    {
        this->SetFocus(false);
    }
    else if (!this->editing)
    {
        this->SetFocus(true);
        this->PutEvent("UI_TE_EDIT");
    }
}

//------------------------------------------------------------------------------
void TextEntry::SetTextPanning(bool b)
{
    this->textPanning = b;
    this->Pan();
}

//------------------------------------------------------------------------------
void TextEntry::SetOverstrike(bool b)
{
    // The field keeps the owner's setting, which CopyValuesTo passes on. The Insert key toggles
    // only the edit line, so the two can differ.
    this->overstrike = b;
    this->lineEditor->SetOverstrike(b);
}

//------------------------------------------------------------------------------
void TextEntry::SetMaxLength(int capacity)
{
    z_assert(capacity > 0);
    const zString text = this->GetText();
    // Taken from the edit line, not the field, so that a toggle by the Insert key survives.
    const bool over = this->lineEditor->GetOverstrike();
    this->lineEditor.reset(new zEditLine(capacity));
    this->lineEditor->Set(text.Get());
    this->lineEditor->SetOverstrike(over);
}

//------------------------------------------------------------------------------
void TextEntry::SetShowCursor(bool b)
{
    this->showCursor = b;
    if (this->editing && this->textCursor.isvalid())
    {
        this->textCursor->SetVisible(b);
    }
}

//------------------------------------------------------------------------------
void TextEntry::RefreshDisplay()
{
    if (this->textPanning)
    {
        this->Pan();
    }
    else
    {
        this->textLabel->SetText(this->GetDisplayText());
    }
}

//------------------------------------------------------------------------------
float TextEntry::MeasureWidth(const zString& text)
{
    // Leaves the measured text in the label, so a caller must set the final text afterwards, as
    // Pan does at its end.
    this->textLabel->SetText(text);
    vector2 extent;
    this->textLabel->GetTextPosition(extent, 0, 0, -1);
    return extent.x;
}

//------------------------------------------------------------------------------
//  Slides the window [s, e) of the shown text so the cursor stays inside it.
//  Candidates are measured by giving them to the label, so they are measured
//  exactly as they will be drawn; the entry's text itself is never changed.
//------------------------------------------------------------------------------
void TextEntry::Pan()
{
    const zString text = this->GetDisplayText();
    const int length = text.Length();
    const rectangle& rect = this->textLabel->GetScreenSpaceRect();
    const vector4& border = this->textLabel->GetTextRenderer()->GetBorder();
    const float inner = rect.width() - border.x - border.y;
    // A text exactly as wide as the inner width does not count as fitting.
    auto fits = [&](int from, int to) { return this->MeasureWidth(text.ExtractRange(from, to - from)) < inner; };

    // References to the member, so the window persists between calls and moves only when the
    // cursor or the length requires it.
    int& s = this->panWindow[0];
    int& e = this->panWindow[1];
    int c = this->lineEditor->GetCursorPos();
    // With ten characters, window [4, 10) and six of equal width fitting, deleting the last gives
    // e = 9; [4, 9) fits, the start moves back to 3, and [2, 9) is too wide, so [3, 9) is shown.
    if (length < e)
    {
        // the text shrank: the window grows back to the left while it fits
        e = std::min(e - 1, length);
        if (c > e)
        {
            c -= 1;
        }
        s = std::min(s, e);
        if (s > 0)
        {
            if (!fits(s, e))
            {
                // not even the old window fits: it moves one character right
                s += 1;
            }
            else
            {
                while (s > 0 && fits(s - 1, e))
                {
                    s -= 1;
                }
            }
        }
        this->lineEditor->SetCursorPos(c);
    }
    else if (this->MeasureWidth(text) >= inner)
    {
        if (c < s)
        {
            s = c;
            // Shrinks from the right so that the cursor's character stays the first one shown.
            while (s < e && !fits(s, e))
            {
                e -= 1;
            }
        }
        else if (c > e)
        {
            e = c;
            // Shrinks from the left, leaving at least one character. With ten characters fitting
            // and window [0, 10), typing an eleventh at the end gives e = 11, and s becomes 1: [1,
            // 11).
            while (s + 1 < e && !fits(s, e))
            {
                s += 1;
            }
        }
    }
    else if (0 != s || length != e)
    {
        s = 0;
        e = length;
    }
    // Needed even when the window did not move, because measuring has put other text in the label.
    this->textLabel->SetText(text.ExtractRange(s, e - s));
}

//------------------------------------------------------------------------------
void TextEntry::RestoreDefaultIfEmpty()
{
    if (0 == this->lineEditor->GetMaxValidCursorPos())
    {
        this->lineEditor->Set(this->defaultText.Get());
        this->RefreshDisplay();
    }
}

//------------------------------------------------------------------------------
//  The focus change may run handlers that close the window: the event goes
//  out last, through the window the entry still knows.
//------------------------------------------------------------------------------
void TextEntry::EndEditing()
{
    // Holds the entry alive through the handlers that the focus change and the event may run.
    Ptr<TextEntry> keep = this;
    // Comes before the focus change and the event so that their handlers read the final text.
    this->RestoreDefaultIfEmpty();
    this->SetEditing(false);
    this->PutEvent("UI_TE_ENDEDIT");
}

//------------------------------------------------------------------------------
void TextEntry::OnFocusGained()
{
    this->editing = true;
    // Makes OnKeyDown pass over Return and Escape until OnRender has run once with the entry
    // visible.
    this->editJustBegan = true;
    const int length = this->lineEditor->GetMaxValidCursorPos();
    // 0 puts the cursor at the start, 1 at the end and 2 in the middle, rounded down: 7 characters
    // give position 3.
    switch (this->initialCursorPos)
    {
        case 0:
            this->lineEditor->SetCursorPos(0);
            break;
        case 1:
            this->lineEditor->SetCursorPos(length);
            break;
        case 2:
            this->lineEditor->SetCursorPos(length / 2);
            break;
        default:
            FatalError("Invalid initialCursorPos: %d", this->initialCursorPos);
            return;
    }
    if (this->textCursor.isvalid())
    {
        this->textCursor->SetVisible(this->showCursor);
    }
}

//------------------------------------------------------------------------------
void TextEntry::OnFocusLost()
{
    this->editing = false;
    if (this->textCursor.isvalid())
    {
        this->textCursor->SetVisible(false);
    }
    // Covers the focus moving elsewhere without EndEditing.
    this->RestoreDefaultIfEmpty();
}

//------------------------------------------------------------------------------
bool TextEntry::OnLeftButtonDown(const vector2& pos)
{
    // A click outside ends a running edit with its event. The click is reported as not handled in
    // either case.
    if (this->Inside(pos))
    {
        this->SetEditing(true);
    }
    else if (this->editing)
    {
        this->EndEditing();
    }
    return false;
}

//------------------------------------------------------------------------------
//  Characters come one byte at a time as the edit line takes them; the edit
//  line refuses control characters and never stores past its capacity.
//------------------------------------------------------------------------------
bool TextEntry::OnChar(int character)
{
    // In mapping mode the key codes in OnKeyDown decide, not characters.
    if (!this->editing || this->mappingMode)
    {
        return false;
    }
    if (character < 0 || character > 255)
    {
        return false;
    }
    const char ch = static_cast<char>(character);
    // An empty set restricts nothing. The search is bounded by the set's length, so character 0
    // does not match the terminator. A refused character still returns true: with the set
    // "0123456789", an 'a' is consumed and not inserted.
    if (!this->charRestrictionSet.IsEmpty() && 0 == std::memchr(this->charRestrictionSet.Get(), ch, this->charRestrictionSet.Length()))
    {
        return true;
    }
    this->lineEditor->InsertChar(ch);
    this->RefreshDisplay();
    return true;
}

//------------------------------------------------------------------------------
bool TextEntry::OnKeyDown(int key)
{
    z_assert(this->lineEditor);
    if (!this->editing)
    {
        return false;
    }
    if (this->mappingMode)
    {
        if (!Input2::IsValidKey(key))
        {
            return false;
        }
        Ptr<TextEntry> keep = this;
        // Any valid key is taken, Return and Escape included, and it is stored before the event so
        // that a handler reads the new key.
        this->ShowKeyName(key);
        this->SetEditing(false);
        this->PutEvent("UI_TE_ENDEDIT");
        // the key being mapped is not also the game's command
        return IsTypingKey(key);
    }
    zEditLine* line = this->lineEditor.get();
    switch (key)
    {
        case Input2::Back:
            // Backspace is a step left and a delete: "abc" with the cursor at 2 becomes "ac" with
            // it at 1. At 0 there is nothing to the left, and the delete alone would take the
            // character after the cursor.
            if (line->GetCursorPos() > 0)
            {
                line->CursorLeft();
                line->Delete();
            }
            this->RefreshDisplay();
            return true;
        case Input2::Delete:
            line->Delete();
            this->RefreshDisplay();
            return true;
        case Input2::Return:
        case Input2::Escape:
            // the key that began the edit (a Return on a button that opened it) must not end it
            if (this->editJustBegan)
            {
                return false;
            }
            this->EndEditing();
            return true;
        case Input2::End:
            line->CursorEnd();
            break;
        case Input2::Home:
            line->CursorHome();
            break;
        case Input2::Left:
            line->CursorLeft();
            break;
        case Input2::Right:
            line->CursorRight();
            break;
        case Input2::Insert:
            line->ToggleOverstrike();
            return true;
        default:
            // Typed characters arrive through OnChar; claiming their keys here only keeps them
            // from others.
            return IsTypingKey(key);
    }
    if (this->textPanning)
    {
        this->Pan();
    }
    return true;
}

//------------------------------------------------------------------------------
void TextEntry::UpdateCursorPosition()
{
    z_assert2(this->textCursor.isvalid(), "TextEntry: No Textcursor present, can't calculate cursor position!");
    TextLabel* label = this->textLabel.get();
    Util::TextRenderer* r = label->GetTextRenderer();
    int k = this->lineEditor->GetCursorPos();
    if (this->textPanning)
    {
        // The label holds only the window's text: cursor 11 with window [1, 11) is position 10
        // there.
        k -= this->panWindow[0];
    }
    const int shown = label->GetText().Length();
    k = std::max(0, std::min(k, shown));
    const rectangle& l = label->GetScreenSpaceRect();
    const vector4& m = r->GetBorder();
    vector2 extent;
    float wk = 0.0f;
    if (k > 0)
    {
        label->GetTextPosition(extent, 0, 0, k);
        wk = extent.x;
    }
    label->GetTextPosition(extent, 0, 0, -1);
    const float whole = extent.x;
    const rectangle& cursorRect = this->textCursor->GetScreenSpaceRect();
    const float cw = cursorRect.width();
    const float ch = cursorRect.height();
    vector2 pos;
    // The position is the cursor's centre, hence the halves of its width and height. For a label
    // from 100 to 200 without borders, a text 40 wide and 10 of it before the cursor, Center gives
    // 150 + 10 - 20 = 140; with a cursor 2 wide, Left gives 100 + 10 + 1 = 111 and Right gives 200
    // - 40 + 10 - 1 = 169.
    switch (r->GetHAlignment())
    {
        case Util::TextRenderer::Left:
            pos.x = l.lo.x + m.x + wk + cw / 2.0f;
            break;
        case Util::TextRenderer::Right:
            pos.x = l.hi.x - m.y - whole + wk - cw / 2.0f;
            break;
        case Util::TextRenderer::Center:
            pos.x = (l.lo.x + m.x + l.hi.x - m.y) / 2.0f;
            if (!this->GetText().IsEmpty())
            {
                pos.x += wk - whole / 2.0f;
            }
            break;
        default:
            FatalError("No Valid Alignment set!");
            return;
    }
    // The border's z and w are the top and bottom margins, and y grows downward.
    switch (r->GetVAlignment())
    {
        case Util::TextRenderer::Bottom:
            pos.y = l.hi.y - m.w - ch / 2.0f;
            break;
        case Util::TextRenderer::Top:
            pos.y = l.lo.y + m.z + ch / 2.0f;
            break;
        case Util::TextRenderer::VCenter:
            pos.y = (l.lo.y + m.z + l.hi.y - m.w) / 2.0f;
            break;
        default:
            FatalError("No Valid Alignment set!");
            return;
    }
    this->textCursor->SetScreenPosition(pos);
}

//------------------------------------------------------------------------------
void TextEntry::OnRender()
{
    if (this->IsVisible())
    {
        if (this->editing)
        {
            if (this->showCursor && this->textCursor.isvalid())
            {
                this->UpdateCursorPosition();
            }
            if (this->activeNode.isvalid())
            {
                this->activeNode->SetActive(true);
            }
        }
        else if (this->activeNode.isvalid())
        {
            this->activeNode->SetActive(false);
        }
        // From here on, Return and Escape can end the edit.
        this->editJustBegan = false;
    }
    else if (this->editing)
    {
        // A hidden entry gives up the focus; UI_TE_ENDEDIT is not posted.
        this->SetEditing(false);
    }
    Control::OnRender();
}

//------------------------------------------------------------------------------
void TextEntry::CopyValuesTo(Element* target)
{
    Control::CopyValuesTo(target);
    z_assert(target->IsA(TextEntry::RTTI));
    TextEntry* entry = static_cast<TextEntry*>(target);
    // Set before SetTextPanning, which writes the target's label and must already know whether to
    // show stars.
    entry->passwordMode = this->passwordMode;
    entry->defaultText = this->defaultText;
    entry->SetOverstrike(this->overstrike);
    entry->initialCursorPos = this->initialCursorPos;
    entry->SetTextPanning(this->textPanning);
    entry->charRestrictionSet = this->charRestrictionSet;
    // SetKey acts by the target's own mapping mode, which is not copied.
    entry->SetKey(this->keyCode);
}
}
