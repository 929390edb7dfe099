// The names the sample's world database uses against what the program defines, with every game
// class linked: every command text of every column that holds commands is a registered action or
// condition that reads its arguments; every class a row names (the default verbs, the script
// presets, overrides and limited scripts) is a registered action; every column of every table is
// a defined attribute once the catalogue "_Attributes" is read, and the catalogue agrees with the
// static definitions; every action script, state machine, journal entry, narrator line, entity,
// movie and time source a row names by name is there. Each failure names its table and row (or
// column). The checks run first on
// a small database of their own, so that they are seen to find what they look for. The
// blueprints' properties are built by the sample blueprints' own tests (tests/code/managers).
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "actions/vekaction.h"
#include "attr/attributedefinitionbase.h"
#include "foundation/factory.h"
#include "game/cutscene/cutscenetimesource.h"
#include "game/gametimesource.h"
#include "game/guitimesource.h"
#include "game/inputtimesource.h"
#include "game/systemtimesource.h"
#include "pelluvia/story/samplecommandtexts.h"
#include "story/action.h"
#include "util/zvariant.h"

namespace
{
using storytest::Joined;
using storytest::Query;
using storytest::Strings;

// BRINHOLT_DATA_DIR has to expand to a string literal, because the path is put together by joining
// adjacent literals at compile time.
const char* const SampleWorld = BRINHOLT_DATA_DIR "/export/db/world.db4";

// the type words of the catalogue's "AttrType" ("color" is a vector4)
const std::set<std::string> TypeWords = {"void",   "int",    "float",    "bool", "vector3", "vector4",
                                         "color",  "string", "matrix44", "blob", "guid"};

// The result ends in a colon and a blank so that the problem text can be appended directly. The
// row is the rowid as text: table "_VEK_Preset" and row "2" give "_VEK_Preset row 2: ", and the
// expected lists in the tests spell out this exact form.
std::string Where(const std::string& table, const std::string& row)
{
    return table + " row " + row + ": ";
}

// The columns of every table that are no attribute: neither defined by the program nor by a row
// of the catalogue; and the catalogue rows that would stop the program or that disagree with
// the program's own definition of the name.
Strings AttributeProblems(const std::string& path)
{
    Strings problems;
    sqlite3* db = nullptr;
    // Opening read-only makes a missing file an error; with the create flag SQLite would make an
    // empty database there, in which no problem could be found. This is EXPECT and not ASSERT
    // because gtest's ASSERT macros return without a value and so do not compile in a function
    // that returns a list.
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    // Names that the catalogue alone defines. A row gets in when it has a name, a known type word
    // and no definition in the program, so a column that relies on a faulty catalogue row is
    // reported a second time as having no attribute.
    std::set<std::string> catalogued;
    // Ordering by rowid gives a freshly built database's tables in the order of their creation.
    // The tests compare whole lists, order included, so their expected lines depend on this.
    const Strings tables = Query(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", 1);
    // The catalogue is optional: without the table, the columns are measured against the program's
    // own definitions alone.
    if (std::find(tables.begin(), tables.end(), "_Attributes") != tables.end())
    {
        const Strings rows = Query(db, "SELECT rowid, AttrName, AttrType FROM _Attributes ORDER BY rowid", 3);
        // Query returns the cells of all rows in one flat list, so the loop advances by the number
        // of selected columns: rowid at i, name at i + 1, type at i + 2. The step has to change
        // together with the SELECT and the count passed to Query.
        for (size_t i = 0; i < rows.size(); i += 3)
        {
            const std::string& name = rows[i + 1];
            const std::string& type = rows[i + 2];
            const std::string where = Where("_Attributes", rows[i]);
            const Attr::AttributeDefinitionBase* defined = Attr::AttributeDefinitionBase::FindByName(name.c_str());
            // The order of the branches decides which one message a row gets. A missing name comes
            // first, then an unknown type word, and the comparison with the program's definition
            // is reached only with a type word that is known.
            if (name.empty())
            {
                problems.push_back(where + "an attribute without a name");
            }
            else if (!TypeWords.count(type))
            {
                problems.push_back(where + "'" + name + "' has the unknown type '" + type + "'");
            }
            else if (defined)
            {
                const std::string own = zVariant::TypeToString(static_cast<zVariant::Type>(defined->GetValueType()));
                // Where the program says vector4, the catalogue may say "vector4" or "color";
                // other types must match to the letter. 'Transform' catalogued as 'string' is
                // reported because the program's own word for it is 'matrix44'.
                if ((own != type) && !(("vector4" == own) && ("color" == type)))
                {
                    problems.push_back(where + "'" + name + "' is '" + type + "' here, but the program defines it as '" +
                                       own + "'");
                }
            }
            else
            {
                catalogued.insert(name);
            }
        }
    }
    // The catalogue table is in this list too, so its own columns, AttrName and the rest, must be
    // defined like those of any other table.
    for (const std::string& table : tables)
    {
        const Strings columns = Query(db, "SELECT name FROM pragma_table_info('" + table + "')", 1);
        for (const std::string& column : columns)
        {
            // A program definition is enough here, even if the catalogue disagrees about its type.
            // In the first test Transform is therefore reported for its catalogue row but not
            // again as a column of _Globals, whereas GateOpen, known to neither side, is.
            if (!catalogued.count(column) && !Attr::AttributeDefinitionBase::FindByName(column.c_str()))
            {
                problems.push_back(table + " column " + column + ": no attribute of that name");
            }
        }
    }
    sqlite3_close(db);
    return problems;
}

// the action class a script entry or a verb row names, as the script property resolves it
std::string ActionClassOf(const std::string& name)
{
    // A bare name is taken as an action: "Look" becomes "Actions::Look". A name that already holds
    // "::" stays as it is, so "Conditions::IsPc" is looked up as a condition and can then be
    // refused for its base class.
    return (std::string::npos == name.find("::")) ? "Actions::" + name : name;
}

// what is wrong with the action class a row names; empty when nothing
std::string ActionClassProblem(const std::string& name, bool gameActionOnly)
{
    const std::string className = ActionClassOf(name);
    const Foundation::Rtti* rtti = Foundation::Factory::Instance()->FindClass(className.c_str());
    // An empty name is tested separately because the prefix has by now turned it into "Actions::".
    // Leaving here on a null record also guards the calls on rtti below.
    if (name.empty() || !rtti)
    {
        return "no registered class '" + className + "'";
    }
    const Foundation::Rtti& base = gameActionOnly ? Actions::VekAction::RTTI : Actions::Action::RTTI;
    // Being registered is not enough: the class must descend from the base and must not be
    // abstract. Both failures share one message, so "is no Actions::VekAction" can also mean an
    // abstract class that does derive from it.
    if (!rtti->IsDerivedFrom(base) || rtti->IsAbstract())
    {
        return "'" + className + "' is no " + base.GetName().Get();
    }
    return std::string();
}

// Empty pieces are kept, so callers must skip those they do not want. "a;b" gives "a" and "b",
// "a;" gives "a" and an empty piece, and an empty text gives one empty piece.
Strings Split(const std::string& text, char separator)
{
    Strings parts;
    size_t begin = 0;
    // The comparison is <= so that a separator at the very end still yields its empty last piece.
    // With "a;" the second round starts at 2, which equals the size, and adds the empty piece;
    // begin then becomes 3 and the loop ends.
    while (begin <= text.size())
    {
        size_t end = text.find(separator, begin);
        end = (std::string::npos == end) ? text.size() : end;
        parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::string Trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone has to leave here, since substr throws when it is given npos as its
    // start. Past this point the search from the end is sure to find a character: for " ab " begin
    // is 1, the last hit is 2, and the length is 2.
    if (std::string::npos == begin)
    {
        return std::string();
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// The classes the rows name outside command texts: the verbs of "_Template_defaultactions", the
// actions of the script presets, and of the entities' script overrides ("on:Look:Script") and
// limited scripts ("Look:Script:3[:target]").
Strings ClassNameProblems(const std::string& path)
{
    Strings problems;
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    // Appends the row's prefix and the complaint, or nothing when the class is fine. The last
    // argument demands a VekAction instead of any Action.
    const auto check = [&](const std::string& where, const std::string& name, bool gameActionOnly)
    {
        const std::string problem = ActionClassProblem(name, gameActionOnly);
        if (!problem.empty())
        {
            problems.push_back(where + problem);
        }
    };
    for (const std::string& table : Query(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", 1))
    {
        std::set<std::string> columns;
        for (const std::string& column : Query(db, "SELECT name FROM pragma_table_info('" + table + "')", 1))
        {
            columns.insert(column);
        }
        const std::string from = " FROM '" + table + "' ORDER BY rowid";
        // The verbs are the one case where the table's name counts and not a column's, since the
        // class stands in the plain "Id" column that many other tables have as well. Any action
        // will do here.
        if ("_Template_defaultactions" == table)
        {
            const Strings rows = Query(db, "SELECT rowid, Id" + from, 2);
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                check(Where(table, rows[i]), rows[i + 1], false);
            }
        }
        // Preset rows are not filtered for empty names, unlike the script entries below: a preset
        // without an action is reported as having no registered class.
        if (columns.count("PresetActionName"))
        {
            const Strings rows = Query(db, "SELECT rowid, PresetActionName" + from, 2);
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                check(Where(table, rows[i]), rows[i + 1], true);
            }
        }
        for (const char* column : {"ScriptOverride", "LimitedScript"})
        {
            // The column must be known to exist before it is queried. SQLite can take a
            // double-quoted name that matches no column for a string literal, and the query would
            // then return the column's name as if it were data in each row.
            if (!columns.count(column))
            {
                continue;
            }
            // One side has to be a std::string for this to compare the text; two char pointers
            // would compare addresses.
            const bool isOverride = std::string("ScriptOverride") == column;
            const Strings rows = Query(db, std::string("SELECT rowid, \"") + column + "\"" + from, 2);
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                for (const std::string& piece : Split(rows[i + 1], ';'))
                {
                    const std::string entry = Trimmed(piece);
                    // An empty cell arrives as one empty piece and a trailing ";" adds another.
                    // Neither is an entry, so they are passed over before the count of parts is
                    // judged.
                    if (entry.empty())
                    {
                        continue;
                    }
                    const Strings parts = Split(entry, ':');
                    // an override is "on|can:action:scripts", a limited script
                    // "action:script:charges" with an optional target
                    if ((parts.size() < 3) || (parts.size() > (isOverride ? 3u : 4u)))
                    {
                        problems.push_back(Where(table, rows[i]) + "'" + entry + "' is no " +
                                           (isOverride ? "'on|can:action:scripts'" : "'action:script:charges'"));
                        continue;
                    }
                    // The action is the second part of an override and the first of a limited
                    // script: 'on:Look:Sways' and 'Look:RingBell:3' both check Look. The same flag
                    // sets the base class, so 'can:Action:Sways' is refused as no VekAction, while
                    // a limited script may name any action.
                    check(Where(table, rows[i]), Trimmed(parts[isOverride ? 1 : 0]), isOverride);
                }
            }
        }
    }
    sqlite3_close(db);
    return problems;
}

// the value of the key in a command text ("key=value" or key="value with spaces"); empty when
// the text has no such key
std::string ArgOf(const std::string& text, const std::string& key)
{
    size_t at = 0;
    while (std::string::npos != (at = text.find(key + "=", at)))
    {
        // The key counts only at the start of the text or after a blank, so that it is not found
        // as the tail of a longer key. Looking for "id" in "PrintToOff valid=1 id=x", the hit
        // inside "valid=" follows an "l" and is skipped, and the next one gives "x".
        if ((0 == at) || (' ' == text[at - 1]))
        {
            const size_t begin = at + key.size() + 1;
            // The bounds test covers a text that ends right after the "=". The plain branch below
            // then takes a substring of length 0 at the end of the text, which is allowed, and
            // returns an empty value.
            if ((begin < text.size()) && ('"' == text[begin]))
            {
                const size_t end = text.find('"', begin + 1);
                // The quotes are not part of the value: script="Ring Twice" gives Ring Twice. If
                // the closing quote is missing, the value runs to the end of the text.
                return text.substr(begin + 1, (std::string::npos == end ? text.size() : end) - begin - 1);
            }
            const size_t end = text.find(' ', begin);
            return text.substr(begin, (std::string::npos == end ? text.size() : end) - begin);
        }
        // Stepping over the key leaves the search at its "=", so the same hit cannot be found
        // again and the loop moves on.
        at += key.size();
    }
    return std::string();
}

// the time sources a game keeps, by the class name their saved rows go by
std::set<std::string> TimeSourceClasses()
{
    std::set<std::string> names;
    // The names come from the classes' records and not from literals, so a renamed class is
    // compared under its new name. A registered class of another kind is still refused:
    // 'Actions::Look' as a TimeSourceId is reported in the references test.
    for (const Foundation::Rtti* rtti : {&Game::SystemTimeSource::RTTI, &Game::GameTimeSource::RTTI,
                                         &Game::InputTimeSource::RTTI, &Game::GuiTimeSource::RTTI,
                                         &Game::CutsceneTimeSource::RTTI})
    {
        names.insert(rtti->GetName().Get());
    }
    return names;
}

// the first column's values of a table, or none when the database lacks the table
std::set<std::string> ValuesOf(sqlite3* db, const std::set<std::string>& tables, const std::string& sql,
                               const std::string& table)
{
    // Without this test the statement would name a table that SQLite cannot find. The empty set
    // that comes back means that each name looked up in it is reported as missing.
    if (!tables.count(table))
    {
        return {};
    }
    const Strings values = Query(db, sql, 1);
    return std::set<std::string>(values.begin(), values.end());
}

// The names the rows give of other rows and of classes that no row or class answers to: the
// action scripts the commands run ("RunActionScript script", an in-game "StartCutScene id", a
// mark's "CutsceneWaitForTimer script") and the script columns ("OnEnterScript", the presets'
// "PresetScriptName", the script of a "LimitedScript"), the state machines of the "Behaviour"
// columns, the journal entries and narrator lines the commands print, the entities whose remark
// "PrintToOff" shows, the movies a "StartCutScene" without "ingame" plays, and the time sources'
// classes ("TimeSourceId").
Strings ReferenceProblems(const std::string& path)
{
    Strings problems;
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)) << path;
    const Strings tableList = Query(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", 1);
    const std::set<std::string> tables(tableList.begin(), tableList.end());
    const std::set<std::string> actionScripts =
        ValuesOf(db, tables, "SELECT ScriptName FROM _Scripts_ActionScripts", "_Scripts_ActionScripts");
    const std::set<std::string> conditionScripts =
        ValuesOf(db, tables, "SELECT ScriptName FROM _Scripts_ConditionScripts", "_Scripts_ConditionScripts");
    const std::set<std::string> machines = ValuesOf(db, tables, "SELECT Id FROM _Script_StateMachines", "_Script_StateMachines");
    const std::set<std::string> journal = ValuesOf(db, tables, "SELECT Id FROM _Template_Journal", "_Template_Journal");
    const std::set<std::string> lines = ValuesOf(db, tables, "SELECT Id FROM _Template_Offtext", "_Template_Offtext");
    const std::set<std::string> movies = ValuesOf(db, tables, "SELECT Id FROM _Template_CutScenes", "_Template_CutScenes");
    std::set<std::string> entityIds;
    for (const std::string& table : tableList)
    {
        // rfind with position 0 can match at the start alone, which makes it a test for the
        // prefix. The Id column is asked for first because not every instance table has one; the
        // trigger table of the first test has Name but no Id.
        if ((0 == table.rfind("_Instance_", 0)) &&
            !Query(db, "SELECT name FROM pragma_table_info('" + table + "') WHERE name = 'Id'", 1).empty())
        {
            const Strings ids = Query(db, "SELECT Id FROM '" + table + "'", 1);
            entityIds.insert(ids.begin(), ids.end());
        }
    }
    const auto need = [&](const std::string& where, const std::set<std::string>& known, const std::string& name,
                          const std::string& what) {
        // The match is exact. A command that lacks its argument arrives with an empty name and is
        // reported as "no action script ''", unless some row really has an empty name.
        if (!known.count(name))
        {
            problems.push_back(where + "no " + what + " '" + name + "'");
        }
    };

    std::vector<storytest::StoredList> lists;
    std::vector<storytest::StoredCommand> commands;
    // The call fills both lists, but the commands alone are used here.
    storytest::ReadCommandTexts(path, storytest::EveryCommandColumn, lists, commands);
    for (const storytest::StoredCommand& command : commands)
    {
        if (!command.isAction)
        {
            continue;
        }
        // Commands of one cell share its row, which is why "_Story_TaskCloseActions row 1" can
        // appear twice in the expected list.
        const std::string where = Where(command.table, std::to_string(command.row));
        const std::string text = Trimmed(command.text);
        // Trimming comes first, since a leading blank would leave the verb empty. For a command
        // without arguments find returns npos, and substr then takes the whole text.
        const std::string verb = text.substr(0, text.find(' '));
        if ("RunActionScript" == verb)
        {
            need(where, actionScripts, ArgOf(text, "script"), "action script");
        }
        else if ("StartCutScene" == verb)
        {
            const std::string ingame = ArgOf(text, "ingame");
            // These four words, in lower case, select an action script; anything else, a missing
            // "ingame" included, selects a movie. So 'StartCutScene id=GateOpens ingame=true' is
            // looked up among the scripts and 'StartCutScene id=logo' among the movies.
            const bool inGame = ("true" == ingame) || ("1" == ingame) || ("yes" == ingame) || ("on" == ingame);
            need(where, inGame ? actionScripts : movies, ArgOf(text, "id"), inGame ? "action script" : "movie");
        }
        else if (("CutsceneWaitForTimer" == verb) && !ArgOf(text, "script").empty())
        {
            need(where, actionScripts, ArgOf(text, "script"), "action script");
        }
        else if ("PrintToJournal" == verb)
        {
            need(where, journal, ArgOf(text, "id"), "journal entry");
        }
        else if ("PrintOffText" == verb)
        {
            need(where, lines, ArgOf(text, "id"), "narrator line");
        }
        else if ("PrintToOff" == verb)
        {
            // An Id in any "_Instance_" table answers here: 'oil_can' is found through
            // _Instance_Item, and 'off_gate_done' is in none.
            need(where, entityIds, ArgOf(text, "id"), "entity with a remark of the id");
        }
    }

    // This second pass reads the plain columns after all commands are done. Problems found in
    // commands therefore precede those found in columns, whatever the order of the tables, and the
    // expected list in the references test follows that.
    for (const std::string& table : tableList)
    {
        std::set<std::string> columns;
        for (const std::string& column : Query(db, "SELECT name FROM pragma_table_info('" + table + "')", 1))
        {
            columns.insert(column);
        }
        const std::string from = " FROM '" + table + "' ORDER BY rowid";
        // Calls the check with the place and the trimmed value of each row whose cell is not
        // blank, and does nothing for a table without the column. An empty OnEnterScript, as on
        // 'stone2', thus means no script and is no problem. The lambda refers to this round's
        // table, columns and query tail, so it must not outlive the round.
        const auto each = [&](const std::string& column, const std::function<void(const std::string&, const std::string&)>& check) {
            if (!columns.count(column))
            {
                return;
            }
            const Strings rows = Query(db, "SELECT rowid, \"" + column + "\"" + from, 2);
            for (size_t i = 0; i < rows.size(); i += 2)
            {
                if (!Trimmed(rows[i + 1]).empty())
                {
                    check(Where(table, rows[i]), Trimmed(rows[i + 1]));
                }
            }
        };
        each("OnEnterScript", [&](const std::string& where, const std::string& v) { need(where, actionScripts, v, "action script"); });
        each("Behaviour", [&](const std::string& where, const std::string& v) { need(where, machines, v, "state machine"); });
        each("LimitedScript", [&](const std::string& where, const std::string& v) {
            for (const std::string& piece : Split(v, ';'))
            {
                const Strings parts = Split(Trimmed(piece), ':');
                // Entries with fewer than three parts have no script to look up; ClassNameProblems
                // reports them as malformed. In 'Look:RingTwice:1' the name checked is the middle
                // part, RingTwice.
                if (parts.size() >= 3)
                {
                    need(where, actionScripts, Trimmed(parts[1]), "action script");
                }
            }
        });
        each("TimeSourceId", [&](const std::string& where, const std::string& v) {
            need(where, TimeSourceClasses(), v, "time source of the program");
        });
        // The preset needs two columns at once, so it cannot go through the helper above, and an
        // empty script name is reported here instead of skipped.
        if (columns.count("PresetScriptName") && columns.count("PresetType"))
        {
            const Strings rows = Query(db, "SELECT rowid, PresetType, PresetScriptName" + from, 3);
            for (size_t i = 0; i < rows.size(); i += 3)
            {
                // The type decides which set of scripts must hold the name. 'RingBell' exists as
                // an action script, yet the 'CanAction' row that names it is reported as "no
                // condition script 'RingBell'".
                const bool can = ("CanAction" == rows[i + 1]);
                need(Where(table, rows[i]), can ? conditionScripts : actionScripts, rows[i + 2],
                     can ? "condition script" : "action script");
            }
        }
    }
    sqlite3_close(db);
    return problems;
}

//------------------------------------------------------------------------------
TEST(SampleDataNames, TheChecksNameTableAndRowOfEveryNameTheProgramDoesNotKnow)
{
    // Rows of a new table are numbered from 1 in the order of insertion, and the expected messages
    // quote those numbers. Adding a row or a table in the middle shifts them, so new cases are
    // easiest to append.
    const std::string path = storytest::MakeDatabase("names", {
        "CREATE TABLE _Attributes (AttrName TEXT, AttrType TEXT, AttrReadWrite INTEGER, AttrDynamic INTEGER)",
        "INSERT INTO _Attributes VALUES ('BellRings', 'int', 1, 1), ('Transform', 'string', 0, 1),"
        " ('FlowerTint', 'colour', 0, 1), ('', 'int', 0, 1), ('LightColor', 'color', 0, 1)",
        "CREATE TABLE _Globals (BellRings INTEGER, GateOpen INTEGER, Transform BLOB)",
        "CREATE TABLE _Instance_Trigger (Name TEXT, EnterActions TEXT, LeaveActions TEXT)",
        "INSERT INTO _Instance_Trigger VALUES ('Bell', 'PrintConsole msg=\"ding\";Vanish what=key', '')",
        "INSERT INTO _Instance_Trigger VALUES ('Door', '', 'DoLocationBlending track=1')",
        "CREATE TABLE _Scripts_Statements (StatementContent TEXT, StatementType TEXT)",
        "INSERT INTO _Scripts_Statements VALUES ('IsPc', 'Action'), ('a;b', 'List'),"
        " ('PickUp item=\"Oil Can\"', 'Action')",
        "CREATE TABLE _Template_Combines (CombineActions TEXT, CombineConditions TEXT)",
        "INSERT INTO _Template_Combines VALUES ('', 'False description=\"never\";IsShiny')",
        "CREATE TABLE _Template_defaultactions (Id TEXT)",
        "INSERT INTO _Template_defaultactions VALUES ('Actions::Look'), ('Actions::Dance'), ('Conditions::IsPc')",
        "CREATE TABLE _VEK_Preset (PresetName TEXT, PresetActionName TEXT, PresetType TEXT, PresetScriptName TEXT)",
        "INSERT INTO _VEK_Preset VALUES ('Rope', 'Look', 'OnAction', 'RopeSways'), ('Rope', 'Whistle', 'OnAction', 'X')",
        "CREATE TABLE _Instance_StateObject (ScriptOverride TEXT, LimitedScript TEXT)",
        "INSERT INTO _Instance_StateObject VALUES ('on:Look:Sways;can:Action:Sways', 'Look:RingBell:3;\nWhistle:Bell:1;"
        "Look')",
    });
    // Catalogue rows come first, then columns. None of the other columns used here appears in the
    // list, so the program has to define them, or the catalogue where it has a valid row for them.
    EXPECT_EQ((Strings{
                  "_Attributes row 2: 'Transform' is 'string' here, but the program defines it as 'matrix44'",
                  "_Attributes row 3: 'FlowerTint' has the unknown type 'colour'",
                  "_Attributes row 4: an attribute without a name",
                  "_Globals column GateOpen: no attribute of that name",
              }),
              AttributeProblems(path));
    // The three lines for the state object show the order of the work: overrides before limited
    // scripts, and entries from left to right. Its 'on:Look:Sways' and 'Look:RingBell:3' pass,
    // because whether the scripts exist is not asked here.
    EXPECT_EQ((Strings{
                  "_Template_defaultactions row 2: no registered class 'Actions::Dance'",
                  "_Template_defaultactions row 3: 'Conditions::IsPc' is no Actions::Action",
                  "_VEK_Preset row 2: no registered class 'Actions::Whistle'",
                  "_Instance_StateObject row 1: 'Actions::Action' is no Actions::VekAction",
                  "_Instance_StateObject row 1: no registered class 'Actions::Whistle'",
                  "_Instance_StateObject row 1: 'Look' is no 'action:script:charges'",
              }),
              ClassNameProblems(path));

    std::vector<storytest::StoredList> lists;
    std::vector<storytest::StoredCommand> commands;
    storytest::ReadCommandTexts(path, storytest::EveryCommandColumn, lists, commands);
    Strings problems;
    std::set<std::string> unknown;
    storytest::CheckCommands(commands, problems, unknown);
    // 'IsPc' stands in a row of type 'Action', so it is looked up as 'Actions::IsPc' and fails,
    // although the condition exists. The 'List' row 'a;b' gives no problem.
    EXPECT_EQ((Strings{
                  "_Instance_Trigger row 1: unknown class 'Actions::Vanish' in 'Vanish what=key'",
                  "_Instance_Trigger row 2: 'DoLocationBlending track=1' stops the program reading its arguments",
                  "_Scripts_Statements row 1: unknown class 'Actions::IsPc' in 'IsPc'",
                  "_Template_Combines row 1: unknown class 'Conditions::IsShiny' in 'IsShiny'",
              }),
              problems);
    // DoLocationBlending is absent from this set: its class is known and only its arguments fail,
    // so it shows up among the problems alone.
    EXPECT_EQ((std::set<std::string>{"Actions::Vanish", "Actions::IsPc", "Conditions::IsShiny"}), unknown);
}

// Most kinds of reference appear here once with a name that exists and once with one that does
// not, so a check that accepts or refuses everything would fail.
TEST(SampleDataNames, TheReferenceCheckNamesTableAndRowOfEveryScriptTextMachineAndClassThatIsMissing)
{
    const std::string path = storytest::MakeDatabase("references", {
        "CREATE TABLE _Scripts_ActionScripts (ScriptName TEXT, StatementRef BLOB, StatementBlock BLOB)",
        "INSERT INTO _Scripts_ActionScripts VALUES ('RingBell', NULL, NULL), ('GateOpens', NULL, NULL)",
        "CREATE TABLE _Scripts_ConditionScripts (ScriptName TEXT, ConditionRef BLOB, ConditionBlock BLOB)",
        "INSERT INTO _Scripts_ConditionScripts VALUES ('TobinIsNear', NULL, NULL)",
        "CREATE TABLE _Script_StateMachines (Id TEXT, StartState TEXT)",
        "INSERT INTO _Script_StateMachines VALUES ('MaraGreets', 'idle')",
        "CREATE TABLE _Template_Journal (Id TEXT, JournalText TEXT)",
        "INSERT INTO _Template_Journal VALUES ('journal_key_found', 'x')",
        "CREATE TABLE _Template_Offtext (Id TEXT, Offtext TEXT)",
        "INSERT INTO _Template_Offtext VALUES ('oilCanPages', 'x')",
        "CREATE TABLE _Template_CutScenes (Id TEXT, Name TEXT, FinishActions TEXT)",
        "INSERT INTO _Template_CutScenes VALUES ('logo', 'quorrel.mpg', 'StartCutScene id=intro')",
        "CREATE TABLE _Instance_Item (Id TEXT, Behaviour TEXT)",
        "INSERT INTO _Instance_Item VALUES ('oil_can', 'MaraGreets'), ('rusty_key', 'MaraWaves')",
        "CREATE TABLE _Story_TaskCloseActions (TaskGUID BLOB, ActionContent TEXT)",
        "INSERT INTO _Story_TaskCloseActions VALUES (NULL, 'PrintToJournal id=journal_key_found;PrintToJournal"
        " id=journal_gate_done;PrintToOff id=off_gate_done offCategory=Thoughts;PrintToOff id=oil_can')",
        "INSERT INTO _Story_TaskCloseActions VALUES (NULL, 'RunActionScript script=RingBell;RunActionScript"
        " script=\"Ring Twice\";StartCutScene id=GateOpens ingame=true;StartCutScene id=logo;PrintOffText"
        " id=oilCanPages npcName=Mara;PrintOffText id=gateOpensMara')",
        "CREATE TABLE _Scripts_Statements (StatementContent TEXT, StatementType TEXT)",
        "INSERT INTO _Scripts_Statements VALUES ('CutsceneWaitForTimer time=2 script=Gone;CutsceneWaitForTimer"
        " time=3', 'Action')",
        "CREATE TABLE _Instance_LabyrinthTrigger (Id TEXT, OnEnterScript TEXT)",
        "INSERT INTO _Instance_LabyrinthTrigger VALUES ('stone', 'StoneReached1'), ('stone2', '')",
        "CREATE TABLE _Instance_StateObject (Id TEXT, LimitedScript TEXT)",
        "INSERT INTO _Instance_StateObject VALUES ('rope', 'Look:RingBell:3;Look:RingTwice:1')",
        "CREATE TABLE _VEK_Preset (PresetName TEXT, PresetActionName TEXT, PresetType TEXT, PresetScriptName TEXT)",
        "INSERT INTO _VEK_Preset VALUES ('Rope', 'Look', 'OnAction', 'RingBell'), ('Rope', 'Look', 'CanAction',"
        " 'TobinIsNear'), ('Rope', 'Look', 'CanAction', 'RingBell')",
        "CREATE TABLE TimeSources (TimeSourceId TEXT, TimeSourceTime REAL, TimeSourceFactor REAL)",
        "INSERT INTO TimeSources VALUES ('Game::GameTimeSource', 0, 1), ('Game::Sundial', 0, 1),"
        " ('Actions::Look', 0, 1)",
    });
    EXPECT_EQ((Strings{
                  "_Template_CutScenes row 1: no movie 'intro'",
                  "_Story_TaskCloseActions row 1: no journal entry 'journal_gate_done'",
                  "_Story_TaskCloseActions row 1: no entity with a remark of the id 'off_gate_done'",
                  "_Story_TaskCloseActions row 2: no action script 'Ring Twice'",
                  "_Story_TaskCloseActions row 2: no narrator line 'gateOpensMara'",
                  "_Scripts_Statements row 1: no action script 'Gone'",
                  "_Instance_Item row 2: no state machine 'MaraWaves'",
                  "_Instance_LabyrinthTrigger row 1: no action script 'StoneReached1'",
                  "_Instance_StateObject row 1: no action script 'RingTwice'",
                  "_VEK_Preset row 3: no condition script 'RingBell'",
                  "TimeSources row 2: no time source of the program 'Game::Sundial'",
                  "TimeSources row 3: no time source of the program 'Actions::Look'",
              }),
              ReferenceProblems(path));
}

TEST(SampleDataNames, EveryScriptTextMachineEntityAndClassTheSamplesRowsNameExists)
{
    // The second call builds the message alone; gtest evaluates what is streamed after the macro
    // only when the comparison fails.
    EXPECT_EQ(Strings{}, ReferenceProblems(SampleWorld)) << Joined(ReferenceProblems(SampleWorld));
}

TEST(SampleDataNames, EveryCommandTextOfTheSampleIsARegisteredCommandThatReadsItsArguments)
{
    std::vector<storytest::StoredList> lists;
    std::vector<storytest::StoredCommand> commands;
    storytest::ReadCommandTexts(SampleWorld, storytest::EveryCommandColumn, lists, commands);
    // the story's, the scripts', the triggers' and the combinations' at least
    std::set<std::string> tables;
    for (const storytest::StoredCommand& command : commands)
    {
        tables.insert(command.table);
    }
    for (const char* table : {"_Story_TaskCloseActions", "_Story_DialogConditions", "_Scripts_Statements",
                              "_Scripts_Conditions", "_Instance_Trigger", "_Template_Combines"})
    {
        // Guards against a hollow pass: if no command texts were read, the lists of problems below
        // would be empty too. The set holds a table at most once, so the count is 0 or 1.
        EXPECT_EQ(1u, tables.count(table)) << table << " has command texts";
    }
    Strings problems;
    std::set<std::string> unknown;
    storytest::CheckCommands(commands, problems, unknown);
    EXPECT_EQ(Strings{}, problems) << "texts that would stop the program:" << Joined(problems);
    EXPECT_EQ(std::set<std::string>{}, unknown);
}

TEST(SampleDataNames, EveryActionClassTheSamplesRowsNameIsRegistered)
{
    // This covers the classes alone; the scripts named in the same cells are left to the reference
    // test above.
    EXPECT_EQ(Strings{}, ClassNameProblems(SampleWorld));
}

TEST(SampleDataNames, EveryColumnOfTheSampleWorldIsADefinedAttribute)
{
    // Faulty rows of the catalogue fail this test as well, not just columns without a definition.
    EXPECT_EQ(Strings{}, AttributeProblems(SampleWorld));
}
}
