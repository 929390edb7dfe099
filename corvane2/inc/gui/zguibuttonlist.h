#pragma once
//------------------------------------------------------------------------------
//  zGuiButtonList: a vertical menu of text buttons, one per entry, with a
//  vertical zGuiSlider2 just outside its right edge when the entries do
//  not fit. Only as many buttons as fit the list's height are shown; they
//  always stand in the same places and scrolling (the mouse wheel over the
//  list, the slider) writes other entries' texts into them. A click on a
//  button chooses the entry it shows and posts MenuEntrySelected with the
//  list as widget.
//
//  The owner fills the entries and sets the look before showing the list;
//  the buttons and the slider exist from OnShow to OnHide.
//------------------------------------------------------------------------------
#include "gui/zguiformlayout.h"
#include "gui/zguislider2.h"
#include "gui/zguitextbutton.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"

class zGuiButtonList : public zGuiFormLayout
{
public:
    zGuiButtonList();
    ~zGuiButtonList() override;

    // the background brush (drawn behind the buttons), then the children
    bool Render() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetRect(const rectangle& r) override;
    void OnEvent(const zGuiEvent& event) override;

    //--- virtual operations, in this order ------------------------------------------------
    virtual int GetNumButtons() const;
    // scrolls forward by the entries that have no button yet (entries added after the show)
    virtual void ScrollToEnd();

    //--- set up by the owner before showing -------------------------------------------------
    void AddEntry(const char* text);
    void ClearEntries() { this->entries.Clear(); }
    int GetNumEntries() const { return this->entries.Size(); }
    const char* GetEntry(int i) const { return this->entries[i].Get(); }
    // 0: the height of the brush "menu_n"
    void SetButtonHeight(float h) { this->buttonHeight = h; }
    float GetButtonHeight() const { return this->buttonHeight; }
    void SetButtonBrushes(const char* normal, const char* highlight, const char* pressed, const char* disabled);
    void SetTextColor(const vector4& c) { this->textColor = c; }
    void SetAlignment(int a) { this->alignment = a; }
    void SetFont(const char* f) { this->font = f; }

    //--- state ---------------------------------------------------------------------------------
    // the last chosen entry, -1 before the first choice of a show
    int GetSelected() const { return this->selected; }
    int GetFirstVisible() const { return this->firstVisible; }
    int GetVisibleCount() const { return this->visibleCount; }
    // the number of whole buttons the list's height holds; measures the button height first
    int GetVisibleLines();
    // by k > 0 lines, kept inside the entries
    void ScrollBack(int k);
    void ScrollForward(int k);
    // the scroll bar while shown, else null
    zGuiSlider2* GetSlider() const { return this->refSlider.get_unsafe(); }
    // button i while shown
    zGuiTextButton* GetButton(int i) const { return this->buttons[i].get(); }

private:
    // range, position and page of the slider from the list
    void UpdateSlider();
    // the slider shown only while the entries do not fit
    void UpdateSliderVisibility();
    // the texts of entries first .. last - 1 into the shown buttons
    void WriteRange(int first, int last);

    zRef<zGuiSlider2> refSlider;
    zArray<zRef<zGuiTextButton>> buttons;
    zArray<zString> entries;
    int selected;
    float buttonHeight;
    int firstVisible;
    zString defaultBrushName;
    zString highlightBrushName;
    zString pressedBrushName;
    zString disabledBrushName;
    vector4 textColor;
    int shownFirst;
    int shownLast;
    int visibleCount;
    int alignment;
    zString font;
};
