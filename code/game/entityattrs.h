#pragma once
//------------------------------------------------------------------------------
//  An entity's attribute, or a stated value where the entity's template does
//  not have it: the properties and windows read optional attributes so.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/entity.h"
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
}
