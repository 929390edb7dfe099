// The location set-up manager over the entity tests' small world with three characters (Mara,
// Tamsin and Ezra) and the player character in the cottage: which set-up a camera path selects,
// when it applies, and whom its "HideNPCs" text hides. A hidden character's picking is off
// ("PolyPickingEnabled"); the player character carries the applied set-up's "Id" as its entry.
#include "managers/location/veklocationsetupmanager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "application/vekapp.h"
#include "attr/frameworkattributes.h"
#include "game/cutscene/cutscene.h"
#include "game/systemtimesource.h"
#include "managers/camera/vekcameramanager.h"
#include "managers/categorymanager.h"
#include "managers/cutscene/vekcutscenemanager.h"
#include "managers/entitymanager.h"
#include "managers/focusmanager.h"
#include "managers/player/vekpcmanager.h"
#include "managers/timemanager.h"
#include "managers/variables/vektimermanager.h"
#include "pathcamera.h"
#include "pelluvia/managers/entityworld.h"
#include "support/testenv.h"

namespace
{
// One row of _Template_LocationSetup. The text in hideNpcs is "none", a list such as
// "Mara;Tamsin", "all", or "all -" followed by the list of those who stay.
struct SetupRow
{
    const char* id;
    const char* cameraPath;
    int chapter;
    const char* hideNpcs;
    bool isDefault;
};

// Each test begins with all three characters on stage, the set-up manager attached and no set-up
// activated. The focus and cut-scene managers are created only by the tests that need them.
class VekLocationSetupManagerTest : public entityworld::EntityWorldTest
{
protected:
    // Only the NPC table has PolyPickingEnabled and only the PC table has CurrentEntry, so Attach
    // asks for the attribute before it sets it.
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("INSERT INTO _Categories VALUES ('NPC', 0, 0, '', '_Instance_NPC')");
        statements.push_back("INSERT INTO _Categories VALUES ('PC', 0, 0, '', '_Instance_PC')");
        statements.push_back("CREATE TABLE '_Instance_NPC' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"PolyPickingEnabled\" INTEGER)");
        statements.push_back("CREATE TABLE '_Instance_PC' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"CurrentEntry\" TEXT)");
        statements.push_back("CREATE TABLE '_Template_LocationSetup' ( \"Id\" TEXT,\"CameraPath\" TEXT,"
                             "\"Chapter\" INTEGER,\"HideNPCs\" TEXT,\"UsingBlobShadows\" INTEGER,"
                             "\"IsDefaultSetting\" INTEGER)");
        // The order of the rows matters, since the tests count by it. "stray" is row 3 of the
        // table, but as it joins no group, "fog" after it gets index 3 in group 0. The texts go
        // into the SQL unescaped and must not contain an apostrophe.
        for (const SetupRow& row : this->rows)
        {
            statements.push_back(std::string("INSERT INTO _Template_LocationSetup VALUES ('") + row.id + "', '" +
                                 row.cameraPath + "', " + std::to_string(row.chapter) + ", '" + row.hideNpcs +
                                 "', 0, " + (row.isDefault ? "1" : "0") + ")");
        }
    }
    void SetUp() override
    {
        entityworld::EntityWorldTest::SetUp();
        for (const char* name : {"Mara", "Tamsin", "Ezra"})
        {
            this->Attach("NPC", name);
        }
        this->Attach("PC", "Tobin");
        this->setups = VekLocationSetupManager::Create();
        // The manager reads its table while it is being attached, so its message about the skipped
        // row can be caught only here.
        std::string log = kerneltest::CaptureOutput([&] { this->gameServer->AttachManager(this->setups); });
        this->loadLog = log;
    }
    void TearDown() override
    {
        // Only tests that called LookAlong have a focus manager. The camera entity is let go
        // before the manager is removed.
        if (this->focus.isvalid())
        {
            this->focus->SetCameraFocusEntity(nullptr);
            this->gameServer->RemoveManager(this->focus);
            this->focus = 0;
        }
        // The cut-scene test removes this manager itself; this covers the case where a failed
        // ASSERT ended that test early.
        if (this->cutscenes.isvalid())
        {
            this->gameServer->RemoveManager(this->cutscenes);
            this->cutscenes = 0;
        }
        this->gameServer->RemoveManager(this->setups);
        this->setups = 0;
        // The map's references to the entities must be dropped before the base fixture takes its
        // world down.
        this->entities.clear();
        entityworld::EntityWorldTest::TearDown();
    }
    // a live entity of the category on a row of its own: its name, on stage
    void Attach(const char* category, const char* name)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Name, zString(name)));
        attrs.Append(Attr::Attribute(Attr::Level_, zString("cottage")));
        // The row is made first because the entity is built on it: the entity takes its values
        // from that table and row index.
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs(category, attrs);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        // Picking on counts as on stage for OnStage, so every character starts visible. The player
        // character has no such column and is skipped.
        if (entity->HasAttr(Attr::PolyPickingEnabled))
        {
            entity->SetBool(Attr::PolyPickingEnabled, true);
        }
        this->entityManager->AttachEntity(entity);
        this->entities[name] = entity;
    }
    // A name that was never attached makes at() throw, where operator[] would add a null entry and
    // hide the mistake.
    Game::Entity* Entity(const char* name) const { return this->entities.at(name); }
    // the characters who are on stage, in the world's order
    std::string OnStage() const
    {
        std::string names;
        // The fixed order makes the result comparable as one string: with Tamsin hidden it is
        // "Mara Ezra", whatever order the characters were changed in.
        for (const char* name : {"Mara", "Tamsin", "Ezra"})
        {
            if (this->Entity(name)->GetBool(Attr::PolyPickingEnabled))
            {
                names += names.empty() ? name : std::string(" ") + name;
            }
        }
        return names;
    }
    // the camera that shows the level looks along the path
    // (with inputFocus it holds the input focus too, as the game's camera does)
    void LookAlong(const char* cameraPath, bool inputFocus = false)
    {
        // The focus manager comes with the first call and is kept for later ones, so a test can
        // turn the camera to another path.
        if (!this->focus.isvalid())
        {
            this->focus = Managers::FocusManager::Create();
            this->gameServer->AttachManager(this->focus);
        }
        Ptr<Game::Entity> camera =
            gametest::LookAlong(this->categoryManager, this->entityManager, this->focus, cameraPath, inputFocus);
        ASSERT_EQ(camera.get(), this->focus->GetCameraFocusEntity());
    }
    std::string Entry() const { return this->Entity("Tobin")->GetString(Attr::CurrentEntry).Get(); }

    // chapter 0 (the levels outside the story's list): the cottage by default, the hearth and
    // the window views; chapter 1 ("kestrel") a harbour; a row of chapter 9 that has no group
    std::vector<SetupRow> rows = {
        {"inside", "room", 0, "none", true},
        {"hearth_view", "cottage_hearth", 0, "Mara;Tamsin", false},
        {"window_view", "cottage_window_view", 0, "all -Mara;Tamsin", false},
        {"stray", "cottage_stray", 9, "Mara", false},
        {"harbour", "harbour", 1, "all -Ezra", true},
        {"quay", "harbour_quay", 1, "Mara", false},
        {"fog", "cottage_fog", 0, "all", false},
    };
    Ptr<VekLocationSetupManager> setups;
    // Null unless the test creates it, and null again once the test has removed it.
    Ptr<Managers::VekCutsceneManager> cutscenes;
    Ptr<Managers::FocusManager> focus;
    // What the manager printed while it read the rows.
    std::string loadLog;
    std::map<std::string, Ptr<Game::Entity>> entities;
};

TEST_F(VekLocationSetupManagerTest, RowsFallIntoTheirChapterGroupsAndAChapterOutsideTheEightIsSkippedLogged)
{
    // Of the seven rows, four go to group 0 and two to group 1, and "stray" goes to none. The
    // default is an index within its group, so 0 here is "inside".
    EXPECT_EQ(4, this->setups->GetGroup(0).setups.Size());
    EXPECT_EQ(0, this->setups->GetGroup(0).defaultSetup);
    EXPECT_EQ(2, this->setups->GetGroup(1).setups.Size());
    EXPECT_NE(std::string::npos, this->loadLog.find("_Template_LocationSetup row 3 ('stray'): Chapter 9"))
        << this->loadLog;
}

TEST_F(VekLocationSetupManagerTest, APathSelectsItsExactNameThenAContainedNameThenTheDefault)
{
    struct Case
    {
        // The index FindSetupIndex returns, -1 for no match, is kept apart from the set-up that
        // ends up current. For "garden" they differ: nothing is found, yet the default, index 0,
        // becomes current.
        const char* path;
        int found;
        int current;
    };
    // the hearth by its name; the window view inside a longer path; the default for the rest
    const Case cases[] = {{"cottage_hearth", 1, 1}, {"cottage_window_view_2", 2, 2}, {"garden", -1, 0}};
    // One manager runs through all the cases, so the last one also shows the default replacing the
    // window view that was current.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.found, this->setups->FindSetupIndex(c.path));
        this->setups->ActivateSetup(c.path);
        EXPECT_EQ(c.current, this->setups->GetCurrentSetup());
    }
}

TEST_F(VekLocationSetupManagerTest, AnExplicitListHidesItsCharactersAndAllMinusKeepsThemAlone)
{
    // The cases build on each other and their order matters. The hearth leaves only Ezra; the
    // window view then brings Mara and Tamsin back and hides him; "room" hides "none" and so
    // leaves those two as they were.
    struct Case
    {
        const char* path;
        const char* onStage;
        const char* entry;
    };
    // the first application after activation gathers the characters: only then does the player
    // character get the set-up's entry
    const Case cases[] = {
        {"cottage_hearth", "Ezra", ""},
        {"cottage_window_view", "Mara Tamsin", "window_view"},
        {"room", "Mara Tamsin", "inside"},
        {"cottage_hearth", "Ezra", "hearth_view"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        this->setups->ActivateSetup(c.path);
        EXPECT_EQ(c.onStage, this->OnStage());
        EXPECT_EQ(c.entry, this->Entry());
    }
}

TEST_F(VekLocationSetupManagerTest, TheSamePathAgainChangesNothingUnlessACutsceneEnded)
{
    this->setups->ActivateSetup("cottage_hearth");
    EXPECT_EQ("Ezra", this->OnStage());
    // Mara is put back by hand as a probe: if the set-up were applied again, she would disappear.
    this->Entity("Mara")->SetBool(Attr::PolyPickingEnabled, true);
    this->setups->ActivateSetup("cottage_hearth");
    EXPECT_EQ("Mara Ezra", this->OnStage()) << "the current set-up is not applied again";
    // This stands in for the end of a cut-scene. It makes the next activation apply the set-up
    // even though its index is already the current one.
    this->setups->SetForceNextActivation(true);
    this->setups->ActivateSetup("cottage_hearth");
    EXPECT_EQ("Ezra", this->OnStage()) << "after a cut-scene it is";
}

TEST_F(VekLocationSetupManagerTest, DuringACutsceneTheSetupWaitsForTheFirstFrameWithoutOne)
{
    // the cut-scene clock joins the time manager, the scene's timer the timer manager
    Ptr<Game::SystemTimeSource> system = Game::SystemTimeSource::Create();
    Ptr<Managers::TimeManager> time = Managers::TimeManager::Create();
    Ptr<Managers::VekTimerManager> timers = Managers::VekTimerManager::Create();
    this->cutscenes = Managers::VekCutsceneManager::Create();
    this->gameServer->AttachManager(this->cutscenes);
    this->cutscenes->StartCutscene("gate", true);
    ASSERT_TRUE(this->cutscenes->IsCutscenePlaying());
    // Activating during the scene only marks the set-up as pending. OnFrame then checks on each
    // call whether the scene still plays and applies the set-up on the first call after it has
    // finished.
    this->setups->ActivateSetup("cottage_hearth");
    EXPECT_TRUE(this->setups->IsPending());
    this->setups->OnFrame();
    EXPECT_EQ("Mara Tamsin Ezra", this->OnStage()) << "still playing";
    this->cutscenes->FinishCutscene();
    this->setups->OnFrame();
    EXPECT_FALSE(this->setups->IsPending());
    EXPECT_EQ("Ezra", this->OnStage());
    // before the clocks' managers go
    this->gameServer->RemoveManager(this->cutscenes);
    this->cutscenes = 0;
}

TEST_F(VekLocationSetupManagerTest, NoneChangesNobodysVisibility)
{
    // Tamsin is hidden beforehand, because with everyone on stage a set-up that showed all the
    // characters would pass unnoticed. "none" neither hides nor shows.
    this->Entity("Tamsin")->SetBool(Attr::PolyPickingEnabled, false);
    this->setups->ActivateSetup("room");
    EXPECT_EQ("Mara Ezra", this->OnStage());
}

TEST_F(VekLocationSetupManagerTest, TheApplicationsChapterChoosesTheGroupAsTheLevelStarts)
{
    Application::VekApp app;
    app.SetCurrentLevel("kestrel");
    // No camera gives a path here, so OnStart falls back to the group's default. It applies the
    // set-up without recording it, and the current index stays at -1.
    this->setups->OnStart();
    EXPECT_EQ(1, this->setups->GetCurrentGroup());
    EXPECT_EQ("Ezra", this->OnStage()) << "the group's default, \"all -Ezra\", applies";
    EXPECT_EQ(-1, this->setups->GetCurrentSetup()) << "not recorded as the current one";
    app.SetCurrentLevel("portsend");
    this->setups->OnStart();
    EXPECT_EQ(2, this->setups->GetCurrentGroup());
}

TEST_F(VekLocationSetupManagerTest, AsTheLevelStartsTheCamerasPathChoosesBeforeTheDefault)
{
    Application::VekApp app;
    app.SetCurrentLevel("kestrel");
    // The quay's "Mara" leaves Tamsin and Ezra, while the default's "all -Ezra" would leave Ezra
    // alone, so the result tells which was chosen. The path also contains "harbour", the default's
    // own path, and the exact name has to win.
    this->LookAlong("harbour_quay");
    this->setups->OnStart();
    EXPECT_EQ("Tamsin Ezra", this->OnStage());
}

TEST_F(VekLocationSetupManagerTest, AllAloneHidesEveryCharacter)
{
    // With nobody named after "all", the list of those who stay is empty and all three go.
    this->setups->ActivateSetup("cottage_fog");
    EXPECT_EQ("", this->OnStage());
}

TEST_F(VekLocationSetupManagerTest, ACutsceneHidesAListedCharacterAgainButNotOneAnAllMinusSetupKeeps)
{
    Application::VekApp app;
    app.SetCurrentLevel("kestrel");
    this->LookAlong("harbour_quay");
    Game::Entity* mara = this->Entity("Mara");
    Game::Entity* tamsin = this->Entity("Tamsin");
    // The test calls neither OnStart nor ActivateSetup: the answer follows from the application's
    // chapter and the path of the camera in focus.
    EXPECT_TRUE(this->setups->IsHiddenBySetup(mara));
    EXPECT_FALSE(this->setups->IsHiddenBySetup(tamsin));
    // Mara is hidden by hand, as the quay's set-up would have left her, so that showing her is a
    // real change.
    mara->SetBool(Attr::PolyPickingEnabled, false);
    this->setups->ShowEntity(mara, true);
    this->setups->ShowEntity(tamsin, true);
    EXPECT_EQ("Mara Tamsin Ezra", this->OnStage()) << "the cut-scene shows whom it uses";
    // Ending the showing hides an entity only if the set-up names it in an explicit list. Mara is
    // named and goes; Tamsin is not and stays.
    this->setups->ShowEntity(mara, false);
    this->setups->ShowEntity(tamsin, false);
    EXPECT_EQ("Tamsin Ezra", this->OnStage()) << "at its end only the set-up's hidden go again";

    // The harbour's "all -Ezra" would leave Mara out when applied, but IsHiddenBySetup reports
    // only characters listed by name, so the ShowEntity(false) below leaves her on stage.
    this->LookAlong("harbour");
    EXPECT_FALSE(this->setups->IsHiddenBySetup(mara)) << "\"all -\" hides by leaving out, not by name";
    this->setups->ShowEntity(mara, true);
    this->setups->ShowEntity(mara, false);
    EXPECT_EQ("Mara Tamsin Ezra", this->OnStage());
}

// An in-game cut-scene shows an actor the view's set-up hides; when it ends the actor is hidden
// and unpickable again, the player character shown, and the set-up is applied anew.
TEST_F(VekLocationSetupManagerTest, AnActorACutsceneShowedIsHiddenAgainAtItsEndWhereTheSetupHidesIt)
{
    Application::VekApp app;
    app.SetCurrentLevel("kestrel");
    this->LookAlong("harbour_quay", true);
    this->setups->OnStart();
    // OnStart comes first because it chooses the chapter's group, in which this path is then
    // looked up. The activation makes the quay the current set-up, which the last step of the test
    // depends on.
    this->setups->ActivateSetup("harbour_quay");
    ASSERT_EQ("Tamsin Ezra", this->OnStage());
    ASSERT_EQ(this->setups->FindSetupIndex("harbour_quay"), this->setups->GetCurrentSetup());
    Ptr<Game::Cutscene> scene = Game::Cutscene::Create();
    // Adding an entity to the scene shows it at once, before Start.
    scene->AddEntity(this->Entity("Mara"));
    scene->AddEntity(this->Entity("Tobin"));
    EXPECT_EQ("Mara Tamsin Ezra", this->OnStage()) << "the scene shows whom it uses";
    scene->Start();
    scene->Finish();
    EXPECT_EQ("Tamsin Ezra", this->OnStage()) << "Mara is hidden and unpickable again";
    EXPECT_FALSE(this->Entity("Mara")->GetBool(Attr::PolyPickingEnabled));
    // Another probe: the quay hides only Mara, and applying an explicit list also shows everyone
    // it does not name. Tamsin can come back only if the end of the scene forced this activation.
    this->Entity("Tamsin")->SetBool(Attr::PolyPickingEnabled, false);
    this->setups->ActivateSetup("harbour_quay");
    EXPECT_EQ("Tamsin Ezra", this->OnStage()) << "the set-up is applied even though it is the current one";
    // TearDown clears only the camera focus, so the input focus that LookAlong was asked to set is
    // released here.
    this->focus->SetInputFocusEntity(nullptr);
}

// The parser is static and needs no manager or world, so these are plain tests without the
// fixture.
TEST(VekLocationSetupManagerTextTest, HideNpcsTextsReadAsTheirListsAndModes)
{
    struct Case
    {
        const char* text;
        bool hideAll;
        std::vector<std::string> list;
    };
    // What follows "all -" is split at the semicolons without trimming, so "all - Mara" gives "
    // Mara" with its space. Empty pieces are dropped, and ";Mara;;" gives one name.
    const Case cases[] = {
        {"none", false, {}},
        {"Mara;Tamsin", false, {"Mara", "Tamsin"}},
        {"all -Mara;Tamsin", true, {"Mara", "Tamsin"}},
        {"all - Mara", true, {" Mara"}},
        {";Mara;;", false, {"Mara"}},
        {"all", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        VekLocationSetupManager::LocationSetup setup;
        // An entry already in the list shows that parsing empties it first; otherwise "left over"
        // would turn up in every case.
        setup.hideList.Append("left over");
        VekLocationSetupManager::ParseHideNpcs(c.text, setup);
        EXPECT_EQ(c.hideAll, setup.hideAll);
        std::vector<std::string> list;
        for (int i = 0; i < setup.hideList.Size(); i++)
        {
            list.push_back(setup.hideList[i].Get());
        }
        EXPECT_EQ(c.list, list);
    }
}

TEST(VekLocationSetupManagerTextTest, ChapterPositionsMapToTheirGroups)
{
    // The index is the position plus one, as positions start at -1, a level outside the story's
    // list, which goes to group 0. Ten positions share eight groups: 3 and 4 both give group 4,
    // and 5 and 6 both give group 5, so from there on the group is no longer the position plus
    // one.
    const int groups[] = {0, 1, 2, 3, 4, 4, 5, 5, 6, 7};
    for (int position = -1; position <= 8; position++)
    {
        EXPECT_EQ(groups[position + 1], VekLocationSetupManager::GroupOfLevelPosition(position)) << position;
    }
}
}
