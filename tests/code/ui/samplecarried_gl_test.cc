// Carried things in the sample cottage over the whole engine and the built data folder, driven
// by mouse events on the framework input as the window gives them: the HUD opens the inventory
// bar when the mouse touches the bottom of the screen, and the bar shows the oil can's icon once
// Tobin carries it; a left click hangs the can at the mouse cursor; a right click on the letter
// in the bar shows it in the examine window, drawn into the window's picture, and turning it with
// the mouse explores it. Every thing the sample lets Tobin carry, examined so, is drawn lit and in
// the middle of its picture (on a display as large as the picture).
//
// The can reaches the inventory by the pick-up's last step (Actions::PickUp on the can), the
// letter by the inventory manager directly; only the whole way to the oiled key takes the can by a
// left click on it, as a player does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "actions/inventory/pickup.h"
#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "conditions/entity/isexplored.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "cottagegameworld.h"
#include "gfx2/zgfxserver2.h"
#include "input/zinputserver.h"
#include "managers/factorymanager.h"
#include "message/applyimpulseatpos.h"
#include "message/settransform.h"
#include "physics/entity.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/location/veklocationmanager.h"
#include "managers/location/veksavegamemanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
#include "managers/story/vekquestmanager.h"
#include "properties/item/vekitemgraphicsproperty.h"
#include "properties/item/vekitemphysicsproperty.h"
#include "actions/inventory/drop.h"
#include "actions/inventory/setfull.h"
#include "actions/item/setitemvisible.h"
#include "msg/item/candrop.h"
#include "story/action.h"
#include "storymanagers.h"
#include "ui/event.h"
#include "ui/examineobjectinterface.h"
#include "ui/server.h"
#include "ui/vekinventoryui.h"
#include "ui/vekmainuiembedded.h"

namespace
{
using Input2::InputEvent;

int Red(uint32_t c)
{
    return int((c >> 16) & 0xff);
}
int Green(uint32_t c)
{
    return int((c >> 8) & 0xff);
}
int Blue(uint32_t c)
{
    return int(c & 0xff);
}

// What the examine window's picture shows of a thing: the pixels that are not the picture's ground
// (its corner, which nothing covers), their mean brightness against the ground's, the spread of
// their brightness from the darkest tenth to the brightest (light and shade across the thing) and
// the middle of their box, as fractions of the picture.
struct ExaminedPicture
{
    int count = 0;
    double brightness = 0.0;
    double ground = 0.0;
    double spread = 0.0;
    double boxX = 0.0;
    double boxY = 0.0;
};

double Brightness(uint32_t c)
{
    return (Red(c) + Green(c) + Blue(c)) / 3.0;
}

ExaminedPicture ReadExaminedPicture(UI::ExamineObjectInterface* window)
{
    const int size = UI::ExamineObjectInterface::PictureSize;
    const std::vector<uint32_t> target = d3d9rsrc::ReadRenderTarget(window->GetRenderer()->GetRenderTargetTexture(),
                                                                     size, size, zTexture2::A8R8G8B8);
    ExaminedPicture p;
    const uint32_t ground = target[size_t(4 * size + 4)];
    p.ground = Brightness(ground);
    std::vector<double> levels;
    int left = size;
    int right = -1;
    int top = size;
    int bottom = -1;
    for (int y = 0; y < size; y++)
    {
        for (int x = 0; x < size; x++)
        {
            const uint32_t c = target[size_t(y * size + x)];
            const int difference =
                std::abs(Red(c) - Red(ground)) + std::abs(Green(c) - Green(ground)) + std::abs(Blue(c) - Blue(ground));
            if (difference > 6)
            {
                levels.push_back(Brightness(c));
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    p.count = int(levels.size());
    if (p.count == 0)
    {
        return p;
    }
    double sum = 0.0;
    for (double l : levels)
    {
        sum += l;
    }
    p.brightness = sum / p.count;
    std::sort(levels.begin(), levels.end());
    p.spread = levels[levels.size() * 9 / 10] - levels[levels.size() / 10];
    p.boxX = (left + right + 1) * 0.5 / size;
    p.boxY = (top + bottom + 1) * 0.5 / size;
    return p;
}

class SampleCarriedGlTest : public cottagetest::CottageGameTest
{
protected:
    void AttachManagers() override
    {
        this->templates = Managers::ScriptTemplateManager::Create();
        this->game->AttachManager(this->templates);
        this->off = Managers::VekOffManager::Create();
        this->game->AttachManager(this->off);
        this->combines = Managers::VekCombineManager::Create();
        this->game->AttachManager(this->combines);
        this->inventory = Managers::VekInventoryManager::Create();
        this->game->AttachManager(this->inventory);
        this->dialogs = Managers::VekDialogManager::Create();
        this->game->AttachManager(this->dialogs);
    }
    void SetUp() override
    {
        cottagetest::CottageGameTest::SetUp();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->can = this->entities->GetEntityByName("Oil Can", true);
        ASSERT_TRUE(this->can.isvalid());
        this->letter = this->entities->GetEntityByName("lagerliste", true);
        ASSERT_TRUE(this->letter.isvalid());
        // the UI takes the input first, as the application opens it; the game state's HUD
        ASSERT_TRUE(UI::Server::Instance()->Open());
        this->hud = UI::VekMainUIEmbedded::Create();
        this->hud->Open();
        this->MoveMouse(0.5f, 0.4f);
        this->UiFrame(0.02);
        this->Render();
    }
    void TearDown() override
    {
        if (this->hud.isvalid() && this->hud->IsOpen())
        {
            this->hud->Close();
        }
        this->hud = 0;
        if (UI::Server::HasInstance() && UI::Server::Instance()->IsOpen())
        {
            UI::Server::Instance()->Close();
        }
        this->can = 0;
        this->letter = 0;
        this->dialogs = 0;
        this->inventory = 0;
        this->combines = 0;
        this->off = 0;
        this->templates = 0;
        cottagetest::CottageGameTest::TearDown();
    }
    // a frame as the application runs it: the input's frame (the UI's windows), then the game's
    void UiFrame(double seconds, const std::vector<InputEvent>& events = {},
                 const std::function<void()>& engineEvents = nullptr)
    {
        this->systemTime->UpdateTime(seconds);
        this->gameTime->UpdateTime(seconds);
        this->inputTime->UpdateTime(seconds);
        this->physics->SetTime(this->physics->GetTime() + seconds);
        this->input->BeginFrame();
        for (const InputEvent& e : events)
        {
            this->input->PutEvent(e);
        }
        if (engineEvents)
        {
            engineEvents();
        }
        this->input->Trigger();
        this->game->OnFrame();
        this->input->EndFrame();
    }
    void UiClick(int button)
    {
        InputEvent down = this->MouseEvent(InputEvent::MouseButtonDown);
        down.SetButton(button);
        InputEvent up = this->MouseEvent(InputEvent::MouseButtonUp);
        up.SetButton(button);
        this->UiFrame(0.02, {down});
        this->UiFrame(0.1, {up});
        this->UiFrame(0.15);
    }
    void UiMove(float x, float y)
    {
        this->mousePos = vector2(x, y);
        this->UiFrame(0.02, {this->MouseEvent(InputEvent::MouseMove)});
    }
    void Render()
    {
        ASSERT_TRUE(this->graphics->BeginRender());
        UI::Server::Instance()->Render();
        this->graphics->Render();
        this->graphics->EndRender();
    }
    // the picture on screen, as the display shows it; the windows' shapes load their meshes and
    // textures as they are first drawn, so the second frame shows them
    std::vector<uint32_t> Picture()
    {
        this->Render();
        this->Render();
        const zDisplayMode2& mode = zGfxServer2::Instance()->GetDisplayMode();
        this->width = mode.GetWidth();
        return d3d9rsrc::ReadRenderTarget(nullptr, mode.GetWidth(), mode.GetHeight());
    }
    uint32_t At(const std::vector<uint32_t>& picture, const vector2& p) const
    {
        const int height = int(picture.size()) / this->width;
        return picture[size_t(int(p.y * height) * this->width + int(p.x * this->width))];
    }
    // the screen centre of the bar's first slot
    vector2 FirstSlot() const
    {
        return UI::VekInventoryUI::Instance()->GetSlot(0).element->GetScreenPosition();
    }
    // the bar's slot showing the item of the name; -1 when none does
    int SlotOf(const char* name) const
    {
        UI::VekInventoryUI* bar = UI::VekInventoryUI::Instance();
        for (int i = 0; i < UI::VekInventoryUI::NumSlots; i++)
        {
            if (!bar->GetSlot(i).empty && (bar->GetSlot(i).itemName == name))
            {
                return i;
            }
        }
        return -1;
    }
    vector2 SlotAt(int slot) const
    {
        return UI::VekInventoryUI::Instance()->GetSlot(slot).element->GetScreenPosition();
    }
    // the thing of the name in the examine window, as a player opens it: the mouse at the screen's
    // bottom opens the bar, a right click on the thing's slot examines it
    void ExamineFromTheBar(const char* name)
    {
        this->UiMove(0.5f, 0.995f);
        for (int i = 0; i < 200 && !this->inventory->IsInventoryOpen(); i++)
        {
            this->UiFrame(0.05);
        }
        ASSERT_TRUE(this->inventory->IsInventoryOpen());
        const int slot = this->SlotOf(name);
        ASSERT_GE(slot, 0) << name << " is in the bar";
        this->UiMove(this->SlotAt(slot).x, this->SlotAt(slot).y);
        this->UiClick(InputEvent::RightButton);
        UI::ExamineObjectInterface* window = UI::ExamineObjectInterface::Instance();
        for (int i = 0; i < 200 && !window->IsOpen(); i++)
        {
            this->UiFrame(0.05);
        }
        ASSERT_TRUE(window->IsOpen());
        ASSERT_NE(nullptr, window->GetObject());
        ASSERT_STREQ(name, window->GetObject()->GetString(Attr::Name).Get());
        ASSERT_TRUE(window->IsDrawn());
    }
    // a click beside the picture, and the window closes
    void CloseTheExamineWindow()
    {
        UI::ExamineObjectInterface* window = UI::ExamineObjectInterface::Instance();
        this->UiMove(0.05f, 0.1f);
        this->UiClick(InputEvent::LeftButton);
        for (int i = 0; i < 200 && window->IsOpen(); i++)
        {
            this->UiFrame(0.05);
        }
        ASSERT_FALSE(window->IsOpen());
    }
    // the examine window's picture: its thing drawn lit and in the middle. Lit, it is brighter
    // than the picture's ground by more than the least given, and the faces it turns to the
    // light and from it differ by more than the least spread (a flat sheet seen from above shows
    // one face, evenly lit: no spread is asked of it, a negative one)
    void CheckExaminedPicture(double leastAboveGround, double leastSpread)
    {
        const ExaminedPicture p = ReadExaminedPicture(UI::ExamineObjectInterface::Instance());
        ASSERT_GT(p.count, 500) << "the thing is drawn";
        EXPECT_GT(p.brightness, p.ground + leastAboveGround) << "lit, against the ground's " << p.ground;
        if (leastSpread >= 0.0)
        {
            EXPECT_GT(p.spread, leastSpread) << "light and shade across it";
        }
        EXPECT_NEAR(0.5, p.boxX, 0.06) << "across the middle";
        EXPECT_NEAR(0.5, p.boxY, 0.06) << "up and down the middle";
    }
    // the can, carried
    void TakeTheCan()
    {
        Ptr<Actions::PickUp> take = Actions::PickUp::Create();
        take->SetEntity(this->can);
        this->can->HandleMessage(take);
        ASSERT_TRUE(this->inventory->IsInInventory(this->can));
    }

    // a carried item of the name, not in the item lookup
    Ptr<Game::Entity> CarriedThing(const char* name)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::Id, zString(name)));
        attrs.Append(Attr::Attribute(Attr::Graphics, zString("items/key")));
        Ptr<Game::Entity> thing =
            Managers::FactoryManager::Instance()->CreateEntityByAttrs("Item", attrs, Game::Entity::LivePool);
        this->entities->AttachEntity(thing);
        this->inventory->AddItem(thing);
        return thing;
    }
    // a click on the bar's element of the name
    void ClickOn(const char* element)
    {
        UI::Element* e = UI::VekInventoryUI::Instance()->GetCanvas()->FindChildElement(element);
        ASSERT_NE(nullptr, e) << element;
        const vector2 p = e->GetScreenPosition();
        this->UiMove(p.x, p.y);
        this->UiClick(InputEvent::LeftButton);
    }
    bool Shown(const char* element)
    {
        UI::Element* e = UI::VekInventoryUI::Instance()->GetCanvas()->FindChildElement(element);
        return e && e->IsVisible();
    }

    Ptr<Managers::ScriptTemplateManager> templates;
    Ptr<Managers::VekOffManager> off;
    Ptr<Managers::VekCombineManager> combines;
    Ptr<Managers::VekInventoryManager> inventory;
    Ptr<Managers::VekDialogManager> dialogs;
    Ptr<UI::VekMainUIEmbedded> hud;
    Ptr<Game::Entity> can;
    Ptr<Game::Entity> letter;
    int width = 1;
};

TEST_F(SampleCarriedGlTest, TheMouseAtTheBottomOpensTheBarWithTheOilCansIcon)
{
    this->TakeTheCan();
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen()) << "the opener strip opened the bar";
    UI::VekInventoryUI* bar = UI::VekInventoryUI::Instance();
    EXPECT_STREQ("textures:inventory_items/oilcan_normal.dds", bar->GetSlot(0).appliedTexture.Get());
    EXPECT_TRUE(bar->GetSlot(1).empty);
    const std::vector<uint32_t> picture = this->Picture();
    const uint32_t icon = this->At(picture, this->FirstSlot());
    EXPECT_GT(Green(icon), Red(icon) + 40) << std::hex << icon << ": the green can";
    EXPECT_GT(Green(icon), Blue(icon) + 40) << std::hex << icon;

    // over the slot the icon lights up; the mouse away from the bar for five seconds closes it
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    EXPECT_STREQ("textures:inventory_items/oilcan_mouseover.dds", bar->GetSlot(0).appliedTexture.Get());
    this->UiMove(0.5f, 0.3f);
    this->UiFrame(4.0);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->UiFrame(1.5);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "five seconds after the mouse left the bar";
}

TEST_F(SampleCarriedGlTest, ALeftClickHangsTheCanAtTheCursorAndARightClickGivesItUp)
{
    this->TakeTheCan();
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiClick(InputEvent::LeftButton);
    EXPECT_TRUE(this->combines->IsCombineActive()) << "the can is in hand";
    EXPECT_STREQ("Oil Can", this->combines->GetHeldItem().Get());
    EXPECT_TRUE(this->cursors->IsItemCursorActive());
    EXPECT_STREQ("textures:inventory_items/oilcan_selected.dds", this->cursors->GetItemCursorName().Get());
    UI::Label* picked = this->cursors->GetItemCursorLabel();
    ASSERT_NE(nullptr, picked) << "the HUD handed its label to the cursor";
    EXPECT_TRUE(picked->IsVisible());
    // the can's green body in the middle of the picture at the mouse, in the bar and off it
    // (over the room), never a white or black square
    for (const vector2& p : {this->FirstSlot(), vector2(0.5f, 0.4f)})
    {
        this->UiMove(p.x, p.y);
        this->UiFrame(0.02);
        const uint32_t shown = this->At(this->Picture(), picked->GetScreenPosition());
        EXPECT_NEAR(0x2e, Red(shown), 12) << std::hex << shown;
        EXPECT_NEAR(0x8b, Green(shown), 12) << std::hex << shown;
        EXPECT_NEAR(0x3a, Blue(shown), 12) << std::hex << shown;
    }
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    EXPECT_STREQ("textures:inventory_items/oilcan_selected.dds",
                 UI::VekInventoryUI::Instance()->GetSlot(0).appliedTexture.Get());
    // the bar stays while the can is in hand, however long the mouse is away
    this->UiMove(0.5f, 0.3f);
    this->UiFrame(6.0);
    this->UiFrame(0.02);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());

    this->UiMove(0.5f, 0.995f);
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiClick(InputEvent::RightButton);
    EXPECT_FALSE(this->combines->IsCombineActive()) << "given up";
    EXPECT_FALSE(this->cursors->IsItemCursorActive());
    EXPECT_FALSE(UI::ExamineObjectInterface::Instance()->IsOpen()) << "the right click only gave the can up";
}

TEST_F(SampleCarriedGlTest, ARightClickOnTheLetterShowsItsModelAndTurningItExploresIt)
{
    this->inventory->AddItem(this->letter);
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    EXPECT_STREQ("textures:inventory_items/letter_normal.dds",
                 UI::VekInventoryUI::Instance()->GetSlot(0).appliedTexture.Get());
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiClick(InputEvent::RightButton);
    UI::ExamineObjectInterface* window = UI::ExamineObjectInterface::Instance();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(this->letter.get(), window->GetObject());
    EXPECT_EQ(int(Managers::UserInteraction::ExamineItem), this->ui->GetGameState());
    ASSERT_TRUE(window->IsDrawn());
    // the shown item is placed at the origin, where its model is drawn (its place in the safe is
    // not kept: carried things have none)
    EXPECT_TRUE(this->letter->GetMatrix44(Attr::Transform).isequal(matrix44(), 1e-6f));
    EXPECT_STREQ("items/letter", window->GetGraphicsEntity()->GetResourceName().Get());
    ASSERT_NE(nullptr, window->GetPicture());
    EXPECT_EQ(window->GetRenderer()->GetRenderTargetName(), window->GetPicture()->GetTexture());

    // the picture: the sheet in the middle, the ground at the corner
    const std::vector<uint32_t> target =
        d3d9rsrc::ReadRenderTarget(window->GetRenderer()->GetRenderTargetTexture(), UI::ExamineObjectInterface::PictureSize,
                                   UI::ExamineObjectInterface::PictureSize, zTexture2::A8R8G8B8);
    const int size = UI::ExamineObjectInterface::PictureSize;
    const uint32_t middle = target[size_t(size / 2 * size + size / 2)];
    const uint32_t corner = target[size_t(4 * size + 4)];
    int difference = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        difference += std::abs(int((middle >> shift) & 0xff) - int((corner >> shift) & 0xff));
    }
    EXPECT_GT(difference, 30) << std::hex << middle << " " << corner << ": the letter is drawn";
    // and the window shows the picture on screen
    const std::vector<uint32_t> screen = this->Picture();
    const uint32_t shown = this->At(screen, window->GetPicture()->GetScreenPosition());
    EXPECT_NE(0u, shown & 0xffffff);

    // the mouse over the picture, the left button held, moved down and to the right: the
    // window's events as the display gives them, read by the engine's relative mouse
    this->UiMove(0.5f, 0.45f);
    EXPECT_FALSE(window->IsMouseOffObject());
    zInputServer* engineInput = zInputServer::Instance();
    engineInput->BeginMap();
    ASSERT_TRUE(engineInput->Map("relmouse0:btn0.pressed", "lmbPressed"));
    ASSERT_TRUE(engineInput->Map("relmouse0:+x", "vwrRight"));
    ASSERT_TRUE(engineInput->Map("relmouse0:+y", "vwrDown"));
    engineInput->EndMap();
    const float startX = window->GetViewer().GetRotX();
    const zDisplayMode2& mode = zGfxServer2::Instance()->GetDisplayMode();
    const int px = int(0.5f * mode.GetWidth());
    const int py = int(0.45f * mode.GetHeight());
    int frame = 0;
    const auto turn = [this, px, py, &frame]
    {
        SDL_Event ev;
        if (frame == 0)
        {
            // the window has the focus: its devices read the mouse from then on
            SDL_zero(ev);
            ev.type = SDL_WINDOWEVENT;
            ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&ev);
        }
        else if (frame == 1)
        {
            SDL_zero(ev);
            ev.type = SDL_MOUSEBUTTONDOWN;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = px;
            ev.button.y = py;
            ev.button.clicks = 1;
            SDL_PushEvent(&ev);
        }
        frame++;
        SDL_zero(ev);
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = px;
        ev.motion.y = py;
        ev.motion.xrel = 6;
        ev.motion.yrel = 6;
        ev.motion.state = SDL_BUTTON_LMASK;
        SDL_PushEvent(&ev);
        this->graphics->Trigger();
    };
    for (int i = 0; i < 40 && !this->letter->GetBool(Attr::Explored); i++)
    {
        this->UiFrame(0.02, {}, turn);
    }
    const auto release = [this, px, py]
    {
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_MOUSEBUTTONUP;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = px;
        ev.button.y = py;
        SDL_PushEvent(&ev);
        this->graphics->Trigger();
    };
    this->UiFrame(0.02, {}, release);
    EXPECT_NE(startX, window->GetViewer().GetRotX()) << "the letter turned";
    EXPECT_TRUE(this->letter->GetBool(Attr::Explored)) << "turned about both axes far enough";

    // a click beside the picture closes the window in the next frame
    this->UiMove(0.05f, 0.1f);
    EXPECT_TRUE(window->IsMouseOffObject());
    EXPECT_EQ(int(Managers::MouseCursorManager::Turn), this->cursors->GetCursor());
    this->UiClick(InputEvent::LeftButton);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(int(Managers::UserInteraction::Normal), this->ui->GetGameState());
}

// The examine window's picture is 512 pixels square, drawn with the display's depth buffer: the
// display must be at least as large for the whole picture to be drawn.
template<typename Fixture> class OnALargeDisplay : public Fixture
{
protected:
    OnALargeDisplay()
    {
        this->displayWidth = 800;
        this->displayHeight = 600;
    }
};
using SampleExamineGlTest = OnALargeDisplay<SampleCarriedGlTest>;

// The oil can, examined from the bar by a right click: drawn in the middle of its picture (its
// model stands on its origin, which the view once looked at, leaving the can in the upper half).
TEST_F(SampleExamineGlTest, TheExaminedCanIsDrawnInTheMiddleOfItsPicture)
{
    this->TakeTheCan();
    ASSERT_NO_FATAL_FAILURE(this->ExamineFromTheBar("Oil Can"));
    UI::ExamineObjectInterface* window = UI::ExamineObjectInterface::Instance();
    const int size = UI::ExamineObjectInterface::PictureSize;
    const std::vector<uint32_t> target = d3d9rsrc::ReadRenderTarget(window->GetRenderer()->GetRenderTargetTexture(),
                                                                     size, size, zTexture2::A8R8G8B8);
    // the can: every pixel that is not the picture's ground (its corner)
    const uint32_t ground = target[size_t(4 * size + 4)];
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (int y = 0; y < size; y++)
    {
        for (int x = 0; x < size; x++)
        {
            if (target[size_t(y * size + x)] != ground)
            {
                sumX += x;
                sumY += y;
                count++;
            }
        }
    }
    ASSERT_GT(count, 500) << "the can is drawn";
    EXPECT_NEAR(0.5, sumX / count / size, 0.06) << "across the middle";
    EXPECT_NEAR(0.5, sumY / count / size, 0.06) << "up and down the middle";
}

// Each thing carried in the cottage, opened in the examine window from the bar by a right click on
// its slot as a player does: lit by the window's light from the viewer's side (brighter than the
// picture's dark ground, with light and shade across it, not a dark silhouette) and in the middle
// of its picture.
TEST_F(SampleExamineGlTest, EachThingCarriedInTheCottageIsExaminedLitInTheMiddleOfItsPicture)
{
    this->TakeTheCan();
    this->inventory->AddItem(this->letter);
    // the can is dark green, the letter's sheet cream paper
    const struct
    {
        const char* name;
        double leastAboveGround;
        double leastSpread;
    } things[] = {{"Oil Can", 8.0, 10.0}, {"lagerliste", 120.0, -1.0}};
    for (const auto& thing : things)
    {
        SCOPED_TRACE(thing.name);
        ASSERT_NO_FATAL_FAILURE(this->ExamineFromTheBar(thing.name));
        this->CheckExaminedPicture(thing.leastAboveGround, thing.leastSpread);
        ASSERT_NO_FATAL_FAILURE(this->CloseTheExamineWindow());
    }
}

// Ten carried things: the first page shows 0 to 7 with the right arrow; two clicks on it show 2 to
// 9; a third page step is no further (the arrow hides, and an event that comes all the same is
// kept within the pages); a thing taken out of the inventory pulls the page back to 1. Things the
// lookup lacks show the stand-in icon.
TEST_F(SampleCarriedGlTest, TenThingsPageThroughTheBarAndATakenOneBringsThePageBack)
{
    std::vector<Ptr<Game::Entity>> things;
    for (int i = 0; i < 10; i++)
    {
        const std::string name = "Thing " + std::to_string(i);
        things.push_back(this->CarriedThing(name.c_str()));
    }
    this->inventory->OpenInventory();
    this->UiFrame(0.02);
    UI::VekInventoryUI* bar = UI::VekInventoryUI::Instance();
    EXPECT_EQ(10, bar->GetItemCount());
    EXPECT_EQ(0, bar->GetFirstSlot());
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ("Thing " + std::to_string(i), std::string(bar->GetSlot(i).itemName.Get()));
    }
    EXPECT_STREQ("textures:inventory_items/dummy_normal.dds", bar->GetSlot(3).appliedTexture.Get());
    EXPECT_TRUE(this->Shown("scroll_right"));
    EXPECT_FALSE(this->Shown("scroll_left"));

    this->ClickOn("scroll_right");
    this->ClickOn("scroll_right");
    EXPECT_EQ(2, bar->GetFirstSlot());
    EXPECT_EQ("Thing 9", std::string(bar->GetSlot(7).itemName.Get()));
    EXPECT_FALSE(this->Shown("scroll_right"));
    EXPECT_TRUE(this->Shown("scroll_left"));
    Ptr<UI::Event> more = UI::Event::Create();
    more->SetEventName("Scroll_Right");
    bar->OnEvent(more);
    EXPECT_EQ(2, bar->GetFirstSlot()) << "kept within the pages";

    this->inventory->RemoveItem(things[9]);
    this->UiFrame(0.02);
    EXPECT_EQ(1, bar->GetFirstSlot());
    EXPECT_EQ("Thing 8", std::string(bar->GetSlot(7).itemName.Get()));

    this->ClickOn("scroll_left");
    this->ClickOn("scroll_left");
    EXPECT_EQ(0, bar->GetFirstSlot()) << "and never before the first";
    bar->OnEvent(more);
    more->SetEventName("Scroll_Left");
    bar->OnEvent(more);
    bar->OnEvent(more);
    EXPECT_EQ(0, bar->GetFirstSlot());
}

// A journal entry opens the bar and blinks its journal button; a close meanwhile does nothing;
// the first frame after the five seconds closes it. The band above the slots is the game's: a
// click there is not over the bar.
TEST_F(SampleCarriedGlTest, AJournalNoticeHoldsTheBarAndTheBandAboveTheSlotsIsTheGames)
{
    UI::VekInventoryUI* bar = UI::VekInventoryUI::Instance();
    bar->NotifyJournalEntry();
    this->UiFrame(0.02);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    UI::Element* journal = bar->GetCanvas()->FindChildElement("journal");
    ASSERT_NE(nullptr, journal);
    EXPECT_TRUE(static_cast<UI::Button*>(journal)->IsBlinking());
    this->inventory->CloseInventory();
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "held while the button blinks";

    const vector2 band = bar->GetCanvas()->FindChildElement("clickthroughLabel")->GetScreenPosition();
    EXPECT_FALSE(bar->Inside(band));
    EXPECT_TRUE(bar->Inside(this->FirstSlot()));
    this->UiMove(band.x, band.y);
    EXPECT_FALSE(UI::Server::Instance()->IsMouseOverGui()) << "the game sees the mouse there";

    this->UiFrame(4.9);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->UiFrame(0.2);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "the frame after the blink";
}

// The notice's end does not shut the bar under a player who is using it: with the mouse on the
// can's slot the bar stays until five seconds after the mouse has left it, as a bar the mouse
// opened; with the can held at the cursor and the mouse in the room it stays while the can is
// held. (Shut under the mouse, it would open again only once the mouse had left the strip and
// come back.)
TEST_F(SampleCarriedGlTest, AJournalNoticeEndingLeavesABarInUseOpenUntilThePlayerIsDoneWithIt)
{
    this->TakeTheCan();
    UI::VekInventoryUI* bar = UI::VekInventoryUI::Instance();
    bar->NotifyJournalEntry();
    this->UiFrame(0.02);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiFrame(5.1);
    this->UiFrame(0.02);
    EXPECT_FALSE(bar->GetJournalNotice());
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "the mouse rests on the bar as the notice ends";
    this->UiMove(0.5f, 0.3f);
    this->UiFrame(4.0);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->UiFrame(1.5);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "five seconds after the mouse left the bar";

    bar->NotifyJournalEntry();
    this->UiFrame(0.02);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiClick(InputEvent::LeftButton);
    ASSERT_TRUE(this->combines->IsCombineActive()) << "the can is in hand";
    this->UiMove(0.5f, 0.3f);
    this->UiFrame(5.1);
    this->UiFrame(0.02);
    EXPECT_FALSE(bar->GetJournalNotice());
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "the can is held as the notice ends";
    this->UiFrame(6.0);
    this->UiFrame(0.02);
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "however long the mouse is away";
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiClick(InputEvent::RightButton);
    ASSERT_FALSE(this->combines->IsCombineActive()) << "given up";
    this->UiMove(0.5f, 0.3f);
    this->UiFrame(5.5);
    this->UiFrame(0.02);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "five seconds after the mouse left the bar";
}

// The can's look and body follow the inventory: taken, it is hidden and bodiless (it has no
// "InventoryVisibility"); a drop that the can allows brings both back, the body locked where the
// can was put down (nothing but a move the story makes shifts it); "Full" shows only its full
// look; SetFull on a hidden can keeps it hidden.
TEST_F(SampleCarriedGlTest, TheCanIsHiddenAndBodilessWhileCarriedAndBackWhenDropped)
{
    auto* looks = static_cast<Properties::VekItemGraphicsProperty*>(
        this->can->FindProperty(Properties::VekItemGraphicsProperty::RTTI));
    auto* body = static_cast<Properties::VekItemPhysicsProperty*>(
        this->can->FindProperty(Properties::VekItemPhysicsProperty::RTTI));
    ASSERT_NE(nullptr, looks);
    ASSERT_NE(nullptr, body);
    ASSERT_FALSE(looks->GetGraphicsEntities().Size() == 0);
    Graphics::Entity* shape = looks->GetGraphicsEntities()[0];
    EXPECT_STREQ("items/oilcan", shape->GetResourceName().Get()) << "the high model, with its spout";
    EXPECT_TRUE(shape->GetVisible());
    EXPECT_TRUE(body->IsEnabled());
    ASSERT_NE(nullptr, looks->GetFullGraphicsEntity()) << "the can's \"Graphics_Full\"";
    EXPECT_FALSE(looks->GetFullGraphicsEntity()->GetVisible());

    this->TakeTheCan();
    EXPECT_FALSE(this->can->GetBool(Attr::Visible));
    EXPECT_FALSE(shape->GetVisible());
    EXPECT_FALSE(body->IsEnabled());
    // filling the hidden can keeps it hidden
    this->can->SetBool(Attr::Full, true);
    this->can->HandleMessage(Ptr<Actions::SetFull>(Actions::SetFull::Create()));
    EXPECT_FALSE(looks->GetFullGraphicsEntity()->GetVisible());
    EXPECT_FALSE(shape->GetVisible());

    Ptr<Message::CanDrop> ask = Message::CanDrop::Create();
    this->can->HandleMessage(ask);
    ASSERT_TRUE(ask->GetResult()) << "the carried can may be put down";
    Ptr<Actions::Drop> drop = Actions::Drop::Create();
    drop->SetEntity(this->can);
    this->can->HandleMessage(drop);
    EXPECT_TRUE(this->can->GetBool(Attr::Visible));
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_TRUE(looks->GetFullGraphicsEntity()->GetVisible()) << "full: only the full look";
    EXPECT_FALSE(shape->GetVisible());
    ASSERT_TRUE(body->GetPhysicsEntity()->IsLocked()) << "it lies where it was put down";
    const vector3 putDown = this->can->GetMatrix44(Attr::Transform).translation();
    EXPECT_LT((body->GetPhysicsEntity()->GetTransform().translation() - putDown).len(), 0.001f);
    // a move the story makes takes it along, and it lies there then, however hard it is pushed
    matrix44 elsewhere;
    elsewhere.translate(vector3(-1.0f, 0.5f, 1.0f));
    Ptr<Message::SetTransform> move = Message::SetTransform::Create();
    move->SetMatrix(elsewhere);
    this->can->HandleMessage(move);
    Ptr<Message::ApplyImpulseAtPos> push = Message::ApplyImpulseAtPos::Create();
    push->SetImpulse(vector3(3.0f, 0.0f, 0.0f));
    push->SetPosition(vector3(-1.0f, 0.6f, 1.0f));
    push->SetMultiplyByMass(true);
    this->can->HandleMessage(push);
    for (int i = 0; i < 10; i++)
    {
        this->UiFrame(0.1);
    }
    EXPECT_TRUE(body->GetPhysicsEntity()->IsLocked());
    EXPECT_LT((this->can->GetMatrix44(Attr::Transform).translation() - vector3(-1.0f, 0.5f, 1.0f)).len(), 0.001f)
        << "held half a metre up, where it was put, though nothing is under it";

    this->can->SetBool(Attr::Full, false);
    this->can->HandleMessage(Ptr<Actions::SetFull>(Actions::SetFull::Create()));
    EXPECT_FALSE(looks->GetFullGraphicsEntity()->GetVisible());
    EXPECT_TRUE(shape->GetVisible());
    Ptr<Actions::SetItemVisible> hide = Actions::SetItemVisible::Create();
    hide->SetVisibility(false);
    this->can->HandleMessage(hide);
    EXPECT_FALSE(shape->GetVisible());
    EXPECT_FALSE(body->IsEnabled());
}

// The HUD's opener and the things around it: a dialog that ran in the last frame keeps the bar shut
// when the mouse comes to the bottom (the click that ended it must not open the bar), and the
// mouse has to leave the strip and come back; an open examine window holds the bar open however
// long the mouse is away from it, and once it closes the five seconds start.
class SampleHudGlTest : public SampleCarriedGlTest
{
protected:
    // Mara's dialog asks the story's quests
    void AttachManagers() override
    {
        SampleCarriedGlTest::AttachManagers();
        this->quests = Managers::VekQuestManager::Create();
        this->game->AttachManager(this->quests);
    }
    void TearDown() override
    {
        SampleCarriedGlTest::TearDown();
        this->quests = 0;
    }

    Ptr<Managers::VekQuestManager> quests;
};

TEST_F(SampleHudGlTest, ADialogOfTheLastFrameKeepsTheBarShutAndAnExamineWindowHoldsItOpen)
{
    ASSERT_TRUE(this->dialogs->StartDialog("Mara"));
    this->UiFrame(0.02);
    ASSERT_TRUE(this->dialogs->IsDialogActive());
    this->dialogs->EndDialog();
    ASSERT_FALSE(this->dialogs->IsDialogActive());
    this->UiMove(0.5f, 0.995f);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "the dialog ran in the last frame";
    this->UiFrame(0.02);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "the mouse has not left the strip";
    this->UiMove(0.5f, 0.4f);
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen()) << "back at the bottom";

    // the letter examined from the bar: the mouse over the picture, far above the bar
    this->inventory->AddItem(this->letter);
    this->UiFrame(0.02);
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->UiClick(InputEvent::RightButton);
    UI::ExamineObjectInterface* window = UI::ExamineObjectInterface::Instance();
    ASSERT_TRUE(window->IsOpen());
    this->UiMove(0.5f, 0.45f);
    this->UiFrame(6.0);
    this->UiFrame(0.02);
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "held while the letter is examined";

    // a click beside the picture closes the window; then the bar closes five seconds on
    this->UiMove(0.05f, 0.1f);
    this->UiClick(InputEvent::LeftButton);
    ASSERT_FALSE(window->IsOpen());
    this->UiFrame(4.0);
    EXPECT_TRUE(this->inventory->IsInventoryOpen());
    this->UiFrame(1.5);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "five seconds after the window closed";
}

// The bar shut while the mouse rests on it opens again as soon as the mouse comes to the strip,
// without leaving the bar first; shut while the mouse is on the strip, it stays shut until the
// mouse has left the strip and come back.
TEST_F(SampleCarriedGlTest, ABarShutUnderTheMouseOpensAgainWhenTheMouseNextComesToTheStrip)
{
    this->TakeTheCan();
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    this->UiMove(this->FirstSlot().x, this->FirstSlot().y);
    this->inventory->CloseInventory();
    this->UiFrame(0.02);
    ASSERT_FALSE(this->inventory->IsInventoryOpen());
    this->UiMove(0.5f, 0.995f);
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "the strip opens the bar shut under the mouse";

    this->inventory->CloseInventory();
    this->UiFrame(0.02);
    this->UiFrame(0.02);
    EXPECT_FALSE(this->inventory->IsInventoryOpen()) << "shut on the strip, it stays shut";
    this->UiMove(0.5f, 0.4f);
    this->UiMove(0.5f, 0.995f);
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "the mouse came back to the strip";
}

// The game's own application, in the graphics setting "Low".
class SampleLowGlTest : public SampleCarriedGlTest
{
protected:
    Application::App* CreateApp() override
    {
        Application::VekApp* app = new Application::VekApp();
        app->SetGraphicsSetting("Low");
        return app;
    }
    Application::VekApp* GameApp() const { return static_cast<Application::VekApp*>(this->app); }
};

// In "Low" the oil can comes into the level with its low model (no spout), which stays when the
// setting changes later; the high model is the other tests' (the setting "High").
TEST_F(SampleLowGlTest, InTheSettingLowTheOilCanShowsItsLowModelAndKeepsIt)
{
    auto* looks = static_cast<Properties::VekItemGraphicsProperty*>(
        this->can->FindProperty(Properties::VekItemGraphicsProperty::RTTI));
    ASSERT_NE(nullptr, looks);
    ASSERT_FALSE(looks->GetGraphicsEntities().Size() == 0);
    EXPECT_STREQ("items/oilcan_low", this->can->GetString(Attr::Graphics).Get());
    EXPECT_STREQ("items/oilcan_low", looks->GetGraphicsEntities()[0]->GetResourceName().Get());
    EXPECT_STREQ("items/oilcan", looks->GetFullGraphicsEntity()->GetResourceName().Get()) << "the full look is one";

    this->GameApp()->SetGraphicsSetting("High");
    this->UiFrame(0.02);
    EXPECT_STREQ("items/oilcan_low", looks->GetGraphicsEntities()[0]->GetResourceName().Get());
}

// While the in-game menu is open the HUD does nothing: the mouse at the bottom opens no bar, and an
// open bar the mouse has left stays however long.
TEST_F(SampleLowGlTest, TheHudRestsWhileTheInGameMenuIsOpen)
{
    this->GameApp()->SetIngameMenuOpen(true);
    this->UiMove(0.5f, 0.995f);
    EXPECT_FALSE(this->inventory->IsInventoryOpen());
    this->GameApp()->SetIngameMenuOpen(false);
    this->UiFrame(0.02);
    ASSERT_TRUE(this->inventory->IsInventoryOpen()) << "the menu closed, the mouse still at the bottom";
    this->UiMove(0.5f, 0.3f);
    this->GameApp()->SetIngameMenuOpen(true);
    this->UiFrame(6.0);
    this->UiFrame(0.02);
    EXPECT_TRUE(this->inventory->IsInventoryOpen()) << "held while the menu is open";
}

// The whole way to the oiled key, as a player plays it: the oil can taken from the cottage table
// by a left click on it, the walk through the cottage door into the garden (the door's transfer, run as
// the story runs it, and the level change the game state makes of it), the rusty key dug out of
// the flower bed (the story's pick-up: the buried key is out of the mouse's reach), then in the
// bar the can hung at the cursor and clicked on the key.
class SampleCombineGlTest : public SampleCarriedGlTest
{
protected:
    void AttachManagers() override
    {
        SampleCarriedGlTest::AttachManagers();
        // the story's managers (the dig at the flower bed, the garden's path trigger), and the
        // locations the cottage door leads to
        this->story.Attach(this->game);
        this->locations = VekLocationManager::Create();
        this->game->AttachManager(this->locations);
        this->slots = Managers::VekSaveGameManager::Create();
    }
    void TearDown() override
    {
        if (this->locations.isvalid())
        {
            this->game->RemoveManager(this->locations);
            this->locations = 0;
        }
        this->key = 0;
        this->story.Release();
        SampleCarriedGlTest::TearDown();
        this->slots = 0;
    }
    // frames of 0.05 s, each drawn, until done says so or the count runs out
    template <class Pred> bool UiFramesUntil(int count, Pred done)
    {
        for (int i = 0; i < count; i++)
        {
            this->UiFrame(0.05);
            this->Render();
            if (done())
            {
                return true;
            }
        }
        return false;
    }
    // Tobin through the cottage door, and the game state's level change into the garden
    void GoToTheGarden()
    {
        Ptr<Actions::Action> transfer = Actions::Action::CreateActionFromString(
            "TransferEntity entityName=Tobin locationName=garden entryPointName=cottage_door");
        ASSERT_TRUE(transfer.isvalid());
        transfer->Execute();
        ASSERT_STREQ("garden", this->gameState->GetLevelName().Get());
        Managers::SetupManager::Instance()->SetCurrentLevel("garden");
        static_cast<cottagetest::CottagePcManager*>(this->pcs.get())->level = "garden";
        // the game state leaves: its HUD closes and its managers go (the inventory with what
        // it knew of the cottage's entities); entering, it makes them anew
        this->hud->Close();
        this->game->RemoveManager(this->inventory);
        this->inventory = 0;
        gamestatetest::LeaveWorld();
        this->inventory = Managers::VekInventoryManager::Create();
        this->game->AttachManager(this->inventory);
        ASSERT_TRUE(this->saveGames->ContinueGame());
        this->hud->Open();
        this->tobin = this->pcs->GetPcEntity();
        ASSERT_TRUE(this->tobin.isvalid());
        ASSERT_STREQ("garden", this->tobin->GetString(Attr::Level_).Get());
        // the garden's camera takes its place in the first frame
        this->UiFrame(0.02);
        this->Render();
    }

    uitest::StoryManagers story;
    Ptr<VekLocationManager> locations;
    Ptr<Managers::VekSaveGameManager> slots;
    Ptr<Game::Entity> key;
};

TEST_F(SampleCombineGlTest, TheCanFromTheCottageOnTheKeyFromTheFlowerBedMakesTheOiledKey)
{
    // the can: a left click on it on the kitchen table, as a player clicks (the press, the
    // release a tenth later); he walks to the table and takes it. The can stays where it stands
    // until he does: the level's camera drags loose things with the mouse, but not what a click
    // takes, and the table has no body to catch a can that fell
    ASSERT_TRUE(this->PointAt(this->can)) << "the oil can is in sight of the cottage's start camera";
    const vector3 onTable = this->can->GetMatrix44(Attr::Transform).translation();
    // the mouse comes to rest over the can a frame before the button goes down
    this->UiMove(this->mousePos.x, this->mousePos.y);
    this->UiFrame(0.02);
    this->UiClick(InputEvent::LeftButton);
    float moved = 0.0f;
    ASSERT_TRUE(this->UiFramesUntil(400, [this, &moved, onTable] {
        if (!this->inventory->IsInInventory(this->can))
        {
            moved = std::max(moved, (this->can->GetMatrix44(Attr::Transform).translation() - onTable).len());
        }
        return this->inventory->IsInInventory(this->can);
    })) << "Tobin took the can";
    EXPECT_LT(moved, 0.001f) << "the can stood on the table until he took it";
    // he says his remark on it to the end
    ASSERT_TRUE(this->UiFramesUntil(400, [this] { return !this->off->IsOffTextShown(); }));

    // the garden: the can came along
    this->GoToTheGarden();
    this->can = this->entities->GetEntityByName("Oil Can", true);
    ASSERT_TRUE(this->can.isvalid()) << "the carried can is in the garden with Tobin";
    EXPECT_TRUE(this->inventory->IsInInventory(this->can));
    EXPECT_FALSE(this->can->GetBool(Attr::Visible)) << "carried, out of sight";

    // the key: dug out of the flower bed
    this->key = this->entities->GetEntityByName("Rusty Key", true);
    ASSERT_TRUE(this->key.isvalid());
    Ptr<Actions::Action> dig = Actions::Action::CreateActionFromString("DoPickUp who=Tobin item=\"Rusty Key\"");
    ASSERT_TRUE(dig.isvalid());
    dig->Execute();
    ASSERT_TRUE(this->UiFramesUntil(600, [this] { return this->inventory->IsInInventory(this->key); }))
        << "Tobin dug the key out";
    Ptr<Game::Entity> oiled = this->entities->GetEntityByName("Oiled Key", true);
    ASSERT_TRUE(oiled.isvalid());
    ASSERT_TRUE(this->inventory->IsInInventory(oiled)) << "carried hidden from the start";
    ASSERT_TRUE(oiled->GetBool(Attr::InventoryHide));
    this->UiFramesUntil(100, [this] { return zString("Normal") ==
                                             Managers::UserInteraction::GameStateToString(this->ui->GetGameState()); });

    // the bar: the can and the key, not the oiled key
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    const int canSlot = this->SlotOf("Oil Can");
    const int keySlot = this->SlotOf("Rusty Key");
    ASSERT_GE(canSlot, 0);
    ASSERT_GE(keySlot, 0);
    EXPECT_EQ(-1, this->SlotOf("Oiled Key"));
    // the can at the cursor, then a click on the key
    this->UiMove(this->SlotAt(canSlot).x, this->SlotAt(canSlot).y);
    this->UiClick(InputEvent::LeftButton);
    ASSERT_TRUE(this->combines->IsCombineActive());
    EXPECT_STREQ("Oil Can", this->combines->GetHeldItem().Get());
    this->UiMove(this->SlotAt(keySlot).x, this->SlotAt(keySlot).y);
    this->UiClick(InputEvent::LeftButton);

    EXPECT_FALSE(this->combines->IsCombineActive()) << "the combination is done";
    EXPECT_FALSE(this->cursors->IsItemCursorActive());
    EXPECT_STREQ("A few drops of oil, and the key turns again.", this->off->GetText().Get());
    EXPECT_TRUE(this->can->GetBool(Attr::InventoryHide)) << "the can is gone from the bar";
    EXPECT_TRUE(this->key->GetBool(Attr::InventoryHide)) << "the rusty key is gone";
    ASSERT_EQ(1, this->inventory->GetNumVisibleItems());
    EXPECT_EQ(oiled.get(), this->inventory->GetVisibleItem(0)) << "the oiled key is carried";
    this->UiFrame(0.02);
    const int oiledSlot = this->SlotOf("Oiled Key");
    ASSERT_EQ(0, oiledSlot) << "the only thing in the bar";
    EXPECT_EQ(-1, this->SlotOf("Oil Can"));
    EXPECT_EQ(-1, this->SlotOf("Rusty Key"));
    EXPECT_STREQ("textures:inventory_items/oiledkey_normal.dds",
                 UI::VekInventoryUI::Instance()->GetSlot(oiledSlot).appliedTexture.Get());
    // its icon on screen: the bright steel of the key's shaft in the slot's middle
    const std::vector<uint32_t> picture = this->Picture();
    const uint32_t icon = this->At(picture, this->SlotAt(oiledSlot));
    EXPECT_GT(Red(icon), 150) << std::hex << icon << ": the oiled key is drawn";
    EXPECT_GT(Green(icon), 150) << std::hex << icon;
    EXPECT_GT(Blue(icon), 150) << std::hex << icon;
}

// The keys, examined in the garden as the player comes by them: the rusty key dug out of the flower
// bed, and the oiled key the can in hand makes of it in the bar; each drawn lit, light and shade on
// its bit and bow, in the middle of its picture.
using SampleGardenExamineGlTest = OnALargeDisplay<SampleCombineGlTest>;

TEST_F(SampleGardenExamineGlTest, TheRustyKeyAndTheOiledKeyAreExaminedLitInTheMiddleOfTheirPictures)
{
    this->TakeTheCan();
    this->GoToTheGarden();
    this->key = this->entities->GetEntityByName("Rusty Key", true);
    ASSERT_TRUE(this->key.isvalid());
    Ptr<Actions::Action> dig = Actions::Action::CreateActionFromString("DoPickUp who=Tobin item=\"Rusty Key\"");
    ASSERT_TRUE(dig.isvalid());
    dig->Execute();
    ASSERT_TRUE(this->UiFramesUntil(600, [this] { return this->inventory->IsInInventory(this->key); }))
        << "Tobin dug the key out";
    ASSERT_TRUE(this->UiFramesUntil(200, [this] { return zString("Normal") ==
                                             Managers::UserInteraction::GameStateToString(this->ui->GetGameState()); }));

    // the key is rusty brown, lying flat and seen from the side: its bit and bow a narrow band,
    // their tops lit more than their sides
    ASSERT_NO_FATAL_FAILURE(this->ExamineFromTheBar("Rusty Key"));
    this->CheckExaminedPicture(20.0, 4.0);
    ASSERT_NO_FATAL_FAILURE(this->CloseTheExamineWindow());

    // the can on the key in the bar, once Tobin has said his remark on the key: the oiled key, the
    // same model
    ASSERT_TRUE(this->UiFramesUntil(400, [this] { return !this->off->IsOffTextShown(); }));
    this->UiMove(0.5f, 0.995f);
    ASSERT_TRUE(this->inventory->IsInventoryOpen());
    const int canSlot = this->SlotOf("Oil Can");
    ASSERT_GE(canSlot, 0);
    this->UiMove(this->SlotAt(canSlot).x, this->SlotAt(canSlot).y);
    this->UiClick(InputEvent::LeftButton);
    ASSERT_TRUE(this->combines->IsCombineActive());
    const int keySlot = this->SlotOf("Rusty Key");
    ASSERT_GE(keySlot, 0);
    this->UiMove(this->SlotAt(keySlot).x, this->SlotAt(keySlot).y);
    this->UiClick(InputEvent::LeftButton);
    ASSERT_TRUE(this->UiFramesUntil(200, [this] { return this->SlotOf("Oiled Key") >= 0; })) << "the oiled key is carried";
    ASSERT_NO_FATAL_FAILURE(this->ExamineFromTheBar("Oiled Key"));
    this->CheckExaminedPicture(20.0, 4.0);
    ASSERT_NO_FATAL_FAILURE(this->CloseTheExamineWindow());
}
}
