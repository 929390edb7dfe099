// The attach half of the frame: groups, parent and world matrices, root chains, the transform
// node's viewer flags and the level-of-detail node, on the scene server with its device.
#include <gtest/gtest.h>

#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zcmd.h"
#include "scene/zlodnode.h"
#include "scene/zsceneserver.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"
#include "sceneframefixture.h"
#include "script/zpersistserver.h"
#include "support/testenv.h"

namespace
{
using scenegl::SceneFrameTest;

bool Near(const matrix44& a, const matrix44& b, float tolerance = 1e-4f)
{
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            if (std::fabs(a.m[r][c] - b.m[r][c]) > tolerance)
            {
                return false;
            }
        }
    }
    return true;
}

// The offset lands in the fourth row, m[3][0] to m[3][2], which is where the tests below read
// positions.
matrix44 Translation(float x, float y, float z)
{
    matrix44 m;
    m.set_translation(vector3(x, y, z));
    return m;
}

class AttachTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the object server used on the next line comes from it.
        SceneFrameTest::SetUp();
        this->ks->New("zroot", "/usr");
    }

    template<class T> T* Node(const char* cls, const char* path)
    {
        // The cast is not checked, so T has to be the C++ type of the class named by cls.
        return static_cast<T*>(this->ks->New(cls, path));
    }

    // BeginScene, the contexts, EndScene: the groups of the frame without drawing it
    void Attach(std::initializer_list<zRenderContext*> list)
    {
        // A failed ASSERT returns from this helper only, not from the calling test.
        ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
        for (zRenderContext* context : list)
        {
            this->scene->Attach(context);
        }
        this->scene->EndScene();
    }

    // ends the frame opened by Attach
    void Finish()
    {
        this->scene->RenderScene();
        this->scene->PresentScene();
    }

    // Groups are numbered in the order they are opened, a parent before its children, and the
    // numbering runs on from one context to the next.
    zSceneServer::Group& G(int i) { return this->scene->GetGroupAt(i); }
};

TEST_F(AttachTest, TwoContextsOfOneGraphGetGroupsOfTheirOwnChainedToTheirFirstGroup)
{
    auto* root = Node<zTransformNode>("ztransformnode", "/usr/g");
    // The offsets use different axes, x for the root, y for the child and z for the second
    // context, so each matrix shows which of them went into it.
    root->SetPosition(vector3(1.0f, 0.0f, 0.0f));
    auto* child = Node<zTransformNode>("ztransformnode", "/usr/g/child");
    child->SetPosition(vector3(0.0f, 2.0f, 0.0f));
    Node<zTransformNode>("ztransformnode", "/usr/g/child/grandchild");
    zRenderContext* a = this->NewContext(root);
    zRenderContext* b = this->NewContext(root);
    b->SetTransform(Translation(0.0f, 0.0f, 10.0f));
    this->Attach({a, b});

    ASSERT_EQ(6, this->scene->GetNumGroups());
    ASSERT_EQ(2, this->scene->GetNumRoots());
    EXPECT_EQ(0, this->scene->GetRootAt(0));
    EXPECT_EQ(3, this->scene->GetRootAt(1));
    // Index 3 starts the second graph: its parent is -1 and not 2, and the groups below it name 3
    // as their root. A root group has -1 as its rootIndex, not its own number.
    const int parents[6] = {-1, 0, 1, -1, 3, 4};
    const int roots[6] = {-1, 0, 0, -1, 3, 3};
    for (int i = 0; i < 6; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(parents[i], G(i).parentIndex);
        EXPECT_EQ(roots[i], G(i).rootIndex);
        EXPECT_EQ(i < 3 ? a : b, G(i).renderContext);
        EXPECT_EQ(0, G(i).numShapes);
        EXPECT_EQ(0, G(i).lightPassCount);
    }
    // depth 0 takes the context's transform as parent, depth 1 the first group's matrix
    EXPECT_TRUE(Near(Translation(1.0f, 0.0f, 0.0f), G(0).modelTransform));
    EXPECT_TRUE(Near(Translation(1.0f, 2.0f, 0.0f), G(1).modelTransform));
    EXPECT_TRUE(Near(Translation(1.0f, 2.0f, 0.0f), G(2).modelTransform)) << "no transform: the parent's";
    EXPECT_TRUE(Near(Translation(1.0f, 0.0f, 10.0f), G(3).modelTransform));
    EXPECT_TRUE(Near(Translation(1.0f, 2.0f, 10.0f), G(4).modelTransform));
    // each context remembers the last group opened for it
    EXPECT_EQ(2, a->GetSceneGroupIndex());
    EXPECT_EQ(5, b->GetSceneGroupIndex());
    this->Finish();
}

TEST_F(AttachTest, AnInactiveRootAddsARootEntryButNoGroupAndAnInactiveNodeHidesItsWholeSubtree)
{
    auto* off = Node<zTransformNode>("ztransformnode", "/usr/off");
    off->SetActive(false);
    Node<zTransformNode>("ztransformnode", "/usr/off/activechild");
    auto* on = Node<zTransformNode>("ztransformnode", "/usr/on");
    auto* hidden = Node<zTransformNode>("ztransformnode", "/usr/on/hidden");
    hidden->SetActive(false);
    Node<zTransformNode>("ztransformnode", "/usr/on/hidden/active");
    zRenderContext* first = this->NewContext(off);
    zRenderContext* second = this->NewContext(on);
    this->Attach({first, second});
    // A root entry holds the number of groups that existed when its context was attached. The
    // inactive root adds none, so the second context starts at 0 too, and two entries can name the
    // same group.
    EXPECT_EQ(2, this->scene->GetNumRoots());
    EXPECT_EQ(0, this->scene->GetRootAt(0));
    EXPECT_EQ(0, this->scene->GetRootAt(1));
    // Of the five nodes only the one at /usr/on is left, since the walk ends at an inactive node
    // and never asks the active ones below it.
    ASSERT_EQ(1, this->scene->GetNumGroups());
    EXPECT_EQ(on, G(0).sceneNode);
    this->Finish();
}

TEST_F(AttachTest, AttachingClearsOccludedLeftFromTheLastFrame)
{
    zRenderContext* context = this->NewContext(Node<zTransformNode>("ztransformnode", "/usr/n"));
    // The flag set by hand takes the place of a result from an earlier frame, which must not carry
    // over into the new one.
    context->SetFlags(context->GetFlags() | zRenderContext::Occluded);
    this->Attach({context});
    EXPECT_FALSE(context->GetFlag(zRenderContext::Occluded));
    this->Finish();
}

TEST_F(AttachTest, TheFirstSetViewerFlagWinsInTheOrderSpriteBillboardViewSpaceLockViewerIgnoreParent)
{
    auto* parent = Node<zTransformNode>("ztransformnode", "/usr/p");
    parent->SetPosition(vector3(0.0f, 0.0f, -5.0f));
    auto* n = Node<zTransformNode>("ztransformnode", "/usr/p/n");
    n->SetPosition(vector3(1.0f, 0.0f, 0.0f));
    n->SetScale(vector3(2.0f, 2.0f, 2.0f));
    zRenderContext* context = this->NewContext(parent);
    const vector3 eye = this->cameraMatrix.translation();

    struct Case
    {
        const char* what;
        bool sprite, billboard, viewSpace, lockViewer, ignoreParent;
    };
    const Case cases[] = {
        {"sprite over view space", true, false, true, false, false},
        {"billboard over lock viewer", false, true, false, true, false},
        {"view space", false, false, true, false, true},
        {"lock viewer over ignore parent", false, false, false, true, true},
        {"ignore parent", false, false, false, false, true},
    };
    // Rows with two flags set a higher-ranked one against a lower one, and the branches below test
    // the flags in the same ranking. A change to the order in the node has to be made in both the
    // rows and the branches.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All five flags are written each round, because the node is reused and one left over from
        // the last case could win.
        n->SetSprite(c.sprite);
        n->SetBillboard(c.billboard);
        n->SetViewSpace(c.viewSpace);
        n->SetLockViewer(c.lockViewer);
        n->SetIgnoreParent(c.ignoreParent);
        this->Attach({context});
        const matrix44 m = G(1).modelTransform;
        // The parent's (0, 0, -5) plus the node's own (1, 0, 0).
        const vector3 world(1.0f, 0.0f, -5.0f);
        if (c.sprite)
        {
            // A sprite's z axis, the third row, points from the eye towards the node.
            vector3 z = world - eye;
            z.norm();
            EXPECT_NEAR(z.x, m.m[2][0], 1e-4f);
            EXPECT_NEAR(z.y, m.m[2][1], 1e-4f);
            EXPECT_NEAR(z.z, m.m[2][2], 1e-4f);
            EXPECT_NEAR(1.0f, vector3(m.m[0][0], m.m[0][1], m.m[0][2]).len(), 1e-4f) << "scale dropped";
            EXPECT_NEAR(world.x, m.m[3][0], 1e-4f);
        }
        else if (c.billboard)
        {
            // A billboard keeps its y axis at exactly (0, 1, 0), so it turns about the upright
            // axis only.
            EXPECT_EQ(0.0f, m.m[1][0]);
            EXPECT_EQ(1.0f, m.m[1][1]);
            EXPECT_EQ(0.0f, m.m[1][2]);
            EXPECT_NEAR(world.z, m.m[3][2], 1e-4f) << "position kept";
        }
        else if (c.viewSpace)
        {
            matrix44 local;
            // Scaling comes before the translation, so the offset stays 1 and is not doubled to 2.
            local.scale(vector3(2.0f, 2.0f, 2.0f));
            local.translate(vector3(1.0f, 0.0f, 0.0f));
            // The parent's -5 is part of the product although this row also sets the ignore-parent
            // flag, which shows that view space won.
            EXPECT_TRUE(Near(local * Translation(0.0f, 0.0f, -5.0f) * this->cameraMatrix, m));
        }
        else if (c.lockViewer)
        {
            EXPECT_NEAR(eye.x, m.m[3][0], 1e-4f);
            EXPECT_NEAR(eye.y, m.m[3][1], 1e-4f);
            EXPECT_NEAR(eye.z, m.m[3][2], 1e-4f);
            EXPECT_NEAR(2.0f, m.m[0][0], 1e-4f) << "scale kept";
        }
        else
        {
            // Only the node's own offset (1, 0, 0) is left, so z is 0 and not -5.
            EXPECT_NEAR(1.0f, m.m[3][0], 1e-4f);
            EXPECT_NEAR(0.0f, m.m[3][2], 1e-4f) << "the parent is ignored";
        }
        this->Finish();
    }
}

TEST_F(AttachTest, AGraphDeeperThanSixtyFourTransformNodesIsStopped)
{
    std::string path = "/usr/deep";
    zRoot* root = this->ks->New("ztransformnode", path.c_str());
    // The root and the 64 nodes made here form a chain of 65. When the last one is opened, 64
    // groups are already on the stack and the check refuses it.
    for (int i = 1; i < 65; i++)
    {
        path += "/n";
        this->ks->New("ztransformnode", path.c_str());
    }
    zRenderContext* context = this->NewContext(root);
    EXPECT_ENGINE_DEATH(this->Attach({context}), "this->stackDepth < MaxHierarchyDepth");
}

TEST_F(AttachTest, EndSceneWithAnOpenGroupIsStopped)
{
    zRenderContext* context = this->NewContext(Node<zTransformNode>("ztransformnode", "/usr/n"));
    ASSERT_TRUE(this->scene->BeginScene(this->cameraMatrix));
    // Opening a group by hand without its EndGroup leaves the stack at depth 1, which EndScene
    // refuses.
    this->scene->BeginGroup(static_cast<zSceneNode*>(context->GetRootNode()), context);
    EXPECT_ENGINE_DEATH(this->scene->EndScene(), "0 == this->stackDepth");
    // The frame is still open after the check above, so the group is closed and the scene ended in
    // the proper order.
    this->scene->EndGroup();
    this->scene->EndScene();
    this->Finish();
}

//--- level of detail -------------------------------------------------------------------------
class LodTest : public AttachTest
{
protected:
    void SetUp() override
    {
        AttachTest::SetUp();
        this->lod = Node<zLodNode>("zlodnode", "/usr/lod");
        // The choice goes by child position, which is the order of creation: near is 0, middle 1
        // and far 2.
        for (const char* name : {"near", "middle", "far"})
        {
            this->ks->New("ztransformnode", (std::string("/usr/lod/") + name).c_str());
        }
        this->context = this->NewContext(this->lod);
    }

    // the name of the child attached with the instance at that distance in front of the camera
    std::string AttachedAt(float distance)
    {
        const vector3 eye = this->cameraMatrix.translation();
        // Only z differs from the eye, so the instance's distance equals the argument.
        this->context->SetTransform(Translation(eye.x, eye.y, eye.z - distance));
        this->Attach({this->context});
        // The lod node opens no group, so group 0 is the chosen child. Without any group nothing
        // was chosen and the name is empty.
        std::string name = this->scene->GetNumGroups() ? this->G(0).sceneNode->GetName() : "";
        this->Finish();
        return name;
    }

    zLodNode* lod = nullptr;
    zRenderContext* context = nullptr;
};

TEST_F(LodTest, WithoutThresholdsTheFirstAttachMakesOneHundredAndTwoHundredAndTheyStay)
{
    EXPECT_EQ("near", AttachedAt(50.0f));
    // Three children need two thresholds, since the first child has none to meet. 50 meets
    // neither, 150 meets only 100, and 250 meets both.
    ASSERT_EQ(2, this->lod->GetNumThresholds());
    EXPECT_EQ(100.0f, this->lod->GetThreshold(0));
    EXPECT_EQ(200.0f, this->lod->GetThreshold(1));
    EXPECT_EQ("middle", AttachedAt(150.0f));
    EXPECT_EQ("far", AttachedAt(250.0f));
    // the made thresholds are saved
    const std::string path = this->Write("lod.z2", "");
    ASSERT_TRUE(this->lod->SaveAs(path.c_str()));
    const std::string text = testenv::ReadFile(path);
    const size_t first = text.find(".appendthreshold 100");
    EXPECT_NE(std::string::npos, first) << text;
    EXPECT_LT(first, text.find(".appendthreshold 200")) << text;
    EXPECT_LT(text.find(".appendthreshold 200"), text.find(".setmindistance -5000")) << text;
    EXPECT_LT(text.find(".setmindistance -5000"), text.find(".setmaxdistance 5000")) << text;
    EXPECT_EQ(std::string::npos, text.find(".setposition")) << "no transform commands";
}

TEST_F(LodTest, TheLastChildWhoseThresholdIsMetWinsEvenWhenThresholdsDoNotAscend)
{
    this->lod->AppendThreshold(10.0f);
    this->lod->AppendThreshold(5.0f);
    // At 7 the first threshold, 10, is not met but the second, 5, is, so child 2 is taken; the
    // search must not stop at the first one that fails. At 4 neither is met and child 0 remains.
    EXPECT_EQ("far", AttachedAt(7.0f));
    EXPECT_EQ("near", AttachedAt(4.0f));
}

TEST_F(LodTest, TheBandIsStrictAndAnInactiveNodeAttachesNothing)
{
    this->lod->SetMinDistance(20.0f);
    this->lod->SetMaxDistance(300.0f);
    // The limits themselves lie outside the band. Inside it the made thresholds of 100 and 200
    // still decide, so 21 gives near and 299 gives far.
    EXPECT_EQ("", AttachedAt(20.0f));
    EXPECT_EQ("near", AttachedAt(21.0f));
    EXPECT_EQ("far", AttachedAt(299.0f));
    EXPECT_EQ("", AttachedAt(300.0f));
    this->lod->SetActive(false);
    // 50 lies inside the band, so the empty name comes from the inactive node alone.
    EXPECT_EQ("", AttachedAt(50.0f));
}

TEST_F(LodTest, MovingTheLodNodeItselfChangesNeitherTheChoiceNorWhereTheChildIsDrawn)
{
    this->lod->SetPosition(vector3(0.0f, 0.0f, -1000.0f));
    // Had the node's own -1000 counted, the distance would be 1050 and far would be chosen.
    EXPECT_EQ("near", AttachedAt(50.0f));
    // The context still has the transform from the call above; the frame is built again because
    // AttachedAt has already finished its own.
    this->Attach({this->context});
    EXPECT_NEAR(this->context->GetTransform().m[3][2], this->G(0).modelTransform.m[3][2], 1e-4f);
    EXPECT_EQ(-1, this->G(0).parentIndex) << "the lod node opens no group";
    this->Finish();
}

TEST_F(LodTest, AChildThatIsNoTransformNodeUsesUpAThresholdButAThresholdPastTheEndIsNeverMet)
{
    // a plain scene node first: two transform children ask for one threshold, but the
    // second transform child sits at position 2
    this->ks->Lookup("/usr/lod/far")->Release();
    this->ks->Lookup("/usr/lod/middle")->Release();
    this->ks->New("zscenenode", "/usr/lod/plain");
    this->ks->New("ztransformnode", "/usr/lod/coarse");
    // The children are now near, plain and coarse. At 1000 the one threshold, 100, is met for
    // position 1, but plain cannot be attached, and coarse at position 2 would need a second
    // threshold. The choice stays with near.
    EXPECT_EQ("near", AttachedAt(1000.0f));
    EXPECT_EQ(1, this->lod->GetNumThresholds());
}

TEST_F(LodTest, TheScriptCommandsKeepTheirNamesAndABadThresholdIndexIsLogged)
{
    this->lod->AppendThreshold(12.0f);
    // Scripts find the command by this exact spelling, so a rename would break those that call it.
    // In the prototype the f before the name is the float returned and the v after it means no
    // arguments.
    zCmdProto* proto = this->lod->GetClass()->FindCmdByName("getmaydistance");
    ASSERT_NE(nullptr, proto);
    EXPECT_STREQ("f_getmaydistance_v", proto->GetProtoDef());
    bool ok = false;
    std::string result;
    const std::string log = kerneltest::CaptureOutput([&] {
        zString r;
        // Errors are made non-fatal first, so the run goes on after the bad index and its message
        // can be read from the log.
        this->tcl->SetFailOnError(false);
        ok = this->tcl->Run("/usr/lod.getthreshold 3", r);
        result = r.Get();
    });
    EXPECT_NE(std::string::npos, log.find("no threshold 3")) << log;
    zString r;
    this->tcl->Run("/usr/lod.getmaydistance", r);
    EXPECT_EQ(5000.0f, std::stof(r.Get()));
}
}
