// The journal: the entries a game starts with and adds, how they travel through
// "JournalLookUpTable" (also from a damaged save), and what the manager does each frame in and
// out of the game state Normal, over a new game's database with a small journal table.
#include "managers/story/vekjournalmanager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedbfixture.h"
#include "gfx2/zd3d9server.h"
#include "input/zinputserver.h"
#include "input2/inputevent.h"
#include "input2/inputserver.h"
#include "input2/key.h"
#include "input2/keyboard.h"
#include "managers/interaction/userinteraction.h"
#include "mathlib/zrandom.h"
#include "recordingconsole.h"
#include "script/ztclserver.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/vekinventoryui.h"
#include "ui/vekjournalui.h"

namespace
{
using Managers::UserInteraction;
using Managers::VekJournalManager;
using Strings = std::vector<std::string>;

// Runs the journal manager over a database holding a template table of five entries, and follows
// entries from template to journal to save table and back. SetUp builds the table, the recording
// console and an activated manager; loading and starting is left to the tests, because several
// look at the state between these steps. A saved game is played through by saving, dropping the
// manager and giving the same database to a new one. OnLoad has to come before OnStart, which adds
// the first entry when the load has brought none.
class VekJournalManagerTest : public gamedbtest::GameDbTest
{
protected:
    void SetUp() override
    {
        gamedbtest::GameDbTest::SetUp();
        // 'key' and 'gate' have an empty BackgroundTexture on purpose: they are the entries for
        // which a default background has to be drawn. Adding a row here changes the template count
        // of 5 that the new-game test expects.
        this->Run("CREATE TABLE '_Template_Journal' ( \"Id\" TEXT PRIMARY KEY,\"JournalText\" TEXT,"
                  "\"BackgroundTexture\" TEXT,\"NumPictures\" INTEGER)");
        this->Run("INSERT INTO _Template_Journal VALUES ('log_k01_01a', 'Arrived.', 'textures:gui/arrival.dds', 0), "
                  "('key', 'A key.', '', 0), ('oil', 'Oiled.', 'textures:gui/oil_links1.dds', 1), "
                  "('gate', 'Open.', '', 0), ('end', 'The end.', 'textures:gui/end.dds', 2)");
        // Tables written by Run are followed by a Reopen before a manager reads them; SavedTable
        // keeps the same order.
        this->Reopen();
        this->console = new gametest::RecordingConsole;
        this->journal = this->MakeJournal();
    }
    void TearDown() override
    {
        // The manager is deactivated while the console and the database still exist, in the
        // reverse of the order in which SetUp made them.
        this->DropJournal();
        this->console = nullptr;
        gamedbtest::GameDbTest::TearDown();
    }
    Ptr<VekJournalManager> MakeJournal()
    {
        // The manager returned is activated but neither loaded nor started, so it has no entries
        // and no journal window yet.
        Ptr<VekJournalManager> journal = VekJournalManager::Create();
        journal->OnActivate();
        return journal;
    }
    void DropJournal()
    {
        // A test may have deactivated and released the manager itself, so an empty pointer is
        // accepted here.
        if (this->journal.isvalid())
        {
            this->journal->OnDeactivate();
            this->journal = nullptr;
        }
    }
    // a level load: the manager's load, then its start
    void LoadAndStart()
    {
        // The load goes first because the start judges by its result: an empty journal gets the
        // first entry, a loaded one does not.
        this->journal->OnLoad();
        this->journal->OnStart();
    }
    // the saved game read by the next game's manager
    void SaveAndLoadAgain()
    {
        // The old manager is gone before the new one loads, so what the new one knows can have
        // come through the database alone.
        this->journal->OnSave();
        this->DropJournal();
        this->journal = this->MakeJournal();
        this->LoadAndStart();
    }
    Strings Ids() const
    {
        Strings ids;
        for (int i = 0; i < this->journal->GetNumEntries(); i++)
        {
            ids.push_back(this->journal->GetEntry(i).id.Get());
        }
        return ids;
    }
    // a save's journal table, written as a damaged or foreign save may hold it
    void SavedTable(const std::string& rows)
    {
        // IndexInCurrent and NumPictures carry no constraint, so negative, doubled and oversized
        // numbers can be stored. The id is the primary key, so two rows with one id cannot.
        this->Run("CREATE TABLE 'JournalLookUpTable' ( \"JournalLookUpId\" TEXT PRIMARY KEY,\"JournalText\" TEXT,"
                  "\"IndexInCurrent\" INTEGER,\"NumPictures\" INTEGER,\"BackgroundTexture\" TEXT)");
        // The values of a row follow the column order above: id, text, position, number of
        // pictures, background.
        this->Run(("INSERT INTO JournalLookUpTable VALUES " + rows).c_str());
        this->Reopen();
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<VekJournalManager> journal;
};

TEST_F(VekJournalManagerTest, ANewGameStartsWithExactlyTheFirstEntryAndItsWindow)
{
    this->LoadAndStart();
    EXPECT_EQ((Strings{"log_k01_01a"}), this->Ids());
    const VekJournalManager::Entry first = this->journal->GetEntry(0);
    EXPECT_STREQ("Arrived.", first.text.Get());
    EXPECT_STREQ("textures:gui/arrival.dds", first.backgroundTexture.Get());
    EXPECT_EQ(5, this->journal->GetTemplates().Size());
    ASSERT_NE(nullptr, this->journal->GetJournalUI());
    EXPECT_FALSE(this->journal->IsJournalOpen());
    EXPECT_TRUE(this->journal->IsNewEntryPending());
    // Adding the first entry shows up as one console line. Other tests take an empty list of lines
    // as the sign that no first entry was added.
    EXPECT_EQ((Strings{"PrintToJournal id=log_k01_01a"}), this->console->lines);

    // the next level of the same game keeps the window and adds nothing
    UI::VekJournalUI* window = this->journal->GetJournalUI();
    // Nothing was saved in between, so this load finds no journal to read. It must leave the entry
    // in memory alone, and the start must not add it a second time.
    this->LoadAndStart();
    EXPECT_EQ(window, this->journal->GetJournalUI());
    EXPECT_EQ(5, this->journal->GetTemplates().Size()) << "the templates are read anew, not piled up";
    EXPECT_EQ((Strings{"log_k01_01a"}), this->Ids());
}

TEST_F(VekJournalManagerTest, ALoadedJournalGetsNoFirstEntryEvenWithoutIt)
{
    // The one saved entry is deliberately not the usual first one: having loaded something is what
    // counts, not whether 'log_k01_01a' is among it.
    this->SavedTable("('gate', 'Open.', 0, 0, 'textures:gui/tb_links_v3.dds')");
    this->LoadAndStart();
    EXPECT_EQ((Strings{"gate"}), this->Ids());
    EXPECT_TRUE(this->console->lines.empty());
}

TEST_F(VekJournalManagerTest, ARepeatedIdChangesNothing)
{
    this->LoadAndStart();
    this->journal->OpenJournal();
    this->journal->AddEntry("key");
    // The first entry and the new one make two pages. The window was opened before AddEntry, so
    // the count shows that adding refreshes it.
    ASSERT_EQ(2, this->journal->GetJournalUI()->GetPageCount()) << "an open window is refreshed";
    this->journal->CloseJournal();
    this->journal->OnFrame();   // no game state: nothing is announced
    // Both kinds of repeat are tried: an entry added during play and the one the start brought.
    // Neither may be appended again or moved.
    this->journal->AddEntry("key");
    this->journal->AddEntry("log_k01_01a");
    EXPECT_EQ((Strings{"log_k01_01a", "key"}), this->Ids());
}

TEST_F(VekJournalManagerTest, AnIdWithoutTemplateIsFatalAndAnEmptyOneIsAnAssertion)
{
    this->LoadAndStart();
    // The two bad ids end differently: an unknown one gives the fatal error that names it, while
    // an empty one already trips the assertion on the id.
    EXPECT_ENGINE_DEATH(this->journal->AddEntry("nope"), "No journal entry with id 'nope' found in journal\\.xml!");
    EXPECT_ENGINE_DEATH(this->journal->AddEntry(""), "id\\.IsValid\\(\\)");
}

TEST_F(VekJournalManagerTest, AnEmptyBackgroundTakesTheGeneratorsDefaultAndKeepsItThroughASave)
{
    this->LoadAndStart();
    // every one of the three defaults, drawn as the generator's value modulo 3
    std::vector<std::string> seen;
    // Seeds are tried until the three defaults have turned up. The limit of 50 ends the loop if
    // one never does, and the check on the size of seen then fails.
    for (unsigned seed = 1; seen.size() < 3 && seed < 50; seed++)
    {
        zRandom::Seed(seed);
        // The expected index is drawn first and the generator then seeded again, so AddEntry draws
        // the same number: a value of 7 gives 7 % 3 = 1 and thus DefaultBackgrounds[1]. This holds
        // as long as nothing between the second Seed and AddEntry takes a number from the
        // generator.
        const int draw = zRandom::Next() % 3;
        zRandom::Seed(seed);
        this->DropJournal();
        this->journal = this->MakeJournal();
        // The manager is loaded but not started, so no first entry is added and "key" stands at
        // index 0, where the next lines read it.
        this->journal->OnLoad();
        this->journal->AddEntry("key");
        const std::string background = this->journal->GetEntry(0).backgroundTexture.Get();
        EXPECT_EQ(VekJournalManager::DefaultBackgrounds[draw], background) << "seed " << seed;
        if (std::find(seen.begin(), seen.end(), background) == seen.end())
        {
            seen.push_back(background);
        }
    }
    EXPECT_EQ(3u, seen.size());

    const std::string chosen = this->journal->GetEntry(0).backgroundTexture.Get();
    // The template's background is empty, so a load that went back to the template would have to
    // draw again and could get another picture. The drawn one must therefore be saved with the
    // entry.
    this->SaveAndLoadAgain();
    ASSERT_EQ((Strings{"key"}), this->Ids());
    EXPECT_EQ(chosen, this->journal->GetEntry(0).backgroundTexture.Get());
    EXPECT_STREQ("A key.", this->journal->GetEntry(0).text.Get());
}

TEST_F(VekJournalManagerTest, SaveAndLoadKeepTheOrderWhateverOrderTheRowsComeIn)
{
    this->LoadAndStart();
    // The ids are added in an order that is neither alphabetical nor that of the template table,
    // so a load that sorted by either would be noticed.
    for (const char* id : {"oil", "gate", "key", "end"})
    {
        this->journal->AddEntry(id);
    }
    const Strings order{"log_k01_01a", "oil", "gate", "key", "end"};
    this->SaveAndLoadAgain();
    EXPECT_EQ(order, this->Ids());
    EXPECT_EQ(2, this->journal->GetEntry(4).numPictures);
    // The expected rows stand in order of id, and the number behind the colon is the position in
    // the journal: 'oil' was added right after the first entry and so has 1.
    EXPECT_EQ((Strings{"end:4", "gate:2", "key:3", "log_k01_01a:0", "oil:1"}),
              this->Rows("JournalLookUpTable", "JournalLookUpId || ':' || IndexInCurrent"));

    // the same rows stored backwards: the positions decide
    this->Run("CREATE TABLE Backwards AS SELECT * FROM JournalLookUpTable ORDER BY IndexInCurrent DESC");
    // The original table is emptied and refilled instead of being replaced by the copy, so its
    // column declarations stay as the save made them.
    this->Run("DELETE FROM JournalLookUpTable");
    this->Run("INSERT INTO JournalLookUpTable SELECT * FROM Backwards");
    this->Run("DROP TABLE Backwards");
    this->Reopen();
    // The manager is dropped without saving, since OnSave would write the entries from memory over
    // the reversed rows.
    this->DropJournal();
    this->journal = this->MakeJournal();
    this->LoadAndStart();
    EXPECT_EQ(order, this->Ids());
}

TEST_F(VekJournalManagerTest, SavedRowsWithAPositionOutOfRangeOrTakenAreDroppedLoggedAndTheRestKept)
{
    // seven rows: positions 0 to 6 are valid; -1 and 9 lie outside, the second 1 is taken, and no
    // page shows three pictures
    this->SavedTable("('gate', 'Open.', 2, 0, 'g.dds'), ('key', 'A key.', 1, 0, 'k.dds'), "
                     "('oil', 'Oiled.', 9, 1, 'o1.dds'), ('end', 'The end.', 1, 2, 'e.dds'), "
                     "('log_k01_01a', 'Arrived.', -1, 0, 'a.dds'), ('x', 'X.', 0, 0, 'x.dds'), "
                     "('pic', 'P.', 3, 3, 'p.dds')");
    this->LoadAndStart();
    // Of the seven rows 'oil' and 'log_k01_01a' fail the range check, 'end' finds position 1 held
    // by 'key', and 'pic' has a valid position but too many pictures. That leaves 'x' at 0, 'key'
    // at 1 and 'gate' at 2, though they were stored as gate, key, x.
    EXPECT_EQ((Strings{"x", "key", "gate"}), this->Ids()) << "the rest close up in their order";
    for (const char* part : {"'oil': IndexInCurrent 9 is out of range", "'log_k01_01a': IndexInCurrent -1 is out of range",
                             "'pic': NumPictures 3 is not 0, 1 or 2"})
    {
        EXPECT_TRUE(this->log.Contains(part)) << part << " in:\n" << this->log.text;
    }
    // the rows come in the order they were stored: the first at 1 stays
    EXPECT_TRUE(this->log.Contains("IndexInCurrent 1 is taken by another entry")) << this->log.text;
    EXPECT_TRUE(this->console->lines.empty()) << "a loaded journal gets no first entry";
}

TEST_F(VekJournalManagerTest, ASaveTableThatCannotBeReadGivesAnEmptyJournalLogged)
{
    // The table lacks three of the five columns, and the message is expected to name
    // IndexInCurrent. The row in it has a usable id and text, yet nothing is taken over from a
    // table of the wrong shape.
    this->Run("CREATE TABLE 'JournalLookUpTable' ( \"JournalLookUpId\" TEXT PRIMARY KEY,\"JournalText\" TEXT)");
    this->Run("INSERT INTO JournalLookUpTable VALUES ('gate', 'Open.')");
    this->Reopen();
    this->journal->OnLoad();
    EXPECT_EQ(0, this->journal->GetNumEntries());
    EXPECT_TRUE(this->log.Contains("JournalLookUpTable lacks the column 'IndexInCurrent'; the journal is empty"))
        << this->log.text;
    // the game goes on: it starts as a new journal would
    this->journal->OnStart();
    EXPECT_EQ((Strings{"log_k01_01a"}), this->Ids());
}

TEST_F(VekJournalManagerTest, APendingNoticeWaitsForTheGameStateNormal)
{
    Ptr<UserInteraction> interaction = UserInteraction::Create();
    // The bar is created by hand because this fixture has no inventory manager to do so. The
    // journal manager is not handed it, but has to open it when the notice is due.
    Ptr<UI::VekInventoryUI> bar = UI::VekInventoryUI::Create();
    this->LoadAndStart();
    ASSERT_TRUE(this->journal->IsNewEntryPending());
    const int holding[] = {UserInteraction::DialogRunning, UserInteraction::Cutscene, UserInteraction::GamePaused,
                           UserInteraction::ExamineItem};
    for (int state : holding)
    {
        SCOPED_TRACE(UserInteraction::GameStateToString(state));
        interaction->SetGameState(state, false);
        // In a state that holds the notice back, the frame must neither use up the pending mark
        // nor open the bar; a mark cleared here would lose the notice for good.
        this->journal->OnFrame();
        EXPECT_TRUE(this->journal->IsNewEntryPending());
        EXPECT_FALSE(bar->IsOpen());
        interaction->ResetGameState(UserInteraction::Normal, state);
        // The next state has to be entered from Normal, and the frame after the loop counts on it
        // too, so a failed reset ends the test here.
        ASSERT_EQ(UserInteraction::Normal, interaction->GetGameState());
    }
    this->journal->OnFrame();
    EXPECT_FALSE(this->journal->IsNewEntryPending());
    EXPECT_TRUE(bar->IsOpen());
    EXPECT_TRUE(bar->GetJournalNotice()) << "the bar holds itself open for the notice";
    // The notice has to be taken back before Close, because the bar stays open as long as it is
    // set.
    this->DropJournal();
    bar->SetJournalNotice(false);
    bar->Close();
}

TEST_F(VekJournalManagerTest, OpeningSetsTheStateJournalAndClosingLeavesIt)
{
    Ptr<UserInteraction> interaction = UserInteraction::Create();
    EXPECT_FALSE(this->journal->IsJournalOpen()) << "no window before the start";
    // The window comes with the start, so opening before that is ignored instead of failing.
    this->journal->OpenJournal();
    EXPECT_FALSE(this->journal->IsJournalOpen());
    this->LoadAndStart();
    this->journal->OpenJournal();
    EXPECT_TRUE(this->journal->IsJournalOpen());
    EXPECT_EQ(UserInteraction::Journal, interaction->GetGameState());
    this->journal->CloseJournal();
    EXPECT_FALSE(this->journal->IsJournalOpen());
    EXPECT_EQ(UserInteraction::Normal, interaction->GetGameState());
    // leaving the game closes an open journal and lets its window go
    this->journal->OpenJournal();
    // The journal is left open on purpose: the deactivation has to give back the game state as
    // well, or the game would stay in Journal without a window to close.
    this->journal->OnDeactivate();
    EXPECT_EQ(UserInteraction::Normal, interaction->GetGameState());
    EXPECT_FALSE(UI::VekJournalUI::HasInstance());
    // The manager was deactivated by hand above. Emptying the pointer keeps TearDown from
    // deactivating it a second time.
    this->journal = nullptr;
}

// The J key as the framework's keyboard reports it, on an input server opened over the engine's
// window and input servers.
class VekJournalKeyTest : public VekJournalManagerTest
{
protected:
    void SetUp() override
    {
        VekJournalManagerTest::SetUp();
        this->ks->New("zresourceserver", "/sys/servers/resource");
        this->ks->New("zd3d9server", "/sys/servers/gfx");
        zTclServer* tcl = static_cast<zTclServer*>(this->ks->New("ztclserver", "/sys/servers/script"));
        zString result;
        ASSERT_TRUE(tcl->Run("proc OnMapInput {} {}", result));
        this->engineInput = static_cast<zInputServer*>(this->ks->New("zinputserver", "/sys/servers/input"));
        this->input = Input2::InputServer::Create();
        this->input->Open();
        // The game state object exists before the manager starts, because the key tests depend on
        // which state the manager sees in its frame.
        this->interaction = UserInteraction::Create();
        this->LoadAndStart();
    }
    void TearDown() override
    {
        // The manager goes first, while the game state and the input server it works with are
        // still there; the input server is closed before its reference is dropped.
        this->DropJournal();
        this->interaction = nullptr;
        this->input->Close();
        this->input = nullptr;
        this->engineInput->FlushEvents();
        VekJournalManagerTest::TearDown();
    }
    // J goes down in a new input frame, then the manager's frame
    void PressJ()
    {
        // Starting a new frame makes the keyboard forget the previous press, so that two calls of
        // PressJ count as two presses and not as one key held down.
        this->input->GetKeyboard()->OnBeginFrame();
        Input2::InputEvent e;
        e.SetType(Input2::InputEvent::KeyDown);
        e.SetKey(Input2::J_Key);
        this->input->PutEvent(e);
        // The release arrives in the same frame, before the manager looks. A press must count even
        // if the key is already up again by then, and the next KeyDown is a fresh one.
        e.SetType(Input2::InputEvent::KeyUp);
        this->input->PutEvent(e);
        this->journal->OnFrame();
    }

    // A plain pointer, since the kernel server created this object through New and the fixture
    // merely uses it.
    zInputServer* engineInput = nullptr;
    Ptr<Input2::InputServer> input;
    Ptr<UserInteraction> interaction;
};

TEST_F(VekJournalKeyTest, JOpensAndClosesTheJournalInNormalAndNowhereElse)
{
    const int holding[] = {UserInteraction::DialogRunning, UserInteraction::Cutscene, UserInteraction::GamePaused};
    for (int state : holding)
    {
        SCOPED_TRACE(UserInteraction::GameStateToString(state));
        this->interaction->SetGameState(state, false);
        this->PressJ();
        EXPECT_FALSE(this->journal->IsJournalOpen());
        this->interaction->ResetGameState(UserInteraction::Normal, state);
    }
    this->PressJ();
    EXPECT_TRUE(this->journal->IsJournalOpen());
    EXPECT_EQ(UserInteraction::Journal, this->interaction->GetGameState());
    // J closes the open journal again: a player who opened it by J puts it away the same way
    this->PressJ();
    EXPECT_FALSE(this->journal->IsJournalOpen());
    EXPECT_EQ(UserInteraction::Normal, this->interaction->GetGameState());
    // A new frame begins without an event. If the last press were still remembered, the journal
    // would open again here.
    this->input->GetKeyboard()->OnBeginFrame();
    this->journal->OnFrame();
    EXPECT_FALSE(this->journal->IsJournalOpen()) << "no key, no toggle";
}
}
