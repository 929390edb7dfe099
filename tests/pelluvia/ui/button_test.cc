// Buttons, check buttons in a group and text buttons on "ysGui" nodes made in the kernel (no
// device), driven through the UI server's input: a click is a press and a release over the
// same button; the state shown follows the flags; blinking ends enabled.
#include <gtest/gtest.h>

#include "ui/button.h"
#include "ui/checkbutton.h"
#include "ui/checkbuttongroup.h"
#include "ui/event.h"
#include "ui/frame.h"
#include "ui/textbutton.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
// A test first adds nodes below frameNode and then calls Build, which makes the elements; Child
// finds an element by its node's name. Input goes through MoveTo and Put, or straight into a
// button's own handlers where a test needs their results. The events posted gather in
// events->names in order, so comparing the whole list also catches an extra or doubled event. The
// nodes' active flags are read after an OnRender, as in each test that calls Shown.
class ButtonTest : public uitest::ControlTest
{
protected:
    // a button node below parent at view-space x, y of 0.4 by 0.2, with the state children named
    zTransformNode* ButtonNode(zRoot* parent, const std::string& name, const std::string& type, float x, float y,
                               std::initializer_list<const char*> states = {"normal", "pressed", "mouseover",
                                                                              "disabled"})
    {
        return this->NewButtonNode(parent, name, type, x, y, states);
    }

    // the states whose nodes are active
    static std::string Shown(UI::Button* b)
    {
        // The names are joined in state order with no separator, so comparing with a single name
        // also proves that no second state is active. A state without a node is skipped, and ""
        // means that nothing is shown.
        std::string shown;
        for (int i = 0; i < UI::Button::NumVisualStates; i++)
        {
            zTransformNode* n = b->GetStateNode(i);
            if (n && n->IsActive())
            {
                shown += UI::Button::StateToString(i);
            }
        }
        return shown;
    }
};
}

TEST_F(ButtonTest, AClickPostsTheEventAndGivesTheFocusBack)
{
    this->ButtonNode(this->frameNode, "ok", "Button", 0.0f, 0.0f);
    this->Build();
    auto* ok = this->Child<UI::Button>("ok");
    // Put carries no position, so the mouse has to be moved over the button before the press.
    this->MoveTo(Screen(0.0f, 0.0f));
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(ok->IsPressed());
    // The focus is held just for the length of the press; the release below gives it back.
    EXPECT_EQ(ok, this->ui->GetFocusElement());
    ok->OnRender();
    EXPECT_EQ("Pressed", Shown(ok));
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_EQ((std::vector<std::string>{"okClicked"}), this->events->names);
    EXPECT_FALSE(ok->IsPressed());
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    ok->OnRender();
    // The mouse has not moved since the press, so the button falls back to MouseOver and not to
    // Normal.
    EXPECT_EQ("MouseOver", Shown(ok));
}

TEST_F(ButtonTest, PressMoveOffAndReleasePostsNothing)
{
    this->ButtonNode(this->frameNode, "ok", "Button", 0.0f, 0.0f);
    this->Build();
    auto* ok = this->Child<UI::Button>("ok");
    this->MoveTo(Screen(0.0f, 0.0f));
    this->Put(InputEvent::MouseButtonDown);
    // The button is 0.4 by 0.2 at the origin, so this point is well outside it. It is still held,
    // but it no longer looks pressed.
    this->MoveTo(Screen(1.0f, 1.0f));
    ok->OnRender();
    EXPECT_EQ("Normal", Shown(ok));
    // The release happens off the button and still has to reach it: otherwise the pressed flag,
    // the focus and the capture would outlast the click.
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_TRUE(this->events->names.empty());
    EXPECT_FALSE(ok->IsPressed());
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_FALSE(this->ui->GetInputHandler()->HasCapture());
}

TEST_F(ButtonTest, PressOnOneAndReleaseOnAnotherPostsNothing)
{
    // The two are 1.0 apart and 0.4 wide, so they can't overlap and each position below hits one
    // of them.
    this->ButtonNode(this->frameNode, "a", "Button", -0.5f, 0.0f);
    this->ButtonNode(this->frameNode, "b", "Button", 0.5f, 0.0f);
    this->Build();
    this->MoveTo(Screen(-0.5f, 0.0f));
    this->Put(InputEvent::MouseButtonDown);
    this->MoveTo(Screen(0.5f, 0.0f));
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_TRUE(this->events->names.empty());
    EXPECT_FALSE(this->Child<UI::Button>("a")->IsPressed());
    EXPECT_FALSE(this->Child<UI::Button>("b")->IsPressed());
}

TEST_F(ButtonTest, HeldOverTheButtonPostsThePressedEvent)
{
    this->ButtonNode(this->frameNode, "ok", "Button", 0.0f, 0.0f);
    this->Build();
    auto* ok = this->Child<UI::Button>("ok");
    // The handler is called directly, with no press before it. Its result tells whether the
    // position was over the button; the second call, outside, adds no event.
    EXPECT_TRUE(ok->OnLeftButtonPressed(Screen(0.0f, 0.0f)));
    EXPECT_FALSE(ok->OnLeftButtonPressed(Screen(1.0f, 1.0f)));
    EXPECT_EQ((std::vector<std::string>{"okClicked_pressed"}), this->events->names);
}

TEST_F(ButtonTest, AButtonWithoutAMouseOverChildShowsNothingWhileHovered)
{
    this->ButtonNode(this->frameNode, "ok", "Button", 0.0f, 0.0f, {"normal", "pressed", "disabled"});
    this->Build();
    auto* ok = this->Child<UI::Button>("ok");
    EXPECT_EQ(nullptr, ok->GetStateNode(UI::Button::MouseOver));
    this->MoveTo(Screen(0.0f, 0.0f));
    ok->OnRender();
    EXPECT_TRUE(ok->IsMouseOver());
    // There is no fallback to the normal node: the missing state leaves all the others inactive.
    EXPECT_EQ("", Shown(ok));
    // disabled overrides the rest
    ok->SetEnabled(false);
    ok->OnRender();
    EXPECT_EQ("Disabled", Shown(ok));
}

TEST_F(ButtonTest, BlinkTogglesTwiceAndEndsEnabled)
{
    this->ButtonNode(this->frameNode, "ok", "Button", 0.0f, 0.0f);
    this->Build();
    auto* ok = this->Child<UI::Button>("ok");
    // Starting disabled shows that a blink ends enabled whatever the state was before it, rather
    // than restoring that state.
    ok->SetEnabled(false);
    this->ui->SetTime(10.0);
    ok->Blink(1.0);
    EXPECT_TRUE(ok->IsEnabled());
    struct Step
    {
        double time;
        bool enabled;
        bool blinking;
    };
    // With a length of 1.0 from time 10.0, the first frame disables the button, the half at 10.5
    // enables it again and 11.0 ends the blink. So 10.3 is still disabled, 10.51 is enabled but
    // blinking, and 11.6 changes nothing more.
    const Step steps[] = {{10.01, false, true}, {10.3, false, true}, {10.51, true, true},
                          {10.9, true, true},   {11.0, true, false}, {11.6, true, false}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.time);
        // The time is set before OnFrame, which moves the blink on to it.
        this->ui->SetTime(s.time);
        ok->OnFrame();
        EXPECT_EQ(s.enabled, ok->IsEnabled());
        EXPECT_EQ(s.blinking, ok->IsBlinking());
    }
}

TEST_F(ButtonTest, AGroupStartsWithItsFirstCheckedAndAClickLeavesExactlyThatOneChecked)
{
    zTransformNode* groupNode = this->NewNode(this->frameNode, "group", "CheckButtonGroup", vector3(0.0f, 0.0f, 0.0f),
                                              vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 1.5f, 0.01f));
    const float xs[] = {-1.0f, 0.0f, 1.0f};
    const char* const names[] = {"c0", "c1", "c2"};
    for (int i = 0; i < 3; i++)
    {
        // The buttons hang below the group's node and not the frame's, which makes them the
        // group's own.
        this->ButtonNode(groupNode, names[i], "CheckButton", xs[i], 0.0f);
    }
    this->Build();
    auto* group = this->Child<UI::CheckButtonGroup>("group");
    ASSERT_EQ(3, group->GetNumButtons());
    // One character per button in index order: "-x-" means that just the second is checked. None
    // or two checked would show up as well.
    auto checked = [&] {
        std::string s;
        for (int i = 0; i < 3; i++)
        {
            s += group->GetButtonAt(i)->IsChecked() ? "x" : "-";
        }
        return s;
    };
    EXPECT_EQ("x--", checked());
    struct Click
    {
        int button;
        const char* after;
    };
    // The second click on 2 shows that a checked button stays checked instead of toggling off. The
    // last click leaves 1 checked, which the checks after the loop rely on.
    const Click clicks[] = {{2, "--x"}, {2, "--x"}, {0, "x--"}, {1, "-x-"}};
    for (const Click& c : clicks)
    {
        SCOPED_TRACE(c.button);
        this->MoveTo(Screen(xs[c.button], 0.0f));
        this->Put(InputEvent::MouseButtonDown);
        this->Put(InputEvent::MouseButtonUp);
        EXPECT_EQ(c.after, checked());
    }
    // every release over a check button posts its event
    EXPECT_EQ(4u, this->events->names.size());
    UI::CheckButton* c1 = group->GetButtonAt(1);
    c1->OnRender();
    // The mouse is still over c1 from the last click, yet being checked wins over MouseOver.
    EXPECT_EQ("Pressed", Shown(c1));
    // leaving the group, it is destroyed as the group's child
    Ptr<UI::CheckButton> keep(c1);
    group->RemoveAndDestroyButton(c1);
    EXPECT_EQ(2, group->GetNumButtons());
    // The reference in keep holds the object, so it can still be asked after the group has let it
    // go.
    EXPECT_FALSE(c1->IsValid());
    EXPECT_EQ(nullptr, group->FindChildElement("c1"));
}


TEST_F(ButtonTest, ATextButtonTakesAColourPerStateAndItsAlphas)
{
    for (bool separate : {false, true})
    {
        SCOPED_TRACE(separate);
        zTransformNode* node = this->ButtonNode(this->frameNode, separate ? "t1" : "t0", "TextButton", 0.0f, 0.0f);
        this->SetCaptionSettings(node, separate);
        // Set before Build, so that the button finds 0.5 as the pressed background's own alpha.
        static_cast<zShapeNode*>(node->Find("pressed")->GetHead())->SetFloat(zShaderState::MatTransparency, 0.5f);
    }
    this->Build();
    for (const char* name : {"t0", "t1"})
    {
        auto* t = this->Child<UI::TextButton>(name);
        const bool separate = (name[1] == '1');
        EXPECT_STREQ("Go", t->GetText().Get());
        // Without separate alphas 0.75 serves both states checked here; with them Normal has 0.1
        // and Disabled 0.4.
        EXPECT_FLOAT_EQ(separate ? 0.1f : 0.75f, t->GetTextColor(UI::Button::Normal).w);
        EXPECT_FLOAT_EQ(separate ? 0.4f : 0.75f, t->GetTextColor(UI::Button::Disabled).w);
        EXPECT_FLOAT_EQ(1.0f, t->GetTextColor(UI::Button::Pressed).y);
        // the background alphas kept, the backgrounds hidden
        EXPECT_FLOAT_EQ(0.5f, t->GetBackgroundAlpha(UI::Button::Pressed));
        EXPECT_FLOAT_EQ(1.0f, t->GetBackgroundAlpha(UI::Button::Normal));
        auto* pressedShape = static_cast<zShapeNode*>(t->GetStateNode(UI::Button::Pressed)->GetHead());
        // The shape itself is at 0 while the button remembers 0.5, the value SetShowBackground
        // writes back below.
        EXPECT_FLOAT_EQ(0.0f, pressedShape->GetFloat(zShaderState::MatTransparency));
        t->SetShowBackground(true);
        EXPECT_FLOAT_EQ(0.5f, pressedShape->GetFloat(zShaderState::MatTransparency));
        EXPECT_TRUE(t->GetTextRenderer()->IsDirty());
    }
}

TEST_F(ButtonTest, ATextButtonInToggleModeShowsPressedWhileChecked)
{
    this->SetCaptionSettings(this->ButtonNode(this->frameNode, "t", "TextButton", 0.0f, 0.0f), false);
    this->Build();
    auto* t = this->Child<UI::TextButton>("t");
    t->SetToggleMode(true);
    const vector2 over = Screen(0.0f, 0.0f);
    // The press returns false although it takes effect, as the next line shows; the release
    // returns true.
    EXPECT_FALSE(t->OnLeftButtonDown(over));
    EXPECT_TRUE(t->IsPressed());
    EXPECT_TRUE(t->OnLeftButtonUp(over));
    EXPECT_EQ((std::vector<std::string>{"tClicked"}), this->events->names);
    // the mouse elsewhere: still pressed, as checked
    this->MoveTo(Screen(1.5f, 1.0f));
    t->OnRender();
    EXPECT_EQ(UI::Button::Pressed, t->GetCurrentState());
    EXPECT_EQ("Pressed", Shown(t));
    t->OnLeftButtonDown(over);
    t->OnRender();
    // The second press alone, with no release, already takes the check off. The mouse is
    // elsewhere, so the state is Normal and not MouseOver.
    EXPECT_EQ(UI::Button::Normal, t->GetCurrentState());
}

namespace
{
// RemoveSender is given just the event, so the test hands it the frame through this pointer and
// clears it at the end.
UI::Element* gFrame = nullptr;

// the handler takes the sender out of its frame: the button goes in its own release
void RemoveSender(UI::Event* event)
{
    gFrame->RemoveChildElement(event->GetSender());
}
}

TEST_F(ButtonTest, AHandlerMayDestroyTheButtonThatPostedItsEvent)
{
    this->ButtonNode(this->frameNode, "ok", "Button", 0.0f, 0.0f);
    this->ButtonNode(this->frameNode, "other", "Button", 0.0f, 0.5f);
    gFrame = this->Build();
    // A counted reference, as the removal would otherwise leave a dangling pointer for the IsValid
    // check below.
    Ptr<UI::Button> ok = this->Child<UI::Button>("ok");
    this->events->onceHook = RemoveSender;
    this->MoveTo(Screen(0.0f, 0.0f));
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    EXPECT_EQ((std::vector<std::string>{"okClicked"}), this->events->names);
    EXPECT_FALSE(ok->IsValid());
    EXPECT_EQ(nullptr, this->frame->FindChildElement("ok"));
    // The button went while its click was being handled. A focus or capture left behind would
    // point the server at an element no longer in the frame.
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_FALSE(this->ui->GetInputHandler()->HasCapture());
    // the frame goes on
    this->Put(InputEvent::MouseButtonDown);
    this->frame->OnFrame();
    this->frame->OnRender();
    gFrame = nullptr;
}
