/*
 * Sends shader and particle edits, as a modelling tool would, to the toolkit server and checks
 * which nodes of the loaded scene change. The fixture fills a node list with a default entry and
 * two copies of one object, then creates the server. A test passes a group, an id and a value
 * through Change, which returns the log text, and reads the result back from the nodes with the
 * typed lookup helpers. The \"common\" group covers shader parameters, textures and layer stretch,
 * the \"particle2\" group particle settings and curves. The server works on the node list, so the
 * list has to exist whenever a parameter is changed.
 */
#include "tools/zmayatoolkitserver.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "scene/zmaterialnode.h"
#include "scene/zmultilayerednode.h"
#include "scene/zparticleshapenode2.h"
#include "support/testenv.h"
#include "tools/znodelist.h"

namespace
{
// Each loaded entry holds, for the tool shader "lambert1": a material node with a specular
// power, a blend mode and a diffuse texture, a layered node, a particle node with a specular
// power, and a material node of another shader.
class ToolkitTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        this->oldTexture = this->Write("old.dds", "x");
        this->newTexture = this->Write("new.dds", "y");
        this->list = zNodeList::Create();
        // With the light switched off the default entry needs no light script, so none has to be
        // written for these tests.
        this->list->SetLoadLight(false);
        // The default entry takes index 0, which is why the two objects loaded below become rock.1
        // and rock.2 and the tests use entries 1 and 2.
        this->list->AddDefaultEntry();
        const std::string body =
            "new zmaterialnode mat\n"
            "sel mat\n"
            ".setmayashadername lambert1\n"
            ".setfloat MatSpecularPower 4\n"
            ".setint AlphaSrcBlend 1\n"
            ".setvector MatDiffuse 0 0 0 1\n"
            ".settexture DiffMap0 " + this->oldTexture + "\n"
            "sel ..\n"
            "new zmultilayerednode layered\n"
            "sel layered\n"
            ".setmayashadername lambert1\n"
            "sel ..\n"
            "new zparticleshapenode2 fx\n"
            "sel fx\n"
            ".setmayashadername lambert1\n"
            ".setfloat MatSpecularPower 4\n"
            "sel ..\n"
            "new zmaterialnode other\n"
            "sel other\n"
            ".setmayashadername blinn1\n"
            ".setfloat MatSpecularPower 4\n"
            "sel ..\n";
        const std::string path = this->WriteObject("rock.z2", "ztransformnode", body);
        this->list->LoadObject(path.c_str());
        // The same file is loaded a second time on purpose: the tests need two nodes with the same
        // shader name to see that an edit is not confined to the first match.
        this->list->LoadObject(path.c_str());
        for (int i = 0; i < this->list->GetNumElements(); i++)
        {
            this->list->GetNodeAt(i)->PreloadResources();
        }
        this->server = static_cast<zMayaToolkitServer*>(this->ks->New("zmayatoolkitserver", "/sys/servers/toolkit"));
    }

    void TearDown() override
    {
        // A test may have destroyed the list itself, as the death test does, so it is destroyed
        // here only if it still exists, and before the base fixture is torn down.
        if (zNodeList::HasInstance())
        {
            zNodeList::Destroy();
        }
        SceneTest::TearDown();
    }

    // At<zMaterialNode>(2, "mat") looks up /usr/scene/rock.2/rock/mat. The cast is unchecked, so T
    // has to match the class the script in SetUp gave to that name.
    template<class T> T* At(int entry, const char* name)
    {
        return static_cast<T*>(this->ks->Lookup(("/usr/scene/rock." + std::to_string(entry) + "/rock/" + name).c_str()));
    }
    zMaterialNode* Mat(int entry) { return this->At<zMaterialNode>(entry, "mat"); }
    zMaterialNode* Other(int entry) { return this->At<zMaterialNode>(entry, "other"); }
    zMultiLayeredNode* Layered(int entry) { return this->At<zMultiLayeredNode>(entry, "layered"); }
    zParticleShapeNode2* Fx(int entry) { return this->At<zParticleShapeNode2>(entry, "fx"); }

    // the command as the tool chain sends it; returns what was logged
    std::string Change(const char* group, const std::string& id, const std::string& value,
                       const char* shader = "lambert1")
    {
        return scenetest::CaptureOutput(
            [&] { this->server->ChangeShaderParameter(shader, group, id.c_str(), value.c_str()); });
    }

    zNodeList* list = nullptr;
    zMayaToolkitServer* server = nullptr;
    std::string oldTexture;
    std::string newTexture;
};

TEST_F(ToolkitTest, ShaderParametersTheNodeHoldsAreSetByTheirKind)
{
    // An id works with or without the leading "ys", and one vector value may mix commas, blanks
    // and tabs as separators.
    this->Change("common", "ysMatSpecularPower", "16");
    this->Change("common", "MatDiffuse", "1,0.5 0.25\t1");
    this->Change("common", "ysAlphaSrcBlend", "5");
    EXPECT_EQ(16.0f, this->Mat(1)->GetFloat(zShaderState::MatSpecularPower));
    EXPECT_TRUE(vector4(1.0f, 0.5f, 0.25f, 1.0f) == this->Mat(1)->GetVector(zShaderState::MatDiffuse));
    EXPECT_EQ(5, this->Mat(1)->GetInt(zShaderState::AlphaSrcBlend));
    // The node "other" holds the same parameter but carries the shader name blinn1, so it has to
    // keep the 4 from its script.
    EXPECT_EQ(4.0f, this->Other(1)->GetFloat(zShaderState::MatSpecularPower)) << "another tool shader";
}

TEST_F(ToolkitTest, ParametersTheNodeDoesNotHoldOrThatAreNotInTheTableChangeNothing)
{
    // The count is compared as well as the value, because an id the node does not hold could
    // otherwise be added without disturbing the existing parameters.
    const int before = this->Mat(1)->GetShaderParams().GetNumValidParams();
    // The node's script sets none of these. The last one differs from a held name only in the case
    // of one letter, so matching has to be case sensitive.
    for (const char* id : {"ysMatEmissiveIntensity", "ysNoSuchParameter", "ysCullMode", "MatSpecularpower"})
    {
        SCOPED_TRACE(id);
        this->Change("common", id, "3");
    }
    EXPECT_EQ(before, this->Mat(1)->GetShaderParams().GetNumValidParams());
    EXPECT_EQ(4.0f, this->Mat(1)->GetFloat(zShaderState::MatSpecularPower));
}

TEST_F(ToolkitTest, ADiffuseMapIsReboundOnlyWhenTheNodeHasOneAndTheFileExists)
{
    struct Row
    {
        const char* id;
        bool fileThere;
        bool rebound;
    };
    const Row rows[] = {{"ysDiffMap0", true, true}, {"DiffMap0", true, true}, {"ysDiffMap0", false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.id << " " << row.fileThere);
        // The old texture is bound again for each row. Otherwise the new one left by the second
        // row would still be there in the third, where the old one is expected.
        this->Mat(1)->SetTexture(zShaderState::DiffMap0, this->oldTexture.c_str());
        // Nothing is written under the missing name, so the last row asks for a file that does not
        // exist and the binding has to stay as it was.
        const std::string file = row.fileThere ? this->newTexture : this->dir + "/missing.dds";
        this->Change("common", row.id, file);
        EXPECT_EQ(row.rebound ? file : this->oldTexture, this->Mat(1)->GetTexture(zShaderState::DiffMap0));
    }
    this->Change("common", "ysDiffMap0", this->newTexture);
    EXPECT_EQ(nullptr, this->Layered(1)->GetTexture(zShaderState::DiffMap0)) << "a node without the map gets none";
}

TEST_F(ToolkitTest, AStretchIdSetsTheLayerAfterItsFirstElevenCharacters)
{
    // The prefix "ysUVStretch" is 11 characters long, so what remains of this id is "3", the layer
    // number. Both copies of the object have to follow, and the neighbouring layer 2 stays at 1.
    this->Change("common", "ysUVStretch3", "2");
    EXPECT_EQ(2.0f, this->Layered(1)->GetUvStretch(3));
    EXPECT_EQ(2.0f, this->Layered(2)->GetUvStretch(3));
    EXPECT_EQ(1.0f, this->Layered(1)->GetUvStretch(2));
}

TEST_F(ToolkitTest, AStretchLayerOutsideTheEightIsLoggedAndChangesNothing)
{
    // 8 is one past the last layer and -1 lies below the first. 12 shows that the whole rest of
    // the id is read as a number: taking just its first digit would stretch layer 1, which the
    // loop below would notice.
    for (const char* id : {"ysUVStretch8", "ysUVStretch-1", "ysUVStretch12"})
    {
        SCOPED_TRACE(id);
        const std::string out = this->Change("common", id, "2");
        EXPECT_NE(std::string::npos, out.find("names no layer")) << out;
    }
    for (int i = 0; i < zMultiLayeredNode::MaxLayers; i++)
    {
        EXPECT_EQ(1.0f, this->Layered(1)->GetUvStretch(i)) << i;
    }
}

TEST_F(ToolkitTest, TwoMaterialNodesOfOneShaderInDifferentEntriesBothChange)
{
    this->Change("common", "ysMatSpecularPower", "32");
    EXPECT_EQ(32.0f, this->Mat(1)->GetFloat(zShaderState::MatSpecularPower));
    EXPECT_EQ(32.0f, this->Mat(2)->GetFloat(zShaderState::MatSpecularPower));
}

TEST_F(ToolkitTest, TheCommonGroupSetsShaderParametersOnAParticleNodeToo)
{
    this->Change("common", "ysMatSpecularPower", "8");
    // The particle node carries the same shader name and its script already gives it a specular
    // power of 4, so the parameter is held and can be replaced.
    EXPECT_EQ(8.0f, this->Fx(1)->GetFloat(zShaderState::MatSpecularPower));
}

TEST_F(ToolkitTest, TheParticleGroupOnAPlainMaterialNodeOnlyLogs)
{
    const int before = this->Mat(1)->GetShaderParams().GetNumValidParams();
    const std::string out = this->Change("particle2", "ysMatSpecularPower", "8");
    // The message names the node even though a material node has no particle settings, so the log
    // line alone does not show that a value was changed.
    EXPECT_NE(std::string::npos, out.find("zMayaToolkitServer: set particle2 parameter 'ysMatSpecularPower' to '8' on node 'mat'"))
        << out;
    EXPECT_EQ(4.0f, this->Mat(1)->GetFloat(zShaderState::MatSpecularPower));
    EXPECT_EQ(before, this->Mat(1)->GetShaderParams().GetNumValidParams());
}

TEST_F(ToolkitTest, AnInitialRotationOf180DegreesIsStoredAsPi)
{
    this->Change("particle2", "ParticleInitialRotationMax", "180");
    this->Change("particle2", "ParticleInitialRotationMin", "90");
    // Degrees are turned into radians: 180 * pi / 180 is pi, and 90 gives half of it. Maximum and
    // minimum are read from different entries, so both particle nodes are covered.
    EXPECT_EQ(3.1415927f, this->Fx(1)->GetStartRotationMax());
    EXPECT_FLOAT_EQ(1.5707964f, this->Fx(2)->GetStartRotationMin());
}

TEST_F(ToolkitTest, ParticleSettingsAreSetByTheirExactNames)
{
    struct Row
    {
        const char* id;
        const char* value;
        float (zParticleEffect::*get)() const;  // the effect every particle node carries
        float expected;
    };
    // The order of the rows matters. The last one spells the gravity id in lower case and expects
    // the -2 set by an earlier row, which shows that its 7 was ignored.
    const Row rows[] = {
        {"EmissionDuration", "3.5", &zParticleEffect::GetEmissionDuration, 3.5f},
        {"ActivityDistance", "40", &zParticleEffect::GetActivityDistance, 40.0f},
        {"ParticleGravity", "-2", &zParticleEffect::GetGravity, -2.0f},
        {"ParticleStretch", "0.5", &zParticleEffect::GetParticleStretch, 0.5f},
        {"ParticleStartVelocityRandomize", "0.25", &zParticleEffect::GetParticleVelocityRandomize, 0.25f},
        {"ParticleRotationRandomize", "0.75", &zParticleEffect::GetParticleRotationRandomize, 0.75f},
        {"ParticleSizeRandomize", "0.125", &zParticleEffect::GetParticleSizeRandomize, 0.125f},
        {"PrecalcTime", "2", &zParticleEffect::GetPrecalcTime, 2.0f},
        {"ParticleStartDelay", "1.5", &zParticleEffect::GetStartDelay, 1.5f},
        {"particlegravity", "7", &zParticleEffect::GetGravity, -2.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        this->Change("particle2", row.id, row.value);
        // The getters in the table are members of zParticleEffect, so the node is viewed through
        // that base before the member pointer is called.
        const zParticleEffect* effect = this->Fx(1);
        EXPECT_EQ(row.expected, (effect->*row.get)());
    }
    this->Change("particle2", "StretchDetail", "6");
    // The switches accept several spellings: yes, on and true in either case turn a setting on, no
    // and off turn it off. The tile setting is an integer, so "yes" reads back as 1.
    this->Change("particle2", "TileTexture", "yes");
    this->Change("particle2", "Loop", "off");
    this->Change("particle2", "RandomRotDir", "TRUE");
    this->Change("particle2", "ViewAngleFade", "on");
    this->Change("particle2", "RenderOldestFirst", "no");
    this->Change("particle2", "StretchToStart", "true");
    EXPECT_EQ(6, this->Fx(1)->GetStretchDetail());
    EXPECT_EQ(1, this->Fx(1)->GetTileTexture());
    EXPECT_FALSE(this->Fx(1)->GetLoop());
    EXPECT_TRUE(this->Fx(1)->GetRandomRotDir());
    EXPECT_TRUE(this->Fx(1)->GetViewAngleFade());
    EXPECT_FALSE(this->Fx(1)->GetRenderOldestFirst());
    EXPECT_TRUE(this->Fx(1)->GetStretchToStart());
}

TEST_F(ToolkitTest, CurvesAndTheColourCurveAreReadFromBlankSeparatedFields)
{
    struct Row
    {
        const char* id;
        zParticle2Emitter::CurveType curve;
    };
    const Row rows[] = {
        {"ysEmissionFrequency", zParticle2Emitter::EmissionFrequency},
        {"ysParticleLifeTime", zParticle2Emitter::ParticleLifeTime},
        {"ysParticleStartVelocity", zParticle2Emitter::ParticleStartVelocity},
        {"ysParticleRotationVelocity", zParticle2Emitter::ParticleRotationVelocity},
        {"ysParticleSize", zParticle2Emitter::ParticleSize},
        {"ysParticleSpreadMin", zParticle2Emitter::ParticleSpreadMin},
        {"ysParticleSpreadMax", zParticle2Emitter::ParticleSpreadMax},
        {"ysParticleAlpha", zParticle2Emitter::ParticleAlpha},
        {"ysParticleAirResistance", zParticle2Emitter::ParticleAirResistance},
        {"ysParticleVelocityFactor", zParticle2Emitter::ParticleVelocityFactor},
        {"ysParticleMass", zParticle2Emitter::ParticleMass},
        {"ysTimeManipulator", zParticle2Emitter::TimeManipulator},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        // The nine fields are four key values, two key positions, frequency, amplitude and
        // modulation, in that order.
        this->Change("particle2", row.id, "1 2 3 4 0.25 0.75 6 0.5 1");
        const envelopecurve& c = this->Fx(1)->GetCurve(row.curve);
        EXPECT_EQ(1.0f, c.keyvalues[0]);
        EXPECT_EQ(4.0f, c.keyvalues[3]);
        EXPECT_EQ(0.25f, c.keypos1);
        EXPECT_EQ(0.75f, c.keypos2);
        EXPECT_EQ(6.0f, c.frequency);
        EXPECT_EQ(0.5f, c.amplitude);
        EXPECT_EQ(1, c.modulation);
        // Setting a curve has to leave the node's curves marked as not valid, since anything
        // worked out from the former curve no longer fits.
        EXPECT_FALSE(this->Fx(1)->AreCurvesValid());
    }
    // The 14 fields are four colours of three numbers each, then two key positions. Fields 4 to 6
    // form key 1, here 0 1 0, fields 10 to 12 form key 3, and the final 0.9 is the second
    // position.
    this->Change("particle2", "ysParticleColor", "1 0 0 0 1 0 0 0 1 0.5 0.5 0.5 0.1 0.9");
    const vector3envelopecurve& rgb = this->Fx(2)->GetRGBCurve();
    EXPECT_TRUE(vector3(0.0f, 1.0f, 0.0f) == rgb.keyvalues[1]);
    EXPECT_TRUE(vector3(0.5f, 0.5f, 0.5f) == rgb.keyvalues[3]);
    EXPECT_EQ(0.9f, rgb.keypos2);
}

TEST_F(ToolkitTest, TheScriptCommandReachesEveryNodeAndIsLogged)
{
    // This goes through the script command instead of the direct call, so it also covers the
    // reading of the four arguments.
    const std::string out = scenetest::CaptureOutput(
        [&] { this->Run("/sys/servers/toolkit.changemayashaderparameter lambert1 common ysMatSpecularPower 12"); });
    EXPECT_NE(std::string::npos, out.find("zMayaToolkitServer: received command ysMatSpecularPower 12")) << out;
    EXPECT_EQ(12.0f, this->Mat(2)->GetFloat(zShaderState::MatSpecularPower));
    // Neither call may match: one names an unknown group, the other a shader name that differs in
    // case. The 12 set before therefore has to remain.
    this->Change("nothing", "ysMatSpecularPower", "13");
    this->Change("common", "ysMatSpecularPower", "14", "Lambert1");
    EXPECT_EQ(12.0f, this->Mat(2)->GetFloat(zShaderState::MatSpecularPower)) << "unknown group, other case";
}

TEST_F(ToolkitTest, OpenAndCloseAlternate)
{
    EXPECT_FALSE(this->server->IsOpen());
    EXPECT_TRUE(this->server->Open());
    EXPECT_TRUE(this->server->IsOpen());
    EXPECT_ENGINE_DEATH(this->server->Open(), "!this->isOpen");
    // The second Open fails outside this test process, so the server is still open here and may be
    // closed once.
    this->server->Close();
    EXPECT_ENGINE_DEATH(this->server->Close(), "this->isOpen");
    EXPECT_EQ(this->server, zMayaToolkitServer::Instance());
}

using ToolkitDeathTest = ToolkitTest;

// The suite name ends in DeathTest, which makes GoogleTest run it ahead of the ordinary suites.
TEST_F(ToolkitDeathTest, MalformedValuesASecondServerAndAMissingSceneAreAssertions)
{
    zMayaToolkitServer* srv = this->server;
    // Eight fields are one short of a curve, and the thirteen of the next check are one short of a
    // colour curve. The parentheses are escaped because the expected text is a regular expression.
    EXPECT_ENGINE_DEATH(srv->ChangeShaderParameter("lambert1", "particle2", "ysParticleSize", "1 2 3 4 0.2 0.8 0 0"),
                        "tokens.Size\\(\\) == 9");
    EXPECT_ENGINE_DEATH(
        srv->ChangeShaderParameter("lambert1", "particle2", "ysParticleColor", "1 1 1 1 1 1 1 1 1 1 1 1 0.2"),
        "tokens.Size\\(\\) == 14");
    EXPECT_ENGINE_DEATH(srv->ChangeShaderParameter("lambert1", "common", "ysMatSpecularPower", ""),
                        "value.IsValid\\(\\)");
    EXPECT_ENGINE_DEATH(this->ks->New("zmayatoolkitserver", "/sys/servers/toolkit2"), "0 == Singleton");
    // The list is really destroyed in this process, so this step has to come after the checks that
    // need a scene.
    zNodeList::Destroy();
    EXPECT_ENGINE_DEATH(srv->ChangeShaderParameter("lambert1", "common", "ysMatSpecularPower", "2"),
                        "0 != zNodeList::Singleton");
}
}
