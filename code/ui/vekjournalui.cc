/*
 * Shows the journal manager's entries as a two-page book. The page state (pages, firstPage,
 * pageCount and the arrow flags) is worked out even when nothing can be drawn, while the canvas
 * elements are used only once LookUpElements has found them all. Open finds the elements and calls
 * Refresh, which picks the newest pair; BuildPages then copies up to two entries, UpdateArrows
 * sets the arrows and LayoutPages fills the labels. OnEvent turns pages by moving firstPage and
 * running BuildPages again. Close drops the elements, closes the window and gives the game state
 * back.
 */
#include "ui/vekjournalui.h"

#include "application/vekapp.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/story/vekjournalmanager.h"
#include "managers/story/vekoffmanager.h"
#include "ui/button.h"
#include "ui/interfaceaudio.h"
#include "ui/server.h"
#include "ui/textlabel.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekJournalUI, "UI::VekJournalUI", UI::Window);

namespace UI
{
const float VekJournalUI::PageX[2] = {0.31f, 0.7f};

namespace
{
// the journal's letters
const char* const JournalTypeFace = "Times New Roman";
const int JournalFontHeight = 22;
// a text label's height on a page with a picture, and on a page of text alone
const float HalfPageHeight = 3.2f;
const float FullPageHeight = 6.69f;

// entry i of the journal manager as a page
VekJournalUI::Page PageOf(int index)
{
    // The manager is used unchecked, so a caller must know that it exists and that the index is
    // below its entry count. Refresh gets here only with a nonzero count, OnEvent only after
    // HasInstance and its range test.
    const Managers::VekJournalManager::Entry entry = Managers::VekJournalManager::Instance()->GetEntry(index);
    VekJournalUI::Page page;
    page.text = entry.text;
    page.picture = entry.backgroundTexture;
    page.hasPicture = entry.numPictures >= 1;
    page.layout = VekJournalUI::LayoutOf(entry.backgroundTexture, entry.numPictures);
    return page;
}
}

VekJournalUI* VekJournalUI::Singleton = 0;

//------------------------------------------------------------------------------
VekJournalUI::VekJournalUI() :
    open(false),
    firstPage(0),
    pageCount(0),
    leftArrowShown(false),
    rightArrowShown(false),
    textColor(0.0f, 0.0f, 0.0f, 1.0f),
    elementsFound(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/logbuch");
}

//------------------------------------------------------------------------------
VekJournalUI::~VekJournalUI()
{
    // In a destructor this resolves to this class's own Close, which returns at once for a closed
    // journal. It runs while Singleton is still set.
    this->Close();
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekJournalUI* VekJournalUI::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekJournalUI::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  A remark of Tobin's still under way ends and the inventory bar goes: the
//  book is what the player reads now, and the remark's letters or the bar
//  would lie over its pages.
//------------------------------------------------------------------------------
void VekJournalUI::Open()
{
    // Opening an open journal starts over: the Close gives the game state back and drops the
    // elements, and the rest of Open takes both again and returns to the newest pair.
    if (this->open)
    {
        this->Close();
    }
    // Must be set before Refresh, since UpdateArrows shows no arrow while the flag is false.
    this->open = true;
    if (Managers::VekOffManager::HasInstance())
    {
        Managers::VekOffManager::Instance()->ClearOff();
    }
    if (Managers::VekInventoryManager::HasInstance())
    {
        Managers::VekInventoryManager::Instance()->MakeWayForWindow();
    }
    if (Server::HasInstance())
    {
        // The canvas is asserted in LookUpElements, so the window opens first. If a part is
        // missing, the window is shut again but the journal still counts as open, with its pages
        // and game state kept.
        Window::Open();
        this->LookUpElements();
    }
    // Comes after the lookup: LayoutPages returns early without elements, so the other order would
    // leave the labels unfilled.
    this->Refresh();
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::Journal, false);
    }
}

//------------------------------------------------------------------------------
void VekJournalUI::Close()
{
    // A second Close must not reach ResetGameState again, as the journal no longer holds that
    // state.
    if (!this->open)
    {
        return;
    }
    this->open = false;
    this->leftArrowShown = false;
    this->rightArrowShown = false;
    this->ForgetElements();
    // The qualified call asks for the window's state. The journal's own IsOpen already answers
    // false here and would leave the window standing. The window may also be shut already, when
    // there was no UI server or a part was missing.
    if (Window::IsOpen())
    {
        Window::Close();
    }
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                              Managers::UserInteraction::Journal);
    }
}

//------------------------------------------------------------------------------
void VekJournalUI::ForgetElements()
{
    // Falls together with the pointers: UpdateArrows and LayoutPages test only this flag before
    // they dereference them.
    this->elementsFound = false;
    this->closeButton = nullptr;
    this->leftButton = nullptr;
    this->rightButton = nullptr;
    for (int i = 0; i < 2; i++)
    {
        this->journalBackground[i] = nullptr;
        this->text[i] = nullptr;
    }
}

//------------------------------------------------------------------------------
//  The letters are bold on both pages; italic except on the narrow screen.
//------------------------------------------------------------------------------
void VekJournalUI::LookUpElements()
{
    Canvas* canvas = this->GetCanvas();
    z_assert(canvas);
    // An element of the wrong type is treated like a missing one, which is what makes the static
    // casts below valid.
    auto find = [canvas](const char* name, const Foundation::Rtti& type) -> Element* {
        Element* e = canvas->FindChildElement(name);
        return (e && e->IsA(type)) ? e : nullptr;
    };
    this->closeButton = static_cast<Button*>(find("Button", Button::RTTI));
    this->leftButton = static_cast<Button*>(find("LeftScroll", Button::RTTI));
    this->rightButton = static_cast<Button*>(find("RightScroll", Button::RTTI));
    this->journalBackground[0] = static_cast<Label*>(find("BackgroundLeft", Label::RTTI));
    this->journalBackground[1] = static_cast<Label*>(find("BackgroundRight", Label::RTTI));
    this->text[0] = static_cast<TextLabel*>(find("TextLeft", TextLabel::RTTI));
    this->text[1] = static_cast<TextLabel*>(find("TextRight", TextLabel::RTTI));
    const bool complete = this->closeButton.isvalid() && this->leftButton.isvalid() && this->rightButton.isvalid() &&
                          this->journalBackground[0].isvalid() && this->journalBackground[1].isvalid() &&
                          this->text[0].isvalid() && this->text[1].isvalid();
    // All seven parts or none: one missing arrow is enough to leave the whole journal undrawn, so
    // later code needs no check for each part.
    if (!complete)
    {
        // the journal keeps its pages undrawn rather than stopping the game
        LogPrintf("VekJournalUI: '%s' lacks one of its parts: the journal is not drawn\n",
                  this->GetResourceName().Get());
        this->ForgetElements();
        Window::Close();
        return;
    }
    this->closeButton->SetVisible(true);

    // Only a width of exactly 800 counts as narrow; any other width, or no application instance,
    // gives italic letters.
    const bool narrow = Application::VekApp::HasInstance() &&
                        (800 == Application::VekApp::Instance()->GetDisplayMode().GetWidth());
    for (int i = 0; i < 2; i++)
    {
        // Read before LayoutPage first rescales the label. Each later layout starts from this
        // stored size, so the reduction for a picture page does not add up from one page turn to
        // the next.
        this->fullPageScale[i] = this->text[i]->GetScale();
        Util::TextRenderer* renderer = this->text[i]->GetTextRenderer();
        renderer->SetFontHeight(JournalFontHeight);
        renderer->SetWeight(zFontDesc::Bold);
        renderer->SetHAlignment(Util::TextRenderer::Left);
        renderer->SetVAlignment(Util::TextRenderer::Top);
        renderer->SetItalic(!narrow);
        this->text[i]->SetColor(this->textColor);
        renderer->SetTypeFace(JournalTypeFace);
        renderer->SetBorder(0.01f, 0.01f, 0.01f, 0.01f);
    }
    this->elementsFound = true;
}

//------------------------------------------------------------------------------
bool VekJournalUI::IsOpen() const
{
    return this->open;
}

//------------------------------------------------------------------------------
//  The journal manager may be gone while a handler still holds the window:
//  then the journal is closed and turns no pages.
//------------------------------------------------------------------------------
void VekJournalUI::OnEvent(Event* e)
{
    z_assert(e);
    const zString& name = e->GetEventName();
    if (name == "Close")
    {
        InterfaceAudio::Play("OK Button");
        if (Managers::VekJournalManager::HasInstance())
        {
            // With a manager present the window does not close itself here but leaves it to
            // CloseJournal; the direct Close is for when the manager is gone.
            Managers::VekJournalManager::Instance()->CloseJournal();
        }
        else
        {
            this->Close();
        }
    }
    else if ((name == "Left") || (name == "Right"))
    {
        InterfaceAudio::Play("Allgemeiner Button");
        // Steps of two keep firstPage even. With 5 entries the book opens at 4, and Left goes to 2
        // and then 0; another Left gives -2 and is refused, as is Right from 4, since 6 is not
        // below 5. The button sound plays even when no page turns.
        const int step = (name == "Left") ? -2 : 2;
        const int target = this->firstPage + step;
        if ((target >= 0) && (target < this->pageCount) && Managers::VekJournalManager::HasInstance())
        {
            this->firstPage = target;
            this->BuildPages();
        }
    }
}

//------------------------------------------------------------------------------
//  A journal without entries shows two empty pages: the manager gives every
//  game its first entry when it starts, but a window refreshed before that
//  must not read an entry that is not there.
//------------------------------------------------------------------------------
void VekJournalUI::Refresh()
{
    this->pages.Clear();
    this->pageCount = Managers::VekJournalManager::HasInstance()
                          ? Managers::VekJournalManager::Instance()->GetNumEntries()
                          : 0;
    if (0 == this->pageCount)
    {
        // BuildPages is passed by because it reads the entry at firstPage without asking whether
        // there is one. With both numbers 0 the arrow tests fail, and LayoutPages hides the labels
        // and finds no page to fill.
        this->firstPage = 0;
        this->UpdateArrows();
        this->LayoutPages();
        return;
    }
    // The start is even in both cases: 5 entries give 4, so the last stands alone on the left, and
    // 6 entries also give 4, showing entries 4 and 5.
    this->firstPage = (this->pageCount % 2) ? (this->pageCount - 1) : (this->pageCount - 2);
    this->BuildPages();
}

//------------------------------------------------------------------------------
int VekJournalUI::LayoutOf(const zString& picture, int numTex)
{
    switch (numTex)
    {
        case 0:
            return TextOnly;
        case 1:
        {
            // the texture's file extension is no part of its name; a name ending in neither
            // digit is shown as one ending in '1'
            zString name = picture;
            const int dot = name.FindCharIndex('.', 0);
            const int slash = name.FindCharIndex('/', 0);
            // The dot must come after the slash, or a dot in a folder name would be taken for the
            // start of an extension: "a.b/page2" stays whole and ends in '2', while
            // "dir/page2.dds" loses its ending first. Both give PictureBelow.
            if ((dot > 0) && (dot > slash) && (name.GetExtension().IsValid()))
            {
                name.StripExtension();
            }
            // The validity test comes first because an empty name has no last character to index;
            // it gives PictureAbove.
            return (name.IsValid() && ('2' == name[name.Length() - 1])) ? PictureBelow : PictureAbove;
        }
        case 2:
            return PictureOnly;
        default:
            FatalError("VekJournalUI::GetJournalTextFromManager invalid numTex!");
            return TextOnly;
    }
}

//------------------------------------------------------------------------------
void VekJournalUI::BuildPages()
{
    // Needs at least one entry and firstPage below pageCount, as the left page is read
    // unconditionally.
    this->pages.Clear();
    this->pages.Append(PageOf(this->firstPage));
    // False when the left page holds the last entry, for example firstPage 4 of 5; pages then has
    // one element and the right side stays blank.
    if (this->firstPage + 1 < this->pageCount)
    {
        Page right = PageOf(this->firstPage + 1);
        // A name without "links" stays as it is. The layout was already chosen in PageOf, from the
        // name before this change.
        right.picture.Substitute("links", "rechts");
        this->pages.Append(right);
    }
    this->UpdateArrows();
    this->LayoutPages();
}

//------------------------------------------------------------------------------
void VekJournalUI::UpdateArrows()
{
    // With 5 entries and firstPage 2 both arrows show (2 > 1 and 4 < 5); at 4 only the left one
    // does. The flags are set even without elements, for the getters.
    this->leftArrowShown = this->open && (this->firstPage > 1);
    this->rightArrowShown = this->open && (this->firstPage + 2 < this->pageCount);
    if (this->elementsFound)
    {
        this->leftButton->SetVisible(this->leftArrowShown);
        this->leftButton->OnRender();
        this->rightButton->SetVisible(this->rightArrowShown);
        this->rightButton->OnRender();
    }
}

//------------------------------------------------------------------------------
void VekJournalUI::LayoutPages()
{
    if (!this->elementsFound)
    {
        return;
    }
    // LayoutPage only ever shows labels, so both sides are hidden first. Otherwise the text of the
    // last pair would stay on a page that now has only a picture, or no entry.
    for (int i = 0; i < 2; i++)
    {
        this->journalBackground[i]->SetVisible(false);
        this->text[i]->SetVisible(false);
    }
    // BuildPages appends at most two pages, so i also stays within the two-element label arrays.
    for (int i = 0; i < this->pages.Size(); i++)
    {
        this->LayoutPage(i);
    }
    // Runs for every page whatever its layout: the label of a text-only page gets its texture too
    // but stays hidden.
    for (int i = 0; i < this->pages.Size(); i++)
    {
        this->journalBackground[i]->SetTexture(this->pages[i].picture);
        this->journalBackground[i]->OnRender();
    }
    Window::OnRender();
}

//------------------------------------------------------------------------------
void VekJournalUI::LayoutPage(int page)
{
    const Page& p = this->pages[page];
    TextLabel* label = this->text[page];
    Label* picture = this->journalBackground[page];
    const vector3& full = this->fullPageScale[page];
    switch (p.layout)
    {
        case TextOnly:
            // Set explicitly, because the label may still have the reduced height of an earlier
            // picture page.
            label->SetScale(full);
            label->SetScreenPosition(vector2(PageX[page], 0.47f));
            break;
        case PictureAbove:
        case PictureBelow:
            // Only the height shrinks, to about 0.478 of the stored one: 0.6 becomes about 0.287.
            // The larger y lies lower on the screen, so 0.624 puts the text under a picture above
            // it and 0.325 over one below it.
            label->SetScale(vector3(full.x, full.y * HalfPageHeight / FullPageHeight, full.z));
            label->SetScreenPosition(vector2(PageX[page], (PictureAbove == p.layout) ? 0.624f : 0.325f));
            break;
        case PictureOnly:
            break;
        default:
            FatalError("VekJournalUI::LayoutPage Invalid layout index given!");
            return;
    }
    if (PictureOnly != p.layout)
    {
        label->SetText(p.text);
        label->SetVisible(true);
        label->OnRender();
    }
    if (TextOnly != p.layout)
    {
        picture->SetTexture(p.picture);
        picture->SetVisible(true);
        picture->OnRender();
    }
}
}
