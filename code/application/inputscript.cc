/*
 * Turns the text of an input script into a checked list of steps, which a player can then carry
 * out without looking at the text again. Load reads the file and hands its text to Parse, which
 * cuts it into lines, strips comments, and sends each remaining line through SplitWords and
 * ParseStep. ParseStep picks the kind of step by its first word and leaves targets to ParseTarget
 * and conditions to ParseWait. The first fault found is put into words, prefixed with file and
 * line, and the whole script is refused. Names of keys, game states and cursors are resolved here,
 * so a misspelt one shows before anything is played.
 */
#include "application/inputscript.h"

#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "misc/zcaptureserver.h"
#include "platform/window/window.h"

namespace Application
{
// ParseWait gives this to a wait without "within"; the player also uses it as the limit for the
// program to end after a "close" step.
const double InputScript::DefaultWaitSeconds = 30.0;

namespace
{
// a script is a page of steps, not a data file: anything longer is no script
const std::streamoff MaxScriptBytes = 1 << 20;

// Pairs the word written in a script with the UserInteraction value that GameStateByName returns
// for it.
struct ScriptGameStateName
{
    const char* name;
    int state;
};
// Names match exactly, upper and lower case included. A state missing from this table cannot be
// waited for: ParseWait refuses its name when the script is read.
const ScriptGameStateName ScriptGameStateNames[] = {
    {"Normal", Managers::UserInteraction::Normal},
    {"SafeMinigameActive", Managers::UserInteraction::SafeMinigameActive},
    {"GamePaused", Managers::UserInteraction::GamePaused},
    {"DialogRunning", Managers::UserInteraction::DialogRunning},
    {"Journal", Managers::UserInteraction::Journal},
    {"ExamineItem", Managers::UserInteraction::ExamineItem},
    {"Cutscene", Managers::UserInteraction::Cutscene},
    {"CloseUp", Managers::UserInteraction::CloseUp},
    {"Stairs", Managers::UserInteraction::Stairs},
    {"AnimPlays", Managers::UserInteraction::AnimPlays},
};

// the word as a finite number; false for anything else ("1x", "", "nan")
bool ToNumber(const std::string& word, double& out)
{
    // strtod reads nothing from an empty word and leaves end at its start, which is also its end;
    // without this test "" would pass as 0.
    if (word.empty())
    {
        return false;
    }
    char* end = nullptr;
    const double value = strtod(word.c_str(), &end);
    // The whole word must be used up: for "1x" strtod stops at the "x" and the word is refused.
    // The finite test turns away "nan" and "inf", and numbers too large for a double such as
    // "1e999".
    if ((end != word.c_str() + word.size()) || !std::isfinite(value))
    {
        return false;
    }
    // The result is written only on success, so a caller's variable keeps its old value when the
    // word is refused.
    out = value;
    return true;
}

// the word as a whole number; false for anything else
bool ToInteger(const std::string& word, long& out)
{
    // As in ToNumber, an empty word would otherwise be taken for 0.
    if (word.empty())
    {
        return false;
    }
    // Base 10 is fixed, so "010" is ten and not an octal eight, and "0x10" is refused at its "x".
    char* end = nullptr;
    const long value = strtol(word.c_str(), &end, 10);
    if (end != word.c_str() + word.size())
    {
        return false;
    }
    out = value;
    return true;
}
}

//------------------------------------------------------------------------------
int InputScript::GameStateByName(const std::string& name)
{
    for (const ScriptGameStateName& entry : ScriptGameStateNames)
    {
        if (name == entry.name)
        {
            return entry.state;
        }
    }
    // ParseWait takes a negative result as an unknown name, so the states in the table must not be
    // negative.
    return -1;
}

//------------------------------------------------------------------------------
//  The kinds the game shows in its own pictures; the system's cursors are no
//  kind a script waits for.
//------------------------------------------------------------------------------
int InputScript::CursorByName(const std::string& name)
{
    const int kind = Managers::MouseCursorManager::CursorKindFromName(zString(name.c_str()));
    // Kinds from NumCursorRecords upwards are turned into NoCursor, the same answer as for an
    // unknown name, and ParseWait refuses both alike.
    return (kind < Managers::MouseCursorManager::NumCursorRecords) ? kind : int(Managers::MouseCursorManager::NoCursor);
}

//------------------------------------------------------------------------------
//  The file is read whole, once: the play-through touches no other file.
//------------------------------------------------------------------------------
bool InputScript::Load(const std::string& path)
{
    // Set before the file is opened, so that GetFileName names the script even when it cannot be
    // read.
    this->fileName = path;
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        this->error = path + ": cannot be read";
        return false;
    }
    // The size is taken by seeking to the end, before any of the content is read, so an oversized
    // file is turned away without being loaded. tellg gives -1 when it fails, which the test for a
    // negative size catches.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if ((size < 0) || (size > MaxScriptBytes))
    {
        this->error = path + ": not a script (larger than 1 MiB or not a plain file)";
        return false;
    }
    // Without going back to the start the copy below would begin at the end of the file and yield
    // nothing. An empty file gives an empty text, which Parse refuses as having no step to play.
    in.seekg(0, std::ios::beg);
    std::ostringstream text;
    text << in.rdbuf();
    return this->Parse(text.str(), path);
}

//------------------------------------------------------------------------------
bool InputScript::Parse(const std::string& text, const std::string& name)
{
    // Everything from an earlier parse is reset first, so one object can read several scripts in
    // turn.
    this->fileName = name;
    this->steps.clear();
    this->error.clear();
    this->numPlayed = 0;
    // Words are later handed on as C strings, which stop at a zero byte; a word holding one would
    // be checked and used only in part.
    if (text.find('\0') != std::string::npos)
    {
        this->error = name + ": not a script (it holds a zero byte)";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(lines, line))
    {
        // Blank lines and comment lines are counted too, so the number in a message is the line's
        // number in the file, starting at 1.
        number++;
        // getline removes only the line feed. In a file with CR LF line ends the carriage return
        // would stay on the last word, and "end" would become an unknown step.
        if (!line.empty() && (line.back() == '\r'))
        {
            line.pop_back();
        }
        // a comment starts at a "#" outside quotes
        bool quoted = false;
        // Each quote flips the state, so in: click ui "a#b" # note, the first "#" belongs to the
        // name and the second cuts the line. Outside quotes a "#" inside a word cuts there as
        // well.
        for (size_t i = 0; i < line.size(); i++)
        {
            if (line[i] == '"')
            {
                quoted = !quoted;
            }
            else if ((line[i] == '#') && !quoted)
            {
                line.erase(i);
                break;
            }
        }
        std::vector<std::string> words;
        Step step;
        step.line = number;
        std::string what;
        // The unclosed quote is tested first, because SplitWords may then have returned only part
        // of the words. A line left without words was blank or a comment and becomes no step.
        if (!SplitWords(line, words))
        {
            what = "a quote is not closed";
        }
        else if (words.empty())
        {
            continue;
        }
        else
        {
            // Both searches succeed, as the line holds at least one word here. The trimmed line is
            // kept as the step's text, for the messages of the player.
            const size_t first = line.find_first_not_of(" \t");
            const size_t last = line.find_last_not_of(" \t");
            step.text = line.substr(first, last - first + 1);
            // The return value is not needed: ParseStep and its helpers fill "what" on every path
            // that fails, and that is tested below.
            this->ParseStep(words, step, what);
        }
        if (!what.empty())
        {
            this->error = name + ":" + std::to_string(number) + ": " + what;
            // The steps read so far are dropped as well, so a refused script leaves no half list
            // behind.
            this->steps.clear();
            return false;
        }
        this->steps.push_back(step);
        // The first "end" or "close" fixes the number of steps to play; later lines are still
        // parsed, and a fault in them still refuses the script. After "move", "click" and "end"
        // the list holds 3 steps and 3 - 1 = 2 are played; with "close" in place of "end" it is
        // all 3.
        if (!ended && ((step.kind == End) || (step.kind == Close)))
        {
            // "close" is played itself: it ends the program; "end" only marks the end
            ended = true;
            this->numPlayed = int(this->steps.size()) - ((step.kind == End) ? 1 : 0);
        }
    }
    if (!ended)
    {
        this->numPlayed = int(this->steps.size());
    }
    // This also refuses a script whose first step is "end", since nothing before it is left to
    // play.
    if (this->numPlayed == 0)
    {
        this->error = name + ": no step to play";
        this->steps.clear();
        return false;
    }
    return true;
}

//------------------------------------------------------------------------------
bool InputScript::SplitWords(const std::string& line, std::vector<std::string>& words)
{
    size_t i = 0;
    while (i < line.size())
    {
        if ((line[i] == ' ') || (line[i] == '\t'))
        {
            i++;
            continue;
        }
        // A quote also ends a word begun before it: ui"Oil Can" gives the two words ui and Oil
        // Can. Two quotes with nothing between them give an empty word, which the parsers of names
        // test for.
        if (line[i] == '"')
        {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos)
            {
                return false;
            }
            // For "Oil Can" with its opening quote at 0, the closing one is at 8, so 8 - 0 - 1 = 7
            // characters are taken from position 1.
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        // The search stops at a quote without passing it, so the next round of the loop reads the
        // quoted word.
        const size_t end = line.find_first_of(" \t\"", i);
        words.push_back(line.substr(i, (end == std::string::npos) ? std::string::npos : end - i));
        i = (end == std::string::npos) ? line.size() : end;
    }
    return true;
}

//------------------------------------------------------------------------------
bool InputScript::ParseStep(const std::vector<std::string>& words, Step& step, std::string& error) const
{
    // The caller must pass at least one word; Parse skips lines without any.
    const std::string& verb = words[0];
    if (verb == "move")
    {
        step.kind = Move;
        return ParseTarget(words, 1, step, error);
    }
    if ((verb == "click") || (verb == "press") || (verb == "release"))
    {
        step.kind = (verb == "click") ? Click : ((verb == "press") ? Press : Release);
        // The index where the target begins: 1, or 2 when a button is named. Without a button word
        // the step keeps its default, the left one.
        size_t first = 1;
        if ((words.size() > 1) && ((words[1] == "left") || (words[1] == "right")))
        {
            step.rightButton = (words[1] == "right");
            first = 2;
        }
        // Works on a copy so that the "held" part can be cut off and ParseTarget sees just the
        // target. In: click left entity Door held 2, the word at 6 - 2 = 4 is "held", and the four
        // words before it remain. For "press" and "release" the part is not cut, and ParseTarget
        // refuses the extra words.
        std::vector<std::string> target = words;
        if ((step.kind == Click) && (target.size() >= first + 2) && (target[target.size() - 2] == "held"))
        {
            if (!ToNumber(target.back(), step.heldSeconds) || (step.heldSeconds <= 0.0) || (step.heldSeconds > 60.0))
            {
                error = "\"held\" takes a number of seconds above 0, at most 60";
                return false;
            }
            target.resize(target.size() - 2);
        }
        return ParseTarget(target, first, step, error);
    }
    if (verb == "key")
    {
        step.kind = Key;
        if (words.size() != 2)
        {
            error = "\"key\" takes one key name";
            return false;
        }
        step.name = words[1];
        step.key = platform::KeyCodeFromName(words[1].c_str());
        // A code of 0 stands for a name the window system does not know, so the script is refused
        // at once rather than in the middle of its play.
        if (step.key == 0)
        {
            error = "no key is named \"" + words[1] + "\"";
            return false;
        }
        return true;
    }
    if (verb == "pause")
    {
        step.kind = Pause;
        // The count is tested first, as words[1] may not exist. Unlike "held" and "within", a
        // pause may be 0 seconds long.
        if ((words.size() != 2) || !ToNumber(words[1], step.seconds) || (step.seconds < 0.0) ||
            (step.seconds > 3600.0))
        {
            error = "\"pause\" takes a number of seconds, 0 to 3600";
            return false;
        }
        return true;
    }
    if (verb == "capture")
    {
        step.kind = Capture;
        if (words.size() != 2)
        {
            error = "\"capture\" takes one name";
            return false;
        }
        step.name = words[1];
        // Tested while parsing, so a bad name does not come to light only after the steps before
        // it have been played.
        if (!zCaptureServer::IsScreenshotName(step.name.c_str()))
        {
            error = "the capture's name \"" + step.name +
                    "\" is no file name of its folder (1 to 64 letters, digits, '-' and '_')";
            return false;
        }
        return true;
    }
    if (verb == "wait")
    {
        step.kind = Wait;
        return this->ParseWait(words, step, error);
    }
    if ((verb == "end") || (verb == "close"))
    {
        step.kind = (verb == "end") ? End : Close;
        if (words.size() != 1)
        {
            error = "\"" + verb + "\" takes nothing";
            return false;
        }
        return true;
    }
    error = "unknown step \"" + verb + "\"";
    return false;
}

//------------------------------------------------------------------------------
bool InputScript::ParseTarget(const std::vector<std::string>& words, size_t first, Step& step, std::string& error)
{
    // The number of words from "first" on. Tested before subtracting, because an unsigned
    // difference would wrap round to a huge number if there were fewer words than "first".
    const size_t left = (words.size() > first) ? words.size() - first : 0;
    const std::string kind = (left > 0) ? words[first] : std::string();
    // The count must match exactly: for: entity Oil Can, three words are left instead of two, and
    // the step is refused until the name is put in quotes.
    if (((kind == "entity") || (kind == "item") || (kind == "text")) && (left == 2) && !words[first + 1].empty())
    {
        step.target = (kind == "entity") ? EntityTarget : ((kind == "item") ? ItemTarget : TextTarget);
        step.name = words[first + 1];
        return true;
    }
    if ((kind == "ui") && ((left == 2) || (left == 4)) && !words[first + 1].empty())
    {
        step.target = UiTarget;
        step.name = words[first + 1];
        // Without fractions the step keeps its defaults of 0.5 and 0.5, the middle of the element.
        if (left == 2)
        {
            return true;
        }
        double fx = 0.0;
        double fy = 0.0;
        if (!ToNumber(words[first + 2], fx) || !ToNumber(words[first + 3], fy) || (fx < 0.0) || (fx > 1.0) ||
            (fy < 0.0) || (fy > 1.0))
        {
            error = "the fractions of \"ui\" run from 0 to 1";
            return false;
        }
        step.x = float(fx);
        step.y = float(fy);
        return true;
    }
    if ((kind == "place") && (left == 4))
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        // Coordinates may be negative, unlike the fractions of the other targets, but no further
        // than a million from the origin on each axis.
        if (!ToNumber(words[first + 1], x) || !ToNumber(words[first + 2], y) || !ToNumber(words[first + 3], z) ||
            (std::fabs(x) > 1e6) || (std::fabs(y) > 1e6) || (std::fabs(z) > 1e6))
        {
            error = "\"place\" takes three coordinates of the level";
            return false;
        }
        step.target = PlaceTarget;
        step.x = float(x);
        step.y = float(y);
        step.z = float(z);
        return true;
    }
    if ((kind == "at") && (left == 3))
    {
        double x = 0.0;
        double y = 0.0;
        if (!ToNumber(words[first + 1], x) || !ToNumber(words[first + 2], y) || (x < 0.0) || (x > 1.0) ||
            (y < 0.0) || (y > 1.0))
        {
            error = "the point of \"at\" runs from 0 to 1 each way";
            return false;
        }
        step.target = ScreenTarget;
        step.x = float(x);
        step.y = float(y);
        return true;
    }
    // Reached for an unknown kind, a wrong number of words and an empty name alike, hence the list
    // of all forms.
    error = "a target is \"entity <name>\", \"ui <element> [<fx> <fy>]\", \"text <text>\", \"item <name>\", "
            "\"place <x> <y> <z>\" or \"at <x> <y>\"";
    return false;
}

//------------------------------------------------------------------------------
bool InputScript::ParseWait(const std::vector<std::string>& all, Step& step, std::string& error) const
{
    std::vector<std::string> words = all;
    // The default is set first and replaced only by a "within" at the end. For: wait shown ok
    // within 5, the step gets 5 seconds and the words shrink to: wait shown ok, so the counts
    // below leave the time-out aside.
    step.seconds = DefaultWaitSeconds;
    if ((words.size() >= 2) && (words[words.size() - 2] == "within"))
    {
        if (!ToNumber(words.back(), step.seconds) || (step.seconds <= 0.0) || (step.seconds > 3600.0))
        {
            error = "\"within\" takes a number of seconds above 0, at most 3600";
            return false;
        }
        words.resize(words.size() - 2);
    }
    const std::string kind = (words.size() > 1) ? words[1] : std::string();
    if (kind == "onscreen")
    {
        step.condition = OnScreen;
        // Handled before the table, because a target has a varying number of words; it begins at
        // index 2, after "wait" and "onscreen".
        return ParseTarget(words, 2, step, error);
    }
    const size_t args = (words.size() > 2) ? words.size() - 2 : 0;
    struct Form
    {
        const char* word;
        ConditionKind condition;
        size_t args;
    };
    // The number is of the words after the condition's own, without "wait" and without "within"
    // and its seconds. A new condition needs a row here and a case in the player's Holds.
    static const Form Forms[] = {
        {"state", StateIs, 1},      {"level", LevelIs, 1},          {"idle", Idle, 0}, {"remark", Remark, 0},
        {"gamestate", GameStateIs, 1}, {"shown", Shown, 1},         {"hidden", Hidden, 1}, {"text", TextShown, 1},
        {"inventory", InventoryOpen, 0}, {"noinventory", InventoryShut, 0}, {"carried", Carried, 1},   {"notcarried", NotCarried, 1},
        {"held", Held, 1},          {"notheld", NotHeld, 0},
        {"attr", AttrIs, 3},        {"counter", CounterIs, 2},      {"enabled", Enabled, 1},
        {"disabled", Disabled, 1},  {"near", Near, 4},              {"fading", Fading, 0},
        {"cursor", CursorIs, 1},
    };
    for (const Form& form : Forms)
    {
        if (kind != form.word)
        {
            continue;
        }
        // The exact count is what lets the branches below index the words: "near" with 4 has
        // words[2] to words[5].
        if (args != form.args)
        {
            error = "\"wait " + kind + "\" takes " + std::to_string(form.args) + " word(s) before \"within\"";
            return false;
        }
        step.condition = form.condition;
        if (args > 0)
        {
            step.name = words[2];
            if (step.name.empty())
            {
                error = "\"wait " + kind + "\" names nothing";
                return false;
            }
        }
        if (form.condition == GameStateIs)
        {
            // The number is stored as text in the step's value, and the player turns it back into
            // a number when it compares.
            const int state = GameStateByName(step.name);
            if (state < 0)
            {
                error = "no game state is named \"" + step.name + "\"";
                return false;
            }
            step.value = std::to_string(state);
        }
        else if (form.condition == CursorIs)
        {
            // "Item" is no cursor kind but stands for an item drawn at the cursor, marked by -1.
            // The test after it relies on NoCursor being a different number.
            const int cursor = (step.name == "Item") ? -1 : CursorByName(step.name);
            if (cursor == Managers::MouseCursorManager::NoCursor)
            {
                error = "no cursor is named \"" + step.name + "\"";
                return false;
            }
            step.value = std::to_string(cursor);
        }
        else if (form.condition == AttrIs)
        {
            // Neither the attribute's name nor its value is checked here; a name that does not
            // exist shows only when the wait times out.
            step.attribute = words[3];
            step.value = words[4];
        }
        else if (form.condition == CounterIs)
        {
            // Converted just to check the word; the step keeps the text.
            long n = 0;
            if (!ToInteger(words[3], n))
            {
                error = "\"wait counter\" takes a whole number";
                return false;
            }
            step.value = words[3];
        }
        else if (form.condition == Near)
        {
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            if (!ToNumber(words[3], x) || !ToNumber(words[4], y) || !ToNumber(words[5], z) || (std::fabs(x) > 1e6) ||
                (std::fabs(y) > 1e6) || (std::fabs(z) > 1e6))
            {
                error = "\"wait near\" takes an entity and three coordinates of the level";
                return false;
            }
            step.x = float(x);
            step.y = float(y);
            step.z = float(z);
        }
        return true;
    }
    error = "unknown condition \"" + kind + "\" to wait for";
    return false;
}
}
