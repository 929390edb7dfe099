/*
 * Checks a particle node in two stages: first its settings, curves and saved form alone, then its
 * work with a scene server and a particle server. In the second stage a render context stands for
 * one instance of the node, and creating it gives that instance its own emitter. A frame is a
 * transform pass, which hands the matrix, wind and settings to the emitter, followed by a trigger
 * of the particle server, which emits and moves the particles. The node's curve table is shared by
 * its emitters. Several tests close the server or leave variables out to pin down what the node
 * does then.
 */
#include "scene/zparticleshapenode2.h"

#include <gtest/gtest.h>

#include <deque>

#include "corvane2/particle/particlefixture.h"
#include "corvane2/scene/scenefixture.h"
#include "particle/zparticleserver2.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
class ParticleNodeTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the kernel in ks is used on the next line.
        SceneTest::SetUp();
        this->node = static_cast<zParticleShapeNode2*>(this->ks->New("zparticleshapenode2", "/p"));
    }

    zParticleShapeNode2* node = nullptr;
};

TEST_F(ParticleNodeTest, ANewNodeHasNoEmissionAndAWhiteColourCurve)
{
    // A new node's emission and lifetime curves are zero, so it emits nothing until a script sets
    // them. That is why the frame fixture below sets both.
    EXPECT_EQ(0.0f, this->node->GetCurve(zParticle2Emitter::EmissionFrequency).value_at(0.5f));
    EXPECT_EQ(0.0f, this->node->GetCurve(zParticle2Emitter::ParticleLifeTime).value_at(0.5f));
    EXPECT_TRUE(vector3(1.0f, 1.0f, 1.0f) == this->node->GetRGBCurve().keyvalues[2]);
    EXPECT_FLOAT_EQ(-9.81f, this->node->GetGravity());
    EXPECT_TRUE(this->node->GetLoop());
    EXPECT_TRUE(this->node->GetRenderOldestFirst());
    EXPECT_TRUE(this->node->GetBillboardOrientation());
    EXPECT_EQ(2, this->node->GetMeshUsage());
}

TEST_F(ParticleNodeTest, CurveCommandsSetTheirCurveAndMarkTheCurvesForResampling)
{
    struct Row
    {
        const char* command;
        zParticle2Emitter::CurveType curve;
    };
    const Row rows[] = {
        {"setemissionfrequency", zParticle2Emitter::EmissionFrequency},
        {"setparticlelifetime", zParticle2Emitter::ParticleLifeTime},
        {"setparticlespreadmax", zParticle2Emitter::ParticleSpreadMax},
        {"setparticlemass", zParticle2Emitter::ParticleMass},
        {"settimemanipulator", zParticle2Emitter::TimeManipulator},
        {"setparticleairresistance", zParticle2Emitter::ParticleAirResistance},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.command);
        // The nine arguments are four key values, the positions of the two inner keys, then
        // frequency, amplitude and modulation. Here the fourth value 4 lands in keyvalues[3], 0.3
        // and 0.6 in keypos1 and keypos2, and 5, 0.5 and 1 in the last three fields.
        this->Run(std::string("/p.") + row.command + " 1 2 3 4 0.3 0.6 5 0.5 1");
        const envelopecurve& c = this->node->GetCurve(row.curve);
        EXPECT_EQ(4.0f, c.keyvalues[3]);
        EXPECT_FLOAT_EQ(0.3f, c.keypos1);
        EXPECT_FLOAT_EQ(0.6f, c.keypos2);
        EXPECT_EQ(5.0f, c.frequency);
        EXPECT_EQ(0.5f, c.amplitude);
        EXPECT_EQ(1, c.modulation);
        EXPECT_FALSE(this->node->AreCurvesValid());
    }
    this->Run("/p.setparticlergb 1 0 0 0 1 0 0 0 1 1 1 1 0.1 0.9");
    // The colour command takes four colours of three numbers and then the two key positions. Index
    // 2 is the third colour, made of arguments seven to nine: 0 0 1.
    EXPECT_TRUE(vector3(0.0f, 0.0f, 1.0f) == this->node->GetRGBCurve().keyvalues[2]);
    EXPECT_FLOAT_EQ(0.9f, this->node->GetRGBCurve().keypos2);
}

TEST_F(ParticleNodeTest, ACurveNumberOutsideTheTableIsAnAssertion)
{
    envelopecurve c;
    // The casts are needed to get numbers past the enum's type. 16 must fail the upper check and
    // -1 the lower one, and each pattern names the condition that has to stop it.
    EXPECT_ENGINE_DEATH(this->node->SetCurve(static_cast<zParticle2Emitter::CurveType>(16), c),
                        "curveType < zParticle2Emitter::CurveTypeCount");
    EXPECT_ENGINE_DEATH(this->node->SetCurve(static_cast<zParticle2Emitter::CurveType>(-1), c),
                        "curveType >= 0");
}

TEST_F(ParticleNodeTest, ASavedNodeReloadsWithItsSettingsAndWithoutInvisible)
{
    // Invisibility is switched on before saving, so its absence from the file shows that it is
    // left out on purpose and not because it had its default value. The loaded copy is therefore
    // visible.
    this->Run("/p.setinvisible true");
    this->Run("/p.setstretchdetail 0");
    this->Run("/p.settiletexture 4");
    this->Run("/p.setstartrotationmax 1.5");
    this->Run("/p.setloop false");
    this->Run("/p.setparticlesize 1 2 3 4 0.2 0.8 0 0 0");
    const std::string path = this->dir + "/fx.z2";
    this->node->SaveAs(path.c_str());
    const std::string saved = testenv::ReadFile(path);
    EXPECT_NE(std::string::npos, saved.find(".setstretchdetail 0")) << "always written";
    EXPECT_EQ(std::string::npos, saved.find(".setinvisible"));

    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zParticleShapeNode2*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->GetInvisible());
    EXPECT_EQ(4, copy->GetTileTexture());
    EXPECT_FLOAT_EQ(1.5f, copy->GetStartRotationMax());
    EXPECT_FALSE(copy->GetLoop());
    // The size curve was saved as 1 2 3 4, so the third key value is 3.
    EXPECT_EQ(3.0f, copy->GetCurve(zParticle2Emitter::ParticleSize).keyvalues[2]);
}

//------------------------------------------------------------------------------
// the node over a mesh of one upward-facing vertex, with an opened particle server and a scene
// server whose groups the transform pass writes; contexts carry "time" and "wind" unless told
class ParticleNodeFrameTest : public ParticleNodeTest
{
protected:
    void SetUp() override
    {
        ParticleNodeTest::SetUp();
        // The mesh class has to be known to the kernel before New can make an object of it further
        // down.
        this->ks->AddModule("zparticletestmesh", zparticletestmesh_init, zparticletestmesh_new);
        this->scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
        this->server = static_cast<zParticleServer2*>(this->ks->New("zparticleserver2", "/sys/servers/particle2"));
        // An emitter can only be made while the particle server is open, so this comes before any
        // call of NewContext.
        this->server->Open();
        auto* mesh = static_cast<particletest::MemoryMesh*>(this->ks->New("zparticletestmesh", "/mesh"));
        // The six floats are a position at the origin and a normal along +y. With this single
        // point to emit from, a particle's start position is simply the translation of the
        // emitter's matrix.
        mesh->Fill({0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}, {0});
        this->node->SetExternalMesh(mesh);
        // The curves have four equal keys and no amplitude, so their values do not change over
        // time and particle counts can be worked out by hand: 8 a second living 2 seconds means 4
        // after half a second and 8 after one.
        this->Run("/p.setemissionfrequency 8 8 8 8 0.2 0.8 0 0 0");
        this->Run("/p.setparticlelifetime 2 2 2 2 0.2 0.8 0 0 0");
        this->Run("/p.setparticlestartvelocity 1 1 1 1 0.2 0.8 0 0 0");
        this->Run("/p.setparticlespreadmin 20 20 20 20 0.2 0.8 0 0 0");
        this->Run("/p.setparticlespreadmax 60 60 60 60 0.2 0.8 0 0 0");
        this->Run("/p.settimemanipulator 1 1 1 1 0.2 0.8 0 0 0");
        this->Run("/p.setparticlemass 1 1 1 1 0.2 0.8 0 0 0");
        this->Run("/p.setparticlevelocityfactor 1 1 1 1 0.2 0.8 0 0 0");
    }

    zRenderContext* NewContext(bool withTime = true, bool withWind = true)
    {
        // Growing a deque at the end leaves references to its elements valid, so contexts handed
        // out earlier survive later calls. A vector could move them, and the node is addressed by
        // context pointer.
        zRenderContext& rc = this->contexts.emplace_back();
        zVariableServer* vars = zVariableServer::Instance();
        if (withTime)
        {
            rc.GetVariableContext().AddVariable(zVariable(vars->GetVariableHandleByName("time"), 0.0f));
        }
        if (withWind)
        {
            rc.GetVariableContext().AddVariable(zVariable(zVariable::Float4, vars->GetVariableHandleByName("wind"),
                                                          vector4(1.0f, 0.0f, 0.0f, 0.5f)));
        }
        // Here the node makes its emitter for the context. A test that uses NewContext ends the
        // pairing itself with RenderContextDestroyed when it needs the emitter gone.
        this->node->RenderContextCreated(&rc);
        return &rc;
    }

    // the node's transform pass for the context under a parent matrix
    void Transform(zRenderContext* rc, const matrix44& parent)
    {
        this->scene->BeginGroup(this->node, rc);
        this->node->RenderTransform(this->scene, rc, parent);
        this->scene->EndGroup();
    }

    void Frame(double t)
    {
        // The time is set before the trigger because the trigger brings the emitters up to it.
        // Tests call Transform first, so that the emitter already has its matrix and wind when it
        // emits.
        this->server->SetTime(t);
        this->server->Trigger();
    }

    zSceneServer* scene = nullptr;
    zParticleServer2* server = nullptr;
    std::deque<zRenderContext> contexts;
};

TEST_F(ParticleNodeFrameTest, TwoContextsRunIndependentEmittersThatShareTheNodesCurveTable)
{
    zRenderContext* a = this->NewContext();
    zRenderContext* b = this->NewContext();
    zParticle2Emitter* ea = this->node->GetEmitter(a);
    zParticle2Emitter* eb = this->node->GetEmitter(b);
    ASSERT_TRUE(ea && eb);
    EXPECT_NE(ea, eb);
    matrix44 moved;
    // Only the second context is moved, which lets the checks below tell the matrix of one
    // instance from that of the other.
    moved.translate(vector3(5.0f, 0.0f, 0.0f));
    for (double t : {0.0, 0.5, 1.0})
    {
        this->Transform(a, matrix44());
        this->Transform(b, moved);
        // the particles are written in world space: the group draws at the identity
        EXPECT_TRUE(matrix44() == this->scene->GetCurrentGroup().modelTransform);
        this->Frame(t);
    }
    // Pointers are compared, not values: both emitters read the node's own table and hold no copy
    // of it.
    EXPECT_EQ(this->node->GetCurveTable(), ea->GetStaticCurves());
    EXPECT_EQ(this->node->GetCurveTable(), eb->GetStaticCurves());
    // One second at 8 a second gives 8 particles, and with a lifetime of 2 seconds none has died
    // yet.
    ASSERT_EQ(8, ea->GetParticleCount());
    ASSERT_EQ(8, eb->GetParticleCount());
    EXPECT_TRUE(moved == eb->GetTransform());
    EXPECT_TRUE(moved == eb->GetShaderTransform());
    EXPECT_EQ(0.5f, ea->GetWind().w);
    // the node's settings reach the emitter: tile texture 0 counts as 1, gravity as set
    EXPECT_EQ(1, ea->GetTileTexture());
    EXPECT_FLOAT_EQ(-9.81f, ea->GetGravity());
    // random spread: the two instances' particles fly apart differently
    EXPECT_FALSE(ea->GetParticles()[0].vel == eb->GetParticles()[0].vel);
    // The emission point is the origin moved by 5 along x, so the start lies at 5; the bound of
    // 4.9 leaves room for rounding.
    EXPECT_GT(eb->GetParticles()[0].startPos.x, 4.9f);

    // a curve change reaches every instance's table at the next transform pass
    this->Run("/p.setparticlelifetime 3 3 3 3 0.2 0.8 0 0 0");
    // Only the first context is passed through, yet the second emitter reads the new lifetime of
    // 3, because the table behind both was resampled.
    this->Transform(a, matrix44());
    EXPECT_EQ(3.0f, eb->GetStaticCurves()[zParticle2Emitter::ParticleLifeTime]);

    // Destroying one context removes its emitter alone. The count goes from 2 to 1 and reaches 0
    // with the second context.
    this->node->RenderContextDestroyed(a);
    EXPECT_EQ(1, this->server->GetNumEmitters());
    EXPECT_EQ(nullptr, this->node->GetEmitter(a));
    this->node->RenderContextDestroyed(b);
    EXPECT_EQ(0, this->server->GetNumEmitters());
}

TEST_F(ParticleNodeFrameTest, CurvesAskingForMoreParticlesThanTheCapGetTheCapAndTheNodeIsNamed)
{
    // ten billion live particles (840 GB) asked for by a slip in the curves
    this->Run("/p.setemissionfrequency 1000000 1000000 1000000 1000000 0.2 0.8 0 0 0");
    // A million a second living ten thousand seconds gives the 10000000000 named in the expected
    // message.
    this->Run("/p.setparticlelifetime 10000 10000 10000 10000 0.2 0.8 0 0 0");
    zRenderContext* rc = this->NewContext();
    zParticle2Emitter* e = this->node->GetEmitter(rc);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ("/p", std::string(e->GetName().Get()));
    this->Transform(rc, matrix44());
    // The array size is settled in the first frame, so the message is captured around that frame
    // and not around the creation of the context.
    const std::string out = kerneltest::CaptureOutput([&] { this->Frame(0.0); });
    EXPECT_NE(std::string::npos, out.find("zParticle2Emitter '/p': the curves ask for 10000000000 particles")) << out;
    EXPECT_NE(std::string::npos, out.find("capped at 65536")) << out;
    EXPECT_EQ(zParticle2Emitter::MaxParticles, e->GetMaxParticleCount());
    // a second's emission fills the capped array and stops there
    this->Transform(rc, matrix44());
    // One second at this rate would emit a million particles, far more than the 65536 places, so
    // the count has to stop exactly at the cap.
    this->Frame(1.0);
    EXPECT_EQ(zParticle2Emitter::MaxParticles, e->GetParticleCount());
    this->node->RenderContextDestroyed(rc);
}

TEST_F(ParticleNodeFrameTest, AnInvisibleNodeDrawsNothingButItsEmitterStillRuns)
{
    this->node->SetInvisible(true);
    zRenderContext* rc = this->NewContext();
    for (double t : {0.0, 0.5})
    {
        // All three steps of a frame are still run for the invisible node. The count of 4 at the
        // end is half a second at 8 a second, so the emitter's clock did not stop.
        this->Transform(rc, matrix44());
        this->Frame(t);
        this->node->RenderGeometry(this->scene, rc);
    }
    EXPECT_EQ(4, this->node->GetEmitter(rc)->GetParticleCount());
}

TEST_F(ParticleNodeFrameTest, AContextOutlivingTheServersCloseFindsItsEmitterGone)
{
    zRenderContext* rc = this->NewContext();
    this->Transform(rc, matrix44());
    // Closing the server takes its emitters away while the context still exists. The node must
    // find this out by asking the server; a pointer kept from before would dangle in the two
    // passes below.
    this->server->Close();
    EXPECT_EQ(nullptr, this->node->GetEmitter(rc));
    this->Transform(rc, matrix44());
    EXPECT_TRUE(this->node->RenderGeometry(this->scene, rc));
    this->node->RenderContextDestroyed(rc);
    // a new level's emitters are not mistaken for the old one
    this->server->Open();
    zRenderContext* next = this->NewContext();
    EXPECT_NE(nullptr, this->node->GetEmitter(next));
    // The old context was already destroyed for the node, and the server now has a new emitter.
    // Asking with the old context must still give null, or two contexts would end up driving one
    // emitter.
    EXPECT_EQ(nullptr, this->node->GetEmitter(rc));
}

TEST_F(ParticleNodeFrameTest, WithoutAnOpenParticleServerAContextGetsNoEmitter)
{
    // SetUp opened the server, so it has to be closed again before the context is made.
    this->server->Close();
    std::string out;
    zRenderContext* rc = nullptr;
    // The creation itself logs the problem and goes on. Afterwards both passes and the destruction
    // must work without an emitter.
    out = kerneltest::CaptureOutput([&] { rc = this->NewContext(); });
    EXPECT_NE(std::string::npos, out.find("zParticleShapeNode2 'p': no open particle server")) << out;
    EXPECT_EQ(nullptr, this->node->GetEmitter(rc));
    this->Transform(rc, matrix44());
    EXPECT_TRUE(this->node->RenderGeometry(this->scene, rc));
    this->node->RenderContextDestroyed(rc);
}

TEST_F(ParticleNodeFrameTest, ContextsWithoutTimeOrWindAreFatal)
{
    zRenderContext* noWind = this->NewContext(true, false);
    // The wind is needed in the transform pass and the time in the geometry pass. So the context
    // without time goes through its transform normally, and only RenderGeometry is expected to
    // stop.
    EXPECT_ENGINE_DEATH(this->Transform(noWind, matrix44()), "No 'wind' variable provided by application!");
    zRenderContext* noTime = this->NewContext(false, true);
    this->Transform(noTime, matrix44());
    EXPECT_ENGINE_DEATH(this->node->RenderGeometry(this->scene, noTime), "No 'time' variable provided by application!");
}
}
