/*
 * Looks a name up among the attribute definitions and stops the program when none matches.
 */
#include "attr/attrid.h"

#include "kernel/zlog.h"

namespace Attr
{
AttrId::AttrId(const zString& name) :
    defPtr(AttributeDefinitionBase::FindByName(name))
{
    if (0 == this->defPtr)
    {
        FatalError("AttrId::AttrId(): invalid attribute name '%s'\n", name.Get());
    }
}
}
