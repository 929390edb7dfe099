#pragma once
//------------------------------------------------------------------------------
//  Actions::StopVisualEffect: ends a running visual effect. "effect"
//  (required) is the effect's name; the first effect of that name in the
//  effect server's list is removed (and ended, unless it has finished
//  already). Only that one: two effects of one name need two actions. No
//  effect of the name: nothing. Prints nothing.
//
//  Saves the effect's name after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class StopVisualEffect : public VekAction
{
    FOUNDATION_DECLARE_CLASS(StopVisualEffect);
    MESSAGE_DECLARE_ID;

public:
    StopVisualEffect();
    ~StopVisualEffect() override;

    void Execute() override;
    // the name non-empty
    void AssertValid() override;
    // "effect", required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // refuses an empty text
    void SetVisualEffect(const zString& s);
    const zString& GetVisualEffect() const;

private:
    zString visualEffect;
};
}
FOUNDATION_REGISTER_CLASS(Actions::StopVisualEffect);
