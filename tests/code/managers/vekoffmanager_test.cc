// The off-voice manager on the sample world as a new game opens it in the cottage, with the
// engine's XACT server playing the sample's banks (silently under the dummy driver), so that
// narrator lines are timed by the lengths of the sample's cues: its look-at records, who may
// replace the text on screen, that nothing shows over the open journal, when a narrator line's
// follow-up actions run, and that every remark and line of the sample stays to be read.
#include "managers/story/vekoffmanager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "attr/frameworkattributes.h"
#include "db2/reader.h"
#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "game/systemtimesource.h"
#include "managers/audio/vekaudiomanager.h"
#include "managers/entitymanager.h"
#include "managers/globalattrsmanager.h"
#include "managers/inventory/vekcombinemanager.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/questmanager.h"
#include "managers/setupmanager.h"
#include "managers/story/vekjournalmanager.h"
#include "pelluvia/managers/entityworld.h"
#include "pelluvia/managers/samplebanks.h"
#include "pelluvia/managers/samplegameworld.h"
#include "recordingconsole.h"
#include "storytestclasses.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/story/vekoffui.h"

namespace
{
using Managers::VekOffManager;
using Strings = std::vector<std::string>;

// a request to show a text, named for the failure's trace
struct OffRequest
{
    const char* what;
    std::function<void(VekOffManager*)> ask;
};

class VekOffManagerTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->systemTime = Game::SystemTimeSource::Create();
        this->globals = Managers::GlobalAttrsManager::Create();
        this->setup = Managers::SetupManager::Create();
        this->gameServer->AttachManager(this->globals);
        this->gameServer->AttachManager(this->setup);
        this->setup->SetCurrentLevel("cottage");

        this->banks.Open();
        if (this->HasFatalFailure())
        {
            return;
        }
        this->sounds = Managers::VekAudioManager::Create();
        this->sounds->OnActivate();

        this->off = VekOffManager::Create();
        this->off->OnActivate();
        this->off->OnLoad();
        storytest::RecordAction::executed.clear();
    }
    void TearDown() override
    {
        this->off->OnDeactivate();
        this->off = 0;
        this->ui = 0;
        this->sounds->OnDeactivate();
        this->sounds = 0;
        this->banks.Close();
        this->gameServer->RemoveManager(this->setup);
        this->gameServer->RemoveManager(this->globals);
        this->setup = 0;
        this->globals = 0;
        this->systemTime = 0;
        sampletest::SampleGameWorldTest::TearDown();
    }
    void PassSystemTime(double seconds)
    {
        this->systemTime->Game::TimeSource::UpdateTime(seconds);
    }
    // a narrator line of the test's, next to the sample's
    void AddLine(const char* id, const char* text, const char* cues, const char* delays, int priority)
    {
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        char sql[512];
        snprintf(sql, sizeof(sql), "INSERT INTO _Template_Offtext VALUES ('%s', '%s', '%s', '%s', %d, '')", id, text,
                 cues, delays, priority);
        ASSERT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql, 0)) << cmd->GetError().Get();
    }
    void InState(int state)
    {
        if (!this->ui.isvalid())
        {
            this->ui = Managers::UserInteraction::Create();
        }
        this->ui->SetGameState(state, false);
    }
    const VekOffManager::LookAtText& Record(const char* entityId)
    {
        const int index = this->off->FindRecord(entityId);
        EXPECT_LE(0, index) << entityId;
        return this->off->GetLookAtRecords()[index < 0 ? 0 : index];
    }

    Ptr<Game::SystemTimeSource> systemTime;
    Ptr<Managers::GlobalAttrsManager> globals;
    Ptr<Managers::SetupManager> setup;
    sampletest::SampleBanks banks;
    Ptr<Managers::VekAudioManager> sounds;
    Ptr<Managers::UserInteraction> ui;
    Ptr<VekOffManager> off;
};

TEST_F(VekOffManagerTest, TheCottagesItemsAndMaraGetTheirLookAtRecordsFromTheTemplateTablesOfTheirCategories)
{
    using T = VekOffManager::LookAtText;
    const T& oilCan = this->Record("oil_can");
    EXPECT_STREQ("An oil can.", oilCan.texts[T::Text].Get());
    EXPECT_STREQ("mara_says", oilCan.texts[T::Cues].Get());
    EXPECT_STREQ("0.0", oilCan.texts[T::Delays].Get());
    EXPECT_STREQ("An oil can, with a little oil left.", oilCan.texts[T::ExaminedText].Get());
    EXPECT_STREQ("I will take it along.", oilCan.texts[T::PickUpText].Get());
    // a silent remark has no cues, whatever the row before it said
    const T& letter = this->Record("letter");
    EXPECT_STREQ("<empty>", letter.texts[T::Text].Get());
    EXPECT_STREQ("", letter.texts[T::Cues].Get());
    EXPECT_STREQ("", letter.texts[T::Delays].Get());
    // the garden's key is not the cottage's
    EXPECT_EQ(-1, this->off->FindRecord("rusty_key"));
    // Mara's, a non-player character's, from the look-at table of her category
    const T& mara = this->Record("mara");
    EXPECT_STREQ("Mara, the keeper of the lighthouse.", mara.texts[T::Text].Get());
    EXPECT_STREQ("mara_says", mara.texts[T::Cues].Get());
}

TEST_F(VekOffManagerTest, AnEmptyRemarkShowsABlankAndAnEntityWithoutRecordShowsNothing)
{
    this->off->StartOffText("letter", VekOffManager::LookAt);
    EXPECT_TRUE(this->off->IsOffTextShown());
    EXPECT_STREQ(" ", this->off->GetText().Get());
    EXPECT_EQ(1, this->off->GetCurrentPriority());

    this->off->ClearOff();
    this->off->StartOffText("nobody", VekOffManager::LookAt);
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_EQ(VekOffManager::Nothing, this->off->GetTextKind());
    EXPECT_ENGINE_DEATH(this->off->StartOffText("", VekOffManager::LookAt), "IsValid");
}

TEST_F(VekOffManagerTest, ANarratorLineOfPriorityFiveBlocksLowerRequestsButNotAnEntitysRemark)
{
    this->AddLine("low", "A lesser line.", "dummy", "0.0", 4);
    this->off->PlayOffText("oilCanPages", "", "");
    EXPECT_STREQ("An old oil can, dented at the spout.|There is still a little oil in it.", this->off->GetText().Get());
    EXPECT_EQ(VekOffManager::Narrator, this->off->GetTextKind());
    EXPECT_EQ(5, this->off->GetCurrentPriority());
    EXPECT_STREQ("mara_says;bell", this->off->GetSoundId().Get());
    EXPECT_STREQ("0.5;1", this->off->GetSoundDelays().Get());

    const OffRequest ignored[] = {
        {"a tooltip", [](VekOffManager* m) { m->ShowTooltip("Oil Can"); }},
        {"a combine remark", [](VekOffManager* m) { m->ShowText("Oiled.", VekOffManager::Combine); }},
        {"a line of priority 4", [](VekOffManager* m) { m->PlayOffText("low", "", ""); }},
    };
    for (const OffRequest& r : ignored)
    {
        SCOPED_TRACE(r.what);
        r.ask(this->off);
        EXPECT_EQ(5, this->off->GetCurrentPriority());
        EXPECT_EQ(VekOffManager::Narrator, this->off->GetTextKind());
    }
    this->off->StartOffText("oil_can", VekOffManager::PickUp);
    EXPECT_STREQ("I will take it along.", this->off->GetText().Get());
    EXPECT_EQ(VekOffManager::PickUp, this->off->GetTextKind());
    EXPECT_EQ(1, this->off->GetCurrentPriority());

    this->off->ClearOff();
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_EQ(VekOffManager::Nothing, this->off->GetTextKind());
    EXPECT_EQ(-1, this->off->GetCurrentPriority());
    this->off->PlayOffText("low", "", "");
    EXPECT_EQ(4, this->off->GetCurrentPriority());
}

TEST_F(VekOffManagerTest, ATwoPageLinesFollowUpsFallDueAfterBothCuesAndBothDelays)
{
    const float maraSays = this->sounds->GetCueDuration("mara_says");
    const float bell = this->sounds->GetCueDuration("bell");
    EXPECT_NEAR(400.0f, maraSays, 1.0f);
    EXPECT_NEAR(250.0f, bell, 1.0f);
    this->PassSystemTime(10.0);

    this->off->PlayOffText("oilCanPages", "", "TestRecord tag=done");
    ASSERT_EQ(1, this->off->GetNumPendingFinishActions());
    const double expected = 10.0 + maraSays / 1000.0 + 0.5 + bell / 1000.0 + 1.0;
    EXPECT_NEAR(expected, this->off->GetPendingFireTime(0), 1e-4);

    this->PassSystemTime(expected - 10.0 - 0.01);
    this->off->OnFrame();
    EXPECT_TRUE(storytest::RecordAction::executed.empty());
    this->PassSystemTime(0.02);
    this->off->OnFrame();
    EXPECT_EQ((Strings{"done"}), storytest::RecordAction::executed);
    EXPECT_EQ(0, this->off->GetNumPendingFinishActions());
}

TEST_F(VekOffManagerTest, ALineDuringADialogIsNotShownButItsFollowUpsStillRun)
{
    this->InState(Managers::UserInteraction::DialogRunning);
    this->off->PlayOffText("oilCanPages", "", "TestRecord tag=after");
    EXPECT_FALSE(this->off->IsOffTextShown());
    EXPECT_EQ(-1, this->off->GetCurrentPriority());
    this->PassSystemTime(5.0);
    this->off->OnFrame();
    EXPECT_EQ((Strings{"after"}), storytest::RecordAction::executed);

    // looking at a journal or an examined item, nothing happens at all
    this->InState(Managers::UserInteraction::Journal);
    this->off->PlayOffText("oilCanPages", "", "TestRecord tag=never");
    EXPECT_EQ(0, this->off->GetNumPendingFinishActions());
}

// A narrator line takes its speaker's colour when the speaker stands in the location; a voice
// from off stage (Mara heard in the garden, a stone of the garden heard in the cottage, a name
// nobody carries) speaks in the off-voice's usual colour and never stops the game.
TEST_F(VekOffManagerTest, ALineTakesItsSpeakersColourOnStageAndTheUsualOneFromOffStage)
{
    this->off->PlayOffText("oilCanPages", "", "");
    const vector4 usual = this->off->GetTextColor();
    // the cottage's people on stage
    this->categories->LoadInstances("cottage");
    Db2::ValueTable* people = this->categories->GetInstanceTable("NPC");
    for (int row = 0; row < people->GetNumRows(); row++)
    {
        this->entities->AttachEntity(entityworld::CreateBareEntity("NPC", people, row, Game::Entity::LivePool));
    }
    Game::Entity* mara = Managers::EntityManager::Instance()->FindLiveEntityByName("Mara");
    ASSERT_NE(nullptr, mara);
    const vector4 hers = mara->GetVector4(Attr::TextColor);
    ASSERT_FALSE(hers == usual) << "the sample gives Mara a colour of her own";
    const struct
    {
        const char* speaker;
        vector4 colour;
    } rows[] = {{"Mara", hers}, {"Stone1", usual}, {"Nobody", usual}, {"Tobin", usual}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.speaker);
        this->off->ClearOff();
        this->off->PlayOffText("oilCanPages", row.speaker, "");
        EXPECT_TRUE(this->off->IsOffTextShown());
        EXPECT_TRUE(row.colour == this->off->GetTextColor());
    }
}

TEST_F(VekOffManagerTest, TwoEntriesDueInTheSameFrameBothRunInTheOrderTheyWereScheduled)
{
    this->off->PlayOffText("nosuchline", "", "TestRecord tag=first");
    this->off->PlayOffText("oilCanPages", "", "TestRecord tag=second; TestRecord tag=third");
    // a line without row shows nothing, but its follow-ups are kept (due at once)
    EXPECT_EQ(2, this->off->GetNumPendingFinishActions());
    this->PassSystemTime(5.0);
    this->off->OnFrame();
    EXPECT_EQ((Strings{"first", "second", "third"}), storytest::RecordAction::executed);
}

TEST_F(VekOffManagerTest, ALineOfSeveralPagesWithUnequalCueAndDelayCountsStopsTheProgram)
{
    this->AddLine("broken", "One.|Two.", "bell;bell", "0.5", 1);
    EXPECT_ENGINE_DEATH(this->off->PlayOffText("broken", "", "TestRecord tag=x"),
                        "cueNames.Size\\(\\) == soundDelays.Size\\(\\)");
    // a single page reads its one delay whole
    EXPECT_NEAR(1.5, VekOffManager::SpokenSeconds("One.", "", "1.5"), 1e-6);
}

TEST_F(VekOffManagerTest, EveryShippedNarratorLineOfSeveralPagesHasOneCueAndOneDelayPerPage)
{
    Ptr<Db2::Reader> reader = Db2::Reader::Create();
    reader->SetTableName("_Template_Offtext");
    ASSERT_TRUE(reader->Open());
    ASSERT_LT(0, reader->GetNumRows());
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        const zString text = reader->GetString(Attr::Offtext);
        SCOPED_TRACE(text.Get());
        const int pages = text.Tokenize("|").Size();
        if (pages > 1)
        {
            EXPECT_EQ(pages, reader->GetString(Attr::SoundID).Tokenize(";").Size());
            EXPECT_EQ(pages, reader->GetString(Attr::SoundDelay).Tokenize(";").Size());
        }
    }
    reader->Close();
}

TEST_F(VekOffManagerTest, TooltipsShowOnlyWhileNothingElseIsShownAndTheWindowsEndFreesTheVoice)
{
    this->off->ShowTooltip("Oil Can");
    EXPECT_STREQ("Oil Can", this->off->GetText().Get());
    EXPECT_EQ(VekOffManager::Tooltip, this->off->GetTextKind());

    this->off->StartOffText("oil_can", VekOffManager::LookAt);
    this->off->ShowTooltip("Letter");
    EXPECT_STREQ("An oil can.", this->off->GetText().Get());
    this->off->TextDone();
    this->off->OnFrame();
    EXPECT_EQ(VekOffManager::Tooltip, this->off->GetTextKind());
    this->off->ShowTooltip("Letter");
    EXPECT_STREQ("Letter", this->off->GetText().Get());
}

// The journal is read over the whole screen: opening it ends Tobin's remark under way, and no
// remark, combine remark or tooltip shows while it stays open; once it is shut, they show again.
TEST_F(VekOffManagerTest, NothingIsShownOverTheOpenJournal)
{
    // the journal's first entry is printed on the console
    Ptr<gametest::RecordingConsole> console = new gametest::RecordingConsole;
    Ptr<Managers::VekJournalManager> journal = Managers::VekJournalManager::Create();
    journal->OnActivate();
    journal->OnLoad();
    journal->OnStart();
    this->off->StartOffText("mara", VekOffManager::LookAt);
    ASSERT_TRUE(this->off->IsOffTextShown());
    journal->OpenJournal();
    ASSERT_TRUE(journal->IsJournalOpen());
    EXPECT_FALSE(this->off->IsOffTextShown()) << "the remark under way ends";
    EXPECT_EQ(VekOffManager::Nothing, this->off->GetTextKind());
    EXPECT_EQ(-1, this->off->GetCurrentPriority());

    const OffRequest held[] = {
        {"a remark", [](VekOffManager* m) { m->StartOffText("oil_can", VekOffManager::LookAt); }},
        {"a combine remark", [](VekOffManager* m) { m->ShowText("Oiled.", VekOffManager::Combine); }},
        {"a tooltip", [](VekOffManager* m) { m->ShowTooltip("Oil Can"); }},
    };
    for (const OffRequest& r : held)
    {
        SCOPED_TRACE(r.what);
        r.ask(this->off);
        EXPECT_FALSE(this->off->IsOffTextShown());
        EXPECT_EQ(-1, this->off->GetCurrentPriority()) << "nothing holds lower texts off";
    }
    journal->CloseJournal();
    this->off->StartOffText("oil_can", VekOffManager::LookAt);
    EXPECT_TRUE(this->off->IsOffTextShown());
    journal->OnDeactivate();
}

// A game being left lets its quest log go while the managers go one by one: a remark asked for
// then, with the quest manager still there and its log gone, is shown, the log being no window
// over the screen.
TEST_F(VekOffManagerTest, ARemarkShowsWhileTheQuestManagerHasNoQuestLog)
{
    Ptr<Managers::QuestManager> quests = Managers::QuestManager::Create();
    ASSERT_EQ(nullptr, quests->GetQuestLogUserInterface());
    this->off->StartOffText("mara", VekOffManager::LookAt);
    EXPECT_TRUE(this->off->IsOffTextShown());
}

TEST_F(VekOffManagerTest, MaraTakesHerRemarkAfterTheGateFromTheLookAtTableOfHerCategory)
{
    this->categories->LoadInstances("cottage");
    Db2::ValueTable* rows = this->categories->GetInstanceTable("NPC");
    Ptr<Game::Entity> mara;
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("NPC", rows, row, Game::Entity::LivePool);
        this->entities->AttachEntity(entity);
        if (entity->GetString(Attr::Name) == "Mara")
        {
            mara = entity;
        }
    }
    ASSERT_TRUE(mara.isvalid());
    EXPECT_STREQ("Mara, the keeper of the lighthouse.", mara->GetString(Attr::LookAtText).Get());
    EXPECT_STREQ("Mara", mara->GetString(Attr::TooltipText).Get());

    this->off->ApplyLookAtText("maraAfterGate", "Mara");
    EXPECT_STREQ("Mara knows every hinge of this place.", mara->GetString(Attr::LookAtText).Get());
    EXPECT_STREQ("maraAfterGate", mara->GetString(Attr::LookAtTextId).Get());
    EXPECT_STREQ("mara_says", mara->GetString(Attr::LookAtTextSoundId).Get());
    // an id her table lacks changes nothing
    this->off->ApplyLookAtText("nothing", "Mara");
    EXPECT_STREQ("maraAfterGate", mara->GetString(Attr::LookAtTextId).Get());
    EXPECT_ENGINE_DEATH(this->off->ApplyLookAtText("maraLook", "Nobody"), "no live entity named 'Nobody'");
}

TEST_F(VekOffManagerTest, AnExaminedItemsExaminedRemarkReplacesItsLookAtRemarkOnce)
{
    this->categories->LoadInstances("cottage");
    Db2::ValueTable* rows = this->categories->GetInstanceTable("Item");
    Ptr<Game::Entity> oilCan;
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("Item", rows, row, Game::Entity::LivePool);
        this->entities->AttachEntity(entity);
        if (entity->GetString(Attr::Id) == "oil_can")
        {
            oilCan = entity;
        }
    }
    ASSERT_TRUE(oilCan.isvalid());
    using T = VekOffManager::LookAtText;
    this->off->ShowExaminedText(oilCan);
    EXPECT_STREQ("An oil can, with a little oil left.", this->off->GetText().Get());
    EXPECT_EQ(VekOffManager::LookAt, this->off->GetTextKind());
    EXPECT_STREQ("An oil can, with a little oil left.", this->Record("oil_can").texts[T::Text].Get());

    // examined again: its examined remark is its look-at remark now, nothing new is shown
    this->off->ClearOff();
    this->off->ShowExaminedText(oilCan);
    EXPECT_FALSE(this->off->IsOffTextShown());
}

TEST_F(VekOffManagerTest, AnItemsRemarkMarksItExploredUnlessItIsCarried)
{
    // the examine view's flag, as the item's category gives it
    if (!Attr::AttrId::IsValidName("Explored"))
    {
        Attr::AttributeDefinitionBase::RegisterDynamicAttribute("Explored", Attr::BoolType, Attr::ReadWrite);
    }
    const Attr::AttrId explored("Explored");
    this->categories->LoadInstances("cottage");
    Db2::ValueTable* rows = this->categories->GetInstanceTable("Item");
    if (!rows->HasColumn(explored))
    {
        rows->AddColumn(explored);
    }
    std::map<std::string, Ptr<Game::Entity>> items;
    for (int row = 0; row < rows->GetNumRows(); row++)
    {
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity("Item", rows, row, Game::Entity::LivePool);
        this->entities->AttachEntity(entity);
        items[entity->GetString(Attr::Id).Get()] = entity;
    }
    items["letter"]->SetBool(Attr::Inventory, true);
    this->off->StartOffText("oil_can", VekOffManager::LookAt);
    this->off->StartOffText("letter", VekOffManager::LookAt);
    EXPECT_TRUE(items["oil_can"]->GetBool(explored));
    EXPECT_FALSE(items["letter"]->GetBool(explored));
}

TEST_F(VekOffManagerTest, ATalkingCharactersNewRemarkIsWrittenToItsInstanceRows)
{
    // Mara, a non-player character of the cottage, with her record built as the level loaded
    this->categories->LoadInstances("cottage");
    Db2::ValueTable* npcs = this->categories->GetInstanceTable("NPC");
    ASSERT_EQ(1, npcs->GetNumRows());
    Ptr<Game::Entity> mara = entityworld::CreateBareEntity("NPC", npcs, 0, Game::Entity::LivePool);
    this->entities->AttachEntity(mara);
    EXPECT_STREQ("Mara, the keeper of the lighthouse.", this->Record("mara").texts[VekOffManager::LookAtText::Text].Get());

    this->off->ApplyLookAtText("maraAfterGate", "Mara");
    EXPECT_STREQ("Mara knows every hinge of this place.",
                 this->Record("mara").texts[VekOffManager::LookAtText::Text].Get());
    EXPECT_STREQ("0.5", this->Record("mara").texts[VekOffManager::LookAtText::Delays].Get());

    Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
    Ptr<Db2::Sqlite3Command> query = Db2::Sqlite3Command::Create();
    ASSERT_TRUE(query->CompileAndExecute(this->server->GetDatabase(),
                                         "SELECT Id || ':' || LookAtText || ':' || LookAtTextId || ':' || "
                                         "LookAtTextSoundId AS Id FROM _Instance_NPC ORDER BY Id",
                                         rows));
    ASSERT_EQ(1, rows->GetNumRows());
    EXPECT_STREQ("mara:Mara knows every hinge of this place.:maraAfterGate:mara_says", rows->GetString(0, 0).Get());
}

// The sample's remarks and narrator lines as the off-voice window times them, with the sample's
// sound banks: Tobin's look-at, pick-up and examined remarks of the cottage's and the garden's
// things, the answers to the combinations, and every narrator line. Each page must stay on the
// screen as long as it takes to read it (the game's one rule, UI::VekOffUI::ReadingSeconds),
// whatever its speech cue and delay; each that falls short is named with where it comes from.
class SampleOffTextsTest : public VekOffManagerTest
{
protected:
    // the window's frames, a twentieth of a second each
    static constexpr double FrameSeconds = 0.05;

    void SetUp() override
    {
        VekOffManagerTest::SetUp();
        this->off->OnStart();
    }
    // The text the request shows, watched frame by frame until it is over: every page that falls
    // short of its reading time is a failure naming where it comes from.
    template<typename Show> void ExpectReadable(const std::string& where, Show show)
    {
        SCOPED_TRACE(where);
        show();
        if (!this->off->IsOffTextShown())
        {
            ADD_FAILURE() << "nothing is shown";
            return;
        }
        this->texts++;
        UI::VekOffUI* window = this->off->GetOffUI();
        std::string page;
        double seconds = 0.0;
        for (double t = 0.0; t < 60.0; t += FrameSeconds)
        {
            const std::string shown = window->GetShownText().Get();
            if (shown != page)
            {
                ExpectReadTime(page, seconds);
                page = shown;
                seconds = 0.0;
            }
            if (!this->off->IsOffTextShown())
            {
                break;
            }
            seconds += FrameSeconds;
            this->PassSystemTime(FrameSeconds);
            window->OnFrame();
        }
        ExpectReadTime(page, seconds);
        this->off->ClearOff();
    }
    static void ExpectReadTime(const std::string& page, double seconds)
    {
        if (page.empty() || (page == " "))
        {
            return;
        }
        EXPECT_GE(seconds + FrameSeconds, UI::VekOffUI::ReadingSeconds(zString(page.c_str())))
            << "\"" << page << "\" is on the screen for " << seconds << " s";
    }

    int texts = 0;
};

TEST_F(SampleOffTextsTest, EveryRemarkAndNarratorLineStaysOnTheScreenLongEnoughToBeRead)
{
    using T = VekOffManager::LookAtText;
    // Tobin's remarks on the things of each place, as he looks at them, picks them up and examines
    // them
    for (const char* level : {"cottage", "garden"})
    {
        this->setup->SetCurrentLevel(level);
        this->off->OnLoad();
        const zArray<T> records = this->off->GetLookAtRecords();
        for (int i = 0; i < records.Size(); i++)
        {
            const T& r = records[i];
            const std::string id = r.texts[T::EntityId].Get();
            this->ExpectReadable(id + "'s look",
                                 [&] { this->off->StartOffText(r.texts[T::EntityId], VekOffManager::LookAt); });
            if (r.texts[T::PickUpText].IsValid())
            {
                this->ExpectReadable(id + "'s pick-up",
                                     [&] { this->off->StartOffText(r.texts[T::EntityId], VekOffManager::PickUp); });
            }
            if (r.texts[T::ExaminedText].IsValid() && (r.texts[T::ExaminedText] != "<empty>"))
            {
                this->ExpectReadable(id + "'s examined look", [&] {
                    this->off->ShowText(r.texts[T::ExaminedText], VekOffManager::LookAt, r.texts[T::ExaminedCues],
                                        r.texts[T::ExaminedDelays]);
                });
            }
        }
    }

    // the answers to the combinations: made, locked, still locked
    Ptr<Db2::Reader> combines = Db2::Reader::Create();
    combines->SetTableName(Managers::VekCombineManager::CombineTextsTable);
    ASSERT_TRUE(combines->Open());
    for (int row = 0; row < combines->GetNumRows(); row++)
    {
        combines->SetToRow(row);
        const std::string id = combines->GetString(Attr::Id).Get();
        const struct
        {
            const char* kind;
            const Attr::StringAttributeDefinition& text;
            const Attr::StringAttributeDefinition& cues;
            const Attr::StringAttributeDefinition& delays;
        } answers[] = {
            {"made", Attr::CombineText, Attr::CombineSoundId, Attr::CombineSoundDelay},
            {"locked", Attr::CombineIsLockedText, Attr::CombineIsLockedSoundId, Attr::CombineIsLockedSoundDelay},
            {"still locked", Attr::CombineIsStillLockedText, Attr::CombineIsStillLockedSoundId,
             Attr::CombineIsStillLockedSoundDelay},
        };
        for (const auto& answer : answers)
        {
            const zString text = combines->GetString(answer.text);
            if (text.IsEmpty())
            {
                continue;
            }
            const zString cues = combines->GetString(answer.cues);
            const zString delays = combines->GetString(answer.delays);
            this->ExpectReadable(id + " " + answer.kind,
                                 [&] { this->off->ShowText(text, VekOffManager::Combine, cues, delays); });
        }
    }
    combines->Close();

    // the narrator's lines, each of its pages
    Ptr<Db2::Reader> lines = Db2::Reader::Create();
    lines->SetTableName("_Template_Offtext");
    ASSERT_TRUE(lines->Open());
    for (int row = 0; row < lines->GetNumRows(); row++)
    {
        lines->SetToRow(row);
        const zString id = lines->GetString(Attr::Id);
        this->ExpectReadable(std::string("narrator line ") + id.Get(),
                             [&] { this->off->PlayOffText(id, zString(), zString()); });
    }
    lines->Close();

    // the oil can's and Mara's remarks, the flower bed's and the gate's lines, the story's end ...
    EXPECT_GE(this->texts, 12);
}
}
