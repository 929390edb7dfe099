// Directory listers without a device: a folder of the file server read through an assign,
// filtered by pattern and type, names without extensions, the rereading after a change,
// folders that cannot be read, and the script commands.
#include "textfixture.h"

#include <filesystem>

#include "file/zfileserver2.h"
#include "gui/zguidirlister.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Lists one prepared folder, five files and three subfolders, through a single lister widget and
// compares the result as one line of text. The assign "saves" points at the folder, so the tests
// name it as "saves:". Directory, pattern and filters are set by method or by script command, and
// the folder itself is read in the lister's OnFrame(). Expectations about lines therefore go
// through Listed(), which runs that frame first.
class DirListerTest : public TextGuiTest
{
protected:
    void SetUp() override
    {
        TextGuiTest::SetUp();
        this->folder = testenv::MakeTempDir("dirlister");
        // Names sort by character code: the capital puts Save3.sav before every lower-case name,
        // and save10.sav comes before save2.sav because '1' is less than '2'.
        for (const char* f : {"save2.sav", "save10.sav", "notes.txt", "Save3.sav", "readme"})
        {
            ASSERT_TRUE(testenv::WriteFile(this->folder + "/" + f, "x"));
        }
        // CVS appears in none of the expected lists, not even for the pattern "*": the lister
        // leaves it out.
        for (const char* d : {"CVS", "chapter1", "chapter2.old"})
        {
            // a death test runs the fixture again on the same folder
            std::filesystem::create_directories(this->folder + "/" + d);
        }
        zFileServer2::Instance()->SetAssign("saves", (this->folder + "/").c_str());
        this->window = this->NewWindow(rectangle(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f)));
        this->lister = static_cast<zGuiDirLister*>(
            this->NewWidget(this->window, "lister", rectangle(vector2(0.1f, 0.1f), vector2(0.5f, 0.9f)), "zguidirlister"));
    }

    // the lines after one frame of the lister
    std::string Listed()
    {
        this->lister->OnFrame();
        std::string out;
        for (int i = 0; i < this->lister->GetNumLines(); i++)
        {
            // The blank goes before each line but the first, so the text has none at its end.
            out += std::string(i ? " " : "") + this->lister->GetLine(i);
        }
        return out;
    }

    std::string folder;
    zGuiWindow* window = nullptr;
    zGuiDirLister* lister = nullptr;
};
}

TEST_F(DirListerTest, TheFolderIsListedByNameThroughPatternAndTypeFilters)
{
    this->lister->SetDirectory("saves:");
    // Matching respects case: "save?.sav" takes one character for the '?', which drops save10.sav,
    // and its small s drops Save3.sav. "[a-r]*" stops before s, and stripping shortens folder
    // names too, so chapter2.old is listed as chapter2.
    const struct
    {
        const char* pattern;
        bool ignoreDirs;
        bool ignoreFiles;
        bool strip;
        const char* listed;
    } cases[] = {
        {"*", false, false, false, "Save3.sav chapter1 chapter2.old notes.txt readme save10.sav save2.sav"},
        {"*", true, false, false, "Save3.sav notes.txt readme save10.sav save2.sav"},
        {"*", false, true, false, "chapter1 chapter2.old"},
        {"*.sav", false, false, false, "Save3.sav save10.sav save2.sav"},
        {"save?.sav", false, false, false, "save2.sav"},
        {"[a-r]*", false, false, true, "chapter1 chapter2 notes readme"},
        {"*", true, true, false, ""},
    };
    for (const auto& c : cases)
    {
        this->lister->SetPattern(c.pattern);
        this->lister->SetIgnoreSubDirs(c.ignoreDirs);
        this->lister->SetIgnoreFiles(c.ignoreFiles);
        this->lister->SetStripExtension(c.strip);
        EXPECT_EQ(c.listed, this->Listed()) << c.pattern << " " << c.ignoreDirs << c.ignoreFiles << c.strip;
        // The frame in Listed() has cleared the mark; if it stayed set, the folder would be due
        // for reading again.
        EXPECT_FALSE(this->lister->IsDirty());
    }
}

TEST_F(DirListerTest, AChangeIsReadInTheNextFrameAndAMissingFolderListsNothing)
{
    EXPECT_STREQ("xxx:", this->lister->GetDirectory());
    EXPECT_EQ("", this->Listed()) << "the default folder lists nothing";

    this->lister->SetDirectory("saves:");
    this->lister->SetPattern("*.txt");
    EXPECT_EQ("notes.txt", this->Listed());
    // a new file shows only once the lister is told to read again
    ASSERT_TRUE(testenv::WriteFile(this->folder + "/more.txt", "x"));
    // This runs another frame, but no setter was called since the last reading, so the old lines
    // stay.
    EXPECT_EQ("notes.txt", this->Listed());
    const std::string self = this->lister->GetFullName().Get();
    // The pattern is the one already set. The setter marks the lister dirty all the same, which
    // makes this a way to force a rereading.
    this->Run(self + ".setpattern *.txt");
    EXPECT_TRUE(this->lister->IsDirty());
    EXPECT_EQ("more.txt notes.txt", this->Listed());

    // An offset of 1 fits the two lines listed now, but would point past the end of an empty list,
    // so the rereading has to bring it back to 0.
    this->lister->SetLineOffset(1);
    this->Run(self + ".setdirectory saves:missing/");
    EXPECT_EQ("", this->Listed());
    EXPECT_EQ(0, this->lister->GetLineOffset());
    this->lister->SetDirectory((this->folder + "/notes.txt").c_str());
    EXPECT_EQ("", this->Listed()) << "a file is no folder";
}

TEST_F(DirListerTest, ScriptCommandsSetTheFilters)
{
    const std::string self = this->lister->GetFullName().Get();
    auto cmd = [&](const std::string& c) { return this->Run(self + "." + c); };
    EXPECT_EQ("*", cmd("getpattern"));
    EXPECT_EQ("false", cmd("getignoresubdirs"));
    EXPECT_EQ("false", cmd("getignorefiles"));
    cmd("setdirectory saves:");
    cmd("setignoresubdirs true");
    cmd("setignorefiles false");
    // Tcl takes the braces as quoting and removes them, so the lister receives s* alone.
    cmd("setpattern {s*}");
    EXPECT_EQ("saves:", cmd("getdirectory"));
    EXPECT_EQ("true", cmd("getignoresubdirs"));
    EXPECT_EQ("s*", cmd("getpattern"));
    EXPECT_EQ("save10.sav save2.sav", this->Listed());
    // The expected message holds the asserted expression and its source path; renaming the
    // parameter or moving the check to the header changes it.
    EXPECT_ENGINE_DEATH(this->lister->SetDirectory(nullptr), testenv::AssertionRegex("dir", "gui/zguidirlister.cc"));
    EXPECT_ENGINE_DEATH(this->lister->SetPattern(nullptr), testenv::AssertionRegex("p", "gui/zguidirlister.cc"));
}
