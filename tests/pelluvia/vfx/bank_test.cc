/*
 * Feeds small spreadsheet tables to the effect server and checks the bank of effect templates that
 * comes out of them. A test hands its rows to the fixture, which writes them as an XML workbook
 * into a temporary folder, lets the server load that file and returns the server's bank. Problems
 * in a table are checked through the captured kernel log, broken preconditions through the death
 * of the process. The server takes a bank only while it has none, so a second load within one test
 * needs the server closed and opened first.
 */
#include "vfx/bank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corvane2/kernel/kernelfixture.h"
#include "effectserverfixture.h"
#include "file/zfileserver2.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "vfx/server.h"

namespace
{
using Rows = std::vector<std::vector<std::string>>;

// The effect server over a bare kernel whose log the test reads; tables are written from rows
// into the test's own folder.
class BankTest : public vfxtest::WithEffectServer<kerneltest::KernelTest>
{
protected:
    // The base class goes first because the log handler is set on the kernel it provides. What is
    // logged while the base sets up is therefore not in the captured text.
    void SetUp() override
    {
        WithEffectServer::SetUp();
        this->ks->SetLogHandler(&this->log);
        this->dir = testenv::MakeTempDir("vfxbank");
    }
    void TearDown() override
    {
        // The log is a member of this class and is destroyed before the members of the base
        // classes, so the kernel has to let go of the pointer here.
        this->ks->SetLogHandler(nullptr);
        WithEffectServer::TearDown();
    }
    // a spreadsheet of one worksheet holding the rows (the first one the titles)
    std::string WriteTable(const Rows& rows)
    {
        // Cell text goes into the XML as it is, without escaping, so a row must not contain
        // characters such as & or <. Empty rows give a table with no Row element at all, which is
        // how a table without a title row is made.
        std::string text = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                           "<Worksheet ss:Name=\"effects\"><Table>\n";
        for (const auto& row : rows)
        {
            text += "<Row>";
            for (const auto& cell : row)
            {
                text += "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>";
            }
            text += "</Row>\n";
        }
        text += "</Table></Worksheet></Workbook>\n";
        // The counter goes up before it is used, so the files are effects1.xml, effects2.xml and
        // so on, and a second table in one test does not overwrite the first.
        const std::string path = this->dir + "/effects" + std::to_string(++this->tables) + ".xml";
        // An ASSERT macro needs a function that returns void; in this one, which returns the path,
        // a failed write can only be recorded with EXPECT.
        EXPECT_TRUE(testenv::WriteFile(path, text));
        return path;
    }
    // Must not be called while the server has a bank, as loading then fails an assertion. The bank
    // belongs to the server, so the returned pointer is not for use after Close.
    VFX::Bank* Load(const Rows& rows)
    {
        this->server->LoadEffectBank(this->WriteTable(rows).c_str());
        return this->server->GetEffectBank();
    }
    // Lists the names by index, so that one comparison checks which templates exist and also their
    // order.
    static std::vector<std::string> Names(const VFX::Bank* bank)
    {
        std::vector<std::string> names;
        for (int i = 0; i < bank->GetNumEffects(); i++)
        {
            names.push_back(bank->GetEffectAt(i)->GetName().Get());
        }
        return names;
    }

    testenv::CapturingLog log;
    std::string dir;
    int tables = 0;
};

TEST_F(BankTest, RowsBecomeTemplatesInTableOrder)
{
    VFX::Bank* bank = this->Load({{"Name", "File", "Timeout", "Hotspot"},
                                  {"spark", "fx/spark", "1.5", "0.25"},
                                  {"smoke", "fx/smoke", "3", ""},
                                  {"note", "", "", ""}});
    EXPECT_EQ((std::vector<std::string>{"spark", "smoke"}), Names(bank)) << "a row without a file defines nothing";
    VFX::GraphicsEffect* spark = bank->FindEffect("spark");
    ASSERT_NE(nullptr, spark);
    EXPECT_STREQ("fx/spark", spark->GetResourceName().Get());
    EXPECT_DOUBLE_EQ(1.5, spark->GetDuration());
    EXPECT_DOUBLE_EQ(0.25, spark->GetHotspot());
    // The smoke row leaves its Hotspot cell empty, which counts as 0 and is not reported.
    EXPECT_DOUBLE_EQ(0.0, bank->FindEffect("smoke")->GetHotspot());
    EXPECT_EQ(nullptr, bank->FindEffect("Spark")) << "names match exactly";
    // The note row is passed over silently: a complaint about it would have the word "row" in its
    // text, as the messages for bad rows do.
    EXPECT_FALSE(this->log.Contains("row")) << this->log.text;
}

// Columns are found by their titles, wherever they stand; without "Hotspot" it is 0.
TEST_F(BankTest, ColumnsAreFoundByTitle)
{
    VFX::Bank* bank = this->Load({{"Timeout", "Comment", "File", "Name"}, {"2", "big", "fx/boom", "boom"}});
    ASSERT_EQ(1, bank->GetNumEffects());
    EXPECT_STREQ("fx/boom", bank->GetEffectAt(0)->GetResourceName().Get());
    EXPECT_DOUBLE_EQ(2.0, bank->GetEffectAt(0)->GetDuration());
    EXPECT_DOUBLE_EQ(0.0, bank->GetEffectAt(0)->GetHotspot());
}

// Reported row numbers count the title row as row 1. The first data row is thus row 2, and the
// second "good", the sixth data row, is row 7.
TEST_F(BankTest, BadRowsAreReportedWithTheirRowAndSkipped)
{
    VFX::Bank* bank = this->Load({{"Name", "File", "Timeout"},
                                  {"", "fx/a", "1"},
                                  {"zero", "fx/b", "0"},
                                  {"negative", "fx/c", "-2"},
                                  {"words", "fx/d", "long"},
                                  {"good", "fx/e", "1"},
                                  {"good", "fx/f", "2"}});
    EXPECT_EQ((std::vector<std::string>{"good"}), Names(bank));
    EXPECT_STREQ("fx/e", bank->FindEffect("good")->GetResourceName().Get()) << "the first of a name stays";
    for (const char* part : {"row 2: no Name", "row 3: effect 'zero'", "row 4: effect 'negative'",
                             "row 5: effect 'words' has the Timeout 'long'", "row 7:"})
    {
        EXPECT_TRUE(this->log.Contains(part)) << part << "\n" << this->log.text;
    }
    // A repeated name in a table is only logged and loading goes on, whereas adding an existing
    // name directly through AddGraphicsEffect is fatal.
    EXPECT_TRUE(this->log.Contains("Effect exists already: good")) << this->log.text;
}

TEST_F(BankTest, ATableWithoutTheRequiredColumnsLoadsNothing)
{
    // The first table has a title row but no Timeout column, the second has no row at all; each
    // has a message of its own.
    for (const Rows& rows : {Rows{{"Name", "File"}, {"a", "fx/a"}}, Rows{}})
    {
        // The bank of the previous round has to go before the next load. The fixture hands over an
        // open server, so closing is allowed in the first round too.
        this->server->Close();
        this->server->Open();
        VFX::Bank* bank = this->Load(rows);
        EXPECT_EQ(0, bank->GetNumEffects());
    }
    // The log is not cleared between the rounds, so both messages can be looked for after the
    // loop.
    EXPECT_TRUE(this->log.Contains("lacks one of the columns")) << this->log.text;
    EXPECT_TRUE(this->log.Contains("has no table with a title row")) << this->log.text;
}

TEST_F(BankTest, EffectsAreCopiesOfTheirTemplate)
{
    this->Load({{"Name", "File", "Timeout", "Hotspot"}, {"spark", "fx/spark", "1.5", "0.25"}});
    matrix44 at;
    at.set_translation(vector3(1.0f, 2.0f, 3.0f));
    Ptr<VFX::GraphicsEffect> a = this->server->CreateEffect("spark", at);
    Ptr<VFX::GraphicsEffect> b = this->server->CreateEffect("spark", matrix44());
    ASSERT_TRUE(a.isvalid() && b.isvalid());
    // Two effects made from one template are separate objects, and neither is the template itself,
    // so changing or finishing one leaves the others alone.
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), this->server->FindEffect("spark"));
    EXPECT_STREQ("spark", a->GetName().Get());
    EXPECT_STREQ("fx/spark", a->GetResourceName().Get());
    EXPECT_DOUBLE_EQ(1.5, a->GetDuration());
    EXPECT_DOUBLE_EQ(0.25, a->GetHotspot());
    EXPECT_EQ(vector3(1.0f, 2.0f, 3.0f), a->GetLocalTransform().translation());
    EXPECT_EQ(0, this->server->GetNumEffects()) << "created, not attached";
    // An unknown name gives null and is not fatal, unlike the empty name in
    // ContractViolationsAreFatal.
    EXPECT_EQ(nullptr, this->server->CreateEffect("nothing", at));
}

TEST_F(BankTest, ClosingTheServerDropsTheBank)
{
    this->Load({{"Name", "File", "Timeout"}, {"spark", "fx/spark", "1"}});
    this->server->Close();
    EXPECT_EQ(nullptr, this->server->GetEffectBank());
    this->server->Open();
    // Looking up an effect while the server has no bank gives null, even for a name that the
    // dropped bank knew.
    EXPECT_EQ(nullptr, this->server->FindEffect("spark"));
    this->Load({{"Name", "File", "Timeout"}, {"smoke", "fx/smoke", "1"}});
    EXPECT_NE(nullptr, this->server->FindEffect("smoke")) << "a new bank after reopening";
}

TEST_F(BankTest, ContractViolationsAreFatal)
{
    // The table must be loaded first: the second load is refused only because a bank exists, and
    // "spark" counts as a duplicate only because this table defines it. The expected patterns
    // repeat the asserted expression and its source file, so rewording an assertion there means
    // changing it here.
    this->Load({{"Name", "File", "Timeout"}, {"spark", "fx/spark", "1"}});
    VFX::Bank* bank = this->server->GetEffectBank();
    EXPECT_ENGINE_DEATH(this->server->LoadEffectBank("other.xml"),
                        testenv::AssertionRegex("!this->effectBank.isvalid()", "vfx/server.cc"));
    EXPECT_ENGINE_DEATH(bank->AddGraphicsEffect("", "fx/a", 1.0, 0.0),
                        testenv::AssertionRegex("effectName.IsValid()", "vfx/bank.cc"));
    EXPECT_ENGINE_DEATH(bank->AddGraphicsEffect("a", "fx/a", 0.0, 0.0),
                        testenv::AssertionRegex("duration > 0.0", "vfx/bank.cc"));
    EXPECT_ENGINE_DEATH(bank->AddGraphicsEffect("spark", "fx/a", 1.0, 0.0),
                        testenv::EscapeRegex("Bank::AddGraphicsEffect: Effect exists already: spark"));
    EXPECT_ENGINE_DEATH(bank->FindEffect(""), testenv::AssertionRegex("name.IsValid()", "vfx/bank.cc"));
    EXPECT_ENGINE_DEATH(bank->CreateEffect("", matrix44()),
                        testenv::AssertionRegex("templateEffectName.IsValid()", "vfx/bank.cc"));
}

TEST_F(BankTest, AnUnreadableTableIsFatal)
{
    // The temporary folder holds only the tables a test writes, so this file does not exist. The
    // message is required to name it.
    EXPECT_ENGINE_DEATH(this->server->LoadEffectBank((this->dir + "/missing.xml").c_str()),
                        testenv::EscapeRegex("missing.xml"));
}

// The sample world's table, read from the built data folder as the game reads it.
TEST_F(BankTest, TheSampleTableHasTheBellFlashTheDustPuffAndTheShake)
{
    // With this assign, data:tables/effects.xml is read from the data folder below the build's
    // data directory.
    zFileServer2::Instance()->SetAssign("data", BRINHOLT_DATA_DIR "/data/");
    this->server->LoadEffectBank("data:tables/effects.xml");
    VFX::Bank* bank = this->server->GetEffectBank();
    for (const char* name : {"bell_flash", "dust_puff", "bell_shake"})
    {
        VFX::GraphicsEffect* effect = bank->FindEffect(name);
        ASSERT_NE(nullptr, effect) << name;
        EXPECT_GT(effect->GetDuration(), 0.0) << name;
        // A resource name is a path relative to export/gfxlib without its extension. Checking that
        // the file exists catches a table row whose graphics object was renamed or never built.
        const std::string object =
            std::string(BRINHOLT_DATA_DIR) + "/export/gfxlib/" + effect->GetResourceName().Get() + ".z2";
        EXPECT_TRUE(std::filesystem::exists(object)) << name << ": " << object;
    }
    EXPECT_FALSE(this->log.Contains("VFX::Bank")) << this->log.text;
}
}
