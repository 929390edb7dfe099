/*
 * Brings the engine up to a rendered frame on a small windowed device and turns the result into
 * numbers a test can compare. SetUp builds kernel, servers, display, render path and scene in
 * dependency order, and TearDown undoes it from the other end. A test then calls RenderFrame,
 * copies a target or the screen to memory with ReadPixels, picks a pixel with At by projecting a
 * world point, and checks it with the colour helpers.
 */
#include "gldevicefixture.h"

#include <cmath>

#include "file/zfileserver2.h"
#include "d3d9resourcefixture.h"
#include "gfx2/ztexture2.h"
#include "support/testenv.h"

namespace rpgl
{
void SampleRenderPathTest::SetUp()
{
    this->ks = new zKernelServer;
    // Attached before any server is created, so that messages from their start-up reach the log
    // too.
    if (this->recordLog)
    {
        this->ks->SetLogHandler(&this->log);
    }
    zFileServer2::Instance()->SetAssign("shaders", BRINHOLT_DATA_DIR "/export/shaders/");
    zFileServer2::Instance()->SetAssign("textures", BRINHOLT_DATA_DIR "/export/textures/");
    this->ks->New("zvariableserver", "/sys/servers/variable");
    this->ks->New("zresourceserver", "/sys/servers/resource");
    this->gfx = static_cast<zD3D9Server*>(this->ks->New("zd3d9server", "/sys/servers/gfx"));
    zDisplayMode2 mode;
    mode.SetType(zDisplayMode2::Windowed);
    mode.SetWidth(Width);
    mode.SetHeight(Height);
    this->gfx->SetDisplayMode(mode);
    this->gfx->SetFeatureSetOverride(this->featureSetOverride);
    // A failed ASSERT leaves SetUp at once with the later members still null, which is why
    // TearDown tests the pointers before using them.
    ASSERT_TRUE(this->gfx->OpenDisplay());
    // the scene server's order: display, shadow server, render path
    this->shadow = static_cast<zShadowServer2*>(this->ks->New("zshadowserver2", "/sys/servers/shadow"));
    ASSERT_TRUE(this->shadow->Open());
    this->renderPath = std::make_unique<zRenderPath2>();
    ASSERT_TRUE(rpscene::OpenSampleRenderPath(*this->renderPath));
    // The scene's constructor loads a mesh and shadow casters through the graphics and shadow
    // servers, so both must exist by now; Fill then needs the opened render path to look up its
    // shader.
    this->scene = std::make_unique<rpscene::SampleScene>(testenv::MakeTempDir("scene"));
    this->walker = std::make_unique<zRpSceneWalker>();
    this->scene->Fill(*this->walker, *this->renderPath);
    this->scene->SetCamera(float(Width) / float(Height));
}

void SampleRenderPathTest::TearDown()
{
    // The walker's shapes and casters refer to resources that the scene releases, so the walker
    // goes first. The kernel goes last because the render path and display are still closed
    // through its servers.
    this->walker.reset();
    this->scene.reset();
    if (this->renderPath && this->renderPath->IsOpen())
    {
        this->renderPath->Close();
    }
    this->renderPath.reset();
    if (this->gfx && this->gfx->IsDisplayOpen())
    {
        this->gfx->CloseDisplay();
    }
    delete this->ks;
    this->ks = nullptr;
}

void SampleRenderPathTest::RenderFrame()
{
    ASSERT_TRUE(this->walker->RenderFrame(*this->renderPath, "default"));
}

zTexture2* SampleRenderPathTest::Target(const char* name)
{
    const int index = this->renderPath->FindRenderTargetIndex(name);
    EXPECT_NE(-1, index) << name;
    // An unknown name yields null after the failure is recorded. ReadPixels takes null to mean the
    // back buffer, so its pixels say nothing about the missing target.
    return -1 == index ? nullptr : this->renderPath->GetRenderTarget(index).GetTexture();
}

std::vector<uint32_t> SampleRenderPathTest::ReadPixels(zTexture2* renderTarget)
{
    zTexture2* copy = this->gfx->NewTexture(renderTarget ? "readback target" : "readback screen");
    copy->SetType(zTexture2::TEXTURE_PLAINSURFACE);
    // the copy takes the source's format: the back buffer has no alpha
    copy->SetFormat(renderTarget ? renderTarget->GetFormat() : zTexture2::X8R8G8B8);
    copy->SetWidth(Width);
    copy->SetHeight(Height);
    copy->SetUsage(zTexture2::CreateEmpty);
    // The texture is requested by name and may come back loaded from an earlier read.
    if (!copy->IsLoaded())
    {
        EXPECT_TRUE(copy->Load());
    }
    this->gfx->CopyFromRenderTarget(renderTarget, copy);
    const std::vector<uint32_t> pixels = d3d9rsrc::ReadPlainSurface(copy);
    copy->Release();
    return pixels;
}

uint32_t SampleRenderPathTest::At(const std::vector<uint32_t>& pixels, const vector3& p)
{
    int column = 0, row = 0;
    rpscene::SampleScene::Project(p, Width, Height, column, row);
    EXPECT_TRUE(column >= 0 && column < Width && row >= 0 && row < Height) << column << "," << row;
    // EXPECT_TRUE records the failure but carries on, so this check keeps the index inside the
    // vector.
    if (column < 0 || column >= Width || row < 0 || row >= Height)
    {
        return 0;
    }
    // Rows lie one after another from the top: column 10 in row 2 is element 2 * 320 + 10 = 650.
    return pixels[size_t(row * Width + column)];
}

int Red(uint32_t pixel)
{
    // For 0xff336699 the shift leaves 0xff33 and the mask drops alpha, giving 0x33 = 51.
    return int((pixel >> 16) & 0xff);
}

int Green(uint32_t pixel)
{
    return int((pixel >> 8) & 0xff);
}

int Blue(uint32_t pixel)
{
    return int(pixel & 0xff);
}

std::string Rgb(uint32_t pixel)
{
    return std::to_string(Red(pixel)) + " " + std::to_string(Green(pixel)) + " " + std::to_string(Blue(pixel));
}

bool NearColor(uint32_t pixel, float r, float g, float b, int tolerance)
{
    const int expected[3] = {int(std::lround(r * 255.0f)), int(std::lround(g * 255.0f)), int(std::lround(b * 255.0f))};
    const int actual[3] = {Red(pixel), Green(pixel), Blue(pixel)};
    for (int i = 0; i < 3; i++)
    {
        // The tolerance is inclusive and in steps of 0 to 255: an expected 0.2 becomes 51, and a
        // tolerance of 2 accepts 49 to 53. Alpha is not compared.
        if (std::abs(expected[i] - actual[i]) > tolerance)
        {
            return false;
        }
    }
    return true;
}
}
