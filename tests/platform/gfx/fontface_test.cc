/*
 * Opens font faces by family, height and weight and checks which file and metrics come back.
 * FontFace::Open looks in the font map, among the privately added files and in what fontconfig
 * knows, and IsSubstitute tells when another family had to stand in. Private files and the map are
 * state shared by later calls to Open, so the tests that change them compare faces opened before,
 * during and after the change and undo it at the end. Faces already open keep working.
 */
#include "platform/gfx/fontface.h"

#include "platform/gfx/fontfixture.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::gfx;

namespace
{
std::unique_ptr<FontFace> OpenFace(const char* family, int height, int weight = 400, bool antiAliased = true)
{
    FaceRequest r;
    r.family = family;
    r.height = height;
    r.weight = weight;
    r.antiAliased = antiAliased;
    return FontFace::Open(r);
}

// Adds up plain advances, one char at a time, so it is good for ASCII text only.
int TextWidth(FontFace& face, const char* text)
{
    int w = 0;
    for (const char* c = text; *c; c++)
    {
        w += face.GetAdvance(face.GetGlyphIndex(char32_t(*c)));
    }
    return w;
}
}

TEST(FontFace, AnInstalledFamilyIsFoundByNameWithTheCellHeightAsked)
{
    for (int height : {12, 16, 31})
    {
        SCOPED_TRACE(height);
        auto face = OpenFace("DejaVu Sans", height);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->IsSubstitute());
        EXPECT_EQ(face->GetFamily(), "DejaVu Sans");
        // A positive height is that of the whole cell, and the line height must match it exactly,
        // also for an odd size such as 31.
        EXPECT_EQ(face->GetLineHeight(), height);
        EXPECT_GT(face->GetAscent(), face->GetDescent());
        EXPECT_GT(face->GetAverageCharWidth(), 0);
    }
}

TEST(FontFace, FamilyNamesAreMatchedWithoutRegardToCase)
{
    auto face = OpenFace("dejavu sans", 16);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->IsSubstitute());
}

TEST(FontFace, AMissingFamilyFallsBackToAnotherFaceAndSaysSo)
{
    auto face = OpenFace("No Such Family At All", 16);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->IsSubstitute());
    EXPECT_FALSE(face->GetFamily().empty());
    EXPECT_EQ(face->GetLineHeight(), 16);
}

TEST(FontFace, ANegativeHeightIsTheEmHeightSoTheCellIsTaller)
{
    auto face = OpenFace("DejaVu Sans", -16);
    ASSERT_NE(face, nullptr);
    // the face's cell is about 1.16 em
    EXPECT_EQ(face->GetLineHeight(), 19);
}

TEST(FontFace, BoldIsWiderThanNormal)
{
    auto normal = OpenFace("DejaVu Sans", 20, 400);
    auto bold = OpenFace("DejaVu Sans", 20, 700);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(bold, nullptr);
    // Only the weight differs between the two faces, so the same letters show its effect.
    EXPECT_GT(TextWidth(*bold, "mmmm"), TextWidth(*normal, "mmmm"));
}

TEST(FontFace, GlyphsRenderAntiAliasedOrWithOneBitCoverage)
{
    for (bool aa : {true, false})
    {
        SCOPED_TRACE(aa ? "anti-aliased" : "one bit");
        auto face = OpenFace("DejaVu Sans", 24, 400, aa);
        ASSERT_NE(face, nullptr);
        GlyphBitmap bm;
        ASSERT_TRUE(face->Render(face->GetGlyphIndex(U'A'), bm));
        EXPECT_GT(bm.width, 5);
        EXPECT_GT(bm.height, 10);
        EXPECT_GT(bm.top, 10);   // 'A' stands on the baseline
        // One byte for each pixel with no padding between rows, in one-bit mode too.
        ASSERT_EQ(bm.coverage.size(), size_t(bm.width * bm.height));
        // The set reduces the bitmap to the different coverage values in it.
        std::set<int> values(bm.coverage.begin(), bm.coverage.end());
        EXPECT_TRUE(values.count(255) || values.size() > 2);
        bool onlyFullOrEmpty = true;
        for (int v : values)
        {
            onlyFullOrEmpty = onlyFullOrEmpty && (v == 0 || v == 255);
        }
        // Without anti-aliasing only 0 and 255 may occur; with it at least one value in between
        // must, as the slanted sides of the A produce.
        EXPECT_EQ(onlyFullOrEmpty, !aa);
    }
}

TEST(FontFace, ABlankHasAnAdvanceButNoCoverage)
{
    auto face = OpenFace("DejaVu Sans", 16);
    ASSERT_NE(face, nullptr);
    GlyphBitmap bm;
    // An empty bitmap is a success and not a failure, so callers have to check the size before
    // they copy pixels.
    ASSERT_TRUE(face->Render(face->GetGlyphIndex(U' '), bm));
    EXPECT_EQ(bm.width * bm.height, 0);
    EXPECT_GT(face->GetAdvance(face->GetGlyphIndex(U' ')), 0);
}

TEST(FontFace, APrivateFontFileIsFoundByItsFamilyWhileItIsAdded)
{
    const std::string path = fonttest::MakePrivateFontFile(testenv::MakeTempDir("privatefont"), "zq.ttf");
    ASSERT_FALSE(path.empty());
    auto before = OpenFace(fonttest::PrivateFamily, 16);
    ASSERT_NE(before, nullptr);
    // Proves that the family isn't installed on the machine; otherwise the checks below would say
    // nothing about the added file.
    EXPECT_TRUE(before->IsSubstitute());

    // The result is the number of faces found in the file.
    EXPECT_EQ(AddPrivateFontFile(path.c_str()), 1);
    auto during = OpenFace(fonttest::PrivateFamily, 16);
    ASSERT_NE(during, nullptr);
    EXPECT_FALSE(during->IsSubstitute());
    EXPECT_EQ(during->GetPath(), path);

    // a second use keeps it until both are dropped
    EXPECT_EQ(AddPrivateFontFile(path.c_str()), 1);
    // Uses are counted: two adds make 2, this removal leaves 1 and the family is still found, the
    // next leaves 0 and a substitute comes back. A third removal has nothing to drop and returns
    // false.
    EXPECT_TRUE(RemovePrivateFontFile(path.c_str()));
    EXPECT_FALSE(OpenFace(fonttest::PrivateFamily, 16)->IsSubstitute());
    EXPECT_TRUE(RemovePrivateFontFile(path.c_str()));
    EXPECT_TRUE(OpenFace(fonttest::PrivateFamily, 16)->IsSubstitute());
    EXPECT_FALSE(RemovePrivateFontFile(path.c_str()));
    // the open face is not disturbed by the removal
    GlyphBitmap bm;
    EXPECT_TRUE(during->Render(during->GetGlyphIndex(U'x'), bm));
}

TEST(FontFace, AMissingOrBrokenFontFileAddsNoFaces)
{
    const std::string dir = testenv::MakeTempDir("brokenfont");
    ASSERT_TRUE(testenv::WriteFile(dir + "/broken.ttf", "not a font at all"));
    EXPECT_EQ(AddPrivateFontFile((dir + "/broken.ttf").c_str()), 0);
    EXPECT_EQ(AddPrivateFontFile((dir + "/missing.ttf").c_str()), 0);
    EXPECT_EQ(AddPrivateFontFile(""), 0);
    // The failed add counted no use, so there is nothing to remove.
    EXPECT_FALSE(RemovePrivateFontFile((dir + "/broken.ttf").c_str()));
}

// fontconfig answers "Arial" with whatever the machine has (DejaVu Sans on a minimal system,
// Nimbus Sans once the URW fonts come in); a mapped name takes the map's file instead.
TEST(FontFace, AMappedFaceNameTakesItsFileBeforeFontconfigAndIsNoSubstitute)
{
    const std::string dir = testenv::MakeTempDir("fontmap");
    const std::string path = fonttest::MakePrivateFontFile(dir, "mapped.ttf");
    ASSERT_FALSE(path.empty());
    auto before = OpenFace("Arial", 16);
    ASSERT_NE(before, nullptr);
    // The path tells the mapped file from fontconfig's answer, so the two must differ at the
    // start.
    EXPECT_NE(before->GetPath(), path);

    EXPECT_TRUE(MapFontFace("Arial", path));
    EXPECT_TRUE(MapFontFace("Arial", path)) << "the same file again changes nothing";
    // The map ignores case as well. The face reports the family stored in the file and not the
    // name asked for, yet it is no substitute.
    for (const char* name : {"Arial", "ARIAL", "arial"})
    {
        SCOPED_TRACE(name);
        auto mapped = OpenFace(name, 16);
        ASSERT_NE(mapped, nullptr);
        EXPECT_EQ(mapped->GetPath(), path);
        EXPECT_EQ(mapped->GetFamily(), fonttest::PrivateFamily);
        EXPECT_FALSE(mapped->IsSubstitute());
    }
    // a bold request takes the mapped face, emboldened
    auto bold = OpenFace("Arial", 16, 700);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->GetPath(), path);
    // other names still go to fontconfig
    auto other = OpenFace("DejaVu Sans", 16);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->GetPath(), path);

    // a missing or broken file maps nothing, and leaves a name mapped before as it was
    ASSERT_TRUE(testenv::WriteFile(dir + "/broken.ttf", "not a font at all"));
    EXPECT_FALSE(MapFontFace("Arial", dir + "/broken.ttf"));
    EXPECT_FALSE(MapFontFace("Verdana", dir + "/missing.ttf"));
    EXPECT_EQ(OpenFace("Arial", 16)->GetPath(), path);
    // With nothing mapped the answer is fontconfig's and depends on the machine: a substitute, or
    // the real family where it is installed.
    EXPECT_TRUE(OpenFace("Verdana", 16)->IsSubstitute() || OpenFace("Verdana", 16)->GetFamily() == "Verdana");

    // Empties the map for the tests that follow; the name then leads to the same file as before
    // the mapping.
    ClearFontMap();
    EXPECT_EQ(OpenFace("Arial", 16)->GetPath(), before->GetPath());
}
