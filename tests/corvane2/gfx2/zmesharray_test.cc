/*
 * Exercises an array of mesh streams, each given a filename and usage by index, that creates and
 * holds the meshes it names. Load turns the names into meshes, and Unload or a later Load gives
 * back those no longer wanted. The tests follow this ownership through mesh pointers, reference
 * counts and the resource server's number of meshes, in which the array counts as one itself.
 */
#include "gfx2/zmesharray.h"

#include <gtest/gtest.h>

#include "gfx2/zmesh2.h"
#include "meshtestbase.h"

namespace
{
using MeshArrayTest = meshtest::MeshTestBase;

TEST_F(MeshArrayTest, NamedStreamsLoadTheirMeshesAndEmptyOnesStayWithout)
{
    const std::string a = this->Write("a.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    const std::string c = this->Write("c.z3d2", meshtest::ToZ3d2(meshtest::Cube()));
    zMeshArray* array = this->gfx->NewMeshArray("blend");
    array->SetFilenameAt(0, a.c_str());
    array->SetFilenameAt(2, c.c_str());
    // Usage is set before Load, which passes it on to the mesh as both its vertex and its index
    // usage.
    array->SetUsageAt(2, zMesh2::Static | zMesh2::NeedsVertexShader);
    EXPECT_TRUE(array->Load());
    EXPECT_EQ(zResource::Valid, array->GetState());
    ASSERT_NE(nullptr, array->GetMeshAt(0));
    EXPECT_EQ(nullptr, array->GetMeshAt(1));
    ASSERT_NE(nullptr, array->GetMeshAt(2));
    EXPECT_EQ(zResource::Valid, array->GetMeshAt(0)->GetState());
    EXPECT_EQ(zMesh2::Static | zMesh2::NeedsVertexShader, array->GetMeshAt(2)->GetVertexUsage());
    EXPECT_EQ(zMesh2::Static | zMesh2::NeedsVertexShader, array->GetMeshAt(2)->GetIndexUsage());
    EXPECT_EQ(2, this->rs->GetNumResources(zResource::Mesh) - 1) << "two meshes besides the array";
    EXPECT_EQ(0, array->GetByteSize());

    // unloading gives the meshes back and keeps the names
    this->gfx->SetMeshArray(array);
    array->Unload();
    EXPECT_EQ(nullptr, this->gfx->GetMeshArray());
    EXPECT_EQ(nullptr, array->GetMeshAt(0));
    EXPECT_STREQ(a.c_str(), array->GetFilenameAt(0).Get());
    // The streams held the only references, so giving the meshes back destroyed them.
    EXPECT_EQ(0, this->rs->GetNumResources(zResource::Mesh) - 1);
    array->Release();
}

TEST_F(MeshArrayTest, RenamingAStreamReloadsOnlyThatStream)
{
    const std::string a = this->Write("a.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    const std::string b = this->Write("b.z3d2", meshtest::ToZ3d2(meshtest::Cube()));
    zMeshArray* array = this->gfx->NewMeshArray("blend");
    array->SetFilenameAt(0, a.c_str());
    array->SetFilenameAt(1, a.c_str());
    ASSERT_TRUE(array->Load());
    zMesh2* kept = array->GetMeshAt(0);
    EXPECT_EQ(kept, array->GetMeshAt(1)) << "one mesh per name, shared by the streams";
    EXPECT_EQ(2, kept->GetRefCount());

    // Renaming alone leaves the array unloaded, so Load can follow without an Unload. It keeps the
    // mesh of stream 0, whose name did not change.
    array->SetFilenameAt(1, b.c_str());
    EXPECT_TRUE(array->IsUnloaded());
    ASSERT_TRUE(array->Load());
    EXPECT_EQ(kept, array->GetMeshAt(0));
    EXPECT_STREQ(b.c_str(), array->GetMeshAt(1)->GetFilename().Get());
    EXPECT_EQ(1, kept->GetRefCount()) << "the renamed stream gave its old mesh back";

    // a stream whose name was emptied gives its mesh back at the next load
    array->SetFilenameAt(1, "");
    ASSERT_TRUE(array->Load());
    EXPECT_EQ(nullptr, array->GetMeshAt(1));
    // The two are the array and the mesh of stream 0; b's mesh has lost its only holder.
    EXPECT_EQ(2, this->rs->GetNumResources(zResource::Mesh));
    array->Release();
    EXPECT_EQ(0, this->rs->GetNumResources(zResource::Mesh)) << "a destroyed array holds no mesh";
}

TEST_F(MeshArrayTest, LoadingStopsAtTheFirstMeshThatFailsButTheArrayIsValid)
{
    const std::string a = this->Write("a.zvx2", meshtest::ToZvx2(meshtest::Cube()));
    zMeshArray* array = this->gfx->NewMeshArray("blend");
    array->SetFilenameAt(0, a.c_str());
    array->SetFilenameAt(1, (this->dir + "/missing.zvx2").c_str());
    // This file loads well for stream 0, so a null mesh here can only come from the stop at stream
    // 1.
    array->SetFilenameAt(2, a.c_str());
    array->SetUsageAt(2, zMesh2::Dynamic);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(array->Load());
    testing::internal::GetCapturedStdout();
    // The state does not show the failure; the return value of Load and the states of the single
    // meshes do.
    EXPECT_EQ(zResource::Valid, array->GetState());
    EXPECT_TRUE(array->GetMeshAt(0)->IsLoaded());
    EXPECT_TRUE(array->GetMeshAt(1)->IsUnloaded());
    EXPECT_EQ(nullptr, array->GetMeshAt(2)) << "nothing after the failed stream is attempted";
    array->Release();
}
}
