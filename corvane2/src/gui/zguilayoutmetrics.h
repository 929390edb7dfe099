#pragma once
//------------------------------------------------------------------------------
//  The measures the engine's own windows lay out with, one value for all of
//  them, so the windows keep one look.
//------------------------------------------------------------------------------

namespace zGuiLayoutMetrics
{
// the gap between a form's children and between them and the form's edges, as a share of the
// display
constexpr float Gap = 0.005f;
// the colour adjust layouts were drawn for a 640 x 480 display; sizes and gaps scale from there
constexpr float DesignWidth = 640.0f;
constexpr float DesignHeight = 480.0f;
}
