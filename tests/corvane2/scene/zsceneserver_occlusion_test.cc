// The occlusion pass's choice of what it queries, and the debug view's statistics line, on
// the sample scene drawn by the scene server with its device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gfx2/zmesh2.h"
#include "kernel/ztimeserver.h"
#include "resource/zresource.h"
#include "resource/zresourceserver.h"
#include "scene/zsceneserver.h"
#include "sceneframefixture.h"

namespace
{
using scenegl::SceneFrameTest;
using scenegl::EnvI;

class OcclusionTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        this->LoadSampleScene();
    }
};

TEST_F(OcclusionTest, OnlyInstancesWithASolidBoxAwayFromTheCameraAndAskingForAQueryAreQueried)
{
    // the hidden box stands behind the wall; the camera is at (0, 4, 7)
    zRenderContext* hidden = this->ContextOf("hiddenbox");
    const bbox3 own = WorldBox(static_cast<zTransformNode*>(hidden->GetRootNode()));
    const struct
    {
        const char* what;
        bbox3 box;
        bool askForQuery;
        bool occluded;
    } cases[] = {
        {"its own box", own, true, true},
        {"no query asked", own, false, false},
        // a flat instance cannot be tested by its box
        {"flat", bbox3(own.center(), vector3(own.extents().x, 0.0f, own.extents().z)), true, false},
        // the camera lies 2 from the centre: outside the box, inside it scaled by 1.2
        {"around the camera", bbox3(vector3(0.0f, 4.0f, 5.0f), vector3(1.0f, 1.0f, 1.9f)), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        hidden->SetGlobalBox(c.box);
        const uint32_t flags = hidden->GetFlags() & ~uint32_t(zRenderContext::DoOcclusionQuery);
        hidden->SetFlags(c.askForQuery ? (flags | zRenderContext::DoOcclusionQuery) : flags);
        this->RenderFrame();
        EXPECT_EQ(c.occluded, hidden->GetFlag(zRenderContext::Occluded));
        EXPECT_EQ(c.occluded ? 1 : 0, EnvI("watchSceneNumOccluded"));
        // the other boxes are queried and seen; the point light's box holds the camera, the
        // directional light is never queried
        EXPECT_EQ(int(this->attached.size()) - 3, EnvI("watchSceneNumNotOccluded"));
    }
}

//--- the statistics line -----------------------------------------------------------------------
TEST(SceneStatsFormatTest, TheLineHoldsSixTabSeparatedFieldsWithMemoryInMegabytes)
{
    const struct
    {
        int drawCalls, primitives;
        unsigned textureBytes, meshBytes, animationBytes;
        float fps;
        const char* line;
    } cases[] = {
        {2, 100, 1572864, 0, 0, 59.25f, "dc:2\ttris:100\tt:1.500\tm:0.000\ta:0.000\tfps:59.250"},
        {0, 0, 0, 0, 0, 0.0f, "dc:0\ttris:0\tt:0.000\tm:0.000\ta:0.000\tfps:0.000"},
        // byte counts past the signed range are read as unsigned
        {1, 3, 3221225472u, 524288, 1048576, 1000.5f, "dc:1\ttris:3\tt:3072.000\tm:0.500\ta:1.000\tfps:1000.500"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(c.line, zSceneServer::FormatStats(c.drawCalls, c.primitives, c.textureBytes, c.meshBytes,
                                                       c.animationBytes, c.fps)
                                 .Get());
    }
}

class StatsTest : public OcclusionTest
{
protected:
    // the mesh megabytes of the last statistics line
    std::string MeshField()
    {
        const std::string line = this->scene->GetStatsText().Get();
        const size_t at = line.find("\tm:");
        EXPECT_NE(std::string::npos, at) << line;
        return at == std::string::npos ? "" : line.substr(at + 3, line.find('\t', at + 1) - at - 3);
    }

    // the mesh megabytes the resource server holds now, as the line writes them
    static std::string MeshMegabytes()
    {
        char text[32];
        snprintf(text, sizeof(text), "%.3f",
                 double(unsigned(zResourceServer::Instance()->GetResourceByteSize(zResource::Mesh))) / 1048576.0);
        return text;
    }

    // a frame at exactly that time (the clock stands still while the frame is drawn)
    void FrameAt(double time)
    {
        if (!zTimeServer::Instance()->IsStopped())
        {
            zTimeServer::Instance()->StopTime();
        }
        zTimeServer::Instance()->SetTime(time);
        this->RenderFrame();
    }
};

TEST_F(StatsTest, TheMemoryFiguresAreSummedAtMostEveryFiveSecondsAndAtOnceWhenTimeRunsBackwards)
{
    this->scene->SetPerfGuiEnabled(true);
    this->FrameAt(1.0);
    EXPECT_EQ("0.000", this->MeshField()) << "before the first refresh";
    this->FrameAt(10.0);
    const std::string first = this->MeshMegabytes();
    ASSERT_NE("0.000", first);
    EXPECT_EQ(first, this->MeshField());
    // more mesh memory: the line keeps the old sum until five seconds have passed
    zMesh2* table = this->gfx->NewMesh("statstable");
    table->SetFilename("meshes:table.z3d2");
    ASSERT_TRUE(table->Load());
    const std::string grown = this->MeshMegabytes();
    ASSERT_NE(first, grown);
    this->FrameAt(14.0);
    EXPECT_EQ(first, this->MeshField());
    this->FrameAt(15.0);
    EXPECT_EQ(first, this->MeshField()) << "exactly five seconds is not yet more";
    this->FrameAt(15.01);
    EXPECT_EQ(grown, this->MeshField());
    table->Release();
    const std::string shrunk = this->MeshMegabytes();
    this->FrameAt(16.0);
    EXPECT_EQ(grown, this->MeshField());
    this->FrameAt(12.0);
    EXPECT_EQ(shrunk, this->MeshField()) << "a clock set back refreshes at once";
    // the counters are this frame's
    const std::string line = this->scene->GetStatsText().Get();
    EXPECT_EQ(0u, line.find("dc:" + std::to_string(EnvI("watchGfxDrawCalls")) + "\t")) << line;
}

TEST_F(StatsTest, WithoutThePerformanceViewNoLineIsMade)
{
    this->FrameAt(10.0);
    EXPECT_STREQ("", this->scene->GetStatsText().Get());
}
}
