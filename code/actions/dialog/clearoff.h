#pragma once
//------------------------------------------------------------------------------
//  Actions::ClearOff: clears the off-voice text (closes it, stops its speech,
//  frees the off-voice for the next text), handed as a message to the
//  off-voice manager. Harmless when nothing is shown.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ClearOff : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ClearOff);
    MESSAGE_DECLARE_ID;

public:
    ClearOff();
    ~ClearOff() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ClearOff);
