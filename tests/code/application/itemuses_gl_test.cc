// Every carried item of "The Keeper's Cottage" used on every thing that takes clicks in the cottage
// and the garden, at each stage of the story (the oil can on the table and taken, the flower bed
// before and after the key is dug up, the key rusty and oiled), played by the program itself
// through its window's mouse: the item taken from the inventory bar hangs at the cursor, a left
// click on the thing answers it (its action: a talk, a door, a combination; else a remark Tobin
// says, which the player reads), and the item no longer hangs after it. The items and the things
// are read from the built sample's world database; each row is a few steps of an input script,
// and the rows are played in two runs of the program (a row that gets no answer times out its
// wait, and the run ends with 1 naming the row). The letter from the safe, which is read and not
// used, is taken in a third run, where a click on it in the bar must hang nothing. Like the
// play-through they run for minutes.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "programrun.h"
#include "support/testenv.h"

using programtest::ProgramRun;
using programtest::RunProgram;
using programtest::WorldValue;
using programtest::WriteScript;

namespace
{
// the built sample's world database, as the program reads it
std::string World(const std::string& sql)
{
    return WorldValue(std::string(BRINHOLT_DATA_DIR) + "/export/db/world.db4", sql);
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> words;
    if ((text == "<no row>") || (text == "<null>") || (text == "<no world>"))
    {
        return words;
    }
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, '|'))
    {
        words.push_back(word);
    }
    return words;
}

// A thing that takes clicks: a row of a world table whose things glow on Space ("ShowHotspot"),
// other than the items, which are used, not used on, once carried.
struct Thing
{
    std::string name;
    std::string category;  // the table's, without "_Instance_"
};

std::vector<Thing> ThingsOf(const std::string& level)
{
    std::vector<Thing> things;
    const std::vector<std::string> tables =
        Split(World("SELECT group_concat(name, '|') FROM sqlite_master WHERE type = 'table' AND "
                    "name LIKE '\\_Instance\\_%' ESCAPE '\\' AND sql LIKE '%\"ShowHotspot\"%' AND "
                    "name <> '_Instance_Item'"));
    for (const std::string& table : tables)
    {
        // the stepping stones lie north of the garden's path, under its camera, which looks
        // south past Tobin: no view of the garden shows them to click
        if (table == "_Instance_LabyrinthTrigger")
        {
            continue;
        }
        for (const std::string& name :
             Split(World("SELECT group_concat(Name, '|') FROM " + table + " WHERE _Level = '" + level + "'")))
        {
            things.push_back({name, table.substr(std::string("_Instance_").size())});
        }
    }
    return things;
}

// the combination the sample lists for the pair, either way round; empty for none
std::string PairOf(const std::string& a, const std::string& b)
{
    const std::string id = World("SELECT CombineTextId FROM _Template_Combines WHERE (ItemA = '" + a +
                                 "' AND ItemB = '" + b + "') OR (ItemA = '" + b + "' AND ItemB = '" + a + "')");
    return (id == "<no row>") ? std::string() : id;
}

// The floor points Tobin walks to before a thing is used on, from where the room's view shows it:
// the cottage's middle, which every view of the room shows, looks towards the safe, the table and
// Mara; from the west side the view takes in the shelf in the north-west corner.
const std::map<std::string, std::vector<std::string>>& Approaches()
{
    static const std::map<std::string, std::vector<std::string>> places = {
        {"Mara", {"0 0 0"}},
        {"Tresor", {"0 0 0"}},
        {"Oil Can", {"0 0 0"}},
        {"Shelf", {"0 0 0", "-2.4 0 -1.6"}},
    };
    return places;
}

// An input script made of rows, and the rows it holds.
class Route
{
public:
    void Line(const std::string& line) { this->text += line + "\n"; }

    // the item taken from the bar, hung at the cursor
    void Hang(const std::string& item)
    {
        this->Line("wait idle within 60");
        this->Line("move at 0.5 0.995");
        this->Line("wait inventory");
        this->Line("click item \"" + item + "\"");
        this->Line("wait held \"" + item + "\"");
    }

    // the item used on the thing: the thing's answer (what the program does with the pair), and
    // the item off the cursor afterwards
    void Use(const std::string& item, const Thing& thing, const std::string& otherLevel = "")
    {
        this->rows.push_back(item + " on " + thing.name);
        this->Line("# " + this->rows.back());
        const auto approach = Approaches().find(thing.name);
        if (approach != Approaches().end())
        {
            this->Walk(approach->second, true);
        }
        this->Hang(item);
        this->Line("wait onscreen entity \"" + thing.name + "\" within 30");
        this->Line("click entity \"" + thing.name + "\"");
        const std::string pair = PairOf(item, thing.name);
        if (thing.category == "NPC")
        {
            // a talk takes the item off the cursor; her greeting, then the player's goodbye
            this->Line("wait gamestate DialogRunning within 60");
            this->Line("wait notheld");
            this->Line("wait text Goodbye. within 60");
            this->Line("click text Goodbye.");
            this->Line("wait gamestate Normal within 60");
        }
        else if (thing.category == "ClickExit")
        {
            // Tobin goes through the door, the item dropped
            this->Entered(otherLevel);
        }
        else if (pair == "openTheGate")
        {
            this->Line("wait gamestate Cutscene within 60");
            this->Line("wait gamestate Normal within 120");
        }
        else
        {
            // the combination's remark, its locked text, or the refusal of a pair the sample
            // does not list
            this->Line("wait remark within 60");
        }
        this->Line("wait notheld within 30");
    }

    // the level entered through a door, and the inventory bar shut once the journal's notice of
    // a first entry has let it go: an item taken from the bar meanwhile hangs, but the notice's
    // band over the picture takes the click meant for the thing
    void Entered(const std::string& level)
    {
        this->Line("wait level " + level + " within 120");
        this->Line("move at 0.5 0.3");
        this->Line("wait noinventory within 60");
    }

    // a thing clicked with nothing at the cursor, which sets the story on (a door, the dig)
    void Click(const std::string& thing)
    {
        this->Line("wait idle within 60");
        this->Line("wait onscreen entity \"" + thing + "\" within 30");
        this->Line("click entity \"" + thing + "\"");
    }

    // walks Tobin over the floor points, each once he stands; where he can stand on the point
    // (near), he is waited for there (a walk starts a moment after its click, and a click on a
    // thing while he still walks there is lost)
    void Walk(const std::vector<std::string>& places, bool near = false)
    {
        for (const std::string& place : places)
        {
            this->Line("wait idle within 60");
            this->Line("wait onscreen place " + place + " within 30");
            this->Line("click place " + place);
            if (near)
            {
                this->Line("wait near Tobin " + place + " within 30");
            }
        }
        this->Line("wait idle within 60");
    }

    // Mara asked the question of the given answer, which she then tells; the talk ends by itself
    void Talk(const std::string& answer)
    {
        this->Line("wait idle within 60");
        this->Line("wait onscreen entity Mara within 30");
        this->Line("click entity Mara");
        this->Line("wait gamestate DialogRunning within 60");
        this->Line("wait text \"" + answer + "\" within 60");
        this->Line("click text \"" + answer + "\"");
        this->Line("wait gamestate Normal within 120");
    }

    // the wall safe's lock: a right click on the safe walks Tobin up to it, each wheel is turned a
    // click a digit to the combination, the handle pulled, and the letter taken out of the open
    // safe, which then shuts
    void OpenSafe(const std::string& combination, const std::string& letter)
    {
        this->Line("wait idle within 60");
        this->Line("wait onscreen entity Tresor within 30");
        this->Line("click right entity Tresor");
        this->Line("wait gamestate SafeMinigameActive within 60");
        this->Line("wait onscreen entity Tresorrad6 within 30");
        for (size_t wheel = 0; wheel < combination.size(); ++wheel)
        {
            const std::string name = "Tresorrad" + std::to_string(wheel + 1);
            const int digit = combination[wheel] - '0';
            for (int click = 0; click < digit; ++click)
            {
                this->Line("click entity " + name);
            }
            this->Line("wait attr " + name + " State State" + std::to_string(digit) + " within 30");
        }
        this->Line("click entity Griff");
        this->Line("wait attr Tresor State Opening within 30");
        this->Line("click entity \"" + letter + "\"");
        this->Line("wait carried \"" + letter + "\" within 60");
        this->Line("wait attr Tresor State Closed within 60");
    }

    std::string text;
    std::vector<std::string> rows;
};

// The floor points the sample's own scripts walk to reach each room's door from the room's middle
// (sample/scripts/oilkeyincottage.txt), the cottage's by way of the room's middle: the door is off
// the screen's edge from elsewhere.
const std::vector<std::string> ToCottageDoor = {"0 0 0", "2.5 0 -0.5", "3.0 0 1.0"};
const std::vector<std::string> ToGardenDoor = {"-2 0 0", "-3 0 -0.3", "-3.6 0 -0.6"};


// the things of the level but the door and the named ones
std::vector<Thing> Without(const std::vector<Thing>& things, const std::set<std::string>& names)
{
    std::vector<Thing> kept;
    for (const Thing& thing : things)
    {
        if ((thing.category != "ClickExit") && !names.count(thing.name))
        {
            kept.push_back(thing);
        }
    }
    return kept;
}

Thing DoorOf(const std::vector<Thing>& things)
{
    for (const Thing& thing : things)
    {
        if (thing.category == "ClickExit")
        {
            return thing;
        }
    }
    ADD_FAILURE() << "the level has no door";
    return {};
}

ProgramRun Play(const std::string& label, const Route& route)
{
    const std::string path = WriteScript(label, route.text + "end\n");
    return RunProgram(label, {"-level", "cottage", "-inputscript", path}, 900);
}

void ExpectPlayedThrough(const ProgramRun& run, const Route& route)
{
    std::string rows;
    for (const std::string& row : route.rows)
    {
        rows += "  " + row + "\n";
    }
    EXPECT_EQ(0, run.exitCode) << "every row answered, in a program that stays up; rows:\n" << rows << run.log;
    EXPECT_NE(std::string::npos, run.log.find("played to its end")) << run.log;
    EXPECT_EQ(std::string::npos, run.log.find("skipped the action that cannot be made")) << run.log;
}

class ItemUsesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        this->cottage = ThingsOf("cottage");
        this->garden = ThingsOf("garden");
        ASSERT_GE(this->cottage.size(), 4u) << "Mara, the safe, the shelf, the door";
        ASSERT_GE(this->garden.size(), 4u) << "the gate, the bell rope, the flower bed, the door";
        // the carried items: those the inventory bar shows pictures of; the letter, which the
        // safe gives only once Mara has told its combination, has a route of its own
        const std::vector<std::string> items = Split(World("SELECT group_concat(Name, '|') FROM "
                                                           "_Template_ItemLookUp WHERE Id <> 'letter'"));
        ASSERT_EQ((std::vector<std::string>{"Oil Can", "Rusty Key", "Oiled Key"}), items)
            << "the routes below play the story of these three";
        this->letter = World("SELECT Name FROM _Template_ItemLookUp WHERE Id = 'letter'");
        ASSERT_EQ("lagerliste", this->letter) << "the letter the safe holds, by the name the safe's scene takes";
    }

    // a route from the cottage into the garden, where the rusty key is dug up, ending with Tobin
    // before the garden's door
    Route KeyDugUp() const
    {
        Route route;
        route.Entered("cottage");
        route.Walk(ToCottageDoor);
        route.Click(DoorOf(this->cottage).name);
        route.Entered("garden");
        route.Click("FlowerBed");
        route.Line("wait carried \"Rusty Key\" within 60");
        route.Walk(ToGardenDoor);
        return route;
    }

    std::vector<Thing> cottage;
    std::vector<Thing> garden;
    std::string letter;
};

// The can taken from the table and tried on everything before the key is found; the key dug up,
// both tried in the garden; the key oiled with the can in the bar and tried on everything, the
// gate last, whose cut-scene ends the story.
TEST_F(ItemUsesTest, TheCanAndTheKeysUsedOnEveryThingAtEachStageEachGetAnAnswer)
{
    Route route;
    route.Entered("cottage");
    route.Click("Oil Can");
    route.Line("wait carried \"Oil Can\" within 60");
    for (const Thing& thing : Without(this->cottage, {}))
    {
        route.Use("Oil Can", thing);
    }
    route.Walk(ToCottageDoor);
    route.Use("Oil Can", DoorOf(this->cottage), "garden");

    // in the garden with the can, the key still in the flower bed
    const std::vector<Thing> gardenThings = Without(this->garden, {"GardenGate", "FlowerBed"});
    for (const Thing& thing : Without(this->garden, {}))
    {
        route.Use("Oil Can", thing);
    }
    route.Click("FlowerBed");
    route.Line("wait carried \"Rusty Key\" within 60");
    // the flower bed dug up, which then takes no more clicks (its body is switched off with the
    // key taken): both carried items on everything else
    for (const char* item : {"Rusty Key", "Oil Can"})
    {
        for (const Thing& thing : Without(this->garden, {"FlowerBed"}))
        {
            route.Use(item, thing);
        }
    }
    // the key oiled in the bar, the can used up with it
    route.Hang("Oil Can");
    route.Line("move at 0.5 0.995");
    route.Line("wait inventory");
    route.Line("click item \"Rusty Key\"");
    route.Line("wait carried \"Oiled Key\" within 60");
    route.Line("wait notcarried \"Oil Can\"");
    route.Line("wait notheld");
    for (const Thing& thing : gardenThings)
    {
        route.Use("Oiled Key", thing);
    }
    route.Walk(ToGardenDoor);
    route.Use("Oiled Key", DoorOf(this->garden), "cottage");

    // back in the cottage with the oiled key, then the gate
    for (const Thing& thing : Without(this->cottage, {}))
    {
        route.Use("Oiled Key", thing);
    }
    route.Walk(ToCottageDoor);
    route.Click(DoorOf(this->cottage).name);
    route.Entered("garden");
    for (const Thing& thing : this->garden)
    {
        if (thing.name == "GardenGate")
        {
            route.Use("Oiled Key", thing);
        }
    }
    const ProgramRun run = Play("ItemUsesCanFirst", route);
    ExpectPlayedThrough(run, route);
}

// The key dug up first and carried into the cottage (the door used with the key at the cursor),
// tried on everything there while the can still stands on the table, and last used on the can on
// the table: Tobin takes the can, and the two combine into the oiled key.
TEST_F(ItemUsesTest, TheRustyKeyUsedOnEveryThingInTheCottageAndLastOnTheCanOnTheTable)
{
    Route route = this->KeyDugUp();
    route.Use("Rusty Key", DoorOf(this->garden), "cottage");
    for (const Thing& thing : Without(this->cottage, {}))
    {
        route.Use("Rusty Key", thing);
    }
    route.Use("Rusty Key", {"Oil Can", "Item"});
    route.Line("wait carried \"Oiled Key\" within 60");
    route.Line("wait notcarried \"Rusty Key\"");
    route.Line("wait idle within 60");
    const ProgramRun run = Play("ItemUsesKeyFirst", route);
    ExpectPlayedThrough(run, route);
    EXPECT_EQ(std::string::npos, run.log.find("CmdLineArgs::Parse(): invalid command line")) << run.log;
}

// The letter, which the sample gives to be read and not used on anything (it is not combineable),
// reached as a player reaches it: the key dug up and carried back into the cottage, Mara's
// combination, the safe opened and the letter taken. A left click on it in the inventory bar hangs
// nothing at the cursor, and the game goes on: the letter is still carried, the bar still open, and
// a click on the floor walks Tobin there.
TEST_F(ItemUsesTest, TheLetterFromTheSafeClickedInTheBarHangsNothingAndTheGameGoesOn)
{
    ASSERT_EQ("0", World("SELECT Combineable FROM _Instance_Item WHERE Id = 'letter'"))
        << "a letter that can be used wants its rows on every thing, as the other items have";
    Route route = this->KeyDugUp();
    route.Click(DoorOf(this->garden).name);
    route.Entered("cottage");
    route.Talk("The safe?");
    route.OpenSafe("314159", this->letter);
    route.Walk({"0 0 0"}, true);
    route.Line("move at 0.5 0.995");
    route.Line("wait inventory");
    route.Line("click item \"" + this->letter + "\"");
    route.Line("pause 1");
    route.Line("wait notheld");
    route.Line("wait inventory");
    route.Line("wait gamestate Normal");
    route.Line("wait carried \"" + this->letter + "\"");
    route.Line("move at 0.5 0.3");
    route.Line("wait noinventory within 60");
    route.Walk({"-2.4 0 -1.6"}, true);
    const ProgramRun run = Play("ItemUsesLetter", route);
    ExpectPlayedThrough(run, route);
}
}
