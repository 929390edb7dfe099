/*
 * Defines an empty property whose presence alone marks the entity carrying it.
 */
#include "properties/character/vekpcproperty.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::VekPCProperty, "Properties::VekPCProperty", Game::Property);

namespace Properties
{
VekPCProperty::VekPCProperty()
{
}

VekPCProperty::~VekPCProperty()
{
}
}
