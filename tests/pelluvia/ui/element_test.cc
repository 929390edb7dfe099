// UI elements on "ysGui" nodes made in the kernel: which nodes become elements, inherited
// visibility and enabled state, the screen rectangle and the clip rectangle, placing, cloning,
// tooltips and the fatal texts of broken nodes.
#include "uifixture.h"

#include "scene/zshapenode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/frame.h"

using namespace uitest;
using input2test::Log;
using Input2::InputEvent;

namespace
{
// Doubles as node position and as box centre in the NewNode calls, so most boxes here are centred
// on their node.
const vector3 Origin(0.0f, 0.0f, 0.0f);
// a box over the whole view space: x -2..2, y -1.5..1.5
const vector3 WholeView(2.0f, 1.5f, 0.1f);

class ElementTest : public UiTest
{
protected:
    // Sets nothing but the type, so a test using it depends on how the event travels through the
    // tree and not on a position or a key.
    InputEvent Key()
    {
        InputEvent e;
        e.SetType(InputEvent::KeyDown);
        return e;
    }
};
}

// The search for child elements stops at a node that is no element: what lies below "plain" is not
// reached, while the frame inside "d" is, because "d" is an element that gathers its own children.
TEST_F(ElementTest, OnlyDirectYsGuiChildrenBecomeElements)
{
    zTransformNode* root = this->NewNode(nullptr, "menu", "Frame", Origin, Origin, WholeView);
    this->NewNode(root, "a", "Frame", Origin, Origin, WholeView);
    // The empty type leaves the node without "ysGui", which makes it plain scenery.
    zTransformNode* plain = this->NewNode(root, "plain", "", Origin, Origin, WholeView);
    this->NewNode(plain, "hidden", "Frame", Origin, Origin, WholeView);
    zTransformNode* d = this->NewNode(root, "d", "Frame", Origin, Origin, WholeView);
    this->NewNode(d, "e", "Frame", Origin, Origin, WholeView);
    // a "ysGui" node that is no transform node is scenery too
    this->ks->PushCwd(root);
    this->ks->New("zscenenode", "notransform")->IsA("zscenenode");
    // Lookup resolves the name against the pushed directory, so it has to run before PopCwd. The
    // node has no "ysGuiType" either; on a transform node that would be fatal, here the node is
    // passed over.
    static_cast<zSceneNode*>(this->ks->Lookup("notransform"))->SetStringAttr("ysGui", "true");
    this->ks->PopCwd();

    // Child elements are made from the nodes while the root is created, so the whole node tree has
    // to stand before this call.
    Ptr<UI::Element> menu = this->NewRoot(root, "Frame");
    ASSERT_EQ(2, menu->GetNumChildElements());
    EXPECT_STREQ("a", menu->GetChildElementAt(0)->GetName().Get());
    EXPECT_STREQ("d", menu->GetChildElementAt(1)->GetName().Get());
    EXPECT_EQ(nullptr, menu->FindChildElement("hidden"));
    UI::Element* de = menu->FindChildElement("d");
    ASSERT_NE(nullptr, de);
    ASSERT_EQ(1, de->GetNumChildElements());
    EXPECT_TRUE(de->GetChildElementAt(0)->IsA(UI::Frame::RTTI));
    EXPECT_EQ(de, de->GetChildElementAt(0)->GetParent());
}

// Visibility is inherited when it is asked for: hiding the root changes the answers of the child
// without touching the child's own flag.
TEST_F(ElementTest, AnInvisibleParentHidesItsChildrenFromInsideAndTheFrame)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    RecordingControl* a = this->AddControl(root.get(), "a", Origin, vector3(0.5f, 0.5f, 0.1f));
    const vector2 centre(0.5f, 0.5f);
    EXPECT_TRUE(a->Inside(centre));
    // The root is a frame and answers through its child. The box of "a" spans 0.375..0.625 in x
    // and about 0.333..0.667 in y, so the centre hits it.
    EXPECT_TRUE(root->Inside(centre));

    root->SetVisible(false);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(a->Inside(centre));
    // The log is shared by the recording controls, so earlier entries are dropped before the frame
    // under test.
    Log().clear();
    root->OnFrame();
    EXPECT_TRUE(Log().empty());

    // the child's own flag stayed set
    root->SetVisible(true);
    EXPECT_TRUE(a->Inside(centre));
    root->OnFrame();
    EXPECT_EQ((std::vector<std::string>{"a frame"}), Log());
}

// A frame's own box does not count for Inside. It covers the whole screen here, yet the frame is
// hit just where a child is.
TEST_F(ElementTest, AFrameIsTransparentWhereNoneOfItsChildrenIs)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    EXPECT_FALSE(root->Inside(vector2(0.5f, 0.5f)));
    this->AddControl(root.get(), "a", Origin, vector3(0.5f, 0.5f, 0.1f));
    EXPECT_TRUE(root->Inside(vector2(0.5f, 0.5f)));
    // The point lies within the frame's box but left of and above the child's, which starts at
    // 0.375 in x and about 0.333 in y.
    EXPECT_FALSE(root->Inside(vector2(0.1f, 0.1f)));
}

TEST_F(ElementTest, ADisabledElementConsumesNothingAndHidesItsChildren)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    RecordingControl* a = this->AddControl(root.get(), "a", Origin, WholeView);
    // Nested below "a" and not beside it, so that disabling "a" has to cut off a grandchild of the
    // root.
    RecordingControl* b = this->AddControl(a, "b", Origin, WholeView);
    b->consumes = true;
    // The event goes down from parent to child: "a" records it and lets it through, "b" consumes
    // it, and that result comes back up through the root.
    EXPECT_TRUE(root->HandleInput(this->Key()));
    EXPECT_EQ((std::vector<std::string>{"a 4", "b 4"}), Log());

    Log().clear();
    a->SetEnabled(false);
    // "b" would still consume the key, so false together with an empty log shows that the event
    // stopped at "a" before either control saw it.
    EXPECT_FALSE(root->HandleInput(this->Key()));
    EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(Log().empty());
}

TEST_F(ElementTest, AProperClipRectangleLimitsInside)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    // the box covers x 0.25..0.75 of the screen
    RecordingControl* a = this->AddControl(root.get(), "a", Origin, vector3(1.0f, 0.75f, 0.1f));
    // Both points lie within the box and on either side of x 0.5, so a clip edge between them
    // separates the two answers.
    const vector2 left(0.3f, 0.5f);
    const vector2 right(0.6f, 0.5f);
    EXPECT_TRUE(a->Inside(left));
    EXPECT_TRUE(a->Inside(right));

    struct Row
    {
        rectangle clip;
        bool left;
        bool right;
    };
    const Row rows[] = {
        {rectangle(vector2(0.5f, 0.0f), vector2(1.0f, 1.0f)), false, true},
        {rectangle(vector2(0.0f, 0.0f), vector2(0.4f, 1.0f)), true, false},
        // not proper: changes nothing
        {rectangle(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)), true, true},
        {rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)), true, true},
    };
    // The rows run on the same elements, so each rectangle has to replace the last one. Were they
    // intersected, the second row would leave nothing of 0.5..1.0 and 0.0..0.4, and the left point
    // would miss.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.clip.lo.x << " " << row.clip.hi.x);
        // Set on the root and checked on the child: the rectangle is handed down to children that
        // already exist.
        root->SetClipRect(row.clip);
        EXPECT_EQ(row.left, a->Inside(left));
        EXPECT_EQ(row.right, a->Inside(right));
        // The improper rectangle is stored and handed down as well, with 0 as its right edge; it
        // is Inside that disregards it.
        EXPECT_EQ(row.clip.hi.x, a->GetClipRect().hi.x);
    }
}

// View space maps to 0..1 on both axes, with y turned over: up in view space is a smaller y on the
// screen.
TEST_F(ElementTest, TheScreenRectangleIsTheBoxThroughTheProjection)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    const rectangle& whole = root->GetScreenSpaceRect();
    EXPECT_NEAR(0.0f, whole.lo.x, 1e-4f);
    EXPECT_NEAR(0.0f, whole.lo.y, 1e-4f);
    EXPECT_NEAR(1.0f, whole.hi.x, 1e-4f);
    EXPECT_NEAR(1.0f, whole.hi.y, 1e-4f);

    // a child 1 to the right and 0.75 up, half a unit wide: x 0.625..0.875, y 0.125..0.375
    RecordingControl* a = this->AddControl(root.get(), "a", vector3(1.0f, 0.75f, 0.0f), vector3(0.5f, 0.375f, 0.1f));
    // The box sizes are half extents. In x the box spans 0.5..1.5, and (0.5 + 2) / 4 = 0.625. In y
    // it spans 0.375..1.125, and the upper edge gives (1.5 - 1.125) / 3 = 0.125.
    const rectangle& r = a->GetScreenSpaceRect();
    EXPECT_NEAR(0.625f, r.lo.x, 1e-4f);
    EXPECT_NEAR(0.875f, r.hi.x, 1e-4f);
    EXPECT_NEAR(0.125f, r.lo.y, 1e-4f);
    EXPECT_NEAR(0.375f, r.hi.y, 1e-4f);

    // the parent's place carries over
    root->GetGfxNode()->SetPosition(vector3(-1.0f, 0.0f, 0.0f));
    // The child is now at x = 1 - 1 = 0 in view space, the middle of the screen. No frame runs in
    // between, so the position has to follow the node's current transform.
    EXPECT_NEAR(0.5f, a->GetScreenPosition().x, 1e-4f);
}

// GetScreenPosition gives the centre of the box, while both setters place the node's origin. The
// two differ as soon as the box is off its node, which is why this test shifts it.
TEST_F(ElementTest, MoveTakesTheCentreAndSetScreenPositionTheOrigin)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    // the box lies one unit right of the node's origin
    zTransformNode* node = this->NewNode(root->GetGfxNode(), "offset", "", Origin, vector3(1.0f, 0.0f, 0.0f),
                                         vector3(0.5f, 0.5f, 0.1f));
    Ptr<RecordingControl> a(new RecordingControl("a"));
    // The node is set before the control joins its parent, because OnCreate stops on an element
    // without one.
    a->SetGfxNode(node);
    root->AddChildElement(a.get());

    a->SetScreenPosition(vector2(0.5f, 0.5f));
    EXPECT_NEAR(0.0f, node->GetTransform().translation().x, 1e-5f);
    const vector2 centre = a->GetScreenPosition();
    // The origin is at x 0 and the box centre at 1, so the centre reads (1 + 2) / 4 = 0.75 and not
    // the 0.5 just set.
    EXPECT_NEAR(0.75f, centre.x, 1e-4f);
    EXPECT_NEAR(0.5f, centre.y, 1e-4f);

    // Move puts the origin where the centre plus the delta is: the box goes on by its offset
    a->Move(vector2(0.0f, 0.1f));
    // The centre was (0.75, 0.5), so the origin goes to (0.75, 0.6), which is x 1 in view space.
    // The box centre then lies at x 2, the right edge of the screen, although the delta in x was
    // zero.
    EXPECT_NEAR(1.0f, a->GetScreenPosition().x, 1e-4f);
    EXPECT_NEAR(0.6f, a->GetScreenPosition().y, 1e-4f);

    // the components drive the node again: a new scale keeps the place
    a->SetScale(vector3(2.0f, 1.0f, 1.0f));
    EXPECT_FALSE(node->IsTransformLocked());
    EXPECT_NEAR(1.0f, node->GetTransform().translation().x, 1e-4f);
}

// A screen position has no depth, so the z of the node has to be carried through the move or the
// drawing order would change.
TEST_F(ElementTest, AScreenMoveKeepsTheElementsDepth)
{
    // the parent lies in front by 0.25, the element by 0.5 more: drawn over what is behind it
    Ptr<UI::Element> root = this->NewRoot(
        this->NewNode(nullptr, "root", "Frame", vector3(0.0f, 0.0f, 0.25f), Origin, WholeView), "Frame");
    zTransformNode* node = this->NewNode(root->GetGfxNode(), "front", "", vector3(0.3f, 0.2f, 0.5f), Origin,
                                         vector3(0.5f, 0.5f, 0.1f));
    Ptr<RecordingControl> a(new RecordingControl("a"));
    a->SetGfxNode(node);
    root->AddChildElement(a.get());
    a->SetScreenPosition(vector2(0.25f, 0.75f));
    // Local depth first, then the depth with the parent's share, 0.25 + 0.5 = 0.75. Writing the
    // world depth into the node would count the parent twice and give 0.75 and 1.0.
    EXPECT_NEAR(0.5f, node->GetTransform().translation().z, 1e-5f);
    EXPECT_NEAR(0.75f, a->GetTransform().translation().z, 1e-5f);
    EXPECT_NEAR(0.25f, a->GetScreenPosition().x, 1e-4f);
    EXPECT_NEAR(0.75f, a->GetScreenPosition().y, 1e-4f);
}

TEST_F(ElementTest, CloneNamesItsCopyByANewGuidAndCopiesTheValues)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    zTransformNode* node = this->NewNode(root->GetGfxNode(), "slot", "Frame", Origin, Origin, vector3(0.2f, 0.2f, 0.1f));
    this->NewNode(node, "inner", "Frame", Origin, Origin, vector3(0.1f, 0.1f, 0.1f));
    // the original is made by its creation from the node
    root->OnDestroy();
    this->roots.clear();
    // The nodes outlive the destroyed element. The new root is built on the same tree and this
    // time finds "slot" and "inner" as its elements.
    root = this->NewRoot(static_cast<zTransformNode*>(node->GetParent()), "Frame");
    UI::Element* slot = root->FindChildElement("slot");
    ASSERT_NE(nullptr, slot);
    // Both values differ from a fresh element's and are set before cloning, so finding them on the
    // copy shows that they were copied.
    slot->SetVisible(false);
    slot->SetClipRect(rectangle(vector2(0.1f, 0.1f), vector2(0.9f, 0.9f)));

    // An empty name asks for a generated one, and a null parent puts the copy beside the original.
    Ptr<UI::Element> first = slot->Clone("", nullptr);
    Ptr<UI::Element> second = slot->Clone("", nullptr);
    ASSERT_EQ(3, root->GetNumChildElements());
    EXPECT_EQ(first.get(), root->GetChildElementAt(1));
    // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(36, first->GetName().Length());
    EXPECT_NE(first->GetName(), second->GetName());
    // The cloned node bears the same generated name as the element, so it can be found below the
    // parent's node.
    EXPECT_NE(nullptr, root->GetGfxNode()->Find(first->GetName().Get()));
    EXPECT_TRUE(first->IsA(UI::Frame::RTTI));
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(0.9f, first->GetClipRect().hi.x);
    ASSERT_EQ(1, first->GetNumChildElements());
    EXPECT_EQ(0.9f, first->GetChildElementAt(0)->GetClipRect().hi.x);

    // a name of one's own, below another parent
    UI::Element* other = first.get();
    Ptr<UI::Element> named = slot->Clone("copy", other);
    EXPECT_EQ(other, named->GetParent());
    EXPECT_EQ(other->GetGfxNode(), named->GetGfxNode()->GetParent());
    EXPECT_STREQ("copy", named->GetName().Get());
}

TEST_F(ElementTest, AControlReadsItsStateAndTooltipFromItsNode)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    zTransformNode* node = this->NewNode(root->GetGfxNode(), "greyed", "", Origin, Origin, WholeView);
    // The attributes are read when the control is created, so they are set before it is added to
    // the root.
    node->SetBoolAttr("ysGuiEnabled", false);
    node->SetStringAttr("ysGuiTooltip", "tip_greyed");
    Ptr<RecordingControl> c(new RecordingControl("greyed"));
    c->SetGfxNode(node);
    root->AddChildElement(c.get());
    EXPECT_FALSE(c->IsEnabled());
    // without a locale server the id stands for the text
    EXPECT_STREQ("tip_greyed", c->GetTooltip().Get());
    // The node gives no delay, so this is the default, and the tooltip timing test below counts on
    // it.
    EXPECT_DOUBLE_EQ(0.1, c->GetTooltipDelay());
}

TEST_F(ElementTest, TheClipRectangleComesFromTheFirstShapeAndGoesToEveryShape)
{
    zTransformNode* rootNode = this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView);
    this->ks->PushCwd(rootNode);
    // The order of creation matters: the clip rectangle is taken from the first shape, and the
    // second has none of its own yet.
    auto* first = static_cast<zShapeNode*>(this->ks->New("zshapenode", "first"));
    auto* second = static_cast<zShapeNode*>(this->ks->New("zshapenode", "second"));
    this->ks->PopCwd();
    first->SetScissorRect(rectangle(vector2(0.1f, 0.2f), vector2(0.8f, 0.9f)));
    Ptr<UI::Element> root = this->NewRoot(rootNode, "Frame");
    EXPECT_EQ(0.2f, root->GetClipRect().lo.y);
    EXPECT_EQ(0.9f, root->GetClipRect().hi.y);

    const rectangle clip(vector2(0.25f, 0.25f), vector2(0.75f, 0.75f));
    root->SetClipRect(clip);
    EXPECT_EQ(0.25f, first->GetScissorRect().lo.x);
    EXPECT_EQ(0.75f, second->GetScissorRect().hi.y);
    // The second shape was given no scissor rectangle by the test, so it can have got one just
    // from SetClipRect on the element.
    EXPECT_TRUE(second->HasScissorRect());
}

TEST_F(ElementTest, ReparentingMovesTheElementAndItsNode)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    RecordingControl* from = this->AddControl(root.get(), "from", Origin, WholeView);
    RecordingControl* to = this->AddControl(root.get(), "to", Origin, WholeView);
    RecordingControl* item = this->AddControl(from, "item", Origin, WholeView);
    AreaWindow* w = this->NewWindow("w", rectangle());
    // The window is set on the new parent alone, so the item can get it in no other way than
    // through Reparent.
    to->SetWindow(w);

    item->Reparent(to, true);
    EXPECT_EQ(to, item->GetParent());
    EXPECT_EQ(w, item->GetWindow());
    EXPECT_EQ(0, from->GetNumChildElements());
    ASSERT_EQ(1, to->GetNumChildElements());
    EXPECT_EQ(item, to->GetChildElementAt(0));
    EXPECT_EQ(to->GetGfxNode(), item->GetGfxNode()->GetParent());
    EXPECT_EQ(nullptr, from->GetGfxNode()->Find("item"));
    // to the same parent or to none: nothing
    item->Reparent(to, true);
    item->Reparent(nullptr, true);
    // Still one child: the repeated call did not add the item twice, and the null parent did not
    // detach it.
    EXPECT_EQ(1, to->GetNumChildElements());
    // "to" hangs below the root and not in the window's canvas, so the window is taken back from
    // it before the test ends.
    to->SetWindow(nullptr);
}

TEST_F(ElementTest, ATooltipShowsAfterATenthOfASecondOfRestAndGoesTheFrameAfterLeaving)
{
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    RecordingControl* a = this->AddControl(root.get(), "a", Origin, vector3(0.5f, 0.5f, 0.1f));
    a->SetTooltip("Open the door");
    this->MoveTo(0.5f, 0.5f);

    struct Step
    {
        double time;
        vector2 mouse;
        bool shown;
    };
    // The rest is counted from the first frame with the mouse inside: 0.05 after 1.0 is too short,
    // 0.11 is enough. Leaving at 1.3 has to reset it, or the step at 1.4 would count 0.4 and show
    // the tooltip at once.
    const Step steps[] = {
        {1.0, vector2(0.5f, 0.5f), false},   // the rest begins
        {1.05, vector2(0.5f, 0.5f), false},  // not long enough
        {1.11, vector2(0.5f, 0.5f), true},
        {1.2, vector2(0.5f, 0.5f), true},    // asked again every frame
        {1.3, vector2(0.1f, 0.1f), false},   // left: gone in this frame's render
        {1.4, vector2(0.5f, 0.5f), false},   // back: a new rest
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.time);
        // Time and mouse are set before OnFrame, which compares them with the rest, and the flag
        // is read before Render, which clears it.
        this->ui->SetTime(step.time);
        this->MoveTo(step.mouse.x, step.mouse.y);
        root->OnFrame();
        EXPECT_EQ(step.shown, this->ui->IsToolTipShownThisFrame());
        this->ui->Render();
        EXPECT_FALSE(this->ui->IsToolTipShownThisFrame());
    }

    // a disabled control shows none, nor any while tooltips are off
    this->ui->SetTime(2.0);
    // The rest began at 1.4, so 0.6 has passed and the tooltip shows. This proves the setup works
    // before the control is disabled.
    root->OnFrame();
    EXPECT_TRUE(this->ui->IsToolTipShownThisFrame());
    this->ui->Render();
    a->SetEnabled(false);
    this->ui->SetTime(2.5);
    root->OnFrame();
    EXPECT_FALSE(this->ui->IsToolTipShownThisFrame());
    a->SetEnabled(true);
    this->ui->SetToolTipsEnabled(false);
    // Two frames half a second apart: even if the rest began anew at 3.0, the second frame is well
    // past the delay, so just the switch can keep the tooltip away.
    for (double t : {3.0, 3.5})
    {
        this->ui->SetTime(t);
        root->OnFrame();
    }
    EXPECT_FALSE(this->ui->IsToolTipShownThisFrame());
}

TEST_F(ElementTest, EventsGoToTheSendersWindowWithTheSender)
{
    AreaWindow* w = this->NewWindow("w", rectangle());
    w->Open();
    Ptr<NameHandler> handler(new NameHandler);
    w->SetEventHandler(handler.get());
    // Static so that the lambda can write it without a capture. It keeps its value when the test
    // is repeated in one process, hence the reset below.
    static UI::Element* sender;
    sender = nullptr;
    handler->onceHook = [](UI::Event* e) { sender = e->GetSender(); };
    RecordingControl* a = this->AddControl(w->GetCanvas(), "a", Origin, WholeView);
    // The control was given no window itself; it takes over that of the canvas it was added to.
    EXPECT_EQ(w, a->GetWindow());
    a->PutEvent("OK");
    EXPECT_EQ((std::vector<std::string>{"OK"}), handler->names);
    EXPECT_EQ(a, sender);
}

TEST_F(ElementTest, BrokenNodesAreLoggedWithResourceAndNodeBeforeTheStop)
{
    zTransformNode* root = this->NewNode(nullptr, "broken", "Frame", Origin, Origin, WholeView);
    zTransformNode* untyped = this->NewNode(root, "untyped", "", Origin, Origin, WholeView);
    untyped->SetStringAttr("ysGui", "true");
    // The root is built without a window, and the log says so in place of a resource name. The
    // brackets are escaped because the text is matched as a regular expression.
    EXPECT_ENGINE_DEATH(this->NewRoot(root, "Frame"),
                        "resource '\\(no window\\)', node '/broken/untyped': ysGui without ysGuiType");
    // Removed so that its missing type does not stop the next creation before "odd" is reached.
    untyped->Release();
    this->NewNode(root, "odd", "Gizmo", Origin, Origin, WholeView);
    EXPECT_ENGINE_DEATH(this->NewRoot(root, "Frame"), "node '/broken/odd': unknown ysGuiType");
    // The same creation again for its second text: the line above checks the log entry that
    // locates the node, this one the message of the stop itself.
    EXPECT_ENGINE_DEATH(this->NewRoot(root, "Frame"), "Invalid UI element type: 'Gizmo'!");
    // Type names are case sensitive: "Frame" is known to the factory, "frame" is not.
    EXPECT_ENGINE_DEATH(UI::FactoryManager::Instance()->CreateElement("frame"), "Invalid UI element type: 'frame'!");
}

TEST_F(ElementTest, MisusesAreFatal)
{
    const std::string file = "ui/element.cc";
    Ptr<UI::Element> root = this->NewRoot(this->NewNode(nullptr, "root", "Frame", Origin, Origin, WholeView), "Frame");
    // The root is already created, so a second OnCreate stops on that check, whatever parent is
    // passed.
    EXPECT_ENGINE_DEATH(root->OnCreate(nullptr), testenv::AssertionRegex("!this->IsValid()", file));
    EXPECT_ENGINE_DEATH(root->AddChildElement(nullptr), testenv::AssertionRegex("elm", file));
    EXPECT_ENGINE_DEATH(root->AttachElement(nullptr), testenv::AssertionRegex("0 != elem", file));
    // Made by the factory alone: it has neither a node nor a parent, which the two checks below
    // need.
    Ptr<UI::Element> stranger = UI::FactoryManager::Instance()->CreateElement("Frame");
    EXPECT_ENGINE_DEATH(stranger->OnCreate(nullptr), testenv::AssertionRegex("this->gfxNode.isvalid()", file));
    EXPECT_ENGINE_DEATH(root->RemoveChildElement(stranger.get()), testenv::AssertionRegex("iter", file));
}
