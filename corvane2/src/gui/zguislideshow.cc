/*
 * Shows a list of pictures one after another by cross-fading two slides. OnShow creates the
 * slides, OnFrame decides when a fade starts and computes both alphas from the server time, and
 * Render passes the colours on to the slides. At the end of a fade the current slide takes over
 * the picture just faded in, and the next slide loads the following one unseen. Pictures must be
 * added before the widget is shown, since OnShow reads the first one for its size.
 */
#include "gui/zguislideshow.h"

#include <algorithm>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "kernel/ztimeserver.h"

void zguislideshow_initcmds(zClass* cl);
z_implement_class(zguislideshow, zGuiSlideShow, "zguiwidget", zguislideshow_initcmds)

zGuiSlideShow::zGuiSlideShow() :
    interval(2.0),
    fadeTime(1.0),
    lastChangeTime(zTimeServer::Instance()->GetTime()),
    fadeStartTime(lastChangeTime),
    fadeFromCurrent(0.0f),
    fadeFromNext(0.0f),
    restart(true),
    loop(true),
    fading(false),
    currentIndex(-1),
    nextIndex(0),
    currentColor(1.0f, 1.0f, 1.0f, 0.0f),
    nextColor(1.0f, 1.0f, 1.0f, 0.0f)
{
}

zGuiSlideShow::~zGuiSlideShow()
{
}

//------------------------------------------------------------------------------
void zGuiSlideShow::SetInterval(double seconds)
{
    z_assert(seconds >= 0);
    this->interval = seconds;
}

void zGuiSlideShow::SetFadeTime(double seconds)
{
    z_assert(seconds >= 0);
    this->fadeTime = seconds;
}

void zGuiSlideShow::AddPicture(const char* brush)
{
    z_assert(brush);
    this->pictures.Append(zString(brush));
}

void zGuiSlideShow::RemoveAllPictures()
{
    this->pictures.Clear();
    // Back to the state before the first fade: no current picture, and the first one up next.
    this->currentIndex = -1;
    this->nextIndex = 0;
}

// With three pictures, 2 is followed by 0 in loop mode and by 2 itself otherwise. An index of -1
// leads to 0 as long as there is a picture.
int zGuiSlideShow::Following(int index) const
{
    if (index + 1 < this->pictures.Size())
    {
        return index + 1;
    }
    return this->loop ? 0 : index;
}

// From the initial -1 and 0 two or more pictures give 0 and 1. Equal indices afterwards mean there
// is nothing further to show, which OnFrame tests when the fade ends.
void zGuiSlideShow::Advance()
{
    this->currentIndex = this->Following(this->currentIndex);
    this->nextIndex = this->Following(this->nextIndex);
}

//------------------------------------------------------------------------------
void zGuiSlideShow::OnShow()
{
    z_assert(this->pictures.Size() > 0);
    this->restart = true;
    zGuiServer* gui = zGuiServer::Instance();
    // The first picture sets the size for the whole show; the slides keep it for the later
    // pictures.
    const vector2 size = gui->ComputeScreenSpaceBrushSize(this->pictures[0].Get());
    this->SetMinSize(size);
    this->SetMaxSize(size);
    zKernelServer* ks = zKernelServer::Instance();
    const char* names[2] = {"currentslide", "nextslide"};
    for (int i = 0; i < 2; i++)
    {
        zGuiSlide* slide = static_cast<zGuiSlide*>(ks->NewNoFail("zguislide", names[i]));
        z_assert(slide);
        slide->SetMinSize(size);
        slide->SetMaxSize(size);
        slide->SetRect(this->rect);
        slide->Show();
        this->refSlides[i].set(slide);
    }
    this->currentColor.set(1.0f, 1.0f, 1.0f, 1.0f);
    this->nextColor.set(1.0f, 1.0f, 1.0f, 0.0f);
}

void zGuiSlideShow::OnHide()
{
    zGuiReleaseChild(this->refSlides[0]);
    zGuiReleaseChild(this->refSlides[1]);
}

void zGuiSlideShow::OnFrame()
{
    // its parent frames every child, hidden or not; a hidden slide show has released its
    // slides (and one whose slides were released by someone else has nothing to show)
    if (!this->shown || 0 == this->pictures.Size())
    {
        return;
    }
    // Fetched with get_unsafe because a missing slide is an expected case here, tested just below.
    zGuiSlide* current = this->refSlides[0].get_unsafe();
    zGuiSlide* next = this->refSlides[1].get_unsafe();
    if (!current || !next)
    {
        return;
    }
    const double t = zTimeServer::Instance()->GetTime();
    if (this->restart)
    {
        this->currentColor.w = 1.0f;
        this->nextColor.w = 0.0f;
        current->SetDefaultBrush("");
        next->SetDefaultBrush(this->pictures[this->nextIndex].Get());
        this->restart = false;
        this->lastChangeTime = t;
    }
    // a cross-fade starts when the picture has stood its interval, or at once while the
    // current slide is still empty; it moves the pictures on once, when it starts
    if (!this->fading && ((this->lastChangeTime + this->interval < t) || current->GetDefaultBrush() == nullptr))
    {
        this->Advance();
        this->fading = true;
        this->fadeStartTime = t;
        // The fade starts from the alphas as they are, so a show resting on its last picture, at 0
        // and 1, does not flicker when the interval runs out again.
        this->fadeFromCurrent = this->currentColor.w;
        this->fadeFromNext = this->nextColor.w;
    }
    if (this->fading)
    {
        // the alphas follow the time since the fade began, not the number of frames
        const double elapsed = t - this->fadeStartTime;
        // A fade time of zero counts as finished at once and avoids the division. With a fade time
        // of 2 and 0.5 elapsed, progress is 0.25, and a fade from 1 and 0 stands at 0.75 and 0.25.
        const float progress = (this->fadeTime > 0.0) ? float(elapsed / this->fadeTime) : 1.0f;
        this->currentColor.w = std::clamp(this->fadeFromCurrent - progress, 0.0f, 1.0f);
        this->nextColor.w = std::clamp(this->fadeFromNext + progress, 0.0f, 1.0f);
        // The exact comparison works because clamp returns the limits themselves.
        if (1.0f == this->nextColor.w && 0.0f == this->currentColor.w)
        {
            this->lastChangeTime = t;
            this->fading = false;
            // The picture faded in moves to the current slide together with full alpha, so the
            // swap cannot be seen. With equal indices nothing is swapped, and the next slide goes
            // on showing the last picture.
            if (this->currentIndex != this->nextIndex)
            {
                current->SetDefaultBrush(this->pictures[this->currentIndex].Get());
                next->SetDefaultBrush(this->pictures[this->nextIndex].Get());
                this->currentColor.w = 1.0f;
                this->nextColor.w = 0.0f;
            }
        }
    }
}

bool zGuiSlideShow::Render()
{
    if (!this->shown || 0 == this->pictures.Size())
    {
        return false;
    }
    if (zGuiSlide* current = this->refSlides[0].get_unsafe())
    {
        // The result is ignored: a slide without a brush has nothing to colour.
        current->SetBrushColor(this->currentColor);
    }
    if (zGuiSlide* next = this->refSlides[1].get_unsafe())
    {
        next->SetBrushColor(this->nextColor);
    }
    return true;
}
