#pragma once
//------------------------------------------------------------------------------
//  Loader::LayerFilter: the base of the loaders the loader server runs when a
//  level loads. Instance rows may belong to named layers: the string
//  attribute "_Layers" holds names separated by ";". A level loads only the
//  rows of its active layers, plus every row that belongs to no layer (its
//  table has no "_Layers" column or its value is empty). Names compare
//  exactly, case included.
//------------------------------------------------------------------------------
#include "attr/attributetable.h"
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Loader
{
// No type record of its own: the loaders' records name the root as their parent.
class LayerFilter : public Foundation::RefCounted
{
public:
    //--- virtual operations after the root's --------------------------------------
    // loads what the loader is for from the rows of the active layers; the base loads nothing
    virtual bool Load(const zArray<zString>& activeLayers);

    // whether the table's row is loaded with these layers active
    static bool IsInActiveLayers(const Attr::AttributeTable* table, int row, const zArray<zString>& activeLayers);
    // whether one of the ";"-separated names of layerList is an active layer
    static bool MatchLayerList(const zString& layerList, const zArray<zString>& activeLayers);
};
}
