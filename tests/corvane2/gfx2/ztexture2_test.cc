/*
 * Checks the texture class's name tables, its save command and the state of a texture that has not
 * been loaded. The save test registers a subclass with the kernel server, creates it by class name
 * and dispatches the command to it, so the call ends in an override that stores its arguments in
 * static members for the test to read. The other tests use zTexture2 itself.
 */
#include "gfx2/ztexture2.h"

#include <string>

#include <gtest/gtest.h>

#include "kernel/zclass.h"
#include "kernel/zcmd.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

namespace
{
TEST(zTexture2, PixelFormatNamesGiveTheirPositionInTheList)
{
    const char* names[] = {"NOFORMAT", "X8R8G8B8", "A8R8G8B8", "R5G6B5", "A1R5G5B5", "A4R4G4B4", "P8",
        "G16R16", "DXT1", "DXT2", "DXT3", "DXT4", "DXT5", "R16F", "G16R16F", "A16B16G16R16F", "R32F",
        "G32R32F", "A32B32G32R32F", "A8"};
    // The bound equals the number of names above, so a change to the list has to change both.
    for (int i = 0; i < 20; i++)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(i, zTexture2::StringToFormat(names[i]));
    }
}

TEST(zTexture2, FileFormatTablesAreNotEachOthersInverse)
{
    EXPECT_EQ(0, zTexture2::StringToFileFormat("bmp"));
    EXPECT_EQ(2, zTexture2::StringToFileFormat("tga"));
    EXPECT_EQ(8, zTexture2::StringToFileFormat("pfm"));
    // Code 1 gives "jpg", yet "jpg" is refused as a name; "tga" gives 2, yet code 2 has no name.
    // The death tests below hold the refused halves.
    EXPECT_STREQ("jpg", zTexture2::FileFormatToString(1));
    EXPECT_STREQ("png", zTexture2::FileFormatToString(3));
    EXPECT_STREQ("hdr", zTexture2::FileFormatToString(7));
}

TEST(zTexture2, UnknownNamesAndCodesAreFatal)
{
    EXPECT_ENGINE_DEATH(zTexture2::StringToFormat("a8r8g8b8"),
                        "zTexture2::StringToFormat\\(\\): invalid string 'a8r8g8b8'");
    EXPECT_ENGINE_DEATH(zTexture2::StringToFileFormat("jpg"),
                        "zTexture2::StringToFileFormat\\(\\): invalid string 'jpg'");
    EXPECT_ENGINE_DEATH(zTexture2::FileFormatToString(2), "zTexture2::FileFormatToString\\(\\): invalid file format!");
    EXPECT_ENGINE_DEATH(zTexture2::FileFormatToString(9), "invalid file format!");
    EXPECT_ENGINE_DEATH(zTexture2::StringToFormat(nullptr), "str");
}

// records what the save command passes on
class SavingTexture : public zTexture2
{
public:
    // Writes nothing to disk; the true it returns is what the test expects to find in the
    // command's output.
    bool SaveTextureToFile(const zString& filename, int fileFormat) override
    {
        savedName = filename.Get();
        savedFormat = fileFormat;
        return true;
    }
    // Static, because the test holds the created object just as a zRoot and reads the values
    // through the class.
    static std::string savedName;
    static int savedFormat;
};
std::string SavingTexture::savedName;
int SavingTexture::savedFormat = -1;
}

z_implement_class(ztesttexture, SavingTexture, "ztexture2", nullptr)

namespace
{
TEST(zTexture2, SaveCommandAlwaysWritesPng)
{
    zKernelServer ks;
    // The class has to be registered before NewResource can create an object of it by name.
    ks.AddModule("ztesttexture", ztesttexture_init, ztesttexture_new);
    zResourceServer* rs = static_cast<zResourceServer*>(ks.New("zresourceserver", "/sys/servers/resource"));
    zRoot* tex = rs->NewResource("ztesttexture", "textures:wall.dds", zResource::Texture);
    zCmdProto* proto = tex->GetClass()->FindCmdByName("savetexturetofile");
    ASSERT_NE(nullptr, proto);
    zCmd* cmd = proto->NewCmd();
    cmd->In()->SetS("shot.jpg");
    tex->Dispatch(cmd);
    EXPECT_TRUE(cmd->Out()->GetB());
    // The output is read first, since the command goes back to its prototype here.
    proto->RelCmd(cmd);
    // The name keeps its .jpg ending while the format is PNG, so the extension does not choose the
    // format.
    EXPECT_EQ("shot.jpg", SavingTexture::savedName);
    EXPECT_EQ(zTexture2::PNG, SavingTexture::savedFormat);
}

TEST(zTexture2, ANewTextureIsAnUnloadedTextureResourceWithEveryFieldZero)
{
    zKernelServer ks;
    zResourceServer* rs = static_cast<zResourceServer*>(ks.New("zresourceserver", "/sys/servers/resource"));
    zTexture2* tex = static_cast<zTexture2*>(rs->NewResource("ztexture2", "t", zResource::Texture));
    EXPECT_TRUE(tex->IsUnloaded());
    EXPECT_EQ(zTexture2::TEXTURE_NOTYPE, tex->GetType());
    EXPECT_EQ(0, tex->GetWidth() + tex->GetHeight() + tex->GetDepth() + tex->GetNumMipLevels());
    EXPECT_FALSE(tex->IsRenderTarget());
    tex->SetUsage(zTexture2::RenderTargetColor);
    EXPECT_TRUE(tex->IsRenderTarget());
    zTexture2::zLockInfo info = {nullptr, 0};
    EXPECT_FALSE(tex->Lock(zTexture2::ReadOnly, 0, info));
}
}
