#pragma once
//------------------------------------------------------------------------------
//  Conditions::InsideActivityBubble: holds when the active camera, or the
//  player character, is closer to the condition's entity than
//  "bubbleRadius" (default 10). "not" (default false) inverts it and widens
//  the radius by a fifth, so that the two tests do not flicker at one
//  border. Both values are saved. Main thread only.
//------------------------------------------------------------------------------
#include "story/condition.h"

namespace Conditions
{
class InsideActivityBubble : public Condition
{
    FOUNDATION_DECLARE_CLASS(InsideActivityBubble);

public:
    InsideActivityBubble();

    // "not" and "bubbleRadius", both optional
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // fatal without an entity
    bool Evaluate() override;
    // the base's, then the radius and the not flag
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    bool GetNot() const { return this->notFlag; }
    float GetBubbleRadius() const { return this->bubbleRadius; }
    // for code that asks without a command text
    void SetBubbleRadius(float r) { this->bubbleRadius = r; }

private:
    bool notFlag;
    float bubbleRadius;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::InsideActivityBubble);
