/*
 * Keeps one attribute per id in a dictionary; HasAttr is the question to ask before GetAttr, which
 * stops the program when the id is missing.
 */
#include "attr/attributecontainer.h"

#include "kernel/zlog.h"

namespace Attr
{
AttributeContainer::AttributeContainer()
{
}

bool AttributeContainer::HasAttr(const AttrId& attrId) const
{
    // an invalid id cannot be compared with the stored ones; it is simply not here
    return attrId.IsValid() && this->attrs.Contains(attrId);
}

const Attribute& AttributeContainer::GetAttr(const AttrId& attrId) const
{
    z_assert(attrId.IsValid());
    if (!this->attrs.Contains(attrId))
    {
        FatalError("Attr::AttributeContainer::GetAttr(): attr '%s' not found!", attrId.GetName().Get());
    }
    return this->attrs[attrId];
}

void AttributeContainer::SetAttr(const Attribute& attr)
{
    if (this->attrs.Contains(attr.GetAttrId()))
    {
        // Assigning through SetValue keeps the stored id and applies its type check; overwriting
        // the whole attribute would let a wrongly typed value in.
        this->attrs[attr.GetAttrId()].SetValue(attr.GetValue());
    }
    else
    {
        this->attrs.Add(attr.GetAttrId(), attr);
    }
}

void AttributeContainer::Clear()
{
    this->attrs.Clear();
}
}
