// The input properties in the environment query manager's world (a ground 10 units below a
// camera looking down, the mouse at the centre over it), with a focus manager and an input time
// source of the test's own. A frame is the input server's: the events of the frame, the mouse
// contact, then the begin-frame step of every input property.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "focusworld.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "message/movegoto.h"
#include "message/movestop.h"
#include "message/port.h"
#include "properties/cameraproperty.h"
#include "properties/inputproperty.h"
#include "properties/pointnclickinputproperty.h"

namespace inputtest
{
// the movement and camera messages its entity handles, as "goto x z", "stop", "orbit", "zoom d"
class MessageLog : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(MessageLog);

public:
    void SetupAcceptedMessages() override
    {
        this->RegisterMessage(Message::MoveGoto::Id);
        this->RegisterMessage(Message::MoveStop::Id);
        this->RegisterMessage(Message::CameraOrbit::Id);
        this->RegisterMessage(Message::CameraDistance::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        char text[64];
        if (msg->CheckId(Message::MoveGoto::Id))
        {
            const vector3& p = static_cast<Message::MoveGoto*>(msg)->GetPosition();
            snprintf(text, sizeof(text), "goto %.0f %.0f", p.x, p.z);
        }
        else if (msg->CheckId(Message::CameraDistance::Id))
        {
            snprintf(text, sizeof(text), "zoom %.0f",
                     static_cast<Message::CameraDistance*>(msg)->GetRelativeDistanceChange());
        }
        else
        {
            snprintf(text, sizeof(text), "%s", msg->CheckId(Message::MoveStop::Id) ? "stop" : "orbit");
        }
        this->seen.push_back(text);
    }
    std::vector<std::string> seen;
};
}
FOUNDATION_IMPLEMENT_CLASS(inputtest::MessageLog, "inputtest::MessageLog", Message::Port);

namespace
{
using Input2::InputEvent;

class InputPropertiesTest : public focustest::FocusWorldTest
{
protected:
    void TearDown() override
    {
        this->actors.clear();
        this->logs.clear();
        focustest::FocusWorldTest::TearDown();
    }

    // a live entity of the input property (point and click when pointNClick), a camera
    // property when camera; its messages logged
    Game::Entity* Actor(bool pointNClick, bool camera)
    {
        Game::Property* input = pointNClick ? static_cast<Game::Property*>(Properties::PointNClickInputProperty::Create())
                                            : static_cast<Game::Property*>(Properties::InputProperty::Create());
        Ptr<Game::Entity> entity = camera ? this->MakeEntity({input, Properties::CameraProperty::Create()})
                                          : this->MakeEntity({input});
        Ptr<inputtest::MessageLog> log = inputtest::MessageLog::Create();
        entity->GetDispatcher()->AttachPort(log);
        this->logs.push_back(log);
        this->actors.push_back(entity);
        return entity;
    }
    // one input frame of frameTime seconds: the events, the mouse contact, the begin-frame steps
    void Frame(double frameTime, const std::function<void()>& events = nullptr)
    {
        this->inputTime->UpdateTime(frameTime);
        this->input->BeginFrame();
        if (events)
        {
            events();
        }
        this->envQuery->OnFrame();
        // copied: a step may change the list
        std::vector<Ptr<Game::Entity>> live = this->actors;
        for (const Ptr<Game::Entity>& entity : live)
        {
            if (entity->IsActive())
            {
                entity->FindProperty(Properties::InputProperty::RTTI)->OnBeginFrame();
            }
        }
        this->input->EndFrame();
    }
    void Button(InputEvent::Type type, int button)
    {
        InputEvent e;
        e.SetType(type);
        e.SetButton(button);
        e.SetRelMousePos(vector2(0.5f, 0.5f));
        e.SetAbsMousePos(vector2(512.0f, 384.0f));
        this->input->PutEvent(e);
    }
    std::vector<std::string>& Seen(int actor) { return this->logs[actor]->seen; }

    std::vector<Ptr<Game::Entity>> actors;
    std::vector<Ptr<inputtest::MessageLog>> logs;
};

TEST_F(InputPropertiesTest, TabMovesBothFocusesAndControlTabInTheSameFrameTheCameraAlone)
{
    Game::Entity* a = this->Actor(false, true);
    Game::Entity* b = this->Actor(false, true);
    Game::Entity* c = this->Actor(false, false);   // no camera: never a Tab target
    this->focus->SetFocusEntity(a);
    this->Frame(0.1, [this] { this->Key(Input2::Tab); });
    EXPECT_EQ(b, this->focus->GetInputFocusEntity());
    EXPECT_EQ(b, this->focus->GetCameraFocusEntity());

    this->Frame(0.1, [this] { this->Key(Input2::Tab, false); });
    this->Frame(0.1, [this] {
        this->Key(Input2::LeftControl);
        this->Key(Input2::Tab);
    });
    EXPECT_EQ(b, this->focus->GetInputFocusEntity()) << "Control-Tab leaves the input focus";
    EXPECT_EQ(a, this->focus->GetCameraFocusEntity());

    // Control held from an earlier frame does not count: both move, to the one after the camera's
    this->Frame(0.1, [this] { this->Key(Input2::Tab, false); });
    this->Frame(0.1, [this] { this->Key(Input2::Tab); });
    EXPECT_EQ(b, this->focus->GetInputFocusEntity());
    EXPECT_EQ(b, this->focus->GetCameraFocusEntity());

    // without an input focus entity nobody acts on Tab
    this->focus->SetInputFocusEntity(nullptr);
    this->Frame(0.1, [this] { this->Key(Input2::Tab, false); });
    this->Frame(0.1, [this] { this->Key(Input2::Tab); });
    EXPECT_EQ(nullptr, this->focus->GetInputFocusEntity());
    EXPECT_EQ(b, this->focus->GetCameraFocusEntity());
    EXPECT_FALSE(static_cast<Properties::InputProperty*>(c->FindProperty(Properties::InputProperty::RTTI))->HasFocus());
}

TEST_F(InputPropertiesTest, ADeactivatedHolderLeavesNoInputFocus)
{
    Game::Entity* a = this->Actor(false, true);
    Game::Entity* b = this->Actor(false, true);
    this->focus->SetFocusEntity(a);
    this->entities->RemoveEntity(b);
    EXPECT_EQ(a, this->focus->GetInputFocusEntity()) << "another entity's removal leaves it";
    this->entities->RemoveEntity(a);
    EXPECT_EQ(nullptr, this->focus->GetInputFocusEntity());
}

TEST_F(InputPropertiesTest, AHeldLeftButtonOverTheGroundMovesAtThePressThenStrictlyMoreThanAQuarterApart)
{
    this->Ground();
    this->Actor(true, true);
    this->focus->SetFocusEntity(this->actors[0]);
    this->Frame(0.1, [this] { this->Button(InputEvent::MouseButtonDown, InputEvent::LeftButton); });
    EXPECT_EQ(std::vector<std::string>{"goto 0 0"}, this->Seen(0));
    this->Frame(0.25);   // exactly a quarter: not yet
    EXPECT_EQ(1u, this->Seen(0).size());
    this->Frame(0.01);
    EXPECT_EQ(2u, this->Seen(0).size());
    this->Frame(0.2);
    EXPECT_EQ(2u, this->Seen(0).size());
    this->Frame(0.1, [this] { this->Button(InputEvent::MouseButtonUp, InputEvent::LeftButton); });
    this->Frame(1.0);
    EXPECT_EQ(3u, this->Seen(0).size()) << "the frame of the release still held it, then nothing";
}

TEST_F(InputPropertiesTest, ThePressOverTheSkySendsNothingAndKeepsTheTime)
{
    this->Actor(true, true);
    this->focus->SetFocusEntity(this->actors[0]);
    auto* pointNClick = static_cast<Properties::PointNClickInputProperty*>(
        this->actors[0]->FindProperty(Properties::PointNClickInputProperty::RTTI));
    this->Frame(0.5, [this] { this->Button(InputEvent::MouseButtonDown, InputEvent::LeftButton); });
    EXPECT_TRUE(this->Seen(0).empty());
    EXPECT_EQ(0.0, pointNClick->GetLastMoveTime());
    this->Ground();
    this->Frame(0.1);   // held, over the ground now, long after the last move: at once
    EXPECT_EQ(std::vector<std::string>{"goto 0 0"}, this->Seen(0));
    EXPECT_DOUBLE_EQ(0.6, pointNClick->GetLastMoveTime());
}

TEST_F(InputPropertiesTest, TheRightButtonStopsAndCapturesTheMiddleOrbitsTheWheelZooms)
{
    this->Ground();
    this->Actor(true, true);
    this->Actor(true, true);
    this->focus->SetFocusEntity(this->actors[0]);
    Input2::Mouse* mouse = this->input->GetMouse();
    this->Frame(0.1, [this] {
        this->Button(InputEvent::MouseButtonDown, InputEvent::RightButton);
        this->Button(InputEvent::MouseWheelForward, 0);
        this->Button(InputEvent::MouseWheelBackward, 0);
    });
    EXPECT_EQ((std::vector<std::string>{"stop", "zoom -1", "zoom 1"}), this->Seen(0));
    EXPECT_EQ(mouse, this->input->GetMouseCapture());
    this->Frame(0.1, [this] { this->Button(InputEvent::MouseButtonUp, InputEvent::RightButton); });
    EXPECT_EQ(nullptr, this->input->GetMouseCapture());
    this->Frame(0.1, [this] { this->Button(InputEvent::MouseButtonDown, InputEvent::MiddleButton); });
    EXPECT_EQ("orbit", this->Seen(0).back());
    EXPECT_TRUE(this->Seen(1).empty()) << "only the focus entity acts";
}
}
