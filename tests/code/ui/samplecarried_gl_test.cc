// Carried things in the sample cottage over the whole engine and the built data folder, driven
// by mouse events on the framework input as the window gives them: the HUD opens the inventory
// bar when the mouse touches the bottom of the screen, and the bar shows the oil can's icon once
// Tobin carries it; a left click hangs the can at the mouse cursor; a right click on the letter
// in the bar shows it in the examine window, drawn into the window's picture, and turning it with
// the mouse explores it.
//
// The can reaches the inventory by the pick-up's last step (Actions::PickUp on the can), the
// letter by the inventory manager directly: how Tobin takes them is other tests' matter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "actions/inventory/pickup.h"
#include "attr/frameworkattributes.h"
#include "conditions/entity/isexplored.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "cottagegameworld.h"
#include "gfx2/zgfxserver2.h"
#include "input/zinputserver.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/scripttemplatemanager.h"
#include "managers/story/vekdialogmanager.h"
#include "managers/story/vekoffmanager.h"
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
    // the can, carried
    void TakeTheCan()
    {
        Ptr<Actions::PickUp> take = Actions::PickUp::Create();
        take->SetEntity(this->can);
        this->can->HandleMessage(take);
        ASSERT_TRUE(this->inventory->IsInInventory(this->can));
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
    EXPECT_STREQ("items/oilcan", this->cursors->GetItemCursorName().Get());
    UI::Label* picked = this->cursors->GetItemCursorLabel();
    ASSERT_NE(nullptr, picked) << "the HUD handed its label to the cursor";
    EXPECT_TRUE(picked->IsVisible());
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
}
