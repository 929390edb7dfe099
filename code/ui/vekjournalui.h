#pragma once
//------------------------------------------------------------------------------
//  UI::VekJournalUI: the journal, a book of two facing pages, one journal
//  entry per page: text alone, text with a picture above or below it, or a
//  picture alone. It opens on the newest pair (an odd count shows the newest
//  entry alone on the left page) and pages back and forth two entries at a
//  step.
//
//  It draws "gui/logbuch": per page a picture ("BackgroundLeft",
//  "BackgroundRight") and a text ("TextLeft", "TextRight"), laid out by the
//  page's layout; the arrows "LeftScroll" and "RightScroll" turn the pages,
//  "Button" closes the book. The resource sizes the text labels for a page
//  of text alone; a page with a picture above or below gets them at 3.2 /
//  6.69 of that height. The texts are in "Times New Roman", 22 high, bold
//  (italic, except at a display width of 800).
//
//  Without a UI server (a run without a screen) it keeps its pages and
//  arrows undrawn.
//
//  While open the game state is Journal. Made by the journal manager through
//  Create (not creatable by name); a singleton. Main thread only.
//------------------------------------------------------------------------------
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "ui/window.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class Button;
class Label;
class TextLabel;

class VekJournalUI : public Window
{
    FOUNDATION_DECLARE_CLASS(VekJournalUI);

public:
    // how a page is laid out
    enum Layout
    {
        TextOnly = 0,
        PictureAbove = 1,   // the picture's name ends in '1': the text lower on the page
        PictureBelow = 2,   // the picture's name ends in '2': the text higher on the page
        PictureOnly = 3,
    };

    // one page: an entry as the window shows it
    struct Page
    {
        zString text;
        zString picture;   // texture name; on the right page its "rechts" variant
        bool hasPicture = false;
        int layout = TextOnly;
    };

    // fatal when one exists already
    VekJournalUI();
    // closes an open journal; fatal when none exists
    ~VekJournalUI() override;
    // fatal when none exists
    static VekJournalUI* Instance();
    static bool HasInstance();

    // an open journal is closed first; a remark under way ends; then the pages are refreshed and
    // the game state is Journal
    void Open() override;
    // only when open: back from Journal to Normal
    void Close() override;
    // "Close" closes the journal, "Left" and "Right" turn two pages; fatal for null
    void OnEvent(Event* e) override;
    //--- the journal's own slot, after the window's ------------------------------------
    // the journal, not the window below it, answers: the least journal keeps its own state
    virtual bool IsOpen() const;

    // the newest pair (or the newest entry alone) from the journal manager
    void Refresh();

    // the left page, then the right page when it shows an entry
    const zArray<Page>& GetPages() const;
    int GetFirstPage() const;
    int GetPageCount() const;
    bool IsLeftArrowShown() const;
    bool IsRightArrowShown() const;

    // the layout of an entry with the picture and picture count; fatal for a count outside 0..2
    static int LayoutOf(const zString& picture, int numTex);

    // the drawn parts while open and drawn, else null
    TextLabel* GetTextLabel(int page) const;
    Label* GetPictureLabel(int page) const;
    Button* GetLeftButton() const;
    Button* GetRightButton() const;
    Button* GetCloseButton() const;
    // the normalised screen x of the left (0) and the right (1) page
    static const float PageX[2];

private:
    static VekJournalUI* Singleton;

    // the pages from firstPage on, then the arrows
    void BuildPages();
    // the arrows of an open journal
    void UpdateArrows();
    // the elements of the canvas and the texts' style; without them the journal is undrawn
    void LookUpElements();
    void ForgetElements();
    // the pages on their labels, then the pictures
    void LayoutPages();
    void LayoutPage(int page);

    bool open;               // the journal's own open flag, apart from the window's
    zArray<Page> pages;      // the left page, then the right page
    int firstPage;           // the entry on the left page
    int pageCount;           // the journal manager's entry count at the last refresh
    bool leftArrowShown;     // "LeftScroll"
    bool rightArrowShown;    // "RightScroll"

    Ptr<Button> closeButton;
    Ptr<Button> leftButton;
    Ptr<Button> rightButton;
    Ptr<Label> journalBackground[2];
    Ptr<TextLabel> text[2];
    vector3 fullPageScale[2];   // the text labels' size in the resource: a page of text alone
    vector4 textColor;
    bool elementsFound;
};

//------------------------------------------------------------------------------
inline const zArray<VekJournalUI::Page>& VekJournalUI::GetPages() const
{
    return this->pages;
}

inline int VekJournalUI::GetFirstPage() const
{
    return this->firstPage;
}

inline int VekJournalUI::GetPageCount() const
{
    return this->pageCount;
}

inline bool VekJournalUI::IsLeftArrowShown() const
{
    return this->leftArrowShown;
}

inline bool VekJournalUI::IsRightArrowShown() const
{
    return this->rightArrowShown;
}

inline TextLabel* VekJournalUI::GetTextLabel(int page) const
{
    return this->text[page].get_unsafe();
}

inline Label* VekJournalUI::GetPictureLabel(int page) const
{
    return this->journalBackground[page].get_unsafe();
}

inline Button* VekJournalUI::GetLeftButton() const
{
    return this->leftButton.get_unsafe();
}

inline Button* VekJournalUI::GetRightButton() const
{
    return this->rightButton.get_unsafe();
}

inline Button* VekJournalUI::GetCloseButton() const
{
    return this->closeButton.get_unsafe();
}
}
