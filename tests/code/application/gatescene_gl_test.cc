// The garden gate's cut-scene as a player meets it, in the program itself on the built sample,
// played through its window by input scripts. Each test starts from a game the sample's
// oiledkeyondoorstep.txt leaves (Tobin on the garden's doorstep with the oiled key, the window
// closed), taken up by "Continue" in copies of its profile; the key is then used on the gate:
// - the window closed, or the program quit by a failed step, at any moment of the scene ends
//   the program with the game kept, and "Continue" then shows the story's end: its closing line
//   for its reading time, then the main menu;
// - every line of the scene and of the story's end stays on the screen as long as it takes to
//   read it, and its letters stand out from the sky behind them; so does a remark of Tobin's
//   over the cottage's walls;
// - the journal or the quest log opened while Tobin walks to the gate is put away as the scene
//   begins, so that the scene is seen.
// Each run waits for what it needs, never for a count of frames. They take minutes, so they run
// with the play-through ("make playthrough"). The game on the doorstep is made once for all of
// them by GateSceneDoorstep under ctest, which names its folder in BRINHOLT_DOORSTEP_HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/picturearea.h"
#include "support/testenv.h"
#include "ui/story/vekoffui.h"

using programtest::ProgramRun;
using programtest::ReadCapture;
using programtest::RunProgram;
using programtest::SavedWorld;
using programtest::WriteScript;

namespace
{
// the lines of the scene and of the story's end, in the order they come
const char* const KeyLine = "The oiled key turns, and the gate creaks open.";
const char* const GateLine = "Open at last, after all these years. The path beyond runs down towards the sea.";
const char* const MaraLine = "Mara (from the cottage): Is that the old gate I hear? Mind the hinges, Tobin!";
const char* const ClosingLine =
    "The gate is open at last, and the way to the sea with it. Here my story of the cottage ends.";

// The time the game gives a line to be read, by its own rule.
double ReadingSeconds(const std::string& line)
{
    return UI::VekOffUI::ReadingSeconds(zString(line.c_str()));
}

// The seconds a script allows between a line's coming and its check: the frames in which the
// script sees it come and sees it still there may each take a few tenths on a loaded machine.
// Before the lines were given their reading time, each was gone more than a second before it.
const double SeenLate = 1.0;

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The folder ctest keeps the game on the doorstep in for the tests of this file, or empty (a run
// by hand)
std::string SharedDoorstep()
{
    const char* folder = std::getenv("BRINHOLT_DOORSTEP_HOME");
    return (folder && *folder) ? folder : "";
}

// The file whose presence says that the shared game is whole: written after the game was copied
std::string DoorstepMade(const std::string& folder)
{
    return folder + "/made";
}

// The game to continue, left with the oiled key on the doorstep, played in a home of its own;
// its home, or empty (a failure of the test) when the script did not end with the window's close.
std::string MakeKeyOnTheDoorstep()
{
    const ProgramRun run = RunProgram(
        "KeyOnTheDoorstep",
        {"-level", "cottage", "-inputscript", BRINHOLT_DATA_DIR "/export/scripts/oiledkeyondoorstep.txt"}, 600);
    EXPECT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("the program ended by its window's close")) << run.log;
    return (0 == run.exitCode) ? run.home : std::string();
}

// The game on the doorstep for a test: the one the setup test made where ctest names its folder
// (a failure of the test, and empty, when it is not whole there), else one made once in the
// test's process.
const std::string& KeyOnTheDoorstep()
{
    static std::string home;
    if (home.empty())
    {
        const std::string shared = SharedDoorstep();
        if (shared.empty())
        {
            home = MakeKeyOnTheDoorstep();
        }
        else if (std::filesystem::exists(DoorstepMade(shared)))
        {
            home = shared;
        }
        else
        {
            ADD_FAILURE() << "the game on the doorstep was not made in " << shared
                          << " (GateSceneDoorstep.* makes it)";
        }
    }
    return home;
}

// A run of the program on a copy of the player's data (the profile with its game) of a home.
ProgramRun RunOnACopy(const std::string& from, const std::string& label, const std::string& script,
                      int maxSeconds = 240)
{
    const std::string home = testenv::MakeTempDir(label);
    std::filesystem::copy(from + "/data", home + "/data", std::filesystem::copy_options::recursive);
    const std::string path = WriteScript(label + "script", script);
    return programtest::WaitForProgram(programtest::StartProgram(home, "", {"-inputscript", path}), maxSeconds);
}

// From the main menu into the kept game, then the oiled key hung at the cursor and used on the
// gate: Tobin sets off for the gate's lock.
const std::string ToTheGate = "wait state MainScreen within 120\n"
                              "wait enabled continuegame\n"
                              "click ui continuegame\n"
                              "wait level garden within 120\n"
                              "wait idle within 60\n"
                              "move at 0.5 0.995\n"
                              "wait inventory\n"
                              "click item \"Oiled Key\"\n"
                              "wait onscreen entity GardenGate\n"
                              "click entity GardenGate\n";

using testenv::Area;

// the band across the top of the picture where remarks and lines are written
const Area LineBand{0.02f, 0.03f, 0.98f, 0.2f};

int Luminance(const platform::gfx::DecodedImage& p, int x, int y)
{
    const size_t i = (size_t(y) * size_t(p.width) + size_t(x)) * 4;
    return (299 * p.bgra[i + 2] + 587 * p.bgra[i + 1] + 114 * p.bgra[i]) / 1000;
}

// The pixels of the area drawn in the lines' colour (a light grey, 211 each way), and the share of
// them that stand out: a pixel at most two away is darker by a hundred at least (of 255).
struct Letters
{
    int pixels = 0;
    double standingOut = 0.0;
};

Letters LettersIn(const platform::gfx::DecodedImage& p, const Area& area)
{
    Letters letters;
    int standing = 0;
    const int x0 = int(area.x0 * float(p.width)), x1 = int(area.x1 * float(p.width));
    const int y0 = int(area.y0 * float(p.height)), y1 = int(area.y1 * float(p.height));
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            const size_t i = (size_t(y) * size_t(p.width) + size_t(x)) * 4;
            if ((std::abs(p.bgra[i] - 211) > 12) || (std::abs(p.bgra[i + 1] - 211) > 12) ||
                (std::abs(p.bgra[i + 2] - 211) > 12))
            {
                continue;
            }
            letters.pixels++;
            const int own = Luminance(p, x, y);
            bool dark = false;
            for (int dy = -2; (dy <= 2) && !dark; dy++)
            {
                for (int dx = -2; (dx <= 2) && !dark; dx++)
                {
                    dark = Luminance(p, x + dx, y + dy) <= own - 100;
                }
            }
            standing += dark ? 1 : 0;
        }
    }
    letters.standingOut = (letters.pixels > 0) ? double(standing) / double(letters.pixels) : 0.0;
    return letters;
}
}

// The game on the doorstep, made once for the tests of the gate's scene into the folder ctest
// names; whatever an earlier run left there goes first, and the folder is marked whole last.
TEST(GateSceneDoorstep, TheGameIsLeftWithTheOiledKeyOnTheGardensDoorstep)
{
    const std::string shared = SharedDoorstep();
    if (shared.empty())
    {
        GTEST_SKIP() << "BRINHOLT_DOORSTEP_HOME names no folder: each test makes the game itself";
    }
    std::filesystem::remove_all(shared);
    const std::string home = MakeKeyOnTheDoorstep();
    ASSERT_FALSE(home.empty());
    std::filesystem::create_directories(shared);
    std::filesystem::copy(home + "/data", shared + "/data", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(testenv::WriteFile(DoorstepMade(shared), "made\n"));
}

namespace
{
// The steps that check a line: it comes within the seconds, it is still on the screen when nearly
// its reading time has passed, and its picture is taken then.
std::string ReadLine(const std::string& line, const std::string& capture, int within)
{
    return "wait text " + Quoted(line) + " within " + std::to_string(within) + "\n" + "pause " +
           std::to_string(ReadingSeconds(line) - SeenLate) + "\n" + "wait text " + Quoted(line) + " within 0.1\n" +
           "capture " + capture + "\n";
}

// Closed at any moment of the scene, or quit there by a step that fails, the program ends as a
// closed window ends it, keeping the game, which stands where the scene leaves it: the gate open,
// the story's end kept with it untouched (its journal entry not written, its closing line shown to
// nobody). "Continue" in the next run shows the story's end as it would have been seen: the closing
// line on the screen, drawn, for its reading time, then the main menu with "Continue" off.
TEST(GateSceneTest, TheProgramLeftAtAnyMomentOfTheGatesSceneKeepsTheGameAndContinueEndsTheStory)
{
    const std::string& doorstep = KeyOnTheDoorstep();
    ASSERT_FALSE(doorstep.empty());
    struct Moment
    {
        const char* name;
        std::string steps;   // after the key's use on the gate: the wait for the moment, then the end
        int exitCode;
        const char* said;    // in the log: how the run ended
    };
    const Moment moments[] = {
        {"as it begins", "wait gamestate Cutscene within 60\nclose\n", 0, "ended by its window's close"},
        {"during the key's line", "wait text " + Quoted(KeyLine) + " within 60\npause 1\nclose\n", 0,
         "ended by its window's close"},
        {"during Mara's call", "wait text " + Quoted(MaraLine) + " within 60\nclose\n", 0,
         "ended by its window's close"},
        {"as it fades out, by a failed step",
         "wait text " + Quoted(MaraLine) + " within 60\nwait fading within 20\nwait text \"no such line\" within 0.1\n",
         1, "not so within 0.1 s"},
    };
    int i = 0;
    for (const Moment& moment : moments)
    {
        SCOPED_TRACE(moment.name);
        const std::string label = "GateLeft" + std::to_string(i++);
        const ProgramRun left = RunOnACopy(doorstep, label, ToTheGate + moment.steps);
        EXPECT_EQ(moment.exitCode, left.exitCode) << left.log;
        EXPECT_NE(std::string::npos, left.log.find(moment.said)) << left.log;
        EXPECT_EQ(std::string::npos, left.errors.find("ASSERTION")) << left.errors;
        EXPECT_EQ("0", SavedWorld(left, "SELECT COUNT(*) FROM JournalLookUpTable WHERE JournalLookUpId = "
                                        "'journal_story_end'"))
            << "the story's end is not run while the window closes";
        EXPECT_NE(std::string::npos, SavedWorld(left, "SELECT ActionManagerActions FROM _Globals").find("TheStoryEnds"))
            << "the story's end is kept with the game";

        // the next run: Continue, and the story ends by itself in the garden, its closing line read
        const ProgramRun ended = RunOnACopy(left.home, label + "Continued",
                                            "wait state MainScreen within 120\n"
                                            "wait enabled continuegame\n"
                                            "click ui continuegame\n"
                                            "wait level garden within 120\n" +
                                                ReadLine(ClosingLine, "closingline", 30) +
                                                "wait state MainScreen within 30\n"
                                                "wait disabled continuegame\n"
                                                "end\n");
        ASSERT_EQ(0, ended.exitCode) << ended.log;
        const Letters letters = LettersIn(ReadCapture(ended, "closingline"), LineBand);
        EXPECT_GT(letters.pixels, 300) << "the closing line is drawn";
        EXPECT_GT(letters.standingOut, 0.9);
        EXPECT_EQ("1", SavedWorld(ended, "SELECT COUNT(*) FROM JournalLookUpTable WHERE JournalLookUpId = "
                                         "'journal_story_end'"));
        EXPECT_NE(std::string::npos, ended.log.find("played to its end")) << ended.log;
        EXPECT_NE(std::string::npos,
                  testenv::ReadFile(programtest::ProfileFolder(ended.home) + "profile.xml").find("GameOver=\"true\""))
            << "the story has ended";
        // (left early, the gate was kept swinging open, and swung on after Continue)
        EXPECT_EQ("open", SavedWorld(ended, "SELECT State FROM _Instance_Gate WHERE Id = 'garden_gate'"));
    }
}

// The scene watched to its end and the story's end after it: each line is on the screen when it
// is due and still there when nearly its reading time has passed, and its letters, light grey over
// a pale sky of the same brightness, stand out from it. Then the story returns to the menu.
TEST(GateSceneTest, EveryLineOfTheGatesSceneAndTheStorysEndStaysToBeReadAndStandsOutFromTheSky)
{
    const std::string& doorstep = KeyOnTheDoorstep();
    ASSERT_FALSE(doorstep.empty());
    const ProgramRun run = RunOnACopy(doorstep, "GateLines",
                                      ToTheGate + ReadLine(KeyLine, "keyline", 60) + ReadLine(GateLine, "gateline", 10) +
                                          ReadLine(MaraLine, "maraline", 10) + ReadLine(ClosingLine, "closingline", 20) +
                                          "wait state MainScreen within 30\n"
                                          "end\n",
                                      300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    for (const char* capture : {"keyline", "gateline", "maraline", "closingline"})
    {
        SCOPED_TRACE(capture);
        const platform::gfx::DecodedImage picture = ReadCapture(run, capture);
        ASSERT_GT(picture.width, 0);
        const Letters letters = LettersIn(picture, LineBand);
        EXPECT_GT(letters.pixels, 300) << "the line is drawn";
        EXPECT_GT(letters.standingOut, 0.9) << "its letters stand out from what lies behind them";
    }
}

// Tobin's remark on the oil can, over the cottage's dark walls, stays to be read and stands out.
TEST(GateSceneTest, TobinsRemarkOnTheOilCanStaysToBeReadOverTheCottagesWalls)
{
    const std::string path = WriteScript("OilCanRemark", "wait level cottage within 120\n"
                                                         "wait idle\n"
                                                         "wait onscreen entity \"Oil Can\"\n"
                                                         "click right entity \"Oil Can\"\n" +
                                                             ReadLine("An oil can.", "remark", 30) + "end\n");
    const ProgramRun run = RunProgram("OilCanRemark", {"-level", "cottage", "-inputscript", path});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const platform::gfx::DecodedImage picture = ReadCapture(run, "remark");
    ASSERT_GT(picture.width, 0);
    const Letters letters = LettersIn(picture, LineBand);
    EXPECT_GT(letters.pixels, 50) << "the remark is drawn";
    EXPECT_GT(letters.standingOut, 0.9);
}

// The journal (J) or the quest log (L), opened while Tobin walks to the gate's lock, is put away
// as the scene begins: the game is in the scene, the window's parts are hidden, and the key's line
// is on the screen. (On that walk the mouse is held and the examine window cannot be opened; the
// cut-scene manager's tests put that window away.)
TEST(GateSceneTest, AWindowOpenedOnTheWayToTheGateIsPutAwayAsTheSceneBegins)
{
    const std::string& doorstep = KeyOnTheDoorstep();
    ASSERT_FALSE(doorstep.empty());
    struct Window
    {
        const char* name;
        const char* key;      // the key that opens it
        const char* part;     // a part of the window that shows while it is open
    };
    const Window windows[] = {
        {"journal", "J", "pageLeft"},
        {"quest log", "L", "ClosedTab"},
    };
    int i = 0;
    for (const Window& window : windows)
    {
        SCOPED_TRACE(window.name);
        // the key pressed once Tobin walks: in the frame the click is taken the game is briefly in
        // another state than Normal, in which the key opens nothing
        const std::string steps = "wait attr Tobin Moving 1 within 10\n"
                                  "key " + std::string(window.key) + "\n"
                                  "wait shown " + window.part + " within 5\n"
                                  "wait gamestate Cutscene within 60\n"
                                  "wait hidden " + window.part + " within 2\n"
                                  "wait text " + Quoted(KeyLine) + " within 5\n"
                                  "pause " + std::to_string(SeenLate) + "\n"
                                  "capture scene\n"
                                  "wait gamestate Cutscene within 0.1\n"
                                  "close\n";
        const ProgramRun run = RunOnACopy(doorstep, "GateWindow" + std::to_string(i++), ToTheGate + steps);
        EXPECT_EQ(0, run.exitCode) << run.log;
        EXPECT_NE(std::string::npos, run.log.find("ended by its window's close")) << run.log;
        const platform::gfx::DecodedImage picture = ReadCapture(run, "scene");
        ASSERT_GT(picture.width, 0);
        EXPECT_GT(LettersIn(picture, LineBand).pixels, 300) << "the key's line is on the screen, over the scene";
    }
}
}
