#include "ui/vekjournalui.h"

#include "kernel/zassert.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekjournalmanager.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekJournalUI, "UI::VekJournalUI", UI::Window);

namespace UI
{
namespace
{
// the interface sounds' category
const int InterfaceSounds = 7;

void PlayInterfaceSound(const char* cue)
{
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PlaySound(InterfaceSounds, cue, 0.0f, 0);
    }
}

// entry i of the journal manager as a page
VekJournalUI::Page PageOf(int index)
{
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
    rightArrowShown(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
    this->SetResourceName("gui/logbuch");
}

//------------------------------------------------------------------------------
VekJournalUI::~VekJournalUI()
{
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
void VekJournalUI::Open()
{
    if (this->open)
    {
        this->Close();
    }
    this->open = true;
    this->Refresh();
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::Journal, false);
    }
}

//------------------------------------------------------------------------------
void VekJournalUI::Close()
{
    if (!this->open)
    {
        return;
    }
    this->open = false;
    this->leftArrowShown = false;
    this->rightArrowShown = false;
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                              Managers::UserInteraction::Journal);
    }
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
        PlayInterfaceSound("OK Button");
        if (Managers::VekJournalManager::HasInstance())
        {
            Managers::VekJournalManager::Instance()->CloseJournal();
        }
        else
        {
            this->Close();
        }
    }
    else if ((name == "Left") || (name == "Right"))
    {
        PlayInterfaceSound("Allgemeiner Button");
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
        this->firstPage = 0;
        this->UpdateArrows();
        return;
    }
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
            // a name ending in neither digit is shown as one ending in '1'
            return (picture.IsValid() && ('2' == picture[picture.Length() - 1])) ? PictureBelow : PictureAbove;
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
    this->pages.Clear();
    this->pages.Append(PageOf(this->firstPage));
    if (this->firstPage + 1 < this->pageCount)
    {
        Page right = PageOf(this->firstPage + 1);
        right.picture.Substitute("links", "rechts");
        this->pages.Append(right);
    }
    this->UpdateArrows();
}

//------------------------------------------------------------------------------
void VekJournalUI::UpdateArrows()
{
    this->leftArrowShown = this->open && (this->firstPage > 1);
    this->rightArrowShown = this->open && (this->firstPage + 2 < this->pageCount);
}
}
