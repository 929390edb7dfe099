// The journal window's pages over the journal manager's entries: which pair it opens on, how
// it turns, which arrows show and how each page is laid out. Built with the manager tests, whose
// new game's database holds the journal table.
#include "ui/vekjournalui.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code/managers/gamedbfixture.h"
#include "managers/story/vekjournalmanager.h"
#include "recordingconsole.h"
#include "support/testenv.h"
#include "ui/event.h"

namespace
{
using Managers::VekJournalManager;
using UI::VekJournalUI;
using Strings = std::vector<std::string>;

class VekJournalUITest : public gamedbtest::GameDbTest
{
protected:
    void SetUp() override
    {
        gamedbtest::GameDbTest::SetUp();
        this->Run("CREATE TABLE '_Template_Journal' ( \"Id\" TEXT PRIMARY KEY,\"JournalText\" TEXT,"
                  "\"BackgroundTexture\" TEXT,\"NumPictures\" INTEGER)");
        // The order matters: e1 and e3, whose pictures are named with "links", come at odd
        // positions and so land on right pages, where the name is changed. The first row is in the
        // journal without any test adding it.
        this->Run("INSERT INTO _Template_Journal VALUES ('log_k01_01a', 'e0', 'p0', 0), ('e1', 'e1', 'p_links1', 1), "
                  "('e2', 'e2', 'p2', 0), ('e3', 'e3', 'tb_links_2', 1), ('e4', 'e4', 'p4', 2)");
        // The table and its rows have to be written before the manager below loads and starts.
        this->Reopen();
        this->console = new gametest::RecordingConsole;
        this->journal = VekJournalManager::Create();
        this->journal->OnActivate();
        this->journal->OnLoad();
        this->journal->OnStart();
        this->window = this->journal->GetJournalUI();
    }
    void TearDown() override
    {
        // The manager is shut down while the console and the database are still there, the reverse
        // of the order in SetUp.
        this->journal->OnDeactivate();
        this->journal = nullptr;
        this->console = nullptr;
        gamedbtest::GameDbTest::TearDown();
    }
    // Counts from e1 on each call, and the table has rows up to e4 only, so a count above 4 would
    // name entries it does not hold. With e0 there already, Add(4) makes five entries.
    void Add(int count)
    {
        for (int i = 1; i <= count; i++)
        {
            this->journal->AddEntry(("e" + std::to_string(i)).c_str());
        }
    }
    // the texts of the pages shown, and the arrows as "<" and ">"
    std::string Shown() const
    {
        // Arrows stand directly against the texts and a space parts the two pages: "<e2 e3>" is a
        // middle pair, "<e4" a last page standing alone.
        std::string shown = this->window->IsLeftArrowShown() ? "<" : "";
        for (int i = 0; i < this->window->GetPages().Size(); i++)
        {
            shown += std::string(i ? " " : "") + this->window->GetPages()[i].text.Get();
        }
        return shown + (this->window->IsRightArrowShown() ? ">" : "");
    }
    // Hands the event straight to the window, past any GUI, so the name alone decides what
    // happens; the local Ptr keeps the event alive during the call.
    void Send(const char* name)
    {
        Ptr<UI::Event> e = UI::Event::Create();
        e->SetEventName(name);
        this->window->OnEvent(e.get());
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<VekJournalManager> journal;
    // A plain pointer got from the manager, good only until TearDown lets the manager go.
    VekJournalUI* window = nullptr;
};

TEST_F(VekJournalUITest, FiveEntriesOpenOnTheLastAloneAndTurnTwoPagesAStep)
{
    this->Add(4);
    this->journal->OpenJournal();
    EXPECT_EQ("<e4", this->Shown());
    // Pairs begin at even indices: with five entries the last pair would be 4 and 5, and as 5 does
    // not exist page 4 stands alone. Each step left takes two off, 4 to 2 to 0, and stops there.
    EXPECT_EQ(4, this->window->GetFirstPage());
    this->Send("Left");
    EXPECT_EQ("<e2 e3>", this->Shown());
    this->Send("Left");
    EXPECT_EQ("e0 e1>", this->Shown());
    this->Send("Left");
    EXPECT_EQ("e0 e1>", this->Shown()) << "nothing before the first page";
    this->Send("Right");
    EXPECT_EQ("<e2 e3>", this->Shown());
    this->Send("Close");
    // The window's own "Close" has to reach the manager, which is what is asked here.
    EXPECT_FALSE(this->journal->IsJournalOpen());
}

TEST_F(VekJournalUITest, AnEvenCountOpensOnTheLastPairAndOneEntryShowsNoArrows)
{
    this->journal->OpenJournal();
    EXPECT_EQ("e0", this->Shown());
    // The pair to show is chosen on opening, so the journal is closed before the entries are added
    // and then opened again: four entries give pages 2 and 3.
    this->journal->CloseJournal();
    this->Add(3);
    this->journal->OpenJournal();
    EXPECT_EQ("<e2 e3", this->Shown());
    this->Send("Right");
    EXPECT_EQ("<e2 e3", this->Shown()) << "nothing after the last page";
}

TEST_F(VekJournalUITest, PagesAreLaidOutByPictureCountAndTheRightPageShowsTheRechtsPicture)
{
    this->Add(3);
    this->journal->OpenJournal();
    ASSERT_EQ(2, this->window->GetPages().Size());
    const VekJournalUI::Page& left = this->window->GetPages()[0];
    const VekJournalUI::Page& right = this->window->GetPages()[1];
    // The picture count decides, not the name: e2 has the texture name "p2" but a count of 0, so
    // it shows text alone.
    EXPECT_EQ(VekJournalUI::TextOnly, left.layout);
    EXPECT_FALSE(left.hasPicture);
    EXPECT_EQ(VekJournalUI::PictureBelow, right.layout) << "a name ending in '2'";
    EXPECT_TRUE(right.hasPicture);
    EXPECT_STREQ("tb_rechts_2", right.picture.Get());
    this->Send("Left");
    EXPECT_STREQ("p0", this->window->GetPages()[0].picture.Get()) << "the left page keeps its name";
    // Read afresh after the turn instead of through the references above, which were taken for the
    // earlier pair. Page e1 is on the right, so its "p_links1" becomes "p_rechts1".
    EXPECT_STREQ("p_rechts1", this->window->GetPages()[1].picture.Get());
    EXPECT_EQ(VekJournalUI::PictureAbove, this->window->GetPages()[1].layout);
}

// Counts 0 and 2 settle the layout whatever the name is. With one picture the last character
// before the extension decides: "2" puts the picture below, and anything else, an empty name
// included, puts it above.
TEST_F(VekJournalUITest, TheLayoutFollowsThePictureCountAndALastDigit)
{
    struct Row
    {
        const char* picture;
        int numTex;
        int layout;
    };
    const Row rows[] = {
        {"a", 0, VekJournalUI::TextOnly},      {"a_1", 1, VekJournalUI::PictureAbove},
        {"a_2", 1, VekJournalUI::PictureBelow}, {"a", 1, VekJournalUI::PictureAbove},
        {"", 1, VekJournalUI::PictureAbove},    {"a_2", 2, VekJournalUI::PictureOnly},
        // a texture's file extension is no part of its name
        {"textures:gui/tb_links_v2.dds", 1, VekJournalUI::PictureBelow},
        {"textures:gui/tb_links_v1.dds", 1, VekJournalUI::PictureAbove},
        {"textures:gui/tb_links_v3.dds", 1, VekJournalUI::PictureAbove},
        {"textures:gui.v2/page", 1, VekJournalUI::PictureAbove},
    };
    for (const Row& row : rows)
    {
        // All rows share one expectation, so the trace is what tells which of them failed.
        SCOPED_TRACE(std::string(row.picture) + " " + std::to_string(row.numTex));
        EXPECT_EQ(row.layout, VekJournalUI::LayoutOf(row.picture, row.numTex));
    }
    // A count of 3 has no layout and stops the program with this message instead of falling back
    // to one.
    EXPECT_ENGINE_DEATH(VekJournalUI::LayoutOf("a", 3), "VekJournalUI::GetJournalTextFromManager invalid numTex!");
}
}
