/*
 * Defines a read-write float attribute with the default 0.75 as a namespace-scope object.
 */
#include "pluginattributes.h"

namespace AttrPlugin
{
// The extern declaration in the header gives this const object external linkage.
const Attr::FloatAttributeDefinition LampBrightness("LampBrightness", Attr::ReadWrite, 0.75f);
}
