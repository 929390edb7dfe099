// Check buttons and check-button groups: toggling, the order of action and event, the state
// set from scripts without an action, the modal rule through the highlight, radio groups.
#include "guifixture.h"

#include "gui/zguicheckbutton.h"
#include "gui/zguicheckbuttongroup.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
class GuiCheckButtonTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        this->OpenGui();
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
        this->ear = this->NewWidget(this->gui->GetRootWindowPointer(), "ear", rectangle());
        this->ear->Hide();
        this->gui->RegisterEventListener(this->ear);
        this->Run("set ::actions {}");
    }

    // a check button whose command records its name and the state it sees
    zGuiCheckButton* NewCheck(zGuiWidget* parent, const char* name, float top)
    {
        auto* b = static_cast<zGuiCheckButton*>(this->NewWidget(
            parent, name, rectangle(vector2(0.1f, top), vector2(0.2f, top + 0.05f)), "zguicheckbutton"));
        const std::string path = b->GetFullName().Get();
        b->SetCommand(("lappend ::actions " + std::string(name) + "=[" + path + ".getstate]").c_str());
        return b;
    }

    void Click(float x, float y)
    {
        this->Mouse(zInputEvent::MouseMove, 0, x, y);
        this->Mouse(zInputEvent::ButtonDown, 0, x, y);
        this->Mouse(zInputEvent::ButtonUp, 0, x, y);
        this->Frame();
    }

    // the events heard for widgets other than the window, then the actions run; releases
    // reach every widget and are left out
    std::string Heard()
    {
        std::string out;
        for (const std::string& line : Log())
        {
            if (line.find("window") == std::string::npos && line.find("ButtonUp") == std::string::npos)
            {
                out += line.substr(5) + ", ";
            }
        }
        Log().clear();
        out += "actions: " + this->Run("set ::actions");
        this->Run("set ::actions {}");
        return out;
    }

    zGuiWindow* window = nullptr;
    zGuiWidget* ear = nullptr;
};
}

TEST_F(GuiCheckButtonTest, EachClickTogglesAndRunsTheActionBeforeTheButtonDownEvent)
{
    zGuiCheckButton* chk = this->NewCheck(this->window, "chk", 0.1f);
    struct Case
    {
        const char* what;
        float x, y;
        bool state;
        const char* heard;
    };
    const Case cases[] = {
        {"on", 0.15f, 0.12f, true, "Action chk, ButtonDown chk, actions: chk=true"},
        {"off again", 0.15f, 0.12f, false, "Action chk, ButtonDown chk, actions: chk=false"},
        {"beside it", 0.3f, 0.12f, false, "actions: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->Click(c.x, c.y);
        EXPECT_EQ(c.state, chk->GetState());
        EXPECT_EQ(c.heard, this->Heard());
    }
    // from a script: the state only
    const std::string path = chk->GetFullName().Get();
    this->Run(path + ".setstate true");
    EXPECT_EQ("true", this->Run(path + ".getstate"));
    EXPECT_EQ("actions: ", this->Heard());
}

TEST_F(GuiCheckButtonTest, TheHighlightCarriesTheModalRuleOrComesFromTheOwner)
{
    zGuiCheckButton* chk = this->NewCheck(this->window, "chk", 0.1f);
    zGuiWindow* dialog = this->NewWindow(rectangle(vector2(0.6f, 0.6f), vector2(0.9f, 0.9f)));
    dialog->SetModal(true);
    this->Mouse(zInputEvent::MouseMove, 0, 0.15f, 0.12f);
    this->Frame();
    EXPECT_FALSE(chk->GetMouseOver());
    // asked directly, past the modal window's routing: no highlight, no toggle
    EXPECT_FALSE(chk->OnButtonDown(vector2(0.15f, 0.12f)));
    EXPECT_FALSE(chk->GetState());
    dialog->Hide();

    // an owner that sets the highlight itself: the mouse does not change it
    chk->SetExternalHighlight(true);
    chk->SetMouseOver(true);
    this->Mouse(zInputEvent::MouseMove, 0, 0.45f, 0.45f);
    this->Frame();
    EXPECT_TRUE(chk->GetMouseOver());
    EXPECT_TRUE(chk->OnButtonDown(vector2(0.45f, 0.45f)));
    EXPECT_TRUE(chk->GetState());
}

TEST_F(GuiCheckButtonTest, AGroupTurnsOnTheClickedButtonOnly)
{
    this->ks->PushCwd(this->window);
    auto* group = static_cast<zGuiCheckButtonGroup*>(this->ks->New("zguicheckbuttongroup", "group"));
    this->ks->PopCwd();
    group->SetCommand("lappend ::actions group");
    zGuiCheckButton* b0 = this->NewCheck(group, "b0", 0.1f);
    zGuiCheckButton* b1 = this->NewCheck(group, "b1", 0.2f);
    zGuiCheckButton* b2 = this->NewCheck(group, "b2", 0.3f);
    const std::string path = group->GetFullName().Get();
    EXPECT_EQ("-1", this->Run(path + ".getonbuttonindex"));

    struct Case
    {
        const char* what;
        float y;
        int on;
        const char* heard;
    };
    const Case cases[] = {
        // the buttons' own click handling does not run: no "ButtonDown" of a button
        {"the middle one", 0.22f, 1, "Action b1, Action group, actions: b1=true group"},
        {"the middle one again stays on", 0.22f, 1, "Action b1, Action group, actions: b1=true group"},
        {"the last one", 0.32f, 2, "Action b2, Action group, actions: b2=true group"},
        {"beside the buttons", 0.45f, 2, "actions: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->Click(0.15f, c.y);
        EXPECT_EQ(c.on, group->GetOnButtonIndex());
        EXPECT_EQ(c.heard, this->Heard());
    }
    EXPECT_TRUE(group->Inside(vector2(0.15f, 0.12f)));
    EXPECT_FALSE(group->Inside(vector2(0.3f, 0.12f)));

    this->Run(path + ".setonbuttonindex 0");
    EXPECT_EQ("0", this->Run(path + ".getonbuttonindex"));
    EXPECT_TRUE(b0->GetState());
    EXPECT_FALSE(b1->GetState());
    EXPECT_FALSE(b2->GetState());
    EXPECT_EQ("actions: ", this->Heard());
    EXPECT_ENGINE_DEATH(this->Run(path + ".setonbuttonindex 3"), "zGuiCheckButtonGroup: invalid check button index 3!");
}
