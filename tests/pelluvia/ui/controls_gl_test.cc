// The sample's main menu window on the graphics server at 1024 x 768, run by a menu state's
// frames as the program runs them: its elements are drawn by the render path's UI pass with
// the UI camera where their view-space places map to; synthetic SDL mouse events click a text
// button and drag the volume slider's knob; text buttons draw their captions once per state
// and change, in each state's colour.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "appfixture.h"
#include "application/guistatehandler.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "gfx2/zgfxserver2.h"
#include "mathlib/bbox3.h"
#include "scene/zsceneserver.h"
#include "ui/canvas.h"
#include "ui/dynamiclabel.h"
#include "ui/event.h"
#include "ui/server.h"
#include "ui/slider.h"
#include "ui/textbutton.h"
#include "ui/textlabel.h"
#include "ui/tiledlabel.h"
#include "ui/progressbar.h"
#include "ui/progressbarwindow.h"
#include "ui/window.h"

namespace
{
constexpr int Width = 1024;
constexpr int Height = 768;

class BigApp : public apptest::SampleApp
{
public:
    void SetupDisplayMode() override
    {
        SampleApp::SetupDisplayMode();
        this->GetDisplayMode().SetWidth(Width);
        this->GetDisplayMode().SetHeight(Height);
    }
};

// a menu state that keeps the names of its window's events
class RecordingMenu : public Application::GuiStateHandler
{
public:
    void OnEvent(UI::Event* event) override
    {
        this->names.push_back(event->GetEventName().Get());
    }
    std::vector<std::string> names;
};

// the pixel a point of the UI's view space lands on, through the UI camera
SDL_Point PixelOf(const vector3& view)
{
    const vector4 clip = UI::Server::Instance()->GetProjection() * vector4(view.x, view.y, view.z, 1.0f);
    return SDL_Point{int(std::floor((clip.x / clip.w * 0.5f + 0.5f) * Width)),
                     int(std::floor((0.5f - clip.y / clip.w * 0.5f) * Height))};
}

SDL_Point PixelOf(const vector2& screen)
{
    return SDL_Point{int(screen.x * Width), int(screen.y * Height)};
}

std::vector<uint32_t> Screen()
{
    return d3d9rsrc::ReadRenderTarget(nullptr, Width, Height);
}

uint32_t At(const std::vector<uint32_t>& pixels, SDL_Point p)
{
    return pixels[size_t(p.y * Width + p.x)];
}

// the colour of a shape (0 to 1) as the back buffer holds it
bool Near(uint32_t pixel, float r, float g, float b)
{
    const int pr = int((pixel >> 16) & 0xff), pg = int((pixel >> 8) & 0xff), pb = int(pixel & 0xff);
    return std::abs(pr - int(r * 255.0f + 0.5f)) <= 3 && std::abs(pg - int(g * 255.0f + 0.5f)) <= 3 &&
           std::abs(pb - int(b * 255.0f + 0.5f)) <= 3;
}

// pixels inside the rectangle whose colour passes the test
template<class F> int Count(const std::vector<uint32_t>& pixels, const rectangle& r, F test)
{
    int n = 0;
    for (int y = int(r.lo.y * Height) + 1; y < int(r.hi.y * Height) - 1; y++)
    {
        for (int x = int(r.lo.x * Width) + 1; x < int(r.hi.x * Width) - 1; x++)
        {
            n += test(pixels[size_t(y * Width + x)]) ? 1 : 0;
        }
    }
    return n;
}

class ControlsGlTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        this->app = new BigApp;
        ASSERT_TRUE(this->OpenApp());
        this->menu = new RecordingMenu;
        this->menu->SetName("Menu");
        this->menu->SetResourceName("gui/mainmenu");
        this->app->AddStateHandler(this->menu);
        Application::StateHandler* done = Application::StateHandler::Create();
        done->SetName("Done");
        this->app->AddStateHandler(done);
        this->app->SetState("Menu");
        // a node is drawn from the frame after its resources loaded
        this->Frame();
        this->Frame();
    }

    // the menu state goes with its window before the application closes
    void TearDown() override
    {
        if (this->app->IsOpen())
        {
            this->app->SetState("Done");
        }
        AppTest::TearDown();
    }

    void Frame()
    {
        EXPECT_STREQ("Menu", this->menu->OnFrame().Get());
    }

    UI::Element* Menu(const char* name)
    {
        UI::Element* frame = this->menu->GetWindow()->GetCanvas()->FindChildElement("menu");
        return frame ? frame->FindChildElement(name) : nullptr;
    }


    static void Push(Uint32 type, SDL_Point p)
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = type;
        if (SDL_MOUSEMOTION == type)
        {
            ev.motion.x = p.x;
            ev.motion.y = p.y;
        }
        else
        {
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = p.x;
            ev.button.y = p.y;
            ev.button.clicks = 1;
        }
        ASSERT_EQ(1, SDL_PushEvent(&ev));
    }

    RecordingMenu* menu = nullptr;
};

// the yellowish light of the title and of a hovered caption: red and green well above blue
bool Yellowish(uint32_t p)
{
    const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
    return r > 200 && g > 170 && b < 160;
}

// the pale caption of a button at rest
bool Pale(uint32_t p)
{
    const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
    return r > 200 && g > 190 && b > 170;
}
}

TEST_F(ControlsGlTest, TheWindowsElementsAreDrawnWhereTheirViewSpacePlacesMap)
{
    const std::vector<uint32_t> pixels = Screen();
    // a corner of the tiled panel at its node's place
    auto* panel = static_cast<UI::TiledLabel*>(this->Menu("panel"));
    ASSERT_NE(nullptr, panel);
    const vector3 corner = panel->GetCorner(UI::TiledLabel::TopLeft)->GetTransform().translation();
    EXPECT_TRUE(Near(At(pixels, PixelOf(corner)), 0.45f, 0.36f, 0.22f)) << std::hex << At(pixels, PixelOf(corner));
    // the panel's centre between the first two buttons, the backdrop around the panel
    const vector3 centre = panel->GetMiddle(UI::TiledLabel::Centre)->GetTransform().translation();
    const SDL_Point between = PixelOf(vector3(centre.x, centre.y + 0.285f, 0.0f));
    EXPECT_TRUE(Near(At(pixels, between), 0.12f, 0.1f, 0.09f)) << std::hex << At(pixels, between);
    // the backdrop is the cottage's picture, dimmed: its plank floor fills the lower left corner,
    // warm where a flat backdrop would be the clear colour's blue
    const uint32_t floor = At(pixels, PixelOf(vector3(-1.8f, -1.3f, 0.0f)));
    EXPECT_GT(int((floor >> 16) & 0xff), int(floor & 0xff) + 10) << std::hex << floor;
    // the knob over the track's left end
    auto* slider = static_cast<UI::Slider*>(this->Menu("volume"));
    ASSERT_NE(nullptr, slider);
    EXPECT_TRUE(Near(At(pixels, PixelOf(slider->GetKnob()->GetScreenPosition())), 0.9f, 0.75f, 0.4f));
    // the title's text and the buttons' captions
    UI::Element* title = this->menu->GetWindow()->GetCanvas()->FindChildElement("title");
    ASSERT_NE(nullptr, title);
    EXPECT_GT(Count(pixels, title->GetScreenSpaceRect(), Yellowish), 200);
    for (const char* name : {"NewGame", "Continue", "Options", "Quit"})
    {
        SCOPED_TRACE(name);
        UI::Element* b = this->Menu(name);
        ASSERT_NE(nullptr, b);
        const int text = Count(pixels, b->GetScreenSpaceRect(), Pale);
        EXPECT_GT(text, 50);
        // the rest is the button's own colour
        const SDL_Point side = PixelOf(vector2(b->GetScreenSpaceRect().lo.x + 0.005f, b->GetScreenPosition().y));
        EXPECT_TRUE(Near(At(pixels, side), 0.25f, 0.2f, 0.15f)) << std::hex << At(pixels, side);
    }
}

TEST_F(ControlsGlTest, SyntheticMouseEventsClickAButtonAndDragTheKnob)
{
    UI::Element* quit = this->Menu("Quit");
    ASSERT_NE(nullptr, quit);
    const SDL_Point over = PixelOf(quit->GetScreenPosition());
    Push(SDL_MOUSEMOTION, over);
    this->Frame();
    this->Frame();
    // hovered: the caption in the mouse-over colour
    std::vector<uint32_t> pixels = Screen();
    EXPECT_GT(Count(pixels, quit->GetScreenSpaceRect(), Yellowish), 50);
    EXPECT_EQ(0, Count(pixels, this->Menu("Options")->GetScreenSpaceRect(), Yellowish));
    Push(SDL_MOUSEBUTTONDOWN, over);
    this->Frame();
    Push(SDL_MOUSEBUTTONUP, over);
    this->Frame();
    EXPECT_EQ((std::vector<std::string>{"Quit"}), this->menu->names);

    auto* slider = static_cast<UI::Slider*>(this->Menu("volume"));
    const vector2 knob = slider->GetKnob()->GetScreenPosition();
    const float track = slider->GetRange()->GetScreenSpaceRect().width();
    const SDL_Point from = PixelOf(knob);
    this->menu->names.clear();
    Push(SDL_MOUSEMOTION, from);
    Push(SDL_MOUSEBUTTONDOWN, from);
    this->Frame();
    Push(SDL_MOUSEMOTION, SDL_Point{from.x + 10, from.y});
    this->Frame();
    const SDL_Point to{from.x + 100, from.y + 30};
    Push(SDL_MOUSEMOTION, to);
    this->Frame();
    Push(SDL_MOUSEBUTTONUP, to);
    this->Frame();
    // along the track only; the value by the knob's share of it
    const vector2 moved = slider->GetKnob()->GetScreenPosition();
    EXPECT_NEAR(knob.y, moved.y, 1e-5f);
    EXPECT_NEAR(100.0f / Width, moved.x - knob.x, 2.0f / Width);
    EXPECT_NEAR((moved.x - knob.x) / track, slider->GetValue(), 0.01f);
    const std::vector<std::string>& names = this->menu->names;
    EXPECT_EQ("UI_LBUTTONDOWN", names.front());
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "UI_DragBegin"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "UI_SL_MOVED"));
    EXPECT_EQ("UI_DragEnd", names.back());
    pixels = Screen();
    EXPECT_TRUE(Near(At(pixels, PixelOf(moved)), 0.9f, 0.75f, 0.4f));
    EXPECT_FALSE(Near(At(pixels, from), 0.9f, 0.75f, 0.4f));
}

// A window that copies a row with its slider clones it: the factory knows the name the clone
// asks for, and the copy finds parts of its own.
TEST_F(ControlsGlTest, AClonedSliderIsASliderWithItsOwnParts)
{
    auto* slider = static_cast<UI::Slider*>(this->Menu("volume"));
    ASSERT_NE(nullptr, slider);
    Ptr<UI::Element> copy = slider->Clone("volumecopy", nullptr);
    ASSERT_TRUE(copy->IsA(UI::Slider::RTTI));
    auto* c = static_cast<UI::Slider*>(copy.get());
    EXPECT_TRUE(c->IsValid());
    EXPECT_EQ(slider->GetParent(), c->GetParent());
    EXPECT_EQ(c, this->Menu("volumecopy"));
    ASSERT_NE(nullptr, c->GetKnob());
    EXPECT_NE(slider->GetKnob(), c->GetKnob());
    EXPECT_EQ(c, c->GetKnob()->GetParent());
    // it moves on its own
    slider->SetValue(0.0f);
    c->SetValue(0.0f);
    const vector2 before = slider->GetKnob()->GetScreenPosition();
    const vector2 copyBefore = c->GetKnob()->GetScreenPosition();
    c->SetValue(0.5f);
    EXPECT_FLOAT_EQ(0.5f, c->GetValue());
    EXPECT_FLOAT_EQ(0.0f, slider->GetValue());
    EXPECT_NEAR(before.x, slider->GetKnob()->GetScreenPosition().x, 1e-6f);
    EXPECT_NEAR(before.y, slider->GetKnob()->GetScreenPosition().y, 1e-6f);
    const vector2 moved = c->GetKnob()->GetScreenPosition();
    EXPECT_GT(std::fabs(moved.x - copyBefore.x) + std::fabs(moved.y - copyBefore.y), 0.01f);
    this->Frame();
}

TEST_F(ControlsGlTest, ATextButtonDrawsItsCaptionOncePerStateAndChangeInEachStatesColour)
{
    auto* b = static_cast<UI::TextButton*>(this->Menu("Continue"));
    ASSERT_NE(nullptr, b);
    zTexture2* drawn[UI::Button::NumVisualStates];
    for (int i = 0; i < UI::Button::NumVisualStates; i++)
    {
        drawn[i] = b->GetStateTexture(i);
        ASSERT_NE(nullptr, drawn[i]) << i;
        for (int j = 0; j < i; j++)
        {
            EXPECT_NE(drawn[j], drawn[i]);
        }
    }
    // frames without a change draw nothing
    this->Frame();
    for (int i = 0; i < UI::Button::NumVisualStates; i++)
    {
        EXPECT_EQ(drawn[i], b->GetStateTexture(i)) << i;
    }
    // each state's caption in that state's colour
    for (int i = 0; i < UI::Button::NumVisualStates; i++)
    {
        SCOPED_TRACE(i);
        zTexture2* t = b->GetStateTexture(i);
        const std::vector<uint32_t> texels =
            d3d9rsrc::ReadRenderTarget(t, t->GetWidth(), t->GetHeight(), zTexture2::A8R8G8B8);
        const vector4& c = b->GetTextColor(i);
        int solid = 0;
        for (uint32_t p : texels)
        {
            solid += ((p >> 24) == 0xff && Near(p, c.x, c.y, c.z)) ? 1 : 0;
        }
        EXPECT_GT(solid, 20);
    }
    // a new caption: all four drawn again in the next frame
    b->SetText("Go on");
    this->Frame();
    for (int i = 0; i < UI::Button::NumVisualStates; i++)
    {
        EXPECT_NE(nullptr, b->GetStateTexture(i));
        EXPECT_NE(drawn[i], b->GetStateTexture(i)) << i;
    }
}

TEST_F(ControlsGlTest, FitToTextSizesATextLabelToItsText)
{
    auto* title = static_cast<UI::TextLabel*>(this->menu->GetWindow()->GetCanvas()->FindChildElement("title"));
    ASSERT_NE(nullptr, title);
    vector2 extent;
    title->GetTextPosition(extent, 0, 0, -1);
    ASSERT_GT(extent.x, 0.05f);
    title->FitToText();
    const rectangle r = title->GetScreenSpaceRect();
    EXPECT_NEAR(extent.x, r.width(), 2e-3f);
    EXPECT_NEAR(extent.y, r.height(), 2e-3f);
    EXPECT_TRUE(title->GetTextRenderer()->IsDirty());
    this->Frame();
    EXPECT_FALSE(title->GetTextRenderer()->IsDirty());
}

TEST_F(ControlsGlTest, ADynamicLabelShowsTheLabelNodeOfItsOwnResource)
{
    UI::Element* frame = this->menu->GetWindow()->GetCanvas()->FindChildElement("menu");
    Ptr<UI::DynamicLabel> label = UI::DynamicLabel::Create();
    // the main menu again: its first label node is its backdrop
    label->SetResourceName("gui/mainmenu");
    label->SetGfxNode(frame->GetGfxNode());
    label->SetWindow(frame->GetWindow());
    frame->AddChildElement(label.get());
    ASSERT_TRUE(label->IsValid());
    ASSERT_NE(nullptr, label->GetEntity());
    EXPECT_STREQ("backdrop", label->GetName().Get());
    // the backdrop covers the screen; moved by its entity, half a screen to the right
    EXPECT_NEAR(0.0f, label->GetScreenSpaceRect().lo.x, 1e-4f);
    EXPECT_NEAR(1.0f, label->GetScreenSpaceRect().hi.x, 1e-4f);
    label->SetScreenPosition(vector2(1.0f, 0.5f));
    EXPECT_NEAR(0.5f, label->GetScreenSpaceRect().lo.x, 1e-4f);
    EXPECT_NEAR(0.5f, label->GetScreenPosition().y, 1e-4f);
    // drawn through its entity while a scene is open
    zSceneServer* scene = zSceneServer::Instance();
    ASSERT_TRUE(scene->BeginScene(matrix44()));
    const int before = scene->GetNumRoots();
    label->OnRender();
    EXPECT_EQ(before + 1, scene->GetNumRoots());
    scene->EndScene();
    scene->RenderScene();
    scene->PresentScene();
    frame->RemoveChildElement(label.get());
    EXPECT_EQ(nullptr, label->GetEntity());
}

TEST_F(ControlsGlTest, ALongOrUnmappableCaptionIsDrawnWithinItsButton)
{
    auto* b = static_cast<UI::TextButton*>(this->Menu("Options"));
    ASSERT_NE(nullptr, b);
    struct Case
    {
        std::string text;
        bool localize;
    };
    const Case cases[] = {
        {std::string(5000, 'W'), false},
        {"no_such_locale_id_in_the_table", true},
        {"\xff\xfe broken \xc3 bytes \xe2\x82", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 40));
        b->GetTextRenderer()->SetLocalize(c.localize);
        b->SetText(c.text.c_str());
        this->Frame();
        for (int i = 0; i < UI::Button::NumVisualStates; i++)
        {
            zTexture2* t = b->GetStateTexture(i);
            ASSERT_NE(nullptr, t);
            // the caption's texture is the state's rectangle, whatever the text
            EXPECT_NEAR(b->GetScreenSpaceRect().width() * Width, float(t->GetWidth()), 1.0f);
        }
    }
}

namespace
{
// The sample's loading window drawing its own frames at 1024 x 768, as the loader has it draw
// while a level loads.
class LoadingWindowGlTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        this->app = new BigApp;
        ASSERT_TRUE(this->OpenApp());
        this->window = UI::ProgressBarWindow::Create();
        this->window->SetResourceName("gui/progressbar");
        this->window->Open();
        this->window->SetText("Loading the cottage");
    }
    void TearDown() override
    {
        if (this->window.isvalid() && this->window->IsOpen())
        {
            this->window->Close();
        }
        this->window = nullptr;
        AppTest::TearDown();
    }
    // two frames at the value (a node is drawn from the frame after its resources loaded)
    std::vector<uint32_t> Draw(int value)
    {
        this->window->SetProgress(value);
        EXPECT_TRUE(this->window->Render());
        EXPECT_TRUE(this->window->Render());
        return Screen();
    }
    // the bar's texture: dark orange (c05010) in its left quarter, gold (f0c040) beyond, with
    // what the filtering mixes in at a texel's edge
    static bool Dark(uint32_t p)
    {
        const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
        return r > 180 && r < 215 && g > 65 && g < 115 && b < 45;
    }
    static bool Gold(uint32_t p)
    {
        const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
        return r > 225 && g > 165 && b > 40 && b < 90;
    }
    static bool Lamp(uint32_t p)
    {
        return Near(p, 0.3f, 0.8f, 1.0f);
    }
    static bool Orange(uint32_t p)
    {
        const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
        return r > 200 && g > 90 && g < 170 && b < 80;
    }
    static bool Red(uint32_t p)
    {
        const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
        return r > 200 && g < 70 && b < 70;
    }
    // the bar's row on screen and the pixel at x (0 to 1) on it
    static SDL_Point OnBar(float x)
    {
        return PixelOf(vector2(x, 0.9f));
    }
    // the lamp's pixel when the fraction t is loaded
    static SDL_Point LampAt(float t)
    {
        return PixelOf(vector3(-1.6f + 3.2f * t, -1.05f, 0.1f));
    }

    Ptr<UI::ProgressBarWindow> window;
};
}

TEST_F(LoadingWindowGlTest, TheBarTheLampAndTheTextsFollowTheProgress)
{
    ASSERT_NE(nullptr, this->window->FindProgressBar());
    EXPECT_STREQ("Mind the lighthouse steps after dark.", this->window->GetMessageOfTheDay().Get());

    // nothing loaded: no bar, the lamp at the start
    std::vector<uint32_t> pixels = this->Draw(0);
    EXPECT_EQ(0, Count(pixels, rectangle(vector2(0.05f, 0.88f), vector2(0.95f, 0.92f)), [](uint32_t p)
                       { return Dark(p) || Gold(p); }));
    EXPECT_TRUE(Lamp(At(pixels, LampAt(0.01f)))) << std::hex << At(pixels, LampAt(0.01f));
    EXPECT_FALSE(Lamp(At(pixels, LampAt(0.5f))));
    // the status in orange in the upper band, the message in red below it
    EXPECT_GT(Count(pixels, rectangle(vector2(0.0f, 0.0f), vector2(0.6f, 0.062f)), Orange), 30);
    EXPECT_GT(Count(pixels, rectangle(vector2(0.0f, 0.063f), vector2(0.6f, 0.1f)), Red), 30);
    EXPECT_EQ(0, Count(pixels, rectangle(vector2(0.0f, 0.11f), vector2(1.0f, 0.8f)), Red));

    // a quarter: the texture's left quarter only, from the full bar's left edge
    pixels = this->Draw(25);
    EXPECT_TRUE(Dark(At(pixels, OnBar(0.12f)))) << std::hex << At(pixels, OnBar(0.12f));
    EXPECT_TRUE(Dark(At(pixels, OnBar(0.28f)))) << std::hex << At(pixels, OnBar(0.28f));
    EXPECT_FALSE(Dark(At(pixels, OnBar(0.35f))) || Gold(At(pixels, OnBar(0.35f))));
    EXPECT_EQ(0, Count(pixels, rectangle(vector2(0.1f, 0.88f), vector2(0.9f, 0.92f)), Gold));
    EXPECT_TRUE(Lamp(At(pixels, LampAt(0.25f)))) << std::hex << At(pixels, LampAt(0.25f));

    // all of it: both parts of the texture, the lamp at the end
    pixels = this->Draw(100);
    EXPECT_TRUE(Dark(At(pixels, OnBar(0.15f)))) << std::hex << At(pixels, OnBar(0.15f));
    EXPECT_TRUE(Gold(At(pixels, OnBar(0.6f)))) << std::hex << At(pixels, OnBar(0.6f));
    EXPECT_TRUE(Gold(At(pixels, OnBar(0.88f)))) << std::hex << At(pixels, OnBar(0.88f));
    EXPECT_TRUE(Lamp(At(pixels, LampAt(0.99f)))) << std::hex << At(pixels, LampAt(1.0f));

    // the flag off: the scene only, no bar and no texts
    this->window->SetShowProgressBar(false);
    pixels = this->Draw(100);
    EXPECT_EQ(0, Count(pixels, rectangle(vector2(0.05f, 0.88f), vector2(0.95f, 0.92f)), [](uint32_t p)
                       { return Dark(p) || Gold(p); }));
    EXPECT_EQ(0, Count(pixels, rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.1f)), Orange));
    EXPECT_EQ(0, Count(pixels, rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 0.1f)), Red));
    EXPECT_TRUE(Lamp(At(pixels, LampAt(0.99f))));
}

TEST_F(LoadingWindowGlTest, ItsFramesTakeTheWindowEventsAndKeepACloseRequestForTheMainLoop)
{
    SDL_Event close;
    SDL_zero(close);
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(1, SDL_PushEvent(&close));
    EXPECT_TRUE(this->window->Render());
    EXPECT_EQ(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT));
    // the main loop's next turn sees the request
    EXPECT_FALSE(zGfxServer2::Instance()->Trigger());
}
