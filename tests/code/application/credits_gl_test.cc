// The credits over the paused game as the player sees them, in the program's own capture of an
// input script's run: the title, the lines and "OK" each stand centred across the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/lightbands.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
// the columns of the window's backdrop (the credits' dark ground) in a row of the picture: its
// leftmost and rightmost pixel of that colour
void BackdropColumns(const platform::gfx::DecodedImage& image, int y, int& left, int& right)
{
    left = image.width;
    right = -1;
    for (int x = 0; x < image.width; x++)
    {
        const uint8_t* p = &image.bgra[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        if ((p[0] < 40) && (p[1] < 30) && (p[2] < 30))
        {
            left = std::min(left, x);
            right = x;
        }
    }
}
}

// Escape in the garden, the menu's "Credits": every line of text in the window (the title, the
// credits' lines, "OK") has its middle at the window's middle.
TEST(CreditsTest, TheInGameCreditsCentreTheirLinesAsTheirTitleAndOk)
{
    const std::string path = WriteScript("ingamecredits", "wait level garden within 60\n"
                                                          "key Escape\n"
                                                          "wait shown Credits\n"
                                                          "click ui Credits\n"
                                                          "wait shown line1\n"
                                                          "move at 0.02 0.98\n"
                                                          "pause 1\n"
                                                          "capture credits\n");
    const ProgramRun run = RunProgram("IngameCredits", {"-level", "garden", "-w", "640", "-h", "480",
                                                        "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const platform::gfx::DecodedImage image = ReadCapture(run, "credits");
    ASSERT_EQ(640, image.width);
    int left = 0;
    int right = 0;
    BackdropColumns(image, 4, left, right);
    ASSERT_LT(left, right) << "no backdrop at the window's top";
    const float middle = 0.5f * float(left + right);

    // the pointer stands in the bottom-left corner, below the rows looked at
    const std::vector<testenv::LightBand> bands =
        testenv::LightBands(image.bgra.data(), image.width, 8, image.height * 92 / 100, 140);
    ASSERT_GE(bands.size(), 5u) << "the title, the three lines and OK";
    for (const testenv::LightBand& band : bands)
    {
        SCOPED_TRACE("the text of the rows " + std::to_string(band.top) + " to " + std::to_string(band.bottom));
        EXPECT_NEAR(middle, band.Centre(), 4.0f) << "its columns " << band.left << " to " << band.right;
    }
}
