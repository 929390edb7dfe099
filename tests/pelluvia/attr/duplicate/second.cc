/*
 * Defines a string attribute under a name that first.cc uses for an int, so the clash does not
 * depend on the type.
 */
#include "attr/attributedefinition.h"

namespace
{
const Attr::StringAttributeDefinition second("DuplicateProbe", Attr::ReadOnly, zString("two"));
}
