#pragma once
// The start of every test that draws the sample's own content: the framework opened on the
// built data folder, and the windowed display mode those tests open.
#include "gfx2/zdisplaymode2.h"

class zLogHandler;
namespace Foundation
{
class Server;
}

namespace sampletest
{
// A framework server opened on the built sample data folder ("home:"), with its scripts in
// "home:export/scripts/" and its log going to log; null (and nothing left open) when it fails.
Foundation::Server* OpenSampleFoundation(zLogHandler* log);

// A windowed display mode of width x height pixels.
zDisplayMode2 WindowedMode(int width, int height);
// the size of the window the tests of the whole frame draw into
constexpr int WindowWidth = 320;
constexpr int WindowHeight = 240;
}
