#pragma once
//------------------------------------------------------------------------------
//  UI::DirectoryLister: a scrolling tree of entries, as the quest log shows
//  its quests and their tasks.
//
//  Its parts are a hidden template entry ("DirectoryFrame"), whose clones
//  are the entries, a list rectangle ("ListRect") that is the visible area,
//  a highlight ("HighlightLabel") put on the selected entry, and two
//  sliders that scroll the rows. Selecting a different entry posts
//  "UI_DLITEM_SEL"; folding away the selected entry moves the selection to
//  its nearest visible ancestor.
//
//  The horizontal slider steps by the template's width, a whole row's
//  length, as the vertical one steps by its height, a whole row. A slider
//  with nothing to scroll shows no knob.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/matrix44.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector2.h"
#include "ui/control.h"
#include "ui/directoryframe.h"
#include "ui/slider.h"
#include "util/zfixedarray.h"

namespace UI
{
class DirectoryLister : public Control
{
    FOUNDATION_DECLARE_CLASS(DirectoryLister);

public:
    DirectoryLister();
    // fatal while it still holds its sliders (OnDestroy was not run)
    ~DirectoryLister() override;

    // finds its parts, sets the sliders up to the list area
    void OnCreate(Element* parent) override;
    void OnDestroy() override;
    // scrolls and lays the entries out
    void OnFrame() override;
    // keeps the selection visible and puts the highlight on it
    void OnRender() override;
    // selects the entry under the position
    bool OnLeftButtonUp(const vector2& pos) override;

    // a clone of the template named name, below parent (null: a top-level entry)
    DirectoryFrame* CreateDirectoryFrame(const zString& name, DirectoryFrame* parent);
    void SetSelectedFrame(DirectoryFrame* frame);
    DirectoryFrame* GetSelectedFrame() const;
    DirectoryFrame* GetTemplateFrame() const;
    // 0 the horizontal, 1 the vertical slider
    Slider* GetSlider(int i) const;
    float GetSliderStep(int i) const;
    int GetFirstEntry() const;

private:
    // true when the sliders moved since the last update
    bool UpdateContent();

    int firstEntry;
    Ptr<DirectoryFrame> templateFrame;
    Ptr<DirectoryFrame> selectedFrame;
    Ptr<Element> highlight;
    Ptr<Element> listRect;
    zFixedArray<Ptr<Slider>> slider;
    float sliderSteps[2];
    vector2 lastSliderValue;
    matrix44 contentTransform;
    rectangle listArea;
};

//------------------------------------------------------------------------------
inline DirectoryFrame* DirectoryLister::GetSelectedFrame() const
{
    return this->selectedFrame.get_unsafe();
}

inline DirectoryFrame* DirectoryLister::GetTemplateFrame() const
{
    return this->templateFrame.get_unsafe();
}

inline Slider* DirectoryLister::GetSlider(int i) const
{
    return this->slider.Size() > i ? this->slider[i].get_unsafe() : 0;
}

inline float DirectoryLister::GetSliderStep(int i) const
{
    return this->sliderSteps[i];
}

inline int DirectoryLister::GetFirstEntry() const
{
    return this->firstEntry;
}
}
FOUNDATION_REGISTER_CLASS(UI::DirectoryLister);
