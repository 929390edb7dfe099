// One of two source files that define an attribute of the same name: the second
// definition, whichever file the start-up pass reaches second, stops the program.
#include "attr/attributedefinition.h"

namespace
{
const Attr::IntAttributeDefinition first("DuplicateProbe", Attr::ReadOnly, 1);
}
