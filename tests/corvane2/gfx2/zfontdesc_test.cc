/*
 * Checks zFontDesc as a value: its defaults, copying by assignment, the weight names and the input
 * it refuses.
 */
#include "gfx2/zfontdesc.h"

#include "support/testenv.h"

#include <gtest/gtest.h>

TEST(ZFontDesc, DefaultsAreTenPointNormalArialFromTheSystem)
{
    zFontDesc f;
    EXPECT_EQ(f.GetHeight(), 10);
    EXPECT_EQ(f.GetWeight(), zFontDesc::Normal);
    EXPECT_FALSE(f.GetItalic());
    EXPECT_FALSE(f.GetUnderline());
    EXPECT_TRUE(f.GetAntiAliased());
    EXPECT_STREQ(f.GetTypeFace(), "Arial");
    // Without a filename the getter returns null, not an empty string.
    EXPECT_EQ(f.GetFilename(), nullptr);
}

TEST(ZFontDesc, AssignmentCopiesFieldsAndBothStrings)
{
    zFontDesc a;
    a.SetHeight(24);
    a.SetWeight(zFontDesc::Bold);
    a.SetItalic(true);
    a.SetUnderline(true);
    a.SetAntiAliased(false);
    a.SetTypeFace("DejaVu Sans Condensed");
    a.SetFilename("gui:fonts/dejavusanscondensed.ttf");
    zFontDesc b;
    b = a;
    // Both strings of the source change after the copy, so b passes only with copies of its own.
    // An empty filename counts as none, which is why a then returns null.
    a.SetTypeFace("x");
    a.SetFilename("");
    EXPECT_EQ(a.GetFilename(), nullptr);
    EXPECT_EQ(b.GetHeight(), 24);
    EXPECT_EQ(b.GetWeight(), zFontDesc::Bold);
    EXPECT_TRUE(b.GetItalic());
    EXPECT_TRUE(b.GetUnderline());
    EXPECT_FALSE(b.GetAntiAliased());
    EXPECT_STREQ(b.GetTypeFace(), "DejaVu Sans Condensed");
    EXPECT_STREQ(b.GetFilename(), "gui:fonts/dejavusanscondensed.ttf");
}

TEST(ZFontDesc, WeightNamesConvert)
{
    struct Row { const char* name; zFontDesc::Weight weight; } rows[] = {
        {"Thin", zFontDesc::Thin}, {"Light", zFontDesc::Light}, {"Normal", zFontDesc::Normal},
        {"Bold", zFontDesc::Bold}, {"ExtraBold", zFontDesc::ExtraBold},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(zFontDesc::StringToWeight(zString(r.name)), r.weight);
    }
}

// Weight names are case-sensitive, and an unknown one is fatal instead of falling back to a
// default. The empty name is caught by an assertion with a message of its own.
TEST(ZFontDescDeathTest, AnEmptyOrUnknownWeightNameIsFatal)
{
    EXPECT_ENGINE_DEATH(zFontDesc::StringToWeight(zString("")), "expression: !str.IsEmpty\\(\\)");
    EXPECT_ENGINE_DEATH(zFontDesc::StringToWeight(zString("bold")), "zFontDesc::StringToWeight\\(\\): invalid weight!");
    EXPECT_ENGINE_DEATH(zFontDesc::StringToWeight(zString("Heavy")), "zFontDesc::StringToWeight\\(\\): invalid weight!");
}

// Null is refused for the filename too; an empty string is the way to clear it.
TEST(ZFontDescDeathTest, NullNamesAreFatal)
{
    zFontDesc f;
    EXPECT_ENGINE_DEATH(f.SetTypeFace(nullptr), "expression: n");
    EXPECT_ENGINE_DEATH(f.SetFilename(nullptr), "expression: n");
}
