#pragma once
//------------------------------------------------------------------------------
//  Story::MarkupValue: a text made safe as an attribute value of the
//  validation log's XML-like section names. Ids, titles and speakers are
//  written by designers and may hold quotes or angle brackets that would cut
//  a section name short.
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace Story
{
// "&", "<", ">", "'" and '"' as their entities
zString MarkupValue(const zString& text);
}
