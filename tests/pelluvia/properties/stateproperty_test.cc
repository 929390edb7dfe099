// The state property: switching through timed transition states with their sounds, the saved
// state entered at load, what the messages answer, a transition list with broken entries, and
// the gate's graphics and body following its states.
#include "properties/stateproperty.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attr/frameworkattributes.h"
#include "audio/server.h"
#include "audio3/zsound3.h"
#include "kernel/zkernelserver.h"
#include "message/configurestates.h"
#include "message/containsstate.h"
#include "message/getactivestate.h"
#include "message/internalswitchactivestate.h"
#include "message/settransform.h"
#include "message/switchactivestate.h"
#include "physics/composite.h"
#include "propertyworld.h"
#include "scene/ztransformnode.h"

namespace
{
using Strings = std::vector<std::string>;
using propertytest::Attached;
using propertytest::GraphicsOf;
using propertytest::PhysicsOf;

// notes what the state property tells the entity: "state <name>" for InternalSwitchActiveState,
// "place <x>" (the matrix's x translation) for SetTransform
class StateProbe : public Message::Port
{
public:
    static StateProbe* Make()
    {
        StateProbe* probe = new StateProbe;
        probe->SetupAcceptedMessages();
        return probe;
    }
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::InternalSwitchActiveState::Id);
        this->RegisterMessage(Message::SetTransform::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        if (msg->CheckId(Message::InternalSwitchActiveState::Id))
        {
            this->heard.push_back(std::string("state ") +
                                  static_cast<Message::InternalSwitchActiveState*>(msg)->GetStateName().Get());
        }
        else
        {
            const float x = static_cast<Message::SetTransform*>(msg)->GetMatrix().translation().x;
            this->heard.push_back("place " + std::to_string(int(x)));
        }
    }
    Strings heard;
};

// a state node: its name and the optional attributes (empty or negative: absent)
struct NodeSpec
{
    const char* name;
    const char* sound;
    float transitionTime;
    const char* transitions;
};

class StatePropertyTest : public propertytest::PropertyWorldTest
{
protected:
    void SetUp() override
    {
        propertytest::PropertyWorldTest::SetUp();
        // the sounds go to the engine's sound server, silent under the dummy driver
        this->engineAudio = zKernelServer::Instance()->New("zxactsoundserver3", "/sys/servers/audio");
        this->audio = Audio::Server::Create();
        ASSERT_TRUE(this->audio->Open());
        this->gameTime->UpdateTime(0.0);
    }
    void TearDown() override
    {
        for (zSceneNode* node : this->nodes)
        {
            node->Release();
        }
        this->audio->Close();
        this->audio = 0;
        this->engineAudio->Release();
        propertytest::PropertyWorldTest::TearDown();
    }

    // A (sound "a_sound") opens to B through T (sound "creak", 1.5 s); B has "b_sound"
    static std::vector<NodeSpec> Door()
    {
        return {{"A", "a_sound", -1.0f, "T>B"}, {"T", "creak", 1.5f, ""}, {"B", "b_sound", -1.0f, ""}};
    }
    // the state nodes as the state graphics utility would hand them over
    Ptr<Message::ConfigureStates> Configure(const std::vector<NodeSpec>& specs)
    {
        zArray<zRef<zSceneNode>> refs;
        for (const NodeSpec& spec : specs)
        {
            const std::string path = "/test/states/" + std::to_string(this->nodes.size()) + "/" + spec.name;
            zSceneNode* node = static_cast<zSceneNode*>(zKernelServer::Instance()->New("ztransformnode", path.c_str()));
            if (std::string(spec.sound).size() > 0)
            {
                node->SetStringAttr("ysSound", spec.sound);
            }
            if (spec.transitionTime >= 0.0f)
            {
                node->SetFloatAttr("ysTransitionTime", spec.transitionTime);
            }
            if (std::string(spec.transitions).size() > 0)
            {
                node->SetStringAttr("ysTransitions", spec.transitions);
            }
            this->nodes.push_back(node);
            refs.Append(zRef<zSceneNode>(node));
        }
        Ptr<Message::ConfigureStates> msg = Message::ConfigureStates::Create();
        msg->SetStateNodes(refs);
        return msg;
    }
    // an active entity with a state property of the door's states at x = 7, loaded as the
    // game server loads it, a probe listening
    Game::Entity* MakeDoor()
    {
        Game::Entity* entity = this->Make({"door", "", "", Place(vector3(7.0f, 0.0f, 0.0f))}, {"StateProperty"});
        entity->HandleMessage(this->Configure(Door()));
        entity->OnLoad();
        this->probe = StateProbe::Make();
        entity->GetDispatcher()->AttachPort(this->probe);
        return entity;
    }
    static void Switch(Game::Entity* entity, const char* state)
    {
        Ptr<Message::SwitchActiveState> msg = Message::SwitchActiveState::Create();
        msg->SetStateName(state);
        entity->HandleMessage(msg);
    }
    static Properties::StateProperty* StateOf(Game::Entity* entity)
    {
        return static_cast<Properties::StateProperty*>(entity->FindProperty(Properties::StateProperty::RTTI));
    }
    // the cues of the sound effects played since the fixture began
    Strings Sounds() const
    {
        Strings cues;
        for (int i = 0; i < this->audio->GetNumSoundEffects(); i++)
        {
            cues.push_back(this->audio->GetSoundEffectAt(i)->GetFilename().Get());
        }
        return cues;
    }

    zRoot* engineAudio = nullptr;
    Ptr<Audio::Server> audio;
    Ptr<StateProbe> probe;
    std::vector<zSceneNode*> nodes;
};

TEST_F(StatePropertyTest, ATransitionPlaysItsSoundAndReachesTheTargetAfterItsGameTime)
{
    Game::Entity* door = this->MakeDoor();
    Switch(door, "A");
    EXPECT_EQ((Strings{"state A", "place 7"}), this->probe->heard) << "nothing current: A at once";
    EXPECT_EQ(Strings{"a_sound"}, this->Sounds());
    this->probe->heard.clear();

    Switch(door, "B");
    EXPECT_EQ(Strings{"state T"}, this->probe->heard) << "the transform waits for the target";
    EXPECT_EQ((Strings{"a_sound", "creak"}), this->Sounds());
    EXPECT_EQ("T", std::string(door->GetString(Attr::State).Get()));
    EXPECT_TRUE(StateOf(door)->IsInTransition());

    this->NextGameFrame(1.0);
    this->NextGameFrame(0.4);
    EXPECT_EQ(Strings{"state T"}, this->probe->heard) << "1.4 s of 1.5";
    this->NextGameFrame(0.1);
    EXPECT_EQ((Strings{"state T", "state B", "place 7"}), this->probe->heard);
    EXPECT_EQ((Strings{"a_sound", "creak", "b_sound"}), this->Sounds());
    EXPECT_EQ("B", std::string(door->GetString(Attr::State).Get()));
    EXPECT_FALSE(StateOf(door)->IsInTransition());
    this->NextGameFrame(5.0);
    EXPECT_EQ(3u, this->probe->heard.size()) << "the transition is over";
}

// Paused game time holds the transition state; system time does not count.
TEST_F(StatePropertyTest, ATransitionWaitsWhileGameTimeStands)
{
    Game::Entity* door = this->MakeDoor();
    Switch(door, "A");
    Switch(door, "B");
    this->gameTime->Pause();
    this->NextGameFrame(3.0);
    EXPECT_EQ("T", std::string(door->GetString(Attr::State).Get()));
    this->gameTime->Continue();
    this->NextGameFrame(1.5);
    EXPECT_EQ("B", std::string(door->GetString(Attr::State).Get()));
}

TEST_F(StatePropertyTest, SwitchingToTheCurrentStateDoesNothingAtAll)
{
    Game::Entity* door = this->MakeDoor();
    Switch(door, "A");
    this->probe->heard.clear();
    const Strings before = this->Sounds();
    Switch(door, "A");
    EXPECT_TRUE(this->probe->heard.empty());
    EXPECT_EQ(before, this->Sounds());

    // the transition state is current while it runs: asking for it again changes nothing
    Switch(door, "B");
    Switch(door, "T");
    EXPECT_TRUE(StateOf(door)->IsInTransition());
    EXPECT_EQ("B", std::string(StateOf(door)->GetTransitionTarget().Get()));
}

TEST_F(StatePropertyTest, ASwitchOfAnInactiveEntityOnlyRecordsTheName)
{
    Ptr<Game::Entity> door = this->factory->CreateEntity("Entity");
    door->SetCategory("_Environment");
    door->SetAttrTable(this->table);
    door->SetAttrTableRowIndex(this->AddRow({"door", "", "", Place(vector3(7.0f, 0.0f, 0.0f))}));
    door->SetDispatcher(this->factory->CreateDispatcher());
    Ptr<Properties::StateProperty> state = Properties::StateProperty::Create();
    door->AttachProperty(state);
    Ptr<Message::SwitchActiveState> toA = Message::SwitchActiveState::Create();
    toA->SetStateName("A");
    state->HandleMessage(toA);
    EXPECT_EQ("A", std::string(state->GetCurrentState().Get()));
    EXPECT_TRUE(this->Sounds().empty());

    this->entities->AttachEntity(door);
    door->HandleMessage(this->Configure(Door()));
    EXPECT_EQ("", std::string(door->GetString(Attr::State).Get())) << "the attribute was not written";
    this->probe = StateProbe::Make();
    door->GetDispatcher()->AttachPort(this->probe);
    Switch(door, "B");
    EXPECT_EQ(Strings{"state T"}, this->probe->heard) << "from the recorded A, through T";
    EXPECT_EQ(Strings{"creak"}, this->Sounds());
}

// A saved state that is no transition state is entered at once, whether a transition normally
// leads there or no node names it; only a known state sounds. (The transition state "T" is no
// longer entered for good: see AStateSavedDuringATransitionFinishesItAfterTheLoad.)
TEST_F(StatePropertyTest, TheSavedStateIsEnteredAtOnceAtLoad)
{
    struct Case
    {
        const char* saved;
        Strings heard;
        Strings sounds;
    };
    const Case cases[] = {
        {"B", {"state B", "place 7"}, {"b_sound"}},
        {"Gone", {"state Gone", "place 7"}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.saved);
        const int before = this->audio->GetNumSoundEffects();
        Game::Entity* door =
            this->Make({"door", "", "", Place(vector3(7.0f, 0.0f, 0.0f))}, {"StateProperty"});
        door->HandleMessage(this->Configure(Door()));
        door->SetString(Attr::State, c.saved);
        this->probe = StateProbe::Make();
        door->GetDispatcher()->AttachPort(this->probe);
        door->OnLoad();
        EXPECT_EQ(c.heard, this->probe->heard);
        EXPECT_EQ(c.saved, std::string(StateOf(door)->GetCurrentState().Get()));
        EXPECT_FALSE(StateOf(door)->IsInTransition());
        Strings played = this->Sounds();
        played.erase(played.begin(), played.begin() + before);
        EXPECT_EQ(c.sounds, played);
        this->entities->RemoveEntity(door);
    }
}

// A gate saved within its opening opens after the load: the transition state is entered again
// and the target follows once the rest of the transition's time has run (1.5 s, 1 s of it spent
// before the save). A save without a target (made before the target was kept) goes on to the
// one state the transition state leads to, with all of its time; a target equal to the saved
// state is no transition.
TEST_F(StatePropertyTest, AStateSavedDuringATransitionFinishesItAfterTheLoad)
{
    struct Case
    {
        const char* saved;
        const char* target;
        float spent;
        Strings heardAtLoad;
        double untilTarget;
    };
    const Case cases[] = {
        {"T", "B", 1.0f, {"state T"}, 0.5},
        {"T", "B", 0.0f, {"state T"}, 1.5},
        {"T", "B", 9.0f, {"state T"}, 0.0},
        {"T", "", 0.0f, {"state T"}, 1.5},
        {"B", "B", 0.0f, {"state B", "place 7"}, -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.saved) + ">" + c.target + " " + std::to_string(c.spent));
        Game::Entity* door = this->Make({"door", "", "", Place(vector3(7.0f, 0.0f, 0.0f))}, {"StateProperty"});
        door->HandleMessage(this->Configure(Door()));
        door->SetString(Attr::State, c.saved);
        door->SetString(Attr::StateTarget, c.target);
        door->SetFloat(Attr::StateTransitionTime, c.spent);
        this->probe = StateProbe::Make();
        door->GetDispatcher()->AttachPort(this->probe);
        door->OnLoad();
        EXPECT_EQ(c.heardAtLoad, this->probe->heard);
        if (c.untilTarget < 0.0)
        {
            EXPECT_FALSE(StateOf(door)->IsInTransition());
            this->entities->RemoveEntity(door);
            continue;
        }
        EXPECT_TRUE(StateOf(door)->IsInTransition());
        EXPECT_EQ("B", std::string(StateOf(door)->GetTransitionTarget().Get()));
        if (c.untilTarget > 0.05)
        {
            this->NextGameFrame(c.untilTarget - 0.05);
            EXPECT_EQ(c.heardAtLoad, this->probe->heard) << "the rest of the transition has not run";
        }
        this->NextGameFrame(0.1);
        EXPECT_EQ((Strings{"state T", "state B", "place 7"}), this->probe->heard);
        EXPECT_EQ("B", std::string(door->GetString(Attr::State).Get()));
        EXPECT_EQ("", std::string(door->GetString(Attr::StateTarget).Get()));
        EXPECT_FALSE(StateOf(door)->IsInTransition());
        this->entities->RemoveEntity(door);
    }
}

// What a save writes during a transition: the transition state, its target and the seconds
// spent; at rest no target.
TEST_F(StatePropertyTest, ASaveDuringATransitionKeepsTheTargetAndTheTimeSpent)
{
    Game::Entity* door = this->MakeDoor();
    Switch(door, "A");
    door->OnSave();
    EXPECT_EQ("", std::string(door->GetString(Attr::StateTarget).Get()));
    EXPECT_EQ(0.0f, door->GetFloat(Attr::StateTransitionTime));
    Switch(door, "B");
    this->NextGameFrame(0.5);
    this->NextGameFrame(0.5);
    door->OnSave();
    EXPECT_EQ("T", std::string(door->GetString(Attr::State).Get()));
    EXPECT_EQ("B", std::string(door->GetString(Attr::StateTarget).Get()));
    EXPECT_NEAR(1.0f, door->GetFloat(Attr::StateTransitionTime), 1e-4);
    this->NextGameFrame(0.5);
    door->OnSave();
    EXPECT_EQ("B", std::string(door->GetString(Attr::State).Get()));
    EXPECT_EQ("", std::string(door->GetString(Attr::StateTarget).Get()));
    EXPECT_EQ(0.0f, door->GetFloat(Attr::StateTransitionTime));
}

TEST_F(StatePropertyTest, TheMessagesAnswerTheStateAndKeepTheTransform)
{
    Game::Entity* door = this->MakeDoor();
    Switch(door, "A");
    Switch(door, "B");

    Ptr<Message::GetActiveState> active = Message::GetActiveState::Create();
    door->HandleMessage(active);
    EXPECT_EQ("T", std::string(active->GetStateName().Get()));

    const struct
    {
        const char* name;
        bool before;
        bool answer;
    } asks[] = {{"B", false, true}, {"Z", true, false}, {"", true, true}};
    for (const auto& ask : asks)
    {
        SCOPED_TRACE(ask.name);
        Ptr<Message::ContainsState> contains = Message::ContainsState::Create();
        contains->SetStateName(ask.name);
        contains->SetContainsState(ask.before);
        door->HandleMessage(contains);
        EXPECT_EQ(ask.answer, contains->GetContainsState()) << "an empty name leaves the answer alone";
    }

    // a new place is kept and applied when the target is reached
    Ptr<Message::SetTransform> move = Message::SetTransform::Create();
    move->SetMatrix(Place(vector3(9.0f, 0.0f, 0.0f)));
    door->HandleMessage(move);
    this->probe->heard.clear();
    this->NextGameFrame(1.5);
    EXPECT_EQ((Strings{"state B", "place 9"}), this->probe->heard);
}

// A broken entry of a transition list is logged with its node and left out; the rest holds.
TEST_F(StatePropertyTest, ATransitionEntryThatIsNotTwoNamesIsLoggedAndSkipped)
{
    Game::Entity* door = this->Make({"door", "", "", Place(vector3(7.0f, 0.0f, 0.0f))}, {"StateProperty"});
    door->HandleMessage(this->Configure({{"A", "", -1.0f, "T>B;lonely; X Y Z ;U V"}, {"T", "", 2.0f, ""}}));
    const Properties::StateProperty::State& a = StateOf(door)->GetStates()["A"];
    ASSERT_EQ(2, a.transitions.Size());
    EXPECT_EQ("T", std::string(a.transitions["B"].Get()));
    EXPECT_EQ("U", std::string(a.transitions["V"].Get()));
    EXPECT_TRUE(this->log.Contains("state node 'A': the ysTransitions entry 'lonely'"))
        << this->log.text;
    EXPECT_TRUE(this->log.Contains("entry ' X Y Z '")) << this->log.text;
    EXPECT_FLOAT_EQ(2.0f, StateOf(door)->GetStates()["T"].transitionTime);
    EXPECT_FLOAT_EQ(0.0f, a.transitionTime);
    EXPECT_TRUE(a.sound.IsEmpty());
}

// The state graphics and body follow the state property's switches: the fixture's gate, built
// from its resource's state nodes, opens through "opening".
TEST_F(StatePropertyTest, TheGatesGraphicsAndBodyFollowItsStates)
{
    Game::Entity* gate = this->Make(Gate(Place(vector3(2.0f, 0.0f, 0.0f))),
                                    {"StateProperty", "StatePhysicsProperty", "StateGraphicsProperty"});
    ASSERT_EQ(3, StateOf(gate)->GetStates().Size()) << "the graphics handed over the state nodes";
    gate->OnLoad();
    Switch(gate, "closed");
    zArray<Ptr<Graphics::Entity>> pieces = GraphicsOf(gate);
    const auto shown = [](const char* state) {
        const std::string prefix = std::string("scenery/gate/model/") + state;
        return Strings{prefix + "/left", prefix + "/right", prefix + "/latch"};
    };
    const auto body = [gate] { return std::string(PhysicsOf(gate)->GetPhysicsEntity()->GetComposite()->GetName().Get()); };
    EXPECT_EQ(shown("closed"), Attached(pieces));

    Switch(gate, "open");
    EXPECT_EQ(shown("opening"), Attached(pieces));
    EXPECT_EQ("opening", body());
    EXPECT_EQ("gate_creak", this->Sounds().back());
    this->NextGameFrame(1.0);
    EXPECT_EQ("opening", body());
    this->NextGameFrame(0.5);
    EXPECT_EQ(shown("open"), Attached(pieces));
    EXPECT_EQ("open", body());
    // the open gate's body was put where the entity stands (this test's gate has no ground to
    // stand on, so only its height is the physics')
    EXPECT_NEAR(2.0f, gate->GetMatrix44(Attr::Transform).translation().x, 1e-4f);
    EXPECT_NEAR(0.0f, gate->GetMatrix44(Attr::Transform).translation().z, 1e-4f);
}
}
