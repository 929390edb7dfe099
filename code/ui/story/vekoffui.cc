#include "ui/story/vekoffui.h"

#include <algorithm>

#include "game/systemtimesource.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/story/vekoffmanager.h"
#include "ui/console.h"
#include "ui/interfaceaudio.h"
#include "ui/interfaceclock.h"
#include "ui/story/vekdialoguiembedded2.h"
#include "ui/server.h"
#include "ui/textlabel.h"

FOUNDATION_IMPLEMENT_CLASS(UI::VekOffUI, "UI::VekOffUI", UI::Window);

namespace UI
{
VekOffUI* VekOffUI::Singleton = 0;

namespace
{
const int SpeechSounds = 0;
const int EffectSounds = 1;
// how long a line without speech stays, and the text's first timer
const float LineSeconds = 5.0f;
// a text takes right clicks once it has been up this long
const double InputDelay = 1.0;
// the time to read a line: a second and a half to find it, and a second for every fifteen of
// its letters, slower than most read
const double ReadingStartSeconds = 1.5;
const double ReadLettersPerSecond = 15.0;
// the ring round every letter that keeps a line legible over a pale sky as over a dark wall
const vector4 OutlineColor(0.0f, 0.0f, 0.0f, 0.9f);

Managers::VekOffManager* Manager()
{
    return Managers::VekOffManager::HasInstance() ? Managers::VekOffManager::Instance() : nullptr;
}

// the text split at the separator, or whole when it has none; empty pieces dropped
zArray<zString> Split(const zString& text, char separator)
{
    if (text.FindCharIndex(separator, 0) < 0)
    {
        zArray<zString> whole;
        whole.Append(text);
        return whole;
    }
    const char separators[2] = {separator, 0};
    return text.Tokenize(separators);
}
}

//------------------------------------------------------------------------------
//  A cue the sound bank cannot measure would stop the game in the audio
//  manager's check: it takes no time instead.
//------------------------------------------------------------------------------
double VekOffUI::CueSeconds(const zString& cue)
{
    if (cue.IsEmpty() || (cue == "dummy") || !Managers::VekAudioManager::HasInstance())
    {
        return 0.0;
    }
    const float ms = Managers::VekAudioManager::Instance()->GetCueDuration(cue);
    if (ms < 0.0f)
    {
        LogPrintf("the sound '%s' has no known length: it takes no time\n", cue.Get());
        return 0.0;
    }
    return ms / 1000.0;
}

//------------------------------------------------------------------------------
//  A line goes with its speech, but a short cue (a sigh, the sample's
//  stand-in sounds) or one of no known length would take it off the screen
//  before it could be read, and the name of the thing under the mouse would
//  take its place: a line stays at least as long as it takes to read it,
//  however long it is. The dialog bar's lines are given as much by their
//  tags.
//------------------------------------------------------------------------------
double VekOffUI::ReadingSeconds(const zString& line)
{
    return ReadingStartSeconds + double(line.Length()) / ReadLettersPerSecond;
}

//------------------------------------------------------------------------------
zString VekOffUI::CurrentLineText() const
{
    return (this->currentLine < this->offTextLines.Size()) ? this->offTextLines[this->currentLine] : zString();
}

double VekOffUI::SpokenLineSeconds(const zString& line, const zString& cue, double extra)
{
    return std::max(CueSeconds(cue) + extra, ReadingSeconds(line));
}

double VekOffUI::SilentLineSeconds(const zString& line)
{
    return std::max(double(LineSeconds), ReadingSeconds(line));
}

double VekOffUI::ShownSeconds(const zString& line, const zString& cue, double delay)
{
    if (cue.IsEmpty() || (cue == "dummy"))
    {
        return SilentLineSeconds(line);
    }
    return std::max(delay, 0.0) + SpokenLineSeconds(line, cue, delay);
}

double VekOffUI::LineSecondsOf(const zString& cue, double extra) const
{
    return SpokenLineSeconds(this->CurrentLineText(), cue, extra);
}

double VekOffUI::SilentLineSeconds() const
{
    return SilentLineSeconds(this->CurrentLineText());
}

bool VekOffUI::IsCurrentLineSilent() const
{
    return (this->currentLine >= this->cueNames.Size()) || (this->cueNames[this->currentLine] == "dummy");
}

//------------------------------------------------------------------------------
VekOffUI::VekOffUI() :
    timerStart(0.0),
    timerDuration(0.0),
    lastFrameTime(0.0),
    timerRunning(true),
    currentLine(0),
    effectPlaying(false),
    effectEndTime(0.0),
    delayWaiting(false),
    delayEndTime(0.0),
    fontStyle("Italic"),
    fontSize(20),
    textColor(0.0f, 0.0f, 0.0f, 0.0f),
    typeFace("Arial"),
    elementsFound(false),
    acceptInput(false),
    open(false),
    lineShown(false)
{
    z_assert2(0 == Singleton, "0 == Singleton");
    Singleton = this;
    this->SetResourceName("gui/off");
}

//------------------------------------------------------------------------------
VekOffUI::~VekOffUI()
{
    if (this->IsOpen())
    {
        if (Managers::VekOffManager* manager = Manager())
        {
            manager->SetLookAtTextShowing(false);
        }
        this->Close();
    }
    z_assert2(0 != Singleton, "0 != Singleton");
    Singleton = 0;
}

//------------------------------------------------------------------------------
VekOffUI* VekOffUI::Instance()
{
    z_assert2(0 != Singleton, "0 != Singleton");
    return Singleton;
}

//------------------------------------------------------------------------------
bool VekOffUI::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool VekOffUI::IsOpen() const
{
    return this->open;
}

//------------------------------------------------------------------------------
bool VekOffUI::IsLineShown() const
{
    return this->open && this->lineShown;
}

//------------------------------------------------------------------------------
zString VekOffUI::GetShownText() const
{
    return this->IsLineShown() ? this->offTextLines[this->currentLine] : zString();
}

//------------------------------------------------------------------------------
void VekOffUI::SetLineShown(bool b)
{
    this->lineShown = b;
    if (this->elementsFound)
    {
        this->offTextLabel->SetVisible(b);
    }
}

//------------------------------------------------------------------------------
void VekOffUI::StartTimer(float seconds)
{
    this->timerStart = InterfaceClock::Now();
    this->lastFrameTime = this->timerStart;
    this->timerDuration = seconds;
    this->timerRunning = true;
}

//------------------------------------------------------------------------------
//  An open window shows the manager's new text: it is reopened without
//  telling the manager that its text went (it has just set the new one).
//------------------------------------------------------------------------------
void VekOffUI::Open()
{
    if (this->IsOpen())
    {
        this->open = false;
        if (Window::IsOpen())
        {
            Window::Close();
        }
        if (!this->cueNames.IsEmpty())
        {
            InterfaceAudio::StopSpeech();
        }
    }
    this->open = true;
    this->lineShown = false;
    this->acceptInput = false;
    this->SetChildrenOnlyHitTest(true);
    this->elementsFound = false;
    this->effectPlaying = false;
    this->delayWaiting = false;
    if (VekDialogUIEmbedded2::HasInstance() && VekDialogUIEmbedded2::Instance()->IsOpen())
    {
        VekDialogUIEmbedded2::Instance()->Close();
    }
    if (UI::Server::HasInstance())
    {
        Window::Open();
        Element* label = this->GetCanvas()->FindChildElement("off_client");
        this->offTextLabel = (label && label->IsA(TextLabel::RTTI)) ? static_cast<TextLabel*>(label) : nullptr;
        if (this->offTextLabel.isvalid())
        {
            this->offTextLabel->GetTextRenderer()->SetWordBreak(true);
            this->offTextLabel->GetTextRenderer()->SetOutlineColor(OutlineColor);
            this->offTextLabel->SetVisible(false);
            this->elementsFound = true;
        }
        else
        {
            // the texts still keep their time, undrawn, rather than stopping the game
            LogPrintf("VekOffUI: '%s' has no text label \"off_client\": the texts are not drawn\n",
                      this->GetResourceName().Get());
            Window::Close();
        }
    }
    if (Managers::VekOffManager* manager = Manager())
    {
        manager->SetLookAtTextShowing(false);
    }
    this->StartTimer(LineSeconds);
    this->TakeText();
}

//------------------------------------------------------------------------------
void VekOffUI::Close()
{
    this->open = false;
    if (Window::IsOpen())
    {
        Window::Close();
    }
    if (!this->cueNames.IsEmpty())
    {
        InterfaceAudio::StopSpeech();
        this->cueNames.Clear();
    }
    this->offTextLabel = nullptr;
    this->elementsFound = false;
    this->lineShown = false;
    this->effectPlaying = false;
    this->delayWaiting = false;
    this->timerRunning = false;
    if (Managers::VekOffManager* manager = Manager())
    {
        manager->ForgetText();
    }
}

//------------------------------------------------------------------------------
//  The manager's look comes as set; a record that names no size, colour or
//  font has had the manager's defaults filled in.
//------------------------------------------------------------------------------
void VekOffUI::TakeText()
{
    Managers::VekOffManager* manager = Manager();
    z_assert(manager);
    this->offTextLines.Clear();
    this->currentLine = 0;
    this->offTextLines = Split(manager->GetText(), '|');
    this->cueNames.Clear();
    if (manager->GetSoundId().IsValid())
    {
        this->cueNames = Split(manager->GetSoundId(), ';');
    }
    this->soundDelays.Clear();
    if (this->cueNames.IsEmpty())
    {
        this->soundDelays.Append("0.0");
    }
    else if (manager->GetSoundDelays().IsValid())
    {
        this->soundDelays = Split(manager->GetSoundDelays(), ';');
    }
    this->effectSound = manager->GetEffectSound();
    this->fontStyle = manager->GetTextStyle();
    this->fontSize = manager->GetTextSize();
    this->textColor = manager->GetTextColor();
    this->typeFace = manager->GetFont();

    if (this->elementsFound)
    {
        Util::TextRenderer* renderer = this->offTextLabel->GetTextRenderer();
        renderer->SetItalic(this->fontStyle == "Italic");
        renderer->SetFontHeight(this->fontSize);
        renderer->SetTypeFace(this->typeFace.IsValid() ? this->typeFace : zString());
        this->offTextLabel->SetColor(this->textColor);
        renderer->SetWeight(zFontDesc::Bold);
    }

    if (this->effectSound.IsValid() && (this->effectSound != "dummy"))
    {
        if (Managers::VekAudioManager::HasInstance())
        {
            Managers::VekAudioManager::Instance()->PlaySound(EffectSounds, this->effectSound, 0.0f, 0);
        }
        this->effectPlaying = true;
        this->effectEndTime = InterfaceClock::Now() + CueSeconds(this->effectSound);
    }
    else
    {
        this->ShowCurrentLine();
    }
}

//------------------------------------------------------------------------------
void VekOffUI::PlayCurrentCue(double extra)
{
    const zString& cue = this->cueNames[this->currentLine];
    if (Managers::VekAudioManager::HasInstance())
    {
        Managers::VekAudioManager::Instance()->PlaySound(SpeechSounds, cue, 0.0f, 0);
    }
    this->StartTimer(float(this->LineSecondsOf(cue, extra)));
}

//------------------------------------------------------------------------------
void VekOffUI::SpeakCurrentLine()
{
    if (this->soundDelays.IsEmpty())
    {
        this->PlayCurrentCue(0.0);
        return;
    }
    const double delay =
        (this->currentLine < this->soundDelays.Size()) ? this->soundDelays[this->currentLine].AsFloat() : 0.0;
    if (delay > 0.0)
    {
        this->delayWaiting = true;
        this->delayEndTime = InterfaceClock::Now() + delay;
        return;
    }
    this->PlayCurrentCue(delay);
}

//------------------------------------------------------------------------------
void VekOffUI::ShowCurrentLine()
{
    if (this->offTextLines.IsEmpty())
    {
        return;
    }
    this->lineShown = true;
    if (this->elementsFound)
    {
        this->offTextLabel->SetText(this->offTextLines[this->currentLine]);
        this->offTextLabel->OnRender();
        this->offTextLabel->SetVisible(true);
    }
    Managers::VekOffManager* manager = Manager();
    if (manager && (Managers::VekOffManager::LookAt == manager->GetTextKind()))
    {
        manager->SetLookAtTextShowing(true);
    }
    if (this->IsCurrentLineSilent())
    {
        // counted from now: an effect sound before the line has taken its time
        this->StartTimer(float(this->SilentLineSeconds()));
        return;
    }
    InterfaceAudio::StopSpeech();
    this->SpeakCurrentLine();
}

//------------------------------------------------------------------------------
void VekOffUI::EndText()
{
    if (Managers::VekOffManager* manager = Manager())
    {
        manager->TextDone();
    }
}

//------------------------------------------------------------------------------
void VekOffUI::NextLine()
{
    if (!this->cueNames.IsEmpty())
    {
        InterfaceAudio::StopSpeech();
    }
    this->currentLine++;
    if (this->currentLine >= this->offTextLines.Size())
    {
        this->EndText();
        this->Close();
        return;
    }
    if (this->elementsFound)
    {
        this->offTextLabel->SetText(this->offTextLines[this->currentLine]);
        this->offTextLabel->OnRender();
    }
    if (this->IsCurrentLineSilent())
    {
        this->StartTimer(float(this->SilentLineSeconds()));
    }
    else
    {
        this->SpeakCurrentLine();
    }
}

//------------------------------------------------------------------------------
//  A text of one line ends with its timer, the window stays open without
//  it; a longer one goes on to its next line.
//------------------------------------------------------------------------------
void VekOffUI::UpdateTimer()
{
    if (!this->timerRunning)
    {
        return;
    }
    const double elapsed = InterfaceClock::Now() - this->timerStart;
    if (elapsed >= InputDelay)
    {
        this->acceptInput = true;
    }
    if (elapsed < this->timerDuration)
    {
        return;
    }
    this->timerRunning = false;
    this->SetLineShown(false);
    if (this->offTextLines.Size() < 2)
    {
        this->EndText();
        return;
    }
    this->NextLine();
    if (!this->IsOpen())
    {
        return;
    }
    this->SetLineShown(true);
    Managers::VekOffManager* manager = Manager();
    if (manager && (Managers::VekOffManager::LookAt == manager->GetTextKind()))
    {
        manager->SetLookAtTextShowing(true);
    }
}

//------------------------------------------------------------------------------
bool VekOffUI::IsPictureCovered()
{
    return Managers::VekCameraManager::HasInstance() && Managers::VekCameraManager::Instance()->IsFading();
}

//------------------------------------------------------------------------------
//  A fade's window lies over every window opened before it, the line's
//  too: the time a fade covers the line is not counted as read (the story's
//  closing line comes as the picture brightens after the gate's scene, and
//  lost a second of its time to the fade).
//------------------------------------------------------------------------------
void VekOffUI::OnFrame()
{
    Ptr<VekOffUI> keep(this);
    const double now = InterfaceClock::Now();
    if (this->timerRunning && this->lineShown && IsPictureCovered())
    {
        this->timerStart += now - this->lastFrameTime;
    }
    this->lastFrameTime = now;
    if (this->effectPlaying)
    {
        if (now > this->effectEndTime)
        {
            this->effectPlaying = false;
            this->effectEndTime = 0.0;
            this->effectSound = "";
            this->ShowCurrentLine();
        }
    }
    else if (this->delayWaiting)
    {
        if (now > this->delayEndTime)
        {
            this->delayWaiting = false;
            this->delayEndTime = 0.0;
            if (!this->cueNames.IsEmpty() && (this->currentLine < this->cueNames.Size()))
            {
                const zString& cue = this->cueNames[this->currentLine];
                if (Managers::VekAudioManager::HasInstance())
                {
                    Managers::VekAudioManager::Instance()->PlaySound(SpeechSounds, cue, 0.0f, 0);
                }
                if (!this->soundDelays.IsEmpty())
                {
                    const double delay = (this->currentLine < this->soundDelays.Size())
                                             ? this->soundDelays[this->currentLine].AsFloat()
                                             : 0.0;
                    this->StartTimer(float(this->LineSecondsOf(cue, delay)));
                }
            }
            // the text's later lines speak without delay or extra time
            this->soundDelays.Clear();
        }
    }
    else
    {
        this->UpdateTimer();
    }
    if (Window::IsOpen())
    {
        Window::OnFrame();
    }
}

//------------------------------------------------------------------------------
//  A right click on nothing goes on; one on a thing, once the text is over,
//  closes the window and still reaches the game (a new look).
//------------------------------------------------------------------------------
bool VekOffUI::HandleInput(const Input2::InputEvent& inputEvent)
{
    using Input2::InputEvent;
    if (!this->IsOpen() || !this->acceptInput)
    {
        return false;
    }
    if ((InputEvent::MouseButtonUp != inputEvent.GetType()) || (InputEvent::RightButton != inputEvent.GetButton()))
    {
        return false;
    }
    Ptr<VekOffUI> keep(this);
    Managers::UserInteraction* interaction =
        Managers::UserInteraction::HasInstance() ? Managers::UserInteraction::Instance() : nullptr;
    const int state = interaction ? interaction->GetGameState() : int(Managers::UserInteraction::Normal);
    if (Managers::UserInteraction::ExamineItem == state)
    {
        return false;
    }
    if (!interaction || !interaction->GetEntityUnderMouse())
    {
        this->NextLine();
        return true;
    }
    Managers::VekOffManager* manager = Manager();
    if ((Managers::UserInteraction::Normal == state) && manager &&
        (Managers::VekOffManager::Nothing == manager->GetTextKind()))
    {
        this->SetLineShown(false);
        this->Close();
        if (Console::HasInstance())
        {
            Console::Instance()->Printf("HandleInputEvent: close the ui");
        }
    }
    return false;
}
}
