/*
 * Checks that preference keys store values in a file per vendor and application and give them back
 * unchanged. The tests write through one key object and read through another or the same one, and
 * compare file contents where opening must fail. They write below the user's config folder, at the
 * path FileOf gives.
 */
#include "platform/sys/prefstore.h"

#include <gtest/gtest.h>

#include "platform/sys/sysfolders.h"
#include "support/testenv.h"

namespace
{
// Each test uses its own application name, so keys left by earlier tests do not meet it.
std::string FileOf(const std::string& app)
{
    return platform::PrefKey::FilePath("Brinholt Tests", app);
}
}

TEST(PrefKeyTest, TheKeyFileLiesUnderTheConfigFolderByVendorAndApplication)
{
    EXPECT_EQ(FileOf("Keeper"),
              platform::GetUserFolder(platform::UserFolder::Config) + "/Brinholt Tests/Keeper/preferences.xml");
}

TEST(PrefKeyTest, ValuesSurviveClosingAndReopeningByteForByte)
{
    struct Row
    {
        const char* label;
        std::string value;
    };
    // These values are easily altered by an XML file: parsers may fold blanks and line ends, and a
    // literal "&#x41;" would come back as "A" if its ampersand were not escaped.
    const Row rows[] = {
        { "plain", "1024" },
        { "empty", "" },
        { "blanks kept", "  two  blanks  " },
        { "line breaks and tabs", "a\nb\r\nc\td" },
        { "markup characters", "<a href=\"x\">'&amp;'</a>" },
        { "a character reference stays literal", "&#x41;&#65;" },
        { "latin-1 bytes", "K\xe4the \xff" },
        { "long value", std::string(5000, 'x') + "end" },
    };
    {
        // The inner block destroys this key before the next one opens, so the values below must
        // come from what was stored.
        platform::PrefKey key;
        ASSERT_TRUE(key.Open("Brinholt Tests", "RoundTrip")) << key.Error();
        for (const Row& row : rows)
        {
            EXPECT_TRUE(key.SetValue(row.label, row.value)) << row.label;
        }
    }
    platform::PrefKey key;
    ASSERT_TRUE(key.Open("Brinholt Tests", "RoundTrip")) << key.Error();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        // A starting text that no row uses shows that the empty value was really written to the
        // output.
        std::string value = "untouched";
        ASSERT_TRUE(key.GetValue(row.label, value));
        EXPECT_EQ(row.value, value);
    }
}

TEST(PrefKeyTest, AMissingValueIsToldApartFromAStoredOne)
{
    platform::PrefKey key;
    ASSERT_TRUE(key.Open("Brinholt Tests", "Missing"));
    ASSERT_TRUE(key.SetValue("zero", "0"));
    std::string value = "untouched";
    EXPECT_FALSE(key.HasValue("nothing"));
    EXPECT_FALSE(key.GetValue("nothing", value));
    // A failed read leaves the caller's variable alone, so a default put there beforehand
    // survives.
    EXPECT_EQ("untouched", value);
    EXPECT_TRUE(key.HasValue("zero"));
}

TEST(PrefKeyTest, NamesThatAreNoFolderNamesAreRefused)
{
    for (const char* name : { "", ".", "..", "a/b", "../escape" })
    {
        SCOPED_TRACE(name);
        platform::PrefKey key;
        // Each bad name is tried in both positions, since vendor and application both become
        // folders in the path.
        EXPECT_FALSE(key.Open(name, "App"));
        EXPECT_FALSE(key.Open("Vendor", name));
        EXPECT_FALSE(key.IsOpen());
        EXPECT_FALSE(key.Error().empty());
    }
}

TEST(PrefKeyTest, AFileThatIsNoPreferenceFileIsRefusedAndLeftAsItIs)
{
    const std::string path = FileOf("Broken");
    // No key has made this folder yet; cutting the path at its last slash leaves the folder of the
    // file.
    ASSERT_TRUE(platform::MakeFolders(path.substr(0, path.rfind('/'))));
    // The first text is broken XML, the second is well formed but has another root element.
    for (const std::string text : { "<Preferences><Value name=", "<Other/>" })
    {
        SCOPED_TRACE(text);
        ASSERT_TRUE(testenv::WriteFile(path, text));
        platform::PrefKey key;
        EXPECT_FALSE(key.Open("Brinholt Tests", "Broken"));
        // Setting a value on a key that failed to open must fail too, or it could overwrite the
        // file compared below.
        EXPECT_FALSE(key.SetValue("a", "b"));
        EXPECT_EQ(text, testenv::ReadFile(path));
    }
}
