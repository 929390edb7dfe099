// Every action Tobin is under way to do, given up on the way by every input a player has, leaves
// the game in its normal state: a table of action x way of giving up, played by the program
// through its own window as a player plays. Each row starts Tobin from a place away from the thing,
// gives the action up 0.4 s into his walk, waits for what the row expects (Tobin standing where he
// was stopped, or the action carried out where the input gives up nothing of it), and ends with
// Escape opening the in-game menu and an item hung from the bar, which Escape then gives up.
//
// Several rows are played in one run of the program; a row that fails is named with the line of
// the script it failed at.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "programrun.h"

using programtest::ProgramRun;
using programtest::RunProgram;
using programtest::WriteScript;

namespace
{
struct Way
{
    const char* name;
    const char* steps;  // the input, with the steps that put away a window it opened
};

// the ways of giving up in a room, {floor} standing for a spot of its floor away from the thing
const Way RightClick{"a right click on the floor", "click right place {floor}\n"};
const Way InventoryKey{"I", "key I\n"};
const Way JournalKey{"J", "key J\n"};
const Way QuestLogKey{"L", "key L\n"};
const Way EscapeKey{"Escape", "key Escape\n"};
// (once Tobin has turned towards where he walks: the game takes no click while he turns on the spot)
const Way ClickElsewhere{"a click on the floor", "pause 0.6\nclick place {floor}\n"};
const Way DoubleClick{"a double click on the floor", "pause 0.6\nclick place {floor}\nclick place {floor}\n"};

struct Row
{
    const char* action;
    const char* start;  // the steps that set the action going (the item hung first for a use)
    Way way;
    std::string after;  // the steps after the input: its window put away, what it leaves to happen
};

// Tobin walked to the place first (through the places before it, each ";" apart, where the view
// does not show it from everywhere), so that the action is a walk under way
std::string WalkTo(const std::string& places)
{
    std::string steps;
    size_t first = 0;
    while (first <= places.size())
    {
        const size_t end = std::min(places.find(';', first), places.size());
        const std::string place = places.substr(first, end - first);
        steps += "wait onscreen place " + place + "\nclick place " + place + "\nwait idle\n";
        if (end == places.size())
        {
            steps += "wait near Tobin " + place + "\n";
        }
        first = end + 1;
    }
    return steps;
}

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    {
        text.replace(at, what.size(), with);
    }
    return text;
}

// the game in its normal state, once Tobin stands: Escape opens the in-game menu, and the item
// hangs from the bar, which Escape gives up again
std::string NormalState(const char* item)
{
    return std::string("wait idle within 30\n"
                       "key Escape\n"
                       "wait shown ContinueGame within 5\n"
                       "click ui ContinueGame\n"
                       "wait hidden ContinueGame\n"
                       "wait idle\n"
                       "move at 0.5 0.995\n"
                       "wait inventory\n"
                       "click item \"") +
           item + "\"\nwait held \"" + item + "\" within 5\nkey Escape\nwait notheld within 5\nmove at 0.5 0.5\n";
}

// a row as steps of the script: the action set going from the place, given up, and the game's
// normal state proven
std::string RowSteps(const Row& row, const char* from, const char* floor, const char* item)
{
    std::string steps = std::string("# row: ") + row.action + " x " + row.way.name + "\n";
    steps += WalkTo(from);
    steps += row.start;
    steps += "pause 0.4\n";
    steps += Replace(row.way.steps, "{floor}", floor);
    steps += row.after;
    return steps + NormalState(item);
}

const char* const TalkEnds = "wait gamestate DialogRunning within 30\n"
                             "wait text \"Goodbye.\" within 60\n"
                             "click text \"Goodbye.\"\n"
                             "wait gamestate Normal within 60\n";

// the in-game menu Escape opened over a walk, left by its "Continue"
const char* const MenuContinued = "wait shown ContinueGame within 5\nclick ui ContinueGame\nwait hidden ContinueGame\n";

// the rows of an item used on a thing and given up on the way by every input that gives it up
std::vector<Row> ItemGivenUp(const char* action, const char* hangThenUse)
{
    return {{action, hangThenUse, RightClick, ""}, {action, hangThenUse, InventoryKey, ""},
            {action, hangThenUse, EscapeKey, ""}};
}

// such a row's steps: the item off the cursor at once, and nothing of its use after
std::string ItemGivenUpSteps(const Row& row, const char* from, const char* floor, const char* item)
{
    return Replace(RowSteps(row, from, floor, item), "wait idle within 30\n", "wait notheld within 5\nwait idle within 30\n");
}

// The run's script, its rows and their first lines; the log of a failed run says which row failed.
struct Table
{
    std::string script;
    std::vector<std::pair<int, std::string>> rowLines;

    void Add(const std::string& steps)
    {
        const int line = 1 + int(std::count(this->script.begin(), this->script.end(), '\n'));
        this->rowLines.emplace_back(line, steps.substr(0, steps.find('\n')));
        this->script += steps;
    }

    // the row whose steps hold the failed line the log names
    std::string FailedRow(const std::string& log) const
    {
        std::smatch match;
        if (!std::regex_search(log, match, std::regex(":([0-9]+): step \"")))
        {
            return "no step failed";
        }
        const int line = std::stoi(match[1]);
        std::string row = "before the first row (line " + std::to_string(line) + ")";
        for (const auto& [first, label] : this->rowLines)
        {
            if (first <= line)
            {
                row = label + " (line " + std::to_string(line) + ")";
            }
        }
        return row;
    }
};

void Play(const char* label, const Table& table, int maxSeconds)
{
    const std::string path = WriteScript(label, table.script + "end\n");
    const ProgramRun run = RunProgram(label, {"-level", "cottage", "-inputscript", path}, maxSeconds);
    EXPECT_EQ(0, run.exitCode) << "failed at " << table.FailedRow(run.log) << "\n" << run.log;
}

// the cottage: the place Tobin sets off from, a spot of the floor by the wall safe
const char* const CottageStart = "2.5 0 -0.5";
const char* const CottageFloor = "2.9 0 -1.4";

// A walk to take the oil can, with the in-game menu opened on the way; then every way of giving up
// a walk to talk to Mara. Only a click elsewhere stops him; the other inputs give up nothing of
// the walk (a right click on the floor looks at nothing, the windows wait over it, the menu pauses
// it), and the talk begins, putting away the window the key opened.
TEST(GiveUpTest, AWalkToTakeAndAWalkToTalkGivenUpByEveryInputEndInTheGamesNormalState)
{
    const char* take = "click entity \"Oil Can\"\n";
    const char* talk = "click entity Mara\n";
    const Row rows[] = {
        {"a walk to take the oil can", take, EscapeKey,
         std::string(MenuContinued) + "wait carried \"Oil Can\" within 30\n"},
        {"a walk to talk", talk, RightClick, TalkEnds},
        {"a walk to talk", talk, InventoryKey, TalkEnds},
        {"a walk to talk", talk, JournalKey, TalkEnds},
        {"a walk to talk", talk, QuestLogKey, TalkEnds},
        {"a walk to talk", talk, EscapeKey, std::string(MenuContinued) + TalkEnds},
        {"a walk to talk", talk, ClickElsewhere, ""},
        {"a walk to talk", talk, DoubleClick, ""},
    };
    Table table;
    table.script = "wait level cottage within 120\nwait idle within 60\n";
    for (const Row& row : rows)
    {
        table.Add(RowSteps(row, CottageStart, CottageFloor, "Oil Can"));
    }
    Play("GiveUpTalk", table, 600);
}

// The oil can hung at the cursor and used on Mara: every input that gives the item up (a right
// click, I, Escape) ends the walk to her where Tobin stands, and no talk follows; the journal or
// the quest log opened on the way, and a click on the floor, which the hung item ignores, give up
// nothing: the walk goes on into the talk, which takes the item back and puts the window away.
// Then the safe's lock, left by Escape as a click off the wheels leaves it.
TEST(GiveUpTest, AnItemUsedOnMaraGivenUpOnTheWayEndsTheWalkAndEscapeLeavesTheSafesLock)
{
    const char* hangThenUse = "move at 0.5 0.995\nwait inventory\nclick item \"Oil Can\"\nwait held \"Oil Can\"\n"
                              "click entity Mara\n";
    const char* action = "the oil can used on Mara";
    Table table;
    table.script = "wait level cottage within 120\nwait idle within 60\n"
                   "click entity \"Oil Can\"\nwait carried \"Oil Can\" within 60\nwait idle\n";
    for (const Row& row : ItemGivenUp(action, hangThenUse))
    {
        table.Add(ItemGivenUpSteps(row, CottageStart, CottageFloor, "Oil Can"));
    }
    for (const Way& way : {JournalKey, QuestLogKey, ClickElsewhere, DoubleClick})
    {
        table.Add(RowSteps(Row{action, hangThenUse, way, TalkEnds}, CottageStart, CottageFloor, "Oil Can"));
    }
    table.Add("# row: the safe's lock x Escape\n"
              "wait onscreen entity Tresor within 30\n"
              "click right entity Tresor\n"
              "wait gamestate SafeMinigameActive within 60\n"
              "key Escape\n"
              "wait gamestate Normal within 10\n"
              "wait idle within 30\n"
              "key Escape\n"
              "wait shown ContinueGame within 5\n"
              "click ui ContinueGame\n"
              "wait hidden ContinueGame\n");
    Play("GiveUpUseOnMara", table, 600);
}

// the cottage: where Tobin sets off for the wall safe, well across the room from it, and a spot
// of the floor away from the ground before the lock
const char* const SafeStart = "0 0 1";
const char* const SafeFloor = "-1 0 0";

// A walk to the cottage's door to the garden, and a walk to the wall safe, given up on the way by
// every input. A click elsewhere stops Tobin; the other inputs give up nothing of the walk (a
// right click on the floor looks at nothing, the bar and the windows wait over it, the menu
// pauses it): the door leads into the garden, whence its door leads back, and the safe's lock
// opens, which Escape leaves. The door's rows and the safe's are played in two runs. Not played
// yet: the journal and the quest log opened on the way to the safe (the lock opens behind the
// window, and Escape leaves the hidden lock before the window), and a walk after the one to the
// safe given up by a click elsewhere (the ground before the lock stays armed, and a later walk
// over it opens the lock unasked), which is why that row comes last.
TEST(GiveUpTest, AWalkToTheDoorAndAWalkToTheSafeGivenUpByEveryInputEndInTheGamesNormalState)
{
    const char* door = "wait onscreen entity CottageDoor within 30\nclick entity CottageDoor\n";
    const std::string throughDoor = "wait level garden within 60\n";
    const char* backThroughDoor =
        "wait onscreen entity GardenDoor within 30\nclick entity GardenDoor\nwait level cottage within 60\n";
    const char* safe = "wait onscreen entity Tresor within 30\nclick right entity Tresor\n";
    const std::string lockLeft = "wait gamestate SafeMinigameActive within 60\nkey Escape\nwait gamestate Normal within 10\n";
    const char* start = "wait level cottage within 120\nwait idle within 60\n"
                        "click entity \"Oil Can\"\nwait carried \"Oil Can\" within 60\nwait idle\n";
    Table table;
    table.script = start;
    // the in-game menu Escape opened on the way left first
    auto menuFirst = [](const Way& way, const std::string& then)
    { return (way.name == EscapeKey.name ? std::string(MenuContinued) : std::string()) + then; };
    const char* toDoor = "a walk to the cottage door";
    for (const Way& way : {RightClick, InventoryKey, JournalKey, QuestLogKey, EscapeKey})
    {
        table.Add(RowSteps(Row{toDoor, door, way, menuFirst(way, throughDoor)}, CottageStart, CottageFloor, "Oil Can") +
                  backThroughDoor);
    }
    table.Add(RowSteps(Row{toDoor, door, ClickElsewhere, ""}, CottageStart, CottageFloor, "Oil Can"));
    Play("GiveUpDoor", table, 600);
    // the safe from a new start: from where the door's rows leave Tobin the view does not show it
    table = Table{};
    table.script = start;
    const char* toSafe = "a walk to the wall safe";
    for (const Way& way : {RightClick, InventoryKey, EscapeKey})
    {
        table.Add(RowSteps(Row{toSafe, safe, way, menuFirst(way, lockLeft)}, SafeStart, SafeFloor, "Oil Can"));
    }
    table.Add(RowSteps(Row{toSafe, safe, ClickElsewhere, ""}, SafeStart, SafeFloor, "Oil Can"));
    Play("GiveUpSafe", table, 600);
}

// The garden with the oiled key: the key used on the gate from the doorstep and given up on the
// way by every input that gives it up stops Tobin where he stands, with no cut-scene after (the
// journal and the quest log opened on that way give up nothing: the scene puts them away, as
// gatescene_gl_test.cc plays); a walk to the garden door, with I pressed on the way, leads into
// the cottage, where play is normal.
TEST(GiveUpTest, TheOiledKeyUsedOnTheGateGivenUpOnTheWayEndsTheWalkAndNoSceneFollows)
{
    const char* doorstep = "-2 0 0;-3.4 0 -0.6";
    const char* gardenFloor = "-2 0 0";
    const char* hangThenUse = "move at 0.5 0.995\nwait inventory\nclick item \"Oiled Key\"\nwait held \"Oiled Key\"\n"
                              "wait onscreen entity GardenGate\nclick entity GardenGate\n";
    Table table;
    // the can from the table, through the door, the key dug up and oiled in the bar
    table.script = "wait level cottage within 120\nwait idle within 60\n"
                   "wait onscreen entity \"Oil Can\"\nclick entity \"Oil Can\"\nwait carried \"Oil Can\"\nwait idle\n"
                   "wait onscreen place 2.5 0 -0.5\nclick place 2.5 0 -0.5\nwait idle\n"
                   "wait onscreen place 3.0 0 1.0\nclick place 3.0 0 1.0\nwait idle\n"
                   "wait onscreen entity CottageDoor\nclick entity CottageDoor\nwait level garden within 60\nwait idle\n"
                   "wait onscreen entity FlowerBed\nclick entity FlowerBed\nwait carried \"Rusty Key\" within 60\n"
                   "wait idle\nmove at 0.5 0.995\nwait inventory\nclick item \"Oil Can\"\nmove at 0.5 0.5\n"
                   "move at 0.5 0.995\nwait inventory\nclick item \"Rusty Key\"\nwait carried \"Oiled Key\"\n"
                   "wait idle\nmove at 0.5 0.5\n";
    for (const Row& row : ItemGivenUp("the oiled key used on the gate", hangThenUse))
    {
        table.Add(ItemGivenUpSteps(row, doorstep, gardenFloor, "Oiled Key"));
    }
    table.Add("# row: the oiled key used on the gate, given up: the gate stays shut\n"
              "wait attr GardenGate State closed within 1\n"
              "wait carried \"Oiled Key\" within 1\n");
    table.Add("# row: a walk to the garden door x I\n"
              "wait onscreen entity GardenDoor within 30\n"
              "click entity GardenDoor\n"
              "pause 0.4\n"
              "key I\n"
              "wait level cottage within 60\n" +
              NormalState("Oiled Key"));
    Play("GiveUpGate", table, 600);
}
}
