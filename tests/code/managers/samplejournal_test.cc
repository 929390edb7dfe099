// The sample's journal as a new game reads it from the built world database: it opens with
// "log_k01_01a" alone, every sub-task of "Open the garden gate" adds a page of its own when it
// closes, and every journal id the story's actions name has its text (a missing one would stop
// the game), every picture an entry names is built, and every entry with words shows them.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db2/server.h"
#include "db2/sqlite3command.h"
#include "db2/valuetable.h"
#include "file/zfileserver2.h"
#include "managers/story/vekjournalmanager.h"
#include "recordingconsole.h"
#include "samplegameworld.h"
#include "ui/vekjournalui.h"

namespace
{
using Strings = std::vector<std::string>;

class SampleJournalTest : public sampletest::SampleGameWorldTest
{
protected:
    void SetUp() override
    {
        sampletest::SampleGameWorldTest::SetUp();
        this->console = new gametest::RecordingConsole;
        this->journal = Managers::VekJournalManager::Create();
        this->journal->OnActivate();
        this->journal->OnLoad();
    }
    void TearDown() override
    {
        this->journal->OnDeactivate();
        this->journal = nullptr;
        this->console = nullptr;
        sampletest::SampleGameWorldTest::TearDown();
    }
    // the values of the query's one column, in its order
    Strings Query(const char* sql)
    {
        Ptr<Db2::ValueTable> rows = Db2::ValueTable::Create();
        Ptr<Db2::Sqlite3Command> cmd = Db2::Sqlite3Command::Create();
        EXPECT_TRUE(cmd->CompileAndExecute(this->server->GetDatabase(), sql, rows)) << cmd->GetError().Get();
        Strings values;
        for (int row = 0; row < rows->GetNumRows(); row++)
        {
            values.push_back(rows->GetString(0, row).Get());
        }
        return values;
    }
    // the journal ids that "PrintToJournal id=..." commands name in the texts
    static Strings JournalIds(const Strings& texts)
    {
        Strings ids;
        const std::string command = "PrintToJournal id=";
        for (const std::string& text : texts)
        {
            for (size_t at = text.find(command); at != std::string::npos; at = text.find(command, at + 1))
            {
                const size_t begin = at + command.size();
                ids.push_back(text.substr(begin, text.find_first_of(" ;", begin) - begin));
            }
        }
        return ids;
    }
    bool HasTemplate(const std::string& id) const
    {
        for (int i = 0; i < this->journal->GetTemplates().Size(); i++)
        {
            if (id == this->journal->GetTemplates()[i].id.Get())
            {
                return true;
            }
        }
        return false;
    }

    Ptr<gametest::RecordingConsole> console;
    Ptr<Managers::VekJournalManager> journal;
};

TEST_F(SampleJournalTest, ANewGameOpensTheJournalWithTheArrivalAlone)
{
    this->journal->OnStart();
    ASSERT_EQ(1, this->journal->GetNumEntries());
    EXPECT_STREQ("log_k01_01a", this->journal->GetEntry(0).id.Get());
    EXPECT_FALSE(this->journal->GetEntry(0).text.IsEmpty());
}

TEST_F(SampleJournalTest, EverySubTaskOfTheGateQuestAddsAPageOfItsOwnWhenItCloses)
{
    // the result is read by the column's name: the text goes by the attribute "Id"
    const Strings subTasks = this->Query("SELECT TaskId AS \"Id\" FROM _Story_Tasks WHERE TaskParentGuid IS NOT NULL "
                                         "ORDER BY TaskId");
    ASSERT_EQ((Strings{"FindKey", "OilKey", "OpenGate"}), subTasks);
    std::set<std::string> pages;
    for (const std::string& task : subTasks)
    {
        SCOPED_TRACE(task);
        const std::string sql = "SELECT a.ActionContent AS \"Id\" FROM _Story_Tasks t JOIN _Story_TaskCloseActions a "
                                "ON a.TaskGUID = t.TaskGUID WHERE t.TaskId = '" + task + "'";
        const Strings ids = JournalIds(this->Query(sql.c_str()));
        ASSERT_EQ(1u, ids.size());
        EXPECT_TRUE(this->HasTemplate(ids[0])) << ids[0];
        EXPECT_TRUE(pages.insert(ids[0]).second) << "each sub-task has a page of its own";
    }
}

TEST_F(SampleJournalTest, EveryJournalIdTheStoryNamesHasItsText)
{
    Strings texts;
    for (const char* table : {"_Story_TaskOpenActions", "_Story_TaskCloseActions", "_Story_DialogActions"})
    {
        const std::string sql = std::string("SELECT ActionContent AS \"Id\" FROM ") + table;
        const Strings contents = this->Query(sql.c_str());
        texts.insert(texts.end(), contents.begin(), contents.end());
    }
    const Strings ids = JournalIds(texts);
    EXPECT_GE(ids.size(), 5u);
    this->journal->OnStart();
    for (const std::string& id : ids)
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(this->HasTemplate(id));
        this->journal->AddEntry(id.c_str());
    }
    EXPECT_EQ(1 + int(std::set<std::string>(ids.begin(), ids.end()).size()), this->journal->GetNumEntries());
}

// A task loaded unlocked counts as having run its open actions, and a parent that unlocks later
// does not run them again: a sub-task that starts unlocked under a quest that does not would
// never run them. The story data may not hold one.
TEST_F(SampleJournalTest, NoTaskStartsUnlockedUnderAParentThatStartsOtherwise)
{
    ASSERT_FALSE(this->Query("SELECT TaskId FROM _Story_Tasks").empty());
    EXPECT_EQ(Strings(), this->Query("SELECT child.TaskId FROM _Story_Tasks AS child JOIN _Story_Tasks AS parent "
                                     "ON child.TaskParentGuid = parent.TaskGUID "
                                     "WHERE lower(child.TaskState) = 'unlocked' AND lower(parent.TaskState) <> 'unlocked'"));
}

// Every picture a journal entry names is among the built textures, with its right-page variant
// (the journal shows a picture on the right page under its "rechts" name), as are the plain pages
// of entries without one; the story shows a picture above the text and below it.
TEST_F(SampleJournalTest, EveryPictureOfTheJournalIsBuiltWithItsRightPageVariant)
{
    const auto built = [](std::string name) {
        const std::string prefix = "textures:";
        if (name.compare(0, prefix.size(), prefix) != 0)
        {
            return false;
        }
        name = std::string(BRINHOLT_DATA_DIR "/export/textures/") + name.substr(prefix.size());
        return zFileServer2::Instance()->FileExists(name.c_str());
    };
    const auto rightPage = [](std::string name) {
        const size_t at = name.find("links");
        return (at == std::string::npos) ? name : name.replace(at, 5, "rechts");
    };
    std::set<int> layouts;
    for (int i = 0; i < this->journal->GetTemplates().Size(); i++)
    {
        const Managers::VekJournalManager::Entry& entry = this->journal->GetTemplates()[i];
        SCOPED_TRACE(entry.id.Get());
        if (entry.numPictures > 0)
        {
            EXPECT_TRUE(built(entry.backgroundTexture.Get())) << entry.backgroundTexture.Get();
            EXPECT_TRUE(built(rightPage(entry.backgroundTexture.Get())));
            layouts.insert(UI::VekJournalUI::LayoutOf(entry.backgroundTexture, entry.numPictures));
        }
    }
    EXPECT_EQ((std::set<int>{UI::VekJournalUI::PictureAbove, UI::VekJournalUI::PictureBelow}), layouts);
    for (const char* page : Managers::VekJournalManager::DefaultBackgrounds)
    {
        SCOPED_TRACE(page);
        EXPECT_TRUE(built(page));
        EXPECT_TRUE(built(rightPage(page)));
    }
}

// A page of pictures alone leaves its entry's text unwritten: every entry that has words is laid
// out with them on its page.
TEST_F(SampleJournalTest, EveryEntryWithWordsShowsThemOnItsPage)
{
    ASSERT_GT(this->journal->GetTemplates().Size(), 5);
    for (int i = 0; i < this->journal->GetTemplates().Size(); i++)
    {
        const Managers::VekJournalManager::Entry& entry = this->journal->GetTemplates()[i];
        SCOPED_TRACE(entry.id.Get());
        if (entry.text.IsValid())
        {
            const int layout = UI::VekJournalUI::LayoutOf(entry.backgroundTexture, entry.numPictures);
            EXPECT_NE(int(UI::VekJournalUI::PictureOnly), layout) << "\"" << entry.text.Get() << "\" is not written";
        }
    }
}
}
