// The effects that travel with a saved game: what a save writes into "EffectsTable" and what the
// first frame after a load makes of it, on the entity tests' small world with the sample's effect
// bank.
#include "managers/effects/vekeffectsmanager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "application/vekapp.h"
#include "application/vekgamestatehandler.h"
#include "attr/frameworkattributes.h"
#include "db2/column.h"
#include "db2/factory.h"
#include "db2/writer.h"
#include "file/zfileserver2.h"
#include "gamestateapp.h"
#include "pelluvia/managers/entityworld.h"
#include "pelluvia/vfx/effectserverfixture.h"
#include "support/capturinglog.h"
#include "vfx/guieffect.h"

namespace
{
using Managers::VekEffectsManager;
using Strings = std::vector<std::string>;

// Puts the effect manager on a loaded level with one named entity, the bell. SetUp activates the
// manager but doesn't load it, so each test decides when OnLoad and the first OnFrame happen.
class VekEffectsManagerTest : public vfxtest::WithEffectServer<entityworld::EntityWorldTest>
{
protected:
    // The text columns of one table row. The transform isn't part of it, since WriteTable gives
    // all rows the same one.
    struct Row
    {
        const char* id;
        const char* name;
        const char* target;
    };

    void SetUp() override
    {
        WithEffectServer::SetUp();
        this->ks->SetLogHandler(&this->capture);
        // the graphics entities of the started effects' shader variables
        this->ks->New("zvariableserver", "/sys/servers/variable");
        // The bank's path below starts with "data:", so the assign has to exist before it is
        // loaded.
        zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
        this->server->LoadEffectBank("data:tables/effects.xml");
        this->LoadLevel("cottage");
        this->bell = this->AttachNew();
        // This name is how a table row refers to the entity, and what Running prints after the
        // "@".
        this->bell->SetString(Attr::Name, "Bell");
        this->effects = VekEffectsManager::Create();
        this->effects->OnActivate();
    }
    void TearDown() override
    {
        this->effects->OnDeactivate();
        this->effects = 0;
        this->bell = 0;
        // The handler is a member of this fixture, so it is unhooked before the base teardown,
        // which may still log, and before the member is destroyed.
        this->ks->SetLogHandler(nullptr);
        WithEffectServer::TearDown();
    }
    // a running effect of the bank, bound to the entity unless it is null
    VFX::Effect* Run(const char* name, Game::Entity* target, const matrix44& transform = matrix44())
    {
        Ptr<VFX::GraphicsEffect> effect = this->server->CreateEffect(name, transform);
        EXPECT_TRUE(effect.isvalid()) << name;
        if (target)
        {
            // The entity is bound before the effect is attached, so the server gets it with its
            // target already set.
            effect->SetEntity(target);
        }
        this->server->AttachEffect(effect);
        // The local Ptr lets go on return, so the pointer is good only while the server holds the
        // effect.
        return effect.get();
    }
    // a screen effect (not started: it waits, so that no window is needed)
    void RunScreenEffect(VFX::Effect* effect, const char* name)
    {
        Ptr<VFX::Effect> held = effect;
        held->SetName(name);
        held->SetStartDelay(50.0);
        this->server->AttachEffect(held);
    }
    // the game is loaded again: the running effects end with the level, a new manager reads
    void Reload()
    {
        // Index 0 is removed until none are left, because the list shrinks with each removal and a
        // counting index would skip effects.
        while (this->server->GetNumEffects() > 0)
        {
            this->server->RemoveEffect(this->server->GetEffectAt(0));
        }
        this->effects->OnDeactivate();
        this->effects = 0;
        this->effects = VekEffectsManager::Create();
        this->effects->OnActivate();
        // This only reads the saved rows. The effects themselves are made by the next OnFrame,
        // which is left to the test.
        this->effects->OnLoad();
    }
    // "name@target" of the running effects, in the server's order
    Strings Running() const
    {
        Strings running;
        for (int i = 0; i < this->server->GetNumEffects(); i++)
        {
            const VFX::Effect* effect = this->server->GetEffectAt(i);
            const Game::Entity* target = effect->GetEntity();
            running.push_back(std::string(effect->GetName().Get()) + "@" +
                              (target ? target->GetString(Attr::Name).Get() : "-"));
        }
        return running;
    }
    // writes "EffectsTable" as a save would, with the rows given
    void WriteTable(const std::vector<Row>& rows)
    {
        Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
        writer->SetTableName("EffectsTable");
        // The id is the primary column, so the rows given need distinct ids even when their effect
        // names are the same.
        writer->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
        writer->AddColumn(Db2::Column(Attr::EffectsName, Db2::Column::Default));
        writer->AddColumn(Db2::Column(Attr::EffectsTarget, Db2::Column::Default));
        writer->AddColumn(Db2::Column(Attr::Transform, Db2::Column::Default));
        ASSERT_TRUE(writer->Open());
        for (const Row& row : rows)
        {
            writer->BeginRow();
            writer->SetString(Attr::Id, row.id);
            writer->SetString(Attr::EffectsName, row.name);
            writer->SetString(Attr::EffectsTarget, row.target);
            // One fixed transform for all rows, as the tests that use this helper check which
            // effects are made and not where.
            writer->SetMatrix44(Attr::Transform, At(1.0f, 2.0f, 3.0f));
            writer->EndRow();
        }
        writer->Close();
    }

    testenv::CapturingLog capture;
    Ptr<Game::Entity> bell;
    Ptr<VekEffectsManager> effects;
};

// Follows one bound and one free effect through save, load and first frame. The bound one must
// come back with its offset of 1.5 relative to the bell, the free one with its own position, and
// both in the order they were saved.
TEST_F(VekEffectsManagerTest, TheBellsFlashKeepsRunningAfterASavedGameIsLoaded)
{
    const matrix44 offset = At(0.0f, 1.5f, 0.0f);
    this->Run("bell_flash", this->bell.get(), offset);
    this->Run("dust_puff", nullptr, At(4.0f, 0.0f, 2.0f));
    this->effects->OnSave();

    this->Reload();
    ASSERT_EQ(2, this->effects->GetRestoreEntries().Size());
    EXPECT_EQ(Strings(), this->Running()) << "nothing is made before the first frame";
    this->effects->OnFrame();
    EXPECT_EQ((Strings{"bell_flash@Bell", "dust_puff@-"}), this->Running());
    ASSERT_EQ(2, this->server->GetNumEffects());
    const VFX::Effect* flash = this->server->GetEffectAt(0);
    EXPECT_EQ(this->bell.get(), flash->GetEntity());
    EXPECT_TRUE(flash->GetLocalTransform() == offset) << "the offset from the bell, not a world transform";
    EXPECT_TRUE(this->server->GetEffectAt(1)->GetLocalTransform() == At(4.0f, 0.0f, 2.0f));
    EXPECT_FALSE(this->effects->IsRestorePending());

    // A second frame would bring the count to 4 if the entries were worked through again.
    this->effects->OnFrame();
    EXPECT_EQ(2, this->server->GetNumEffects()) << "restoring runs once";
}

// A level change saves and loads the world too: the running effects stay with the level left.
TEST_F(VekEffectsManagerTest, OnlyALoadedSaveBringsTheEffectsBackNotALevelChange)
{
    // Each row pairs a setup mode with the effects expected after the reload. Only the level
    // change expects none, although the same effect is saved in all three rounds.
    const struct
    {
        const char* name;
        int mode;
        Strings running;
    } rows[] = {
        {"a level change", Application::GameStateHandler::LoadLevel, {}},
        {"a save loaded", Application::GameStateHandler::LoadSaveGame, {"bell_flash@Bell"}},
        {"the profile's game continued", Application::GameStateHandler::ContinueGame, {"bell_flash@Bell"}},
    };
    Application::VekApp* app = nullptr;
    Application::VekGameStateHandler* game = gametest::MakeGameApp(app);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        this->Run("bell_flash", this->bell.get(), At(0.0f, 1.5f, 0.0f));
        this->effects->OnSave();
        // Set after the save and before the reload, so the new manager sees the mode both in
        // OnLoad and in its first frame.
        game->SetSetupMode(row.mode);
        this->Reload();
        this->effects->OnFrame();
        EXPECT_EQ(row.running, this->Running());
        // The restore also counts as done after a level change, so the skipped effects can't turn
        // up in a later frame.
        EXPECT_FALSE(this->effects->IsRestorePending());
        // Empties the server for the next round; a leftover bell_flash would be saved a second
        // time there and come back twice.
        while (this->server->GetNumEffects() > 0)
        {
            this->server->RemoveEffect(this->server->GetEffectAt(0));
        }
    }
    delete app;
}

TEST_F(VekEffectsManagerTest, ASaveWithOnlyFadesAndBlackScreensWritesNoRows)
{
    this->RunScreenEffect(VFX::GuiEffect::Create(), "fadein");
    // the name alone leaves it out, whatever its class
    this->RunScreenEffect(VFX::GraphicsEffect::Create(), "blackscreen");
    this->effects->OnSave();

    this->Reload();
    // Counting the entries straight after the load checks the table itself, before a frame could
    // drop any of them.
    EXPECT_EQ(0, this->effects->GetRestoreEntries().Size());
}

// The key was the name alone: two bells flashing came back as one.
TEST_F(VekEffectsManagerTest, TwoRunningEffectsOfOneNameBothComeBack)
{
    // The two differ only in their target, so the expected list shows that each kept its own: the
    // first is still on the bell, the second still free.
    this->Run("bell_flash", this->bell.get());
    this->Run("bell_flash", nullptr);
    this->effects->OnSave();

    this->Reload();
    this->effects->OnFrame();
    EXPECT_EQ((Strings{"bell_flash@Bell", "bell_flash@-"}), this->Running());
}

// The first three rows each fail for a reason of their own: a target that isn't loaded, an empty
// name and a template the bank doesn't have. Row d comes last, so its success also shows that a
// bad row doesn't stop the ones after it.
TEST_F(VekEffectsManagerTest, OnlyEffectsWithANameAKnownTemplateAndALoadedTargetAreMade)
{
    this->WriteTable({{"a", "bell_flash", "Rusty Key"},
                      {"b", "", "dummy"},
                      {"c", "no_such_effect", "dummy"},
                      {"d", "dust_puff", "Bell"}});
    // No Reload is needed, as the table was written directly and no effect is running yet.
    this->effects->OnLoad();
    this->effects->OnFrame();
    EXPECT_EQ((Strings{"dust_puff@Bell"}), this->Running()) << "the key's entity is in the garden, not loaded";
    EXPECT_TRUE(this->capture.Contains("no_such_effect")) << this->capture.text;
}

TEST_F(VekEffectsManagerTest, ANewGamesFirstFrameOnlyEndsThePendingRestore)
{
    // The restore is pending from activation on, before anything was loaded. The first frame has
    // to clear it even when there is nothing to restore.
    EXPECT_TRUE(this->effects->IsRestorePending());
    this->effects->OnLoad();
    this->effects->OnFrame();
    EXPECT_FALSE(this->effects->IsRestorePending());
    EXPECT_EQ(0, this->server->GetNumEffects());
}

TEST_F(VekEffectsManagerTest, ATableWithoutItsColumnsIsLoggedAndReadAsEmpty)
{
    Ptr<Db2::Writer> writer = Db2::Factory::Instance()->CreateWriter();
    writer->SetTableName("EffectsTable");
    writer->AddColumn(Db2::Column(Attr::Id, Db2::Column::Primary));
    ASSERT_TRUE(writer->Open());
    writer->BeginRow();
    // The row is there but lacks the name, target and transform columns. The expected count of 0
    // means it is left out as a whole and not turned into a half-filled entry.
    writer->SetString(Attr::Id, "bell_flash");
    writer->EndRow();
    writer->Close();

    this->effects->OnLoad();
    EXPECT_EQ(0, this->effects->GetRestoreEntries().Size());
    // The log has to name the table, so that an unreadable one can be told from one that is merely
    // empty.
    EXPECT_TRUE(this->capture.Contains("EffectsTable")) << this->capture.text;
}
}
