#pragma once
//------------------------------------------------------------------------------
//  UI::ProgressBar: a label that shows a fraction from 0 to 1.
//
//  The full size of the bar is its size as created. A smaller fraction
//  shrinks the shape along one or both axes and crops the texture to match,
//  so the texture never looks squeezed; the shrunken shape stays against the
//  side it is aligned to ("ysGuiHAlignment", "ysGuiVAlignment") or in the
//  middle. At 0 the bar is hidden. A text label, when given, shows the
//  fraction as a percentage. Every SetProgress posts "PB_PROGRESS".
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/rectangle.h"
#include "mathlib/vector3.h"
#include "ui/label.h"

namespace UI
{
class TextLabel;

class ProgressBar : public Label
{
    FOUNDATION_DECLARE_CLASS(ProgressBar);

public:
    // "ysGuiProgressDirection"
    enum Direction
    {
        Horizontal = 0,
        Vertical = 1,
        Both = 2,
        InvalidDirection = 3,
    };

    ProgressBar();

    // the full size taken, direction and alignments read (all three required), progress 0
    void OnCreate(Element* parent) override;
    // lets go of the percentage label
    void OnDestroy() override;
    // the full size, the progress and the alignments; fatal for a target that is no progress bar
    void CopyValuesTo(Element* target) override;

    // fatal outside 0 to 1
    void SetProgress(float p);
    float GetProgress() const;
    void SetPercentageLabel(TextLabel* label);
    TextLabel* GetPercentageLabel() const;

    int GetDirection() const;
    int GetHAlignment() const;
    int GetVAlignment() const;

    static Direction StringToDirection(const zString& name);

private:
    float progress;
    vector3 fullScale;
    rectangle fullRect;
    int direction;
    int vAlignment;
    int hAlignment;
    Ptr<TextLabel> percentageLabel;
};

//------------------------------------------------------------------------------
inline float ProgressBar::GetProgress() const
{
    return this->progress;
}

inline TextLabel* ProgressBar::GetPercentageLabel() const
{
    return this->percentageLabel.get_unsafe();
}

inline int ProgressBar::GetDirection() const
{
    return this->direction;
}

inline int ProgressBar::GetHAlignment() const
{
    return this->hAlignment;
}

inline int ProgressBar::GetVAlignment() const
{
    return this->vAlignment;
}
}
FOUNDATION_REGISTER_CLASS(UI::ProgressBar);
