/*
 * Checks how zFont2 parses render flag names and that it keeps its own copy of a font description.
 */
#include "gfx2/zfont2.h"

#include "corvane2/kernel/kernelfixture.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

TEST(ZFont2, RenderFlagNamesConvertCaseSensitively)
{
    // Each known name is a single bit, from 1 up to 256. An unknown name or another spelling gives
    // 0 rather than an error.
    struct Row { const char* name; int flag; } rows[] = {
        {"Bottom", 1}, {"Top", 2}, {"Center", 4}, {"Left", 8}, {"Right", 16}, {"VCenter", 32},
        {"NoClip", 64}, {"ExpandTabs", 128}, {"WordBreak", 256},
        {"wordbreak", 0}, {"WORDBREAK", 0}, {"Word Break", 0}, {"Middle", 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(zFont2::StringToRenderFlag(zString(r.name)), r.flag);
    }
}

TEST(ZFont2DeathTest, AnEmptyRenderFlagNameIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(zFont2::StringToRenderFlag(zString("")), "expression: !str.IsEmpty\\(\\)");
}

using ZFont2Kernel = kerneltest::KernelTest;

TEST_F(ZFont2Kernel, TheDescriptionIsCopiedIn)
{
    auto* font = static_cast<zFont2*>(this->ks->New("zfont2", "/font"));
    zFontDesc desc;
    desc.SetHeight(22);
    desc.SetTypeFace("DejaVu Serif");
    font->SetFontDesc(desc);
    // Changed after SetFontDesc, so a font that kept a reference would report 5.
    desc.SetHeight(5);
    EXPECT_EQ(font->GetFontDesc().GetHeight(), 22);
    EXPECT_STREQ(font->GetFontDesc().GetTypeFace(), "DejaVu Serif");
    // Setting a description does not load the font.
    EXPECT_TRUE(font->IsUnloaded());
    font->Release();
}
