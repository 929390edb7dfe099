/*
 * Sets up a running engine over files written for each test, makes character entities in it and
 * steps their frames by hand. SetUp writes the animation, object scripts, skin list and table
 * before it opens the resource manager and the table that read them. NewChar hands out plain
 * pointers whose owners are kept in the entities list, and TearDown releases that list before the
 * managers and the foundation server. Frame and Clip then drive the schedulers and read them.
 */
#include "pelluvia/graphics/charentityfixture.h"

#include <vector>

#include "character/zskinanimator.h"
#include "file/zfileserver2.h"
#include "graphics/serverlink.h"
#include "pelluvia/graphics/animtablefixture.h"
#include "support/testenv.h"
#include "zax2/zax2writer.h"

namespace graphicstest
{
void CharEntityTest::SetUp()
{
    this->foundation = new Foundation::Server("Quayside", "Brinholt", "bin:Brinholt - 1.0");
    // The log handler is set before the open, so that messages from opening are captured too.
    this->foundation->GetKernelServer()->SetLogHandler(&this->log);
    zFileServer2::Instance()->SetAssign("home", (testenv::MakeTempDir("home") + "/").c_str());
    ASSERT_TRUE(this->foundation->Open());
    // opening puts the archive-reading file server in the first one's place
    zFileServer2* fs = zFileServer2::Instance();
    // The assign is made on the instance fetched after the open; a pointer taken earlier would
    // refer to the replaced server.
    this->dir = testenv::MakeTempDir("gfxlib");
    fs->SetAssign("gfxlib", (this->dir + "/").c_str());

    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(zax2::WriteZax2(RigAnimation(), bytes, error)) << error;
    const std::string animFile = this->dir + "/rig.zax2";
    ASSERT_TRUE(testenv::WriteFile(animFile, std::string(bytes.begin(), bytes.end())));
    ASSERT_TRUE(fs->MakePath((this->dir + "/people").c_str()));
    const std::string header = "# $parser:ztclserver$ $class:ztransformnode$\n";
    ASSERT_TRUE(testenv::WriteFile(this->dir + "/people/hero.z2",
                                   header + ".setlocalbox 0 1 0 0.5 1 0.5\n" +
                                       RigScript(animFile, {"idle_a", "idle_b", "walk", "pose"})));
    ASSERT_TRUE(testenv::WriteFile(this->dir + "/people/plain.z2", header + ".setlocalbox 0 1 0 0.5 1 0.5\n"));
    // The skins and the skin animator are made while char is selected, which makes them its
    // children; each "sel .." goes back up one node.
    ASSERT_TRUE(testenv::WriteFile(
        this->dir + "/people/dresser.z2",
        header + "new zcharacter3node char\nsel char\n"
                 "new ztransformnode coat\nsel coat\n.setlocalbox 0 1 0 0.5 0.5 0.5\nsel ..\n"
                 "new ztransformnode hat\nsel hat\n.setlocalbox 0 2 0 0.2 0.2 0.2\nsel ..\n" +
                 RigScript(animFile, {"idle_a", "walk"}, "zcharacter3skinanimator") + "sel ..\n"));
    ASSERT_TRUE(fs->MakePath((this->dir + "/people/dresser/skinlists").c_str()));
    ASSERT_TRUE(testenv::WriteFile(this->dir + "/people/dresser/skinlists/outdoor.xml",
                                   "<skins><e><s><coat/></s></e></skins>"));
    // The first row names the mapping, and each later one pairs an animation with a clip. The rig
    // has no clip wave_missing, which sends Wave to the debug row.
    ASSERT_TRUE(testenv::WriteFile(this->dir + "/anims.xml",
                                   SpreadsheetText({{"", "Hero"},
                                                    {"Idle", "idle_a"},
                                                    {"Walk", "walk"},
                                                    {"Pose", "pose"},
                                                    {"Wave", "wave_missing"},
                                                    {"debug", "pose"}})));

    this->resourceManager = Graphics::ResourceManager::Create();
    this->resourceManager->Open();
    this->animTable = Graphics::AnimTable::Create();
    this->animTable->SetFilename("gfxlib:anims.xml");
    ASSERT_TRUE(this->animTable->Open());
    Graphics::ServerLink::SetTime(0.0);
    // The frame id carries on from the last value, so a test that calls SetUp again still gets ids
    // it has not used.
    Graphics::ServerLink::SetFrameId(this->frameId);
}

void CharEntityTest::TearDown()
{
    for (Ptr<Graphics::CharEntity>& entity : this->entities)
    {
        if (entity->IsActive())
        {
            entity->OnDeactivate();
        }
    }
    this->entities.clear();
    this->animTable = 0;
    // A failed ASSERT leaves SetUp early and TearDown still runs, so the manager may be unset or
    // not open here.
    if (this->resourceManager.isvalid() && this->resourceManager->IsOpen())
    {
        this->resourceManager->Close();
    }
    this->resourceManager = 0;
    this->foundation->Close();
    delete this->foundation;
}

Graphics::CharEntity* CharEntityTest::NewChar(const char* resource, const char* skinList)
{
    Ptr<Graphics::CharEntity> entity = Graphics::CharEntity::Create();
    entity->SetResourceName(resource);
    entity->SetAnimMapping("Hero");
    entity->SetSkinListName(skinList);
    // The names must be set first, because activation loads the resource and finds the character
    // by them.
    entity->OnActivate();
    this->entities.push_back(entity);
    return entity.get();
}

void CharEntityTest::Frame(double t)
{
    Graphics::ServerLink::SetTime(t);
    // Each call takes a new id, even when the time stays the same, so that it counts as another
    // frame.
    Graphics::ServerLink::SetFrameId(++this->frameId);
    for (Ptr<Graphics::CharEntity>& entity : this->entities)
    {
        entity->OnRenderBefore();
        // An entity without a character, such as plain, has no scheduler to move.
        if (entity->GetClipScheduler())
        {
            entity->GetClipScheduler()->Update(float(entity->GetTime()));
        }
    }
}

zAnimClipScheduler::Clip& CharEntityTest::Clip(const char* name)
{
    // Needs at least one NewChar before it; with several entities the first one made answers.
    Graphics::CharEntity* entity = this->entities.front().get();
    const int index = entity->GetSkinAnimator()->FindClipIndex(name);
    EXPECT_NE(-1, index) << name;
    return entity->GetClipScheduler()->GetClip(index);
}
}
