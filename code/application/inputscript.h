#pragma once
//------------------------------------------------------------------------------
//  Application::InputScript: a play-through for "-inputscript <file>", read
//  whole before the program opens its world. One step a line; "#" starts a
//  comment, blank lines are skipped; words are split at blanks, and a word
//  with blanks goes in double quotes ("Oil Can").
//
//  Steps that act, as a player's hand does (the program's window gets the
//  mouse and key events):
//    move <target>                 the mouse to the target
//    click [left|right] <target> [held <seconds>]
//                                  the mouse there, the button down and up
//                                  (in the next frame, or once it has been
//                                  held that long, as a hand holds it)
//    press [left|right] <target>   the mouse there, the button down and held
//                                  (a drag: "move" steps carry what it holds,
//                                  "release" lets go)
//    release [left|right] <target> the mouse there, the held button up
//    key <name>                    a key pressed and released (the window
//                                  system's names: Escape, J, Return, F5)
//    pause <seconds>               nothing for that long
//    capture <name>                the frame on the screen as "<name>.png" in
//                                  the program's capture folder (the user's
//                                  data folder's "capture/", beside the
//                                  numbered folders of -screenshot), a file
//                                  of that name replaced; the name is 1 to 64
//                                  letters, digits, "-" and "_", so that it
//                                  stays in that folder. A frame that cannot
//                                  be written fails the step
//    end                           the play-through ends here (the program
//                                  quits with 0); the lines after it are
//                                  still checked, not played
//    close                         the program's window closed as a player
//                                  closes it (its close button), whatever
//                                  the game is in the middle of: the program
//                                  leaves the game, keeping it to continue,
//                                  and ends. The play-through ends here, with
//                                  0 once the program has ended (1 when it
//                                  does not within 30 s); the lines after it
//                                  are checked, not played, as after "end"
//  Targets:
//    entity <name>                 the entity's bounding box through the
//                                  current camera: its centre first, then
//                                  points of the box until the game finds
//                                  the entity under the mouse
//    ui <element> [<fx> <fy>]      the element of an open window (a direct
//                                  child of its canvas first, else one
//                                  further down: a button of a group), at
//                                  the fraction of its screen rectangle (the
//                                  middle, 0.5 0.5, by default)
//    text <text>                   the middle of a visible text of an open
//                                  window showing exactly that (a dialog's
//                                  answer: text "Goodbye.")
//    item <name>                   the inventory bar's slot showing the item
//    place <x> <y> <z>             a point of the level (a spot of the floor
//                                  to walk to) through the current camera
//    at <x> <y>                    a point of the screen, 0 to 1 each way
//  Steps that wait, until the condition holds (at most 30 s, or the seconds
//  after "within"); a wait that times out ends the run with 1, naming the
//  step:
//    wait state <name>             the application's state ("MainScreen")
//    wait level <name>             the game in that level, its screen faded in
//    wait idle                     Tobin stands: no action, no remark, the
//                                  game in its normal state and taking clicks
//                                  (no mouse stifle, exit lock, dialog or
//                                  cut-scene), for half a second
//    wait remark                   a remark or a line is on the screen
//    wait gamestate <name>         the game's interaction state (Normal,
//                                  DialogRunning, Journal, ExamineItem, ...)
//    wait shown <element>          an element of an open window is visible
//    wait hidden <element>         no element of the name is visible
//    wait enabled <element>        an element of an open window is visible
//                                  and takes clicks (the main menu's
//                                  "continuegame" when there is a game)
//    wait disabled <element>       it is visible and takes none
//    wait text <text>              a visible text of an open window shows it
//    wait inventory                the inventory bar is open
//    wait noinventory              it is shut
//    wait carried <item>           the item is in the inventory, shown in its
//                                  bar (one used up in a combination stays
//                                  carried, hidden, and does not count)
//    wait notcarried <item>        it is not
//    wait held <item>              the item hangs at the mouse cursor, taken
//                                  from the bar to be used on something
//    wait notheld                  no item hangs at the cursor
//    wait attr <entity> <attribute> <value>
//                                  the attribute's value as message text
//                                  (bool 1/0, int, float "%.6f", string)
//    wait counter <name> <n>       the counter variable holds n
//    wait fading                   the screen fades out or in (a door's
//                                  transfer, a level's start)
//    wait near <entity> <x> <y> <z>
//                                  the entity stands within half a metre of
//                                  the point of the level
//    wait cursor <kind>            the mouse cursor the player sees is of the
//                                  kind (the cursor table's names: Standard,
//                                  Walk, Look, Talk, LookGrab, Grab, Combine,
//                                  Turn, Exit, Stairs) with no item drawn at
//                                  it; "Item": an item hung at the cursor is
//                                  drawn there
//    wait onscreen <target>        the target (any of the targets above) is
//                                  on the screen where a click can reach it,
//                                  the camera still (no blend, change of
//                                  path or fade), for a quarter of a second:
//                                  before a click on a place or a thing that
//                                  the view may still be turning towards
//
//  A line that is none of these refuses the whole script, naming the file
//  and the line; nothing of it is played then. Main thread only.
//------------------------------------------------------------------------------
#include <string>
#include <vector>

namespace Application
{
class InputScript
{
public:
    enum StepKind
    {
        Move,
        Click,
        Press,
        Release,
        Key,
        Pause,
        Capture,
        Wait,
        End,
        Close,
    };
    enum TargetKind
    {
        NoTarget,
        EntityTarget,
        UiTarget,
        ItemTarget,
        TextTarget,
        PlaceTarget,
        ScreenTarget,
    };
    enum ConditionKind
    {
        NoCondition,
        StateIs,
        LevelIs,
        Idle,
        Remark,
        GameStateIs,
        Shown,
        Hidden,
        TextShown,
        InventoryOpen,
        InventoryShut,
        Carried,
        NotCarried,
        Held,
        NotHeld,
        AttrIs,
        CounterIs,
        Enabled,
        Disabled,
        Near,
        Fading,
        OnScreen,
        CursorIs,
    };
    struct Step
    {
        int line = 0;
        std::string text;             // the line as written, without its comment
        StepKind kind = End;
        bool rightButton = false;     // Click, Press, Release
        TargetKind target = NoTarget; // Move, Click, Press, Release, OnScreen
        std::string name;             // the target's, the key's, the capture's or the condition's first name
        float x = 0.5f;               // ScreenTarget, PlaceTarget, Near: the point; UiTarget: the fraction
        float y = 0.5f;
        float z = 0.0f;               // PlaceTarget, Near
        int key = 0;                  // Key: the window system's key code
        double seconds = 0.0;         // Pause: its length; Wait: its time-out
        double heldSeconds = 0.0;     // Click: how long the button stays down (0: one frame)
        ConditionKind condition = NoCondition;
        std::string attribute;        // AttrIs
        std::string value;            // AttrIs, CounterIs, GameStateIs (the state's number), CursorIs (the kind's number, -1: an item)
    };

    // the time-out of a wait without "within"
    static const double DefaultWaitSeconds;

    // reads the file's steps; false with the reason (file, line, what is wrong) for a file
    // that cannot be read, is empty or has a malformed line
    bool Load(const std::string& path);
    // the same for a text, named as a file in the reasons
    bool Parse(const std::string& text, const std::string& fileName);

    const std::vector<Step>& GetSteps() const;
    // the steps up to the first "end" or up to and with the first "close" (all of them without
    // either)
    int GetNumPlayedSteps() const;
    const std::string& GetError() const;
    const std::string& GetFileName() const;

    // the game's interaction state of the name (UserInteraction's), -1 for an unknown name
    static int GameStateByName(const std::string& name);
    // the cursor kind of the name that the game draws (MouseCursorManager's, Standard to
    // Stairs), NoCursor for any other name
    static int CursorByName(const std::string& name);

private:
    // one line's words into the step; false with what is wrong
    bool ParseStep(const std::vector<std::string>& words, Step& step, std::string& error) const;
    // the target from words[first]; false with what is wrong
    static bool ParseTarget(const std::vector<std::string>& words, size_t first, Step& step, std::string& error);
    bool ParseWait(const std::vector<std::string>& words, Step& step, std::string& error) const;
    // the line's words; false for an unclosed quote
    static bool SplitWords(const std::string& line, std::vector<std::string>& words);

    std::vector<Step> steps;
    std::string fileName;
    std::string error;
    int numPlayed = 0;
};

//------------------------------------------------------------------------------
inline const std::vector<InputScript::Step>& InputScript::GetSteps() const
{
    return this->steps;
}

inline int InputScript::GetNumPlayedSteps() const
{
    return this->numPlayed;
}

inline const std::string& InputScript::GetError() const
{
    return this->error;
}

inline const std::string& InputScript::GetFileName() const
{
    return this->fileName;
}
}
