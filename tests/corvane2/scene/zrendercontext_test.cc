/*
 * Checks the record that carries one instance of a scene graph through a frame: flags, transform,
 * box, variables, shader overrides, links and a root node. The first tests use bare contexts,
 * while those that need a real node get it from the kernel fixture. Two ownership rules run
 * through the copy tests: variables and overrides are duplicated for each context, whereas links
 * and the root node are only pointed at. The root reference follows the node's life and turns
 * empty when it dies.
 */
#include "scene/zrendercontext.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

namespace
{
TEST(ZRenderContext, ANewContextHasItsStartValues)
{
    zRenderContext ctx;
    EXPECT_EQ(0, ctx.GetVariableContext().GetNumVariables());
    EXPECT_EQ(-1, ctx.GetFrameId());
    // 27 is 1 + 2 + 8 + 16, so a new context has four flags set and Occluded, which is 4, left
    // out.
    EXPECT_EQ(27u, ctx.GetFlags());
    EXPECT_TRUE(ctx.GetFlag(zRenderContext::ShapeVisible));
    EXPECT_TRUE(ctx.GetFlag(zRenderContext::ShadowVisible));
    EXPECT_FALSE(ctx.GetFlag(zRenderContext::Occluded));
    EXPECT_TRUE(ctx.GetFlag(zRenderContext::CastShadows));
    EXPECT_TRUE(ctx.GetFlag(zRenderContext::DoOcclusionQuery));
    EXPECT_EQ(-1, ctx.GetSceneGroupIndex());
    EXPECT_EQ(-1, ctx.GetSceneLightIndex());
    EXPECT_TRUE(matrix44::identity == ctx.GetTransform());
    const bbox3& box = ctx.GetGlobalBox();
    EXPECT_TRUE(vector3(-1000.0f, -1000.0f, -1000.0f) == box.vmin);
    EXPECT_TRUE(vector3(1000.0f, 1000.0f, 1000.0f) == box.vmax);
    EXPECT_FALSE(ctx.HasRootNode());
    EXPECT_EQ(1.0f, ctx.GetReservedFloat());
    EXPECT_EQ(1.0f, ctx.GetShadowIntensity());
    EXPECT_EQ(0, ctx.GetNumLinks());
    EXPECT_EQ(0, ctx.GetShaderOverrides().GetNumValidParams());
    for (int p = 0; p < zShaderState::NumParameters; p++)
    {
        EXPECT_FALSE(ctx.GetShaderOverrides().IsParameterValid(static_cast<zShaderState::Param>(p)));
    }
}

TEST(ZRenderContext, FlagBitsHaveTheirValues)
{
    EXPECT_EQ(1, zRenderContext::ShapeVisible);
    EXPECT_EQ(2, zRenderContext::ShadowVisible);
    EXPECT_EQ(4, zRenderContext::Occluded);
    EXPECT_EQ(8, zRenderContext::CastShadows);
    EXPECT_EQ(16, zRenderContext::DoOcclusionQuery);
    zRenderContext ctx;
    // SetFlags replaces the whole word, so one bit is changed by reading, combining and writing
    // back: 27 | 4 gives 31, and 31 & ~1 then gives 30.
    ctx.SetFlags(ctx.GetFlags() | zRenderContext::Occluded);
    EXPECT_TRUE(ctx.GetFlag(zRenderContext::Occluded));
    ctx.SetFlags(ctx.GetFlags() & ~uint32_t(zRenderContext::ShapeVisible));
    EXPECT_FALSE(ctx.GetFlag(zRenderContext::ShapeVisible));
}

TEST(ZRenderContext, LinksAreKeptInOrderAndCleared)
{
    zRenderContext ctx;
    zRenderContext light1;
    zRenderContext light2;
    ctx.AddLink(&light1);
    ctx.AddLink(&light2);
    ASSERT_EQ(2, ctx.GetNumLinks());
    EXPECT_EQ(&light1, ctx.GetLinkAt(0));
    EXPECT_EQ(&light2, ctx.GetLinkAt(1));
    ctx.ClearLinks();
    EXPECT_EQ(0, ctx.GetNumLinks());
}

class RenderContextTreeTest : public kerneltest::KernelTest
{
};

TEST_F(RenderContextTreeTest, ACopyTakesEveryFieldAndOwnsItsVariables)
{
    zRoot* node = this->ks->New("zroot", "/res/gfx/barrel");
    zRenderContext light;
    zRenderContext a;
    a.GetVariableContext().AddVariable(zVariable(0, "label"));
    a.GetVariableContext().AddVariable(zVariable(zVariable::Float4, 1, vector4(1.0f, 0.0f, 0.0f, 0.5f)));
    a.SetFrameId(12);
    // The flags become 1 | 4 = 5 instead of the starting 27. The other values set here differ from
    // their start values too, so a field left out of a copy shows up.
    a.SetFlags(zRenderContext::ShapeVisible | zRenderContext::Occluded);
    a.SetSceneGroupIndex(3);
    a.SetSceneLightIndex(4);
    matrix44 m;
    m.set_translation(vector3(1.0f, 2.0f, 3.0f));
    a.SetTransform(m);
    bbox3 box(vector3(1.0f, 1.0f, 1.0f), vector3(2.0f, 2.0f, 2.0f));
    a.SetGlobalBox(box);
    a.SetRootNode(node);
    a.SetReservedFloat(0.25f);
    a.SetShadowIntensity(0.75f);
    a.AddLink(&light);
    a.GetShaderOverrides().SetArg(zShaderState::MatDiffuse, zShaderArg(vector4(1, 1, 1, 1)));

    zRenderContext b(a);
    zRenderContext c;
    c = a;
    // Both copies exist by now. Changing the source in place reveals a copy that shares its
    // string, overrides or link list.
    a.GetVariableContext().GetVariable(0)->SetString("changed");
    a.GetShaderOverrides().Clear();
    a.ClearLinks();

    // b came from the copy constructor and c from assignment, so both routes have to carry each
    // field.
    for (zRenderContext* copy : {&b, &c})
    {
        ASSERT_EQ(2, copy->GetVariableContext().GetNumVariables());
        EXPECT_STREQ("label", copy->GetVariableContext().GetVariable(0)->GetString());
        EXPECT_EQ(0.5f, copy->GetVariableContext().GetVariable(1)->GetFloat4().w);
        EXPECT_EQ(12, copy->GetFrameId());
        EXPECT_EQ(uint32_t(zRenderContext::ShapeVisible | zRenderContext::Occluded), copy->GetFlags());
        EXPECT_EQ(3, copy->GetSceneGroupIndex());
        EXPECT_EQ(4, copy->GetSceneLightIndex());
        EXPECT_TRUE(m == copy->GetTransform());
        EXPECT_TRUE(box.vmin == copy->GetGlobalBox().vmin);
        EXPECT_TRUE(box.vmax == copy->GetGlobalBox().vmax);
        EXPECT_EQ(node, copy->GetRootNode());
        EXPECT_EQ(0.25f, copy->GetReservedFloat());
        EXPECT_EQ(0.75f, copy->GetShadowIntensity());
        ASSERT_EQ(1, copy->GetNumLinks());
        EXPECT_EQ(&light, copy->GetLinkAt(0));
        EXPECT_TRUE(copy->GetShaderOverrides().IsParameterValid(zShaderState::MatDiffuse));
    }
    // Three contexts refer to the node here, yet the count is still the 1 it got from New. A
    // context therefore does not keep its root node alive.
    EXPECT_EQ(1, node->GetRefCount()) << "the root-node reference adds no count";
}

TEST_F(RenderContextTreeTest, TheRootNodeReferenceTurnsEmptyWhenTheNodeDies)
{
    zRoot* node = this->ks->New("zroot", "/res/gfx/lamp");
    zRenderContext ctx;
    ctx.SetRootNode(node);
    EXPECT_TRUE(ctx.HasRootNode());
    // This drops the only count, so the node dies while the context still refers to it. Callers
    // have to ask HasRootNode first, because GetRootNode asserts on an empty reference.
    node->Release();
    EXPECT_FALSE(ctx.HasRootNode());
    EXPECT_ENGINE_DEATH(ctx.GetRootNode(), "Null pointer access through zRef!");
}

TEST_F(RenderContextTreeTest, ArraysOfContextsKeepTheirContentsWhenTheyGrow)
{
    zRoot* node = this->ks->New("zroot", "/res/gfx/tree");
    zArray<zRenderContext> contexts(1, 1);
    for (int i = 0; i < 9; i++)
    {
        // The local context dies at the end of each round, so the array element needs variables
        // and a node reference of its own.
        zRenderContext ctx;
        ctx.SetFrameId(i);
        ctx.SetRootNode(node);
        ctx.GetVariableContext().AddVariable(zVariable(0, i));
        contexts.Append(ctx);
    }
    for (int i = 0; i < 9; i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, contexts[i].GetFrameId());
        EXPECT_EQ(node, contexts[i].GetRootNode());
        EXPECT_EQ(i, contexts[i].GetVariableContext().GetVariable(0)->GetInt());
    }
}

TEST(ZRenderContextDeathTest, NullRootNodesAndLinksAreAssertions)
{
    // The newline in the expected text marks the end of the asserted expression, so a longer one
    // that merely begins with node does not match.
    EXPECT_ENGINE_DEATH(zRenderContext().SetRootNode(nullptr), "expression: node\n");
    EXPECT_ENGINE_DEATH(zRenderContext().AddLink(nullptr), "expression: link\n");
    EXPECT_ENGINE_DEATH(zRenderContext().GetRootNode(), "Null pointer access through zRef!");
}
}
