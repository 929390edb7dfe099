/*
 * Keeps the framework's per-frame focus handling from running by overriding the begin-frame step
 * with an empty body that does not call the parent.
 */
#include "properties/character/vekinputproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekInputProperty, "Properties::VekInputProperty", Properties::InputProperty);

namespace Properties
{
//------------------------------------------------------------------------------
VekInputProperty::VekInputProperty()
{
}

VekInputProperty::~VekInputProperty()
{
}

//------------------------------------------------------------------------------
void VekInputProperty::OnBeginFrame()
{
}
}
