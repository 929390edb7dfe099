// Windows over windows, in the program started as a player starts it and played through its window
// by input scripts, read back from its own captures: the inventory bar that a new note of the
// journal holds open gives way to the journal, the quest log and a talk's dialog bar, and neither
// its key nor the mouse at the screen's bottom brings it back over the quest log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
// a part of the picture, 0 to 1 each way
struct Area
{
    float x0, y0, x1, y1;
};

struct Rgb
{
    int r, g, b;
};

// the pixels of the area within the tolerance of the colour, as a fraction of the area
double ShareNear(const platform::gfx::DecodedImage& image, const Area& area, Rgb colour, int tolerance)
{
    int near = 0;
    int all = 0;
    for (int y = int(area.y0 * float(image.height)); y < int(area.y1 * float(image.height)); y++)
    {
        for (int x = int(area.x0 * float(image.width)); x < int(area.x1 * float(image.width)); x++)
        {
            const uint8_t* p = &image.bgra[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            all++;
            near += (std::abs(p[2] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
                     std::abs(p[0] - colour.b) <= tolerance)
                        ? 1
                        : 0;
        }
    }
    return all > 0 ? double(near) / double(all) : 0.0;
}

// the inventory bar's journal button, at the right end of the bar (its place on a 4:3 screen),
// and the bar's dark panel along the bottom of the screen left of it
const Area JournalButton{0.95f, 0.88f, 0.99f, 0.96f};
const Rgb ButtonNormal{140, 115, 77};
const Rgb ButtonBlinking{76, 76, 76};

// the share of the button's place that shows the button, lit or blinking
double ButtonShown(const platform::gfx::DecodedImage& image)
{
    return ShareNear(image, JournalButton, ButtonNormal, 12) + ShareNear(image, JournalButton, ButtonBlinking, 6);
}

// The sample's route (sample/scripts/barundernotes.txt) at 800 x 600, where the bar lay over the
// journal's page arrows: J over the level's first note, then a second talk begun while the note
// of the first holds the bar. The script itself waits for the bar to be shut once each window is
// up; the captures show the journal's cover and the dialog bar where the bar's button stood.
TEST(WindowsOverWindowsTest, TheBarANoteHoldsOpenGivesWayToTheJournalAndToATalk)
{
    const ProgramRun run =
        RunProgram("BarUnderNotes", {"-level", "cottage", "-w", "800", "-h", "600", "-inputscript",
                                     BRINHOLT_DATA_DIR "/export/scripts/barundernotes.txt"},
                   300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("barundernotes.txt' played to its end")) << run.log;
    for (const char* name : {"journal-over-note", "talk-over-note"})
    {
        SCOPED_TRACE(name);
        const platform::gfx::DecodedImage shot = ReadCapture(run, name);
        ASSERT_EQ(800, shot.width);
        EXPECT_LT(ButtonShown(shot), 0.2) << "the bar's journal button is not drawn";
    }
}

// L over the level's first note: the quest log opens without the bar, and while it is open neither
// I nor the mouse at the screen's bottom opens the bar; once the log is shut, I opens it again.
TEST(WindowsOverWindowsTest, NeitherTheKeyNorTheMouseBringsTheBarOverTheQuestLog)
{
    const std::string path = WriteScript("questlognote", "wait level cottage within 120\n"
                                                         "wait inventory\n"
                                                         "move at 0.5 0.5\n"
                                                         "key L\n"
                                                         "wait shown TaskLister\n"
                                                         "wait noinventory within 1\n"
                                                         "key I\n"
                                                         "move at 0.5 0.995\n"
                                                         "pause 1\n"
                                                         "wait noinventory within 0.1\n"
                                                         "capture questlog-over-note\n"
                                                         "move at 0.5 0.5\n"
                                                         "key L\n"
                                                         "wait hidden TaskLister\n"
                                                         "key I\n"
                                                         "wait inventory\n");
    const ProgramRun run = RunProgram("QuestLogNote", {"-level", "cottage", "-w", "800", "-h", "600",
                                                       "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_LT(ButtonShown(ReadCapture(run, "questlog-over-note")), 0.2) << "the bar's journal button is not drawn";
}
}
