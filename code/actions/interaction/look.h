#pragma once
//------------------------------------------------------------------------------
//  Actions::Look: its entity is looked at: the action goes as a message to
//  the entity, whose look property shows the look-at text or, given a
//  marker, starts a close-up there (walking to it first when "goto" says
//  so). The marker and the goto flag are set by whoever makes the action (a
//  close-up); neither is an argument nor saved. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class Look : public VekAction
{
    FOUNDATION_DECLARE_CLASS(Look);
    MESSAGE_DECLARE_ID;

public:
    Look();

    // the marker entity's name of a close-up, empty for none
    void SetMarkerName(const zString& s);
    const zString& GetMarkerName() const;
    // walk to the close-up first; false unless set (a look from a click does not walk to a
    // close-up: only a close-up started by the story asks for the walk)
    void SetGoto(bool b);
    bool GetGoto() const;

private:
    zString markerName;
    bool gotoFirst;
};
}
FOUNDATION_REGISTER_CLASS(Actions::Look);
