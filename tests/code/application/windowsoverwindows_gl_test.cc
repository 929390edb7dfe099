// Windows over windows, in the program started as a player starts it and played through its window
// by input scripts, read back from its own captures: the inventory bar that a new note of the
// journal holds open gives way to the journal, the quest log and a talk's dialog bar, and neither
// its key nor the mouse at the screen's bottom brings it back over the quest log; the examine
// window leaves every icon of the bar below it drawn, writes the letter's words beside its
// picture, shows a key lying flat from above rather than edge-on, and dims the room around it all
// the way down to the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/picturearea.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
using testenv::Area;
using testenv::CountWhere;
using testenv::PixelsIn;

// the inventory bar's journal button, at the right end of the bar (its place on a 4:3 screen)
const Area JournalButton{0.95f, 0.88f, 0.99f, 0.96f};

// the share of the button's place that shows the button, lit (140, 115, 76) or blinking (76, 76,
// 76): its flat colours, which the room's lit and textured walls behind it do not match so closely
double ButtonShown(const platform::gfx::DecodedImage& image)
{
    auto near = [](int r, int g, int b, int wr, int wg, int wb) {
        return std::abs(r - wr) <= 3 && std::abs(g - wg) <= 3 && std::abs(b - wb) <= 3;
    };
    const int shown = CountWhere(image, JournalButton, [&near](int r, int g, int b) {
        return near(r, g, b, 140, 115, 76) || near(r, g, b, 76, 76, 76);
    });
    return double(shown) / double(PixelsIn(image, JournalButton));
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

// the bar's first two slots, the examine window's picture and the place right of it where an
// item's words are written (the sample's places on a 4:3 screen)
const Area FirstSlot{0.13f, 0.87f, 0.2f, 0.97f};
const Area SecondSlot{0.23f, 0.87f, 0.3f, 0.97f};
const Area Picture{0.28f, 0.17f, 0.72f, 0.76f};
const Area Words{0.76f, 0.16f, 0.98f, 0.77f};

// the can's green, the letter's cream sheet, and letters written in light ink
bool CanGreen(int r, int g, int b)
{
    return g > 110 && g > r + 50 && g > b + 40;
}
bool LetterCream(int r, int g, int b)
{
    return r > 200 && g > 190 && b > 160 && r - b < 50;
}
bool LightInk(int r, int g, int b)
{
    return r > 170 && g > 160 && b > 130;
}

// The letter taken from the wall safe and examined from the bar beside the oil can
// (sample/scripts/examineletter.txt), the mouse on its picture: the bar under the window still
// shows the can's and the letter's icons, and the letter's words are written right of the
// picture; the can, which carries no words, leaves that place to the veiled room.
TEST(WindowsOverWindowsTest, TheExaminedLetterKeepsTheBarsIconsAndIsWrittenBesideItsPicture)
{
    const ProgramRun run = RunProgram(
        "ExamineLetter",
        {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/examineletter.txt"}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    const platform::gfx::DecodedImage letter = ReadCapture(run, "letter-examined");
    const platform::gfx::DecodedImage can = ReadCapture(run, "can-examined");
    ASSERT_EQ(1024, letter.width);
    for (const platform::gfx::DecodedImage* shot : {&letter, &can})
    {
        SCOPED_TRACE(shot == &letter ? "the letter examined" : "the can examined");
        EXPECT_GT(CountWhere(*shot, FirstSlot, CanGreen), PixelsIn(*shot, FirstSlot) / 10) << "the can's icon";
        EXPECT_GT(CountWhere(*shot, SecondSlot, LetterCream), PixelsIn(*shot, SecondSlot) / 10)
            << "the letter's icon";
    }
    EXPECT_GT(CountWhere(letter, Picture, LetterCream), PixelsIn(letter, Picture) / 5) << "the sheet is drawn";
    EXPECT_GT(CountWhere(letter, Words, LightInk), 1500) << "the letter's words beside it";
    EXPECT_LT(CountWhere(can, Words, LightInk), 100) << "no words beside the can";
}

// the mean of red, green and blue over the row's pixels from column x0 to x1 (fractions)
double RowBrightness(const platform::gfx::DecodedImage& image, int y, float x0, float x1)
{
    double sum = 0.0;
    int n = 0;
    testenv::ForEachPixel(image, Area{x0, float(y) / float(image.height), x1, float(y + 1) / float(image.height)},
                          [&](int r, int g, int b) {
                              sum += (r + g + b) / 3.0;
                              n++;
                          });
    return n ? sum / n : 0.0;
}

// The rusty key dug up in the garden and examined from the bar at 800 x 600: it lies flat, a
// centimetre thick, and is first seen from above, its bow and shank filling a good part of the
// picture, not edge-on as a thin line. The room around the window is dimmed all the way down to
// the bar: left of the picture no row of it above the bar keeps the brightness it had before.
TEST(WindowsOverWindowsTest, TheExaminedKeyIsFirstSeenFromAboveOverTheRoomDimmedDownToTheBar)
{
    const std::string path = WriteScript("examinekey", "wait level garden within 120\n"
                                                       "wait idle\n"
                                                       "wait onscreen entity FlowerBed\n"
                                                       "click entity FlowerBed\n"
                                                       "wait carried \"Rusty Key\" within 60\n"
                                                       "wait idle\n"
                                                       "move at 0.5 0.995\n"
                                                       "wait inventory\n"
                                                       "pause 0.5\n"
                                                       "capture bar-open\n"
                                                       "click right item \"Rusty Key\"\n"
                                                       "wait gamestate ExamineItem\n"
                                                       "move at 0.5 0.45\n"
                                                       "pause 1\n"
                                                       "capture key-examined\n");
    const ProgramRun run = RunProgram("ExamineKey", {"-level", "garden", "-w", "800", "-h", "600",
                                                     "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const platform::gfx::DecodedImage shot = ReadCapture(run, "key-examined");
    ASSERT_EQ(800, shot.width);
    // the key's rust: the rows of the picture it shows in
    auto rust = [](int r, int g, int b) { return r > 100 && r * 2 > g * 3 && g * 10 > b * 13; };
    int top = shot.height;
    int bottom = -1;
    for (int y = int(Picture.y0 * float(shot.height)); y < int(Picture.y1 * float(shot.height)); y++)
    {
        if (CountWhere(shot, Area{Picture.x0, float(y) / float(shot.height), Picture.x1, float(y + 1) / float(shot.height)},
                       rust) > 0)
        {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(bottom, top) << "the key is drawn";
    const double pictureHeight = double(Picture.y1 - Picture.y0) * double(shot.height);
    EXPECT_GT(double(bottom - top + 1), pictureHeight * 0.1) << "the key's face, not its edge";
    EXPECT_GT(CountWhere(shot, Picture, rust), PixelsIn(shot, Picture) / 80) << "a good part of the picture";

    // the veil (black at 0.6) leaves a lit row at 0.4 of its brightness; the bar's panel begins
    // at 0.847 of the height (its top edge, on a 4:3 screen)
    const platform::gfx::DecodedImage before = ReadCapture(run, "bar-open");
    ASSERT_EQ(shot.height, before.height);
    int compared = 0;
    for (int y = 0; y < int(0.84f * float(shot.height)); y++)
    {
        const double lit = RowBrightness(before, y, 0.0f, 0.2f);
        if (lit < 40.0)
        {
            continue;
        }
        compared++;
        EXPECT_LT(RowBrightness(shot, y, 0.0f, 0.2f), 0.6 * lit) << "row " << y << " is not dimmed";
    }
    EXPECT_GT(compared, shot.height / 2) << "the room's rows are lit enough to tell";
}
}
