// A skinned particle node drawn by the scene server on the device next to the sample scene: its
// skin lies far below the floor in the bind pose, and a skeleton whose joint lifts it into view
// makes the particles appear where the posed skin is.
#include "scene/zparticleskinshapenode2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/zcharacter3set.h"
#include "character/zcharskeleton.h"
#include "meshfixture.h"
#include "sceneframefixture.h"
#include "variable/zvariableserver.h"

namespace
{
using scenegl::Blue;
using scenegl::Green;
using scenegl::Red;
using scenegl::SceneFrameTest;

TEST_F(SceneFrameTest, SkinnedParticlesRiseWhereTheJointHasMovedTheSkin)
{
    this->LoadSampleScene();
    // a small triangle bound to joint 0, twenty units under the floor
    meshtest::MeshData skin;
    skin.components = zMesh2::Coord | zMesh2::Normal | zMesh2::Weights | zMesh2::JIndices;
    skin.vertices = {
        0.0f, -20.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
        0.1f, -20.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
        0.0f, -20.0f, 0.1f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
    };
    skin.indices = {0, 1, 2};
    skin.groups = {{0, 3, 0, 1, 0, 0}};
    const std::string skinFile = this->Write("fireskin.z3d2", meshtest::ToZ3d2(skin));

    auto* fire = static_cast<zParticleSkinShapeNode2*>(this->ks->New("zparticleskinshapenode2", "/usr/fire"));
    ASSERT_NE(nullptr, fire);
    const std::string script = "sel /usr/fire\n"
                               ".setlocalbox 0 0 0 100 100 100\n"
                               ".setshader particle\n"
                               ".setmesh \"" + skinFile + "\"\n"
                               ".setemissionfrequency 40 40 40 40 0.2 0.8 0 0 0\n"
                               ".setparticlelifetime 1 1 1 1 0.2 0.8 0 0 0\n"
                               ".setparticlestartvelocity 0.1 0.1 0.1 0.1 0.2 0.8 0 0 0\n"
                               ".setparticlespreadmax 20 20 20 20 0.2 0.8 0 0 0\n"
                               ".setparticlesize 0.3 0.3 0.3 0.3 0.2 0.8 0 0 0\n"
                               ".setparticlealpha 0.9 0.9 0.9 0.9 0.2 0.8 0 0 0\n"
                               ".setparticlergb 1 1 1 1 1 1 1 1 1 1 1 1 0.2 0.8\n"
                               ".setparticlemass 1 1 1 1 0.2 0.8 0 0 0\n"
                               ".setparticlevelocityfactor 1 1 1 1 0.2 0.8 0 0 0\n"
                               ".settimemanipulator 1 1 1 1 0.2 0.8 0 0 0\n"
                               ".setgravity 0\n"
                               ".setactivitydistance 100\n"
                               "sel /\n";
    zString result;
    ASSERT_TRUE(this->tcl->Run(script.c_str(), result)) << result.Get();
    zRenderContext* context = this->NewContext(fire);
    // what a character's skin animator gives each of its instances: a character set of its own
    zCharacter3Set* characterSet = new zCharacter3Set;
    context->GetVariableContext().AddVariable(zVariable(
        zVariableServer::Instance()->GetVariableHandleByName("charSetPointer"), static_cast<void*>(characterSet)));
    context->SetGlobalBox(bbox3(vector3(0.0f, 0.0f, 0.0f), vector3(100.0f, 100.0f, 100.0f)));
    this->attached.push_back(context);

    // the joint lifts the skin onto the lit floor in front of the camera
    const vector3 posed(-1.0f, 0.8f, 2.0f);
    zCharSkeleton skeleton;
    skeleton.BeginJoints(1);
    skeleton.GetJoint(0).skinMatrix44.translate(vector3(posed.x, posed.y + 20.0f, posed.z));
    fire->SetCharSkeleton(&skeleton);

    for (float t = 10.0f; t <= 12.01f; t += 0.25f)
    {
        this->time = t;
        this->RenderFrame();
    }
    zParticle2Emitter* emitter = fire->GetEmitter(context);
    ASSERT_NE(nullptr, emitter);
    ASSERT_GT(emitter->GetParticleCount(), 20);
    // the first update emitted from the bind pose; those particles have died since
    for (int i = 0; i < emitter->GetParticleCount(); i++)
    {
        const vector3& start = emitter->GetParticles()[i].startPos;
        EXPECT_LT((start - posed).len(), 0.2f) << i << ": " << start.x << " " << start.y << " " << start.z;
    }

    const std::vector<uint32_t> withFire = this->ReadPixels(nullptr);
    fire->SetInvisible(true);
    this->RenderFrame();
    const std::vector<uint32_t> without = this->ReadPixels(nullptr);
    const uint32_t a = At(withFire, posed);
    const uint32_t b = At(without, posed);
    EXPECT_GT(Red(a) + Green(a) + Blue(a), Red(b) + Green(b) + Blue(b) + 60)
        << "white particles over the floor: " << scenegl::Rgb(a) << " against " << scenegl::Rgb(b);
    characterSet->Release();
}
}
