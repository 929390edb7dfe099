/*
 * Pins the binary script format down byte by byte, from both sides. The free helpers put together
 * the expected bytes by hand, Save turns a node into a file and reads it back raw, and RunBytes
 * feeds hand-made or cut bytes to the server with /t/target as the working object. Writing tests
 * compare whole files, so a stray byte anywhere fails them. Reading tests look at the state left
 * in the target and at the captured log.
 */
#include "script/zbinscriptserver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "corvane2/script/scriptfixture.h"
#include "kernel/zcmdproto.h"

using scripttest::CaptureOutput;
using scripttest::ScriptTest;
using scripttest::TestNode;

namespace
{
// Low byte first, whatever the host's byte order: Int(0x01020304) gives 04 03 02 01. The brace
// list keeps zero bytes, which a string built from a plain C string would lose.
std::string Int(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string Short(int v)
{
    return std::string{char(v), char(v >> 8)};
}

// The length counts the characters only and no terminator follows them: Str("c") is 01 00 63.
std::string Str(const std::string& s)
{
    return Short(int(s.size())) + s;
}

std::string BinaryHeader(const char* className)
{
    return "0BOZ" + Str(std::string("$parser:zbinscriptserver$ $class:") + className + "$");
}

// the blocks of TestNode::SaveCmds for a node with i, f and b only
std::string NodeCmds(int i, float f, bool b)
{
    uint32_t bits;
    // Copies the bit pattern instead of converting the number, so 0.5f becomes 0x3F000000 and not
    // 0.
    memcpy(&bits, &f, 4);
    // Each block is a four-byte id, a two-byte count of the argument bytes and the arguments. The
    // three blocks take 10 + 10 + 7 = 27 bytes.
    return Int(FourCC("SINT")) + Short(4) + Int(uint32_t(i)) + Int(FourCC("SFLT")) + Short(4) +
           Int(bits) + Int(FourCC("SBOL")) + Short(1) + std::string(1, b ? 1 : 0);
}

class BinScriptTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Comes before the lookup, which expects the binary server as a child of the persist
        // server.
        this->ks->GetPersistServer()->SetSaverClass("zbinscriptserver");
        this->bin = static_cast<zBinScriptServer*>(this->ks->Lookup("/sys/servers/persist/zbinscriptserver"));
        ASSERT_NE(nullptr, this->bin);
        this->target = this->Node("/t/target");
    }

    std::string Save(zRoot* obj)
    {
        const std::string path = this->Path("obj.z2");
        obj->SaveAs(path.c_str());
        return testenv::ReadFile(path);
    }

    // runs bytes as a file in /t/target; false when the server reports failure
    bool RunBytes(const std::string& bytes, std::string* log = nullptr)
    {
        const std::string path = this->Path("run.z2");
        EXPECT_TRUE(testenv::WriteFile(path, bytes));
        // Commands ahead of any "_new" act on the working object, so this is what makes the target
        // receive them.
        this->ks->SetCwd(this->target);
        bool ok = false;
        const std::string out = CaptureOutput([&] {
            zString result;
            ok = this->bin->RunScript(path.c_str(), result);
        });
        if (log)
        {
            *log = out;
        }
        this->ks->SetCwd(nullptr);
        return ok;
    }

    zBinScriptServer* bin = nullptr;
    TestNode* target = nullptr;
};
}

TEST_F(BinScriptTest, ARootWithoutChildrenGivesMagicHeaderAndItsCommandsOnly)
{
    TestNode* node = this->Node("/t/n");
    node->i = 3;
    node->f = 0.5f;
    node->b = true;
    EXPECT_EQ(BinaryHeader("ztestnode") + NodeCmds(3, 0.5f, true), this->Save(node));
}

TEST_F(BinScriptTest, AStringArgumentCountsItsLengthPlusTwo)
{
    TestNode* node = this->Node("/t/n");
    node->str = "abc";
    node->hasStr = true;
    // The count covers the two length bytes and the three characters, 5 in all; with the id and
    // the count itself the block has 4 + 2 + 5 = 11 bytes.
    const std::string block = Int(FourCC("SSTR")) + Short(5) + Short(3) + "abc";
    EXPECT_EQ(11u, block.size());
    EXPECT_EQ(BinaryHeader("ztestnode") + NodeCmds(0, 0.0f, false) + block, this->Save(node));
}

TEST_F(BinScriptTest, ANullObjectArgumentIsWrittenAsNullAndCountsSix)
{
    TestNode* node = this->Node("/t/n");
    node->hasObj = true;
    const std::string block = Int(FourCC("SOBJ")) + Short(6) + Str("null");
    EXPECT_EQ(BinaryHeader("ztestnode") + NodeCmds(0, 0.0f, false) + block, this->Save(node));
}

TEST_F(BinScriptTest, ChildBlocksNestBetweenNewAndSelectBack)
{
    TestNode* root = this->Node("/t/r");
    this->Node("/t/r/c");
    this->Node("/t/r/c/g");
    // "_new" and "_sel" carry no byte count, unlike the commands of a class. Each child ends with
    // a select of "..", while the root has none, so the two selects at the end close g and then c.
    const std::string expected = BinaryHeader("ztestnode") + NodeCmds(0, 0, false) + Int(FourCC("_new")) +
                                 Str("ztestnode") + Str("c") + NodeCmds(0, 0, false) +
                                 Int(FourCC("_new")) + Str("ztestnode") + Str("g") +
                                 NodeCmds(0, 0, false) + Int(FourCC("_sel")) + Str("..") +
                                 Int(FourCC("_sel")) + Str("..");
    EXPECT_EQ(expected, this->Save(root));
}

TEST_F(BinScriptTest, ACommandTheClassDoesNotHaveIsSkippedByItsByteCount)
{
    // The second unknown command ends exactly at the end of the file, so skipping its two bytes
    // must still count as success.
    const std::string bytes = BinaryHeader("ztestnode") + Int(FourCC("XXXX")) + Short(3) + "abc" +
                              NodeCmds(5, 1.0f, true) + Int(FourCC("YYYY")) + Short(2) + "zz";
    EXPECT_TRUE(this->RunBytes(bytes));
    EXPECT_EQ(5, this->target->i);
    EXPECT_TRUE(this->target->b);
}

TEST_F(BinScriptTest, AnEmptyFileOrAnotherMagicRunsNothing)
{
    // In the third row valid commands follow the wrong magic, so i would become 5 if they ran. The
    // last row promises 40 header characters and holds 5.
    const std::string rows[] = {"", "0BO", "ZOB0" + Str("$parser:zbinscriptserver$") + NodeCmds(5, 1, true),
                                "0BOZ", "0BOZ" + Short(40) + "short"};
    for (const std::string& bytes : rows)
    {
        SCOPED_TRACE(bytes.size());
        std::string log;
        EXPECT_FALSE(this->RunBytes(bytes, &log));
        EXPECT_NE(std::string::npos, log.find("not a ZOB0 file!")) << log;
        EXPECT_EQ(0, this->target->i);
    }
    std::string log;
    this->RunBytes("ZOB0" + Str("x"), &log);
    EXPECT_NE(std::string::npos, log.find("not a binary Corvane persistent object file!")) << log;
}

TEST_F(BinScriptTest, ATruncatedFileStopsWithAnErrorAndNeverReadsPastItsEnd)
{
    TestNode* root = this->Node("/t/r");
    root->str = "some text";
    root->hasStr = true;
    this->Node("/t/r/c")->i = 4;
    const std::string full = this->Save(root);
    const size_t headerSize = BinaryHeader("ztestnode").size();
    for (size_t cut = headerSize; cut < full.size(); cut++)
    {
        SCOPED_TRACE(cut);
        // Children made by the previous cut would otherwise still be there when the next run
        // creates them again.
        while (zRoot* child = this->target->GetHead())
        {
            child->Release();
        }
        std::string log;
        const bool ok = this->RunBytes(full.substr(0, cut), &log);
        // A cut between two blocks leaves a shorter file that can be valid, so success is allowed
        // and only a failure must name the damage.
        if (!ok)
        {
            EXPECT_NE(std::string::npos, log.find("is damaged at byte")) << log;
        }
    }
    EXPECT_TRUE(this->RunBytes(full));
}

TEST_F(BinScriptTest, AnEmptyStringAtTheVeryEndIsRead)
{
    this->target->str = "before";
    // The count of 2 covers just the length field, so the text starts and ends at the end of the
    // file.
    const std::string bytes = BinaryHeader("ztestnode") + Int(FourCC("SSTR")) + Short(2) + Short(0);
    EXPECT_TRUE(this->RunBytes(bytes));
    EXPECT_TRUE(this->target->hasStr);
    EXPECT_STREQ("", this->target->str.Get());
}

TEST_F(BinScriptTest, ACommandWhoseArgumentsExceedTheFormatIsNotWritten)
{
    TestNode* node = this->Node("/t/n");
    // With its length field the argument takes 40002 bytes, more than the 32767 a signed two-byte
    // count can hold. The whole block is then left out and the file stays readable.
    node->str = std::string(40000, 'x').c_str();
    node->hasStr = true;
    std::string bytes;
    const std::string log = CaptureOutput([&] { bytes = this->Save(node); });
    EXPECT_EQ(BinaryHeader("ztestnode") + NodeCmds(0, 0.0f, false), bytes);
    EXPECT_NE(std::string::npos, log.find("not written")) << log;
}

TEST_F(BinScriptTest, AnObjectArgumentIsReadBackByItsPath)
{
    TestNode* node = this->Node("/t/n");
    node->obj = this->target;
    node->hasObj = true;
    const std::string bytes = this->Save(node);
    EXPECT_TRUE(this->RunBytes(bytes));
    // The saved path leads to the very node that runs the file, so the target ends up referring to
    // itself.
    EXPECT_EQ(this->target, this->target->obj);
}

TEST_F(BinScriptTest, TheCloneCommandOnTheObjectBeingLoadedCopiesItOnce)
{
    // the copy lands in the working object, which is the object being loaded itself
    const std::string bytes = BinaryHeader("ztestnode") + Int(FourCC("CLON")) + Short(6) + Str("copy");
    EXPECT_TRUE(this->RunBytes(bytes));
    zRoot* copy = this->target->Find("copy");
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("ztestnode", copy->GetClass()->GetName());
    EXPECT_EQ(nullptr, copy->GetHead()) << "the copy holds no copy of itself";
    EXPECT_EQ(copy, this->target->GetHead());
    EXPECT_EQ(nullptr, copy->GetSucc());
}
