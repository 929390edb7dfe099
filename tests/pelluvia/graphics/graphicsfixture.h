#pragma once
// The graphics level and its entities over a running engine: a Foundation server opened on an
// empty program folder, "gfxlib:" pointed at the test's own folder of object scripts, and an
// open resource manager. The graphics server's clock, frame id and current level are the
// fixture's to set (through the server link).
#include <string>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "foundation/server.h"
#include "graphics/entity.h"
#include "graphics/level.h"
#include "graphics/resourcemanager.h"
#include "mathlib/bbox3.h"
#include "mathlib/vector3.h"
#include "support/capturinglog.h"

namespace gfxtest
{
// Keeps what the engine prints; with echo set it also writes it to standard output, where a
// death test's child can show it.
class EchoLog : public testenv::CapturingLog
{
public:
    void Print(const char* msg, va_list args) override;
    bool echo = false;
};

class GraphicsTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // an object script "gfxlib:<name>.z2" of a transform node whose body is body
    void WriteObject(const std::string& name, const std::string& body);
    // an object script "gfxlib:<name>.z2": a transform node with that local box
    void WriteBox(const std::string& name, const vector3& center, const vector3& extents);
    // a shape entity of a unit box (half size 0.5) made once as "test/box", placed at pos
    Ptr<Graphics::Entity> NewShape(const vector3& pos);
    // a level over a cell tree of that depth over box, made the graphics server's level
    Ptr<Graphics::Level> NewLevel(int depth, const bbox3& box);
    // a camera placed at eye looking at target, with a 60 degree view to 100 units
    void PlaceCamera(Graphics::Level* level, const vector3& eye, const vector3& target);
    // the next frame: a new frame id and the clock at t
    void NextFrame(double t);

    EchoLog log;
    Foundation::Server* foundation = nullptr;
    Ptr<Graphics::ResourceManager> resourceManager;
    std::string gfxlibDir;
    int frameId = 1;
};
}
