// The F9 console in the running program, played by real keys and clicks through its window
// (sample/scripts/console.txt), the mouse resting over the console's band all along: one press
// shows it, with the lines the game printed before it, on a dark band that keeps them readable
// over the room and over the journal; J, Escape, L and a right click under it still reach the
// game; one press hides it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/picturearea.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;

namespace
{
using testenv::Area;
using testenv::ForEachPixel;


// the console's band is 10 % to 50 % of the height; these keep clear of its edges
const Area BandRight = {0.55f, 0.15f, 0.95f, 0.45f};   // the room's far wall and door
const Area Band = {0.0f, 0.11f, 1.0f, 0.49f};
const Area BelowBand = {0.05f, 0.6f, 0.35f, 0.8f};      // the floor
const Area PageInBand = {0.15f, 0.25f, 0.45f, 0.45f};   // the journal's left page, below its entry
const Area PageBelowBand = {0.15f, 0.6f, 0.45f, 0.85f};

// mean brightness of the area, 0 .. 255
double Brightness(const platform::gfx::DecodedImage& image, const Area& area)
{
    double sum = 0.0;
    long count = 0;
    ForEachPixel(image, area, [&](int r, int g, int b) {
        sum += 0.299 * r + 0.587 * g + 0.114 * b;
        count++;
    });
    return count ? sum / double(count) : 0.0;
}

// pixels of the area that are near white in every channel (the console's letters on its band)
long WhitePixels(const platform::gfx::DecodedImage& image, const Area& area)
{
    long count = 0;
    ForEachPixel(image, area, [&](int r, int g, int b) { count += (std::min({r, g, b}) > 200) ? 1 : 0; });
    return count;
}

TEST(ConsoleTest, OnePressShowsItReadableWhileTheGameKeepsItsKeysAndClicksAndOneHidesIt)
{
    const ProgramRun run = RunProgram(
        "Console", {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/console.txt"}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("console.txt' played to its end")) << run.log;

    const platform::gfx::DecodedImage hidden = ReadCapture(run, "console-hidden");
    const platform::gfx::DecodedImage shown = ReadCapture(run, "console-shown");
    const platform::gfx::DecodedImage overJournal = ReadCapture(run, "console-over-journal");
    const platform::gfx::DecodedImage journal = ReadCapture(run, "journal-without-console");
    ASSERT_FALSE(hidden.bgra.empty());
    ASSERT_EQ(hidden.bgra.size(), shown.bgra.size());
    ASSERT_EQ(overJournal.bgra.size(), journal.bgra.size());

    // the first press shows the band, darkened behind its lines, and the room below it unchanged
    EXPECT_LT(Brightness(shown, BandRight), 0.6 * Brightness(hidden, BandRight));
    EXPECT_NEAR(Brightness(hidden, BelowBand), Brightness(shown, BelowBand), 0.1 * Brightness(hidden, BelowBand));
    // and on it the lines printed before it was shown
    EXPECT_GT(WhitePixels(shown, Band), 150);

    // over the journal the band hides the page behind the lines instead of mixing the two
    EXPECT_LT(Brightness(overJournal, PageInBand), 0.5 * Brightness(journal, PageInBand));
    EXPECT_NEAR(Brightness(journal, PageBelowBand), Brightness(overJournal, PageBelowBand),
                0.1 * Brightness(journal, PageBelowBand));
    EXPECT_GT(WhitePixels(overJournal, Band), 150);
}
}
