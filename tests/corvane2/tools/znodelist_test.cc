/*
 * Loads small object scripts into a node list and checks the scene tree, render contexts, skin
 * lists and clock that result. Each load adds an entry under /usr/scene whose node and render
 * context share one index, and objects tied to a hardpoint are recorded a second time in a list of
 * their own. Clearing drops all of this and leaves a fresh scene root. The list is a singleton, so
 * the fixture creates it after the base set-up and destroys it before the base is torn down.
 */
#include "tools/znodelist.h"

#include <gtest/gtest.h>

#include "corvane2/scene/scenefixture.h"
#include "file/zfileserver2.h"
#include "kernel/ztimeserver.h"
#include "scene/ztransformnode.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

namespace
{
class NodeListTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The light script is looked up through this assign, so a file written to bin/ in the test
        // directory is the one the list runs.
        zFileServer2::Instance()->SetAssign("home", (this->dir + "/").c_str());
        this->list = zNodeList::Create();
    }

    void TearDown() override
    {
        if (zNodeList::HasInstance())
        {
            zNodeList::Destroy();
        }
        SceneTest::TearDown();
    }

    // a character object script: its node gives each render context a character set
    std::string WriteCharacter(const std::string& name)
    {
        return this->WriteObject(name, "zscenetestcharnode", "");
    }

    // Fetches the character set that a character node stored in the entry's variable context. The
    // result is null when the context holds no such variable, as for an entry without a character.
    zCharacter3Set* CharSetOf(int entry)
    {
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName("charSetPointer");
        const zVariable* var = this->list->GetRenderContextAt(entry).GetVariableContext().GetVariable(h);
        return var ? static_cast<zCharacter3Set*>(var->GetObj()) : nullptr;
    }

    zNodeList* list = nullptr;
};

TEST_F(NodeListTest, ANewListHasAnEmptySceneRootAndNoEntries)
{
    zRoot* usrScene = this->ks->Lookup("/usr/scene");
    ASSERT_NE(nullptr, usrScene);
    EXPECT_TRUE(usrScene->IsInstanceOf("zscenenode"));
    EXPECT_EQ(nullptr, usrScene->GetHead());
    EXPECT_EQ(0, this->list->GetNumElements());
    EXPECT_EQ(this->list, zNodeList::Instance());
    EXPECT_TRUE(this->list->GetLoadLight());
}

TEST_F(NodeListTest, TheDefaultEntryRunsTheStandardLightScriptOnlyWhenEnabled)
{
    this->Write("bin/stdlight.tcl", "new ztransformnode /usr/scene/default/stdlight\n");
    // The script is already on disk in this half too, so a missing light node can be due to the
    // switch alone.
    this->list->SetLoadLight(false);
    this->list->AddDefaultEntry();
    EXPECT_EQ(nullptr, this->ks->Lookup("/usr/scene/default/stdlight"));

    // Clearing makes the next default entry index 0 again and removes the first default node.
    this->list->Clear();
    this->list->SetLoadLight(true);
    this->list->AddDefaultEntry();
    ASSERT_EQ(1, this->list->GetNumElements());
    EXPECT_EQ(this->ks->Lookup("/usr/scene/default"), this->list->GetNodeAt(0));
    EXPECT_NE(nullptr, this->ks->Lookup("/usr/scene/default/stdlight"));
}

TEST_F(NodeListTest, AMissingLightScriptLeavesTheDefaultEntryWithoutLight)
{
    // Light loading is on by default but no script was written, so the load fails. The entry is
    // still added, just without children.
    scenetest::CaptureOutput([&] { this->list->AddDefaultEntry(); });
    EXPECT_EQ(1, this->list->GetNumElements());
    EXPECT_EQ(nullptr, this->ks->Lookup("/usr/scene/default")->GetHead());
}

TEST_F(NodeListTest, EveryEntrysRenderContextCarriesItsVariablesAndItsNode)
{
    const std::string path = this->WriteObject("barrel.z2", "ztransformnode", "");
    this->list->AddDefaultEntry();
    this->list->LoadObject(path.c_str());
    ASSERT_EQ(2, this->list->GetNumElements());
    zVariableServer* vars = zVariableServer::Instance();
    // Entry 0 is the default one and entry 1 comes from a file; both have to carry the same set of
    // starting variables.
    for (int i = 0; i < 2; i++)
    {
        SCOPED_TRACE(i);
        zRenderContext& rc = this->list->GetRenderContextAt(i);
        const zVariableContext& ctx = rc.GetVariableContext();
        const zVariable* first = ctx.GetVariable(vars->GetVariableHandleByName("time"));
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(0.5f, first->GetFloat());
        EXPECT_EQ(1.0f, ctx.GetVariable(vars->GetVariableHandleByName("one"))->GetFloat());
        EXPECT_TRUE(vector4(1.0f, 0.0f, 0.0f, 0.5f) ==
                    ctx.GetVariable(vars->GetVariableHandleByName("wind"))->GetFloat4());
        EXPECT_EQ(this->list->GetNodeAt(i), rc.GetRootNode());
    }
    const zVariable* pathVar = this->list->GetRenderContextAt(1).GetVariableContext().GetVariable(
        vars->GetVariableHandleByName("resourcePath"));
    ASSERT_NE(nullptr, pathVar);
    EXPECT_EQ(path, pathVar->GetString());
    // The default entry was not loaded from a file, so its context has no path variable at all.
    EXPECT_EQ(nullptr, this->list->GetRenderContextAt(0).GetVariableContext().GetVariable(
                           vars->GetVariableHandleByName("resourcePath")));
}

TEST_F(NodeListTest, TwoObjectsOfOneFileNameGetEntriesNumberedByTheirPlace)
{
    const std::string path = this->WriteObject("hero.z2", "ztransformnode", ".setposition 1 2 3\n");
    this->list->AddDefaultEntry();
    this->list->LoadObject(path.c_str());
    this->list->LoadObject(path.c_str());
    ASSERT_EQ(3, this->list->GetNumElements());
    // An entry is named after the file without its extension, followed by its index. The default
    // entry holds index 0, so two loads of hero.z2 give hero.1 and hero.2 without a clash.
    EXPECT_STREQ("hero.1", this->list->GetNodeAt(1)->GetName());
    EXPECT_STREQ("hero.2", this->list->GetNodeAt(2)->GetName());
    for (const char* object : {"/usr/scene/hero.1/hero", "/usr/scene/hero.2/hero"})
    {
        auto* hero = static_cast<zTransformNode*>(this->ks->Lookup(object));
        ASSERT_NE(nullptr, hero) << object;
        EXPECT_TRUE(vector3(1.0f, 2.0f, 3.0f) == hero->GetPosition()) << object;
    }
    // Loading works with a current object of its own, so it has to put back the former one;
    // otherwise later relative script paths would start from the wrong place.
    EXPECT_EQ(this->ks->GetRoot(), this->ks->GetCwd()) << "the current object is given back";
}

TEST_F(NodeListTest, ACharacterGetsTheAutomaticSkinListOnlyWhenTheFileIsThere)
{
    struct Row
    {
        bool fileThere;
        bool expectList;
    };
    for (const Row& row : {Row{true, true}, Row{false, false}})
    {
        SCOPED_TRACE(row.fileThere);
        // Each row starts from an empty list, so the character is always entry 1, behind the
        // default entry.
        this->list->Clear();
        const std::string folder = row.fileThere ? "with" : "without";
        const std::string path = this->WriteCharacter(folder + "/hero.z2");
        if (row.fileThere)
        {
            // The skin list is sought in a folder named after the object file: with/hero.z2 leads
            // to with/hero/skinlists/_auto_default_.xml.
            this->Write(folder + "/hero/skinlists/_auto_default_.xml", "<skins/>\n");
        }
        this->list->AddDefaultEntry();
        this->list->LoadObject(path.c_str());
        zCharacter3Set* set = this->CharSetOf(1);
        ASSERT_NE(nullptr, set);
        const std::string expected = row.expectList ? this->dir + "/" + folder + "/hero/skinlists/_auto_default_.xml" : "";
        EXPECT_EQ(expected, set->GetSkinListFileName().Get());
    }
}

TEST_F(NodeListTest, TheFirstCharacterOfTheListTakesTheSkinListOfALaterObject)
{
    const std::string first = this->WriteCharacter("first.z2");
    const std::string second = this->WriteObject("prop.z2", "ztransformnode", "");
    this->Write("prop/skinlists/_auto_default_.xml", "<skins/>\n");
    this->list->LoadObject(first.c_str());
    this->list->LoadObject(second.c_str());
    // No default entry is made here, so the character is entry 0. The skin list belongs to the
    // second object, which has no character of its own, and goes to the first character found in
    // the list.
    EXPECT_EQ(this->dir + "/prop/skinlists/_auto_default_.xml", this->CharSetOf(0)->GetSkinListFileName().Get());
}

TEST_F(NodeListTest, ClearingDestroysEveryNodeAndLeavesAnEmptySceneRoot)
{
    const std::string hero = this->WriteCharacter("hero.z2");
    const std::string sword = this->WriteObject("sword.z2", "ztransformnode", "");
    this->list->AddDefaultEntry();
    this->list->LoadObject(hero.c_str());
    this->list->LoadHardpointObject(sword.c_str(), 7);
    // These references turn invalid when their object is destroyed, so they can be asked after
    // Clear, where plain pointers would dangle.
    zRef<zRoot> oldScene(this->ks->Lookup("/usr/scene"));
    zRef<zTransformNode> entry(this->list->GetNodeAt(1));

    this->list->Clear();
    // One is expected because only the hero has a character node; the default entry and the sword
    // have none.
    EXPECT_EQ(1, scenetest::CharNode::allDestroyed) << "the character's context was handed back";
    EXPECT_FALSE(oldScene.isvalid());
    EXPECT_FALSE(entry.isvalid());
    // The root is looked up again, since Clear replaces the old object with a new one at the same
    // path.
    zRoot* usrScene = this->ks->Lookup("/usr/scene");
    ASSERT_NE(nullptr, usrScene);
    EXPECT_EQ(nullptr, usrScene->GetHead());
    EXPECT_EQ(0, this->list->GetNumElements());
    EXPECT_EQ(0, this->list->GetNumHardpointObjects());
}

TEST_F(NodeListTest, HardpointObjectsAreRecordedWithTheirHardpoint)
{
    const std::string sword = this->WriteObject("sword.z2", "ztransformnode", "");
    this->list->AddDefaultEntry();
    this->list->LoadHardpointObject(sword.c_str(), 7);
    this->list->LoadHardpointObject(sword.c_str(), 3);
    ASSERT_EQ(2, this->list->GetNumHardpointObjects());
    EXPECT_EQ(7, this->list->GetHardpointAt(0));
    EXPECT_EQ(3, this->list->GetHardpointAt(1));
    // Hardpoint objects are counted apart from the entries. With the default entry at index 0,
    // hardpoint object 0 is entry 1 and hardpoint object 1 is entry 2.
    EXPECT_EQ(this->list->GetNodeAt(2), this->list->GetHardpointObjectAt(1));
    EXPECT_STREQ("sword.2", this->list->GetNodeAt(2)->GetName());
    EXPECT_NE(nullptr, this->ks->Lookup("/usr/scene/sword.1/sword"));
}

TEST_F(NodeListTest, LoadingAnObjectStartsTheClockAgain)
{
    const std::string path = this->WriteObject("barrel.z2", "ztransformnode", "");
    // The value -1 selects the plain load and is not used as a hardpoint, so both ways of loading
    // are run through the same check.
    for (int hardpoint : {-1, 2})
    {
        SCOPED_TRACE(hardpoint);
        // The clock is set far ahead first. A reading below 1 afterwards can then only come from a
        // restart, with some room for the time the load itself takes.
        zTimeServer::Instance()->SetTime(100.0);
        if (hardpoint < 0)
        {
            this->list->LoadObject(path.c_str());
        }
        else
        {
            this->list->LoadHardpointObject(path.c_str(), hardpoint);
        }
        EXPECT_LT(zTimeServer::Instance()->GetTime(), 1.0);
    }
}

TEST_F(NodeListTest, AnObjectFileThatIsMissingStillMakesAnEmptyEntry)
{
    scenetest::CaptureOutput([&] { this->list->LoadObject((this->dir + "/nothing.z2").c_str()); });
    ASSERT_EQ(1, this->list->GetNumElements());
    // The name comes from the requested path, not from the contents of the file, so the entry is
    // named and counted even though nothing was loaded into it.
    EXPECT_STREQ("nothing.0", this->list->GetNodeAt(0)->GetName());
    EXPECT_EQ(nullptr, this->list->GetNodeAt(0)->GetHead());
}

using NodeListDeathTest = NodeListTest;

TEST_F(NodeListDeathTest, TheListMustExistOnceAndIndexesMustNameLiveEntries)
{
    EXPECT_ENGINE_DEATH(zNodeList::Create(), "0 == Singleton");
    // With no entries yet even index 0 is out of range, since 0 < 0 does not hold.
    EXPECT_ENGINE_DEATH(this->list->GetNodeAt(0), "index < this->numElements");
    this->list->AddDefaultEntry();
    // Releasing the node directly leaves the entry count at 1. The range check therefore passes,
    // and the check on the reference is the one that fails.
    this->list->GetNodeAt(0)->Release();
    EXPECT_ENGINE_DEATH(this->list->GetNodeAt(0), "this->refNodes\\[index\\].isvalid\\(\\)");
    // This removes the list for real, so it has to come last; TearDown then finds no instance and
    // skips its own destroy.
    zNodeList::Destroy();
    EXPECT_ENGINE_DEATH(zNodeList::Instance(), "0 != zNodeList::Singleton");
}
}
