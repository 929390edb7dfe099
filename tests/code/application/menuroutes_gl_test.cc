// The menus as a player uses them, played by the program itself on the built sample through the
// sample's input scripts (sample/scripts/): the options' choices kept at the next start whatever
// the answer to the restart question; an ended story that stays ended through every way out of a
// later run; "New Game" asking before it replaces a game that can be continued; the message that
// a save cannot be read over both load/save screens; the options' volume sliders and captions.
// What the runs leave is read back: the profile, and the frames the scripts captured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "code/application/vekapptest.h"
#include "platform/gfx/image.h"
#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::ReadCapture;

namespace
{
const std::string Scripts = BRINHOLT_DATA_DIR "/export/scripts/";

// the script's run in the home, as the copy of that name (each start keeps a log of its own)
ProgramRun Play(const std::string& home, const std::string& copy, const std::vector<std::string>& words,
                int maxSeconds = 180)
{
    return programtest::WaitForProgram(programtest::StartProgram(home, copy, words), maxSeconds);
}

std::string ProfileText(const std::string& home)
{
    return testenv::ReadFile(programtest::ProfileFolder(home) + "profile.xml");
}

// the text of the profile's key ("" when it is not there)
std::string ProfileValue(const std::string& home, const std::string& key)
{
    const std::string text = ProfileText(home);
    const std::string start = " " + key + "=\"";
    const size_t at = text.find(start);
    if (at == std::string::npos)
    {
        return "";
    }
    const size_t from = at + start.size();
    return text.substr(from, text.find('"', from) - from);
}

//--- the frames ------------------------------------------------------------------------------
struct Colour
{
    int r;
    int g;
    int b;
};

// a colour of the sample's content (its 0..1 channels) as the frame holds it
Colour OfContent(float r, float g, float b)
{
    return {int(r * 255.0f + 0.5f), int(g * 255.0f + 0.5f), int(b * 255.0f + 0.5f)};
}

Colour At(const platform::gfx::DecodedImage& image, int x, int y)
{
    const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    return {image.bgra[i + 2], image.bgra[i + 1], image.bgra[i]};
}

bool Near(const Colour& a, const Colour& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// the first and last x of the row whose pixels are the colour (within 2); -1 for none
void Extent(const platform::gfx::DecodedImage& image, int y, const Colour& colour, int& first, int& last)
{
    first = -1;
    last = -1;
    for (int x = 0; x < image.width; x++)
    {
        if (Near(At(image, x, y), colour, 2))
        {
            first = (first < 0) ? x : first;
            last = x;
        }
    }
}

// light text (the captions' colour and its antialiased edges) in the rectangle
int TextPixels(const platform::gfx::DecodedImage& image, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
    {
        for (int x = x0; x < x1; x++)
        {
            const Colour c = At(image, x, y);
            n += (c.r > 180 && c.g > 170) ? 1 : 0;
        }
    }
    return n;
}

//--- the options' choices --------------------------------------------------------------------
// 800 wide, graphics Low, hotspots off and the music dragged quieter, the restart declined by
// Escape; opened again, "Ok" keeps what the options show, asking nothing more: the next start
// takes all of it, the graphics level too. That start goes back to 1024, High and
// the hotspots on, declines by "Cancel" and closes the window: the start after takes those.
TEST(MenuRoutesTest, TheOptionsChoicesAreKeptAtTheNextStartWhicheverWayTheRestartIsDeclined)
{
    const std::string home = testenv::MakeTempDir("OptionsDeclined");
    const struct
    {
        const char* script;
        const char* width;
        const char* height;
        const char* graphics;
        const char* hotspots;
    } runs[] = {
        {"optionsdeclined.txt", "800", "600", "Low", "false"},
        {"optionsrestored.txt", "1024", "768", "High", "true"},
    };
    for (const auto& r : runs)
    {
        SCOPED_TRACE(r.script);
        const ProgramRun run = Play(home, std::string(r.script).substr(0, std::string(r.script).find('.')),
                                    {"-inputscript", Scripts + r.script});
        // a step that fails still ends the program as a quit does: what it wrote is read all the same
        EXPECT_EQ(0, run.exitCode) << run.log;
        EXPECT_EQ(r.width, ProfileValue(home, "ScreenWidth")) << ProfileText(home);
        EXPECT_EQ(r.height, ProfileValue(home, "ScreenHeight"));
        EXPECT_EQ(r.graphics, ProfileValue(home, "GraphicsSetting")) << "the graphics level chosen, kept as the size is";
        EXPECT_EQ(r.hotspots, ProfileValue(home, "ShowHotspots"));
        const float music = std::strtof(ProfileValue(home, "MusicVolume").c_str(), nullptr);
        EXPECT_GT(music, 0.3f) << "the music dragged to the middle of its track";
        EXPECT_LT(music, 0.7f);
    }
    // a start that changes nothing keeps what the one before chose
    const std::string quit = programtest::WriteScript("quit", "wait state MainScreen within 120\n"
                                                              "click ui Quit\nwait shown Ok\nclick ui Ok\n");
    const ProgramRun again = Play(home, "again", {"-inputscript", quit});
    ASSERT_EQ(0, again.exitCode) << again.log;
    EXPECT_EQ("1024", ProfileValue(home, "ScreenWidth"));
    EXPECT_EQ("High", ProfileValue(home, "GraphicsSetting"));
    EXPECT_EQ("true", ProfileValue(home, "ShowHotspots"));
}

//--- the story's end -------------------------------------------------------------------------
// After the story's end (the profile's "GameOver" set over the game it ended) "Continue" stays
// off through every way a later run ends: the options' restart answered "Quit now? -> OK", the
// menu's "Quit", the window closed. "New Game" then starts at once (there is nothing to continue),
// and once it is left "Continue" offers it.
TEST(MenuRoutesTest, AnEndedStoryStaysEndedThroughEveryWayOutOfALaterRun)
{
    const std::string home = testenv::MakeTempDir("EndedStory");
    const std::string first = programtest::WriteScript("leftgame", "wait level cottage within 120\nwait idle\nclose\n");
    const ProgramRun played = Play(home, "played", {"-level", "cottage", "-inputscript", first});
    ASSERT_EQ(0, played.exitCode) << played.log;
    // the story's end leaves its game in the profile with the flag set (storyend_gl_test.cc)
    std::string profile = ProfileText(home);
    const size_t flag = profile.find("GameOver=\"false\"");
    ASSERT_NE(std::string::npos, flag) << profile;
    profile.replace(flag, std::string("GameOver=\"false\"").size(), "GameOver=\"true\"");
    ASSERT_TRUE(testenv::WriteFile(programtest::ProfileFolder(home) + "profile.xml", profile));

    const std::string menu = "wait state MainScreen within 120\nwait disabled continuegame\n";
    const struct
    {
        const char* way;
        const char* steps;  // after the menu, Continue off
    } ways[] = {
        {"restart", "click ui Options\nwait state OptionsScreen\nclick ui GraphicsLow\nclick ui Ok\n"
                    "wait text \"The new settings take effect when the game starts again. Quit now?\"\n"
                    "click ui Ok\n"},
        {"quit", "click ui Quit\nwait shown Ok\nclick ui Ok\n"},
        {"close", "close\n"},
    };
    for (const auto& w : ways)
    {
        SCOPED_TRACE(w.way);
        const ProgramRun run = Play(home, w.way, {"-inputscript", programtest::WriteScript(w.way, menu + w.steps)});
        ASSERT_EQ(0, run.exitCode) << run.log;
        EXPECT_EQ("true", ProfileValue(home, "GameOver")) << ProfileText(home);
    }
    const ProgramRun renewed =
        Play(home, "renewed",
             {"-inputscript", programtest::WriteScript("renewed", menu + "click ui NewGame\n"
                                                                         "wait level cottage within 120\nwait idle\n"
                                                                         "key Escape\nwait gamestate GamePaused\n"
                                                                         "click ui Quit\nwait state MainScreen within 60\n"
                                                                         "wait enabled continuegame\nend\n")});
    ASSERT_EQ(0, renewed.exitCode) << renewed.log;
    EXPECT_EQ("false", ProfileValue(home, "GameOver")) << "the new game is not over";
}

//--- New Game ----------------------------------------------------------------------------------
// sample/scripts/newgamequestion.txt: with nothing to continue "New Game" starts at once; with a
// game to continue it asks first, Escape and "Cancel" keep the game (continued, the oil can still
// carried), "Ok" starts anew.
TEST(MenuRoutesTest, NewGameAsksBeforeItReplacesAGameThatCanBeContinued)
{
    const ProgramRun run =
        programtest::RunProgram("NewGameQuestion", {"-inputscript", Scripts + "newgamequestion.txt"}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    EXPECT_NE(std::string::npos, run.log.find("newgamequestion.txt' played to its end")) << run.log;
    EXPECT_EQ("0", programtest::SavedWorld(run, "SELECT Inventory FROM _Instance_Item WHERE Id = 'oil_can'"))
        << "the new game's oil can lies on the table";
}

//--- a save that cannot be read ----------------------------------------------------------------
// sample/scripts/unreadablesave.txt, over the main menu's load/save screen and the in-game window
// over the cottage: the message's panel shows its own colour, nothing of what lies under it, and
// the first slot's caption stays shown beside it.
TEST(MenuRoutesTest, TheUnreadableSaveMessageCoversTheScreenAndLeavesTheCaptionsShown)
{
    const std::string home = testenv::MakeTempDir("UnreadableSave");
    const std::string saves = programtest::ProfileFolder(home) + "save/";
    std::filesystem::create_directories(saves);
    // the sample's new world cut short, its header still whole: listed, and refused by the load
    ASSERT_TRUE(apptest::CutShortCopy(BRINHOLT_DATA_DIR "/export/db/world.db4",
                                      saves + "The_Cottage2099Jan_01_12_00_00.bh", apptest::Cut::Hidden));
    ASSERT_TRUE(testenv::WriteFile(saves + "Handmade.bh", "not a game at all"));

    const ProgramRun run = Play(home, "", {"-inputscript", Scripts + "unreadablesave.txt"}, 300);
    ASSERT_EQ(0, run.exitCode) << run.log;
    const Colour panel = OfContent(0.18f, 0.14f, 0.1f);
    for (const char* name : {"unreadable-menu", "unreadable-game"})
    {
        SCOPED_TRACE(name);
        const platform::gfx::DecodedImage frame = ReadCapture(run, name);
        ASSERT_EQ(1024, frame.width);
        ASSERT_EQ(768, frame.height);
        // the panel (230..794 by 269..499 at 1024 x 768) above its text, and along its foot below
        // the OK button and the mouse that clicked the question's OK
        int other = 0;
        for (int y : {276, 286, 296, 306, 488, 494})
        {
            for (int x = 240; x < 790; x += 10)
            {
                other += Near(At(frame, x, y), panel, 0) ? 0 : 1;
            }
        }
        EXPECT_EQ(0, other) << "pixels of the message's panel that are not its colour: something under it shows";
        EXPECT_GT(TextPixels(frame, 365, 130, 600, 175), 100) << "the first slot's caption is shown";
    }
}

//--- the options' sliders and captions ---------------------------------------------------------
// sample/scripts/optionssliders.txt: at full volume each knob stands at the loud end of its track;
// the music's knob dragged past the quiet end stands at that end, and the music is silent; the
// captions stand a margin in from the panel's left edge.
TEST(MenuRoutesTest, TheVolumeKnobsStandAtTheirTracksEndsAndTheCaptionsInsideThePanel)
{
    const ProgramRun run = programtest::RunProgram("OptionsSliders", {"-inputscript", Scripts + "optionssliders.txt"});
    ASSERT_EQ(0, run.exitCode) << run.log;
    const std::string profile = testenv::ReadFile(programtest::ProfileFolder(run.home) + "profile.xml");
    EXPECT_NE(std::string::npos, profile.find("MusicVolume=\"0.000000\"")) << profile;
    EXPECT_EQ(std::string::npos, profile.find("SpeechVolume=\"1.000000\"")) << "the speech dragged down: " << profile;

    const Colour knob = OfContent(0.9f, 0.75f, 0.4f);
    const Colour track = OfContent(0.3f, 0.26f, 0.2f);
    const platform::gfx::DecodedImage full = ReadCapture(run, "options-full");
    const platform::gfx::DecodedImage dragged = ReadCapture(run, "options-dragged");
    ASSERT_EQ(1024, full.width);
    ASSERT_EQ(1024, dragged.width);
    // the sliders' rows: music, speech, effects
    for (int y : {384, 448, 512})
    {
        SCOPED_TRACE(y);
        int knobFirst = -1;
        int knobLast = -1;
        int trackFirst = -1;
        int trackLast = -1;
        Extent(full, y, knob, knobFirst, knobLast);
        Extent(full, y, track, trackFirst, trackLast);
        ASSERT_GE(knobFirst, 0) << "a knob on the row";
        ASSERT_GE(trackFirst, 0) << "a track on the row";
        EXPECT_LT(trackLast, knobFirst) << "at full volume no track shows right of the knob";
    }
    int knobFirst = -1;
    int knobLast = -1;
    int trackFirst = -1;
    int trackLast = -1;
    Extent(dragged, 384, knob, knobFirst, knobLast);
    Extent(dragged, 384, track, trackFirst, trackLast);
    ASSERT_GE(knobFirst, 0);
    EXPECT_GT(trackFirst, knobLast) << "silent, the music's knob stands at the quiet end, no track left of it";

    // the captions at the left of their rows ("Screen" to "Effects"), and the panel's left edge
    const Colour panel = OfContent(0.12f, 0.1f, 0.09f);
    int edge = -1;
    int last = -1;
    Extent(full, 600, panel, edge, last);
    ASSERT_GT(edge, 0);
    int textFirst = full.width;
    for (int y = 180; y < 530; y++)
    {
        for (int x = 0; x < 420; x++)
        {
            const Colour c = At(full, x, y);
            if (c.r > 120 && c.g > 110)
            {
                textFirst = std::min(textFirst, x);
            }
        }
    }
    EXPECT_GE(textFirst - edge, 16) << "the captions' text begins at " << textFirst << ", the panel at " << edge;
}
}
