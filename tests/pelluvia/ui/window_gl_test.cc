// Windows of the sample's GUI resources in the framework opened as the program opens it, on the
// built data folder: the element tree of the real main menu, its tree handed to the scene server
// while a scene is open, and a missing resource logged once through the program's log.
#include <gtest/gtest.h>

#include "appfixture.h"
#include "mathlib/matrix44.h"
#include "scene/zsceneserver.h"
#include "ui/frame.h"
#include "ui/server.h"
#include "ui/window.h"

namespace
{
class UiWindowGlTest : public apptest::AppTest
{
protected:
    // one frame of the scene server around the UI's render; the number of scene roots the UI
    // added
    int RenderedRoots()
    {
        zSceneServer* scene = zSceneServer::Instance();
        if (!scene->BeginScene(matrix44()))
        {
            ADD_FAILURE() << "no frame";
            return -1;
        }
        const int before = scene->GetNumRoots();
        UI::Server::Instance()->Render();
        const int added = scene->GetNumRoots() - before;
        scene->EndScene();
        scene->RenderScene();
        scene->PresentScene();
        return added;
    }
};
}

TEST_F(UiWindowGlTest, TheMainMenuBuildsItsElementsAndIsDrawnWhileASceneIsOpen)
{
    ASSERT_TRUE(this->OpenApp());
    Ptr<UI::Window> menu = UI::Window::Create();
    menu->SetResourceName("gui/mainmenu");
    menu->Open();
    UI::Canvas* canvas = menu->GetCanvas();
    ASSERT_NE(nullptr, canvas);
    ASSERT_TRUE(canvas->IsValid());
    UI::Element* frame = canvas->FindChildElement("menu");
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(frame->IsA(UI::Frame::RTTI));
    // the canvas covers the screen
    EXPECT_TRUE(menu->Inside(vector2(0.02f, 0.98f)));

    EXPECT_EQ(1, this->RenderedRoots());
    EXPECT_EQ(1, this->RenderedRoots());
    // hidden, it is not drawn
    menu->Hide();
    EXPECT_EQ(0, this->RenderedRoots());
    menu->Show();
    EXPECT_EQ(1, this->RenderedRoots());
    menu->Close();
    EXPECT_EQ(0, this->RenderedRoots());
}

TEST_F(UiWindowGlTest, AMissingResourceIsLoggedOnceAndTheWindowOpensWithoutElements)
{
    ASSERT_TRUE(this->OpenApp());
    Ptr<UI::Window> w = UI::Window::Create();
    w->SetResourceName("gui/nosuchwindow");
    this->app->log.text.clear();
    w->Open();
    const std::string line = "UI::Canvas::OnCreate(): graphics resource doesn't exist 'gfxlib:gui/nosuchwindow.z2'!";
    const size_t first = this->app->log.text.find(line);
    EXPECT_NE(std::string::npos, first) << this->app->log.text;
    EXPECT_EQ(std::string::npos, this->app->log.text.find(line, first + 1));
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(0, w->GetCanvas()->GetNumChildElements());
    EXPECT_EQ(0, this->RenderedRoots());
    w->Close();
}
