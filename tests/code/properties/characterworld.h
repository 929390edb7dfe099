#pragma once
// The world of the character property tests: the game world with a system clock the test
// advances (without the servers it would feed), the user interaction for the game state, and
// characters whose recorder notes the animation and step messages they hear and answers which
// base and overlay animation play. The animation property's clips and the step property's clips and sounds come
// from tables the test fills instead of the animation table and the audio manager.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actions/behaviour/setrunning.h"
#include "actions/behaviour/setwalking.h"
#include "attr/frameworkattributes.h"
#include "game/systemtimesource.h"
#include "gameworld.h"
#include "quietsystemclock.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "message/gfxaddattachment.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxhasattachment.h"
#include "message/gfxremattachment.h"
#include "message/gfxsetanimation.h"
#include "message/gfxshowattachment.h"
#include "properties/item/characterlightproperty.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/stopstepsound.h"
#include "properties/audio/groundtypesoundproperty.h"
#include "properties/character/vekactoranimationproperty.h"

namespace charactertest
{
using Strings = std::vector<std::string>;

// notes "GfxSetAnimation base=.. overlay=.. fade=.. stop=..", "PlayStepSound <clip> walk|run",
// "StopStepSound", the attachment messages ("GfxAddAttachment <joint> <resource or light>",
// "GfxShowAttachment", "GfxRemAttachment <joint> <resource or light>"). Like the actor graphics
// property it keeps the base and overlay animation it was last given (a stop clears the overlay)
// and answers Message::GfxGetActiveAnimation with them: the flag set asks for the base; a test
// may set overlayPlaying itself (an overlay of the story, or one that has ended). Answers
// Message::GfxHasAttachment with hasAttachment.
class Recorder : public Game::Property
{
public:
    static Recorder* Make(Strings* heard)
    {
        Recorder* prop = new Recorder;
        prop->heard = heard;
        prop->OnCreated();
        return prop;
    }
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    // what a character row has: its animation set and its speeds
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        Game::Entity* e = this->GetEntity();
        for (const Attr::AttrId& id : {Attr::AttrId(Attr::AnimSet), Attr::AttrId(Attr::Moving),
                                      Attr::AttrId(Attr::RelVelocity), Attr::AttrId(Attr::WalkSpeed),
                                      Attr::AttrId(Attr::RunSpeed), Attr::AttrId(Attr::MaxVelocity),
                                      Attr::AttrId(Attr::LightAttachment), Attr::AttrId(Attr::PlayStepSound),
                                      Attr::AttrId(Attr::GroundTypeName)})
        {
            e->AddAttr(id);
        }
    }
    void SetupAcceptedMessages() override
    {
        for (const Message::Id* id : {&Message::GfxSetAnimation::Id, &Message::GfxGetActiveAnimation::Id,
                                      &Message::PlayStepSound::Id, &Message::StopStepSound::Id,
                                      &Message::GfxAddAttachment::Id, &Message::GfxHasAttachment::Id,
                                      &Message::GfxShowAttachment::Id, &Message::GfxRemAttachment::Id})
        {
            this->RegisterMessage(*id);
        }
    }
    void HandleMessage(Message::Msg* msg) override
    {
        char line[200];
        if (msg->CheckId(Message::GfxGetActiveAnimation::Id))
        {
            auto* ask = static_cast<Message::GfxGetActiveAnimation*>(msg);
            ask->SetAnimation(ask->GetBase() ? this->basePlaying : this->overlayPlaying);
            return;
        }
        if (msg->CheckId(Message::GfxHasAttachment::Id))
        {
            static_cast<Message::GfxHasAttachment*>(msg)->SetHasAttachment(this->hasAttachment);
            return;
        }
        if (msg->CheckId(Message::GfxAddAttachment::Id))
        {
            auto* m = static_cast<Message::GfxAddAttachment*>(msg);
            snprintf(line, sizeof(line), "GfxAddAttachment %s %s", m->GetJointName().Get(),
                     m->GetResName().IsValid() ? m->GetResName().Get()
                                               : (m->GetGraphicsEntity().isvalid() ? "<entity>" : "<none>"));
            this->heard->push_back(line);
            return;
        }
        if (msg->CheckId(Message::GfxRemAttachment::Id))
        {
            auto* m = static_cast<Message::GfxRemAttachment*>(msg);
            snprintf(line, sizeof(line), "GfxRemAttachment %s %s", m->GetJointName().Get(),
                     m->GetResName().IsValid() ? m->GetResName().Get()
                                               : (m->GetGraphicsEntity().isvalid() ? "<entity>" : ""));
            this->heard->push_back(line);
            return;
        }
        if (msg->CheckId(Message::GfxShowAttachment::Id))
        {
            this->heard->push_back("GfxShowAttachment");
            return;
        }
        if (msg->CheckId(Message::GfxSetAnimation::Id))
        {
            auto* m = static_cast<Message::GfxSetAnimation*>(msg);
            snprintf(line, sizeof(line), "GfxSetAnimation base=%s overlay=%s fade=%.2f stop=%d",
                     m->GetBaseAnimation().Get(), m->GetOverlayAnimation().Get(), m->GetFadeTime(),
                     m->GetStopOverlayAnimation());
            // in the graphics property's order: the base, the overlay's stop, the new overlay
            if (m->GetBaseAnimation().IsValid())
            {
                this->basePlaying = m->GetBaseAnimation();
            }
            if (m->GetStopOverlayAnimation())
            {
                this->overlayPlaying = zString();
            }
            if (m->GetOverlayAnimation().IsValid())
            {
                this->overlayPlaying = m->GetOverlayAnimation();
            }
        }
        else if (msg->CheckId(Message::PlayStepSound::Id))
        {
            auto* m = static_cast<Message::PlayStepSound*>(msg);
            snprintf(line, sizeof(line), "PlayStepSound %s %s", m->animation.Get(), m->walking ? "walk" : "run");
        }
        else
        {
            snprintf(line, sizeof(line), "StopStepSound");
        }
        this->heard->push_back(line);
    }

    Strings* heard = nullptr;
    zString basePlaying;
    zString overlayPlaying;
    bool hasAttachment = true;
};

// the animation property with clip lengths and fade times from a table (2 s and 0.5 s for clips
// it does not list)
class TableAnimationProperty : public Properties::VekActorAnimationProperty
{
public:
    static TableAnimationProperty* Make()
    {
        TableAnimationProperty* prop = new TableAnimationProperty;
        prop->OnCreated();
        return prop;
    }
    std::map<std::string, std::pair<double, double>> clips;

protected:
    ClipInfo LookUpClip(const zString& name) const override
    {
        ClipInfo info;
        info.duration = 2.0;
        info.fadeTime = 0.5;
        auto it = this->clips.find(name.Get());
        if (it != this->clips.end())
        {
            info.duration = it->second.first;
            info.fadeTime = it->second.second;
        }
        return info;
    }
};

// the step property over a ground type the test sets (none while empty), playing into a list
// ("<cue>" or "<cue> +0.10" for a late one); animation names are their own clips
class TableStepProperty : public Properties::GroundTypeSoundProperty
{
public:
    static TableStepProperty* Make(Strings* played)
    {
        TableStepProperty* prop = new TableStepProperty;
        prop->played = played;
        prop->OnCreated();
        return prop;
    }
    Game::Entity* GetGroundEntity() const override { return this->ground.get_unsafe(); }

    Ptr<Game::Entity> ground;
    Strings* played = nullptr;

protected:
    zString ResolveClip(const zString& animation) const override { return animation; }
    void PlayCue(const zString& cue, float delay) override
    {
        char line[120];
        if (delay > 0.0f)
        {
            snprintf(line, sizeof(line), "%s +%.2f", cue.Get(), delay);
        }
        else
        {
            snprintf(line, sizeof(line), "%s", cue.Get());
        }
        this->played->push_back(line);
    }
};

class CharacterWorldTest : public gametest::GameWorldTest
{
protected:
    void SetUp() override
    {
        gametest::GameWorldTest::SetUp();
        this->systemClock = new gametest::QuietSystemClock;
        this->cursor = Managers::MouseCursorManager::Create();
        this->ui = Managers::UserInteraction::Create();
    }
    void TearDown() override
    {
        // the alternatives are the program's: the next test reads its own world
        Properties::VekActorAnimationProperty::ClearAlternatives();
        Properties::VekActorAnimationProperty::SetRandomSource(nullptr);
        this->ui = 0;
        this->cursor = 0;
        this->systemClock = 0;
        gametest::GameWorldTest::TearDown();
    }

    // an attached live character of the category with the recorder and the further properties
    Ptr<Game::Entity> Character(const char* name, const char* category, const std::vector<Game::Property*>& more)
    {
        std::vector<Game::Property*> props = {Recorder::Make(&this->heard)};
        props.insert(props.end(), more.begin(), more.end());
        Ptr<Game::Entity> being = this->Named(name, props);
        // after activation: the category's attributes are those of the item table
        being->SetCategory(category);
        return being;
    }
    // system time passes by the seconds
    void Tick(double seconds) { this->systemClock->UpdateTime(seconds); }
    // the heard messages since the last call
    Strings Drain()
    {
        Strings out;
        out.swap(this->heard);
        return out;
    }

    Strings heard;
    Ptr<Game::SystemTimeSource> systemClock;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::UserInteraction> ui;
};
}
