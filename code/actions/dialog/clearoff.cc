#include "actions/dialog/clearoff.h"

#include "managers/story/vekoffmanager.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::ClearOff, "Actions::ClearOff", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::ClearOff);

namespace Actions
{
//------------------------------------------------------------------------------
ClearOff::ClearOff()
{
}

ClearOff::~ClearOff()
{
}

//------------------------------------------------------------------------------
void ClearOff::Execute()
{
    Managers::VekOffManager::Instance()->HandleMessage(this);
}
}
