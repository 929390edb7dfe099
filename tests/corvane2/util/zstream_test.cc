/*
 * Exercises zStream, which reads and writes XML through a cursor standing on one current element.
 * The tests without files parse text in memory with OpenString, either a shared profile document
 * or a single element built around one attribute value. The file tests write elements with
 * BeginNode, the Set calls and EndNode, close the stream, and then check the result as raw text,
 * through a second stream, or both. Fatal errors and broken calling contracts are checked as
 * engine deaths, most of them by the message they print.
 */
#include "util/zstream.h"

#include <gtest/gtest.h>

#include "corvane2/kernel/kernelfixture.h"
#include "file/zfileserver2.h"
#include "support/testenv.h"

namespace
{
// The cursor tests count on this shape. The root has five children, three of them Entry elements
// numbered in document order, and the Other between the first two shows that a search by name
// passes over siblings of another name. Only the element a has children of its own, b and c, which
// serve the relative paths.
const char* const ProfileText = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<Profile ScreenWidth=\"1024\" Name=\"Keeper\">\n"
                                "  <a><b id=\"ab\"/><c/></a>\n"
                                "  <Entry n=\"1\"/><Other/><Entry n=\"2\"/><Entry n=\"3\"/>\n"
                                "</Profile>\n";

// Files are found through the kernel's file server.
class StreamFileTest : public kerneltest::KernelTest
{
};
using StreamFileDeathTest = StreamFileTest;

// A stream over the profile text, open in String mode with "/Profile" current.
class StreamTest : public testing::Test
{
protected:
    // A fatal assertion in SetUp keeps gtest from running the test body, so the tests can use the
    // cursor at once without checking that the text was parsed.
    void SetUp() override
    {
        this->stream.SetFilename("profile.xml");
        ASSERT_TRUE(this->stream.OpenString(ProfileText));
    }

    zStream stream;
};

// A stream over one element holding the attribute v with the given text.
struct ValueStream
{
    // A constructor cannot use the ASSERT macros, because they return from the function they stand
    // in. A failed parse is therefore only recorded here, and the test goes on.
    explicit ValueStream(const std::string& value) : stream("value.xml")
    {
        // The value is pasted in unescaped, so a double quote, an ampersand or a less-than sign in
        // it would change or break the document.
        const std::string xml = "<V v=\"" + value + "\"/>";
        EXPECT_TRUE(this->stream.OpenString(xml.c_str()));
    }
    zStream stream;
};
}

//------------------------------------------------------------------------------
//  Values
//------------------------------------------------------------------------------
TEST(StreamValueTest, BoolsReadTrueOnlyForOneAndTrue)
{
    // The comparison is exact and lower case. Words that mean nothing here read as false rather
    // than being an error, while zString::AsBool is fatal for a word it does not know, "1" among
    // them.
    const struct
    {
        const char* text;
        bool value;
    } rows[] = { { "1", true }, { "true", true }, { "True", false }, { "yes", false },
                 { "0", false }, { "", false }, { "false", false } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        ValueStream v(row.text);
        EXPECT_EQ(row.value, v.stream.GetBool("v"));
    }
}

TEST(StreamValueTest, NumbersAndVectorsAreReadByTheTextConversions)
{
    // The temporary ValueStream lives until the end of the whole statement, so its stream is still
    // there while the attribute is read. Digits are taken up to the first character that does not
    // fit, which makes 12 out of 12abc, and a text without leading digits gives 0.
    EXPECT_EQ(12, ValueStream("12abc").stream.GetInt("v"));
    EXPECT_EQ(0, ValueStream("abc").stream.GetInt("v"));
    EXPECT_EQ(-7, ValueStream("  -7").stream.GetInt("v"));
    EXPECT_FLOAT_EQ(0.25f, ValueStream("0.25").stream.GetFloat("v"));
    // The vector is copied into a local because the temporary stream is gone after this statement.
    // Blanks around a comma add no further value: "1, 2 ,3" is three numbers.
    const vector3 v3 = ValueStream("1, 2 ,3").stream.GetVector3("v");
    EXPECT_EQ(vector3(1.0f, 2.0f, 3.0f), v3);
    const vector4 v4 = ValueStream("1.5,2\t3 4").stream.GetVector4("v");
    EXPECT_EQ(vector4(1.5f, 2.0f, 3.0f, 4.0f), v4);
}

TEST(StreamValueTest, ValuesAreWrittenInTheirTextForms)
{
    // The attribute v exists already, so setting it at the end shows that a value is replaced. The
    // other names are new and are added by their first Set call.
    ValueStream v("old");
    v.stream.SetFloat("f", 1.0f);
    v.stream.SetFloat("half", 0.5f);
    v.stream.SetInt("i", -3);
    v.stream.SetBool("yes", true);
    v.stream.SetBool("no", false);
    v.stream.SetString("v", "new");
    // Reading back with GetString compares the stored characters themselves. GetFloat would also
    // accept a shorter form such as 1.0 and would not notice a change in the number of decimals.
    EXPECT_STREQ("1.000000", v.stream.GetString("f").Get());
    EXPECT_STREQ("0.500000", v.stream.GetString("half").Get());
    EXPECT_STREQ("-3", v.stream.GetString("i").Get());
    EXPECT_STREQ("true", v.stream.GetString("yes").Get());
    EXPECT_STREQ("false", v.stream.GetString("no").Get());
    EXPECT_STREQ("new", v.stream.GetString("v").Get());
}

//------------------------------------------------------------------------------
//  Cursor
//------------------------------------------------------------------------------
TEST_F(StreamTest, TheRootElementIsCurrentAfterOpening)
{
    EXPECT_STREQ("Profile", this->stream.GetCurrentNodeName().Get());
    EXPECT_EQ(1024, this->stream.GetInt("ScreenWidth"));
    EXPECT_TRUE(this->stream.HasAttr("Name"));
    // Attribute names are matched with their letter case.
    EXPECT_FALSE(this->stream.HasAttr("name"));
}

TEST_F(StreamTest, PathsAreAbsoluteOrRelativeWithDotsAsInFolders)
{
    const struct
    {
        const char* from;
        const char* path;
        const char* expected;  // the current node's name afterwards
    } rows[] = {
        { "/Profile/a/c", "/Profile", "Profile" },
        { "/Profile", "a/b", "b" },
        { "/Profile", "a/./b", "b" },
        { "/Profile", "a//b", "b" },
        { "/Profile/a", "b/..", "a" },
        { "/Profile/a/b", "../c", "c" },
        { "/Profile/a", ".", "a" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.from) + " then " + row.path);
        // The absolute path puts the cursor in a known place first, so no row depends on where the
        // one before it ended. In the row from /Profile/a/b, the path ../c goes up to a and then
        // down to c.
        this->stream.SetToNode(row.from);
        this->stream.SetToNode(row.path);
        EXPECT_STREQ(row.expected, this->stream.GetCurrentNodeName().Get());
    }
    // HasNode takes the same paths but answers false for a missing node, where SetToNode is fatal.
    // It is the call to make first when a node may be absent.
    EXPECT_TRUE(this->stream.HasNode("/Profile/a/b"));
    EXPECT_FALSE(this->stream.HasNode("/Profile/a/x"));
    EXPECT_FALSE(this->stream.HasNode("/profile"));
}

TEST_F(StreamTest, ALoopOverChildrenEndsOnTheParent)
{
    std::string seen;
    // SetToFirstChild goes down into the first match and SetToNextChild moves on from there. When
    // no match is left, SetToNextChild returns false and steps up to the parent, so a SetToParent
    // after the loop would climb one level too far.
    ASSERT_TRUE(this->stream.SetToFirstChild("Entry"));
    do
    {
        seen += this->stream.GetString("n").Get();
    } while (this->stream.SetToNextChild("Entry"));
    EXPECT_EQ("123", seen);
    EXPECT_STREQ("Profile", this->stream.GetCurrentNodeName().Get());

    int count = 0;
    // This loop can start straight away because the one above left the cursor on Profile. It
    // counts a, Entry, Other, Entry and Entry, but not b and c, which lie one level deeper.
    ASSERT_TRUE(this->stream.SetToFirstChild(""));
    do
    {
        count++;
    } while (this->stream.SetToNextChild(""));
    EXPECT_EQ(5, count) << "an empty name stands for any child";
}

TEST_F(StreamTest, AFirstChildThatIsMissingLeavesTheCursor)
{
    // The element b has no children, so both searches fail. A failed SetToFirstChild stays where
    // it is, unlike a failed SetToNextChild, which moves to the parent.
    this->stream.SetToNode("/Profile/a/b");
    EXPECT_FALSE(this->stream.SetToFirstChild(""));
    EXPECT_STREQ("b", this->stream.GetCurrentNodeName().Get());
    EXPECT_FALSE(this->stream.SetToFirstChild("Nothing"));
    EXPECT_STREQ("b", this->stream.GetCurrentNodeName().Get());
}

TEST_F(StreamTest, TheParentOfTheRootElementIsNoNode)
{
    // Stepping up from the root element also reports success, so the result cannot be used to
    // notice the top of the document. Absolute paths still work from there and lead back into the
    // tree.
    EXPECT_TRUE(this->stream.SetToParent());
    EXPECT_TRUE(this->stream.HasNode("/Profile"));
    this->stream.SetToNode("/Profile/a");
    EXPECT_TRUE(this->stream.SetToParent());
    EXPECT_STREQ("Profile", this->stream.GetCurrentNodeName().Get());
}

TEST(StreamDeathTest, PathsAboveTheRootAndMissingNodesAreFatal)
{
    // The cursor starts on Profile, so a single pair of dots is already too much, and a/../.. goes
    // down to a, back to Profile and then past it. The messages are regular expressions, hence the
    // escaped dots and brackets.
    const struct
    {
        const char* path;
        const char* message;
    } rows[] = {
        { "..", "zStream::FindNode\\(\\.\\.\\): path points above root node!" },
        { "/..", "zStream::FindNode\\(/\\.\\.\\): path points above root node!" },
        { "a/../..", "path points above root node!" },
        { "/Profile/none", "zStream::SetToNode\\(/Profile/none\\): node not found!" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.path);
        zStream stream("profile.xml");
        ASSERT_TRUE(stream.OpenString(ProfileText));
        EXPECT_ENGINE_DEATH(stream.SetToNode(row.path), row.message);
    }
}

TEST(StreamDeathTest, AMissingAttributeIsFatalForTheGetters)
{
    zStream stream("profile.xml");
    ASSERT_TRUE(stream.OpenString(ProfileText));
    // The message names both the attribute and the current node. Code that reads an optional
    // attribute has to ask HasAttr first.
    EXPECT_ENGINE_DEATH(stream.GetInt("Height"), "Stream: attribute 'Height' doesn't exist on node 'Profile'!");
}

TEST(StreamDeathTest, AVectorOfAnotherCountFails)
{
    zStream stream("v.xml");
    ASSERT_TRUE(stream.OpenString("<V two=\"1,2\" four=\"1,2,3,4\"/>"));
    // Too few and too many values are both refused: a missing part is not filled in and a surplus
    // one is not dropped.
    EXPECT_ENGINE_DEATH(stream.GetVector3("two"), "");
    EXPECT_ENGINE_DEATH(stream.GetVector3("four"), "");
}

//------------------------------------------------------------------------------
//  Strings in memory
//------------------------------------------------------------------------------
TEST(StreamStringTest, AnEmptyOrMalformedTextLeavesTheStreamOpenWithNoNode)
{
    for (const char* text : { "", "<Profile><a></Profile>" })
    {
        SCOPED_TRACE(text);
        zStream stream("s.xml");
        // A failed parse returns false but does not undo the opening. The stream still has to be
        // closed before it can be opened again, since OpenString asserts that it is not open.
        EXPECT_FALSE(stream.OpenString(text));
        EXPECT_TRUE(stream.IsOpen());
        EXPECT_TRUE(stream.Close());
        EXPECT_FALSE(stream.IsOpen());
    }
}

TEST(StreamStringTest, EightBitTextPassesUnchanged)
{
    zStream stream("s.xml");
    // The byte E4 followed by a plain letter is not valid UTF-8, while C3 A4 is the UTF-8 form of
    // the same character. Both have to come back byte for byte, so the parser must neither reject
    // the first nor shorten the second.
    ASSERT_TRUE(stream.OpenString("<V a=\"K\xe4the\" u=\"\xc3\xa4\"/>"));
    EXPECT_STREQ("K\xe4the", stream.GetString("a").Get());
    EXPECT_STREQ("\xc3\xa4", stream.GetString("u").Get()) << "no UTF-8 conversion either way";
}

//------------------------------------------------------------------------------
//  Files
//------------------------------------------------------------------------------
TEST_F(StreamFileTest, AWrittenFileReadsBack)
{
    // The folders below the temporary one do not exist yet, so writing the file depends on the
    // stream making them.
    const std::string path = testenv::MakeTempDir("stream") + "/new/folders/profile.xml";
    {
        zStream stream(path.c_str());
        // ReadWrite accepts a missing file and starts an empty document, whereas Read is fatal for
        // one.
        ASSERT_TRUE(stream.Open(zStream::ReadWrite));
        EXPECT_TRUE(stream.IsNewFile());
        stream.BeginNode("Profile");
        stream.SetInt("ScreenWidth", 800);
        stream.SetString("Name", "K\xe4the & <Sons>");
        // DF looks like the first byte of a two-byte UTF-8 sequence. A parser that trusted it
        // would swallow the closing quote as the second byte and lose the end of the attribute.
        stream.SetString("Last", "Gro\xdf");
        stream.SetBool("ShowHotspots", true);
        stream.SetInt("ScreenWidth", 1024);
        // Profile has not been ended, so Character becomes its child. Each EndNode moves the
        // cursor up one level, and the two calls below close Character and then Profile.
        stream.BeginNode("Character");
        stream.SetFloat("Speed", 1.5f);
        stream.EndNode();
        stream.EndNode();
        EXPECT_TRUE(stream.Close());
    }
    const std::string text = testenv::ReadFile(path);
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>")) << text;
    EXPECT_NE(std::string::npos, text.find("<Profile ScreenWidth=\"1024\" Name=")) << "a value set again keeps its place";

    zStream stream(path.c_str());
    ASSERT_TRUE(stream.Open(zStream::Read));
    EXPECT_FALSE(stream.IsNewFile());
    EXPECT_EQ(1024, stream.GetInt("ScreenWidth"));
    EXPECT_STREQ("K\xe4the & <Sons>", stream.GetString("Name").Get());
    EXPECT_STREQ("Gro\xdf", stream.GetString("Last").Get()) << "an 8-bit character before the closing quote";
    EXPECT_TRUE(stream.GetBool("ShowHotspots"));
    // The relative path works because Open, like OpenString, leaves the cursor on the root
    // element.
    stream.SetToNode("Character");
    EXPECT_FLOAT_EQ(1.5f, stream.GetFloat("Speed"));
    EXPECT_TRUE(stream.Close());
}

TEST_F(StreamFileTest, FileNamesUseTheAssignsOfTheFileServer)
{
    const std::string dir = testenv::MakeTempDir("assign");
    zFileServer2::Instance()->SetAssign("cfg", dir.c_str());
    {
        zStream stream("cfg:profiles/profile.xml");
        ASSERT_TRUE(stream.Open(zStream::Write));
        stream.BeginNode("Profile");
        stream.SetInt("GraphicsSetting", 2);
        stream.EndNode();
        stream.Close();
    }
    // The file is read by its real path here, which proves that the assign led to this folder.
    // Reading back through cfg: alone would also succeed if both streams resolved the name to the
    // same wrong place.
    EXPECT_NE(std::string::npos, testenv::ReadFile(dir + "/profiles/profile.xml").find("GraphicsSetting=\"2\""));
    zStream stream("cfg:profiles/profile.xml");
    ASSERT_TRUE(stream.Open(zStream::Read));
    EXPECT_EQ(2, stream.GetInt("GraphicsSetting"));
}

TEST_F(StreamFileTest, ReadWriteOfAnExistingFileKeepsWhatItHolds)
{
    const std::string path = testenv::MakeTempDir("rw") + "/profile.xml";
    ASSERT_TRUE(testenv::WriteFile(path, ProfileText));
    {
        zStream stream(path.c_str());
        ASSERT_TRUE(stream.Open(zStream::ReadWrite));
        EXPECT_FALSE(stream.IsNewFile());
        stream.SetToNode("/Profile");
        stream.SetInt("ScreenWidth", 640);
        stream.Close();
    }
    // A second stream sees only what reached the file: the changed width, and the name and nested
    // elements that were never touched.
    zStream stream(path.c_str());
    ASSERT_TRUE(stream.Open(zStream::Read));
    EXPECT_EQ(640, stream.GetInt("ScreenWidth"));
    EXPECT_STREQ("Keeper", stream.GetString("Name").Get());
    EXPECT_TRUE(stream.HasNode("/Profile/a/b"));
}

TEST_F(StreamFileTest, EndingTheRootElementLetsASecondTopLevelElementBegin)
{
    const std::string path = testenv::MakeTempDir("two") + "/two.xml";
    zStream stream(path.c_str());
    ASSERT_TRUE(stream.Open(zStream::Write));
    stream.BeginNode("First");
    stream.EndNode();
    // Ending First left the cursor above it, so Second is placed beside it at the top level and
    // not inside it.
    stream.BeginNode("Second");
    EXPECT_STREQ("Second", stream.GetCurrentNodeName().Get());
    stream.EndNode();
    stream.Close();
    const std::string text = testenv::ReadFile(path);
    EXPECT_LT(text.find("<First />"), text.find("<Second />")) << text;
}

TEST_F(StreamFileTest, WriteModeReplacesAnExistingFileWithoutReadingIt)
{
    const std::string path = testenv::MakeTempDir("replace") + "/old.xml";
    // This text could not be parsed, so a successful Open shows that Write does not look at the
    // old content.
    ASSERT_TRUE(testenv::WriteFile(path, "not xml at all"));
    zStream stream(path.c_str());
    ASSERT_TRUE(stream.Open(zStream::Write));
    // IsNewFile tells whether the file was there when it was opened, not whether its content is
    // kept.
    EXPECT_FALSE(stream.IsNewFile());
    stream.BeginNode("New");
    // New has not been ended when the stream closes, and it is written all the same.
    stream.Close();
    EXPECT_NE(std::string::npos, testenv::ReadFile(path).find("<New />"));
}

TEST_F(StreamFileDeathTest, ReadingAMissingOrMalformedFileIsFatal)
{
    const std::string dir = testenv::MakeTempDir("bad");
    const std::string broken = dir + "/broken.xml";
    ASSERT_TRUE(testenv::WriteFile(broken, "<Profile><a></Profile>"));
    for (const std::string& path : { dir + "/missing.xml", broken })
    {
        SCOPED_TRACE(path);
        zStream stream(path.c_str());
        // The pattern stops at the opening quote, so it does not depend on the name of the
        // temporary folder. A missing file and a malformed one end with the same message.
        EXPECT_ENGINE_DEATH(stream.Open(zStream::Read), "zStream::Open\\(\\) Failed to read file '");
    }
}

// The patterns repeat the asserted expressions from zStream word for word, so rewording a
// condition there means changing it here too.
TEST_F(StreamFileDeathTest, BrokenCallingContractsAreAssertions)
{
    zStream unnamed;
    EXPECT_ENGINE_DEATH(unnamed.Open(zStream::Read), "expression: this->filename.IsValid\\(\\)");
    EXPECT_ENGINE_DEATH(
        {
            zStream stream("s.xml");
            stream.OpenString("<a/>");
            stream.OpenString("<a/>");
        },
        "expression: !this->IsOpen\\(\\)");
    EXPECT_ENGINE_DEATH(
        {
            zStream stream("s.xml");
            stream.OpenString("<a/>");
            stream.HasAttr("");
        },
        "expression: name.IsValid\\(\\)");
    // OpenString leaves no current node for this text, and moving the cursor then asserts instead
    // of searching. Callers have to check the result of OpenString before they navigate.
    EXPECT_ENGINE_DEATH(
        {
            zStream stream("s.xml");
            stream.OpenString("");
            stream.SetToNode("a");
        },
        "expression: 0 != this->curNode");
    const std::string path = testenv::MakeTempDir("contract") + "/r.xml";
    testenv::WriteFile(path, "<a/>");
    // A stream opened with Read refuses every change. The asserted expression also lists String,
    // which is why the tests on text in memory may call the setters.
    EXPECT_ENGINE_DEATH(
        {
            zStream stream(path.c_str());
            stream.Open(zStream::Read);
            stream.SetInt("x", 1);
        },
        "expression: \\(Write == this->mode\\) \\|\\| \\(ReadWrite == this->mode \\|\\| \\(String == this->mode\\)\\)");
    EXPECT_ENGINE_DEATH(
        {
            zStream stream(path.c_str());
            stream.Open(zStream::Read);
            stream.BeginNode("x");
        },
        "expression: Read != this->mode");
}
