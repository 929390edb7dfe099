/*
 * Decides by layer names whether an instance row takes part in loading; IsInActiveLayers settles
 * the rows without layers and leaves the others to MatchLayerList.
 */
#include "loader/layerfilter.h"

#include "attr/frameworkattributes.h"

namespace Loader
{
//------------------------------------------------------------------------------
bool LayerFilter::Load(const zArray<zString>& /*activeLayers*/)
{
    return false;
}

//------------------------------------------------------------------------------
bool LayerFilter::IsInActiveLayers(const Attr::AttributeTable* table, int row, const zArray<zString>& activeLayers)
{
    z_assert(0 != table);
    if (!table->HasColumn(Attr::Layers_))
    {
        return true;
    }
    const zString& layerList = table->GetString(table->GetColumnIndex(Attr::Layers_), row);
    return layerList.IsEmpty() || MatchLayerList(layerList, activeLayers);
}

//------------------------------------------------------------------------------
bool LayerFilter::MatchLayerList(const zString& layerList, const zArray<zString>& activeLayers)
{
    // One shared name is enough: "night;rain" matches the active layers "fog" and "rain" at its
    // second name. With no active layers nothing matches, and a row that names a layer stays out.
    const zArray<zString> names = layerList.Tokenize(";");
    for (int i = 0; i < names.Size(); i++)
    {
        for (int j = 0; j < activeLayers.Size(); j++)
        {
            if (names[i] == activeLayers[j])
            {
                return true;
            }
        }
    }
    return false;
}
}
