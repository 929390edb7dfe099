/*
 * Turns the messages an entity receives into short text lines that a test can compare with a list
 * of strings. Being() attaches a BeingProperty to each entity it makes and points it at the
 * fixture's one list, so the messages of several beings stand there in the order they arrived. Two
 * kinds of message are questions: they are answered from tables in the property and leave no line.
 * A test reaches those tables through the fixture's map of properties and must fill them before
 * the question is asked. Derived fixtures call the base SetUp before they make beings.
 */
#pragma once
// The game world of the walking and turning tests: a system clock beside the game clock, a
// recording console, the input and player-character managers, and a being property that notes
// the movement messages its entity hears, takes every Message::SetTransform into "Transform" and
// answers Message::GetCurrentAnimStateOf from a table (the state's own name when not listed).
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actions/behaviour/setrunning.h"
#include "actions/character/domoveto.h"
#include "actions/character/doturnto.h"
#include "actions/walkpath.h"
#include "msg/behaviour/gotoposition.h"
#include "actions/behaviour/setwalking.h"
#include "attr/frameworkattributes.h"
#include "game/systemtimesource.h"
#include "gameworld.h"
#include "managers/input/vekinputmanager.h"
#include "managers/player/vekpcmanager.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxsetanimation.h"
#include "message/movegoto.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"
#include "message/settransform.h"
#include "msg/behaviour/actionstop.h"
#include "msg/behaviour/getcurrentanimstateof.h"
#include "msg/behaviour/playstepsound.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "msg/behaviour/stopstepsound.h"
#include "quietsystemclock.h"
#include "recordingconsole.h"

namespace gametest
{
// Stands in for the properties that would really move and animate a being: apart from storing a
// transform, it only notes or answers. It borrows the list it writes to, so the list must outlive
// it.
class BeingProperty : public Game::Property
{
public:
    // The list is set before the property is handed out, as HandleMessage uses it unchecked.
    // OnCreated() is called by hand because new runs only the constructor.
    static BeingProperty* Make(std::vector<std::string>* heard)
    {
        BeingProperty* prop = new BeingProperty;
        prop->heard = heard;
        prop->OnCreated();
        return prop;
    }
    // The class has no type information of its own, so code asking for it sees a plain
    // Game::Property.
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    // the speeds, running and the player's "MoveState" (true)
    void SetupDefaultAttributes() override
    {
        // Being() later gives values to the three speeds and MoveState; Running keeps its default
        // until a test or an action sets it.
        Game::Property::SetupDefaultAttributes();
        Game::Entity* e = this->GetEntity();
        e->AddAttr(Attr::WalkSpeed);
        e->AddAttr(Attr::RunSpeed);
        e->AddAttr(Attr::MaxVelocity);
        e->AddAttr(Attr::Running);
        e->AddAttr(Attr::MoveState);
    }
    void SetupAcceptedMessages() override
    {
        // Every id listed here needs its own branch in HandleMessage, except
        // GetCurrentAnimStateOf, which the final else takes. An id added only here would be cast
        // to that class wrongly.
        for (const Message::Id* id :
             {&Message::MoveGoto::Id, &Message::MoveStop::Id, &Message::SetTransform::Id,
              &Message::MoveSetVelocity::Id, &Message::GfxSetAnimation::Id, &Message::PlayStepSound::Id,
              &Message::StopStepSound::Id, &Message::SetStartBaseBlending::Id, &Message::SetStopBaseBlending::Id,
              &Message::GetCurrentAnimStateOf::Id, &Message::GfxGetAnimationInfo::Id, &Message::GotoPosition::Id,
              &Actions::DoMoveTo::Id, &Actions::DoTurnTo::Id, &Actions::WalkPath::Id, &Message::ActionStop::Id,
              &Message::MoveTurn::Id})
        {
            this->RegisterMessage(*id);
        }
    }
    // Finds the message's kind by its id and formats one line, which is stored at the end. The
    // branches that answer a question return early and so skip the storing.
    void HandleMessage(Message::Msg* msg) override
    {
        // snprintf cuts a longer line at 159 characters and still ends it properly.
        char line[160];
        if (msg->CheckId(Message::MoveGoto::Id))
        {
            // A goal of (3, 0, -2) with distance 0.5 is noted as "MoveGoto 3.00 0.00 -2.00
            // dist=0.50"; tests must write their expected numbers with two decimals.
            auto* m = static_cast<Message::MoveGoto*>(msg);
            snprintf(line, sizeof(line), "MoveGoto %.2f %.2f %.2f dist=%.2f", m->position.x, m->position.y,
                     m->position.z, m->distance);
        }
        else if (msg->CheckId(Message::GotoPosition::Id))
        {
            auto* m = static_cast<Message::GotoPosition*>(msg);
            snprintf(line, sizeof(line), "GotoPosition %.2f %.2f %.2f dist=%.2f stopmove=%d fast=%d additive=%d keep=%d",
                     m->position.x, m->position.y, m->position.z, m->distance, m->stopmove, m->fast, m->additive,
                     m->keep);
        }
        else if (msg->CheckId(Actions::DoMoveTo::Id))
        {
            // Actions are messages too, so one sent to the entity arrives here like any other. The
            // target entity must be set, since its name is read without a check; the same holds
            // for DoTurnTo below.
            auto* a = static_cast<Actions::DoMoveTo*>(msg);
            snprintf(line, sizeof(line), "DoMoveTo to=%s set=%d %.2f %.2f %.2f dist=%.2f fast=%d follow=%d",
                     a->GetTargetEntity()->GetString(Attr::Name).Get(), a->IsPositionSet(), a->GetPosition().x,
                     a->GetPosition().y, a->GetPosition().z, a->GetDistance(), a->GetFast(), a->GetFollow());
        }
        else if (msg->CheckId(Actions::DoTurnTo::Id))
        {
            auto* a = static_cast<Actions::DoTurnTo*>(msg);
            snprintf(line, sizeof(line), "DoTurnTo to=%s", a->GetTargetEntity()->GetString(Attr::Name).Get());
        }
        else if (msg->CheckId(Actions::WalkPath::Id))
        {
            snprintf(line, sizeof(line), "WalkPath");
        }
        else if (msg->CheckId(Message::MoveTurn::Id))
        {
            const vector3 d = static_cast<Message::MoveTurn*>(msg)->GetDirection();
            snprintf(line, sizeof(line), "MoveTurn %.2f %.2f %.2f", d.x, d.y, d.z);
        }
        else if (msg->CheckId(Message::ActionStop::Id))
        {
            snprintf(line, sizeof(line), "ActionStop");
        }
        else if (msg->CheckId(Message::MoveStop::Id))
        {
            snprintf(line, sizeof(line), "MoveStop");
        }
        else if (msg->CheckId(Message::SetTransform::Id))
        {
            const matrix44& m = static_cast<Message::SetTransform*>(msg)->GetMatrix();
            // Storing the matrix makes the move visible to whoever reads the attribute next;
            // without it the being would hear the message and stay where it was.
            this->GetEntity()->SetMatrix44(Attr::Transform, m);
            snprintf(line, sizeof(line), "SetTransform");
        }
        else if (msg->CheckId(Message::MoveSetVelocity::Id))
        {
            // The velocity is a share of the top speed: with the values from Being(), walking
            // gives 0.50 and running 1.00.
            snprintf(line, sizeof(line), "MoveSetVelocity %.2f",
                     static_cast<Message::MoveSetVelocity*>(msg)->GetRelVelocity());
        }
        else if (msg->CheckId(Message::GfxSetAnimation::Id))
        {
            snprintf(line, sizeof(line), "GfxSetAnimation %s",
                     static_cast<Message::GfxSetAnimation*>(msg)->GetOverlayAnimation().Get());
        }
        else if (msg->CheckId(Message::PlayStepSound::Id))
        {
            snprintf(line, sizeof(line), "PlayStepSound %s",
                     static_cast<Message::PlayStepSound*>(msg)->animation.Get());
        }
        else if (msg->CheckId(Message::StopStepSound::Id))
        {
            snprintf(line, sizeof(line), "StopStepSound");
        }
        else if (msg->CheckId(Message::SetStartBaseBlending::Id))
        {
            snprintf(line, sizeof(line), "SetStartBaseBlending");
        }
        else if (msg->CheckId(Message::SetStopBaseBlending::Id))
        {
            snprintf(line, sizeof(line), "SetStopBaseBlending");
        }
        else if (msg->CheckId(Message::GfxGetAnimationInfo::Id))
        {
            // For a clip that is not listed the message goes back untouched, so the asker keeps
            // whatever time it held before.
            auto* ask = static_cast<Message::GfxGetAnimationInfo*>(msg);
            auto it = this->durations.find(ask->GetAnimName().Get());
            if (it != this->durations.end())
            {
                ask->SetTime0(it->second);
            }
            return;
        }
        else
        {
            // Whatever matched no branch above is taken for this question, and the cast is not
            // checked. With clips["Idle"] = "Sit", asking for "Idle" gives "Sit", while an
            // unlisted "Walk" gives "Walk".
            auto* m = static_cast<Message::GetCurrentAnimStateOf*>(msg);
            auto it = this->clips.find(m->GetState().Get());
            m->SetCurrent(it == this->clips.end() ? m->GetState() : zString(it->second.c_str()));
            return;   // questions are not noted: every preparation asks the same seven
        }
        this->heard->push_back(line);
    }

    // Not owned; Make() points it at the caller's list.
    std::vector<std::string>* heard = nullptr;
    // From the state asked for to the name given in answer.
    std::map<std::string, std::string> clips;
    // clip lengths the being's graphics give; a clip not listed is not answered (no graphics)
    std::map<std::string, double> durations;
};

// Adds to the plain game world what movement actions use, and keeps everything the beings heard in
// one place.
class MovementWorldTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        // The base world has to stand before the clock, the console and the managers are added to
        // it.
        GameWorldTest::SetUp();
        this->systemClock = new QuietSystemClock;
        this->console = new RecordingConsole;
        this->input = Managers::VekInputManager::Create();
        this->pcs = Managers::VekPcManager::Create();
    }
    void TearDown() override
    {
        // Let go in the reverse order of SetUp, and before the base class takes the world down.
        this->pcs = 0;
        this->input = 0;
        this->console = 0;
        this->systemClock = 0;
        GameWorldTest::TearDown();
    }

    // a named being at the position with the being property, walk speed 1 of top speed 2
    Ptr<Game::Entity> Being(const char* name, float x, float y, float z, std::vector<Game::Property*> more = {})
    {
        BeingProperty* prop = BeingProperty::Make(&this->heard);
        // A second being of the same name replaces the first one's entry, so the map then reaches
        // only the later property, though both beings go on noting messages.
        this->props[name] = prop;
        // The being property goes in front of those the caller passes, so it is the first in the
        // list given to Named().
        more.insert(more.begin(), prop);
        Ptr<Game::Entity> being = this->Named(name, more);
        // The values are set after Named() because the speed attributes come from the property's
        // SetupDefaultAttributes.
        being->SetMatrix44(Attr::Transform, At(x, y, z));
        being->SetFloat(Attr::WalkSpeed, 1.0f);
        being->SetFloat(Attr::RunSpeed, 2.0f);
        being->SetFloat(Attr::MaxVelocity, 2.0f);
        being->SetBool(Attr::MoveState, true);
        return being;
    }
    // Writes the attribute directly, so the entity hears no SetTransform and the list of messages
    // stays as it was.
    static void Place(Game::Entity* entity, float x, float y, float z) { entity->SetMatrix44(Attr::Transform, At(x, y, z)); }
    // system time passes by the seconds
    void Tick(double seconds) { this->systemClock->UpdateTime(seconds); }

    // Shared by all beings of the test. The lines do not say who heard them.
    std::vector<std::string> heard;
    // Plain pointers that keep nothing alive: use an entry only while its being still exists.
    std::map<std::string, BeingProperty*> props;   // by being name
    Ptr<Game::SystemTimeSource> systemClock;
    Ptr<RecordingConsole> console;
    Ptr<Managers::VekInputManager> input;
    Ptr<Managers::VekPcManager> pcs;
};
}
