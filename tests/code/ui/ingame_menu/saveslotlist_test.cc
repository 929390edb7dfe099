// The saved games in the four slots: names and captions by an injected clock and language, the
// listing of save and thumbnail folders made by the test (paired by name, ordered by date, the
// damaged ones marked), paging, selection, loading, deleting and overwriting, on the twelve slot
// elements built in the kernel (no device).
#include "ui/ingame_menu/saveslotlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "file/zfileserver2.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/checkbutton.h"
#include "ui/label.h"
#include "ui/textlabel.h"
#include "guinodes.h"
#include "platform/gfx/ddsfixture.h"
#include "uifixture.h"

namespace
{
// a save's picture as the game writes one: a small flat DDS the slots show
std::string Thumbnail()
{
    const std::vector<uint8_t> file = ddstest::MakeDdsFile(platform::gfx::DdsFormat::A8R8G8B8,
                                                           platform::gfx::DdsKind::Texture2D, 4, 4, 1);
    // The file is copied by its range of bytes, not as C text, because a binary picture holds zero
    // bytes and a C string would end at the first of them.
    return std::string(file.begin(), file.end());
}

// the moment of saving: day, month (1 to 12), year, hours, minutes, seconds
std::tm Moment(int day, int month, int year, int h, int m, int s)
{
    // Zeroing the whole struct first leaves the fields not set below defined. std::tm counts
    // months from 0 and years from 1900, so Moment(7, 5, 2008, 14, 5, 9) holds tm_mon 4 and
    // tm_year 108. The weekday is the same for every date and nothing normalizes it, so a date
    // text that used the weekday would be wrong here.
    std::tm t{};
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    t.tm_wday = 3;
    return t;
}

// The header of a game database of four pages of 1 KB, and the bytes after it up to size: its
// header counts its pages where the change counter (at 24) equals the number at 92, as SQLite
// writes it
std::string DatabaseOfSize(size_t size)
{
    // The explicit length of 16 keeps the zero byte that belongs to the magic text; with the 84
    // zeros after it the header is 100 bytes long. Its numbers are big-endian, so the small values
    // below go into the last byte of their four-byte fields (24 to 27, 28 to 31, 92 to 95), while
    // 0x04 in the first of two bytes gives 1024.
    std::string bytes = std::string("SQLite format 3\0", 16) + std::string(84, '\0');
    bytes[16] = 0x04;  // the page size, 1024
    bytes[27] = 1;     // the change counter
    bytes[31] = 4;     // the pages
    bytes[95] = 1;     // the change counter the page count is valid for
    // This cuts as well as pads: 4096 fills up with zeros, 99 takes away the last byte of the
    // header. The header goes on counting four pages whatever the size, which is how the tests
    // make a file shorter than it claims to be.
    bytes.resize(size, '\0');
    return bytes;
}
// Four pages of 1024 bytes, exactly what the header counts, so a save with these bytes passes as
// whole. It is the default content in AddSave.
const std::string DatabaseBytes = DatabaseOfSize(4 * 1024);

// Gives each test a list whose clock, texts, folders and load and delete actions belong to the
// fixture. A test writes files with AddSave or SaveAt, calls Open, and then compares the records
// (Names) with what the slots show (Shown, Pressed). Changing now, texts or loadsAccepted takes
// effect at the list's next call, since the functions handed over read the members each time.
class SaveSlotListTest : public uitest::UiTest
{
protected:
    void SetUp() override
    {
        uitest::UiTest::SetUp();
        this->home = testenv::MakeTempDir("saveslots");
        this->saves = this->home + "/save";
        this->thumbnails = this->saves + "/screenshot";
        // Making the screenshot folder also makes the save folder above it, so both exist before
        // the first file is written.
        std::filesystem::create_directories(this->thumbnails);
        // "reserved20" names the language that picks the form of the date, GERMAN or ENGLISH. The
        // table is looked up at each call, so a test can switch the language or drop an id after
        // this point.
        this->texts = {{"reserved20", "GERMAN"}, {"AutoSave", "AutoSave"}, {"save_damaged", "damaged"}};
        this->list.SetLocaleText([this](const zString& id, zString& text) {
            auto it = this->texts.find(id.Get());
            if (it == this->texts.end())
            {
                // An unknown id is reported by the answer and leaves text as it was; the fallbacks
                // in GetPlaceText depend on this difference between a missing and a found text.
                return false;
            }
            text = it->second.c_str();
            return true;
        });
        this->list.SetClock([this]() { return this->now; });
        this->list.SetFolders(this->saves.c_str(), this->thumbnails.c_str());
        // The name is noted before the answer is given, so loaded also holds the loads that were
        // refused. A save the list itself holds back does not show up there.
        this->list.SetLoadAction([this](const zString& f) {
            this->loaded.push_back(f.Get());
            return this->loadsAccepted;
        });
        this->list.SetDeleteAction([this](const zString& f) {
            this->deleted.push_back(f.Get());
            // Removes the save file alone; its thumbnail stays in the folder. The list has to drop
            // its own record, which the delete test checks through the record count.
            std::filesystem::remove(this->saves + "/" + f.Get());
        });
    }
    void TearDown() override
    {
        // The list lets go of its slot elements before the base fixture takes down what it set up;
        // the elements were built with the base's helpers.
        this->list.Reset();
        uitest::UiTest::TearDown();
    }

    // a save (a game database, or the bytes) with its thumbnail unless told otherwise
    void AddSave(const std::string& baseName, bool thumbnail = true, const std::string& bytes = DatabaseBytes)
    {
        // A failed ASSERT leaves this function alone and not the test that called it. It also
        // needs a function returning void, which is why SaveAt, which returns the name, leaves the
        // writing to AddSave.
        ASSERT_TRUE(testenv::WriteFile(this->saves + "/" + baseName + ".bh", bytes));
        if (thumbnail)
        {
            ASSERT_TRUE(testenv::WriteFile(this->thumbnails + "/" + baseName + ".dds", Thumbnail()));
        }
    }
    // the save made at that moment under the place text, as the screens name it
    std::string SaveAt(const char* place, const std::tm& when)
    {
        // The clock stays at this moment after the call, so later date texts in the same test use
        // it too. Two saves of one place need different seconds, or they get the same file name.
        this->now = when;
        const std::string base = this->list.MakeBaseName(place, this->list.GetDateString()).Get();
        this->AddSave(base);
        return base + ".bh";
    }
    // a canvas with the twelve slot elements as "gui/loadgame" has them
    UI::Element* BuildCanvas()
    {
        // The counter gives each canvas a name of its own, because a test may call Open twice.
        zTransformNode* canvas = this->NewNode(nullptr, "canvas" + std::to_string(this->nodeCount++), "Frame",
                                               vector3(0.0f, 0.0f, 0.0f), vector3(0.0f, 0.0f, 0.0f),
                                               vector3(2.0f, 1.5f, 0.01f));
        // Slot k is entry k of all three arrays, but the numbers in the names do not line up:
        // pictures and captions go on with 2, 3, 4, the buttons with 1, 2, 3. The second row is
        // therefore "SaveGame2", "TextLabel2" and "CheckButton1".
        const char* pictures[] = {"SaveGame", "SaveGame2", "SaveGame3", "SaveGame4"};
        const char* captions[] = {"TextLabel", "TextLabel2", "TextLabel3", "TextLabel4"};
        const char* buttons[] = {"CheckButton", "CheckButton1", "CheckButton2", "CheckButton3"};
        for (int k = 0; k < 4; k++)
        {
            // The rows stand at 1.0, 0.5, 0.0 and -0.5, from the first slot down to the last.
            const float y = 1.0f - 0.5f * k;
            zTransformNode* p = this->NewSized(canvas, pictures[k], "Label", vector3(-1.0f, y, 0.0f),
                                               vector2(0.4f, 0.3f));
            this->NewShape(p, "shape", "textures:system/white.dds");
            uitest::NewTextLabelGuiNode(canvas, captions[k], "", vector3(0.0f, y, 0.0f), vector2(1.0f, 0.3f));
            this->NewButtonNode(canvas, buttons[k], "CheckButton", 1.0f, y);
        }
        return this->NewRoot(canvas, "Frame").get();
    }
    // listed, ordered and shown, as a screen opens
    void Open()
    {
        // The order counts: the records are read, then sorted, and the slots are found last. No
        // UpdateScreen follows, so the tests rely on FindSlotElements filling the slots from the
        // list as it stands by then.
        this->list.ListSaveGames();
        this->list.SortSaveGames();
        this->list.FindSlotElements(this->BuildCanvas());
    }
    // the file names in list order
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < this->list.GetNumRecords(); i++)
        {
            out.push_back(this->list.GetRecord(i).fileName.Get());
        }
        return out;
    }
    // the file names the four slots show, by their thumbnails ("" for an empty slot)
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (int k = 0; k < 4; k++)
        {
            // A save without a thumbnail gives "" just as an empty slot does; the caption's
            // visibility tells the two apart. A texture name without a slash would come back
            // whole, since npos + 1 is 0.
            const std::string texture = this->list.GetPicture(k)->GetTexture().Get();
            const size_t slash = texture.rfind('/');
            out.push_back(texture == UI::SaveSlotList::EmptyScreenshot ? "" : texture.substr(slash + 1));
        }
        return out;
    }
    std::vector<bool> Pressed() const
    {
        std::vector<bool> out;
        for (int k = 0; k < 4; k++)
        {
            // The pressed state belongs to the four slots in view, while GetSelectedIndex counts
            // records of the whole list. The two differ after scrolling and when an empty row is
            // chosen.
            out.push_back(this->list.GetCheckButton(k)->IsChecked());
        }
        return out;
    }

    UI::SaveSlotList list;
    std::map<std::string, std::string> texts;
    // The moment used by tests that do not set their own; it is where "07_Mai_200814_05_09" in the
    // expected names comes from.
    std::tm now = Moment(7, 5, 2008, 14, 5, 9);
    std::string home;
    std::string saves;
    std::string thumbnails;
    std::vector<std::string> loaded;
    // what the load action answers
    bool loadsAccepted = true;
    std::vector<std::string> deleted;
};

//--- names and captions ---------------------------------------------------------------------------
TEST_F(SaveSlotListTest, AGermanSaveOfTheGasthausIsNamedAndCaptionedByItsPlaceAndMoment)
{
    // Year and hour touch without a sign between them: "2008" and "14" give "200814". The base
    // name puts the place directly before the date and turns dots, blanks and colons into
    // underscores; the caption then has to split the year from the hour again.
    EXPECT_STREQ("07.Mai 200814:05:09", this->list.GetDateString().Get());
    const zString base = this->list.MakeBaseName("Gasthaus", this->list.GetDateString());
    EXPECT_STREQ("Gasthaus07_Mai_200814_05_09", base.Get());
    EXPECT_STREQ("Gasthaus\n07.Mai 2008 14:05:09", this->list.BuildCaption(base + ".bh").Get());
}

// German writes the day first, English the year first, and both forms are 19 characters long in a
// file name. In the last English row, "2010Feb 01 00:00:00" becomes "2010Feb_01_00_00_00" in the
// name and "01 Feb 2010 00:00:00" in the caption, so the caption reorders the parts. The rows also
// cover one-digit days and hours, which keep their leading zero.
TEST_F(SaveSlotListTest, EachLanguageWritesTheMomentInItsOwnFormAndBothCaptionsReadDayMonthYear)
{
    struct Row
    {
        const char* language;
        std::tm when;
        const char* date;
        const char* base;
        const char* caption;
    } rows[] = {
        {"GERMAN", Moment(7, 5, 2008, 14, 5, 9), "07.Mai 200814:05:09", "Gasthaus07_Mai_200814_05_09",
         "Gasthaus\n07.Mai 2008 14:05:09"},
        {"GERMAN", Moment(3, 10, 2008, 9, 0, 1), "03.Okt 200809:00:01", "Gasthaus03_Okt_200809_00_01",
         "Gasthaus\n03.Okt 2008 09:00:01"},
        {"GERMAN", Moment(24, 12, 2009, 23, 59, 59), "24.Dez 200923:59:59", "Gasthaus24_Dez_200923_59_59",
         "Gasthaus\n24.Dez 2009 23:59:59"},
        {"ENGLISH", Moment(7, 5, 2008, 14, 5, 9), "2008May 07 14:05:09", "Gasthaus2008May_07_14_05_09",
         "Gasthaus\n07 May 2008 14:05:09"},
        {"ENGLISH", Moment(1, 2, 2010, 0, 0, 0), "2010Feb 01 00:00:00", "Gasthaus2010Feb_01_00_00_00",
         "Gasthaus\n01 Feb 2010 00:00:00"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.date);
        this->texts["reserved20"] = row.language;
        this->now = row.when;
        EXPECT_STREQ(row.date, this->list.GetDateString().Get());
        const zString base = this->list.MakeBaseName("Gasthaus", this->list.GetDateString());
        EXPECT_STREQ(row.base, base.Get());
        EXPECT_STREQ(row.caption, this->list.BuildCaption(base + ".bh").Get());
    }
}

// Slashes, backslashes and control characters are refused as a whole instead of being replaced:
// the result is an empty name, which a caller has to take as "no save can be made".
TEST_F(SaveSlotListTest, APlaceTextThatWouldLeadOutOfTheSaveFolderGivesNoName)
{
    const char* refused[] = {"Keller/Gang", "..\\Keller", "Keller\x01", "Keller\n", "/etc/passwd"};
    for (const char* place : refused)
    {
        SCOPED_TRACE(place);
        EXPECT_STREQ("", this->list.MakeBaseName(place, this->list.GetDateString()).Get());
    }
    // the replaced characters make dots and blanks harmless
    EXPECT_STREQ("Zimmer_3__Stock07_Mai_200814_05_09",
                 this->list.MakeBaseName("Zimmer 3. Stock", this->list.GetDateString()).Get());
    // Each dot becomes an underscore, so a place of two dots ends up as an ordinary file name in
    // the folder and no longer means the parent folder.
    EXPECT_STREQ("__07_Mai_200814_05_09", this->list.MakeBaseName("..", this->list.GetDateString()).Get());
}

// The texts hold one byte per umlaut. The literals are split after the escapes because a following
// "c" or "b" is a hex digit and would be read as part of the number. Going out, 0xFC becomes "ue";
// the caption turns "Bruecke_am_Graeben_Hoehe" back, umlauts and blanks alike.
TEST_F(SaveSlotListTest, UmlautsAreSpeltOutInTheNameAndComeBackInTheCaption)
{
    const zString base = this->list.MakeBaseName("Br\xFC""cke am Gr\xE4""ben H\xF6""he", this->list.GetDateString());
    EXPECT_STREQ("Bruecke_am_Graeben_Hoehe07_Mai_200814_05_09", base.Get());
    EXPECT_STREQ("Br\xFC""cke am Gr\xE4""ben H\xF6""he\n07.Mai 2008 14:05:09",
                 this->list.BuildCaption(base + ".bh").Get());
    // capital umlauts and the sharp s stay
    EXPECT_STREQ("\xC4\xDF", UI::SaveSlotList::ReplaceUmlauts("\xC4\xDF").Get());
}

// The place of a save: the name's text (the auto-save's), else the level's, else "level_start"'s;
// an id the table lacks never gives the locale server's placeholder
TEST_F(SaveSlotListTest, ASaveIsNamedAfterTheLevelsPlaceOrTheStartsWhereTheTableNamesNone)
{
    this->texts["AutoSave"] = "Automatische Sicherung";
    this->texts["garden"] = "Der Garten";
    this->texts["level_start"] = "Das Haus";
    struct Row
    {
        const char* name;
        const char* level;
        const char* place;
    };
    // A name that is not empty wins over the level, even where the table lacks it: "Quicksave"
    // stays as it is although "garden" has a text. The level counts just for an empty name, and
    // "dungeon", which has no text, falls through to the text of "level_start".
    const Row rows[] = {
        {"", "garden", "Der Garten"},
        {"", "dungeon", "Das Haus"},
        {"", "", "Das Haus"},
        {"AutoSave", "garden", "Automatische Sicherung"},
        {"Quicksave", "garden", "Quicksave"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.name) + "|" + row.level);
        EXPECT_STREQ(row.place, this->list.GetPlaceText(row.name, row.level).Get());
    }
    // With this text gone as well, the last resort is the id itself, so the place is still not
    // empty and a name can be made from it.
    this->texts.erase("level_start");
    EXPECT_STREQ("level_start", this->list.GetPlaceText("", "dungeon").Get());
    const zString base = this->list.MakeBaseName(this->list.GetPlaceText("", "garden"), this->list.GetDateString());
    EXPECT_STREQ("Der Garten\n07.Mai 2008 14:05:09", this->list.BuildCaption(base + ".bh").Get());
}

// A save named after an id the table lacked, as the game named them before: its caption keeps
// the place its name holds
TEST_F(SaveSlotListTest, AnOldSaveNamedAfterAnUnknownIdShowsTheIdInQuotes)
{
    // The caption drops the leading "LOCALIZE__" and keeps the quoted id; the date behind it is
    // read as in any other name.
    EXPECT_STREQ("'dungeon'\n07.Mai 2008 14:05:09",
                 this->list.BuildCaption("LOCALIZE__'dungeon'07_Mai_200814_05_09.bh").Get());
}

// The names fail in different ways: no date at all, a date without a time, "07_Mai_200814_05_0"
// with 18 characters where a date has 19, and "Xyz", which has the right length but is no month.
// Each gives an empty date, and the caption says "damaged" in its place.
TEST_F(SaveSlotListTest, NamesTooShortForADateAreNeverReadPastTheirEnd)
{
    const char* names[] = {"", ".bh", "a.bh", "7.bh", "12.bh", "Hof07_Mai_2008.bh", "Hof2008May_07.bh",
                           "07_Mai_200814_05_0.bh", "Hof07_Xyz_200814_05_09.bh"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_STREQ("", UI::SaveSlotList::DatePart(name).Get());
        const std::string caption = this->list.BuildCaption(name).Get();
        // The empty name is still passed to both functions above, to show that they cope with it,
        // but its caption is not checked.
        if (*name)
        {
            EXPECT_NE(std::string::npos, caption.find("\ndamaged")) << caption;
        }
    }
    // The part before the date is returned as the file name has it, with underscores not yet
    // turned into blanks. The 3 stays with the place because the date is taken from the last 19
    // characters.
    EXPECT_STREQ("Zimmer_3_", UI::SaveSlotList::LocationPart("Zimmer_3_07_Mai_200814_05_09.bh").Get())
        << "a digit in the place is no date";
}

// The dates are compared as moments and not as text: as text, "02_Jan_2009" would come before
// "31_Dez_2008". German and English forms may stand in one list, as a player who changed the
// language would have them.
TEST_F(SaveSlotListTest, DatesSortOldestFirstInEitherForm)
{
    zArray<zString> dates;
    for (const char* d : {"02_Jan_200910_00_00", "01_Feb_200810_00_00", "", "31_Dez_200810_00_00",
                          "2008Mar_05_10_00_00"})
    {
        dates.Append(d);
    }
    const zArray<zString> sorted = UI::SaveSlotList::SortDates(dates);
    // An ASSERT, because the lines below index five entries and must not run on a shorter array.
    ASSERT_EQ(5, sorted.Size());
    // A missing date counts as the oldest. In the listing, which runs newest first, such a save
    // therefore comes last.
    EXPECT_STREQ("", sorted[0].Get());
    EXPECT_STREQ("01_Feb_200810_00_00", sorted[1].Get());
    EXPECT_STREQ("2008Mar_05_10_00_00", sorted[2].Get());
    EXPECT_STREQ("31_Dez_200810_00_00", sorted[3].Get());
    EXPECT_STREQ("02_Jan_200910_00_00", sorted[4].Get());
}

//--- listing -------------------------------------------------------------------------------------
TEST_F(SaveSlotListTest, SavesListNewestFirstAfterAnAutoSaveMadeBeforeThemAll)
{
    // The saves are written in an order that is neither their date order nor its reverse, so a
    // list that kept the order of writing would fail. The auto-save is the oldest and still has to
    // come first.
    const std::string autoSave = this->SaveAt("AutoSave", Moment(1, 1, 2008, 8, 0, 0));
    const std::string feb = this->SaveAt("Hof", Moment(1, 2, 2008, 12, 0, 0));
    const std::string jan = this->SaveAt("Hof", Moment(2, 1, 2009, 12, 0, 0));
    const std::string dec = this->SaveAt("Hof", Moment(31, 12, 2008, 12, 0, 0));
    this->Open();
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    EXPECT_EQ((std::vector<std::string>{autoSave, jan, dec, feb}), this->Names());
    EXPECT_EQ((std::vector<std::string>{"AutoSave01_Jan_200808_00_00.dds", "Hof02_Jan_200912_00_00.dds",
                                        "Hof31_Dez_200812_00_00.dds", "Hof01_Feb_200812_00_00.dds"}),
              this->Shown());
    EXPECT_STREQ("Hof\n02.Jan 2009 12:00:00", this->list.GetCaption(1)->GetText().Get());
}

// Both the localized name and the literal "AutoSave" count as auto-saves, so one made under
// another language is still found. The ordinary save is the newest of the three and yet comes
// after them, which shows that the auto-save rule goes before the date.
TEST_F(SaveSlotListTest, AnAutoSaveIsFoundByTheLocaleTextItIsNamedAfter)
{
    this->texts["AutoSave"] = "Automatische Sicherung";
    const std::string mine = this->SaveAt("Automatische Sicherung", Moment(1, 1, 2008, 8, 0, 0));
    const std::string literal = this->SaveAt("AutoSave", Moment(2, 1, 2008, 8, 0, 0));
    const std::string later = this->SaveAt("Hof", Moment(3, 1, 2008, 8, 0, 0));
    this->Open();
    EXPECT_EQ((std::vector<std::string>{literal, mine, later}), this->Names())
        << "both auto-saves first, newest first";
    EXPECT_TRUE(this->list.IsAutoSaveName(mine.c_str()));
    EXPECT_FALSE(this->list.IsAutoSaveName(later.c_str()));
    EXPECT_TRUE(this->list.IsAutoSaveName(literal.c_str()));
    EXPECT_STREQ(literal.c_str(), this->list.FindAutoSaveFile().Get()) << "the newest";
}

// Both files carry the same date text. A list that looked its records up again by the sorted dates
// alone would find one save twice and lose the other.
TEST_F(SaveSlotListTest, TwoSavesOfOneMomentAreEachListedOnce)
{
    const std::string a = this->SaveAt("Hof", Moment(1, 2, 2008, 12, 0, 0));
    const std::string b = this->SaveAt("Garten", Moment(1, 2, 2008, 12, 0, 0));
    this->Open();
    EXPECT_EQ((std::vector<std::string>{b, a}), this->Names());
}

TEST_F(SaveSlotListTest, PicturesArePairedWithSavesByName)
{
    this->AddSave("Hof01_Feb_200812_00_00", false);
    this->AddSave("Hof02_Feb_200812_00_00");
    // A picture dated 2000 with no save beside it. If pictures were paired by their position in
    // the folder, it would end up at one of the two saves; it also must not become a record of its
    // own.
    ASSERT_TRUE(testenv::WriteFile(this->thumbnails + "/Alt01_Jan_200012_00_00.dds", Thumbnail()));
    this->Open();
    ASSERT_EQ(2, this->list.GetNumRecords());
    EXPECT_EQ((std::vector<std::string>{"Hof02_Feb_200812_00_00.dds", "", "", ""}), this->Shown())
        << "the save without a picture shows the empty one, the picture without a save is left out";
    EXPECT_STREQ((this->thumbnails + "/Hof02_Feb_200812_00_00.dds").c_str(),
                 this->list.GetRecord(0).screenshotPath.Get());
    EXPECT_STREQ("Hof\n01.Feb 2008 12:00:00", this->list.GetCaption(1)->GetText().Get());
    EXPECT_TRUE(this->list.GetCaption(1)->IsVisible());
}

TEST_F(SaveSlotListTest, ADamagedSaveIsListedLastAsDamagedAndCannotBeLoaded)
{
    const std::string good = this->SaveAt("Hof", Moment(1, 2, 2008, 12, 0, 0));
    this->AddSave("Garten03_Feb_200812_00_00", true, "not a database at all");
    // The bytes are a whole database, but the name holds no date, and that alone marks the save as
    // damaged.
    this->AddSave("Handmade");
    this->Open();
    // Being damaged does not move a save: the broken one of 3 February stands before the good one
    // of 1 February. "Handmade" comes last because it has no date.
    EXPECT_EQ((std::vector<std::string>{"Garten03_Feb_200812_00_00.bh", good, "Handmade.bh"}), this->Names());
    EXPECT_TRUE(this->list.GetRecord(0).damaged);
    EXPECT_FALSE(this->list.GetRecord(1).damaged);
    EXPECT_TRUE(this->list.GetRecord(2).damaged);
    EXPECT_STREQ("Garten\ndamaged", this->list.GetCaption(0)->GetText().Get());
    EXPECT_STREQ("Handmade\ndamaged", this->list.GetCaption(2)->GetText().Get());

    this->list.SelectSlot(this->list.GetCheckButton(0));
    EXPECT_FALSE(this->list.LoadSelectedGame());
    this->list.SelectSlot(this->list.GetCheckButton(2));
    EXPECT_FALSE(this->list.LoadSelectedGame());
    EXPECT_TRUE(this->loaded.empty());
    this->list.SelectSlot(this->list.GetCheckButton(1));
    EXPECT_TRUE(this->list.LoadSelectedGame());
    EXPECT_EQ(std::vector<std::string>{good}, this->loaded);
    // a save the load itself refuses
    this->loadsAccepted = false;
    // The selection outlives a load, so this call hands over the same save again without another
    // click. The action's refusal comes back as the result, and loaded holds the name twice.
    EXPECT_FALSE(this->list.LoadSelectedGame());
    EXPECT_EQ((std::vector<std::string>{good, good}), this->loaded);
}

// A save cut short, as a full disk leaves one, is listed as damaged by its header alone: the
// pages it counts are not all there. A header that names no page size is no database; one whose
// page count a writer left stale (the change counter moved on) says nothing of the size
TEST_F(SaveSlotListTest, ASaveCutShortIsListedAsDamaged)
{
    // One page of 1024 bytes under a header that counts four would be a cut file. Raising the
    // change counter to 2 while the number at 92 stays 1 makes the count stale, so the size is not
    // held against it.
    std::string stale = DatabaseOfSize(1024);
    stale[27] = 2;
    std::string noPageSize = DatabaseBytes;
    noPageSize[16] = 0;
    struct Row
    {
        const char* what;
        std::string bytes;
        bool damaged;
    };
    // The header claims 4 x 1024 = 4096 bytes. 5120 is enough, 4095 is one short, 100 holds the
    // header and nothing else, and 99 not even that.
    const Row rows[] = {
        {"whole", DatabaseBytes, false},
        {"longer than counted", DatabaseOfSize(5 * 1024), false},
        {"cut in its last page", DatabaseOfSize(4 * 1024 - 1), true},
        {"cut after its header", DatabaseOfSize(100), true},
        {"cut inside its header", DatabaseOfSize(99), true},
        {"a stale page count", stale, false},
        {"no page size", noPageSize, true},
        {"empty", "", true},
    };
    int day = 1;
    for (const Row& row : rows)
    {
        // One day per row gives each save its own date and so a known place in the list. The fixed
        // "0" before the number allows for nine rows at most.
        this->AddSave("Hof0" + std::to_string(day++) + "_Feb_200812_00_00", false, row.bytes);
    }
    this->Open();
    ASSERT_EQ(int(std::size(rows)), this->list.GetNumRecords());
    // The list runs newest first, against the order of the table: record 0 is the save of the
    // eighth day, the empty file, and belongs to rows[7].
    for (int i = 0; i < this->list.GetNumRecords(); i++)
    {
        // newest first: the last row first
        const Row& row = rows[std::size(rows) - 1 - i];
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.damaged, this->list.GetRecord(i).damaged);
    }
    EXPECT_STREQ("Hof\ndamaged", this->list.GetCaption(0)->GetText().Get());
    this->list.SelectSlot(this->list.GetCheckButton(0));
    EXPECT_TRUE(this->list.IsSelectedDamaged());
    EXPECT_FALSE(this->list.LoadSelectedGame());
    EXPECT_TRUE(this->loaded.empty()) << "a save listed as damaged is not handed over";
}

TEST_F(SaveSlotListTest, AnEmptyFolderLeavesEverySlotEmptyAndChoosingOneChoosesNoSave)
{
    // The folder itself is removed with the thumbnails in it, so this covers a save folder that
    // does not exist, as before a first save.
    std::filesystem::remove_all(this->saves);
    this->Open();
    EXPECT_EQ(0, this->list.GetNumRecords());
    for (int k = 0; k < 4; k++)
    {
        SCOPED_TRACE(k);
        EXPECT_STREQ("textures:gui/screenshot_empty.dds", this->list.GetPicture(k)->GetTexture().Get());
        EXPECT_FALSE(this->list.GetCaption(k)->IsVisible());
        EXPECT_STREQ("", this->list.GetCaption(k)->GetText().Get());
        EXPECT_FALSE(this->list.GetCheckButton(k)->IsClickThrough()) << "an empty row can be chosen";
    }
    // An empty row is pressed like any other but selects no record. Load and a confirmed "Delete"
    // then find nothing to act on, and neither action is called.
    this->list.SelectSlot(this->list.GetCheckButton(0));
    EXPECT_FALSE(this->list.IsSlotSelected());
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), this->Pressed()) << "chosen, a new save";
    EXPECT_FALSE(this->list.LoadSelectedGame());
    this->list.SetPendingAction("Delete");
    this->list.OnConfirmed();
    EXPECT_TRUE(this->loaded.empty());
    EXPECT_TRUE(this->deleted.empty());
    this->list.ScrollDown();
    this->list.ScrollUp();
    EXPECT_EQ(0, this->list.GetScrollPosition());
}

// The canvas has none of the slot elements, and the check of the pictures is the one that stops
// the program. The test matches the text of that assertion, so renaming the member or the loop
// variable in the list breaks it. The text is escaped because its brackets mean something else in
// a regular expression.
TEST_F(SaveSlotListTest, AMissingSlotElementStopsTheProgram)
{
    zTransformNode* canvas = this->NewNode(nullptr, "bare", "Frame", vector3(0.0f, 0.0f, 0.0f),
                                           vector3(0.0f, 0.0f, 0.0f), vector3(2.0f, 1.5f, 0.01f));
    UI::Element* root = this->NewRoot(canvas, "Frame").get();
    EXPECT_ENGINE_DEATH(this->list.FindSlotElements(root), testenv::EscapeRegex("this->pictures[k].isvalid()"));
}

//--- paging and selection ------------------------------------------------------------------------
TEST_F(SaveSlotListTest, SixSavesPageTwoToFiveThenThreeToSixThenStop)
{
    std::vector<std::string> names;
    // Saving from day 6 down to day 1 makes names already newest first, so names[i] is record i
    // throughout the test.
    for (int day = 6; day >= 1; day--)
    {
        names.push_back(this->SaveAt("Hof", Moment(day, 3, 2008, 12, 0, 0)));
    }
    this->Open();
    ASSERT_EQ(names, this->Names());
    // Takes off the three characters of ".bh" and puts ".dds" in their place, the form Shown
    // returns.
    auto thumb = [&names](int i) { return names[i].substr(0, names[i].size() - 3) + ".dds"; };
    EXPECT_EQ((std::vector<std::string>{thumb(0), thumb(1), thumb(2), thumb(3)}), this->Shown());
    this->list.ScrollUp();
    EXPECT_EQ(0, this->list.GetScrollPosition()) << "nothing above the first";
    this->list.ScrollDown();
    EXPECT_EQ((std::vector<std::string>{thumb(1), thumb(2), thumb(3), thumb(4)}), this->Shown());
    EXPECT_STREQ("Hof\n05.Mar 2008 12:00:00", this->list.GetCaption(0)->GetText().Get());
    this->list.ScrollDown();
    EXPECT_EQ((std::vector<std::string>{thumb(2), thumb(3), thumb(4), thumb(5)}), this->Shown());
    // Scrolling moves by one record and ends where the last record is in the last slot: six
    // records less four slots is position 2. This third step down therefore changes nothing, and
    // of the three steps up below, the last one changes nothing either.
    this->list.ScrollDown();
    EXPECT_EQ(2, this->list.GetScrollPosition());
    EXPECT_EQ((std::vector<std::string>{thumb(2), thumb(3), thumb(4), thumb(5)}), this->Shown());
    this->list.ScrollUp();
    this->list.ScrollUp();
    this->list.ScrollUp();
    EXPECT_EQ(0, this->list.GetScrollPosition());
    EXPECT_EQ((std::vector<std::string>{thumb(0), thumb(1), thumb(2), thumb(3)}), this->Shown());
    for (int k = 0; k < 4; k++)
    {
        EXPECT_FALSE(this->list.GetCheckButton(k)->IsClickThrough());
        EXPECT_TRUE(this->list.GetCaption(k)->IsVisible());
    }
}

TEST_F(SaveSlotListTest, FourSavesOrFewerDoNotPage)
{
    for (int day = 1; day <= 4; day++)
    {
        this->SaveAt("Hof", Moment(day, 3, 2008, 12, 0, 0));
    }
    this->Open();
    this->list.ScrollDown();
    EXPECT_EQ(0, this->list.GetScrollPosition());
}

// The selection is kept as a record index, and the pressed button is worked out from it and the
// scroll position. Record 2 at position 1 shows in slot 2 - 1 = 1; at the same position, slot 3
// selects record 1 + 3 = 4.
TEST_F(SaveSlotListTest, ASelectionSurvivesScrollingOutOfViewAndBack)
{
    std::vector<std::string> names;
    for (int day = 6; day >= 1; day--)
    {
        names.push_back(this->SaveAt("Hof", Moment(day, 3, 2008, 12, 0, 0)));
    }
    this->Open();
    this->list.SelectSlot(this->list.GetCheckButton(0));
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), this->Pressed());
    EXPECT_EQ(0, this->list.GetSelectedIndex());
    this->list.ScrollDown();
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), this->Pressed()) << "its record is out of view";
    EXPECT_EQ(0, this->list.GetSelectedIndex());
    this->list.ScrollUp();
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), this->Pressed());
    EXPECT_EQ(this->list.GetCheckButton(0), this->list.GetSelectedButton());
    EXPECT_TRUE(this->list.IsSlotSelected());

    // scrolled so that it shows in another slot
    this->list.SelectSlot(this->list.GetCheckButton(2));
    this->list.ScrollDown();
    EXPECT_EQ((std::vector<bool>{false, true, false, false}), this->Pressed());
    EXPECT_EQ(this->list.GetCheckButton(1), this->list.GetSelectedButton());
    EXPECT_TRUE(this->list.LoadSelectedGame());
    EXPECT_EQ(std::vector<std::string>{names[2]}, this->loaded);

    // its own slot again clears it; another slot selects that one
    this->list.SelectSlot(this->list.GetCheckButton(1));
    // Choosing the slot that shows the selected record works as a switch and clears the selection;
    // -1 stands for none.
    EXPECT_FALSE(this->list.IsSlotSelected());
    EXPECT_EQ(-1, this->list.GetSelectedIndex());
    this->list.SelectSlot(this->list.GetCheckButton(3));
    EXPECT_EQ(4, this->list.GetSelectedIndex());
    EXPECT_EQ((std::vector<bool>{false, false, false, true}), this->Pressed());
}

TEST_F(SaveSlotListTest, LeavingWithASelectionComesBackWithNothingSelected)
{
    this->SaveAt("Hof", Moment(1, 3, 2008, 12, 0, 0));
    this->SaveAt("Hof", Moment(2, 3, 2008, 12, 0, 0));
    this->Open();
    this->list.SelectSlot(this->list.GetCheckButton(1));
    this->list.SetSavedWhileOpen(true);
    this->list.SetWaiting(true);
    this->list.Reset();
    EXPECT_EQ(0, this->list.GetNumRecords());
    EXPECT_FALSE(this->list.HasSlotElements());
    EXPECT_FALSE(this->list.GetSavedWhileOpen());
    EXPECT_FALSE(this->list.IsWaiting());
    this->Open();
    EXPECT_FALSE(this->list.IsSlotSelected());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), this->Pressed());
    // The same slot as before Reset is chosen on purpose: had the old index 1 been kept, this
    // click would clear the selection instead of making it.
    this->list.SelectSlot(this->list.GetCheckButton(1));
    EXPECT_EQ(1, this->list.GetSelectedIndex());
}

// A save chosen, then an empty row: the empty row is chosen and no save is (what the in-game
// window's "Save" then makes is a new save); a second click on it lets it go, and a save can be
// chosen again from it.
TEST_F(SaveSlotListTest, AnEmptyRowChosenAfterASaveChoosesNoSave)
{
    this->SaveAt("Hof", Moment(1, 3, 2008, 12, 0, 0));
    this->SaveAt("Hof", Moment(2, 3, 2008, 12, 0, 0));
    this->Open();
    this->list.SelectSlot(this->list.GetCheckButton(1));
    ASSERT_EQ(1, this->list.GetSelectedIndex());
    // Two saves fill slots 0 and 1, so 2 and 3 are the empty ones. Slot 0 is chosen anew in each
    // round, which works because it is not the selected one at that point; a click on a selected
    // slot would clear it.
    for (int empty : {2, 3})
    {
        SCOPED_TRACE(empty);
        this->list.SelectSlot(this->list.GetCheckButton(0));
        ASSERT_TRUE(this->list.IsSlotSelected());
        this->list.SelectSlot(this->list.GetCheckButton(empty));
        EXPECT_FALSE(this->list.IsSlotSelected());
        EXPECT_EQ(-1, this->list.GetSelectedIndex());
        // The pressed empty button is not reported as the selected button, so code that needs a
        // save has to ask IsSlotSelected and not look at the buttons.
        EXPECT_EQ(nullptr, this->list.GetSelectedButton());
        std::vector<bool> pressed(4, false);
        pressed[size_t(empty)] = true;
        EXPECT_EQ(pressed, this->Pressed()) << "the empty row looks chosen, the save's does not";
        EXPECT_FALSE(this->list.LoadSelectedGame());
        this->list.SetPendingAction("Delete");
        this->list.OnConfirmed();
        EXPECT_TRUE(this->deleted.empty()) << "nothing to delete";
        EXPECT_EQ((std::vector<bool>{false, false, false, false}), this->Pressed()) << "the answer lets it go";
        this->list.SelectSlot(this->list.GetCheckButton(empty));
        this->list.SelectSlot(this->list.GetCheckButton(empty));
        EXPECT_EQ((std::vector<bool>{false, false, false, false}), this->Pressed()) << "a second click lets it go";
    }
    EXPECT_TRUE(this->loaded.empty());
    EXPECT_EQ(2, this->list.GetNumRecords());
}

TEST_F(SaveSlotListTest, AButtonThatIsNoSlotIsIgnored)
{
    this->SaveAt("Hof", Moment(1, 3, 2008, 12, 0, 0));
    this->Open();
    // SelectSlot takes any element, so it has to cope with null and with an element of a slot that
    // is not its check button.
    this->list.SelectSlot(nullptr);
    this->list.SelectSlot(this->list.GetPicture(0));
    EXPECT_FALSE(this->list.IsSlotSelected());
}

//--- delete and overwrite ------------------------------------------------------------------------
TEST_F(SaveSlotListTest, AConfirmedDeleteRemovesTheSaveAndShowsTheListFromItsFirstRecord)
{
    std::vector<std::string> names;
    for (int day = 6; day >= 1; day--)
    {
        names.push_back(this->SaveAt("Hof", Moment(day, 3, 2008, 12, 0, 0)));
    }
    this->Open();
    this->list.ScrollDown();
    this->list.ScrollDown();
    // At position 2, slot 3 shows record 5, the oldest save. After the delete the list has five
    // records and starts again at position 0, so the slots match the shorter list whatever the
    // position was.
    this->list.SelectSlot(this->list.GetCheckButton(3));
    this->list.SetPendingAction("Delete");
    this->list.OnConfirmed();
    EXPECT_EQ(std::vector<std::string>{names[5]}, this->deleted);
    EXPECT_EQ(5, this->list.GetNumRecords());
    EXPECT_EQ(0, this->list.GetScrollPosition());
    EXPECT_EQ(names[0].substr(0, names[0].size() - 3) + ".dds", this->Shown()[0]);
    EXPECT_FALSE(this->list.IsSlotSelected());
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), this->Pressed());
    EXPECT_FALSE(std::filesystem::exists(this->saves + "/" + names[5]));
}

// The writer gets the record position and the slot, inserts the new record itself and returns the
// file name, or an empty one for a failure. The old file is deleted when the returned name is
// neither empty nor its own; under the same name a delete would remove what was just written. The
// old record goes in both written cases, which keeps the count at two.
TEST_F(SaveSlotListTest, AnOverwriteDeletesTheOldSaveOnlyOnceTheNewOneIsWritten)
{
    const std::string old = this->SaveAt("Hof", Moment(1, 3, 2008, 12, 0, 0));
    const std::string other = this->SaveAt("Hof", Moment(2, 3, 2008, 12, 0, 0));
    this->Open();
    struct Row
    {
        const char* what;
        std::string written;  // what the writer reports
        bool oldDeleted;
    } rows[] = {
        {"the write failed", "", false},
        {"written under the old name", old, false},
        {"written under a new name", "Hof03_Mar_200812_00_00.bh", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        this->deleted.clear();
        // -2 shows that the writer was not called, since -1 already means that nothing is
        // selected.
        int writtenAt = -2;
        int shownIn = -2;
        // The writer refers to the variables of this round, so each round sets its own before it
        // confirms.
        this->list.SetOverwriteWriter([&](int position, int slot) {
            writtenAt = position;
            shownIn = slot;
            if (row.written.empty())
            {
                return zString();
            }
            UI::SaveSlotInfo record;
            record.fileName = row.written.c_str();
            record.dateText = UI::SaveSlotList::DatePart(record.fileName);
            this->list.InsertRecord(position, record);
            return zString(row.written.c_str());
        });
        // The place of the old save is looked up in each round because the row before may have
        // replaced its record. The row that really deletes the old save stands last for the same
        // reason: the others need it in the list.
        const int index = (this->Names()[0] == other) ? 1 : 0;
        ASSERT_EQ(old, this->Names()[index]);
        this->list.SelectSlot(this->list.GetCheckButton(index));
        this->list.SetPendingAction("Save");
        this->list.OnConfirmed();
        EXPECT_EQ(index, writtenAt);
        EXPECT_EQ(index, shownIn);
        EXPECT_EQ(row.oldDeleted ? std::vector<std::string>{old} : std::vector<std::string>{}, this->deleted);
        EXPECT_EQ(2, this->list.GetNumRecords()) << "the old record or the new one, never both or none";
        EXPECT_FALSE(this->list.IsSlotSelected());
    }
}

// A later action replaces the earlier one. Another word stops the program at once, so a mistyped
// state is caught where it is set and not at the answer.
TEST_F(SaveSlotListTest, OnlyDeleteAndSaveArePendingActions)
{
    this->list.SetPendingAction("Delete");
    this->list.SetPendingAction("Save");
    EXPECT_STREQ("Save", this->list.GetPendingAction().Get());
    EXPECT_ENGINE_DEATH(this->list.SetPendingAction("notSet"),
                        testenv::EscapeRegex("(newState == \"Delete\") || (newState == \"Save\")"));
}

// The slots filled again while a question is waiting for its answer (a refused save refills them)
// keep their captions: the rows stay readable around the question.
TEST_F(SaveSlotListTest, CaptionsShowOverFilledSlotsAlsoWhileAQuestionWaits)
{
    this->SaveAt("Hof", Moment(1, 3, 2008, 12, 0, 0));
    this->Open();
    // Waiting is set before the slots are filled again, so this checks that UpdateScreen decides
    // on a caption by whether its slot has a record and not by the open question.
    this->list.SetWaiting(true);
    this->list.UpdateScreen();
    EXPECT_TRUE(this->list.GetCaption(0)->IsVisible());
    EXPECT_FALSE(this->list.GetCaption(1)->IsVisible()) << "an empty row has none";
}
}
