#pragma once
//------------------------------------------------------------------------------
//  zGuiTextView: a list of text lines, each with its own colour, shown in a
//  window of whole lines with a scroll bar along the right edge that appears
//  when there are more lines than fit. It scrolls with the scroll bar, the
//  mouse wheel and the Up and Down keys (wheel and keys only while the mouse
//  is over it), and optionally selects a line by click, by key or by typing
//  the first letter of a line. Selection changes post "SelectionChanged"; a
//  double click on the selected line posts "SelectionDblClicked".
//
//  The view is a form layout only to hang its scroll bar on its right edge;
//  scripts see the commands of a plain widget. Lines are kept while the view
//  is hidden; the scroll bar exists only while it is shown. Lines are drawn
//  as they are: a line longer than the view is clipped, bytes that are not
//  text are drawn as the graphics server draws them.
//------------------------------------------------------------------------------
#include "gfx2/zfont2.h"
#include "gui/zguiformlayout.h"
#include "gui/zguislider2.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "platform/input/keys.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zGuiTextView : public zGuiFormLayout
{
public:
    // the input server's codes of the keys that move the selection (KeyUp, KeyDown, the
    // digits and letters that jump to a line)
    using enum platform::KeyCode;

    zGuiTextView();
    ~zGuiTextView() override;

    bool Render() override;
    bool OnButtonDown(const vector2& mousePos) override;
    bool OnKeyDown(int key) override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void SetRect(const rectangle& r) override;
    void OnEvent(const zGuiEvent& event) override;

    //--- virtual operations, in this order ------------------------------------------------
    // forgets every line
    virtual void BeginAppend();
    // in the view's text colour
    virtual void AppendLine(const char* text);
    virtual void AppendColoredLine(const char* text, const vector4& color);
    virtual void AppendEmptyLine();
    virtual void AppendText(const char* text);
    // one line per piece between newlines; empty pieces between newlines are dropped
    virtual void AppendColoredText(const char* text, const vector4& color);
    virtual int GetNumLines();
    // scrolls so that the last line shows at the bottom
    virtual void EndAppend();

    //--- layout and scrolling -------------------------------------------------------------
    // whole lines that fit into the view's height (resolves the font)
    int GetNumVisibleLines();
    // looks the font up unless it was found before; an unknown name is fatal
    void ValidateFont();
    // makes the resolved font the graphics server's current font
    void ApplyFont();
    // text broken at blanks into lines no wider than r, measured in the current font, joined
    // by newlines; a word wider than r is split where it must
    static void BreakLines(const zString& text, const rectangle& r, zString& out);
    // numLines > 0
    void LineUp(int numLines);
    void LineDown(int numLines);
    // not clamped: a view scrolled past its lines draws none
    void SetLineOffset(int index);
    int GetLineOffset() const { return this->lineOffset; }
    // hands the line counts to the scroll bar
    void UpdateSlider();
    // shows the scroll bar when not every line fits, hides it otherwise
    void UpdateSliderVisibility();
    // null while hidden
    zGuiSlider2* GetSlider() const { return this->refSlider.isvalid() ? this->refSlider.get() : nullptr; }

    //--- settings -------------------------------------------------------------------------
    void SetFont(const char* name);
    const char* GetFont() const { return this->fontName.Get(); }
    float GetLineHeight() const { return this->lineHeight; }
    void SetBorder(float b) { this->border = b; }
    float GetBorder() const { return this->border; }
    void SetTextColor(const vector4& c) { this->textColor = c; }
    const vector4& GetTextColor() const { return this->textColor; }
    void SetSelectionEnabled(bool b) { this->selectionEnabled = b; }
    bool GetSelectionEnabled() const { return this->selectionEnabled; }
    void SetKeySelection(bool b) { this->keySelection = b; }
    bool GetKeySelection() const { return this->keySelection; }
    // no range test, no event, no scrolling
    void SetSelectionIndex(int i) { this->selectionIndex = i; }
    int GetSelectionIndex() const { return this->selectionIndex; }
    // the selected line's text, or null when the selection lies outside the lines
    const char* GetSelection() const;
    // line i's text and colour; i must be a line
    const char* GetLine(int i) const { return this->textArray[i].Get(); }
    const vector4& GetLineColor(int i) const { return this->colorArray[i]; }

protected:
    // the line under a GUI position (may lie beyond the lines)
    int LineAt(const vector2& pos);
    // the position lies on the scroll bar while the bar is shown
    bool OnShownSlider(const vector2& pos);
    // moves selection and scroll to line target and posts SelectionChanged
    void SelectByKey(int target);

    zRef<zFont2> refFont;
    zRef<zGuiSlider2> refSlider;
    zString fontName;
    float lineHeight;
    float border;
    vector4 textColor;
    zArray<zString> textArray;
    zArray<vector4> colorArray;
    bool selectionEnabled;
    bool keySelection;
    int lineOffset;
    int selectionIndex;
};
