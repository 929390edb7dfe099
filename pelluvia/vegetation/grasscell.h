#pragma once
//------------------------------------------------------------------------------
//  Vegetation::GrassCell: the integer coordinates of a grass cell (i along x,
//  j along z), or of a cell's place in the grass window.
//------------------------------------------------------------------------------

namespace Vegetation
{
struct GrassCell
{
    int i = 0;
    int j = 0;

    bool operator==(const GrassCell& rhs) const = default;
};
}
