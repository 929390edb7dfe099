#pragma once
// The UI server open on the framework input, with "gfxlib:" and "data:" in folders of the
// test's own, and a window whose area is a rectangle and which logs what reaches it. Element
// trees are built on "ysGui" transform nodes made in the kernel (no device), or from object
// scripts written for the test.
#include "input2fixture.h"

#include <initializer_list>
#include <string>

#include "mathlib/rectangle.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "scene/zshapenode.h"
#include "scene/ztransformnode.h"
#include "ui/control.h"
#include "ui/eventhandler.h"
#include "ui/server.h"
#include "ui/window.h"

namespace uitest
{
// A window covering a rectangle of the screen (0 to 1), logging into input2test::Log().
class AreaWindow : public UI::Window
{
public:
    AreaWindow(const std::string& name, const rectangle& area) : name(name), area(area) {}

    void OnFrame() override;
    bool Inside(const vector2& pos) override;
    bool HandleInput(const Input2::InputEvent& inputEvent) override;

    std::string name;
    rectangle area;
    bool takesInput = false;
    // called from OnFrame once, then cleared
    void (*onceHook)(AreaWindow* self) = nullptr;
};

// A control that logs its frames and input into input2test::Log() as "<name> frame" and
// "<name> <event type>", uses the input when told to, and may run a hook on its next input.
class RecordingControl : public UI::Control
{
public:
    explicit RecordingControl(const std::string& name) : label(name) {}

    void OnFrame() override;
    bool OnKeyDown(int key) override;
    bool OnLeftButtonDown(const vector2& pos) override;
    bool OnLeftButtonUp(const vector2& pos) override;
    void OnFocusGained() override;
    void OnFocusLost() override;

    std::string label;
    bool consumes = false;
    int focusLosses = 0;
    // called from the next input handler once, then cleared
    void (*onceHook)(RecordingControl* self) = nullptr;

private:
    bool Record(const char* what);
};

// An event handler that keeps the names of its events and may run a hook on the next one.
class NameHandler : public UI::EventHandler
{
public:
    void HandleEvent(UI::Event* event) override;
    std::vector<std::string> names;
    void (*onceHook)(UI::Event* event) = nullptr;
};

class UiTest : public input2test::Input2Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // writes "gfxlib:<name>.z2", an object script of one canvas node
    void WriteResource(const std::string& name);
    // writes "gfxlib:<name>.z2", a canvas node with body's commands
    void WriteResource(const std::string& name, const std::string& body);
    // a transform node made below parent (the kernel's root for null), a "ysGui" node of that
    // type unless type is empty, placed at pos with a local box of that centre and half size
    zTransformNode* NewNode(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                            const vector3& center, const vector3& extents);
    // a root element of the type on the node, created without a parent
    Ptr<UI::Element> NewRoot(zTransformNode* node, const std::string& type);
    // a recording control on a new node below the parent element's node, created as its child
    RecordingControl* AddControl(UI::Element* parent, const std::string& name, const vector3& pos,
                                 const vector3& extents);
    // the events the framework input server hands out: a mouse move to the position (0 to 1 of
    // the screen), a button and a key
    void MoveTo(float x, float y);
    void Put(Input2::InputEvent::Type type, int button = Input2::InputEvent::LeftButton);
    // a shape node below parent: the unit quad's box (half size 0.5), the texture as
    // "DiffMap0" unless it is empty, and the diffuse colour
    zShapeNode* NewShape(zRoot* parent, const std::string& name, const std::string& texture,
                         const vector4& diffuse = vector4(1.0f, 1.0f, 1.0f, 1.0f));
    // a "ysGui" node of the type below parent at pos, scaled by size, with a box of half size 0.5
    zTransformNode* NewSized(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                             const vector2& size);
    // a slider node below parent at pos: a track of 0.1 by 1.2 (or 1.2 by 0.1 lying), a knob and
    // the step buttons beyond the track's ends (first the up or right one)
    zTransformNode* NewSliderNode(zRoot* parent, const std::string& name, const char* type, const vector3& pos,
                                  bool lying, int numButtons = 2);
    // a button node of the type below parent at (x, y), 0.4 by 0.2, posting name + "Clicked", with
    // a node and shape per state
    zTransformNode* NewButtonNode(zRoot* parent, const std::string& name, const std::string& type, float x, float y,
                                  std::initializer_list<const char*> states = {"normal", "pressed", "mouseover",
                                                                               "disabled"});
    // the caption settings of a text button with the four state colours (and alphas per state)
    static void SetCaptionSettings(zTransformNode* node, bool separateAlphas);
    // a "TextLabel" node below parent at pos, scaled by size, with every text setting (the
    // text, not localised, on one line, left and centred) and its text shape below "normal"
    zTransformNode* NewTextLabelNode(zRoot* parent, const std::string& name, const std::string& text,
                                     const vector3& pos, const vector2& size);
    // a root element of the type on the node whose events go to this->events
    Ptr<UI::Element> NewEventRoot(zTransformNode* node, const std::string& type);
    // writes "data:<name>"
    void WriteData(const std::string& name, const std::string& text);
    // a window of the area, held by the test, resource "gui/test"
    AreaWindow* NewWindow(const std::string& name, const rectangle& area);

    Ptr<UI::Server> ui;
    std::string gfxlibDir;
    std::string dataDir;
    std::vector<Ptr<AreaWindow>> windows;
    std::vector<Ptr<UI::Element>> roots;
    Ptr<NameHandler> events;
    Ptr<UI::Window> eventWindow;
    int nodeCount = 0;
};
// Controls below a frame over the whole screen, built as a root whose events go to
// this->events, and input sent as the frame's window would pass it.
class ControlTest : public UiTest
{
protected:
    void SetUp() override;

    // the frame with its children built
    UI::Element* Build();
    // a direct child of the frame
    template<class T> T* Child(const char* name)
    {
        return static_cast<T*>(this->frame->FindChildElement(name));
    }
    // the screen position of a point of the UI's view space
    static vector2 Screen(float x, float y);
    // one input event at the position: to the server (mouse position, capture, the focus
    // element) and, when no element has the focus, to the frame
    void Send(Input2::InputEvent::Type type, const vector2& p, int button = Input2::InputEvent::LeftButton);
    void MoveTo(const vector2& p);
    // a button event at the last position
    void Put(Input2::InputEvent::Type type, int button = Input2::InputEvent::LeftButton);

    zTransformNode* frameNode = nullptr;
    UI::Element* frame = nullptr;
    vector2 mouse;
};
}
