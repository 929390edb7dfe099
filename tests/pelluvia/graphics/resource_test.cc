/*
 * Checks how named graphics resources are loaded, shared, unloaded and discarded. The fixture
 * writes small object scripts; each test then loads names through the manager and compares the
 * nodes it gets with what the kernel holds below "/res/gfx". The root of a loaded tree carries the
 * state that decides its fate: a use count, and the attributes "Unmanaged" and "LevelCount". A
 * test gives back what it loaded before it ends, because closing the manager asserts that no
 * resource is left in it.
 */
#include "graphics/resource.h"

#include <gtest/gtest.h>

#include "graphics/resourcemanager.h"
#include "graphicsfixture.h"
#include "kernel/zkernelserver.h"
#include "scene/zscenenode.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
using Graphics::Resource;
using Graphics::ResourceManager;

class ResourceTest : public gfxtest::GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // a tree with a child and a grandchild, and the placeholder, marked so tests can tell it
        this->WriteObject("test/tree", "new ztransformnode child\nsel child\nnew ztransformnode leaf\nsel ..\nsel ..\n");
        // The attribute lands on the root because no child has been made yet, and IsPlaceholder
        // looks for it there. The child "shape" gives the deep-name tests one part that does
        // exist.
        this->WriteObject("dummies/placeholder", ".setstringattr Marker placeholder\n"
                                                 "new ztransformnode shape\n");
    }

    // Gives null when nothing stands at the path, which is how the tests see that a tree was
    // discarded.
    static zRoot* Lookup(const char* path)
    {
        return zKernelServer::Instance()->Lookup(path);
    }

    static bool IsPlaceholder(zSceneNode* node)
    {
        // HasAttr comes first, so a node without the attribute is never asked for its value.
        return node->HasAttr("Marker") && (node->GetStringAttr("Marker") == "placeholder");
    }
};

TEST_F(ResourceTest, TwoUsersOfOneNameShareOneTreeAndItOutlivesTheFirstUnload)
{
    Ptr<Resource> first = this->resourceManager->LoadManagedResource("test/tree");
    Ptr<Resource> second = this->resourceManager->LoadManagedResource("test/tree");

    zSceneNode* root = first->GetRootNode();
    EXPECT_EQ(root, second->GetRootNode());
    EXPECT_EQ(root, Lookup("/res/gfx/test/tree"));
    // Each loaded resource counts as one use on the shared root, so two make 2.
    EXPECT_EQ(2, root->GetUseCount());

    this->resourceManager->UnloadResource(first);
    // Unloading takes away this resource's use only: the count goes from 2 to 1 and second keeps
    // its node.
    EXPECT_FALSE(first->IsLoaded());
    ASSERT_EQ(root, Lookup("/res/gfx/test/tree"));
    EXPECT_EQ(1, root->GetUseCount());
    EXPECT_TRUE(second->IsLoaded());

    // a managed tree without users stays for the next level
    this->resourceManager->UnloadResource(second);
    ASSERT_EQ(root, Lookup("/res/gfx/test/tree"));
    EXPECT_EQ(0, root->GetUseCount());
    EXPECT_EQ(0, this->resourceManager->GetNumResources());
}

TEST_F(ResourceTest, AnUnmanagedTreeGoesWithItsLastUser)
{
    Ptr<Resource> first = this->resourceManager->LoadUnmanagedResource("test/tree");
    Ptr<Resource> second = this->resourceManager->LoadUnmanagedResource("test/tree");
    // The mark is on the root, so it holds for both users of the tree.
    EXPECT_TRUE(first->GetRootNode()->GetBoolAttr("Unmanaged"));

    this->resourceManager->UnloadResource(first);
    // One use is left here, so the tree must still stand; the next unload brings the count to 0
    // and removes it.
    EXPECT_NE(nullptr, Lookup("/res/gfx/test/tree"));
    this->resourceManager->UnloadResource(second);
    EXPECT_EQ(nullptr, Lookup("/res/gfx/test/tree"));
}

TEST_F(ResourceTest, ADeepNameNamesANodeInsideTheTree)
{
    // The first two parts, "test/tree", name the script to load; "child/leaf" is then walked down
    // from its root.
    Ptr<Resource> leaf = this->resourceManager->LoadManagedResource("test/tree/child/leaf");
    EXPECT_EQ(Lookup("/res/gfx/test/tree/child/leaf"), leaf->GetNode());
    EXPECT_EQ(Lookup("/res/gfx/test/tree"), leaf->GetRootNode());
    // a second user of another node of the same tree shares the root
    Ptr<Resource> child = this->resourceManager->LoadManagedResource("test/tree/child");
    EXPECT_EQ(Lookup("/res/gfx/test/tree/child"), child->GetNode());
    // Uses are counted on the root and not on the named nodes: one for leaf and one for child make
    // 2.
    EXPECT_EQ(2, child->GetRootNode()->GetUseCount());
    this->resourceManager->UnloadResource(leaf);
    this->resourceManager->UnloadResource(child);
}

TEST_F(ResourceTest, AMissingScriptIsLoggedAndThePlaceholderStandsInUnderTheObjectsName)
{
    Ptr<Resource> res = this->resourceManager->LoadManagedResource("test/missing");

    EXPECT_TRUE(this->log.Contains("*** RESOURCE ERROR: Failed to load object 'gfxlib:test/missing.z2'!\n"))
        << this->log.text;
    zSceneNode* root = res->GetRootNode();
    EXPECT_EQ(root, Lookup("/res/gfx/test/missing"));
    EXPECT_TRUE(IsPlaceholder(root));
    // a second user finds it without loading again
    this->log.text.clear();
    Ptr<Resource> again = this->resourceManager->LoadManagedResource("test/missing");
    EXPECT_EQ(root, again->GetRootNode());
    // The log was emptied before the second load, so an error found here could only come from that
    // load.
    EXPECT_FALSE(this->log.Contains("RESOURCE ERROR")) << this->log.text;
    this->resourceManager->UnloadResource(res);
    this->resourceManager->UnloadResource(again);
}

TEST_F(ResourceTest, DeepNamesInAPlaceholderResolveToItsRoot)
{
    // "shape" exists in the placeholder, "door" and "knob" do not: each missing part falls back
    // to the root and the walk goes on
    struct Row
    {
        const char* name;
        const char* node;  // below "/res/gfx"
    };
    // Take "test/gone/door/shape": "door" is missing, so the walk stays at the root, and "shape"
    // is then found right below it. With "door/knob" both parts are missing and the root itself is
    // the result.
    const Row rows[] = {
        {"test/gone/door", "/res/gfx/test/gone"},
        {"test/gone/door/knob", "/res/gfx/test/gone"},
        {"test/gone/shape", "/res/gfx/test/gone/shape"},
        {"test/gone/door/shape", "/res/gfx/test/gone/shape"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Ptr<Resource> res = this->resourceManager->LoadManagedResource(row.name);
        EXPECT_EQ(Lookup(row.node), res->GetNode());
        EXPECT_TRUE(IsPlaceholder(res->GetRootNode()));
        this->resourceManager->UnloadResource(res);
    }
}

TEST_F(ResourceTest, APlaceholderInUseServesADeeperNameWithoutBeingThrownAway)
{
    // an entity shows the placeholder for a missing object; its shadow names a node inside it
    Ptr<Resource> shape = this->resourceManager->LoadManagedResource("props/lamp");
    zSceneNode* root = shape->GetRootNode();
    // Replacing the tree during this load would delete the node that root and shape still point
    // to.
    Ptr<Resource> shadow = this->resourceManager->LoadManagedResource("props/lamp/shadow");

    EXPECT_TRUE(shape->IsLoaded());
    EXPECT_EQ(root, shape->GetNode());
    EXPECT_EQ(root, shadow->GetNode());
    EXPECT_EQ(2, root->GetUseCount());
    this->resourceManager->UnloadResource(shadow);
    this->resourceManager->UnloadResource(shape);
}

TEST_F(ResourceTest, DiscardingAtLevelSevenKeepsTreesOfLevelSixAndTreesInUse)
{
    // one tree per level count 0..7, each given back at once but "used" (kept loaded)
    for (int level = 0; level <= 7; level++)
    {
        const std::string name = "test/level" + std::to_string(level);
        this->WriteObject(name, "");
        Ptr<Resource> res = this->resourceManager->LoadManagedResource(name.c_str());
        this->resourceManager->UnloadResource(res);
        // There is no step after the last tree, so the count ends at 7, the level in which that
        // tree was loaded.
        if (level < 7)
        {
            this->resourceManager->IncrementLevelCount();
        }
    }
    Ptr<Resource> inUse = this->resourceManager->LoadManagedResource("test/tree");
    // Dated back to level 0, the tree is old enough to go; only its use can keep it.
    inUse->GetRootNode()->SetIntAttr("LevelCount", 0);
    ASSERT_EQ(7, this->resourceManager->GetLevelCount());

    this->resourceManager->DiscardOldResources();

    for (int level = 0; level <= 7; level++)
    {
        SCOPED_TRACE(level);
        const std::string path = "/res/gfx/test/level" + std::to_string(level);
        // At count 7 the trees of levels 6 and 7 stay and those of 0 to 5 go. For level 5 the left
        // side is false, so Lookup has to give null.
        EXPECT_EQ(level >= 6, nullptr != Lookup(path.c_str()));
    }
    EXPECT_NE(nullptr, Lookup("/res/gfx/test/tree"));
    this->resourceManager->UnloadResource(inUse);
}

TEST_F(ResourceTest, ClosingTheManagerDiscardsEveryTreeNobodyUses)
{
    Ptr<Resource> res = this->resourceManager->LoadManagedResource("test/tree");
    this->resourceManager->UnloadResource(res);
    ASSERT_NE(nullptr, Lookup("/res/gfx/test/tree"));
    // The tree belongs to the current level, which an ordinary discard would keep; Close drops it
    // all the same.
    this->resourceManager->Close();
    EXPECT_EQ(nullptr, Lookup("/res/gfx/test/tree"));
    EXPECT_FALSE(this->resourceManager->IsOpen());
}

TEST_F(ResourceTest, ALoadedResourceIsReloadedAfterItsTreeWasDiscarded)
{
    Ptr<Resource> res = this->resourceManager->LoadManagedResource("test/tree");
    this->resourceManager->UnloadResource(res);
    // Two steps are needed, since a tree just one level behind is kept: loaded at level 0, it goes
    // at count 2.
    this->resourceManager->IncrementLevelCount();
    this->resourceManager->IncrementLevelCount();
    this->resourceManager->DiscardOldResources();
    ASSERT_EQ(nullptr, Lookup("/res/gfx/test/tree"));

    Ptr<Resource> again = this->resourceManager->LoadManagedResource("test/tree/child");
    EXPECT_EQ(Lookup("/res/gfx/test/tree/child"), again->GetNode());
    // The tree was built anew, so it carries the count at this load, 2, and not the 0 of the first
    // one.
    EXPECT_EQ(2, again->GetRootNode()->GetIntAttr("LevelCount"));
    this->resourceManager->UnloadResource(again);
}

TEST_F(ResourceTest, AMissingPlaceholderIsFatal)
{
    // SetUp wrote this file. Without it, nothing can stand in for the missing object.
    std::remove((this->gfxlibDir + "/dummies/placeholder.z2").c_str());
    // The pattern below wants the logged load error as well as the fatal message, so the captured
    // log has to reach the output that the death check reads.
    this->log.echo = true;
    EXPECT_ENGINE_DEATH(this->resourceManager->LoadManagedResource("test/missing"),
                        "Failed to load object 'gfxlib:test/missing.z2'(.|\n)*"
                        "Graphics::Resource: failed to load placeholder object 'gfxlib:dummies/placeholder.z2'!");
}

TEST_F(ResourceTest, ADeepNameMissingFromARealTreeIsFatal)
{
    // Falling back to the root is for placeholders only; in a real tree a part that does not exist
    // ends the program.
    EXPECT_ENGINE_DEATH(this->resourceManager->LoadManagedResource("test/tree/child/nothing"),
                        "Graphics::Resource: failed to resolve deep object hierarchy in 'test/tree/child/nothing'");
}

TEST_F(ResourceTest, ManagerMisuseIsFatal)
{
    // Created directly and not through the manager, so the manager finds no index for it.
    Ptr<Resource> stranger = Resource::Create();
    EXPECT_ENGINE_DEATH(this->resourceManager->UnloadResource(stranger),
                        testenv::AssertionRegex("InvalidIndex != index", "graphics/resourcemanager.cc"));
    EXPECT_ENGINE_DEATH(Resource::Create()->Load(), testenv::AssertionRegex("!this->name.IsEmpty()", "graphics/resource.cc"));
    Ptr<Resource> oneWord = Resource::Create();
    // One part is too few, as a name needs at least two to lead to a script.
    oneWord->SetName("tree");
    EXPECT_ENGINE_DEATH(oneWord->Load(), testenv::AssertionRegex("tokens.Size() >= 2", "graphics/resource.cc"));

    Ptr<Resource> held = this->resourceManager->LoadManagedResource("test/tree");
    EXPECT_ENGINE_DEATH(this->resourceManager->Close(),
                        testenv::AssertionRegex("this->resources.IsEmpty()", "graphics/resourcemanager.cc"));
    // The death check ran in a child process, so here the manager is still open and held still
    // loaded.
    this->resourceManager->UnloadResource(held);
}
}
