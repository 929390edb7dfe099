#pragma once
//------------------------------------------------------------------------------
//  zGuiSlideShow: pictures (brush names) shown one after the other, each
//  for an interval, with a cross-fade between two slide widgets: slide 0
//  holds the current picture, slide 1 the next one fading in over it.
//
//  The fade runs on the time server's clock (the fade time, 1 second by
//  default), so it takes as long at any frame rate, and each cross-fade
//  moves the pictures on by exactly one. The slides are created under the
//  kernel's current object when the show is shown and released when it is
//  hidden; they draw themselves, the show only sets their colours.
//------------------------------------------------------------------------------
#include "gui/zguislide.h"
#include "gui/zguiwidget.h"
#include "kernel/zref.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zGuiSlideShow : public zGuiWidget
{
public:
    zGuiSlideShow();
    ~zGuiSlideShow() override;

    bool Render() override;
    // at least one picture must be set
    void OnShow() override;
    void OnHide() override;
    // steps the show on; the widget's frame work is not done
    void OnFrame() override;

    // seconds each picture stays before the next cross-fade; not negative
    void SetInterval(double seconds);
    double GetInterval() const { return this->interval; }
    // seconds a cross-fade takes; not negative (0: the pictures change at once)
    void SetFadeTime(double seconds);
    double GetFadeTime() const { return this->fadeTime; }
    // wrap to the first picture after the last
    void SetLoopMode(bool b) { this->loop = b; }
    bool GetLoopMode() const { return this->loop; }
    void AddPicture(const char* brush);
    void RemoveAllPictures();
    int GetNumPictures() const { return this->pictures.Size(); }

    int GetCurrentIndex() const { return this->currentIndex; }
    int GetNextIndex() const { return this->nextIndex; }
    const vector4& GetCurrentColor() const { return this->currentColor; }
    const vector4& GetNextColor() const { return this->nextColor; }
    // slide 0 (current) or 1 (next) while shown, else null
    zGuiSlide* GetSlide(int i) const { return this->refSlides[i].get_unsafe(); }

private:
    // both indices one picture on (wrapping when looping, else staying at the last)
    void Advance();
    // one index one picture on
    int Following(int index) const;

    zRef<zGuiSlide> refSlides[2];
    zArray<zString> pictures;
    double interval;
    double fadeTime;
    double lastChangeTime;
    // when the running cross-fade began, and the alphas it began from
    double fadeStartTime;
    float fadeFromCurrent;
    float fadeFromNext;
    bool restart;
    bool loop;
    bool fading;
    int currentIndex;
    int nextIndex;
    vector4 currentColor;
    vector4 nextColor;
};
