#include "actions/fsmaction.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::FSMAction, "Actions::FSMAction", Actions::VekAction);

namespace Actions
{
//------------------------------------------------------------------------------
bool FSMAction::Trigger()
{
    this->Execute();
    return false;
}

void FSMAction::Signal(int)
{
}

void FSMAction::Reset()
{
}

void FSMAction::OnStateLeave()
{
}
}
