#pragma once
//------------------------------------------------------------------------------
//  Attr::AttributeContainer: a small keyed set of loose attributes, at most one
//  value per attribute id, typed by the id's definition.
//
//  The pairs live in a dictionary sorted lazily by id, that is by definition
//  address: iterating GetAttrs after a lookup visits the attributes in an
//  order that is stable for the process and means nothing else. Nothing may
//  rely on it (not insertion order, not names).
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "util/zdictionary.h"

namespace Attr
{
class AttributeContainer
{
public:
    AttributeContainer();

    // the attributes, for iteration (see the order rule above)
    const zDictionary<AttrId, Attribute>& GetAttrs() const;
    // false for an id the container does not hold, also for an invalid id
    bool HasAttr(const AttrId& attrId) const;
    // the stored attribute; fatal for an invalid id or one the container does not hold
    const Attribute& GetAttr(const AttrId& attrId) const;
    // adds the attribute, or replaces the value of the one with its id (the
    // value type must match the stored one's; fatal otherwise, value unchanged)
    void SetAttr(const Attribute& attr);
    // removes every attribute
    void Clear();

private:
    zDictionary<AttrId, Attribute> attrs;   // id to attribute; the key equals the attribute's own id
};

//------------------------------------------------------------------------------
inline const zDictionary<AttrId, Attribute>& AttributeContainer::GetAttrs() const
{
    return this->attrs;
}
}
