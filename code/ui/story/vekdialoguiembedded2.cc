/*
 * Plays a dialog take by take: UpdateDialog copies the current take and its answers from the
 * dialog manager, strips their markup and finds the speakers, and OnFrame drives a state machine
 * that shows the line, waits for its sound, offers the answers, plays the chosen one and reports
 * it back. The manager may reply inside that report with the next take or by closing the bar, so
 * states are set before messages go out. One timer serves all the waits; skipping a take simply
 * stops it. The dialog runs even when nothing can be drawn, and elementsFound guards the drawing.
 */
#include "ui/story/vekdialoguiembedded2.h"

#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "game/entity.h"
#include "game/entitymessage.h"
#include "game/systemtimesource.h"
#include "input2/inputserver.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/player/vekpcmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "message/canceldialog.h"
#include "message/chooseresponse.h"
#include "msg/anim/setshutup.h"
#include "msg/anim/settalking.h"
#include "properties/character/vekactoranimationproperty.h"
#include "ui/button.h"
#include "ui/dialogui.h"
#include "ui/interfaceaudio.h"
#include "ui/server.h"
#include "ui/story/vekoffui.h"
#include "ui/textlabel.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekDialogUIEmbedded2, "UI::VekDialogUIEmbedded2", UI::Window);

namespace UI
{
VekDialogUIEmbedded2* VekDialogUIEmbedded2::Singleton = 0;

namespace
{
// the dialog speech's category
const int DialogSounds = 0;
// the pause between the bar's opening and the first take
const float OpeningPause = 0.5f;

bool CutscenePlaying()
{
    return Managers::VekCutsceneManager::HasInstance() &&
           Managers::VekCutsceneManager::Instance()->IsCutscenePlaying();
}

// the number at the start of the text, 0 when it starts with none
float LeadingNumber(const zString& text)
{
    // Empty text is kept away from the conversion and counts as no extra time.
    return text.IsValid() ? text.AsFloat() : 0.0f;
}
}

//------------------------------------------------------------------------------
VekDialogUIEmbedded2::VekDialogUIEmbedded2() :
    timerStart(0.0),
    timerDuration(0.0),
    timerRunning(false),
    cannotSkip(false),
    firstResponse(0),
    selectedResponse(-1),
    takeColor(0.0f, 0.95f, 0.95f, 1.0f),
    responseTakeColor(0.95f, 0.95f, 0.95f, 1.0f),
    responseColor(0.95f, 0.95f, 0.95f, 1.0f),
    chosenBeforeColor(0.95f, 0.95f, 0.0f, 1.0f),
    hoverColor(0.0f, 0.95f, 0.0f, 1.0f),
    dialogState(Idle),
    elementsFound(false),
    open(false),
    skipAllowed(true),
    lastSkipTime(0.0)
{
    z_assert2(0 == Singleton, "0 == Singleton");
    Singleton = this;
    // Only a display exactly 800 wide takes the narrow layout; a width of 1024, or no application
    // instance, gives "gui/dialogbar2".
    const bool narrow = Application::VekApp::HasInstance() &&
                        (800 == Application::VekApp::Instance()->GetDisplayMode().GetWidth());
    this->SetResourceName(narrow ? "gui/dialogbar800" : "gui/dialogbar2");
}

//------------------------------------------------------------------------------
VekDialogUIEmbedded2::~VekDialogUIEmbedded2()
{
    if (this->IsOpen())
    {
        // Close sends messages to the participants and the last speaker, and their handling may
        // ask for this bar, so it runs before Singleton is cleared.
        this->Close();
    }
    z_assert2(0 != Singleton, "0 != Singleton");
    Singleton = 0;
    this->takeSpeakerEntity = nullptr;
    this->lastTalkingEntity = nullptr;
    this->responseSpeakerEntity = nullptr;
}

//------------------------------------------------------------------------------
VekDialogUIEmbedded2* VekDialogUIEmbedded2::Instance()
{
    z_assert2(0 != Singleton, "0 != Singleton");
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekDialogUIEmbedded2::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool VekDialogUIEmbedded2::IsOpen() const
{
    // This flag is the bar's own and says that a dialog is running. Window::IsOpen says whether
    // something is on the screen; it can be false while this is true, when there is no UI server
    // or the resource lacks a part.
    return this->open;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::SetParent(DialogUI* p)
{
    this->parent = p;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::ClearParent()
{
    this->parent = nullptr;
}

//------------------------------------------------------------------------------
double VekDialogUIEmbedded2::Now()
{
    return Game::SystemTimeSource::HasInstance() ? Game::SystemTimeSource::Instance()->GetTime() : 0.0;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::StartTimer(float seconds)
{
    // There is just one timer, so a new start replaces a wait still running. With a start at 10.0
    // and 0.5 seconds, the first UpdateTimer at 10.5 or later ends it; a duration of 0 ends at the
    // next UpdateTimer.
    this->timerStart = Now();
    this->timerDuration = seconds;
    this->timerRunning = true;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::UpdateTimer()
{
    if (this->timerRunning && ((Now() - this->timerStart) >= this->timerDuration))
    {
        this->timerRunning = false;
    }
}

//------------------------------------------------------------------------------
//  A resource without its parts (a damaged data folder, one that cannot be
//  read) leaves the bar undrawn, logged: the dialog still runs to its end.
//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::LookUpElements()
{
    // The lookup is done once for each opening: Open clears the flag, since a newly opened window
    // has new elements.
    if (this->elementsFound)
    {
        return;
    }
    Canvas* canvas = this->GetCanvas();
    z_assert(canvas);
    auto textLabel = [canvas](const char* name) -> TextLabel* {
        Element* e = canvas->FindChildElement(name);
        // The type is checked before the cast, so an element with the right name but another class
        // counts as missing.
        return (e && e->IsA(TextLabel::RTTI)) ? static_cast<TextLabel*>(e) : nullptr;
    };
    auto button = [canvas](const char* name) -> Button* {
        Element* e = canvas->FindChildElement(name);
        return (e && e->IsA(Button::RTTI)) ? static_cast<Button*>(e) : nullptr;
    };
    this->takeClient = textLabel("take_client");
    bool complete = this->takeClient.isvalid();
    for (int i = 0; i < NumResponseLabels; i++)
    {
        zString name;
        // The labels in the resource count from 1: index 0 is "response_1".
        name.Format("response_%d", i + 1);
        this->responses[i] = textLabel(name.Get());
        complete = complete && this->responses[i].isvalid();
    }
    this->reponseClient = textLabel("response_client");
    this->scrollUp = button("scroll_up");
    this->scrollDn = button("scroll_down");
    complete = complete && this->reponseClient.isvalid() && this->scrollUp.isvalid() && this->scrollDn.isvalid();
    if (!complete)
    {
        // the dialog goes on undrawn rather than stopping the game
        LogPrintf("VekDialogUIEmbedded2: '%s' lacks one of its parts: the bar is not drawn\n",
                  this->GetResourceName().Get());
        // The references are dropped before the window closes, so none is left to elements of a
        // canvas that is going. Only the window closes here; the open flag stays true and the
        // state machine goes on.
        this->ForgetElements();
        Window::Close();
        return;
    }
    // Everything starts hidden. PlayTake shows the line, ShowResponses the answers, and
    // UpdateResponseHighlight the scroll buttons when there is something to scroll to.
    this->takeClient->SetVisible(false);
    this->reponseClient->SetVisible(false);
    for (int i = 0; i < NumResponseLabels; i++)
    {
        this->responses[i]->SetVisible(false);
    }
    this->scrollUp->SetVisible(false);
    this->scrollDn->SetVisible(false);
    this->elementsFound = true;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::ForgetElements()
{
    this->takeClient = nullptr;
    this->reponseClient = nullptr;
    for (int i = 0; i < NumResponseLabels; i++)
    {
        this->responses[i] = nullptr;
    }
    this->scrollUp = nullptr;
    this->scrollDn = nullptr;
    this->elementsFound = false;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::Open()
{
    if (this->IsOpen())
    {
        // An earlier dialog is ended in full first, so its participants and its last speaker get
        // their closing messages before the list is cleared below.
        this->Close();
    }
    this->open = true;
    this->participants.Clear();
    this->elementsFound = false;
    if (UI::Server::HasInstance())
    {
        Window::Open();
        this->LookUpElements();
    }
    // Set after the window work, whether or not the bar could be drawn. RunState starts from this
    // state in the next frame that is not held by a cutscene.
    this->dialogState = Opened;
    if (Managers::VekOffManager::HasInstance())
    {
        Managers::VekOffManager::Instance()->ClearOff();
    }
    this->lastTalkingEntity = nullptr;
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->SetGameState(Managers::UserInteraction::DialogRunning, false);
    }
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::CancelParticipants()
{
    // a copy: a participant's handling may end the dialog and open or close the bar
    const zArray<Ptr<Game::Entity>> cancelled = this->participants;
    // Emptied before the first message goes out, so a nested Close finds no participants and sends
    // nobody a second CancelDialog.
    this->participants.Clear();
    for (int i = 0; i < cancelled.Size(); i++)
    {
        // Participants without the animation property get no message.
        if (cancelled[i]->FindProperty(Properties::VekActorAnimationProperty::RTTI))
        {
            EntityMessage::Deliver(cancelled[i], Message::CancelDialog::Create());
        }
    }
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::Close()
{
    // Cleared first, so code called further down sees a closed bar: HandleInput, SkipTake and
    // SelectResponseUnderMouse then do nothing.
    this->open = false;
    if (Window::IsOpen())
    {
        Window::Close();
    }
    this->ForgetElements();
    // Idle has no case in RunState, so a later frame does nothing until Open is called again.
    this->dialogState = Idle;
    this->CancelParticipants();
    if (Managers::UserInteraction::HasInstance())
    {
        Managers::UserInteraction::Instance()->ResetGameState(Managers::UserInteraction::Normal,
                                                              Managers::UserInteraction::DialogRunning);
    }
    if (this->lastTalkingEntity.isvalid())
    {
        Ptr<Game::Entity> last = this->lastTalkingEntity;
        // Cleared before the message is delivered, so a Close called from its handling does not
        // silence the same speaker twice.
        this->lastTalkingEntity = nullptr;
        EntityMessage::Deliver(last, Message::SetShutUp::Create());
    }
    if (Input2::InputServer::HasInstance())
    {
        Input2::InputServer::Instance()->Reset();
    }
}

//------------------------------------------------------------------------------
//  Markup, in this order: "<NoESC>", "<i>", the time tag, the italic wrap.
//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::ApplyMarkup(zString& line, bool& noEsc, zString& time)
{
    // The order matters because the time tag is found through the first '>' in the line. In
    // "<i><t:2>Hi</i>" that would be the one of "<i>", in front of the "<t:", and the tag would
    // not be recognised. With "<i>" taken out first the line is "<t:2>Hi", the time is "2", and
    // the result is "<i>Hi</i>".
    noEsc = line.FindStringIndex("<NoESC>", 0) >= 0;
    if (noEsc)
    {
        line.Substitute("<NoESC>", "");
    }
    const bool italic = line.FindStringIndex("<i>", 0) >= 0;
    if (italic)
    {
        line.Substitute("<i>", "");
        line.Substitute("</i>", "");
    }
    const int open = line.FindStringIndex("<t:", 0);
    const int close = line.FindCharIndex('>', 0);
    // A '>' in front of the tag leaves the tag in the text. That is the case for "<Next><t:2.5>":
    // the first '>' is at 5 and "<t:" at 6, so the time is "0.0" and RunState later reads the 2.5
    // with ParseTimeTag.
    if ((open < 0) || (close < 0) || (open >= close))
    {
        time = "0.0";
    }
    else
    {
        // The three characters of "<t:" are skipped: in "<t:2.5>Hello" the tag opens at 0 and
        // closes at 6, so 3 characters from position 3 give "2.5".
        time = line.ExtractRange(open + 3, close - open - 3);
        zString tag("<t:");
        tag.Append(time);
        tag.Append(">");
        line.Substitute(tag, "");
    }
    // The tags go back around the whole line, because PlayTake looks for "<i>" to choose the
    // italic style and to leave the speaker still.
    if (italic)
    {
        zString wrapped("<i>");
        wrapped.Append(line);
        wrapped.Append("</i>");
        line = wrapped;
    }
}

//------------------------------------------------------------------------------
float VekDialogUIEmbedded2::ParseTimeTag(const zString& text)
{
    const int open = text.FindStringIndex("<t:", 0);
    if (open < 0)
    {
        return 0.0f;
    }
    // The '>' is searched only behind the tag's start, so markup in front does not matter. For
    // "<Next><t:2.5>" the rest is "2.5>", its '>' is at 3, and the result is 2.5. A tag that is
    // unclosed or empty gives 0, which callers treat as no wait.
    const zString rest = text.ExtractRange(open + 3, text.Length() - open - 3);
    const int close = rest.FindCharIndex('>', 0);
    if (close <= 0)
    {
        return 0.0f;
    }
    return LeadingNumber(rest.ExtractRange(0, close));
}

//------------------------------------------------------------------------------
bool VekDialogUIEmbedded2::HasNextMarker(const zString& text)
{
    // Two spellings are accepted; another one, such as "<NEXT>", is not a marker and is shown as
    // text.
    return (text.FindStringIndex("<Next>", 0) >= 0) || (text.FindStringIndex("<next>", 0) >= 0);
}

//------------------------------------------------------------------------------
//  Story data names the speakers: a name that matches no living character,
//  or several, or a thing that is no character, leaves the take without a
//  speaker (no colour, no talking) instead of stopping the game.
//------------------------------------------------------------------------------
Game::Entity* VekDialogUIEmbedded2::FindSpeaker(const zString& name) const
{
    if (name.IsEmpty())
    {
        return nullptr;
    }
    // "Player" is a reserved name for whoever the player controls now, and is not looked up among
    // the entities' names.
    if (name == "Player")
    {
        return Managers::VekPcManager::HasInstance() ? Managers::VekPcManager::Instance()->GetPcEntity() : nullptr;
    }
    if (!Managers::EntityManager::HasInstance())
    {
        return nullptr;
    }
    const zArray<Ptr<Game::Entity>> entities =
        Managers::EntityManager::Instance()->GetEntitiesByAttr(Attr::Attribute(Attr::Name, name), true, false);
    if (1 != entities.Size())
    {
        LogPrintf("VekDialogUIEmbedded2: the speaker '%s' names %d living characters, not one: no speaker\n",
                  name.Get(), entities.Size());
        return nullptr;
    }
    const zString& category = entities[0]->GetCategory();
    if ((category != "NPC") && (category != "PC"))
    {
        LogPrintf("VekDialogUIEmbedded2: the speaker '%s' is a '%s', not a character: no speaker\n", name.Get(),
                  category.Get());
        return nullptr;
    }
    return entities[0].get();
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::AddParticipant(Game::Entity* entity)
{
    z_assert2(entity, "s");
    for (int i = 0; i < this->participants.Size(); i++)
    {
        // A character who speaks in many takes is listed once and so gets a single CancelDialog at
        // the end.
        if (this->participants[i].get() == entity)
        {
            return;
        }
    }
    this->participants.Append(Ptr<Game::Entity>(entity));
}

//------------------------------------------------------------------------------
//  A take without a line is shown as one empty line: the bar reads the first
//  line's markup in every take.
//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::UpdateDialog()
{
    // All the lists are emptied before the manager is asked, so nothing of the previous take
    // survives the early return below. With no take lines, RunState stays in NextTake and plays
    // nothing.
    this->takeLines.Clear();
    this->takeLineTimes.Clear();
    this->responseTexts.Clear();
    this->responseTakeTexts.Clear();
    this->responseTakeTimes.Clear();
    this->responseSounds.Clear();
    this->responseChosenBefore.Clear();
    this->responseSpeakers.Clear();
    this->takeLineNoEsc.Clear();
    this->responseNoEsc.Clear();
    this->responseTakeNoEsc.Clear();
    this->takeSpeaker = "";
    this->takeSound = "";
    this->takeSpeakerEntity = nullptr;
    this->responseSpeakerEntity = nullptr;
    this->cannotSkip = false;

    Managers::VekDialogManager* manager = Managers::VekDialogManager::Instance();
    if (!manager->IsDialogActive())
    {
        LogPrintf("VekDialogUIEmbedded2: updated without an active dialog\n");
        return;
    }
    // The answer lists belong together by index: selectedResponse picks the text, the sound, the
    // time and the flags of one answer, so the manager has to give them in the same order and
    // length.
    this->takeLines = manager->GetTakeTexts();
    this->responseTexts = manager->GetResponseShortTexts();
    this->responseTakeTexts = manager->GetResponseTexts();
    this->takeSound = manager->GetTakeSound();
    this->responseSounds = manager->GetResponseSounds();
    this->responseChosenBefore = manager->GetResponseStates();
    this->takeSpeaker = manager->GetTakeSpeaker();
    this->responseSpeakers = manager->GetResponseSpeakers();
    if (this->takeLines.IsEmpty())
    {
        LogPrintf("VekDialogUIEmbedded2: a take of '%s' has no line: shown as an empty one\n",
                  this->takeSpeaker.Get());
        // PlayTake and RunState read element 0 of the take's lists without asking for their size,
        // so there has to be one line at least.
        this->takeLines.Append(zString());
    }

    for (int i = 0; i < this->takeLines.Size(); i++)
    {
        bool noEsc = false;
        zString time;
        // The markup is removed in place, and the flag and time are kept at the same index as the
        // line. PlayTake and RunState use those of the first line only, so a tag in a later line
        // is stripped without changing the timing.
        ApplyMarkup(this->takeLines[i], noEsc, time);
        this->takeLineNoEsc.Append(noEsc);
        this->takeLineTimes.Append(time);
    }
    for (int i = 0; i < this->responseTexts.Size(); i++)
    {
        bool noEsc = false;
        zString time;
        ApplyMarkup(this->responseTexts[i], noEsc, time);
        // The time of an answer's short text is dropped: while it is played, the length comes from
        // the full text, whose time is kept in the loop below.
        this->responseNoEsc.Append(noEsc);
    }
    for (int i = 0; i < this->responseTakeTexts.Size(); i++)
    {
        bool noEsc = false;
        zString time;
        ApplyMarkup(this->responseTakeTexts[i], noEsc, time);
        this->responseTakeNoEsc.Append(noEsc);
        this->responseTakeTimes.Append(time);
    }

    if (this->takeSpeaker.IsValid())
    {
        this->takeSpeakerEntity = this->FindSpeaker(this->takeSpeaker);
        if (this->takeSpeakerEntity.isvalid() && this->takeSpeakerEntity->HasAttr(Attr::TextColor))
        {
            this->takeColor = this->takeSpeakerEntity->GetVector4(Attr::TextColor);
        }
    }
    // The first answer's speaker stands for all of them: his colour is used for the list and for
    // the spoken answer, and he is the one who talks.
    if (!this->responseSpeakers.IsEmpty() && this->responseSpeakers[0].IsValid())
    {
        this->responseSpeakerEntity = this->FindSpeaker(this->responseSpeakers[0]);
        if (this->responseSpeakerEntity.isvalid() && this->responseSpeakerEntity->HasAttr(Attr::TextColor))
        {
            this->responseColor = this->responseSpeakerEntity->GetVector4(Attr::TextColor);
            this->responseTakeColor = this->responseColor;
        }
    }
    if (this->takeSpeakerEntity.isvalid())
    {
        this->AddParticipant(this->takeSpeakerEntity);
    }
    if (this->responseSpeakerEntity.isvalid())
    {
        this->AddParticipant(this->responseSpeakerEntity);
    }

    zString text;
    for (int i = 0; i < this->takeLines.Size(); i++)
    {
        this->takeLines[i].Utf8ToAnsi();
        // The lines become one text with single spaces between them: "Wait." and "Who are you?"
        // give "Wait. Who are you?".
        if (i > 0)
        {
            text.Append(" ");
        }
        text.Append(this->takeLines[i]);
    }
    for (int i = 0; i < this->responseTexts.Size(); i++)
    {
        this->responseTexts[i].Utf8ToAnsi();
    }
    for (int i = 0; i < this->responseTakeTexts.Size(); i++)
    {
        this->responseTakeTexts[i].Utf8ToAnsi();
    }
    // A new list starts at its top; a scroll position left from a longer list would show blank
    // labels.
    this->firstResponse = 0;
    // Stored before the early return, because PlayTake takes its markers and its style from this
    // text even when the bar is not drawn.
    this->takeText = text;
    if (!this->elementsFound)
    {
        return;
    }
    this->takeClient->SetText(text);
    this->takeClient->SetColor(this->takeColor);
    this->takeClient->OnRender();
    this->FillResponseLabels();
    this->reponseClient->SetColor(this->responseTakeColor);
    this->reponseClient->OnRender();
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::FillResponseLabels()
{
    if (!this->elementsFound)
    {
        return;
    }
    for (int i = 0; i < NumResponseLabels; i++)
    {
        const int index = this->firstResponse + i;
        // Labels behind the end of the list get an empty text, which wipes what the previous take
        // or scroll position left in them.
        this->responses[i]->SetText((index < this->responseTexts.Size()) ? this->responseTexts[index] : zString());
        this->responses[i]->SetColor(this->responseColor);
        this->responses[i]->OnRender();
    }
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::PlayTake(bool response)
{
    if (this->elementsFound)
    {
        this->takeClient->SetVisible(true);
        this->takeClient->SetColor(response ? this->responseTakeColor : this->takeColor);
    }
    // For an answer, selectedResponse must already be a valid index; RunState checks its range
    // before it calls here.
    zString sound = response ? this->responseSounds[this->selectedResponse] : this->takeSound;
    // The ending is removed once, and the same name then serves for playing the sound and for
    // asking its length.
    sound.Substitute(".wav", "");
    if (Managers::VekAudioManager::HasInstance() && sound.IsValid())
    {
        Managers::VekAudioManager::Instance()->PlaySound(DialogSounds, sound, 0.0f, 0);
    }
    const zString& text = this->takeText;
    // A text with the marker is not shown as a line. The zero timer lets the playing state end in
    // the next frame, so the dialog moves straight on.
    if (HasNextMarker(text))
    {
        this->StartTimer(0.0f);
        if (this->elementsFound)
        {
            this->takeClient->SetVisible(false);
        }
        return;
    }
    const zString& extra = response ? this->responseTakeTimes[this->selectedResponse] : this->takeLineTimes[0];
    // The line stands as long as its sound, plus the extra seconds of its time tag: a cue of 3.2
    // seconds with "<t:1.5>" gives 4.7. The wait is set even without an audio manager, so the
    // dialog keeps its pace in silence.
    this->StartTimer(float(VekOffUI::CueSeconds(sound)) + LeadingNumber(extra));
    const bool italic = text.FindStringIndex("<i>", 0) >= 0;
    if (this->elementsFound)
    {
        this->takeClient->GetTextRenderer()->SetItalic(italic);
    }
    // An italic line is shown and heard, but no character is made to talk for it.
    if (italic)
    {
        return;
    }
    Ptr<Game::Entity> speaker = response ? this->responseSpeakerEntity : this->takeSpeakerEntity;
    if (!speaker.isvalid())
    {
        return;
    }
    Properties::VekActorAnimationProperty* actorAnimProp = static_cast<Properties::VekActorAnimationProperty*>(
        speaker->FindProperty(Properties::VekActorAnimationProperty::RTTI));
    if (!actorAnimProp)
    {
        LogPrintf("VekDialogUIEmbedded2: the speaker '%s' cannot talk (no animation property)\n",
                  speaker->HasAttr(Attr::Name) ? speaker->GetString(Attr::Name).Get() : "?");
        return;
    }
    // The same speaker goes on from the take before, where EndSpeaking left him talking; he is
    // started again only if his animation has stopped in the meantime.
    if (speaker == this->lastTalkingEntity)
    {
        if (!actorAnimProp->IsTalking())
        {
            EntityMessage::Deliver(speaker, Message::SetTalking::Create());
        }
        return;
    }
    EntityMessage::Deliver(speaker, Message::SetTalking::Create());
    if (this->lastTalkingEntity.isvalid())
    {
        // The speaker left talking across a "<Next>" is silenced once somebody else has taken
        // over.
        EntityMessage::Deliver(this->lastTalkingEntity, Message::SetShutUp::Create());
    }
}

//------------------------------------------------------------------------------
bool VekDialogUIEmbedded2::AnswerHasNextMarker() const
{
    if (this->responseTexts.IsEmpty() || this->responseTakeTexts.IsEmpty())
    {
        return false;
    }
    // Only the first answer is looked at, and the marker counts in its short text or in its full
    // text.
    return HasNextMarker(this->responseTexts[0]) || HasNextMarker(this->responseTakeTexts[0]);
}

//------------------------------------------------------------------------------
//  The speaker goes on talking into the next take when it follows at once
//  ("<Next>"); otherwise he stops.
//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::EndSpeaking(bool goesOn, const Ptr<Game::Entity>& speaker)
{
    if (this->elementsFound)
    {
        this->takeClient->SetVisible(false);
    }
    // Stops the sound in both cases; when a take is skipped or ends early, the speech would
    // otherwise run into what follows.
    InterfaceAudio::StopSpeech();
    if (goesOn)
    {
        if (speaker.isvalid())
        {
            // Remembered instead of silenced: PlayTake compares the next speaker with this one,
            // and Close silences him if no further take comes.
            this->lastTalkingEntity = speaker;
        }
        return;
    }
    if (speaker.isvalid())
    {
        EntityMessage::Deliver(speaker, Message::SetShutUp::Create());
    }
    this->lastTalkingEntity = nullptr;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::EndTake()
{
    // What follows a take is its answer, so the marker is looked for there.
    this->EndSpeaking(this->AnswerHasNextMarker(), this->takeSpeakerEntity);
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::EndResponseTake()
{
    this->EndSpeaking(!this->takeLines.IsEmpty() && HasNextMarker(this->takeLines[0]), this->responseSpeakerEntity);
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::ShowResponses()
{
    if (!this->elementsFound)
    {
        return;
    }
    for (int i = 0; i < NumResponseLabels; i++)
    {
        // Assumes the list is at its top, as UpdateDialog leaves it; a label is shown when an
        // answer exists for it.
        this->responses[i]->SetVisible(i < this->responseTexts.Size());
    }
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::HideResponses()
{
    if (!this->elementsFound)
    {
        return;
    }
    for (int i = 0; i < NumResponseLabels; i++)
    {
        this->responses[i]->SetVisible(false);
    }
    this->scrollUp->SetVisible(false);
    this->scrollDn->SetVisible(false);
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::UpdateResponseHighlight()
{
    if (!this->elementsFound)
    {
        return;
    }
    const vector2 mouse = UI::Server::Instance()->GetMousePos();
    for (int i = 0; i < NumResponseLabels; i++)
    {
        const int index = this->firstResponse + i;
        // Labels without an answer are passed over and keep their colour; ShowResponses has left
        // them hidden.
        if (index >= this->responseTexts.Size())
        {
            continue;
        }
        // The mouse comes first, so an answer chosen before still turns to the hover colour while
        // it is pointed at.
        if (this->responses[i]->Inside(mouse))
        {
            this->responses[i]->SetColor(this->hoverColor);
        }
        else if ((index < this->responseChosenBefore.Size()) && this->responseChosenBefore[index])
        {
            this->responses[i]->SetColor(this->chosenBeforeColor);
        }
        else
        {
            this->responses[i]->SetColor(this->responseColor);
        }
    }
    // Each button shows only while its direction has more. With 3 labels and 5 answers, position 0
    // shows down only, 1 shows both and 2 shows up only.
    this->scrollUp->SetVisible(this->firstResponse > 0);
    this->scrollDn->SetVisible((this->firstResponse + NumResponseLabels) < this->responseTexts.Size());
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::ScrollUp()
{
    if (this->firstResponse < 1)
    {
        return;
    }
    // The labels stay where they are and the texts move through them, so they are refilled after
    // each step.
    this->firstResponse--;
    this->FillResponseLabels();
}

//------------------------------------------------------------------------------
//  The list never moves past its last page: the last answer stays in the
//  last label.
//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::ScrollDown()
{
    // With 3 labels and 5 answers the position stops at 2, because 2 + 3 reaches 5 and the fifth
    // answer is in the last label.
    if ((this->firstResponse + NumResponseLabels) >= this->responseTexts.Size())
    {
        return;
    }
    this->firstResponse++;
    this->FillResponseLabels();
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::SelectResponseUnderMouse()
{
    // A click counts as an answer only while a choice is awaited, so clicks during a take or a
    // pause select nothing.
    if (!this->IsOpen() || !this->elementsFound || (WaitingForChoice != this->dialogState))
    {
        return;
    }
    const vector2 mouse = UI::Server::Instance()->GetMousePos();
    for (int i = 0; i < NumResponseLabels; i++)
    {
        // The second test keeps a click on an empty label from selecting an index behind the end
        // of the list.
        if (this->responses[i]->Inside(mouse) && ((this->firstResponse + i) < this->responseTexts.Size()))
        {
            // The index is that of the whole list: with the list scrolled by 2, a click on the
            // second label selects answer 3, counted from 0.
            this->selectedResponse = this->firstResponse + i;
            this->HideResponses();
            this->dialogState = ResponseChosen;
            InterfaceAudio::StopSpeech();
            return;
        }
    }
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::SkipTake()
{
    if (!this->IsOpen())
    {
        return;
    }
    this->skipAllowed = false;
    this->lastSkipTime = Now();
    // Stopping the timer is the whole skip: the waiting state sees it in the next RunState and
    // ends the take the normal way, so the speaker is silenced and the choice is sent as usual.
    this->timerRunning = false;
    InterfaceAudio::StopSpeech();
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::OnEvent(Event* e)
{
    z_assert2(e, "e");
    const zString& name = e->GetEventName();
    if (name == "Scroll_Dn")
    {
        this->ScrollDown();
    }
    else if (name == "Scroll_Up")
    {
        this->ScrollUp();
    }
}

//------------------------------------------------------------------------------
bool VekDialogUIEmbedded2::HandleInput(const Input2::InputEvent& inputEvent)
{
    using Input2::InputEvent;
    // the bar may close under its own handling
    Ptr<VekDialogUIEmbedded2> keep(this);
    bool taken = Window::HandleInput(inputEvent);
    if (!this->IsOpen())
    {
        return taken;
    }
    switch (inputEvent.GetType())
    {
        case InputEvent::MouseButtonDown:
            if (InputEvent::LeftButton == inputEvent.GetButton())
            {
                // The click counts as taken only if it changed the state, which means an answer
                // was selected; other clicks are left to whoever comes next.
                const int before = this->dialogState;
                this->SelectResponseUnderMouse();
                taken = taken || (before != this->dialogState);
            }
            else if (InputEvent::RightButton == inputEvent.GetButton())
            {
                // The flag goes down with every skip and during lines marked "<NoESC>"; OnFrame
                // raises it again.
                if (!CutscenePlaying() && this->skipAllowed)
                {
                    this->SkipTake();
                    taken = true;
                }
            }
            break;
        case InputEvent::MouseWheelForward:
            // The wheel scrolls only during an active dialog, and it does not mark the event as
            // taken.
            if (Managers::VekDialogManager::HasInstance() && Managers::VekDialogManager::Instance()->IsDialogActive())
            {
                this->ScrollDown();
            }
            break;
        case InputEvent::MouseWheelBackward:
            if (Managers::VekDialogManager::HasInstance() && Managers::VekDialogManager::Instance()->IsDialogActive())
            {
                this->ScrollUp();
            }
            break;
        default:
            break;
    }
    return taken;
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::SendToManager(Message::Msg* msg)
{
    Ptr<Message::Msg> keep(msg);
    z_assert2(this->parent.isvalid(), "this->parent");
    // Held for the length of the call, because the receiver may end the dialog and make this bar
    // drop its parent while the message is still being handled.
    Ptr<DialogUI> owner = this->parent;
    owner->GetReceiver()->HandleMessage(msg);
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::SendChoice()
{
    Ptr<Message::ChooseResponse> choice = Message::ChooseResponse::Create();
    choice->SetResponseIndex(this->selectedResponse);
    this->SendToManager(choice);
}

//------------------------------------------------------------------------------
//  The frame's state machine. A state "waits" while the timer runs. Sending
//  a choice or a cancel lets the dialog manager answer at once: it updates
//  this bar with the next take, or closes it.
//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::RunState()
{
    switch (this->dialogState)
    {
        case Opened:
            this->cannotSkip = false;
            this->dialogState = ShortPause;
            // RunState comes after UpdateTimer in a frame, so a wait started here is first tested
            // in the next one.
            this->StartTimer(OpeningPause);
            this->lastTalkingEntity = nullptr;
            break;
        case ShortPause:
            if (!this->timerRunning)
            {
                this->dialogState = NextTake;
            }
            break;
        case NextTake:
        {
            // Without a take there is nothing to play; the state stays until UpdateDialog brings
            // lines or Close ends it.
            if (this->takeLines.IsEmpty())
            {
                break;
            }
            this->cannotSkip = this->takeLineNoEsc[0];
            if (this->cannotSkip)
            {
                this->skipAllowed = false;
            }
            // A take with the marker is passed over without being shown or played. Its time tag,
            // if any, becomes a silent pause: "<Next><t:2.5>" waits 2.5 seconds and then goes on
            // to the answers.
            if (HasNextMarker(this->takeLines[0]))
            {
                const float t = ParseTimeTag(this->takeLines[0]);
                this->dialogState = TakeEnded;
                this->EndTake();
                if (t > 0.0f)
                {
                    this->dialogState = WaitAfterNextTake;
                    this->StartTimer(t);
                }
            }
            else if (!this->timerRunning)
            {
                this->dialogState = TakePlaying;
                this->PlayTake(false);
            }
            break;
        }
        case TakePlaying:
            if (!this->timerRunning)
            {
                this->dialogState = TakeEnded;
                this->EndTake();
            }
            break;
        case TakeEnded:
            // The state for several answers is assumed first; the cases of one answer and of none
            // replace it below.
            this->dialogState = WaitingForChoice;
            this->ShowResponses();
            // A single answer needs no choice: it is taken for the player and played like a
            // clicked one.
            if (1 == this->responseTexts.Size())
            {
                this->HideResponses();
                this->selectedResponse = 0;
                this->dialogState = ResponseChosen;
                if (this->AnswerHasNextMarker())
                {
                    // Read before SendChoice, since the manager may replace these texts with the
                    // next take's during that call.
                    const float t = ParseTimeTag(this->responseTexts[0]);
                    if (t > 0.0f)
                    {
                        this->dialogState = WaitAfterAutoResponse;
                        this->StartTimer(t);
                    }
                    else
                    {
                        this->dialogState = NextTake;
                    }
                    // An answer with the marker is reported without being played. The next state
                    // is already set, so if the manager closes the bar in this call, the Idle that
                    // Close sets is not overwritten.
                    this->SendChoice();
                }
            }
            else if (this->responseTexts.IsEmpty())
            {
                this->HideResponses();
                this->selectedResponse = 0;
                this->dialogState = Idle;
                // No answers means the dialog is over. The participants are told first and their
                // list is empty afterwards, so when the manager closes the bar in the next call
                // they are not told again.
                this->CancelParticipants();
                this->SendToManager(Message::CancelDialog::Create());
                // If the manager has closed the bar in the call above, Close has already silenced
                // this speaker and the reference is empty.
                if (this->lastTalkingEntity.isvalid())
                {
                    Ptr<Game::Entity> last = this->lastTalkingEntity;
                    this->lastTalkingEntity = nullptr;
                    EntityMessage::Deliver(last, Message::SetShutUp::Create());
                }
            }
            break;
        case WaitingForChoice:
            this->UpdateResponseHighlight();
            break;
        case ResponseChosen:
            // After a click the timer is normally at rest. The range check keeps an unset or
            // outdated index from reaching the answer lists.
            if (!this->timerRunning && (this->selectedResponse >= 0) &&
                (this->selectedResponse < this->responseTakeTexts.Size()))
            {
                // PlayTake works on takeText, so the answer's full text has to replace the take's
                // line before it is called.
                this->takeText = this->responseTakeTexts[this->selectedResponse];
                if (this->elementsFound)
                {
                    this->takeClient->SetText(this->takeText);
                }
                this->dialogState = ResponsePlaying;
                // "<NoESC>" in either the short or the full text protects the answer. The click on
                // the short text is not affected, only skipping while the answer is spoken.
                this->cannotSkip = this->responseNoEsc[this->selectedResponse] ||
                                   this->responseTakeNoEsc[this->selectedResponse];
                if (this->cannotSkip)
                {
                    this->skipAllowed = false;
                }
                this->PlayTake(true);
            }
            break;
        case ResponsePlaying:
            if (!this->timerRunning)
            {
                this->dialogState = NextTake;
                // Comes before SendChoice, because the manager may answer with an UpdateDialog
                // that replaces the response speaker; the wrong character would then be silenced.
                this->EndResponseTake();
                this->SendChoice();
            }
            break;
        case WaitAfterAutoResponse:
            if (!this->timerRunning)
            {
                this->dialogState = NextTake;
            }
            break;
        case WaitAfterNextTake:
            if (!this->timerRunning)
            {
                // The take was already ended when the pause began, so EndTake is not called again.
                this->dialogState = TakeEnded;
            }
            break;
        default:
            break;
    }
}

//------------------------------------------------------------------------------
void VekDialogUIEmbedded2::OnFrame()
{
    // the dialog manager may close the bar, or let go of it, from the state machine
    Ptr<VekDialogUIEmbedded2> keep(this);
    // A skip is allowed again only once the clock has moved on, so several clicks within one frame
    // skip a single take: after a skip at 12.00, a frame at 12.02 allows the next. During a line
    // marked "<NoESC>" the flag stays down until cannotSkip is cleared.
    if (!this->skipAllowed && !this->cannotSkip && ((Now() - this->lastSkipTime) > 0.0))
    {
        this->skipAllowed = true;
    }
    const bool cutscene = CutscenePlaying() && !Managers::VekCutsceneManager::Instance()->IsCutscenePaused();
    // A running cutscene holds the dialog: neither the timer nor the state is looked at. A paused
    // one does not hold it.
    if (!cutscene)
    {
        this->UpdateTimer();
        this->RunState();
    }
    // Asked after the state machine, which may have closed the window; a dialog that runs undrawn
    // has no window to update.
    if (Window::IsOpen())
    {
        Window::OnFrame();
    }
}
}
