// The window base of the engine-GUI windows: open while its engine window lives, the engine
// window released by Close (or going by itself), and the checks on opening, closing and going.
#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "gui/zguiwindow.h"
#include "foundation/ptr.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/windowbase.h"

namespace
{
using WindowBaseTest = kerneltest::KernelTest;

// a window base whose Open makes a plain engine window
class PlainWindow : public UI::WindowBase
{
public:
    void Open() override
    {
        UI::WindowBase::Open();
        this->SetEngineWindow(static_cast<zGuiWindow*>(zKernelServer::Instance()->New("zguiwindow", "/plain")));
    }
    void OnTrigger() override { this->triggers++; }
    int triggers = 0;
};

TEST_F(WindowBaseTest, AWindowIsOpenWhileItsEngineWindowLivesAndCloseReleasesIt)
{
    Ptr<PlainWindow> w = new PlainWindow;
    EXPECT_STREQ("NoWindowTitle", w->GetTitle().Get());
    EXPECT_FALSE(w->IsOpen());
    w->Trigger();
    EXPECT_EQ(0, w->triggers) << "a closed window is not triggered";
    EXPECT_ENGINE_DEATH(w->Close(), "this->IsOpen\\(\\)");

    w->Open();
    ASSERT_TRUE(w->IsOpen());
    EXPECT_NE(nullptr, this->ks->Lookup("/plain"));
    w->Trigger();
    EXPECT_EQ(1, w->triggers);
    EXPECT_ENGINE_DEATH(w->Open(), "!this->IsOpen\\(\\)");
    w->Close();
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(nullptr, this->ks->Lookup("/plain")) << "the engine window went";

    // an engine window that goes by itself (a dialog closing itself) closes the window
    w->Open();
    this->ks->Lookup("/plain")->Release();
    EXPECT_FALSE(w->IsOpen());
    EXPECT_EQ(nullptr, w->GetEngineWindow());
}

TEST_F(WindowBaseTest, AWindowMustBeClosedBeforeItGoes)
{
    PlainWindow* w = new PlainWindow;
    w->AddRef();
    w->Open();
    EXPECT_ENGINE_DEATH(w->Release(), "!this->IsOpen\\(\\)");
    w->Close();
    w->Release();
}
}
