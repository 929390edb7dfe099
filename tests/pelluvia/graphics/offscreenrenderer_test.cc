// What an offscreen renderer is before it opens: its render target's name, size and format,
// and the render path section it will use.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "gfx2/ztexture2.h"
#include "graphics/offscreenentityrenderer.h"
#include "graphics/offscreenlevelrenderer.h"
#include "graphics/offscreenrendererbase.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Graphics::OffscreenRendererBase;

// the number after "PelluviaOffscreen", -1 when the name does not have that form
int NameNumber(const OffscreenRendererBase* renderer)
{
    const std::string prefix = "PelluviaOffscreen";
    const std::string name = renderer->GetRenderTargetName().Get();
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size())
    {
        return -1;
    }
    return std::atoi(name.c_str() + prefix.size());
}

TEST(OffscreenRendererTest, EveryRendererOfAnyKindTakesTheNextNumberedTargetNameAndTheDefaults)
{
    Ptr<OffscreenRendererBase> first = OffscreenRendererBase::Create();
    Ptr<OffscreenRendererBase> level = Graphics::OffscreenLevelRenderer::Create();
    Ptr<OffscreenRendererBase> entities = Graphics::OffscreenEntityRenderer::Create();
    const int number = NameNumber(first);
    ASSERT_GE(number, 1) << first->GetRenderTargetName().Get();
    // one counter for the whole process: a shared name would make two renderers share a texture
    EXPECT_EQ(number + 1, NameNumber(level));
    EXPECT_EQ(number + 2, NameNumber(entities));

    EXPECT_EQ(160, first->GetWidth());
    EXPECT_EQ(96, first->GetHeight());
    EXPECT_EQ(int(zTexture2::A8R8G8B8), first->GetFormat());
    EXPECT_STREQ("default", first->GetRenderPathSection().Get());
    EXPECT_FALSE(first->IsOpen());
}

TEST(OffscreenRendererTest, AnEmptyTargetNameAndRenderingOrClosingWhileClosedAreAssertions)
{
    Ptr<OffscreenRendererBase> renderer = OffscreenRendererBase::Create();
    renderer->SetRenderTargetName("ItemView");
    EXPECT_STREQ("ItemView", renderer->GetRenderTargetName().Get());
    EXPECT_ENGINE_DEATH(renderer->SetRenderTargetName(""), testenv::EscapeRegex("!name.IsEmpty()"));
    EXPECT_ENGINE_DEATH(renderer->Render(), testenv::EscapeRegex("this->IsOpen()"));
    EXPECT_ENGINE_DEATH(renderer->Close(), testenv::EscapeRegex("this->isOpen"));
}
}
