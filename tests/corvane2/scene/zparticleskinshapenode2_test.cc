/*
 * Checks a particle node whose emission points are the vertices of a skinned mesh. From the skin
 * the node makes a smaller emitter mesh with positions and normals only, held as a shared resource
 * named after the skin's file. Drawing a visible node writes the skeleton's pose into that copy,
 * and the particle server's trigger then emits from whatever the copy holds. So the order is
 * context, skeleton, Draw, Frame; without a pose the particles come from the bind pose. Further
 * tests cover sharing and release of the copy, skins that do not fit, odd joint numbers and
 * saving.
 */
#include "scene/zparticleskinshapenode2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "character/zcharskeleton.h"
#include "corvane2/gfx2/meshfixture.h"
#include "corvane2/kernel/kernelfixture.h"
#include "mathlib/zrandom.h"
#include "particle/zparticleserver2.h"
#include "resource/zresourceserver.h"
#include "scene/zrendercontext.h"
#include "scene/zsceneserver.h"
#include "script/ztclserver.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
// These four components take 3 + 3 + 4 + 4 = 14 floats per vertex, which fixes the offsets used
// below: weights start at 6 and joint numbers at 10.
const int SkinComponents = zMesh2::Coord | zMesh2::Normal | zMesh2::Weights | zMesh2::JIndices;

// One triangle of three skin vertices (position, normal, four weights, four joints):
//   0 at (1, 0, 0), normal up, joint 0 alone
//   1 at (0, 1, 0), normal +x, half joint 1 and half joint 0 (first joint 1)
//   2 at (0, 0, 1), normal +z, joint 7, which the two-joint skeleton does not have
meshtest::MeshData SkinTriangle()
{
    // The bind positions lie on three different axes and the vertices follow different joints, so
    // a posed position tells which vertex it came from and which matrix was applied.
    meshtest::MeshData m;
    m.components = SkinComponents;
    m.vertices = {
        1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
        0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
        0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f, 0.0f, 0.0f,
    };
    m.indices = {0, 1, 2};
    m.groups = {{0, 3, 0, 1, 0, 0}};
    return m;
}

// Only for the emitter mesh, whose vertices are six floats wide. The skin's vertices are 14 wide
// and must be indexed by hand.
vector3 Pos(const float* vertices, int i)
{
    return vector3(vertices[i * 6], vertices[i * 6 + 1], vertices[i * 6 + 2]);
}

vector3 Nrm(const float* vertices, int i)
{
    return vector3(vertices[i * 6 + 3], vertices[i * 6 + 4], vertices[i * 6 + 5]);
}

// A kernel whose graphics server keeps meshes in memory, with the Tcl, variable, resource,
// scene and (opened) particle servers; nodes over skin mesh files written into the test's folder.
class ParticleSkinNodeTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        // The test classes are registered before the graphics server is made from one of them by
        // name.
        meshtest::AddTestClasses(this->ks);
        this->tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
        this->ks->New("zvariableserver", "/sys/servers/variable");
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("ztestmeshdevice", "/sys/servers/gfx");
        this->scene = static_cast<zSceneServer*>(this->ks->New("zsceneserver", "/sys/servers/scene"));
        this->server = static_cast<zParticleServer2*>(this->ks->New("zparticleserver2", "/sys/servers/particle2"));
        // The server must be open before a context is created, or the node gets no emitter.
        this->server->Open();
        this->dir = testenv::MakeTempDir("particleskin");
        this->skinFile = this->WriteMesh("skin.z3d2", SkinTriangle());
        // A fixed seed makes the emitters' random choices the same in each run.
        zRandom::Seed(1);

        // joint 0 moves its vertices 5 along z; joint 1 doubles their size and moves them 10 along x
        this->skeleton.BeginJoints(2);
        zCharJoint& j0 = this->skeleton.GetJoint(0);
        j0.skinMatrix44.translate(vector3(0.0f, 0.0f, 5.0f));
        zCharJoint& j1 = this->skeleton.GetJoint(1);
        // Scaling comes first and the move second, so that the 10 is not doubled: the point (0, 1,
        // 0) becomes (0, 2, 0) and then (10, 2, 0).
        j1.skinMatrix44.scale(vector3(2.0f, 2.0f, 2.0f));
        j1.skinMatrix44.translate(vector3(10.0f, 0.0f, 0.0f));
        // Normals go through this second matrix, which has the scale but no translation. The
        // normal (1, 0, 0) comes out as (2, 0, 0); the tests expect it at that length, not
        // normalised.
        j1.skinMatrix33 = matrix33(2.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 2.0f);
    }

    std::string WriteMesh(const std::string& name, const meshtest::MeshData& data)
    {
        const std::string path = this->dir + "/" + name;
        EXPECT_TRUE(testenv::WriteFile(path, meshtest::ToZ3d2(data)));
        return path;
    }

    // a node at path over the mesh file, emitting eight particles a second that live 2 s
    zParticleSkinShapeNode2* NewNode(const char* path, const std::string& meshFile)
    {
        auto* node = static_cast<zParticleSkinShapeNode2*>(this->ks->New("zparticleskinshapenode2", path));
        // An empty name is allowed here for a node that is given a mesh object afterwards.
        node->SetMesh(meshFile.c_str());
        const std::string p(path);
        for (const char* curve : {"setemissionfrequency 8 8 8 8", "setparticlelifetime 2 2 2 2",
                                  "setparticlestartvelocity 1 1 1 1", "settimemanipulator 1 1 1 1",
                                  "setparticlemass 1 1 1 1", "setparticlevelocityfactor 1 1 1 1"})
        {
            // The shared ending puts the inner keys at 0.2 and 0.8 and switches the modulation
            // off. With equal keys the curves are constant, so half a second of emission is 4
            // particles.
            this->Run(p + "." + curve + " 0.2 0.8 0 0 0");
        }
        return node;
    }

    void Run(const std::string& text)
    {
        zString result;
        EXPECT_TRUE(this->tcl->Run(text.c_str(), result)) << text << ": " << result.Get();
    }

    zRenderContext* NewContext(zParticleSkinShapeNode2* node)
    {
        // The deque keeps earlier contexts in place when another is added, so the returned
        // pointers stay usable for the whole test.
        zRenderContext& rc = this->contexts.emplace_back();
        zVariableServer* vars = zVariableServer::Instance();
        rc.GetVariableContext().AddVariable(zVariable(vars->GetVariableHandleByName("time"), 0.0f));
        rc.GetVariableContext().AddVariable(
            zVariable(zVariable::Float4, vars->GetVariableHandleByName("wind"), vector4(0.0f, 0.0f, 0.0f, 0.0f)));
        // After this call the node has its emitter, and its emitter mesh too if the skin can be
        // used. Tests therefore look at the copy only after making a context.
        node->RenderContextCreated(&rc);
        return &rc;
    }

    // the node's transform and geometry passes for the context
    void Draw(zParticleSkinShapeNode2* node, zRenderContext* rc)
    {
        this->scene->BeginGroup(node, rc);
        node->RenderTransform(this->scene, rc, matrix44());
        this->scene->EndGroup();
        node->RenderGeometry(this->scene, rc);
    }

    void Frame(double t)
    {
        // The update works at the time set just before it. Draw should have run by then if the
        // particles are to start from the pose.
        this->server->SetTime(t);
        this->server->Trigger();
    }

    zTclServer* tcl = nullptr;
    zSceneServer* scene = nullptr;
    zParticleServer2* server = nullptr;
    std::string dir;
    std::string skinFile;
    // Nodes are given the address of this skeleton, so it belongs to the fixture and outlives the
    // test body that draws with it.
    zCharSkeleton skeleton;
    std::deque<zRenderContext> contexts;
};

TEST_F(ParticleSkinNodeTest, EachVertexFollowsItsFirstJointAloneAndParticlesStartFromThePose)
{
    zParticleSkinShapeNode2* node = this->NewNode("/fire", this->skinFile);
    zRenderContext* rc = this->NewContext(node);
    zMesh2* copy = node->GetEmitterMesh();
    ASSERT_NE(nullptr, copy);
    // The suffix keeps the copy apart from the skin mesh itself, which is a mesh resource as well.
    // Finding the same object by name shows that the copy is shared through the resource server.
    EXPECT_EQ(copy, zResourceServer::Instance()->FindResource((this->skinFile + "_pssn2").c_str(), zResource::Mesh))
        << "named after the skin mesh's file";
    EXPECT_EQ(2, copy->GetVertexUsage());
    // Weights and joint numbers are dropped from the copy: its width falls from 14 floats to 6,
    // while vertices, indices and groups are taken over.
    EXPECT_EQ(zMesh2::Coord | zMesh2::Normal, copy->GetVertexComponents());
    EXPECT_EQ(6, copy->GetVertexWidth());
    EXPECT_EQ(3, copy->GetNumVertices());
    EXPECT_EQ(3, copy->GetNumIndices());
    ASSERT_EQ(1, copy->GetNumGroups());
    EXPECT_EQ(3, copy->GetGroup(0).GetNumVertices());
    EXPECT_EQ(2, copy->LockIndices()[2]);
    EXPECT_EQ(2, node->GetMeshUsage());
    EXPECT_TRUE(node->ApplyGeometry(this->scene)) << "no skin renderer: the skin is not drawn";

    node->SetCharSkeleton(&this->skeleton);
    // This draw writes the pose into the copy. Its output is kept because vertex 2 names joint 7
    // of a skeleton with two joints, which has to be reported.
    std::string out = kerneltest::CaptureOutput([&] { this->Draw(node, rc); });
    const float* posed = copy->LockVertices();
    EXPECT_TRUE(vector3(1.0f, 0.0f, 5.0f) == Pos(posed, 0)) << "joint 0";
    EXPECT_TRUE(vector3(0.0f, 1.0f, 0.0f) == Nrm(posed, 0));
    // the half weight on joint 0 is not blended in (that would give (5, 1, 2.5))
    EXPECT_TRUE(vector3(10.0f, 2.0f, 0.0f) == Pos(posed, 1)) << "joint 1 alone";
    EXPECT_TRUE(vector3(2.0f, 0.0f, 0.0f) == Nrm(posed, 1));
    EXPECT_TRUE(vector3(0.0f, 0.0f, 1.0f) == Pos(posed, 2)) << "joint 7 is not in the skeleton: bind pose";
    EXPECT_NE(std::string::npos, out.find("'fire': a vertex names a joint outside the skeleton")) << out;
    out = kerneltest::CaptureOutput([&] { this->Draw(node, rc); });
    EXPECT_EQ("", out) << "reported once";

    // the skin mesh keeps its float joint numbers
    zMesh2* skin = node->GetMeshObject();
    const float* skinVertices = skin->LockVertices();
    // Vertex 1 starts at float 14 and its joint numbers 10 further on, so this is its first joint;
    // for vertex 2 the same place is 28 + 10. Posing must read the skin and leave it unchanged, or
    // the next frame would start from altered data.
    EXPECT_EQ(1.0f, skinVertices[14 + 10]);
    EXPECT_EQ(7.0f, skinVertices[28 + 10]);
    EXPECT_EQ(1, node->GetVertexJoint(1));
    EXPECT_EQ(7, node->GetVertexJoint(2));

    for (double t : {0.0, 0.5})
    {
        // The pose was written before the first of these frames, so even the earliest particles
        // start on it. Half a second at 8 a second gives the 4 expected below.
        this->Frame(t);
    }
    zParticle2Emitter* emitter = node->GetEmitter(rc);
    ASSERT_NE(nullptr, emitter);
    EXPECT_EQ(copy, emitter->GetEmitterMesh());
    ASSERT_EQ(4, emitter->GetParticleCount());
    for (int i = 0; i < emitter->GetParticleCount(); i++)
    {
        const vector3& p = emitter->GetParticles()[i].startPos;
        // Which vertex a particle starts from is a random choice, so any of the three posed
        // positions is accepted. No bind position except that of vertex 2, which stays unposed, is
        // among them.
        const bool onPose = (vector3(1.0f, 0.0f, 5.0f) == p) || (vector3(10.0f, 2.0f, 0.0f) == p) ||
                            (vector3(0.0f, 0.0f, 1.0f) == p);
        EXPECT_TRUE(onPose) << p.x << " " << p.y << " " << p.z;
    }
    node->RenderContextDestroyed(rc);
    EXPECT_EQ(0, this->server->GetNumEmitters());
}

TEST_F(ParticleSkinNodeTest, TwoNodesOverOneSkinFileShareOneEmitterMeshMadeOnce)
{
    zParticleSkinShapeNode2* first = this->NewNode("/a", this->skinFile);
    zRenderContext* rcA = this->NewContext(first);
    first->SetCharSkeleton(&this->skeleton);
    // Posing through the first node leaves a mark in the shared copy: vertex 0 moves from (1, 0,
    // 0) to (1, 0, 5). If the second node filled the copy again, the mark would be gone.
    this->Draw(first, rcA);

    zParticleSkinShapeNode2* second = this->NewNode("/b", this->skinFile);
    zRenderContext* rcB = this->NewContext(second);
    ASSERT_NE(nullptr, second->GetEmitterMesh());
    EXPECT_EQ(first->GetEmitterMesh(), second->GetEmitterMesh());
    EXPECT_EQ(second->GetEmitterMesh(),
              zResourceServer::Instance()->FindResource((this->skinFile + "_pssn2").c_str(), zResource::Mesh));
    zMesh2* copy = second->GetEmitterMesh();
    EXPECT_TRUE(vector3(1.0f, 0.0f, 5.0f) == Pos(copy->LockVertices(), 0))
        << "the second node found the copy made and did not write it again";

    // each node lets go of its hold; the copy lives while one node holds it, the skin stays
    first->UnloadResources();
    // The first node's hold is gone, but the local pointer may still be used on the next line
    // because the second node keeps the copy alive.
    EXPECT_EQ(nullptr, first->GetEmitterMesh());
    EXPECT_TRUE(copy->IsLoaded());
    // The skin is fetched before the node is unloaded, so that its state can be asked for
    // afterwards.
    zRef<zMesh2> skin(second->GetMeshObject());
    second->UnloadResources();
    EXPECT_EQ(nullptr, zResourceServer::Instance()->FindResource((this->skinFile + "_pssn2").c_str(), zResource::Mesh))
        << "released with the last node";
    EXPECT_TRUE(skin->IsLoaded()) << "unloading the node does not unload its skin mesh";

    // loading again makes a new copy in the bind pose
    second->LoadResources();
    ASSERT_NE(nullptr, second->GetEmitterMesh());
    // The copy was made anew and nothing has drawn since, so vertex 0 is back at z = 0 although
    // the node still has its skeleton.
    EXPECT_TRUE(vector3(1.0f, 0.0f, 0.0f) == Pos(second->GetEmitterMesh()->LockVertices(), 0));
    first->RenderContextDestroyed(rcA);
    second->RenderContextDestroyed(rcB);
}

TEST_F(ParticleSkinNodeTest, AnInvisibleNodeLeavesTheCopyAsItWasAndItsEmitterStillEmits)
{
    zParticleSkinShapeNode2* node = this->NewNode("/hidden", this->skinFile);
    // Set before the first draw, because one visible draw with the skeleton would already have
    // changed the copy.
    node->SetInvisible(true);
    zRenderContext* rc = this->NewContext(node);
    node->SetCharSkeleton(&this->skeleton);
    for (double t : {0.0, 0.5})
    {
        this->Draw(node, rc);
        this->Frame(t);
    }
    EXPECT_TRUE(vector3(1.0f, 0.0f, 0.0f) == Pos(node->GetEmitterMesh()->LockVertices(), 0))
        << "never posed: the bind pose";
    ASSERT_EQ(4, node->GetEmitter(rc)->GetParticleCount());
    // The bind positions all lie one unit from the origin, so a start at zero would mean that the
    // emitter had no real emission point.
    EXPECT_TRUE(vector3(0.0f, 0.0f, 0.0f) != node->GetEmitter(rc)->GetParticles()[0].startPos);
    node->RenderContextDestroyed(rc);
}

TEST_F(ParticleSkinNodeTest, WithoutASkeletonTheParticlesComeFromTheBindPose)
{
    zParticleSkinShapeNode2* node = this->NewNode("/unposed", this->skinFile);
    zRenderContext* rc = this->NewContext(node);
    // The missing skeleton is reported when drawing, and the draw goes on. The copy already holds
    // the bind pose from its creation, which is what the two frames emit from.
    const std::string out = kerneltest::CaptureOutput([&] { this->Draw(node, rc); });
    EXPECT_NE(std::string::npos, out.find("'unposed': no skeleton")) << out;
    this->Frame(0.0);
    this->Frame(0.5);
    EXPECT_EQ(4, node->GetEmitter(rc)->GetParticleCount());
    node->RenderContextDestroyed(rc);
}

// Skin meshes that do not fit: the node logs once and emits nothing, or from the bind pose, and
// never reads outside the meshes. (The mesh files' readers refuse groups beyond their vertices;
// meshes built in code are not read through them.)
TEST_F(ParticleSkinNodeTest, SkinMeshesThatDoNotFitAreLoggedNotFollowed)
{
    struct Row
    {
        // For each misfit: a name for the trace, the text that must be logged, and whether an
        // emitter mesh is still made. Without joint indices there is nothing to follow and so no
        // copy; the other three fail later, when posing or emitting.
        const char* name;
        const char* logged;
        bool hasCopy;
    };
    const Row rows[] = {
        {"no joint indices", "has no coordinates, normals or joint indices", false},
        {"built in code with a group past its vertices", "do not fit each other", true},
        {"a group index the mesh does not have", "mesh group index out of range", true},
        {"built in code with an index past its vertices", "emitter mesh index 9 beyond its 3 vertices", true},
    };
    for (int r = 0; r < 4; r++)
    {
        const Row& row = rows[r];
        SCOPED_TRACE(row.name);
        // Each row gets a node path of its own, since the nodes of earlier rows still exist in the
        // same kernel.
        const std::string path = "/bad" + std::to_string(r);
        zParticleSkinShapeNode2* node = nullptr;
        zRenderContext* rc = nullptr;
        // Creation, drawing and frames are all captured together, because the rows fail at
        // different stages.
        const std::string out = kerneltest::CaptureOutput([&] {
            if (0 == r)
            {
                meshtest::MeshData data = SkinTriangle();
                // Texture coordinates take the place of weights and joints, so a vertex is 3 + 3 +
                // 2 = 8 floats and the three vertices need 24 values.
                data.components = zMesh2::Coord | zMesh2::Normal | zMesh2::Uv0;
                data.vertices = {1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0};
                node = this->NewNode(path.c_str(), this->WriteMesh("nojoints.z3d2", data));
            }
            else if ((1 == r) || (3 == r))
            {
                // The row number in the name gives rows 1 and 3 separate meshes, so the data of
                // one does not turn up in the other.
                const std::string name = "code skin " + std::to_string(r);
                auto* mesh = static_cast<meshtest::MemMesh*>(zGfxServer2::Instance()->NewMesh(name.c_str()));
                mesh->SetVertexComponents(SkinComponents);
                mesh->SetVertexWidth(14);
                mesh->SetNumVertices(3);
                mesh->SetNumIndices(3);
                EXPECT_TRUE(mesh->Load());
                mesh->vertexData = SkinTriangle().vertices;
                // (the emitter draws its emission points from all but the last index)
                mesh->indexData = (1 == r) ? std::vector<uint16_t>{0, 1, 2} : std::vector<uint16_t>{9, 9, 2};
                mesh->SetNumGroups(1);
                // In row 1 the group runs from vertex 1 for three vertices, that is up to vertex
                // 3, while the mesh ends at vertex 2. Row 3 keeps a valid group and has its fault
                // in the indices.
                mesh->GetGroup(0).SetFirstVertex(1 == r ? 1 : 0);
                mesh->GetGroup(0).SetNumVertices(3);
                mesh->GetGroup(0).SetNumIndices(3);
                node = this->NewNode(path.c_str(), "");
                node->SetExternalMesh(mesh);
            }
            else
            {
                node = this->NewNode(path.c_str(), this->skinFile);
                // The skin file has a single group with index 0, so 3 is out of range.
                node->SetGroupIndex(3);
            }
            rc = this->NewContext(node);
            node->SetCharSkeleton(&this->skeleton);
            this->Draw(node, rc);
            // The second draw is there for the check that a message appears only once.
            this->Draw(node, rc);
            if (2 != r)
            {
                // (the emitter itself stops on a group index its mesh does not have)
                this->Frame(0.0);
                this->Frame(0.5);
            }
        });
        EXPECT_NE(std::string::npos, out.find(row.logged)) << out;
        if (3 != r)
        {
            // The second search starts one character past the first hit, so npos means the text
            // was not repeated. Row 3 is exempt from this check.
            EXPECT_EQ(std::string::npos, out.find(row.logged, out.find(row.logged) + 1)) << "once: " << out;
        }
        EXPECT_EQ(row.hasCopy, nullptr != node->GetEmitterMesh());
        node->RenderContextDestroyed(rc);
    }
}

TEST_F(ParticleSkinNodeTest, JointNumbersThatAreNoJointNumbersFollowNoJoint)
{
    meshtest::MeshData data = SkinTriangle();
    // The first joint number of each vertex is replaced, at floats 10, 24 and 38. -1 is below the
    // range, NaN compares false with everything, and 3.0e9 exceeds the 2147483647 of a 32-bit int.
    // Converting the last two to int is undefined in C++, so they must be caught while still
    // floats; all three read back as -1.
    data.vertices[10] = -1.0f;
    data.vertices[14 + 10] = std::numeric_limits<float>::quiet_NaN();
    data.vertices[28 + 10] = 3.0e9f;
    // the text format carries the values as written; the binary form keeps NaN exactly
    const std::string path = this->dir + "/odd.zvx2";
    ASSERT_TRUE(testenv::WriteFile(path, meshtest::ToZvx2(data)));
    zParticleSkinShapeNode2* node = this->NewNode("/odd", path);
    zRenderContext* rc = this->NewContext(node);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(-1, node->GetVertexJoint(i)) << i;
    }
    node->SetCharSkeleton(&this->skeleton);
    kerneltest::CaptureOutput([&] { this->Draw(node, rc); });
    // A vertex with joint -1 follows no joint, so vertex 1 keeps its bind position although the
    // skeleton was set and drawn.
    EXPECT_TRUE(vector3(0.0f, 1.0f, 0.0f) == Pos(node->GetEmitterMesh()->LockVertices(), 1));
    node->RenderContextDestroyed(rc);
}

TEST_F(ParticleSkinNodeTest, ASavedNodeWritesItsSkinCommandsThenTheParticleOnes)
{
    zParticleSkinShapeNode2* node = this->NewNode("/fx", this->skinFile);
    this->Run("/fx.setskinanimator ../anim");
    this->Run("/fx.setinvisible true");
    this->Run("/fx.settiletexture 4");
    this->Run("/fx.setparticlesize 1 2 3 4 0.2 0.8 0 0 0");
    const std::string path = this->dir + "/fx.z2";
    ASSERT_TRUE(node->SaveAs(path.c_str()));
    const std::string saved = testenv::ReadFile(path);
    const size_t animator = saved.find(".setskinanimator");
    const size_t frequency = saved.find(".setemissionfrequency");
    ASSERT_NE(std::string::npos, animator) << saved;
    ASSERT_NE(std::string::npos, frequency) << saved;
    // The skin node's own commands come before the curve commands in the file.
    EXPECT_LT(animator, frequency);
    EXPECT_EQ(std::string::npos, saved.find(".setinvisible"));

    // The copy is loaded under a new node, so it does not meet the original /fx.
    this->ks->SetCwd(this->ks->New("zroot", "/target"));
    auto* copy = static_cast<zParticleSkinShapeNode2*>(this->ks->Load(path.c_str()));
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->IsA("zparticleskinshapenode2"));
    // The relative path comes back exactly as it was set, not resolved against the node's place,
    // and nothing needs to exist there.
    EXPECT_STREQ("../anim", copy->GetSkinAnimator());
    EXPECT_FALSE(copy->GetInvisible());
    EXPECT_EQ(4, copy->GetTileTexture());
    EXPECT_EQ(3.0f, copy->GetCurve(zParticle2Emitter::ParticleSize).keyvalues[2]);
    // This value was set by NewNode and not by the test, so curves given at creation survive the
    // save as well.
    EXPECT_EQ(8.0f, copy->GetCurve(zParticle2Emitter::EmissionFrequency).keyvalues[0]);
}
}
