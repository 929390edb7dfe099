// The play-through's script language: the steps a well-formed script holds, and every malformed
// line refusing the whole script with its file and line.
#include <gtest/gtest.h>

#include <string>

#include "application/inputscript.h"
#include "managers/interaction/userinteraction.h"

using Application::InputScript;

namespace
{
// One script exercises many step forms at once, and the checks below read the parsed fields by
// step index. Inserting a step into the text shifts the indices after it.
TEST(InputScriptTest, AWellFormedScriptHoldsItsStepsAndPlaysThemUpToItsEnd)
{
    InputScript script;
    // The third line ends in a carriage return and a newline, so a script saved with Windows line
    // endings has to parse too: the 120 before the carriage return must still read as a number.
    ASSERT_TRUE(script.Parse("# a comment\n"
                             "\n"
                             "wait state MainScreen within 120\r\n"
                             "click ui musicSlider 0.05 0.5   # a step quieter\n"
                             "click right entity \"Oil Can\"\n"
                             "click text \"The gate?\"\n"
                             "move place 2.5 0 -0.5\n"
                             "key Escape\n"
                             "wait gamestate DialogRunning\n"
                             "wait attr GardenGate State \"open # not a comment\"\n"
                             "pause 0.5\n"
                             "end\n"
                             "click item \"Rusty Key\"\n",
                             "play.txt"))
        << script.GetError();
    const auto& steps = script.GetSteps();
    // Thirteen lines make eleven steps: the comment line and the blank line hold none, while "end"
    // is a step of its own and the line after it is kept as well.
    ASSERT_EQ(11u, steps.size());
    // "end" sits at index 9, so steps 0 to 8 are played. The count leaves out "end" itself, and
    // the list returned by GetSteps is longer than what is played.
    EXPECT_EQ(9, script.GetNumPlayedSteps()) << "the steps before \"end\"";

    EXPECT_EQ(InputScript::Wait, steps[0].kind);
    EXPECT_EQ(InputScript::StateIs, steps[0].condition);
    EXPECT_EQ("MainScreen", steps[0].name);
    EXPECT_DOUBLE_EQ(120.0, steps[0].seconds);
    EXPECT_EQ(3, steps[0].line);

    EXPECT_EQ(InputScript::UiTarget, steps[1].target);
    EXPECT_FLOAT_EQ(0.05f, steps[1].x);
    EXPECT_EQ("click ui musicSlider 0.05 0.5", steps[1].text) << "the line without its comment";

    // The optional word "right" stands between "click" and the target. It sets the flag and is not
    // taken for the target's kind.
    EXPECT_TRUE(steps[2].rightButton);
    EXPECT_EQ(InputScript::EntityTarget, steps[2].target);
    EXPECT_EQ("Oil Can", steps[2].name);
    EXPECT_EQ(InputScript::TextTarget, steps[3].target);
    EXPECT_EQ(InputScript::PlaceTarget, steps[4].target);
    // A place is read as x, y and z, so "2.5 0 -0.5" leaves -0.5 in z. Unlike the fractions of a
    // screen or ui target, its coordinates may be negative.
    EXPECT_FLOAT_EQ(-0.5f, steps[4].z);
    EXPECT_EQ(InputScript::Key, steps[5].kind);
    EXPECT_NE(0, steps[5].key);
    // The game state's name is turned into its enumerator's number, stored as text. Comparing with
    // the enumerator instead of a literal keeps the test right if the states are renumbered.
    EXPECT_EQ(std::to_string(Managers::UserInteraction::DialogRunning), steps[6].value);
    // A wait without "within" gets the default time limit, so no wait is left with a limit of
    // zero.
    EXPECT_DOUBLE_EQ(InputScript::DefaultWaitSeconds, steps[6].seconds);
    EXPECT_EQ("State", steps[7].attribute);
    // Inside quotes a "#" belongs to the word, where outside them it starts a comment. The stored
    // value has lost its quotes.
    EXPECT_EQ("open # not a comment", steps[7].value);
    EXPECT_EQ(InputScript::End, steps[9].kind);
    EXPECT_EQ(InputScript::ItemTarget, steps[10].target) << "lines after \"end\" are checked too";
}

// Where "end" is left out of the count of played steps, "close" is counted in it: here it has
// index 6 and seven steps are played. Both stop the play there, and both leave the later lines to
// be parsed.
TEST(InputScriptTest, ACloseStepIsPlayedAndEndsThePlayThroughAsEndDoesWhileTheRestIsChecked)
{
    InputScript script;
    ASSERT_TRUE(script.Parse("wait disabled continuegame\n"
                             "wait enabled NewGame within 5\n"
                             "wait near Tobin 3.0 0 -1.5\n"
                             "wait fading within 10\n"
                             "wait onscreen place 3.0 0 1.0 within 20\n"
                             "wait onscreen entity \"Oil Can\"\n"
                             "close\n"
                             "key J\n"
                             "end\n",
                             "stop.txt"))
        << script.GetError();
    const auto& steps = script.GetSteps();
    ASSERT_EQ(9u, steps.size());
    EXPECT_EQ(7, script.GetNumPlayedSteps()) << "the close itself is played, the lines after it are not";
    EXPECT_EQ(InputScript::Disabled, steps[0].condition);
    // The name is stored as the script writes it, in lower case here; parsing does not change its
    // letters.
    EXPECT_EQ("continuegame", steps[0].name);
    EXPECT_EQ(InputScript::Enabled, steps[1].condition);
    EXPECT_DOUBLE_EQ(5.0, steps[1].seconds);
    EXPECT_EQ(InputScript::Near, steps[2].condition);
    EXPECT_EQ("Tobin", steps[2].name);
    // "near" takes a name and then three coordinates, so one step fills both the name and x, y, z.
    EXPECT_FLOAT_EQ(3.0f, steps[2].x);
    EXPECT_FLOAT_EQ(-1.5f, steps[2].z);
    EXPECT_EQ(InputScript::Fading, steps[3].condition);
    EXPECT_EQ(InputScript::OnScreen, steps[4].condition);
    // "onscreen" reads the same kind of target as a click does. The "within 20" at the end is
    // taken off first, or the place would seem to have too many words.
    EXPECT_EQ(InputScript::PlaceTarget, steps[4].target);
    EXPECT_FLOAT_EQ(1.0f, steps[4].z);
    EXPECT_DOUBLE_EQ(20.0, steps[4].seconds);
    EXPECT_EQ(InputScript::EntityTarget, steps[5].target);
    EXPECT_EQ("Oil Can", steps[5].name);
    EXPECT_EQ(InputScript::Close, steps[6].kind);
    EXPECT_EQ(InputScript::Key, steps[7].kind) << "checked after the close";

    // The same object is parsed a second time. A count of 1 shows that the new script replaces the
    // earlier one, whose seven played steps would otherwise still be counted.
    ASSERT_TRUE(script.Parse("key J\nend\nclose\n", "ended.txt")) << script.GetError();
    EXPECT_EQ(1, script.GetNumPlayedSteps()) << "a close after the end is not played";
    // A lone "close" leaves one step to play and is accepted, whereas a script starting with "end"
    // leaves none and is refused.
    EXPECT_TRUE(script.Parse("close\n", "closed.txt")) << "a close alone is a step to play";
}

TEST(InputScriptTest, TheWaitsForAnItemAtTheCursorReadTheItemsName)
{
    InputScript script;
    ASSERT_TRUE(script.Parse("wait held \"Oil Can\" within 5\nwait notheld\n", "held.txt")) << script.GetError();
    const auto& steps = script.GetSteps();
    ASSERT_EQ(2u, steps.size());
    EXPECT_EQ(InputScript::Held, steps[0].condition);
    EXPECT_EQ("Oil Can", steps[0].name);
    EXPECT_DOUBLE_EQ(5.0, steps[0].seconds);
    EXPECT_EQ(InputScript::NotHeld, steps[1].condition);
    // The two conditions differ in the words they take: "held" must name an item, while "notheld"
    // takes no name and so cannot ask about one particular item.
    EXPECT_FALSE(script.Parse("wait held\n", "held.txt"));
    EXPECT_FALSE(script.Parse("wait notheld \"Oil Can\"\n", "held.txt"));
}

// One malformed line and the reason expected for it. The line is given without a newline, since
// the loop puts it between well-formed lines.
struct BadLine
{
    const char* line;
    const char* reason;  // part of the error
};

TEST(InputScriptTest, AMalformedLineRefusesTheScriptNamingItsFileAndLine)
{
    // Which reason is given depends on how far a line gets. "click ui Ok 0.5" lacks half of its
    // pair and fails as a target, while "click ui Ok 1.5 0.5" has the right form and fails on its
    // range. In "wait state Game within" no number follows, so "within" counts as a second word.
    // "nan" needs care in a range check, as it compares false with both 0 and 1.
    const BadLine cases[] = {
        {"jump", "unknown step \"jump\""},
        {"click", "a target is"},
        {"click middle entity Mara", "a target is"},
        {"click entity", "a target is"},
        {"click entity \"\"", "a target is"},
        {"click entity Mara Tobin", "a target is"},
        {"click ui Ok 0.5", "a target is"},
        {"click ui Ok 1.5 0.5", "from 0 to 1"},
        {"click at 0.5", "a target is"},
        {"click at -0.1 0.5", "from 0 to 1"},
        {"click at nan 0.5", "from 0 to 1"},
        {"move place 1 2", "a target is"},
        {"move place 1 2 z", "three coordinates"},
        {"key", "one key name"},
        {"key NoSuchKey", "no key is named"},
        {"key J K", "one key name"},
        {"pause", "seconds"},
        {"pause -1", "seconds"},
        {"pause 1e9", "seconds"},
        {"pause 2s", "seconds"},
        {"wait", "unknown condition"},
        {"wait forever", "unknown condition"},
        {"wait state", "takes 1 word"},
        {"wait idle now", "takes 0 word"},
        {"wait state Game within", "takes 1 word"},
        {"wait state Game within 0", "above 0"},
        {"wait state Game within ten", "above 0"},
        {"wait gamestate Sleeping", "no game state"},
        {"wait counter BellRings one", "whole number"},
        {"wait attr GardenGate State", "takes 3 word"},
        {"end now", "takes nothing"},
        {"close now", "takes nothing"},
        {"wait enabled", "takes 1 word"},
        {"wait disabled continuegame NewGame", "takes 1 word"},
        {"wait near Tobin 3 0", "takes 4 word"},
        {"wait onscreen", "a target is"},
        {"wait onscreen place 1 2 within 5", "a target is"},
        {"wait onscreen Mara", "a target is"},
        {"wait near Tobin 3 0 far", "three coordinates"},
        {"wait near Tobin 3 inf 1", "three coordinates"},
        {"wait fading out", "takes 0 word"},
        {"capture", "takes one name"},
        {"capture dialog bar", "takes one name"},
        {"capture \"\"", "no file name of its folder"},
        {"capture ../dialog", "no file name of its folder"},
        {"capture ..", "no file name of its folder"},
        {"capture docs/dialog", "no file name of its folder"},
        {"capture /tmp/dialog", "no file name of its folder"},
        {"capture docs\\dialog", "no file name of its folder"},
        {"capture \"dialog bar\"", "no file name of its folder"},
        {"capture dialog.png", "no file name of its folder"},
        {"capture appdata:dialog", "no file name of its folder"},
        {"click text \"The gate?", "quote is not closed"},
        {"click entity Griff held", "a target is"},
        {"click entity Griff held 0", "above 0, at most 60"},
        {"click entity Griff held 61", "above 0, at most 60"},
        {"click entity Griff held long", "above 0, at most 60"},
        {"click held 0.15", "a target is"},
        {"press entity Griff held 0.15", "a target is"},
        {"wait cursor", "takes 1 word"},
        {"wait cursor Hand", "no cursor is named \"Hand\""},
        {"wait cursor System", "no cursor is named"},
        {"wait cursor walk", "no cursor is named"},
    };
    for (const BadLine& c : cases)
    {
        // The cases share the same assertions, so the trace adds the malformed line to a failure's
        // message; without it the failing case could not be told.
        SCOPED_TRACE(c.line);
        InputScript script;
        EXPECT_FALSE(script.Parse(std::string("wait idle\n\n") + c.line + "\nkey J\n", "bad.txt"));
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the error begins with the file and line.
        EXPECT_EQ(0, script.GetError().rfind("bad.txt:3: ", 0)) << script.GetError();
        EXPECT_NE(std::string::npos, script.GetError().find(c.reason)) << script.GetError();
        EXPECT_TRUE(script.GetSteps().empty()) << "nothing of a refused script is played";
    }
}

// a click held as a hand holds it: the target as without it, the button's time beside it
TEST(InputScriptTest, AClickHeldForATimeKeepsItsTargetAndHoldsTheButtonThatLong)
{
    InputScript script;
    // "held" and its seconds come last, after the whole target. The three forms cover a target
    // ending in a name, in two required fractions and in the two optional fractions of a ui
    // target.
    ASSERT_TRUE(script.Parse("click entity Griff held 0.15\n"
                             "click right at 0.5 0.25 held 1\n"
                             "click ui Ok 0.5 0.5 held 0.2\n"
                             "click entity Griff\n",
                             "held.txt"))
        << script.GetError();
    const auto& steps = script.GetSteps();
    ASSERT_EQ(4u, steps.size());
    EXPECT_EQ(InputScript::Click, steps[0].kind);
    EXPECT_EQ(InputScript::EntityTarget, steps[0].target);
    EXPECT_EQ("Griff", steps[0].name);
    EXPECT_DOUBLE_EQ(0.15, steps[0].heldSeconds);
    EXPECT_TRUE(steps[1].rightButton);
    EXPECT_EQ(InputScript::ScreenTarget, steps[1].target);
    // The y of 0.25 shows that "held 1" was split off before the fractions were read, and did not
    // disturb them.
    EXPECT_FLOAT_EQ(0.25f, steps[1].y);
    EXPECT_DOUBLE_EQ(1.0, steps[1].heldSeconds);
    EXPECT_EQ(InputScript::UiTarget, steps[2].target);
    EXPECT_DOUBLE_EQ(0.2, steps[2].heldSeconds);
    EXPECT_DOUBLE_EQ(0.0, steps[3].heldSeconds) << "a plain click lets go in the next frame";
}

// the cursor a player sees: a kind the game draws, or an item hung at it
TEST(InputScriptTest, ACursorWaitNamesAKindTheGameDrawsOrAnItem)
{
    InputScript script;
    ASSERT_TRUE(script.Parse("wait cursor Standard\nwait cursor Turn within 2\nwait cursor Item\n", "cursor.txt"))
        << script.GetError();
    const auto& steps = script.GetSteps();
    ASSERT_EQ(3u, steps.size());
    EXPECT_EQ(InputScript::CursorIs, steps[0].condition);
    // The kind is stored as its number in text, 0 for Standard and 7 for Turn, with -1 for an
    // item. These are literals here, so renumbering the kinds means changing this test.
    EXPECT_EQ("0", steps[0].value);
    EXPECT_EQ("7", steps[1].value);
    EXPECT_DOUBLE_EQ(2.0, steps[1].seconds);
    EXPECT_EQ("-1", steps[2].value);
}

// a drag: the button pressed on the knob, the mouse moved with it held, let go elsewhere
TEST(InputScriptTest, PressAndReleaseTakeAButtonAndATargetAsAClickDoes)
{
    InputScript script;
    ASSERT_TRUE(script.Parse("press ui musicSlider 0.9 0.5\n"
                             "move ui musicSlider 0.5 0.5\n"
                             "release at 0.2 0.5\n"
                             "press right entity Mara\n"
                             "release right entity Mara\n",
                             "drag.txt"))
        << script.GetError();
    const auto& steps = script.GetSteps();
    ASSERT_EQ(5u, steps.size());
    EXPECT_EQ(InputScript::Press, steps[0].kind);
    EXPECT_EQ(InputScript::UiTarget, steps[0].target);
    EXPECT_FLOAT_EQ(0.9f, steps[0].x);
    // Without the word "right" the step is for the left button.
    EXPECT_FALSE(steps[0].rightButton);
    EXPECT_EQ(InputScript::Release, steps[2].kind);
    EXPECT_EQ(InputScript::ScreenTarget, steps[2].target);
    EXPECT_TRUE(steps[3].rightButton);
    EXPECT_EQ(InputScript::EntityTarget, steps[4].target);
    // A release names its own button and does not inherit it from the press before it, so a drag
    // with the right button has to say "right" in both steps.
    EXPECT_TRUE(steps[4].rightButton);

    // These lack a target, name an unknown button and give a fraction above 1. Only the refusal is
    // checked here, not its wording.
    for (const char* bad : {"press", "release middle at 0.5 0.5", "press ui Ok 2 0.5"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(script.Parse(bad, "bad.txt"));
    }
}

TEST(InputScriptTest, ACaptureStepNamesItsPictureByAPlainWord)
{
    InputScript script;
    // Hyphen, underscore and digits are allowed in a picture's name, and quotes around a plain
    // word change nothing. The trailing comment is not taken for a second name.
    ASSERT_TRUE(script.Parse("capture dialog-bar_2   # Mara talks\ncapture \"journal\"\n", "pictures.txt"))
        << script.GetError();
    ASSERT_EQ(2u, script.GetSteps().size());
    EXPECT_EQ(InputScript::Capture, script.GetSteps()[0].kind);
    EXPECT_EQ("dialog-bar_2", script.GetSteps()[0].name);
    EXPECT_EQ(InputScript::NoTarget, script.GetSteps()[0].target);
    EXPECT_EQ("journal", script.GetSteps()[1].name);
}

TEST(InputScriptTest, TheSamplesScriptsAreWellFormed)
{
    // The names are listed by hand, so a script added to the folder is checked only once it is
    // added here too.
    for (const char* name : {"playthrough.txt", "pictures.txt", "stopmidwalk.txt", "stopatdoor.txt", "continueingarden.txt",
                             "oilkeyincottage.txt", "helditem.txt", "optionsdeclined.txt", "optionsrestored.txt",
                             "optionssliders.txt", "newgamequestion.txt", "unreadablesave.txt",
                             "oiledkeyondoorstep.txt", "gatefromdoor.txt", "savedplaces.txt", "barundernotes.txt",
                             "examineletter.txt", "console.txt", "heldhandle.txt"})
    {
        SCOPED_TRACE(name);
        InputScript script;
        // The macro has to be a string literal, since it is joined to the folder's path at compile
        // time. Load parses the script without playing it, so this proves the wording of the steps
        // and not that they succeed in the game.
        EXPECT_TRUE(script.Load(std::string(BRINHOLT_DATA_DIR "/export/scripts/") + name)) << script.GetError();
    }
}

TEST(InputScriptTest, AFileThatIsNoScriptIsRefused)
{
    InputScript script;
    EXPECT_FALSE(script.Load("/nonexistent/play.txt"));
    // A failure of the file as a whole is reported with its name but no line number, unlike a
    // malformed line.
    EXPECT_EQ("/nonexistent/play.txt: cannot be read", script.GetError());
    EXPECT_FALSE(script.Parse("# only a comment\n\n", "empty.txt"));
    EXPECT_EQ("empty.txt: no step to play", script.GetError());
    EXPECT_FALSE(script.Parse("end\nkey J\n", "ended.txt")) << "nothing before its end";
    // The length of 8 is needed: built from the pointer alone, the string would stop at the zero
    // byte and leave "key J", a well-formed script. The eight bytes are the six of the first line,
    // the zero and the last newline.
    EXPECT_FALSE(script.Parse(std::string("key J\n\0\n", 8), "binary.txt"));
    EXPECT_NE(std::string::npos, script.GetError().find("zero byte"));
}
}
