/*
 * Covers the texture class: loading DDS and JPEG files, creating empty textures and render
 * targets, locking, measuring and saving. Test files are generated into the fixture's texture
 * folder and reached through the "textures:" prefix. A file that is missing, empty or undecodable
 * is replaced by a small white texture, while a truncated DDS file ends the process. Tests tell
 * the outcomes apart by resource state, size and log text. Textures are set up first, loaded
 * second and released by the test that made them.
 */
#include "gfx2/zd3d9texture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "d3d9resourcefixture.h"
#include "ddsfixture.h"
#include "kernel/zcmd.h"
#include "kernel/zcmdproto.h"
#include "platform/gfx/texture.h"
#include "support/capturinglog.h"

namespace
{
// Provides generated DDS files and two ways to get an unloaded texture: by file name or by shape.
// The caller still has to call Load, and Release when done.
class TextureTest : public d3d9rsrc::D3D9ResourceFixture
{
protected:
    void SetUp() override
    {
        D3D9ResourceFixture::SetUp();
        // the white fallback: 4 x 4 A8R8G8B8
        this->WriteDds("system/white.dds", platform::gfx::DdsFormat::A8R8G8B8, 4, 4, 1);
    }

    void WriteDds(const std::string& name, platform::gfx::DdsFormat format, int w, int h, int levels,
                  platform::gfx::DdsKind kind = platform::gfx::DdsKind::Texture2D)
    {
        const std::vector<uint8_t> file = ddstest::MakeDdsFile(format, kind, w, h, levels);
        const std::string path = this->textureDir + "/" + name;
        // Creates one folder level, enough for "system/white.dds". For a plain name the folder is
        // the texture folder itself, which is already there, so the result is not looked at.
        mkdir(path.substr(0, path.rfind('/')).c_str(), 0755);
        ASSERT_TRUE(testenv::WriteFile(path, std::string(file.begin(), file.end())));
    }

    zD3D9Texture* FileTexture(const std::string& name)
    {
        auto* tex = static_cast<zD3D9Texture*>(this->gfx->NewTexture(name.c_str()));
        // Just names the file; nothing is read until Load. That lets tests ask for files that are
        // missing or broken.
        tex->SetFilename(("textures:" + name).c_str());
        return tex;
    }

    zD3D9Texture* Empty(const char* name, int type, int format, int w, int h, int usage)
    {
        auto* tex = static_cast<zD3D9Texture*>(this->gfx->NewTexture(name));
        tex->SetType(type);
        tex->SetFormat(format);
        // Sizes are narrowed to 16 bits, so a value above 65535 would wrap: 65536 becomes 0.
        tex->SetWidth(uint16_t(w));
        tex->SetHeight(uint16_t(h));
        tex->SetUsage(uint16_t(usage));
        return tex;
    }
};
}

TEST_F(TextureTest, DdsFilesLoadWithTheirFormatSizeAndLevels)
{
    using platform::gfx::DdsFormat;
    using platform::gfx::DdsKind;
    // Pairs each file format and kind with the texture format and type expected after loading. The
    // last row is the one cube map, and nothing but the file tells the texture so.
    const struct
    {
        const char* name;
        DdsFormat file;
        DdsKind kind;
        int format;
        int type;
    } rows[] = {
        {"a.dds", DdsFormat::DXT1, DdsKind::Texture2D, zTexture2::DXT1, zTexture2::TEXTURE_2D},
        {"b.dds", DdsFormat::DXT3, DdsKind::Texture2D, zTexture2::DXT3, zTexture2::TEXTURE_2D},
        {"c.dds", DdsFormat::DXT5, DdsKind::Texture2D, zTexture2::DXT5, zTexture2::TEXTURE_2D},
        {"d.dds", DdsFormat::X8R8G8B8, DdsKind::Texture2D, zTexture2::X8R8G8B8, zTexture2::TEXTURE_2D},
        {"e.dds", DdsFormat::A8R8G8B8, DdsKind::Cube, zTexture2::A8R8G8B8, zTexture2::TEXTURE_CUBE},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Three levels of a 16 x 16 image are 16, 8 and 4 pixels wide. The level count must come
        // from the file, as the texture is never told it.
        this->WriteDds(row.name, row.file, 16, 16, 3, row.kind);
        zD3D9Texture* tex = this->FileTexture(row.name);
        ASSERT_TRUE(tex->Load());
        EXPECT_EQ(zResource::Valid, tex->GetState());
        EXPECT_EQ(row.type, tex->GetType());
        EXPECT_EQ(row.format, tex->GetFormat());
        EXPECT_EQ(16, tex->GetWidth());
        EXPECT_EQ(3, tex->GetNumMipLevels());
        EXPECT_NE(nullptr, tex->GetBaseTexture());
        tex->Release();
    }
}

TEST_F(TextureTest, ADxtFileWhoseSizeIsNoMultipleOfFourLoads)
{
    using platform::gfx::DdsFormat;
    // Sizes that leave partial 4 x 4 blocks at the edges, with and without mip levels. In the last
    // row the levels shrink from 13 x 7 over 6 x 3 and 3 x 1 to 1 x 1.
    const struct
    {
        DdsFormat file;
        int format;
        int w, h, levels;
    } rows[] = {
        {DdsFormat::DXT1, zTexture2::DXT1, 10, 6, 1},
        {DdsFormat::DXT5, zTexture2::DXT5, 10, 6, 1},
        {DdsFormat::DXT3, zTexture2::DXT3, 6, 10, 1},
        {DdsFormat::DXT1, zTexture2::DXT1, 10, 6, 3},
        {DdsFormat::DXT5, zTexture2::DXT5, 13, 7, 4},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h << " levels " << row.levels << " format "
                                        << row.format);
        // Each round overwrites the same file, which works because the texture of the round before
        // has been released.
        this->WriteDds("odd.dds", row.file, row.w, row.h, row.levels);
        zD3D9Texture* tex = this->FileTexture("odd.dds");
        ASSERT_TRUE(tex->Load());
        EXPECT_EQ(zResource::Valid, tex->GetState());
        EXPECT_EQ(row.format, tex->GetFormat());
        EXPECT_EQ(row.w, tex->GetWidth());
        EXPECT_EQ(row.h, tex->GetHeight());
        EXPECT_EQ(row.levels, tex->GetNumMipLevels());
        // the top level holds the file's blocks: a partial block at the right and bottom
        // edges is a whole block in the file too
        const int blockBytes = (row.file == DdsFormat::DXT1) ? 8 : 16;
        // Rounds up to whole blocks: 10 pixels wide gives (10 + 3) / 4 = 3 blocks, so 24 bytes a
        // row in DXT1 and 48 in DXT5.
        const int rowBytes = ((row.w + 3) / 4) * blockBytes;
        zTexture2::zLockInfo info;
        ASSERT_TRUE(tex->Lock(zTexture2::ReadOnly, 0, info));
        for (int blockRow = 0; blockRow < (row.h + 3) / 4; blockRow++)
        {
            // Rows are stepped by the pitch, which may be larger than the bytes in use. Only
            // rowBytes of each row are compared, so padding does not matter.
            const auto* bytes = static_cast<const uint8_t*>(info.surfPointer) + blockRow * info.surfPitch;
            for (int i = 0; i < rowBytes; i++)
            {
                // The file's bytes count upwards without a gap between rows. For 10 x 6 in DXT1
                // the second block row therefore starts at 7 + 24 = 31; a loader that rounded the
                // block count down would break the sequence.
                ASSERT_EQ(uint8_t(7 + blockRow * rowBytes + i), bytes[i]) << "block row " << blockRow << " byte " << i;
            }
        }
        tex->Unlock(0);
        tex->Release();
    }
}

TEST_F(TextureTest, AMissingOrEmptyFileLoadsTheWhiteFallbackUnderItsOwnName)
{
    zD3D9Texture* missing = this->FileTexture("nothere.dds");
    ASSERT_TRUE(missing->Load());
    EXPECT_EQ(zResource::Valid, missing->GetState());
    // A width of 4 identifies the white fallback written in SetUp. The filename stays the one
    // asked for, so the texture does not take on the fallback's name.
    EXPECT_EQ(4, missing->GetWidth());
    EXPECT_EQ(zString("textures:nothere.dds"), missing->GetFilename());
    EXPECT_NE(std::string::npos,
              this->log.text.find("*** RESOURCE ERROR: couldn't load texture file 'textures:nothere.dds'!\n"));

    // An existing file of size 0 gets a log message of its own but ends in the same fallback.
    ASSERT_TRUE(testenv::WriteFile(this->textureDir + "/zero.dds", ""));
    zD3D9Texture* zero = this->FileTexture("zero.dds");
    ASSERT_TRUE(zero->Load());
    EXPECT_EQ(4, zero->GetWidth());
    EXPECT_NE(std::string::npos, this->log.text.find("*** RESOURCE ERROR: couldn't load texture file because file "
                                                     "size is 0: 'textures:zero.dds'!\n"));
    missing->Release();
    zero->Release();
}

TEST_F(TextureTest, OtherExtensionsAreRefusedWithAWarning)
{
    zD3D9Texture* tex = this->FileTexture("picture.tga");
    // An unsupported extension gets no fallback: Load fails and the texture stays unloaded. The
    // file is never created, so the refusal rests on the name alone.
    EXPECT_FALSE(tex->Load());
    EXPECT_TRUE(tex->IsUnloaded());
    EXPECT_NE(std::string::npos, this->log.text.find("*** WARNING: zD3D9Texture::LoadResource(): only dds texture "
                                                     "files supported (textures:picture.tga)!\n"));
    tex->Release();
}

TEST_F(TextureTest, ATruncatedDdsFileIsFatalAfterTheReasonIsLogged)
{
    this->WriteDds("cut.dds", platform::gfx::DdsFormat::DXT1, 16, 16, 1);
    const std::string path = this->textureDir + "/cut.dds";
    std::string bytes = testenv::ReadFile(path);
    // The 16 x 16 DXT1 image holds 4 * 4 blocks of 8 bytes, 128 in all. Cutting 10 bytes off the
    // end leaves the header whole and the pixel data short.
    bytes.resize(bytes.size() - 10);
    ASSERT_TRUE(testenv::WriteFile(path, bytes));
    zD3D9Texture* tex = this->FileTexture("cut.dds");
    // Without the capturing handler the reason goes to the child's output, where the death pattern
    // can find it ahead of the fatal message.
    this->ks->SetLogHandler(nullptr);
    EXPECT_ENGINE_DEATH(tex->Load(), "DDS file truncated(.|\n)*Failed to obtain image info for file "
                                     "'textures:cut.dds'");
    // The failing load happened in the child process, so here the texture is still unloaded and
    // just needs its release.
    tex->Release();
}

TEST_F(TextureTest, AnImageFileTheDecoderRefusesShowsTheWhiteFallbackAfterTheReasonIsLogged)
{
    const struct
    {
        const char* name;
        // A std::string and not a char pointer, because the BMP case contains zero bytes and needs
        // its explicit length of 32.
        std::string bytes;
        const char* reason;
    } cases[] = {
        // a binary PGM header without its pixels, which the decoder would read past
        {"pgm.jpg", "P5151\t5157\t5157", "format not read here"},
        // a BMP header of 32 bytes, short of its compression field
        {"bmp.jpg",
         std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0", 32),
         "cut short"},
        {"text.jpg", "not a picture at all", "not an image file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testenv::WriteFile(this->textureDir + "/" + c.name, c.bytes));
        zD3D9Texture* tex = this->FileTexture(c.name);
        // Load succeeds even though the decoder refuses the content. Unlike a truncated DDS file,
        // a bad picture does not end the process.
        ASSERT_TRUE(tex->Load());
        EXPECT_EQ(zResource::Valid, tex->GetState());
        EXPECT_EQ(4, tex->GetWidth()) << "the white fallback";
        EXPECT_EQ(zString(("textures:" + std::string(c.name)).c_str()), tex->GetFilename());
        const std::string logged = "zD3D9Texture: 'textures:" + std::string(c.name) + "': ";
        const size_t at = this->log.text.find(logged);
        ASSERT_NE(std::string::npos, at) << this->log.text;
        // The log grows over the rounds, so the search for the reason starts at this file's own
        // message and cannot match one from an earlier case.
        EXPECT_NE(std::string::npos, this->log.text.find(c.reason, at)) << this->log.text;
        EXPECT_NE(std::string::npos, this->log.text.find("*** RESOURCE ERROR: couldn't load texture file 'textures:" +
                                                         std::string(c.name) + "'!\n"));
        tex->Release();
    }
}

TEST_F(TextureTest, ARenderTargetLoadsEmptyAndComesBackValidAfterALostDevice)
{
    zD3D9Texture* rt = static_cast<zD3D9Texture*>(
        this->gfx->NewRenderTarget("rt", 32, 16, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor));
    ASSERT_TRUE(rt->Load());
    // A fresh render target is Empty, since it has a surface but no loaded content. After the
    // device is restored it reports Valid, so code that tests for one of the two states alone
    // would miss the other.
    EXPECT_EQ(zResource::Empty, rt->GetState());
    EXPECT_NE(nullptr, rt->GetSurface());
    rt->OnLost();
    EXPECT_EQ(zResource::Lost, rt->GetState());
    rt->OnRestored();
    EXPECT_EQ(zResource::Valid, rt->GetState());
    EXPECT_NE(nullptr, rt->GetSurface());
    rt->Release();
}

TEST_F(TextureTest, ARenderTargetLargerThanTheDeviceHoldsIsRefusedWithItsReason)
{
    const platform::gfx::Caps& caps = this->gfx->GetCaps();
    // The next size up must still fit in the 16 bits a texture keeps for its sides. With a limit
    // of 65535 there would be no larger size to ask for.
    ASSERT_LT(caps.maxTextureWidth, 65535) << "the device holds every size a texture can name";
    const int side = caps.maxTextureWidth + 1;
    testenv::CapturingLog log;
    // Uses a log of its own, local to this test, to catch the messages of the two refused calls.
    this->ks->SetLogHandler(&log);
    zTexture2* wide = this->gfx->NewRenderTarget("wide", side, 16, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor);
    zTexture2* tall = this->gfx->NewRenderTarget("tall", 16, side, zTexture2::A8R8G8B8, zTexture2::RenderTargetColor);
    // The handler is taken off before the checks, as a failing ASSERT could return early and leave
    // the kernel pointing at a destroyed log.
    this->ks->SetLogHandler(nullptr);
    // A refused target is a null pointer and not an unloaded texture, so there is nothing to
    // release for these two.
    EXPECT_EQ(nullptr, wide);
    EXPECT_EQ(nullptr, tall);
    const std::string limit = std::to_string(caps.maxTextureWidth) + " x " + std::to_string(caps.maxTextureHeight);
    EXPECT_TRUE(log.Contains("render target 'wide' of " + std::to_string(side) + " x 16 is larger than the device's " +
                             limit))
        << log.text;
    EXPECT_TRUE(log.Contains("render target 'tall' of 16 x " + std::to_string(side))) << log.text;
    // the largest the device holds is made
    zTexture2* edge = this->gfx->NewRenderTarget("edge", caps.maxTextureWidth, 1, zTexture2::A8R8G8B8,
                                                 zTexture2::RenderTargetColor);
    ASSERT_NE(nullptr, edge);
    // The limit itself is allowed: a side equal to it works and one pixel more does not.
    EXPECT_EQ(caps.maxTextureWidth, edge->GetWidth());
    edge->Release();
}

TEST_F(TextureTest, ADxt1RenderTargetIsFatal)
{
    zD3D9Texture* rt = this->Empty("rt", zTexture2::TEXTURE_2D, zTexture2::DXT1, 32, 32, zTexture2::RenderTargetColor);
    // A block-compressed format cannot be rendered into. The check is made in Load; setting the
    // format and usage beforehand passes without complaint.
    EXPECT_ENGINE_DEATH(rt->Load(), "zD3D9Texture: invalid render target pixel format!");
    rt->Release();
}

TEST_F(TextureTest, ByteSizesFollowFormatLevelsAndKind)
{
    zD3D9Texture* tex = this->Empty("size", zTexture2::TEXTURE_2D, zTexture2::DXT1, 256, 256, zTexture2::CreateEmpty);
    ASSERT_TRUE(tex->Load());
    EXPECT_EQ(zResource::Empty, tex->GetState());
    // Set after Load on purpose: the size is worked out from the level count the texture holds at
    // the time of the call.
    tex->SetNumMipLevels(9);
    // DXT1 takes half a byte a pixel: 32768 + 8192 + 2048 + 512 + 128 + 32 + 8 + 2 + 0.5, with the
    // fraction dropped. The small levels are not rounded up to whole 8-byte blocks, which would
    // give 43704.
    EXPECT_EQ(43690, tex->GetByteSize());
    tex->Release();
}

TEST_F(TextureTest, WrongShapesAndWrongLocksAreAssertions)
{
    zD3D9Texture* cube = this->Empty("cube", zTexture2::TEXTURE_CUBE, zTexture2::A8R8G8B8, 8, 4, zTexture2::CreateEmpty);
    // A cube map must be square, and 8 x 4 is not. The assertion fires in the child, so the parent
    // can correct the height and load the same object.
    EXPECT_ENGINE_DEATH(cube->Load(), "this->GetWidth\\(\\) == this->GetHeight\\(\\)");
    cube->SetHeight(8);
    ASSERT_TRUE(cube->Load());
    zTexture2::zLockInfo info;
    // Lock is for 2D textures; a cube map has to go through LockCubeFace, which also names the
    // face.
    EXPECT_ENGINE_DEATH(cube->Lock(zTexture2::ReadOnly, 0, info), "this->GetType\\(\\) == TEXTURE_2D");
    EXPECT_TRUE(cube->LockCubeFace(zTexture2::WriteOnly, zTexture2::NegZ, 0, info));
    EXPECT_NE(nullptr, info.surfPointer);
    // 8 pixels of 4 bytes make a pitch of 32. The unlock below has to name the same face and level
    // as the lock.
    EXPECT_EQ(32, info.surfPitch);
    cube->UnlockCubeFace(zTexture2::NegZ, 0);
    cube->Release();
}

TEST_F(TextureTest, SavedImagesTakeTheFormatTheirCodeNames)
{
    zD3D9Texture* tex = this->Empty("save", zTexture2::TEXTURE_2D, zTexture2::A8R8G8B8, 4, 4, zTexture2::CreateEmpty);
    ASSERT_TRUE(tex->Load());
    const std::string dir = testenv::MakeTempDir("saved");
    ASSERT_TRUE(tex->SaveTextureToFile((dir + "/a.tga").c_str(), zTexture2::TGA));
    // The code is passed as a plain number and the result is a JPEG. The content is checked
    // instead of the extension, since the code decides the format.
    ASSERT_TRUE(tex->SaveTextureToFile((dir + "/b.jpg").c_str(), 9));
    const std::string tga = testenv::ReadFile(dir + "/a.tga");
    const std::string jpg = testenv::ReadFile(dir + "/b.jpg");
    // A TGA header is 18 bytes long, so a longer file has content behind it, and the read of byte
    // 2 is in range.
    ASSERT_GT(tga.size(), 18u);
    // Byte 2 is the image type: 2 is uncompressed true colour, 10 the run-length encoded form.
    // Either is accepted.
    EXPECT_TRUE(tga[2] == 2 || tga[2] == 10) << "a true-colour TGA";
    ASSERT_GT(jpg.size(), 3u);
    // Every JPEG stream begins with these three bytes: the start-of-image marker and the first
    // byte of the next marker.
    EXPECT_EQ("\xFF\xD8\xFF", jpg.substr(0, 3));
    tex->Release();
}

TEST_F(TextureTest, TheSaveCommandLogsAndAnswersFalseWhenTheFileCannotBeWritten)
{
    zD3D9Texture* tex = this->Empty("unsaved", zTexture2::TEXTURE_2D, zTexture2::A8R8G8B8, 4, 4, zTexture2::CreateEmpty);
    ASSERT_TRUE(tex->Load());
    // The folders in this path do not exist, so the file cannot be opened for writing.
    const std::string path = testenv::MakeTempDir("unsaved") + "/no/such/folder/shot.png";
    zCmdProto* proto = tex->GetClass()->FindCmdByName("savetexturetofile");
    ASSERT_NE(nullptr, proto);
    zCmd* cmd = proto->NewCmd();
    cmd->In()->SetS(path.c_str());
    // Two answers are kept apart: Dispatch returns true because the command was handled, while the
    // command's own result is false because the save failed.
    EXPECT_TRUE(tex->Dispatch(cmd));
    EXPECT_FALSE(cmd->Out()->GetB());
    // The command goes back to the prototype that made it, after its result has been read.
    proto->RelCmd(cmd);
    EXPECT_NE(std::string::npos, this->log.text.find("zD3D9Texture: saving '" + path + "'")) << this->log.text;
    EXPECT_EQ(zResource::Empty, tex->GetState()) << "the texture itself is untouched";
    tex->Release();
}

TEST_F(TextureTest, AJpegFileLoadsWithItsSizeAndColours)
{
    // a 16 x 8 picture of one orange, written as a JPEG through a texture of its own
    zD3D9Texture* source =
        this->Empty("source", zTexture2::TEXTURE_2D, zTexture2::A8R8G8B8, 16, 8, zTexture2::CreateEmpty);
    ASSERT_TRUE(source->Load());
    zTexture2::zLockInfo info;
    ASSERT_TRUE(source->Lock(zTexture2::WriteOnly, 0, info));
    for (int y = 0; y < 8; y++)
    {
        // The pitch is in bytes, so the row address is worked out on a byte pointer before it is
        // cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(info.surfPointer) + y * info.surfPitch);
        std::fill(row, row + 16, 0xffff8000u);
    }
    source->Unlock(0);
    ASSERT_TRUE(source->SaveTextureToFile((this->textureDir + "/orange.jpg").c_str(), zTexture2::JPG));
    // The source is finished with before the file is loaded, so the new texture gets its pixels
    // from the JPEG alone.
    source->Release();

    zD3D9Texture* tex = this->FileTexture("orange.jpg");
    ASSERT_TRUE(tex->Load());
    EXPECT_EQ(zResource::Valid, tex->GetState());
    EXPECT_EQ(zTexture2::TEXTURE_2D, tex->GetType());
    EXPECT_EQ(16, tex->GetWidth());
    EXPECT_EQ(8, tex->GetHeight());
    // No resource error means the picture was really decoded; the white fallback would have logged
    // one.
    EXPECT_EQ(std::string::npos, this->log.text.find("RESOURCE ERROR")) << this->log.text;
    ASSERT_TRUE(tex->Lock(zTexture2::ReadOnly, 0, info));
    // Row 4, column 8, the middle of the picture. Row 4 starts 4 * surfPitch bytes in.
    const uint32_t texel = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(info.surfPointer) + 4 * info.surfPitch)[8];
    tex->Unlock(0);
    // JPEG is lossy: the channels stay close to the orange
    EXPECT_NEAR(0xff, int((texel >> 16) & 0xff), 8);
    EXPECT_NEAR(0x80, int((texel >> 8) & 0xff), 8);
    EXPECT_NEAR(0x00, int(texel & 0xff), 8);
    tex->Release();
}
