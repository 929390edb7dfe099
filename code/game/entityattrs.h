#pragma once
//------------------------------------------------------------------------------
//  An entity's attribute, or a stated value where the entity's template does
//  not have it: the properties and windows read optional attributes so.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "attr/attrid.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "mathlib/vector3.h"
#include "story/commandtext.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace EntityAttrs
{
inline bool BoolOf(const Game::Entity* entity, const Attr::BoolAttributeDefinition& attr, bool missing = false)
{
    return entity->HasAttr(attr) ? entity->GetBool(attr) : missing;
}

// 0 where the entity has not the attribute
inline float FloatOf(const Game::Entity* entity, const Attr::FloatAttributeDefinition& attr)
{
    return entity->HasAttr(attr) ? entity->GetFloat(attr) : 0.0f;
}

// empty where the entity has not the attribute
inline zString StringOf(const Game::Entity* entity, const Attr::StringAttributeDefinition& attr)
{
    return entity->HasAttr(attr) ? entity->GetString(attr) : zString();
}

// the words of a list attribute; none where the entity has not the attribute
inline zArray<zString> ListOf(const Game::Entity* entity, const Attr::StringAttributeDefinition& attr)
{
    return Story::CommandText::SplitList(StringOf(entity, attr));
}

// where the entity stands: the translation of its transform
inline vector3 PositionOf(const Game::Entity* entity)
{
    return entity->GetMatrix44(Attr::Transform).translation();
}

// the id of an attribute the world may not register: an invalid id for a name it does not know
inline Attr::AttrId OptionalAttrId(const char* name)
{
    return Attr::AttrId::IsValidName(name) ? Attr::AttrId(name) : Attr::AttrId();
}
}
