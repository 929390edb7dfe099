/*
 * Brings up an engine for one test at a time and gives it the means to build a scene: object
 * scripts written to a temporary folder, entities that load them, a level with its cell tree, and
 * a camera. SetUp opens the foundation before the resource manager, and TearDown closes them in
 * the opposite order. Levels and entities come back as Ptrs, for the test to release before the
 * base TearDown runs.
 */
#include "graphicsfixture.h"

#include <cstdio>
#include <filesystem>

#include "file/zfileserver2.h"
#include "graphics/cameraentity.h"
#include "graphics/celltreebuilder.h"
#include "graphics/serverlink.h"
#include "kernel/zkernelserver.h"
#include "support/testenv.h"

namespace gfxtest
{
void EchoLog::Print(const char* msg, va_list args)
{
    if (this->echo)
    {
        va_list copy;
        // vprintf uses up the list it is given, so it gets a copy and the original goes unread to
        // the capturing log.
        va_copy(copy, args);
        vprintf(msg, copy);
        va_end(copy);
        // A child process that aborts would lose whatever is still in the output buffer.
        fflush(stdout);
    }
    CapturingLog::Print(msg, args);
}

void GraphicsTest::SetUp()
{
    this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    this->foundation->GetKernelServer()->SetLogHandler(&this->log);
    zFileServer2::Instance()->SetAssign("home", (testenv::MakeTempDir("home") + "/").c_str());
    ASSERT_TRUE(this->foundation->Open());
    // Open replaced the file server by the archive-reading one
    this->gfxlibDir = testenv::MakeTempDir("gfxlib");
    zFileServer2::Instance()->SetAssign("gfxlib", (this->gfxlibDir + "/").c_str());

    this->resourceManager = Graphics::ResourceManager::Create();
    this->resourceManager->Open();
    Graphics::ServerLink::SetTime(0.0);
    Graphics::ServerLink::SetFrameId(this->frameId);
    Graphics::ServerLink::SetLevel(0);
    Graphics::ServerLink::ResetCounters();
}

void GraphicsTest::TearDown()
{
    Graphics::ServerLink::SetLevel(0);
    if (this->resourceManager.isvalid())
    {
        // A test may have closed the manager itself.
        if (this->resourceManager->IsOpen())
        {
            this->resourceManager->Close();
        }
        this->resourceManager = 0;
    }
    this->foundation->Close();
    delete this->foundation;
}

void GraphicsTest::WriteObject(const std::string& name, const std::string& body)
{
    const std::string path = this->gfxlibDir + "/" + name + ".z2";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A failed assertion here leaves this function only; the caller carries on, with the failure
    // recorded.
    ASSERT_TRUE(testenv::WriteFile(path, "# $parser:ztclserver$ $class:ztransformnode$\n" + body)) << path;
}

void GraphicsTest::WriteBox(const std::string& name, const vector3& c, const vector3& e)
{
    char line[256];
    snprintf(line, sizeof(line), ".setlocalbox %g %g %g %g %g %g\n", c.x, c.y, c.z, e.x, e.y, e.z);
    this->WriteObject(name, line);
}

Ptr<Graphics::Entity> GraphicsTest::NewShape(const vector3& pos)
{
    // The script is written at the first call in a test and shared by later ones.
    if (!std::filesystem::exists(this->gfxlibDir + "/test/box.z2"))
    {
        this->WriteBox("test/box", vector3(0.0f, 0.0f, 0.0f), vector3(0.5f, 0.5f, 0.5f));
    }
    Ptr<Graphics::Entity> entity = Graphics::Entity::Create();
    entity->SetResourceName("test/box");
    matrix44 m;
    m.set_translation(pos);
    entity->SetTransform(m);
    return entity;
}

Ptr<Graphics::Level> GraphicsTest::NewLevel(int depth, const bbox3& box)
{
    Ptr<Graphics::Level> level = Graphics::Level::Create();
    Graphics::CellTreeBuilder builder;
    builder.Build(level, depth, box);
    Graphics::ServerLink::SetLevel(level);
    return level;
}

void GraphicsTest::PlaceCamera(Graphics::Level* level, const vector3& eye, const vector3& target)
{
    Graphics::CameraEntity* camera = level->GetCamera();
    camera->SetCamera(zCamera2(60.0f, 1.3333334f, 0.1f, 100.0f));
    matrix44 m;
    // The position must be set before lookat, which aims from it.
    m.set_translation(eye);
    m.lookat(target, vector3(0.0f, 1.0f, 0.0f));
    camera->SetTransform(m);
}

void GraphicsTest::NextFrame(double t)
{
    // The counter starts at 1, so the first call gives frame 2. The time is absolute, not a step.
    Graphics::ServerLink::SetFrameId(++this->frameId);
    Graphics::ServerLink::SetTime(t);
}
}
