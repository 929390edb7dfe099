// The render path's GUI pass on a device: the sample render path, read from the built data
// folder, draws the sample GUI (made by the start-up script's hooks) over the scene, and the
// console over the GUI.
#include "sceneframefixture.h"

#include "file/zfileserver2.h"
#include "gui/zguiserver.h"
#include "gui/zguiwindow.h"
#include "kernel/zlog.h"
#include "misc/zconserver.h"

namespace
{
using scenegl::Red;
using scenegl::Green;
using scenegl::Blue;

// the sample skin's window brush under the active window colour
bool IsWindowColour(uint32_t pixel)
{
    return scenegl::NearColor(pixel, 0xd8 / 255.0f, 0xdc / 255.0f, 0xe4 / 255.0f, 3);
}

class GuiPassTest : public scenegl::SceneFrameTest
{
protected:
    void SetUp() override
    {
        SceneFrameTest::SetUp();
        zFileServer2* fs = zFileServer2::Instance();
        fs->SetAssign("scripts", BRINHOLT_DATA_DIR "/export/scripts/");
        fs->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
        zString result;
        ASSERT_TRUE(this->tcl->RunScript("scripts:startup.tcl", result)) << result.Get();
        this->gui = static_cast<zGuiServer*>(this->ks->New("zguiserver", "/sys/servers/gui"));
        ASSERT_TRUE(this->gui->Open());
        this->console = static_cast<zConServer*>(this->ks->New("zconserver", "/sys/servers/console"));
        LogPrintf("a line for the console to show\n");
        this->LoadSampleScene();
    }

    void TearDown() override
    {
        if (this->gui && this->gui->IsOpen())
        {
            this->gui->Close();
        }
        SceneFrameTest::TearDown();
    }

    // the left half of the screen: the console's rows fall into its top, its bottom stays clear
    void OpenWindow()
    {
        zGuiWindow* w = this->gui->NewWindow("zguiwindow", true);
        w->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(0.5f, 1.0f)));
        w->SetDefaultBrush("window");
    }

    // console text is drawn in (1, 0.9, 0.5); its thin strokes blend with the bluish grey of
    // the window: count the yellowish pixels in the top rows of the window's half
    int ConsolePixelsOverTheWindow(const std::vector<uint32_t>& pixels) const
    {
        int count = 0;
        for (int y = 0; y < 40; y++)
        {
            for (int x = 0; x < Width / 2; x++)
            {
                const uint32_t p = pixels[size_t(y * Width + x)];
                if (Red(p) > 180 && Green(p) > 150 && Red(p) > Blue(p) + 40)
                {
                    count++;
                }
            }
        }
        return count;
    }

    zGuiServer* gui = nullptr;
    zConServer* console = nullptr;
};
}

TEST_F(GuiPassTest, TheGuiPassDrawsTheOpenGuiOverTheSceneAndTheConsoleOverTheGui)
{
    this->OpenWindow();
    struct Step
    {
        const char* what;
        bool closeGui;
        bool consoleOpen;
        bool windowDrawn;
    };
    const Step steps[] = {
        {"GUI open, console closed", false, false, true},
        {"GUI open, console open", false, true, true},
        // the GUI closed at shutdown takes its windows along
        {"GUI closed, console closed", true, false, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        if (s.closeGui)
        {
            this->gui->Close();
        }
        s.consoleOpen ? this->console->Open() : this->console->Close();
        if (this->gui->IsOpen())
        {
            this->gui->Trigger();
        }
        this->RenderFrame();
        const std::vector<uint32_t> pixels = this->ReadPixels(nullptr);
        // below the console's rows the window shows as it is, over the scene
        const uint32_t low = pixels[size_t((Height - 8) * Width + Width / 4)];
        EXPECT_EQ(s.windowDrawn, IsWindowColour(low))
            << scenegl::Rgb(low);
        // the right half is the scene either way
        const uint32_t right = pixels[size_t((Height - 8) * Width + Width * 3 / 4)];
        EXPECT_FALSE(IsWindowColour(right)) << scenegl::Rgb(right);
        if (s.consoleOpen)
        {
            EXPECT_GT(this->ConsolePixelsOverTheWindow(pixels), 20);
        }
        else
        {
            EXPECT_EQ(0, this->ConsolePixelsOverTheWindow(pixels));
        }
    }
    this->console->Release();
}
