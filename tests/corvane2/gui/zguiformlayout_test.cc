// Form layout: the three passes of rules, size limits, the script commands, and rules that
// go wrong (released widgets, cycles, unknown edge names).
#include "guifixture.h"

#include <map>

#include "d3d9resourcefixture.h"
#include "gui/zguiformlayout.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
using Edge = zGuiFormLayout::Edge;

// Each test starts with an open GUI, one window covering the unit square and an empty form 0.5 by
// 0.5 inside it. Tests add children and rules to the form, then trigger the layout through SetRect
// or ApplyLayout and compare the resulting rectangles.
class GuiFormLayoutTest : public GuiTest
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture and the GUI must be up before a window can be made,
        // and the window must exist before it can be the form's parent. The static_cast relies on
        // the class string "zguiformlayout" naming the type it casts to.
        GuiTest::SetUp();
        this->OpenGui();
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->form = static_cast<zGuiFormLayout*>(
            this->NewWidget(this->window, "form", rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)),
                            "zguiformlayout"));
    }

    // Child rectangles are relative to the form's own corner, so a form placed at (0.1, 0.1) does
    // not shift the numbers a test expects for its children.
    zGuiWidget* Child(const char* name, float l, float t, float r, float b)
    {
        return this->NewWidget(this->form, name, rectangle(vector2(l, t), vector2(r, b)));
    }

    zGuiWindow* window = nullptr;
    // The name "form" given in SetUp is part of what is tested: script paths end in it and the
    // expected log messages begin with it.
    zGuiFormLayout* form = nullptr;
};

// The trace adds the widget's name to a failure, which is needed because many calls come from
// table loops. The tolerance absorbs float rounding in sums such as 0.8 - 0.01.
void ExpectRect(const zGuiWidget* w, float l, float t, float r, float b)
{
    SCOPED_TRACE(w->GetName());
    const rectangle& rect = w->GetRect();
    EXPECT_NEAR(l, rect.lo.x, 1e-5);
    EXPECT_NEAR(t, rect.lo.y, 1e-5);
    EXPECT_NEAR(r, rect.hi.x, 1e-5);
    EXPECT_NEAR(b, rect.hi.y, 1e-5);
}
}

TEST_F(GuiFormLayoutTest, ADozenWidgetsGetTheRectanglesOfTheThreePasses)
{
    // a form 0.8 wide and 0.6 high; its own corner does not move its children
    struct Widget
    {
        const char* name;
        rectangle start;
        vector2 minSize, maxSize;
    };
    // An edge without a rule keeps its place from here unless a limit or the opposite edge moves
    // it. That is why the title, with no bottom rule, still ends at 0.05.
    const rectangle small(vector2(0.0f, 0.0f), vector2(0.1f, 0.05f));
    // A maximum of 1 exceeds the 0.8 by 0.6 form, so these limits never interfere with a stretch.
    const vector2 noMin(0.0f, 0.0f), noMax(1.0f, 1.0f);
    const Widget widgets[] = {
        {"title", small, noMin, noMax},
        {"ok", small, vector2(0.2f, 0.05f), vector2(0.2f, 0.05f)},
        {"cancel", small, vector2(0.2f, 0.05f), vector2(0.2f, 0.05f)},
        {"list", small, noMin, noMax},
        {"preview", small, noMin, noMax},
        {"badge", rectangle(vector2(0.0f, 0.0f), vector2(0.2f, 0.05f)), noMin, noMax},
        {"vbar", rectangle(vector2(0.0f, 0.0f), vector2(0.02f, 0.1f)), noMin, vector2(0.02f, 1.0f)},
        {"status", small, vector2(0.0f, 0.01f), noMax},
        {"icon", small, vector2(0.05f, 0.05f), vector2(0.05f, 0.05f)},
        {"label", small, vector2(0.0f, 0.04f), noMax},
        {"hint", small, vector2(0.1f, 0.03f), noMax},
        {"more", small, noMin, noMax},
        {"fixed", small, vector2(0.1f, 0.1f), vector2(0.1f, 0.1f)},
    };
    std::map<std::string, zGuiWidget*> w;
    for (const Widget& def : widgets)
    {
        zGuiWidget* child = this->NewWidget(this->form, def.name, def.start);
        child->SetMinSize(def.minSize);
        child->SetMaxSize(def.maxSize);
        w[def.name] = child;
    }
    // The offset is a distance for Form and Widget rules but a fraction of the form's size for Pos
    // rules: 0.25 on a left edge means 0.25 * 0.8 = 0.2. The other name is set only for Widget
    // rules.
    struct Rule
    {
        const char* widget;
        int type;
        int edge;
        const char* other;
        float offset;
    };
    const int F = zGuiFormLayout::Form, W = zGuiFormLayout::Widget, P = zGuiFormLayout::Pos;
    // Worked example: ok's bottom lands at 0.6 - 0.01 = 0.59 and its right at 0.8 - 0.01 = 0.79,
    // so its fixed size gives a left of 0.59 and a top of 0.54. A Widget rule attaches to the
    // facing edge of the other widget, so cancel's right is ok's left minus 0.01, which is 0.58,
    // and its left is 0.38.
    const Rule rules[] = {
        {"title", F, Edge::Top, nullptr, 0.01f},
        {"title", F, Edge::Left, nullptr, 0.01f},
        {"title", F, Edge::Right, nullptr, 0.01f},
        // fixed size: the attached edge stays, the opposite one follows
        {"ok", F, Edge::Bottom, nullptr, 0.01f},
        {"ok", F, Edge::Right, nullptr, 0.01f},
        {"cancel", F, Edge::Bottom, nullptr, 0.01f},
        {"cancel", W, Edge::Right, "ok", 0.01f},
        // the top rule first makes the list 0 high below the title, the bottom rule stretches it
        {"list", F, Edge::Left, nullptr, 0.01f},
        {"list", W, Edge::Top, "title", 0.01f},
        {"list", W, Edge::Bottom, "ok", 0.01f},
        {"list", F, Edge::Right, nullptr, 0.3f},
        {"preview", W, Edge::Left, "list", 0.01f},
        {"preview", W, Edge::Top, "title", 0.01f},
        {"preview", F, Edge::Right, nullptr, 0.01f},
        {"preview", W, Edge::Bottom, "ok", 0.01f},
        // centred at 0.4, cut by the left rule, centred again by the second pass
        {"badge", P, Edge::HCenter, nullptr, 0.5f},
        {"badge", F, Edge::Left, nullptr, 0.35f},
        {"vbar", P, Edge::VCenter, nullptr, 0.5f},
        {"vbar", P, Edge::Right, nullptr, 1.0f},
        {"status", F, Edge::Left, nullptr, 0.0f},
        {"status", F, Edge::Right, nullptr, 0.0f},
        {"status", W, Edge::Top, "cancel", 0.0f},
        {"icon", P, Edge::Left, nullptr, 0.25f},
        {"icon", P, Edge::Top, nullptr, 0.5f},
        {"label", F, Edge::Right, nullptr, 0.4f},
        {"label", W, Edge::Left, "icon", 0.01f},
        {"label", W, Edge::Top, "icon", -0.05f},
        // a chain, added in chain order, is placed in one run
        {"hint", W, Edge::Top, "label", 0.0f},
        {"hint", W, Edge::Left, "icon", 0.01f},
        {"more", W, Edge::Left, "cancel", 0.0f},
        {"more", W, Edge::Right, "ok", 0.0f},
        // two rules on opposite edges of a fixed-size widget: the later one wins
        {"fixed", F, Edge::Left, nullptr, 0.1f},
        {"fixed", F, Edge::Right, nullptr, 0.1f},
    };
    // Attach calls return the new rule's index, counted from 0 in the order of adding across all
    // three kinds of rule.
    int index = 0;
    for (const Rule& r : rules)
    {
        int got = -1;
        switch (r.type)
        {
            case zGuiFormLayout::Form: got = this->form->AttachForm(w[r.widget], r.edge, r.offset); break;
            case zGuiFormLayout::Widget:
                // The other name is looked up only in this case. For Form and Pos rules it is
                // null, and building a std::string key from a null pointer is undefined behaviour.
                got = this->form->AttachWidget(w[r.widget], r.edge, w[r.other], r.offset);
                break;
            default: got = this->form->AttachPos(w[r.widget], r.edge, r.offset); break;
        }
        EXPECT_EQ(index++, got);
    }
    // All rules are in place before this call, which is what runs the layout. The rectangle makes
    // the form 0.9 - 0.1 = 0.8 wide and 0.7 - 0.1 = 0.6 high.
    this->form->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.9f, 0.7f)));

    struct Expected
    {
        const char* name;
        float l, t, r, b;
    };
    // Some rows show limits at work. The label's top is icon's bottom 0.35 - 0.05 = 0.3, and its
    // minimum height pushes the bottom to 0.34. The status bar starts at 0.59 and gets its minimum
    // height of 0.01. The widget "fixed" stays 0.05 high despite a minimum of 0.1, because it has
    // only left and right rules and limits act along the axis of the rule being applied.
    const Expected expected[] = {
        {"title", 0.01f, 0.01f, 0.79f, 0.05f},   {"ok", 0.59f, 0.54f, 0.79f, 0.59f},
        {"cancel", 0.38f, 0.54f, 0.58f, 0.59f},  {"list", 0.01f, 0.06f, 0.5f, 0.53f},
        {"preview", 0.51f, 0.06f, 0.79f, 0.53f}, {"badge", 0.325f, 0.0f, 0.475f, 0.05f},
        {"vbar", 0.78f, 0.25f, 0.8f, 0.35f},     {"status", 0.0f, 0.59f, 0.8f, 0.6f},
        {"icon", 0.2f, 0.3f, 0.25f, 0.35f},      {"label", 0.26f, 0.3f, 0.4f, 0.34f},
        {"hint", 0.26f, 0.34f, 0.36f, 0.37f},    {"more", 0.58f, 0.0f, 0.59f, 0.05f},
        {"fixed", 0.6f, 0.0f, 0.7f, 0.05f},
    };
    for (const Expected& e : expected)
    {
        ExpectRect(w[e.name], e.l, e.t, e.r, e.b);
    }
    // the form keeps the rectangle it was given
    ExpectRect(this->form, 0.1f, 0.1f, 0.9f, 0.7f);
}

TEST_F(GuiFormLayoutTest, SizeLimitsKeepTheAttachedEdgeAndAreStrict)
{
    // a form 0.5 wide: both side rules stretch; a fixed width hangs from the right edge
    zGuiWidget* stretched = this->Child("stretched", 0.2f, 0.0f, 0.3f, 0.1f);
    zGuiWidget* fixed = this->Child("fixed", 0.2f, 0.0f, 0.3f, 0.1f);
    // Equal minimum and maximum widths make the width fixed. The right rule puts the right edge at
    // 0.5, and the left edge follows to 0.4 instead of staying at 0.2.
    fixed->SetMinSize(vector2(0.1f, 0.0f));
    fixed->SetMaxSize(vector2(0.1f, 1.0f));
    this->form->AttachForm(stretched, Edge::Left, 0.01f);
    this->form->AttachForm(stretched, Edge::Right, 0.01f);
    this->form->AttachForm(fixed, Edge::Right, 0.0f);
    this->form->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    ExpectRect(stretched, 0.01f, 0.0f, 0.49f, 0.1f);
    ExpectRect(fixed, 0.4f, 0.0f, 0.5f, 0.1f);

    // The edge says which side is held while the size is corrected; in and out are the rectangle
    // before and after.
    struct Case
    {
        int edge;
        rectangle in;
        rectangle out;
    };
    const vector2 minSize(0.1f, 0.1f), maxSize(0.2f, 0.2f);
    auto R = [](float l, float t, float r, float b) { return rectangle(vector2(l, t), vector2(r, b)); };
    // For an attached edge the opposite one moves: Top with 0.5 to 0.55 is too low at 0.05, so the
    // bottom goes to 0.6. A centre rule keeps the midpoint: 0.4 to 0.42 has its middle at 0.41 and
    // grows to 0.36 to 0.46. The other axis is 1 long in each row, above the maximum of 0.2, and
    // must still come back untouched.
    const Case cases[] = {
        {Edge::Top, R(0, 0.5f, 1, 0.55f), R(0, 0.5f, 1, 0.6f)},
        {Edge::Top, R(0, 0.5f, 1, 0.9f), R(0, 0.5f, 1, 0.7f)},
        {Edge::Bottom, R(0, 0.5f, 1, 0.55f), R(0, 0.45f, 1, 0.55f)},
        {Edge::Left, R(0.3f, 0, 0.9f, 1), R(0.3f, 0, 0.5f, 1)},
        {Edge::Right, R(0.3f, 0, 0.9f, 1), R(0.7f, 0, 0.9f, 1)},
        {Edge::HCenter, R(0.4f, 0, 0.42f, 1), R(0.36f, 0, 0.46f, 1)},
        {Edge::VCenter, R(0, 0.0f, 1, 0.6f), R(0, 0.2f, 1, 0.4f)},
        // a size equal to a limit stays
        {Edge::Left, R(0.3f, 0, 0.5f, 1), R(0.3f, 0, 0.5f, 1)},
        // other codes change nothing
        {0, R(0.3f, 0, 0.9f, 1), R(0.3f, 0, 0.9f, 1)},
    };
    zGuiWidget* probe = this->Child("probe", 0, 0, 1, 1);
    probe->SetMinSize(minSize);
    probe->SetMaxSize(maxSize);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edge);
        // ApplySizeLimits changes the rectangle it is handed, so each case works on a copy. The
        // probe supplies the limits; its own rectangle of 0 to 1 does not show up in the results.
        rectangle r = c.in;
        zGuiFormLayout::ApplySizeLimits(probe, c.edge, r);
        EXPECT_NEAR(c.out.lo.x, r.lo.x, 1e-6);
        EXPECT_NEAR(c.out.lo.y, r.lo.y, 1e-6);
        EXPECT_NEAR(c.out.hi.x, r.hi.x, 1e-6);
        EXPECT_NEAR(c.out.hi.y, r.hi.y, 1e-6);
    }
}

TEST_F(GuiFormLayoutTest, AHiddenFormOnlyStoresItsRectangleAndANestedFormFollowsAtOnce)
{
    zGuiWidget* child = this->Child("child", 0.0f, 0.0f, 0.1f, 0.1f);
    this->form->AttachForm(child, Edge::Right, 0.0f);
    // While the form is hidden, SetRect must leave the child at its starting rectangle even though
    // a right rule is waiting. Once shown, setting the same rectangle has to end with the child's
    // right edge at 0.6.
    this->form->Hide();
    this->form->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.6f, 0.5f)));
    ExpectRect(child, 0.0f, 0.0f, 0.1f, 0.1f);
    ExpectRect(this->form, 0.0f, 0.0f, 0.6f, 0.5f);
    this->form->Show();
    this->form->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.6f, 0.5f)));
    ExpectRect(child, 0.0f, 0.0f, 0.6f, 0.1f);

    // a shown form inside the form lays its own children out when it is placed
    this->ks->PushCwd(this->form);
    // New creates the object below the current directory, so the form is pushed first to make
    // inner its child, and popped afterwards to restore the directory.
    auto* inner = static_cast<zGuiFormLayout*>(this->ks->New("zguiformlayout", "inner"));
    this->ks->PopCwd();
    inner->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.1f, 0.1f)));
    inner->SetMinSize(vector2(0.1f, 0.1f));
    inner->SetMaxSize(vector2(0.1f, 0.1f));
    // The leaf is made after inner's own SetRect, so that call cannot have placed it. Its bottom
    // can reach 0.1 only if placing inner from the outer form also runs inner's rules.
    zGuiWidget* leaf = this->NewWidget(inner, "leaf", rectangle(vector2(0.0f, 0.0f), vector2(0.05f, 0.05f)));
    inner->AttachForm(leaf, Edge::Bottom, 0.0f);
    this->form->AttachForm(inner, Edge::Bottom, 0.0f);
    this->form->ApplyLayout(rectangle(vector2(0.0f, 0.0f), vector2(0.6f, 0.5f)));
    ExpectRect(inner, 0.0f, 0.4f, 0.1f, 0.5f);
    ExpectRect(leaf, 0.0f, 0.0f, 0.05f, 0.1f);
}

TEST_F(GuiFormLayoutTest, ScriptCommandsTakeEdgeNamesAndReturnRuleIndices)
{
    this->Child("a", 0.0f, 0.0f, 0.1f, 0.1f);
    this->Child("b", 0.0f, 0.0f, 0.1f, 0.1f);
    // This path depends on the fixture's first window being named window0.
    const std::string f = "/res/gui/UserRootWindow/window0/form";
    EXPECT_EQ("0", this->Run(f + ".attachform " + f + "/a left 0.05"));
    EXPECT_EQ("1", this->Run(f + ".attachwidget " + f + "/b left " + f + "/a 0.01"));
    EXPECT_EQ("2", this->Run(f + ".attachpos " + f + "/b top 0.5"));
    // The arguments are a low and high value per axis, giving a 0.4 by 0.4 form; read as two
    // corners they would give an empty one. Then a spans 0.05 to 0.1, so b's left is 0.1 + 0.01 =
    // 0.11. That lies beyond b's old right edge of 0.1, which is pulled along, leaving b with zero
    // width. Its top at 0.5 * 0.4 = 0.2 does the same to its bottom.
    this->Run(f + ".setrect 0 0.4 0 0.4");
    ExpectRect(static_cast<zGuiWidget*>(this->ks->Lookup((f + "/b").c_str())), 0.11f, 0.2f, 0.11f, 0.2f);
    EXPECT_EQ(3, this->form->GetNumAttachments());
    EXPECT_EQ(zGuiFormLayout::Widget, this->form->GetAttachment(1).type);
    EXPECT_FLOAT_EQ(0.01f, this->form->GetAttachment(1).offset);

    struct Case
    {
        const char* name;
        int edge;
    };
    // The numeric codes are pinned, not just the names, so reordering the edge constants fails
    // here.
    for (const Case& c : {Case{"top", 1}, Case{"bottom", 2}, Case{"left", 3}, Case{"right", 4}})
    {
        EXPECT_EQ(c.edge, zGuiFormLayout::StringToEdge(c.name)) << c.name;
    }
}

TEST_F(GuiFormLayoutTest, BadRulesAreFatal)
{
    zGuiWidget* a = this->Child("a", 0.0f, 0.0f, 0.1f, 0.1f);
    const std::string f = "/res/gui/UserRootWindow/window0/form";
    // names are case-sensitive
    EXPECT_ENGINE_DEATH(this->Run(f + ".attachform " + f + "/a Top 0.0"),
                        "zGuiFormLayout: invalid Edge type string 'Top'");
    // A null string is stopped by an assertion, separately from the message for an unknown name.
    EXPECT_ENGINE_DEATH(zGuiFormLayout::StringToEdge(nullptr), testenv::AssertionRegex("str", "gui/zguiformlayout.cc"));
    // an object that is not a widget
    EXPECT_ENGINE_DEATH(this->Run(f + ".attachform /sys/servers/gui left 0.0"),
                        testenv::AssertionRegex("obj && obj->IsA(\"zguiwidget\")", "gui/zguiformlayout_cmds.cc"));
    EXPECT_ENGINE_DEATH(this->form->AttachForm(nullptr, Edge::Left, 0.0f), testenv::AssertionRegex("widget", "gui/zguiformlayout.cc"));
    EXPECT_ENGINE_DEATH(this->form->AttachWidget(a, Edge::Left, nullptr, 0.0f),
                        testenv::AssertionRegex("other", "gui/zguiformlayout.cc"));
    // No attach call in this test succeeds, so the rule list is empty and index 0 is already one
    // past its end.
    EXPECT_ENGINE_DEATH(this->form->GetAttachment(0), testenv::AssertionRegex("index >= 0 && index < this->attachments.Size()", "gui/zguiformlayout.cc"));
}

TEST_F(GuiFormLayoutTest, ARuleOfAReleasedWidgetStopsTheLayoutAfterALoggedReason)
{
    zGuiWidget* a = this->Child("a", 0.0f, 0.0f, 0.1f, 0.1f);
    zGuiWidget* b = this->Child("b", 0.0f, 0.0f, 0.1f, 0.1f);
    this->form->AttachForm(a, Edge::Left, 0.0f);
    this->form->AttachWidget(a, Edge::Top, b, 0.0f);
    // Releasing b does not remove the rule that refers to it. The layout finds the dead reference
    // when it runs and logs the rule's index, here 1 because a's left rule is 0. The pattern then
    // allows any output, line breaks included, before the fatal message.
    b->Release();
    EXPECT_ENGINE_DEATH(this->form->ApplyLayout(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f))),
                        "form: rule 1 names a widget that no longer exists(.|\n)*Null pointer access through zRef!");
}

TEST_F(GuiFormLayoutTest, CyclesAreLoggedAndLaidOutOnceInRuleOrder)
{
    // The log lives on this test's stack, so the handler is reset at the end. Only EXPECT checks
    // are used here, since a failing ASSERT would return early and leave a dangling handler.
    d3d9rsrc::RecordingLog log;
    this->ks->SetLogHandler(&log);
    zGuiWidget* a = this->Child("a", 0.0f, 0.0f, 0.1f, 0.1f);
    zGuiWidget* b = this->Child("b", 0.0f, 0.0f, 0.1f, 0.1f);
    zGuiWidget* c = this->Child("c", 0.0f, 0.0f, 0.1f, 0.1f);
    this->form->AttachWidget(a, Edge::Left, b, 0.1f);
    this->form->AttachWidget(b, Edge::Left, c, 0.1f);
    // A chain without a ring must stay silent. The checks that follow run before any layout, so a
    // cycle is reported as soon as the closing rule is attached.
    EXPECT_EQ(std::string::npos, log.text.find("against itself"));
    // c against a closes the ring a -> b -> c -> a
    this->form->AttachWidget(c, Edge::Left, a, 0.1f);
    EXPECT_NE(std::string::npos, log.text.find("'c' is placed against itself")) << log.text;
    this->form->AttachWidget(a, Edge::Top, a, 0.0f);
    EXPECT_NE(std::string::npos, log.text.find("'a' is placed against itself")) << log.text;
    // Every widget starts at 0 to 0.1. Rule 0 puts a's left at b's right plus 0.1, which is 0.2,
    // and a's right edge moves there too. Rule 1 does the same for b from c. Rule 2 then reads a's
    // new right edge and gives 0.2 + 0.1 = 0.3. A second run would push a on to 0.3, so these
    // numbers show that each rule ran once.
    this->form->ApplyLayout(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    // one run, each rule once: a after b's start, b after c's start, c after a's new place
    EXPECT_NEAR(0.2f, a->GetRect().lo.x, 1e-6);
    EXPECT_NEAR(0.2f, b->GetRect().lo.x, 1e-6);
    EXPECT_NEAR(0.3f, c->GetRect().lo.x, 1e-6);
    // The rule of a against itself reads its own bottom edge, 0.1, as the new top.
    EXPECT_NEAR(0.1f, a->GetRect().lo.y, 1e-6);

    // a form placed by its own rule would lay itself out again from inside its layout
    log.text.clear();
    // The old messages were cleared first, so the text searched for below can only come from this
    // rule or the layout after it.
    this->form->AttachForm(this->form, Edge::Left, 0.0f);
    this->form->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 0.5f)));
    EXPECT_NE(std::string::npos, log.text.find("form: a rule leads back into this form")) << log.text;
    // zero-sized forms lay out too
    this->form->SetRect(rectangle(vector2(0.2f, 0.2f), vector2(0.2f, 0.2f)));
    this->ks->SetLogHandler(nullptr);
}
