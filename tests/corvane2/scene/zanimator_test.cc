/*
 * Exercises the node side of animation: a scene node stores animator paths, resolves them when it
 * is invoked and calls the animators whose type matches. A recording class, registered with the
 * kernel server, takes the place of real animators and appends each call to one static list, which
 * the fixture empties before a test runs. The remaining tests cover the loop type commands with
 * saving, and the answers a plain scene node gives to the drawing operations.
 */
#include "scene/zanimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane2/scene/scenefixture.h"
#include "gfx2/zlight.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "scene/zrendercontext.h"
#include "support/testenv.h"

namespace
{
// an animator of a type chosen by the test that records whom it animated and from where
class RecordingAnimator : public zAnimator
{
public:
    int GetAnimatorType() const override { return this->type; }
    void Animate(zSceneNode* sceneNode, zRenderContext* renderContext) override
    {
        // The current object is read during the call, because InvokeAnimators puts the earlier one
        // back before it returns.
        calls.push_back({this, sceneNode, renderContext, zKernelServer::Instance()->GetCwd()});
    }

    struct Call
    {
        zAnimator* animator;
        zSceneNode* node;
        zRenderContext* context;
        zRoot* cwd;
    };
    int type = zAnimator::Transform;
    // Static, so that the calls of several animators land in one sequence and their relative order
    // can be checked.
    static std::vector<Call> calls;
};
std::vector<RecordingAnimator::Call> RecordingAnimator::calls;
}

z_implement_class(zscenetestanimator, RecordingAnimator, "zanimator", nullptr)

namespace
{
class AnimatorTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RecordingAnimator::calls.clear();
        // The class has to be registered before Animator() asks New for it by name.
        this->ks->AddModule("zscenetestanimator", zscenetestanimator_init, zscenetestanimator_new);
        this->node = static_cast<zSceneNode*>(this->ks->New("zscenenode", "/n"));
    }

    RecordingAnimator* Animator(const char* path, int type)
    {
        auto* a = static_cast<RecordingAnimator*>(this->ks->New("zscenetestanimator", path));
        // New takes only a class name and a path, so the type is filled in afterwards; it must be
        // set before the node is invoked.
        a->type = type;
        return a;
    }

    zSceneNode* node = nullptr;
    zRenderContext context;
};

TEST_F(AnimatorTest, InvokeAnimatorsCallsOnlyThoseOfTheTypeInOrderWithTheNodeAsCurrentObject)
{
    RecordingAnimator* first = this->Animator("/n/first", zAnimator::Transform);
    this->Animator("/n/shader", zAnimator::Shader);
    // This animator is no child of the node. "../beside" climbs from /n to the root, so it is
    // found only if the path is resolved from the node.
    RecordingAnimator* beside = this->Animator("/beside", zAnimator::Transform);
    this->node->AddAnimator("first");
    this->node->AddAnimator("shader");
    this->node->AddAnimator("../beside");
    zRoot* before = this->ks->GetCwd();
    this->node->InvokeAnimators(zAnimator::Transform, &this->context);
    ASSERT_EQ(2u, RecordingAnimator::calls.size());
    EXPECT_EQ(first, RecordingAnimator::calls[0].animator);
    EXPECT_EQ(beside, RecordingAnimator::calls[1].animator);
    for (const auto& call : RecordingAnimator::calls)
    {
        EXPECT_EQ(this->node, call.node);
        EXPECT_EQ(&this->context, call.context);
        EXPECT_EQ(this->node, call.cwd) << "relative paths resolve from the node";
    }
    EXPECT_EQ(before, this->ks->GetCwd()) << "the current object is restored";
    // a type no animator has calls nothing
    RecordingAnimator::calls.clear();
    this->node->InvokeAnimators(zAnimator::BlendShape, &this->context);
    EXPECT_TRUE(RecordingAnimator::calls.empty());
}

TEST_F(AnimatorTest, ANodeWithoutAnimatorsNeedsNoRenderContext)
{
    // The animator list is empty, so the null context is handed to nobody.
    this->node->InvokeAnimators(zAnimator::Transform, nullptr);
    EXPECT_TRUE(RecordingAnimator::calls.empty());
}

TEST_F(AnimatorTest, AnAnimatorPathThatNamesNothingStopsTheProgramWhenFirstUsed)
{
    // AddAnimator accepts the unknown path, since the target is looked up only on invocation. That
    // is why the death check wraps InvokeAnimators alone.
    this->node->AddAnimator("nosuch");
    EXPECT_ENGINE_DEATH(this->node->InvokeAnimators(zAnimator::Transform, &this->context),
                        "zAutoRef: no target object 'nosuch'!");
}

TEST_F(AnimatorTest, TheLoopTypeTextIsLoopOrClampAndIsAlwaysSaved)
{
    this->ks->New("zanimator", "/a");
    EXPECT_EQ("loop", this->Run("/a.getlooptype"));
    this->Run("/a.setlooptype repeat");
    EXPECT_EQ("clamp", this->Run("/a.getlooptype")) << "any text but loop is clamp";
    const std::string path = this->dir + "/a.z2";
    ASSERT_TRUE(this->ks->Lookup("/a")->SaveAs(path.c_str()));
    // The saved text holds the value the setter settled on, "clamp", and not the word "repeat"
    // that was typed.
    EXPECT_NE(std::string::npos, testenv::ReadFile(path).find(".setlooptype \"clamp\""));
}

TEST_F(AnimatorTest, TheDrawingOperationsOfThePlainNodeDoNothingAndReportFalse)
{
    matrix44 m;
    EXPECT_FALSE(this->node->RenderTransform(nullptr, &this->context, m));
    EXPECT_FALSE(this->node->ApplyGeometry(nullptr));
    EXPECT_FALSE(this->node->RenderGeometry(nullptr, &this->context));
    EXPECT_FALSE(this->node->ApplyShader(nullptr, nullptr));
    EXPECT_FALSE(this->node->RenderShader(nullptr, nullptr, &this->context));
    EXPECT_FALSE(this->node->RenderShadow(nullptr, &this->context, m));
    EXPECT_FALSE(this->node->ApplyScissorRect());
    // every plain node hands back the one default light
    const zLight& light = this->node->ApplyLight(nullptr, &this->context, m, vector4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(&light, &this->node->RenderLight(nullptr, &this->context, m));
    EXPECT_EQ(zLight::Point, light.GetType());
    EXPECT_FALSE(light.GetCastShadows());
}
}
