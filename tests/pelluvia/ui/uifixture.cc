/*
 * Opens a UI server on the framework input with temporary resource and data folders, and builds
 * the nodes, elements and windows the tests work on. UiTest sends events through the input server,
 * as real input would arrive; ControlTest builds one frame without opening a window and hands
 * events to the UI server and the frame directly. Recording windows and controls write into the
 * shared input2test::Log(), while event names collect in a NameHandler. A ControlTest adds nodes
 * below frameNode first, then calls Build, then sends input. The fixture holds the roots and
 * windows its helpers make until TearDown.
 */
#include "uifixture.h"

#include "file/zfileserver2.h"
#include "guinodes.h"
#include "kernel/zkernelserver.h"
#include "support/testenv.h"
#include "ui/factorymanager.h"

using input2test::Log;

namespace uitest
{
//------------------------------------------------------------------------------
void AreaWindow::OnFrame()
{
    Log().push_back(this->name + " frame");
    if (this->onceHook)
    {
        // The hook is copied and cleared before the call, so a hook that leads back into OnFrame
        // does not run twice, and a new hook it sets is kept.
        auto hook = this->onceHook;
        this->onceHook = nullptr;
        hook(this);
    }
}

bool AreaWindow::Inside(const vector2& pos)
{
    // Both ends of the area count as inside, so two windows sharing an edge both claim a point on
    // it. A hidden window covers nothing.
    return this->IsShown() && pos.x >= this->area.lo.x && pos.x <= this->area.hi.x && pos.y >= this->area.lo.y &&
           pos.y <= this->area.hi.y;
}

bool AreaWindow::HandleInput(const Input2::InputEvent& inputEvent)
{
    Log().push_back(this->name + " input " + std::to_string(int(inputEvent.GetType())));
    return this->takesInput;
}

//------------------------------------------------------------------------------
bool RecordingControl::Record(const char* what)
{
    Log().push_back(this->label + " " + what);
    if (this->onceHook)
    {
        auto hook = this->onceHook;
        this->onceHook = nullptr;
        hook(this);
    }
    // Read after the hook has run, so a hook can still change the answer. The control has to
    // outlive its own hook for this.
    return this->consumes;
}

void RecordingControl::OnFrame()
{
    // Logged ahead of the base class, so anything logged from there comes later.
    Log().push_back(this->label + " frame");
    UI::Control::OnFrame();
}

bool RecordingControl::OnKeyDown(int)
{
    // The event type's number is written out by hand, while AreaWindow takes it from the event;
    // both have to agree for their log lines to compare.
    return this->Record("4");
}

bool RecordingControl::OnLeftButtonDown(const vector2&)
{
    return this->Record("9");
}

bool RecordingControl::OnLeftButtonUp(const vector2&)
{
    return this->Record("10");
}

void RecordingControl::OnFocusGained()
{
    Log().push_back(this->label + " focus");
}

void RecordingControl::OnFocusLost()
{
    // Focus changes bypass Record, so they leave onceHook waiting for the next input.
    this->focusLosses++;
    Log().push_back(this->label + " lost focus");
}

void NameHandler::HandleEvent(UI::Event* event)
{
    // The name is stored before the hook runs, so an event whose hook closes the window is still
    // listed.
    this->names.push_back(event->GetEventName().Get());
    if (this->onceHook)
    {
        auto hook = this->onceHook;
        this->onceHook = nullptr;
        hook(event);
    }
}

//------------------------------------------------------------------------------
void UiTest::SetUp()
{
    Input2Test::SetUp();
    // The input has to be open before the UI server that runs on it.
    this->OpenInput();
    this->gfxlibDir = testenv::MakeTempDir("gfxlib");
    this->dataDir = testenv::MakeTempDir("data");
    zFileServer2::Instance()->SetAssign("gfxlib", this->gfxlibDir.c_str());
    zFileServer2::Instance()->SetAssign("data", this->dataDir.c_str());
    // Needs gfxlibDir from above, because the path is built from that folder and not through the
    // assign. NewWindow and NewEventRoot name this resource.
    this->WriteResource("gui/test");
    this->ui = UI::Server::Create();
    ASSERT_TRUE(this->ui->Open());
}

void UiTest::TearDown()
{
    // These roots have no parent element to destroy them, so it is done here, while the event
    // window they post through still exists.
    for (Ptr<UI::Element>& root : this->roots)
    {
        root->OnDestroy();
    }
    this->roots.clear();
    this->eventWindow = nullptr;
    this->events = nullptr;
    // A test may have closed the server itself.
    if (this->ui->IsOpen())
    {
        this->ui->Close();
    }
    for (Ptr<AreaWindow>& w : this->windows)
    {
        if (w->IsOpen())
        {
            w->Close();
        }
    }
    this->windows.clear();
    // The server goes before the base fixture takes down the input below it.
    this->ui = nullptr;
    Input2Test::TearDown();
}

void UiTest::WriteResource(const std::string& name)
{
    // This only places the node. A test that needs a known area on the screen passes a body with
    // its own .setlocalbox.
    this->WriteResource(name, ".setposition 1 2 3\n");
}

void UiTest::WriteResource(const std::string& name, const std::string& body)
{
    // The name "gui/test" gives "<gfxlibDir>/gui/test.z2" and the folder "<gfxlibDir>/gui", which
    // is made before the file is written. A name without a slash leaves gfxlibDir itself as the
    // folder.
    const std::string path = this->gfxlibDir + "/" + name + ".z2";
    const std::string dir = path.substr(0, path.rfind('/'));
    zFileServer2::Instance()->MakePath(dir.c_str());
    // The body comes last and so acts on the canvas node; a body that selects a child should end
    // with "sel .." for each level. A failed assertion returns from this helper only, not from the
    // test.
    ASSERT_TRUE(testenv::WriteFile(path, "# $parser:ztclserver$ $class:ztransformnode$\n"
                                         ".setstringattr ysGui true\n"
                                         ".setstringattr ysGuiType Canvas\n" +
                                         body));
}

void UiTest::WriteData(const std::string& name, const std::string& text)
{
    ASSERT_TRUE(testenv::WriteFile(this->dataDir + "/" + name, text));
}

zTransformNode* UiTest::NewNode(zRoot* parent, const std::string& name, const std::string& type, const vector3& pos,
                                const vector3& center, const vector3& extents)
{
    return NewGuiNode(parent, name, type, pos, center, extents);
}

Ptr<UI::Element> UiTest::NewRoot(zTransformNode* node, const std::string& type)
{
    Ptr<UI::Element> root = UI::FactoryManager::Instance()->CreateElement(type.c_str());
    root->SetGfxNode(node);
    // The node has to be set before OnCreate. No window is set, unlike in NewEventRoot.
    root->OnCreate(nullptr);
    this->roots.push_back(root);
    return root;
}

RecordingControl* UiTest::AddControl(UI::Element* parent, const std::string& name, const vector3& pos,
                                     const vector3& extents)
{
    // The empty type makes a plain node without the "ysGui" settings, since the control is made by
    // hand here and not by the factory.
    zTransformNode* node = this->NewNode(parent->GetGfxNode(), name, "", pos, vector3(0.0f, 0.0f, 0.0f), extents);
    Ptr<RecordingControl> control(new RecordingControl(name));
    control->SetGfxNode(node);
    control->SetWindow(parent->GetWindow());
    parent->AddChildElement(control.get());
    // The local Ptr ends here, so the result is good only as long as the parent keeps the child.
    return control.get();
}

void UiTest::MoveTo(float x, float y)
{
    Input2::InputEvent e;
    e.SetType(Input2::InputEvent::MouseMove);
    e.SetRelMousePos(vector2(x, y));
    // The pixel position matches the relative one on a screen of 1024 by 768: (0.5, 0.5) becomes
    // (512, 384).
    e.SetAbsMousePos(vector2(x * 1024.0f, y * 768.0f));
    this->input->PutEvent(e);
}

void UiTest::Put(Input2::InputEvent::Type type, int button)
{
    Input2::InputEvent e;
    e.SetType(type);
    e.SetButton(button);
    // Buttons carry the position the UI server last saw, so a MoveTo beforehand decides where the
    // click lands.
    e.SetRelMousePos(this->ui->GetMousePos());
    this->input->PutEvent(e);
}

zShapeNode* UiTest::NewShape(zRoot* parent, const std::string& name, const std::string& texture,
                             const vector4& diffuse)
{
    return NewQuadShape(parent, name, texture, diffuse);
}

zTransformNode* UiTest::NewSized(zRoot* parent, const std::string& name, const std::string& type,
                                 const vector3& pos, const vector2& size)
{
    return NewSizedGuiNode(parent, name, type, pos, size);
}

zTransformNode* UiTest::NewSliderNode(zRoot* parent, const std::string& name, const char* type, const vector3& pos,
                                  bool lying, int numButtons)
{
    zTransformNode* node = this->NewNode(parent, name, type, pos,
                                         vector3(0.0f, 0.0f, 0.0f), lying ? vector3(0.8f, 0.1f, 0.01f)
                                                                          : vector3(0.1f, 0.8f, 0.01f));
    const vector2 track = lying ? vector2(1.2f, 0.1f) : vector2(0.1f, 1.2f);
    zTransformNode* t = this->NewSized(node, "track", "Label", vector3(0.0f, 0.0f, 0.0f), track);
    this->NewShape(t, "shape", "textures:system/white.dds");
    zTransformNode* k = this->NewSized(node, "knob", "Icon", vector3(0.0f, 0.0f, 0.01f), vector2(0.1f, 0.2f));
    if (lying)
    {
        // its length (the node's y) along the track
        k->SetEuler(vector3(0.0f, 0.0f, 1.5707964f));
    }
    zTransformNode* look = this->NewNode(k, "normal", "", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                         vector3(0.5f, 0.5f, 0.01f));
    this->NewShape(look, "shape", "textures:system/white.dds");
    // The track ends 0.6 from the middle and a button reaches 0.05 to each side, so at 0.7 it
    // spans 0.65 to 0.75: clear of the track and inside the node's half size of 0.8.
    const vector3 ends[] = {lying ? vector3(0.7f, 0.0f, 0.0f) : vector3(0.0f, 0.7f, 0.0f),
                            lying ? vector3(-0.7f, 0.0f, 0.0f) : vector3(0.0f, -0.7f, 0.0f)};
    for (int i = 0; i < numButtons; i++)
    {
        // The first button is called "up" and posts "Up" even when the slider lies and it sits on
        // the right. numButtons may be 0, 1 or 2, as ends has two entries.
        zTransformNode* b = this->NewSized(node, i == 0 ? "up" : "down", "Button", ends[i], vector2(0.1f, 0.1f));
        b->SetStringAttr("ysGuiEvent", i == 0 ? "Up" : "Down");
        zTransformNode* n = this->NewNode(b, "normal", "", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                          vector3(0.5f, 0.5f, 0.01f));
        this->NewShape(n, "shape", "textures:system/white.dds");
    }
    return node;
}

zTransformNode* UiTest::NewButtonNode(zRoot* parent, const std::string& name, const std::string& type, float x,
                                      float y, std::initializer_list<const char*> states)
{
    zTransformNode* node = this->NewSized(parent, name, type, vector3(x, y, 0.0f), vector2(0.4f, 0.2f));
    node->SetStringAttr("ysGuiEvent", (name + "Clicked").c_str());
    for (const char* state : states)
    {
        // The node is scaled to the button's size, so a half size of 0.5 covers the whole button.
        zTransformNode* s = this->NewNode(node, state, "", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                          vector3(0.5f, 0.5f, 0.01f));
        this->NewShape(s, "shape", "textures:system/white.dds");
    }
    return node;
}

void UiTest::SetCaptionSettings(zTransformNode* node, bool separateAlphas)
{
    node->SetStringAttr("ysGuiText", "Go");
    node->SetBoolAttr("ysGuiLocalize", false);
    node->SetBoolAttr("ysGuiWordBreak", false);
    node->SetBoolAttr("ysGuiShowBackground", false);
    node->SetStringAttr("ysGuiTypeFace", "Arial");
    node->SetStringAttr("ysGuiFilePath", "");
    node->SetIntAttr("ysGuiHeight", 20);
    node->SetStringAttr("ysGuiWeight", "Normal");
    node->SetBoolAttr("ysGuiItalic", false);
    node->SetBoolAttr("ysGuiUnderline", false);
    node->SetBoolAttr("ysGuiAntiAliased", true);
    node->SetStringAttr("ysGuiHAlignment", "Center");
    node->SetStringAttr("ysGuiVAlignment", "VCenter");
    node->SetVector4Attr("ysGuiColorNormal", vector4(1.0f, 0.0f, 0.0f, 1.0f));
    node->SetVector4Attr("ysGuiColorPressed", vector4(0.0f, 1.0f, 0.0f, 1.0f));
    node->SetVector4Attr("ysGuiColorMouseOver", vector4(0.0f, 0.0f, 1.0f, 1.0f));
    node->SetVector4Attr("ysGuiColorDisabled", vector4(0.5f, 0.5f, 0.5f, 1.0f));
    // The shared alpha differs from the four below, so a test can tell which one was used. Without
    // separateAlphas those four attributes are not set at all, rather than set to zero.
    node->SetFloatAttr("ysGuiAlpha", 0.75f);
    if (separateAlphas)
    {
        node->SetFloatAttr("ysGuiAlphaNormal", 0.1f);
        node->SetFloatAttr("ysGuiAlphaPressed", 0.2f);
        node->SetFloatAttr("ysGuiAlphaMouseOver", 0.3f);
        node->SetFloatAttr("ysGuiAlphaDisabled", 0.4f);
    }
}


zTransformNode* UiTest::NewTextLabelNode(zRoot* parent, const std::string& name, const std::string& text,
                                         const vector3& pos, const vector2& size)
{
    return NewTextLabelGuiNode(parent, name, text, pos, size);
}

Ptr<UI::Element> UiTest::NewEventRoot(zTransformNode* node, const std::string& type)
{
    // Made on the first call and shared by later roots, so events of several roots end up in one
    // list in the order they were posted. The window is not opened here; it only passes events on.
    if (!this->events.isvalid())
    {
        this->events = new NameHandler;
        this->eventWindow = UI::Window::Create();
        this->eventWindow->SetResourceName("gui/test");
        this->eventWindow->SetEventHandler(this->events.get());
    }
    Ptr<UI::Element> root = UI::FactoryManager::Instance()->CreateElement(type.c_str());
    root->SetGfxNode(node);
    root->SetWindow(this->eventWindow.get());
    root->OnCreate(nullptr);
    this->roots.push_back(root);
    return root;
}

AreaWindow* UiTest::NewWindow(const std::string& name, const rectangle& area)
{
    Ptr<AreaWindow> w(new AreaWindow(name, area));
    w->SetResourceName("gui/test");
    // The window is returned closed, and the test opens it. This reference keeps the raw pointer
    // good until TearDown.
    this->windows.push_back(w);
    return w.get();
}
//------------------------------------------------------------------------------
void ControlTest::SetUp()
{
    UiTest::SetUp();
    // Half sizes of 2 and 1.5 fill the 4 by 3 view that Screen maps. Only the node is made here,
    // so a test can still add children before Build.
    this->frameNode = this->NewNode(nullptr, "frame", "Frame", vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                    vector3(2.0f, 1.5f, 0.01f));
}

UI::Element* ControlTest::Build()
{
    // The raw pointer stays good because NewEventRoot also stores the root in roots. Child and
    // Send use it, so Build has to come first.
    this->frame = this->NewEventRoot(this->frameNode, "Frame").get();
    return this->frame;
}

vector2 ControlTest::Screen(float x, float y)
{
    // View x runs from -2 to 2 and y from 1.5 at the top to -1.5, so y is turned over: (0, 0)
    // gives (0.5, 0.5) and (1, -0.75) gives (0.75, 0.75).
    return vector2((x + 2.0f) / 4.0f, (1.5f - y) / 3.0f);
}

void ControlTest::Send(Input2::InputEvent::Type type, const vector2& p, int button)
{
    Input2::InputEvent e;
    e.SetType(type);
    e.SetButton(button);
    e.SetRelMousePos(p);
    e.SetAbsMousePos(vector2(p.x * 1024.0f, p.y * 768.0f));
    // Asked before the server handles the event, since handling may move the focus. Asked
    // afterwards, an event that made an element drop the focus would reach the frame a second
    // time.
    const bool focused = nullptr != this->ui->GetFocusElement();
    this->ui->HandleInput(e);
    if (!focused)
    {
        this->frame->HandleInput(e);
    }
}

void ControlTest::MoveTo(const vector2& p)
{
    // Remembered for Put, which sends buttons here and does not ask the server for the position.
    this->mouse = p;
    this->Send(Input2::InputEvent::MouseMove, p);
}

void ControlTest::Put(Input2::InputEvent::Type type, int button)
{
    this->Send(type, this->mouse, button);
}
}
