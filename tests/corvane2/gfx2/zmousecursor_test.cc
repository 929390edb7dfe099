/*
 * Checks who holds references to textures and meshes, using a kernel server with a resource server
 * and a test graphics device. It covers cursors and the graphics server's own cursor, textures
 * shared by name, render targets and the current mesh. Reference counts are the main measure: the
 * creating call gives the test one, and each cursor or render target slot adds one. The current
 * mesh adds none and is cleared when the mesh dies. Tests release what they created before the
 * fixture deletes the kernel server.
 */
#include "gfx2/zmousecursor.h"

#include <gtest/gtest.h>

#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zkernelserver.h"
#include "meshfixture.h"
#include "resource/zresourceserver.h"
#include "support/testenv.h"

namespace
{
class MouseCursorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        this->ks = new zKernelServer;
        // The test classes must be registered before New can create the device by its class name.
        meshtest::AddTestClasses(this->ks);
        this->ks->New("zresourceserver", "/sys/servers/resource");
        // The cast is unchecked and relies on the class name standing for MeshDevice.
        this->gfx = static_cast<meshtest::MeshDevice*>(this->ks->New("ztestmeshdevice", "/sys/servers/gfx"));
    }
    void TearDown() override { delete this->ks; }

    zKernelServer* ks = nullptr;
    meshtest::MeshDevice* gfx = nullptr;
};

TEST_F(MouseCursorTest, CopiesShareTheTextureAndEachHoldsOneReference)
{
    zTexture2* tex = this->gfx->NewTexture("textures:cursor.dds");
    // This one reference is the test's own; the later counts build on it.
    ASSERT_EQ(1, tex->GetRefCount());
    {
        zMouseCursor cursor;
        cursor.SetFilename("textures:cursor.dds");
        cursor.SetTexture(tex);
        cursor.SetHotspot(3, 5);
        // One for the test and one for the cursor.
        EXPECT_EQ(2, tex->GetRefCount());

        zMouseCursor copy;
        copy.Set(cursor);
        // Set shares the texture and takes a further reference: test, cursor and copy make three.
        EXPECT_EQ(3, tex->GetRefCount());
        EXPECT_EQ(tex, copy.GetTexture());
        EXPECT_EQ(3, copy.GetHotspotX());
        EXPECT_EQ(5, copy.GetHotspotY());
        EXPECT_STREQ("textures:cursor.dds", copy.GetFilename().Get());

        // setting a cursor again gives the old texture's reference back first
        copy.Set(cursor);
        // Adding without giving back would make this four.
        EXPECT_EQ(3, tex->GetRefCount());
        // Unload clears both texture and file name of this cursor only; the first cursor keeps its
        // reference, which leaves two.
        copy.Unload();
        EXPECT_EQ(nullptr, copy.GetTexture());
        EXPECT_TRUE(copy.GetFilename().IsEmpty());
        EXPECT_EQ(2, tex->GetRefCount());
    }
    EXPECT_EQ(1, tex->GetRefCount()) << "destroyed cursors give their references back";
    tex->Release();
}

TEST_F(MouseCursorTest, TheServerKeepsItsOwnCopyAndMarksTheCursorDirty)
{
    zTexture2* tex = this->gfx->NewTexture("textures:cursor.dds");
    zMouseCursor cursor;
    cursor.SetTexture(tex);
    cursor.SetHotspot(7, 1);
    this->gfx->SetCursorVisibility(zGfxServer2::Custom);
    this->gfx->SetMouseCursor(cursor);
    EXPECT_TRUE(this->gfx->IsCursorDirty());
    // Emptying the local cursor shows that the server does not depend on it: texture and hotspot
    // are still there, and the count of 2 is test plus server.
    cursor.Unload();
    EXPECT_EQ(tex, this->gfx->GetMouseCursor().GetTexture());
    EXPECT_EQ(7, this->gfx->GetMouseCursor().GetHotspotX());
    EXPECT_EQ(2, tex->GetRefCount());
    // Setting an empty cursor is how the server is made to drop its reference.
    this->gfx->SetMouseCursor(zMouseCursor());
    EXPECT_EQ(nullptr, this->gfx->GetMouseCursor().GetTexture());
    EXPECT_EQ(1, tex->GetRefCount());
    tex->Release();
}

//------------------------------------------------------------------------------
// The server's resource slots, the current mesh and the render targets.
//------------------------------------------------------------------------------
TEST_F(MouseCursorTest, TexturesAreSharedByNameThroughTheGraphicsServer)
{
    zTexture2* a = this->gfx->NewTexture("textures:wood.dds");
    zTexture2* b = this->gfx->NewTexture("textures:wood.dds");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->IsA("ztestmemtexture"));
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_EQ(1, zResourceServer::Instance()->GetNumResources(zResource::Texture));
    // Both pointers are the same object, but each NewTexture call took a reference, so both must
    // be released before the resource server forgets the texture.
    a->Release();
    b->Release();
    EXPECT_EQ(0, zResourceServer::Instance()->GetNumResources(zResource::Texture));
}

TEST_F(MouseCursorTest, ARenderTargetIsMadeOnceAndSharedByNameWhateverTheSize)
{
    zTexture2* rt = this->gfx->NewRenderTarget("hdr", 256, 128, zTexture2::A16B16G16R16F,
                                               zTexture2::RenderTargetColor);
    ASSERT_NE(nullptr, rt);
    EXPECT_EQ(zResource::Valid, rt->GetState());
    EXPECT_EQ(256, rt->GetWidth());
    EXPECT_EQ(128, rt->GetHeight());
    EXPECT_EQ(1, rt->GetDepth());
    EXPECT_EQ(zTexture2::TEXTURE_2D, rt->GetType());
    EXPECT_EQ(zTexture2::A16B16G16R16F, rt->GetFormat());
    EXPECT_EQ(zTexture2::RenderTargetColor, rt->GetUsage());

    // Size, format and usage are ignored for a name that is already loaded. The call still adds a
    // reference, hence the two releases below.
    zTexture2* again = this->gfx->NewRenderTarget("hdr", 64, 64, zTexture2::A8R8G8B8, zTexture2::CreateEmpty);
    EXPECT_EQ(rt, again);
    EXPECT_EQ(256, again->GetWidth()) << "a loaded target is returned unchanged";
    again->Release();
    rt->Release();
}

TEST_F(MouseCursorTest, ARenderTargetThatFailsToLoadIsGivenBackAndNull)
{
    // Creating the texture first puts it under the name, so that NewRenderTarget finds this very
    // object and the fail flag makes its load fail. The count goes from 1 to 2 and back to 1.
    meshtest::MemTexture* tex = static_cast<meshtest::MemTexture*>(this->gfx->NewTexture("broken"));
    tex->fail = true;
    EXPECT_EQ(nullptr, this->gfx->NewRenderTarget("broken", 16, 16, zTexture2::A8R8G8B8, zTexture2::CreateEmpty));
    EXPECT_EQ(1, tex->GetRefCount()) << "only the reference the failed call took is given back";
    tex->Release();
    // Dynamic contains neither of the two accepted usage flags, so the call asserts.
    EXPECT_ENGINE_DEATH(this->gfx->NewRenderTarget("plain", 16, 16, zTexture2::A8R8G8B8, zTexture2::Dynamic),
                        "0 != \\(usageFlags & \\(zTexture2::RenderTargetColor \\| zTexture2::CreateEmpty\\)\\)");
}

TEST_F(MouseCursorTest, RenderTargetSlotsHoldOneReferenceEach)
{
    zTexture2* a = this->gfx->NewTexture("a");
    zTexture2* b = this->gfx->NewTexture("b");
    this->gfx->SetRenderTarget(0, a);
    // Slots count separately: the test's reference plus slots 0 and 3 make three. Slot 3 is also
    // the last one, as index 4 asserts below.
    this->gfx->SetRenderTarget(3, a);
    EXPECT_EQ(3, a->GetRefCount());
    this->gfx->SetRenderTarget(0, a);
    EXPECT_EQ(3, a->GetRefCount()) << "setting the same texture again keeps one reference";
    this->gfx->SetRenderTarget(0, b);
    // Replacing slot 0 gives back its reference to a, while slot 3 still holds one.
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_EQ(b, this->gfx->GetRenderTarget(0));
    this->gfx->SetRenderTarget(3, nullptr);
    EXPECT_EQ(nullptr, this->gfx->GetRenderTarget(3));
    EXPECT_EQ(1, a->GetRefCount());
    EXPECT_EQ(2, b->GetRefCount());
    EXPECT_ENGINE_DEATH(this->gfx->SetRenderTarget(4, a), "\\(index >= 0\\) && \\(index < MaxRenderTargets\\)");
    a->Release();
    // Slot 0 still holds its reference to b when the test ends.
    b->Release();
}

TEST_F(MouseCursorTest, TheCurrentMeshReferencesClearWhenTheMeshDies)
{
    zMesh2* mesh = this->gfx->NewMesh("m");
    zMesh2* other = this->gfx->NewMesh("n");
    // The first argument becomes the vertex mesh and the second the index mesh.
    this->gfx->SetMesh(mesh, other);
    EXPECT_EQ(mesh, this->gfx->GetVertexMesh());
    EXPECT_EQ(other, this->gfx->GetIndexMesh());
    EXPECT_EQ(1, mesh->GetRefCount()) << "the current mesh is not counted";
    // This is the last reference, so the mesh is destroyed and the server's pointer turns null
    // instead of dangling.
    mesh->Release();
    EXPECT_EQ(nullptr, this->gfx->GetVertexMesh());
    // Other is still alive, so its slot empties only through this call.
    this->gfx->SetMesh(nullptr, nullptr);
    EXPECT_EQ(nullptr, this->gfx->GetIndexMesh());
    other->Release();
}
}
