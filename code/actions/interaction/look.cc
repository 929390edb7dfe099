/*
 * Carries a marker name and a walk flag to the entity looked at. Execute is not overridden, so the
 * base delivers it.
 */
#include "actions/interaction/look.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::Look, "Actions::Look", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::Look);

namespace Actions
{
//------------------------------------------------------------------------------
Look::Look() :
    markerName(""),
    gotoFirst(false)
{
}

//------------------------------------------------------------------------------
void Look::SetMarkerName(const zString& s)
{
    // Empty is accepted without an assert, because it stands for a look without a close-up.
    this->markerName = s;
}

const zString& Look::GetMarkerName() const
{
    return this->markerName;
}

//------------------------------------------------------------------------------
void Look::SetGoto(bool b)
{
    this->gotoFirst = b;
}

bool Look::GetGoto() const
{
    return this->gotoFirst;
}
}
