/*
 * Runs the preference server against the platform's preference store and checks the typed reads,
 * the text that is really stored and the script commands. A server needs its company and
 * application names first, then Open, and may be read and written until Close. The fixture does
 * the first steps, and Stored reads the same store through a key of its own, so a write and its
 * matching read cannot hide a shared mistake in the text form.
 */
#include "misc/zwin32prefserver.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "kernel/zkernelserver.h"
#include "platform/sys/prefstore.h"
#include "support/testenv.h"

namespace
{
// A kernel with the pref server at its place, named after the test so no two tests share a key.
class PrefServerTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        this->pref = static_cast<zPrefServer*>(this->ks->New("zwin32prefserver", "/sys/servers/pref"));
        // Both names have to be set before Open, since together they select where the values are
        // kept.
        this->pref->SetCompanyName("Brinholt Tests");
        this->pref->SetApplicationName(testing::UnitTest::GetInstance()->current_test_info()->name());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // closed store.
        ASSERT_TRUE(this->pref->Open());
    }

    // the stored text of the key, as the file holds it
    std::string Stored(const char* key)
    {
        platform::PrefKey file;
        EXPECT_TRUE(file.Open(this->pref->GetCompanyName().Get(), this->pref->GetApplicationName().Get()));
        // Preset, so a failed comparison shows this text if GetValue writes nothing.
        std::string value = "<none>";
        file.GetValue(key, value);
        return value;
    }

    zPrefServer* pref = nullptr;
};
}

TEST_F(PrefServerTest, TheServerIsTheSingletonAtItsPath)
{
    EXPECT_EQ(this->pref, zPrefServer::Instance());
    EXPECT_EQ(this->pref, this->ks->Lookup("/sys/servers/pref"));
    EXPECT_TRUE(this->pref->IsA("zprefserver"));
    EXPECT_TRUE(this->pref->IsOpen());
}

TEST_F(PrefServerTest, ValuesAreStoredInTheirTextForms)
{
    EXPECT_TRUE(this->pref->WriteFloat("Volume", 0.5f));
    EXPECT_TRUE(this->pref->WriteBool("Hotspots", true));
    EXPECT_TRUE(this->pref->WriteInt("Width", -1024));
    EXPECT_TRUE(this->pref->WriteVector3("Pos", vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(this->pref->WriteVector4("Color", vector4(0.25f, 0.5f, 0.75f, 1.0f)));
    // Floats are stored with six decimals, and vectors as such numbers joined by commas without
    // spaces.
    EXPECT_EQ("0.500000", this->Stored("Volume"));
    EXPECT_EQ("true", this->Stored("Hotspots"));
    EXPECT_EQ("-1024", this->Stored("Width"));
    EXPECT_EQ("1.000000,2.000000,3.000000", this->Stored("Pos"));
    EXPECT_EQ("0.250000,0.500000,0.750000,1.000000", this->Stored("Color"));

    EXPECT_FLOAT_EQ(0.5f, this->pref->ReadFloat("Volume"));
    EXPECT_TRUE(this->pref->ReadBool("Hotspots"));
    EXPECT_EQ(-1024, this->pref->ReadInt("Width"));
    // Exact comparison works here because these values survive the six decimals without loss.
    EXPECT_EQ(vector3(1.0f, 2.0f, 3.0f), this->pref->ReadVector3("Pos"));
    EXPECT_EQ(vector4(0.25f, 0.5f, 0.75f, 1.0f), this->pref->ReadVector4("Color"));
}

TEST_F(PrefServerTest, OnlyLowerCaseTrueReadsAsTrue)
{
    // Written as plain strings to get forms into the store that WriteBool does not produce.
    this->pref->WriteString("Upper", "TRUE");
    this->pref->WriteString("One", "1");
    EXPECT_FALSE(this->pref->ReadBool("Upper"));
    EXPECT_FALSE(this->pref->ReadBool("One"));
}

TEST_F(PrefServerTest, AMissingValueReadsAsZeroAndIsToldApartFromAStoredZero)
{
    // ReadInt gives 0 for both keys, so KeyExists is what tells a stored zero from a missing
    // value.
    this->pref->WriteInt("Zero", 0);
    EXPECT_EQ(0, this->pref->ReadInt("Missing"));
    EXPECT_FALSE(this->pref->KeyExists("Missing"));
    EXPECT_TRUE(this->pref->KeyExists("Zero"));
    EXPECT_STREQ("", this->pref->ReadString("Missing").Get());
    EXPECT_EQ(vector3(0.0f, 0.0f, 0.0f), this->pref->ReadVector3("Missing"));
}

TEST_F(PrefServerTest, AVectorOfAnotherCountReadsAsZeroWithAMessage)
{
    this->pref->WriteString("Two", "1,2");
    this->pref->WriteString("Five", "1,2,3,4,5");
    // Starting from 9 proves that the zeros come from the read. A wrong count is not filled in
    // partly either: "1,2" gives (0,0,0) and not (1,2,0).
    vector3 v3(9.0f, 9.0f, 9.0f);
    vector4 v4(9.0f, 9.0f, 9.0f, 9.0f);
    const std::string out = kerneltest::CaptureOutput([&] {
        v3 = this->pref->ReadVector3("Two");
        v4 = this->pref->ReadVector4("Five");
    });
    EXPECT_EQ(vector3(0.0f, 0.0f, 0.0f), v3);
    EXPECT_EQ(vector4(0.0f, 0.0f, 0.0f, 0.0f), v4);
    EXPECT_NE(std::string::npos, out.find("'Two' does not hold 3 comma-separated numbers")) << out;
}

TEST_F(PrefServerTest, LongTextsReadBackWhole)
{
    // The lengths lie just below 1024, at it and well above it. The same key is used each time, so
    // a longer text also has to replace a shorter one.
    for (int length : { 1023, 1024, 5000 })
    {
        SCOPED_TRACE(length);
        const std::string text(length, 'k');
        ASSERT_TRUE(this->pref->WriteString("Long", text.c_str()));
        EXPECT_EQ(text, this->pref->ReadString("Long").Get());
    }
}

TEST_F(PrefServerTest, ValuesSurviveTheServer)
{
    // A copy, because the name is needed after the first server has been released.
    const zString app = this->pref->GetApplicationName();
    this->pref->WriteInt("GraphicsSetting", 2);
    this->pref->Close();
    this->pref->Release();

    zPrefServer* again = static_cast<zPrefServer*>(this->ks->New("zwin32prefserver", "/sys/servers/pref"));
    // The new server knows nothing of the old one's names, so it needs the same pair again to
    // reach the same values.
    again->SetCompanyName("Brinholt Tests");
    again->SetApplicationName(app);
    ASSERT_TRUE(again->Open());
    EXPECT_EQ(2, again->ReadInt("GraphicsSetting"));
    // The fixture's pointer still referred to the released server.
    this->pref = again;
}

TEST_F(PrefServerTest, NamesThatCannotNameAFolderFailToOpen)
{
    // Open may not be called on an open server, so it is closed before the name changes. An
    // unusable name is an ordinary failure with a message, unlike an empty company name, which is
    // an assertion.
    this->pref->Close();
    this->pref->SetApplicationName("../../escape");
    const std::string out = kerneltest::CaptureOutput([&] { EXPECT_FALSE(this->pref->Open()); });
    EXPECT_FALSE(this->pref->IsOpen());
    EXPECT_NE(std::string::npos, out.find("zWin32PrefServer::Open(): cannot open the preferences")) << out;
}

TEST_F(PrefServerTest, ScriptCommandsWorkOnTheServer)
{
    // The first lambda fills in the arguments in the order of the prototype, key before numbers;
    // the second reads the results in their order.
    kerneltest::Call(this->pref, kerneltest::FindProto(this->pref, "writevector3"),
                     [](zCmd* cmd) {
                         cmd->In()->SetS("Cam");
                         cmd->In()->SetF(1.0f);
                         cmd->In()->SetF(2.0f);
                         cmd->In()->SetF(3.0f);
                     },
                     [](zCmd* cmd) { EXPECT_TRUE(cmd->Out()->GetB()); });
    kerneltest::Call(this->pref, kerneltest::FindProto(this->pref, "readvector3"),
                     [](zCmd* cmd) { cmd->In()->SetS("Cam"); },
                     [](zCmd* cmd) {
                         EXPECT_FLOAT_EQ(1.0f, cmd->Out()->GetF());
                         EXPECT_FLOAT_EQ(2.0f, cmd->Out()->GetF());
                         EXPECT_FLOAT_EQ(3.0f, cmd->Out()->GetF());
                     });
    kerneltest::Call(this->pref, kerneltest::FindProto(this->pref, "keyexists"),
                     [](zCmd* cmd) { cmd->In()->SetS("Nope"); },
                     [](zCmd* cmd) { EXPECT_FALSE(cmd->Out()->GetB()); });
    kerneltest::Call(this->pref, kerneltest::FindProto(this->pref, "getcompanyname"), [](zCmd*) {},
                     [](zCmd* cmd) { EXPECT_STREQ("Brinholt Tests", cmd->Out()->GetS()); });
    // Ties each four-character id to its prototype, in which the letters before the name are the
    // results and those after it the arguments: "fff_readvector3_s" takes a string and returns
    // three floats.
    const struct
    {
        const char* name;
        // Four characters and the terminating zero.
        char fourcc[5];
    } commands[] = {
        { "v_setcompanyname_s", "SCPN" }, { "s_getcompanyname_v", "GCPN" }, { "v_setapplicationname_s", "SAPN" },
        { "s_getapplicationname_v", "GAPN" }, { "b_open_v", "OPEN" }, { "v_close_v", "CLOS" },
        { "b_isopen_v", "ISOP" }, { "b_keyexists_s", "KEXT" }, { "b_writestring_ss", "WSTR" },
        { "b_writeint_si", "WINT" }, { "b_writefloat_sf", "WFLT" }, { "b_writebool_sb", "WBOL" },
        { "b_writevector4_sffff", "WVC4" }, { "b_writevector3_sfff", "WVC3" }, { "s_readstring_s", "RSTR" },
        { "i_readint_s", "RINT" }, { "f_readfloat_s", "RFLT" }, { "b_readbool_s", "RBOL" },
        { "ffff_readvector4_s", "RVC4" }, { "fff_readvector3_s", "RVC3" },
    };
    for (const auto& c : commands)
    {
        SCOPED_TRACE(c.name);
        zCmdProto* proto = this->pref->GetClass()->FindCmdById(FourCC(c.fourcc));
        // Fatal, because the next line uses the pointer.
        ASSERT_NE(nullptr, proto);
        EXPECT_STREQ(c.name, proto->GetProtoDef());
    }
}

using PrefServerDeathTest = PrefServerTest;

TEST_F(PrefServerDeathTest, UsingTheStoreOutsideItsContractIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(this->pref->Open(), "expression: 0 == this->rootKey");
    EXPECT_ENGINE_DEATH(this->pref->WriteInt("", 1), "expression: !key.IsEmpty\\(\\)");
    // From here on the store is closed, so the reads and the second Close meet the assertions for
    // a missing key handle or a server that is not open.
    this->pref->Close();
    EXPECT_ENGINE_DEATH(this->pref->Close(), "expression: this->isOpen");
    EXPECT_ENGINE_DEATH(this->pref->ReadInt("a"), "expression: 0 != rootKey");
    EXPECT_ENGINE_DEATH(this->pref->KeyExists("a"), "expression: 0 != this->rootKey");
    // The server is still closed, so the assertion about the name is the one that fires and not
    // the one against opening twice.
    this->pref->SetCompanyName("");
    EXPECT_ENGINE_DEATH(this->pref->Open(), "expression: !this->GetCompanyName\\(\\).IsEmpty\\(\\)");
}
