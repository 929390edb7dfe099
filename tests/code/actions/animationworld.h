#pragma once
// The world of the animation-script actions: the animation-script manager over a script of the
// flower bed ("Kneel": a pick-up that loops three times, its key hot spot at frame 50 and a dust
// hot spot at frame 0), the shelf's lamp taken off a hand ("Shelf") and their hot-spot data
// (console lines), the user interaction for the game
// state, a recording console, and beings whose property notes the animation messages they hear
// as "<what> [state=<game state>]", takes every Message::SetTransform into "Transform" and
// answers Message::GfxGetActiveAnimation as the actor graphics property does (the flag set asks
// for the base animation, basePlaying; cleared, for the overlay, overlayPlaying).
#include <cstdio>
#include <string>
#include <vector>

#include "actions/anim/setbaseanim.h"
#include "actions/character/doplugitem.h"
#include "actions/character/dounplugitem.h"
#include "attr/frameworkattributes.h"
#include "gameworld.h"
#include "managers/anim/vekanimscriptmanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxsetanimation.h"
#include "message/movestop.h"
#include "message/settransform.h"
#include "message/updatetransform.h"
#include "msg/behaviour/setstartbaseblending.h"
#include "msg/behaviour/setstopbaseblending.h"
#include "msg/behaviour/stopstepsound.h"
#include "properties/character/vekactoranimationproperty.h"
#include "recordingconsole.h"
#include "util/infolog.h"

namespace gametest
{
class AnimationRecordingProperty : public Game::Property
{
public:
    static AnimationRecordingProperty* Make(std::vector<std::string>* heard)
    {
        AnimationRecordingProperty* prop = new AnimationRecordingProperty;
        prop->heard = heard;
        prop->OnCreated();
        return prop;
    }
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    void SetupAcceptedMessages() override
    {
        for (const Message::Id* id :
             {&Message::GfxSetAnimation::Id, &Message::StopStepSound::Id, &Message::SetStopBaseBlending::Id,
              &Message::SetStartBaseBlending::Id, &Message::SetTransform::Id, &Message::UpdateTransform::Id,
              &Message::GfxGetActiveAnimation::Id, &Message::MoveStop::Id, &Actions::SetBaseAnim::Id, &Actions::DoPlugItem::Id,
              &Actions::DoUnplugItem::Id})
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
        if (msg->CheckId(Message::GfxSetAnimation::Id))
        {
            auto* m = static_cast<Message::GfxSetAnimation*>(msg);
            snprintf(line, sizeof(line), "GfxSetAnimation base=%s overlay=%s time=%.2f fade=%.2f pick=%d",
                     m->GetBaseAnimation().Get(), m->GetOverlayAnimation().Get(), m->GetOverlayAnimDuration(),
                     m->GetFadeTime(), m->GetAnimRandomValue() >= 0.1f && m->GetAnimRandomValue() <= 1.0f);
        }
        else if (msg->CheckId(Actions::SetBaseAnim::Id))
        {
            snprintf(line, sizeof(line), "SetBaseAnim anim=%s blend=%.2f",
                     static_cast<Actions::SetBaseAnim*>(msg)->GetAnimName().Get(),
                     static_cast<Actions::SetBaseAnim*>(msg)->GetBlendTime());
        }
        else if (msg->CheckId(Actions::DoPlugItem::Id))
        {
            snprintf(line, sizeof(line), "DoPlugItem key=%s",
                     static_cast<Actions::DoPlugItem*>(msg)->GetAttachmentKey().Get());
        }
        else if (msg->CheckId(Actions::DoUnplugItem::Id))
        {
            auto* unplug = static_cast<Actions::DoUnplugItem*>(msg);
            snprintf(line, sizeof(line), "DoUnplugItem hardpoint=%s item=%s", unplug->GetHardpointName().Get(),
                     unplug->GetItemName().Get());
        }
        else if (msg->CheckId(Message::SetTransform::Id))
        {
            this->GetEntity()->SetMatrix44(Attr::Transform, static_cast<Message::SetTransform*>(msg)->GetMatrix());
            snprintf(line, sizeof(line), "SetTransform");
        }
        else
        {
            snprintf(line, sizeof(line), "%s", msg->GetRtti()->GetName().Get());
        }
        std::string noted = line;
        if (Managers::UserInteraction::HasInstance())
        {
            noted += std::string(" state=") +
                     Managers::UserInteraction::GameStateToString(Managers::UserInteraction::Instance()->GetGameState());
        }
        this->heard->push_back(noted);
    }

    std::vector<std::string>* heard = nullptr;
    zString basePlaying;
    zString overlayPlaying;
};

class AnimationWorldTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        this->console = new RecordingConsole;
        this->cursor = Managers::MouseCursorManager::Create();
        this->ui = Managers::UserInteraction::Create();
        this->scripts = Managers::VekAnimScriptManager::Create();
        this->scripts->OnLoad();
    }
    void TearDown() override
    {
        // the alternatives are the program's: the next test reads its own world
        Properties::VekActorAnimationProperty::ClearAlternatives();
        this->scripts = 0;
        this->ui = 0;
        this->cursor = 0;
        this->console = 0;
        GameWorldTest::TearDown();
    }
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back(
            "CREATE TABLE '_Template_AnimScriptList' ( \"AnimScriptID\" TEXT,\"ScriptState\" TEXT,\"Animation\" TEXT,"
            "\"HotSpot\" TEXT,\"HotSpotFrames\" TEXT,\"HotSpotDataID\" TEXT,\"Loops\" INTEGER,"
            "\"MSE_BaseBlending\" INTEGER,\"AnimationFadeIn\" REAL)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'PickUp', 'PickUp', 'key;dust', "
                             "'50;0', 'KeyInHand;Dust', 3, 0, 0.3)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Kneel', 'Look', 'Idle', '', '', '', 0, 1, 0)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Well', 'Scoop', 'PickUp', 'ladle', '5', "
                             "'Ladle', 1, 0, 0)");
        statements.push_back("INSERT INTO _Template_AnimScriptList VALUES ('Shelf', 'Take', 'PickUp', 'lamp', '5', "
                             "'Lamp', 1, 0, 0)");
        statements.push_back("CREATE TABLE '_Template_Alternative_Anim' ( \"Id\" TEXT,\"AnimStates\" TEXT,\"Weighting\" TEXT)");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Wave', 'Wave_Left', '1')");
        statements.push_back("INSERT INTO _Template_Alternative_Anim VALUES ('Nod', 'Nod_Slow;Nod_Fast', '2')");
        statements.push_back("CREATE TABLE '_Template_HotSpotDataTable' ( \"HotSpotDataID\" TEXT,\"HotSpotActions\" TEXT,"
                             "\"HardPoint\" TEXT,\"Plug\" TEXT,\"Unplug\" TEXT,\"Item\" TEXT)");
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('KeyInHand', 'PrintConsole msg=key', "
                             "'forearm_r', 'yes', 'no', 'Rusty Key')");
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('Dust', 'PrintConsole msg=dust', '', '', '', '')");
        // without actions the ladle is not plugged; the lantern is unplugged
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('Ladle', '', 'forearm_l;forearm_r;belt', "
                             "'yes;no;yes', 'no;yes;no', 'animobjects/wasserkelle;Lantern;Rusty Key')");
        // an item name that would be command text of its own: the lamp stays the item's name
        statements.push_back("INSERT INTO _Template_HotSpotDataTable VALUES ('Lamp', 'PrintConsole msg=lamp', "
                             "'forearm_r', 'no', 'yes', 'Lamp\" hardpoint=\"belt')");
    }

    // an attached live being of the category with the recording property and the further ones
    Ptr<Game::Entity> Being(const char* name, const char* category = "Item",
                            const std::vector<Game::Property*>& more = {})
    {
        this->recorder = AnimationRecordingProperty::Make(&this->heard);
        std::vector<Game::Property*> props = {this->recorder};
        props.insert(props.end(), more.begin(), more.end());
        Ptr<Game::Entity> being = this->Named(name, props);
        // after activation: the category's attributes are those of the item table
        being->SetCategory(category);
        return being;
    }
    // the lines of a validation report
    static std::vector<std::string> Lines(Util::InfoLog* log)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < log->GetLines().Size(); i++)
        {
            lines.push_back(log->GetLines()[i].Get());
        }
        return lines;
    }
    // the console lines and the heard messages since the last call
    std::vector<std::string> Drain(std::vector<std::string>& from)
    {
        std::vector<std::string> out;
        out.swap(from);
        return out;
    }

    std::vector<std::string> heard;
    AnimationRecordingProperty* recorder = nullptr;
    Ptr<RecordingConsole> console;
    Ptr<Managers::MouseCursorManager> cursor;
    Ptr<Managers::UserInteraction> ui;
    Ptr<Managers::VekAnimScriptManager> scripts;
};
}
