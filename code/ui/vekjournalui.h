#pragma once
//------------------------------------------------------------------------------
//  UI::VekJournalUI: the journal, a book of two facing pages, one journal
//  entry per page: text alone, text with a picture above or below it, or a
//  picture alone. It opens on the newest pair (an odd count shows the newest
//  entry alone on the left page) and pages back and forth two entries at a
//  step.
//
//  So far the window is its state only: whether it is open, the two page
//  records with their layouts, the first entry shown, the entry count and
//  which arrows show. It draws nothing yet ("gui/logbuch" comes later); the
//  journal manager, the game state and the windows that open, close and page
//  it already talk to it as they will to the drawn window.
//
//  While open the game state is Journal. Made by the journal manager through
//  Create (not creatable by name); a singleton. Main thread only.
//------------------------------------------------------------------------------
#include "ui/window.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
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

    // an open journal is closed first; then the pages are refreshed and the game state is Journal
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

private:
    static VekJournalUI* Singleton;

    // the pages from firstPage on, then the arrows
    void BuildPages();
    // the arrows of an open journal
    void UpdateArrows();

    bool open;               // the journal's own state: the drawn window comes later
    zArray<Page> pages;      // the left page, then the right page
    int firstPage;           // the entry on the left page
    int pageCount;           // the journal manager's entry count at the last refresh
    bool leftArrowShown;     // "LeftScroll"
    bool rightArrowShown;    // "RightScroll"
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
}
