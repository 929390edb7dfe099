#pragma once
//------------------------------------------------------------------------------
//  UI::VekOffUI: the off-voice text window. It shows the off-voice manager's
//  current text (Tobin's remarks, the narrator's lines, the tooltip of the
//  thing under the mouse) line by line in the text label "off_client" of
//  "gui/off", each letter ringed by a dark outline so that the line reads on
//  any picture: each line for its speech's length plus its delay, after an
//  optional sound effect, and at least as long as it takes to read it (a
//  second and a half, and a second for every fifteen letters). A line's
//  time counts while it can be seen: not while a fade covers the picture
//  and the words with it (the picture brightening as a scene hands back
//  to play, or darkening at a door). A
//  right click on empty space, once the text has been up for a second, goes
//  on to the next line. When the text is over the window tells the manager
//  (TextDone), so a new remark or tooltip can show.
//
//  Lines are separated by "|", their speech cues and delays by ";" (line i
//  speaks cue i after delay i; a line past the last cue shows for five
//  seconds, or for its reading time when that is longer). A positive delay
//  starts the line's speech that much later, and then the text's later lines
//  play without delays. "dummy" speaks nothing.
//
//  Without a UI server (a run without a screen) it times its texts undrawn.
//  Made by the off-voice manager when it starts (not creatable by name); a
//  singleton. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector4.h"
#include "ui/window.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace UI
{
class TextLabel;

class VekOffUI : public Window
{
    FOUNDATION_DECLARE_CLASS(VekOffUI);

public:
    // fatal when one exists already
    VekOffUI();
    // closes an open window; fatal when none exists
    ~VekOffUI() override;
    static VekOffUI* Instance();
    static bool HasInstance();

    // an open window is closed first; an open dialog bar is closed; the manager's text is
    // taken and its first line (or its effect) starts
    void Open() override;
    // the speech stops; the manager forgets the text
    void Close() override;
    // the effect, a waiting delay or the line's timer; then the window's frame
    void OnFrame() override;
    // a right release over nothing goes to the next line
    bool HandleInput(const Input2::InputEvent& inputEvent) override;

    //--- the game window's own slots, after the window's ---------------------------------
    virtual bool IsOpen() const;
    virtual void StartTimer(float seconds);
    virtual void UpdateTimer();

    //--- what the window shows -----------------------------------------------------------
    const zArray<zString>& GetLines() const;
    int GetCurrentLine() const;
    // the label shows a line
    bool IsLineShown() const;
    // the line on screen, "" while none shows
    zString GetShownText() const;
    bool IsEffectPlaying() const;
    bool IsDelayWaiting() const;
    bool IsTimerRunning() const;
    double GetTimerDuration() const;
    bool AcceptsInput() const;
    TextLabel* GetLabel() const;

    // the speech's length of the cue in seconds (the story windows time their lines by it); 0,
    // logged, for a cue the sound bank cannot measure
    static double CueSeconds(const zString& cue);
    // the least time the line stays on the screen: as long as it takes to read it, a second
    // and a half and a second for every fifteen letters. The one rule for every line the player
    // reads: the sample's timings and the tests take it from here
    static double ReadingSeconds(const zString& line);
    // the seconds the window keeps the first line of a text on the screen, spoken with the cue
    // (none or "dummy": silent) after the delay: a silent line five seconds or its reading time
    // when longer; a spoken one a positive delay first, then its speech and the delay, or its
    // reading time when longer
    static double ShownSeconds(const zString& line, const zString& cue, double delay);

private:
    static VekOffUI* Singleton;

    // the lines, cues, delays and look from the manager, then the effect or the first line
    void TakeText();
    void ShowCurrentLine();
    void NextLine();
    // speaks the cue of the current line after its delay, or at once
    void SpeakCurrentLine();
    // plays the cue of the current line and starts the timer for its length plus extra seconds
    // (at least the line's reading time)
    void PlayCurrentCue(double extra);
    // the current line, "" past the last
    zString CurrentLineText() const;
    // the seconds the current line stays with the cue and the extra seconds
    double LineSecondsOf(const zString& cue, double extra) const;
    // the seconds the current line stays without speech
    double SilentLineSeconds() const;
    // the seconds a line stays with its speech's cue and extra seconds, and without speech
    static double SpokenLineSeconds(const zString& line, const zString& cue, double extra);
    static double SilentLineSeconds(const zString& line);
    // the current line has no cue, or "dummy"
    bool IsCurrentLineSilent() const;
    // the manager's text is over: its kind 6, no text id, no look-at text on screen
    void EndText();
    // shows or hides the line (the label, when drawn)
    void SetLineShown(bool b);
    // a fade covers the picture, the window's words with it
    static bool IsPictureCovered();

    double timerStart;
    double timerDuration;
    // the clock at the last frame (or the timer's start): the time a fade held the line back
    double lastFrameTime;
    bool timerRunning;
    Ptr<TextLabel> offTextLabel;
    zArray<zString> offTextLines;
    int currentLine;
    zString effectSound;
    bool effectPlaying;
    double effectEndTime;
    bool delayWaiting;
    double delayEndTime;
    zArray<zString> cueNames;
    zArray<zString> soundDelays;
    zString fontStyle;
    int fontSize;
    vector4 textColor;
    zString typeFace;
    bool elementsFound;
    bool acceptInput;
    // the window's own state: without a UI server (a run without screen) it runs undrawn
    bool open;
    bool lineShown;
};

//------------------------------------------------------------------------------
inline const zArray<zString>& VekOffUI::GetLines() const
{
    return this->offTextLines;
}

inline int VekOffUI::GetCurrentLine() const
{
    return this->currentLine;
}

inline bool VekOffUI::IsEffectPlaying() const
{
    return this->effectPlaying;
}

inline bool VekOffUI::IsDelayWaiting() const
{
    return this->delayWaiting;
}

inline bool VekOffUI::IsTimerRunning() const
{
    return this->timerRunning;
}

inline double VekOffUI::GetTimerDuration() const
{
    return this->timerDuration;
}

inline bool VekOffUI::AcceptsInput() const
{
    return this->acceptInput;
}

inline TextLabel* VekOffUI::GetLabel() const
{
    return this->offTextLabel.get_unsafe();
}
}
