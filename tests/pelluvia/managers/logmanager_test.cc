/*
 * Tests the manager that stores reports, prints each one to the engine log and keeps an optional
 * log window up to date. A log put in goes to a ring of limited size and to the log handler, which
 * the fixture replaces with a capturing one so that the printed text can be compared. Fetching
 * logs also moves a mark that decides which of them count as new. Deactivation empties the ring
 * and releases the window, so some tests end with the manager inactive.
 */
#include "managers/logmanager.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/ptr.h"
#include "kernel/zlog.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/logui.h"

namespace
{
using Managers::LogManager;
using Util::InfoLog;

// Counts the manager's calls.
class CountingLogUI : public UI::LogUI
{
public:
    // The base call keeps the open flag, which the window test reads through IsOpen.
    void Open() override
    {
        UI::LogUI::Open();
        this->opens++;
    }
    void Close() override
    {
        UI::LogUI::Close();
        this->closes++;
    }
    void Update() override { this->updates++; }
    int opens = 0;
    int closes = 0;
    int updates = 0;
};

class LogManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        zSetLogHandler(&this->handler);
        this->manager = LogManager::Create();
        this->manager->OnActivate();
    }
    void TearDown() override
    {
        // Some tests deactivate the manager themselves, and it must not be deactivated twice.
        if (this->manager->IsActive())
        {
            this->manager->OnDeactivate();
        }
        this->manager = 0;
        // The handler is a member of the fixture and dies with it, so the engine must stop
        // pointing to it first.
        zSetLogHandler(nullptr);
    }
    Ptr<InfoLog> MakeLog(const std::string& description)
    {
        Ptr<InfoLog> log = InfoLog::Create();
        log->SetDescription(description.c_str());
        log->AddEntry("entry");
        return log;
    }
    std::string Description(const Ptr<InfoLog>& log) { return log->GetDescription().Get(); }

    testenv::CapturingLog handler;
    Ptr<LogManager> manager;
};

TEST_F(LogManagerTest, APutLogIsPrintedAsAnIndentedLogEntryBlock)
{
    Ptr<InfoLog> log = InfoLog::Create();
    log->SetDescription("Dialog check");
    log->SetSource("Dialog 'Smith'");
    log->SetLogLevel(InfoLog::Warning | InfoLog::Programming);
    log->AddEntry("first");
    log->BeginSection("<Take>");
    log->BeginSection("<Sub>");
    log->AddEntry("deep");
    log->EndSection("</Sub>");
    log->EndSection("</Take>");
    // Drops whatever was printed before, so that the comparison sees the block of this log alone.
    this->handler.text.clear();
    this->manager->PutLog(log);
    // Each level indents by four spaces: "first" and "<Take>" stand at 4, "<Sub>" at 8 and "deep"
    // at 12. A closing text returns to the indent of its opening one, and quotes inside the source
    // are printed unescaped.
    EXPECT_EQ("<LogEntry Description='Dialog check' Source='Dialog 'Smith'' LogLevel='Warning | Programming'>\n"
              "    first\n"
              "    <Take>\n"
              "        <Sub>\n"
              "            deep\n"
              "        </Sub>\n"
              "    </Take>\n"
              "</LogEntry>\n",
              this->handler.text);
}

TEST_F(LogManagerTest, TextsArePrintedVerbatimNeverAsFormats)
{
    this->handler.text.clear();
    // Used as a printf format, any of these texts would read arguments that were not passed, and
    // "%n" would even write through one.
    this->manager->PutLogEntry("100% %s", "%d%n", InfoLog::Error, "50%s done %x");
    EXPECT_EQ("<LogEntry Description='100% %s' Source='%d%n' LogLevel='Error'>\n"
              "    50%s done %x\n"
              "</LogEntry>\n",
              this->handler.text);
}

TEST_F(LogManagerTest, PutLogEntryMakesAReportOfOneEntry)
{
    this->manager->PutLogEntry("d", "s", InfoLog::Debug, "text");
    zArray<Ptr<InfoLog>> logs = this->manager->GetLogs();
    ASSERT_EQ(1, logs.Size());
    EXPECT_STREQ("d", logs[0]->GetDescription().Get());
    EXPECT_STREQ("s", logs[0]->GetSource().Get());
    EXPECT_EQ(InfoLog::Debug, logs[0]->GetLogLevel());
    ASSERT_EQ(1, logs[0]->GetLines().Size());
    EXPECT_STREQ("text", logs[0]->GetLines()[0].Get());
}

TEST_F(LogManagerTest, TheRingKeepsTheNewest4000)
{
    // The logs are named 0 to 4000, one more than the ring holds. Log 0 is overwritten, so index 0
    // holds "1" and index 3999 holds "4000". The new logs are limited to the same 4000, although
    // 4001 were put in since the last fetch.
    for (int i = 0; i < 4001; i++)
    {
        this->manager->PutLog(this->MakeLog(std::to_string(i)));
    }
    EXPECT_EQ(4000, this->manager->GetNumLogs());
    zArray<Ptr<InfoLog>> logs = this->manager->GetNewLogs();
    ASSERT_EQ(4000, logs.Size());
    EXPECT_EQ("1", this->Description(logs[0])) << "the first one was dropped";
    EXPECT_EQ("4000", this->Description(logs[3999]));
    EXPECT_EQ(0, this->manager->GetNewLogs().Size()) << "fetched already";
    // Fetching does not remove anything from the ring; it only ends the logs' being new.
    EXPECT_EQ(4000, this->manager->GetLogs().Size());
}

TEST_F(LogManagerTest, GetNewLogsGivesTheLogsSinceTheLastFetchOldestFirst)
{
    for (int i = 0; i < 3; i++)
    {
        this->manager->PutLog(this->MakeLog("old" + std::to_string(i)));
    }
    // GetLogs counts as a fetch too: the three old logs are no longer new afterwards, and
    // GetNewLogs gives just the two put in later.
    EXPECT_EQ(3, this->manager->GetLogs().Size());
    this->manager->PutLog(this->MakeLog("new0"));
    this->manager->PutLog(this->MakeLog("new1"));
    zArray<Ptr<InfoLog>> fresh = this->manager->GetNewLogs();
    ASSERT_EQ(2, fresh.Size());
    EXPECT_EQ("new0", this->Description(fresh[0]));
    EXPECT_EQ("new1", this->Description(fresh[1]));
    EXPECT_EQ(0, this->manager->GetNewLogs().Size());
}

TEST_F(LogManagerTest, ResetForgetsEveryLog)
{
    this->manager->PutLog(this->MakeLog("x"));
    this->manager->Reset();
    EXPECT_EQ(0, this->manager->GetNumLogs());
    EXPECT_EQ(0, this->manager->GetLogs().Size());
    // The logs were not fetched before the reset, so this also shows that none stays pending as
    // new.
    EXPECT_EQ(0, this->manager->GetNewLogs().Size());
}

TEST_F(LogManagerTest, TheManagerKeepsAReferenceToEachStoredLog)
{
    Ptr<InfoLog> log = this->MakeLog("kept");
    this->manager->PutLog(log);
    // One reference is the test's own pointer, the other the ring's.
    EXPECT_EQ(2, log->GetRefCount());
    this->manager->OnDeactivate();
    EXPECT_EQ(1, log->GetRefCount()) << "deactivation drops the ring";
}

TEST_F(LogManagerTest, TheLogWindowIsOpenedClosedAndUpdated)
{
    Ptr<CountingLogUI> ui = new CountingLogUI;
    this->manager->SetLogUI(ui);
    this->manager->PutLog(this->MakeLog("closed"));
    EXPECT_EQ(0, ui->updates) << "a closed window is not updated";
    this->manager->OpenLogUI();
    this->manager->OpenLogUI();
    EXPECT_EQ(1, ui->opens) << "an open window is not opened again";
    this->manager->PutLog(this->MakeLog("open"));
    // Opening the window does not update it; this one update comes from the log put in while it
    // was open. Reset below adds the second.
    EXPECT_EQ(1, ui->updates);
    this->manager->Reset();
    EXPECT_EQ(2, ui->updates);
    this->manager->CloseLogUI();
    this->manager->CloseLogUI();
    EXPECT_EQ(1, ui->closes);
    // Left open on purpose, so that the deactivation has a window to close.
    this->manager->OpenLogUI();
    this->manager->OnDeactivate();
    EXPECT_FALSE(ui->IsOpen()) << "deactivation closes the window";
    // The remaining reference is the test's own.
    EXPECT_EQ(1, ui->GetRefCount()) << "and lets go of it";
}

TEST_F(LogManagerTest, WindowOperationsWithoutAWindowAreAssertions)
{
    // The fixture sets no window, so both calls meet a null one.
    EXPECT_ENGINE_DEATH(this->manager->OpenLogUI(), testenv::EscapeRegex("No LogUI has been set!"));
    EXPECT_ENGINE_DEATH(this->manager->CloseLogUI(), testenv::EscapeRegex("No LogUI has been set!"));
}

TEST_F(LogManagerTest, PuttingANullLogIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(this->manager->PutLog(nullptr), testenv::EscapeRegex("infoLog != 0"));
}

TEST_F(LogManagerTest, TheLogManagerIsASingleton)
{
    EXPECT_EQ(this->manager.get(), LogManager::Instance());
    EXPECT_ENGINE_DEATH(LogManager::Create(), testenv::EscapeRegex("0 == Singleton"));
}

// Needs no manager, hence no fixture: the open flag starts false, follows Open and Close, and
// Update may be called on the base class itself.
TEST(LogUITest, TheBaseWindowOnlyKeepsItsOpenFlag)
{
    Ptr<UI::LogUI> ui = UI::LogUI::Create();
    EXPECT_FALSE(ui->IsOpen());
    ui->Open();
    EXPECT_TRUE(ui->IsOpen());
    ui->Update();
    ui->Close();
    EXPECT_FALSE(ui->IsOpen());
}
}
