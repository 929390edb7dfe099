// Slide shows on a skin of their own, on a stopped clock: the first picture fading in, one
// picture on per cross-fade after each interval, a fade that takes its time whatever the
// frame rate, loop and no loop at the end, a single picture, the slides drawn at their
// alphas, and the failures.
#include "widgetskinfixture.h"

#include <string>

#include "gui/zguislideshow.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
class SlideShowTest : public WidgetSkinTest
{
protected:
    void SetUp() override
    {
        this->displayWidth = 320;
        this->displayHeight = 240;
        WidgetSkinTest::SetUp();
        this->gui->SetDisplaySize(this->displayWidth, this->displayHeight);
        this->show = static_cast<zGuiSlideShow*>(
            this->NewInWindow("zguislideshow", "Show", rectangle(vector2(0.1f, 0.1f), vector2(0.9f, 0.9f))));
        this->show->Hide();
        this->self = this->show->GetFullName().Get();
    }

    // shown with the window as the current object, under which the slides go
    void Start(double t)
    {
        this->timeServer->SetTime(t);
        this->ks->PushCwd(this->window);
        this->show->Show();
        this->ks->PopCwd();
    }

    // one GUI frame at time t
    void At(double t)
    {
        this->timeServer->SetTime(t);
        this->Frame();
    }

    std::string Brushes()
    {
        auto name = [](zGuiSlide* s) { return std::string(s->GetDefaultBrush() ? s->GetDefaultBrush() : "-"); };
        return name(this->show->GetSlide(0)) + " " + name(this->show->GetSlide(1));
    }

    void ExpectAlphas(float current, float next)
    {
        EXPECT_NEAR(current, this->show->GetCurrentColor().w, 1e-4f);
        EXPECT_NEAR(next, this->show->GetNextColor().w, 1e-4f);
    }

    zGuiSlideShow* show = nullptr;
    std::string self;
};
}

TEST_F(SlideShowTest, ThePicturesCrossFadeOneAfterTheOtherAfterEachInterval)
{
    for (const char* p : {"menu_n", "menu_h", "menu_p"})
    {
        this->Run(this->self + ".addpicture " + p);
    }
    this->Run(this->self + ".setinterval 2");
    this->Start(100.0);
    ASSERT_NE(nullptr, this->show->GetSlide(0));
    EXPECT_EQ(this->window, this->show->GetSlide(0)->GetParent());
    const vector2 size = this->gui->ComputeScreenSpaceBrushSize("menu_n");
    EXPECT_FLOAT_EQ(size.x, this->show->GetMaxSize().x);

    // the first frame starts fading the first picture in over the empty current slide
    this->At(100.0);
    EXPECT_EQ("- menu_n", this->Brushes());
    EXPECT_EQ(0, this->show->GetCurrentIndex());
    EXPECT_EQ(1, this->show->GetNextIndex());
    this->At(100.5);
    ExpectAlphas(0.5f, 0.5f);
    this->At(101.0);
    EXPECT_EQ("menu_n menu_h", this->Brushes());
    ExpectAlphas(1.0f, 0.0f);

    // the picture stands its interval, then the next fades in
    this->At(102.9);
    EXPECT_EQ("menu_n menu_h", this->Brushes());
    ExpectAlphas(1.0f, 0.0f);
    this->At(103.1);
    EXPECT_EQ(1, this->show->GetCurrentIndex());
    EXPECT_EQ(2, this->show->GetNextIndex());
    for (int i = 1; i <= 4; i++)
    {
        this->At(103.1 + 0.1 * i);
    }
    EXPECT_EQ("menu_n menu_h", this->Brushes()) << "mid-fade";
    EXPECT_EQ(1, this->show->GetCurrentIndex()) << "a running fade moves the pictures on no further";
    ExpectAlphas(0.6f, 0.4f);
    this->At(104.2);
    EXPECT_EQ("menu_h menu_p", this->Brushes());

    // looping: after the last comes the first
    this->At(106.3);
    this->At(107.5);
    EXPECT_EQ("menu_p menu_n", this->Brushes());
}

TEST_F(SlideShowTest, AFadeTakesItsTimeWhateverTheFrameRate)
{
    this->show->AddPicture("menu_n");
    this->show->AddPicture("menu_h");
    this->show->SetFadeTime(0.5);
    this->Start(10.0);
    this->At(10.0);
    for (int i = 1; i <= 25; i++)
    {
        this->At(10.0 + 0.01 * i);
    }
    ExpectAlphas(0.5f, 0.5f);
    this->At(10.5);
    EXPECT_EQ("menu_n menu_h", this->Brushes());
    ExpectAlphas(1.0f, 0.0f);
}

TEST_F(SlideShowTest, WithoutLoopTheShowStopsAtTheLastPicture)
{
    this->show->AddPicture("menu_n");
    this->show->AddPicture("menu_h");
    this->Run(this->self + ".setloopmode false");
    EXPECT_FALSE(this->show->GetLoopMode());
    this->show->SetInterval(1.0);
    this->Start(0.0);
    this->At(0.0);
    this->At(1.0);
    EXPECT_EQ("menu_n menu_h", this->Brushes());
    this->At(2.5);
    this->At(3.5);
    EXPECT_EQ(1, this->show->GetCurrentIndex());
    EXPECT_EQ(1, this->show->GetNextIndex());
    // the last picture stays on the next slide, fully shown
    EXPECT_EQ("menu_n menu_h", this->Brushes());
    ExpectAlphas(0.0f, 1.0f);
    this->At(10.0);
    ExpectAlphas(0.0f, 1.0f);
}

TEST_F(SlideShowTest, ASinglePictureFadesInOnceAndStaysOnTheNextSlide)
{
    this->show->AddPicture("menu_n");
    this->Start(0.0);
    for (int i = 0; i <= 30; i++)
    {
        this->At(0.1 * i);
        EXPECT_EQ(0, this->show->GetCurrentIndex());
        EXPECT_EQ(0, this->show->GetNextIndex());
        EXPECT_EQ("- menu_n", this->Brushes()) << "never swapped";
    }
    ExpectAlphas(0.0f, 1.0f);
}

TEST_F(SlideShowTest, TheSlidesAreDrawnAtTheirAlphas)
{
    this->show->AddPicture("menu_n");
    this->show->AddPicture("menu_h");
    this->Start(0.0);
    this->At(0.0);
    this->At(1.0);
    this->RenderFrame();
    std::vector<uint32_t> pixels = this->ReadBackBuffer();
    const rectangle r = this->show->GetSlide(0)->GetScreenSpaceRect();
    const float x = (r.lo.x + r.hi.x) * 0.5f;
    const float y = (r.lo.y + r.hi.y) * 0.5f;
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, y), BrushColor("menu_n"))) << std::hex << this->PixelAt(pixels, x, y);

    this->At(3.1);
    this->At(3.6);
    ExpectAlphas(0.5f, 0.5f);
    this->RenderFrame();
    pixels = this->ReadBackBuffer();
    // half of the blue picture over black, the cyan one half over that
    EXPECT_TRUE(NearColor(this->PixelAt(pixels, x, y), 0xff0080c0, 8)) << std::hex << this->PixelAt(pixels, x, y);
}

TEST_F(SlideShowTest, HidingReleasesTheSlidesAndRemovingThePicturesStartsAgain)
{
    this->show->AddPicture("menu_n");
    this->Start(0.0);
    this->At(0.0);
    const std::string slide = this->show->GetSlide(1)->GetFullName().Get();
    this->show->Hide();
    EXPECT_EQ(nullptr, this->ks->Lookup(slide.c_str()));
    EXPECT_EQ(nullptr, this->show->GetSlide(0));

    this->Run(this->self + ".removeallpictures");
    EXPECT_EQ(0, this->show->GetNumPictures());
    EXPECT_EQ(-1, this->show->GetCurrentIndex());
    EXPECT_EQ(0, this->show->GetNextIndex());
    EXPECT_ENGINE_DEATH(this->Start(1.0), testenv::AssertionRegex("this->pictures.Size() > 0", "gui/zguislideshow.cc"));
    EXPECT_ENGINE_DEATH(this->show->SetInterval(-1.0), testenv::AssertionRegex("seconds >= 0", "gui/zguislideshow.cc"));
}

// The window frames its hidden children too: a hidden show keeps its pictures and index and
// waits, and shown again it starts over.
TEST_F(SlideShowTest, AHiddenShowWithPicturesWaitsThroughFramesAndStartsAgainWhenShown)
{
    this->show->AddPicture("menu_n");
    this->show->AddPicture("menu_h");
    this->Start(0.0);
    this->At(0.0);
    this->At(3.0);
    this->show->Hide();
    const int index = this->show->GetCurrentIndex();
    this->At(4.0);
    this->At(8.0);
    EXPECT_EQ(index, this->show->GetCurrentIndex());
    EXPECT_EQ(nullptr, this->show->GetSlide(0));

    this->Start(10.0);
    this->At(10.0);
    ASSERT_TRUE(this->show->GetSlide(0));
    EXPECT_EQ("- menu_h", this->Brushes());
}
