#pragma once
//------------------------------------------------------------------------------
//  UI::VekDialogUIEmbedded2: the dialog bar. It shows the current take's
//  text in the speaker's colour while its speech plays, lets the speakers
//  talk, lists up to four answers at a time (the wheel and the scroll
//  buttons move the list), takes the player's choice by mouse and lets a
//  right click skip a take. The choice, or the end of the answers, goes back
//  to the dialog manager as Message::ChooseResponse or Message::CancelDialog
//  through its parent's receiver; the manager answers at once, so the next
//  take is there in the same frame.
//
//  Markup in the story texts: "<NoESC>" anywhere forbids skipping the line;
//  "<i>" anywhere makes the whole line italic and starts no talking; a time
//  tag "<t:" seconds ">" adds its seconds to the speech (it is taken out of
//  the line); "<Next>" (or "<next>") passes a take, or a lone answer,
//  without waiting for the player. Only a take's first line governs
//  skipping, time and "<Next>".
//
//  The bar's frame runs a small state machine (see OnFrame). The resource is
//  "gui/dialogbar800" at a display width of 800, else "gui/dialogbar2"; it
//  needs the text labels "take_client", "response_client", "response_1" to
//  "response_4" and the buttons "scroll_up" and "scroll_down" (events
//  "Scroll_Up", "Scroll_Dn").
//
//  Without a UI server (a run without a screen) the bar opens, closes and runs
//  its states undrawn.
//  Made by UI::VekDialogUI (not creatable by name); a singleton. Main thread
//  only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "mathlib/vector4.h"
#include "ui/window.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Game
{
class Entity;
}

namespace Message
{
class Msg;
}

namespace UI
{
class Button;
class DialogUI;
class TextLabel;

class VekDialogUIEmbedded2 : public Window
{
    FOUNDATION_DECLARE_CLASS(VekDialogUIEmbedded2);

public:
    // the states of the bar's frame
    enum DialogState
    {
        Idle = 0,
        Opened = 1,
        ShortPause = 2,
        NextTake = 3,
        TakePlaying = 4,
        TakeEnded = 5,
        WaitingForChoice = 6,
        ResponseChosen = 7,
        ResponsePlaying = 8,
        WaitAfterAutoResponse = 9,
        WaitAfterNextTake = 10,
    };
    // the answer labels
    static const int NumResponseLabels = 4;

    // picks the resource by the display width; fatal when one exists already
    VekDialogUIEmbedded2();
    // closes an open bar; fatal when none exists
    ~VekDialogUIEmbedded2() override;
    static VekDialogUIEmbedded2* Instance();
    static bool HasInstance();

    // an open bar is closed first; the elements, state Opened, the off-voice stopped,
    // the game state DialogRunning
    void Open() override;
    // the participants leave their talk states, back to Normal, the input reset
    void Close() override;
    // "Scroll_Dn" and "Scroll_Up" move the answer list; fatal for null
    void OnEvent(Event* e) override;
    // the timer and the state machine, then the window's frame
    void OnFrame() override;
    // left press chooses, right press skips, the wheel scrolls the answers
    bool HandleInput(const Input2::InputEvent& inputEvent) override;

    //--- the game window's own slots, after the window's ---------------------------------
    virtual bool IsOpen() const;
    // the current take and its answers from the dialog manager, with their markup applied
    virtual void UpdateDialog();
    virtual void ClearParent();
    virtual void StartTimer(float seconds);
    virtual void UpdateTimer();

    // the owner whose receiver hears the choices; held counted
    void SetParent(DialogUI* p);

    //--- markup --------------------------------------------------------------------------
    // takes "<NoESC>" and the time tag out of the line (noEsc, time: "0.0" without a tag)
    // and wraps an italic line whole in "<i>" ... "</i>"
    static void ApplyMarkup(zString& line, bool& noEsc, zString& time);
    // the seconds of the first time tag in the text (its ">" the first after "<t:"), else 0
    static float ParseTimeTag(const zString& text);
    // "<Next>" or "<next>"
    static bool HasNextMarker(const zString& text);

    //--- what the bar shows --------------------------------------------------------------
    int GetDialogState() const;
    int GetFirstResponse() const;
    int GetSelectedResponse() const;
    bool IsTimerRunning() const;
    bool IsSkipAllowed() const;
    const zArray<zString>& GetTakeLines() const;
    const zArray<zString>& GetTakeLineTimes() const;
    const zArray<zString>& GetResponseTexts() const;
    const zArray<zString>& GetResponseTakeTexts() const;
    const zArray<zString>& GetResponseTakeTimes() const;
    const vector4& GetTakeColor() const;
    const vector4& GetResponseColor() const;
    int GetNumParticipants() const;
    // the label of the take, of answer i (0 to 3), null while closed
    TextLabel* GetTakeLabel() const;
    TextLabel* GetResponseLabel(int i) const;
    Button* GetScrollUpButton() const;
    Button* GetScrollDownButton() const;

private:
    static VekDialogUIEmbedded2* Singleton;

    // the speaker of the name: "Player" the player character, else the one live NPC or PC of
    // that "Name"; null (logged) for none, several, or another category
    Game::Entity* FindSpeaker(const zString& name) const;
    void AddParticipant(Game::Entity* entity);
    // the participants leave their talk states
    void CancelParticipants();
    void LookUpElements();
    // lets go of the drawn parts
    void ForgetElements();
    void PlayTake(bool response);
    void EndTake();
    void EndResponseTake();
    // the take's end: the speaker stops, or goes on talking into the next take
    void EndSpeaking(bool goesOn, const Ptr<Game::Entity>& speaker);
    void ShowResponses();
    void HideResponses();
    void UpdateResponseHighlight();
    void FillResponseLabels();
    void ScrollUp();
    void ScrollDown();
    void SelectResponseUnderMouse();
    void SkipTake();
    // the state machine's step of the current state
    void RunState();
    // the choice goes to the dialog manager: fatal without parent
    void SendToManager(Message::Msg* msg);
    // Message::ChooseResponse of the selected answer to the dialog manager
    void SendChoice();
    static double Now();
    bool AnswerHasNextMarker() const;

    // timer
    double timerStart;
    double timerDuration;
    bool timerRunning;
    bool cannotSkip;

    zArray<bool> takeLineNoEsc;
    zArray<bool> responseNoEsc;
    zArray<bool> responseTakeNoEsc;

    Ptr<TextLabel> takeClient;
    Ptr<TextLabel> reponseClient;
    Ptr<TextLabel> responses[NumResponseLabels];
    Ptr<Button> scrollUp;
    Ptr<Button> scrollDn;

    zArray<zString> takeLines;
    zArray<zString> takeLineTimes;
    zArray<zString> responseTexts;
    zArray<zString> responseTakeTexts;
    zArray<zString> responseTakeTimes;
    zString takeSound;
    // the text of "take_client": the take's lines, or the chosen answer's text
    zString takeText;
    zArray<zString> responseSounds;
    zArray<bool> responseChosenBefore;
    zString takeSpeaker;
    zArray<zString> responseSpeakers;

    int firstResponse;
    int selectedResponse;

    vector4 takeColor;
    vector4 responseTakeColor;
    vector4 responseColor;
    vector4 chosenBeforeColor;
    vector4 hoverColor;

    int dialogState;
    // held: a speaker that dies during the dialog must not leave a dangling pointer
    zArray<Ptr<Game::Entity>> participants;
    Ptr<Game::Entity> takeSpeakerEntity;
    Ptr<Game::Entity> lastTalkingEntity;
    Ptr<Game::Entity> responseSpeakerEntity;
    Ptr<DialogUI> parent;
    bool elementsFound;
    // the bar's own state: without a UI server (a run without screen) it runs undrawn
    bool open;
    bool skipAllowed;
    double lastSkipTime;
};

//------------------------------------------------------------------------------
inline int VekDialogUIEmbedded2::GetDialogState() const
{
    return this->dialogState;
}

inline int VekDialogUIEmbedded2::GetFirstResponse() const
{
    return this->firstResponse;
}

inline int VekDialogUIEmbedded2::GetSelectedResponse() const
{
    return this->selectedResponse;
}

inline bool VekDialogUIEmbedded2::IsTimerRunning() const
{
    return this->timerRunning;
}

inline bool VekDialogUIEmbedded2::IsSkipAllowed() const
{
    return this->skipAllowed;
}

inline const zArray<zString>& VekDialogUIEmbedded2::GetTakeLines() const
{
    return this->takeLines;
}

inline const zArray<zString>& VekDialogUIEmbedded2::GetTakeLineTimes() const
{
    return this->takeLineTimes;
}

inline const zArray<zString>& VekDialogUIEmbedded2::GetResponseTexts() const
{
    return this->responseTexts;
}

inline const zArray<zString>& VekDialogUIEmbedded2::GetResponseTakeTexts() const
{
    return this->responseTakeTexts;
}

inline const zArray<zString>& VekDialogUIEmbedded2::GetResponseTakeTimes() const
{
    return this->responseTakeTimes;
}

inline const vector4& VekDialogUIEmbedded2::GetTakeColor() const
{
    return this->takeColor;
}

inline const vector4& VekDialogUIEmbedded2::GetResponseColor() const
{
    return this->responseColor;
}

inline int VekDialogUIEmbedded2::GetNumParticipants() const
{
    return this->participants.Size();
}

inline TextLabel* VekDialogUIEmbedded2::GetTakeLabel() const
{
    return this->takeClient.get_unsafe();
}

inline TextLabel* VekDialogUIEmbedded2::GetResponseLabel(int i) const
{
    return this->responses[i].get_unsafe();
}

inline Button* VekDialogUIEmbedded2::GetScrollUpButton() const
{
    return this->scrollUp.get_unsafe();
}

inline Button* VekDialogUIEmbedded2::GetScrollDownButton() const
{
    return this->scrollDn.get_unsafe();
}
}
