#pragma once
// Attributes of the test plug-in library. No test includes this header: the tests find
// them by name only, so their definitions must have run when the library was loaded.
#include "attr/attributedefinition.h"

namespace AttrPlugin
{
extern const Attr::FloatAttributeDefinition LampBrightness;
}
