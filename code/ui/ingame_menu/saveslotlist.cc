/*
 * Keeps the list of save files behind a paged screen of slots and carries out what the player
 * chooses there. ListSaveGames makes a record for each file, SortSaveGames orders them, and
 * FindSlotElements binds the widgets and shows the first page, so it comes after the other two.
 * The slots show a window into the list that begins at scrollCounter, while the selection is a
 * flag in the record and so survives paging. Place and date are read back from the file name
 * alone, which ties the naming functions to the parsing ones. Delete and overwrite are first noted
 * as a pending action and take effect in OnConfirmed.
 */
#include "ui/ingame_menu/saveslotlist.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "db2/server.h"
#include "file/zfile.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "loader/server.h"
#include "loader/userprofile.h"
#include "locale/zlocaleserver.h"
#include "managers/location/veksavegamemanager.h"
#include "platform/gfx/imagefile.h"
#include "ui/checkbutton.h"
#include "ui/element.h"
#include "ui/label.h"
#include "ui/menu/okcancelwindow.h"
#include "ui/textlabel.h"

namespace UI
{
const char* const SaveSlotList::EmptyScreenshot = "textures:gui/screenshot_empty.dds";
const char* const SaveSlotList::DeleteAction = "Delete";
const char* const SaveSlotList::SaveAction = "Save";

namespace
{
const char* const SaveExtension = ".bh";
// Serves both as a literal place in a file name and as the id of the localized one; IsAutoSaveName
// accepts either.
const char* const AutoSaveId = "AutoSave";
// the place of a save in a level the locale table names no place for
const char* const LevelStartId = "level_start";
// a date in a file name: "dd_Mmm_yyyyhh_mm_ss" (German) or "yyyyMmm_dd_hh_mm_ss"
const int DateLength = 19;

const char* const WeekDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const GermanMonths[12] = {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// the names of the twelve slot elements, slot by slot
const char* const PictureNames[SaveSlotList::NumSlots] = {"SaveGame", "SaveGame2", "SaveGame3", "SaveGame4"};
const char* const CaptionNames[SaveSlotList::NumSlots] = {"TextLabel", "TextLabel2", "TextLabel3", "TextLabel4"};
// The buttons count from 1 after the first, pictures and captions from 2, so the names are listed
// instead of built from the slot number.
const char* const ButtonNames[SaveSlotList::NumSlots] = {"CheckButton", "CheckButton1", "CheckButton2",
                                                         "CheckButton3"};

bool IsDigitAt(const zString& s, int from, int count)
{
    // No length is checked here; the callers compare the length with DateLength first, which keeps
    // their positions inside the text.
    for (int i = from; i < from + count; i++)
    {
        // The cast is needed because isdigit is undefined for negative values, which a byte above
        // 127 has where char is signed.
        if (!isdigit(static_cast<unsigned char>(s[i])))
        {
            return false;
        }
    }
    return true;
}

// the month's number 1 to 12 of its three letters, in either language; 0 for none
int MonthNumber(const zString& s, int from)
{
    for (int m = 0; m < 12; m++)
    {
        // Both tables are tried whatever the language is now, so saves made under the other
        // language still get their date: "May" and "Mai" both give 5. Case matters.
        if ((0 == strncmp(s.Get() + from, Months[m], 3)) || (0 == strncmp(s.Get() + from, GermanMonths[m], 3)))
        {
            return m + 1;
        }
    }
    return 0;
}

// a 19-character date in German underscore form: dd_Mmm_yyyyhh_mm_ss
bool IsGermanForm(const zString& d)
{
    // The length test stands first, so the indexing after it stays within 19 characters. Year and
    // hour touch in this form, hence six digits in a row from position 7: four of the year, two of
    // the hour.
    return (DateLength == d.Length()) && IsDigitAt(d, 0, 2) && ('_' == d[2]) && (MonthNumber(d, 3) > 0) &&
           ('_' == d[6]) && IsDigitAt(d, 7, 6) && ('_' == d[13]) && IsDigitAt(d, 14, 2) && ('_' == d[16]) &&
           IsDigitAt(d, 17, 2);
}

// the same in the other form: yyyyMmm_dd_hh_mm_ss
bool IsOtherForm(const zString& d)
{
    // Here the year leads and touches the month, so the month starts at 4 and the day at 8. From
    // position 11 on, hour, minute and second lie where the German form has them.
    return (DateLength == d.Length()) && IsDigitAt(d, 0, 4) && (MonthNumber(d, 4) > 0) && ('_' == d[7]) &&
           IsDigitAt(d, 8, 2) && ('_' == d[10]) && IsDigitAt(d, 11, 2) && ('_' == d[13]) && IsDigitAt(d, 14, 2) &&
           ('_' == d[16]) && IsDigitAt(d, 17, 2);
}

// "yyyy_mm_dd_hh_mm_ss" of a date text in either form, which sorts as the moments do; empty
// for a text that is neither
std::string SortKey(const zString& d)
{
    char key[32];
    if (IsGermanForm(d))
    {
        // The precision in "%.4s" and "%.2s" cuts each part out of the middle of the text. Day 07
        // in "Okt" gives "yyyy_10_07_...", so a plain string comparison orders by year, month, day
        // and time. The key takes 19 characters and the terminator.
        snprintf(key, sizeof(key), "%.4s_%02d_%.2s_%.2s_%.2s_%.2s", d.Get() + 7, MonthNumber(d, 3), d.Get(),
                 d.Get() + 11, d.Get() + 14, d.Get() + 17);
        return key;
    }
    if (IsOtherForm(d))
    {
        snprintf(key, sizeof(key), "%.4s_%02d_%.2s_%.2s_%.2s_%.2s", d.Get(), MonthNumber(d, 4), d.Get() + 8,
                 d.Get() + 11, d.Get() + 14, d.Get() + 17);
        return key;
    }
    // The empty key compares less than any dated one, so undated texts come first in an ascending
    // sort.
    return std::string();
}

// the name without its ".bh"
zString TrimmedName(const zString& fileName)
{
    const int extLength = int(strlen(SaveExtension));
    // The length test keeps the pointer from starting before the text when a name is shorter than
    // the extension.
    if ((fileName.Length() >= extLength) &&
        (0 == strcmp(fileName.Get() + fileName.Length() - extLength, SaveExtension)))
    {
        return fileName.ExtractRange(0, fileName.Length() - extLength);
    }
    return fileName;
}

// a text as a file name carries it: ":", "." and " " made "_", the umlauts spelt out
zString FileNameForm(const zString& text)
{
    zString s = text;
    s.ReplaceCharsInSet(":. ", '_');
    // The characters are replaced first, but the order is free: spelling out umlauts adds letters
    // only. IsAutoSaveName needs the same conversion to compare a locale text with a file name.
    return SaveSlotList::ReplaceUmlauts(s);
}

int Clamp(int v, int lo, int hi)
{
    return std::max(lo, std::min(hi, v));
}
}

//------------------------------------------------------------------------------
SaveSlotList::SaveSlotList() :
    scrollCounter(0),
    slotSelected(false),
    savedWhileOpen(false),
    waiting(false),
    chosenEmptySlot(-1)
{
}

SaveSlotList::~SaveSlotList() = default;

//------------------------------------------------------------------------------
void SaveSlotList::SetClock(const Clock& c)
{
    this->clock = c;
}

void SaveSlotList::SetLocaleText(const LocaleText& l)
{
    this->localeText = l;
}

// Either folder may be left empty; its getter then falls back to a default at each call.
void SaveSlotList::SetFolders(const zString& saves, const zString& thumbnails)
{
    this->saveFolder = saves;
    this->thumbnailFolder = thumbnails;
}

// Without a load or delete action the work goes to VekSaveGameManager.
void SaveSlotList::SetLoadAction(const LoadAction& load)
{
    this->loadAction = load;
}

void SaveSlotList::SetDeleteAction(const SaveFileAction& remove)
{
    this->deleteAction = remove;
}

// This one has no fallback: with no writer set, an overwrite counts as not written and OnConfirmed
// keeps the old save.
void SaveSlotList::SetOverwriteWriter(const OverwriteWriter& writer)
{
    this->overwriteWriter = writer;
}

zString SaveSlotList::GetSaveFolder() const
{
    if (this->saveFolder.IsValid())
    {
        return this->saveFolder;
    }
    // The folder set by SetFolders wins, then the user profile's. The empty result tells callers
    // that there is nowhere to look.
    if (Loader::Server::HasInstance() && Loader::Server::Instance()->GetUserProfile())
    {
        return Loader::Server::Instance()->GetUserProfile()->GetSaveGameDirectory();
    }
    return zString();
}

zString SaveSlotList::GetThumbnailFolder() const
{
    if (this->thumbnailFolder.IsValid())
    {
        return this->thumbnailFolder;
    }
    // The default depends on the save folder, so replacing only that one moves the thumbnails
    // along with it.
    const zString saves = this->GetSaveFolder();
    return saves.IsValid() ? saves + "/screenshot" : zString();
}

//------------------------------------------------------------------------------
bool SaveSlotList::FindLocaleText(const zString& id, zString& text) const
{
    // A lookup set from outside replaces the locale server completely: when it does not find the
    // id, the server is not asked.
    if (this->localeText)
    {
        return this->localeText(id, text);
    }
    zLocaleServer* locale = zLocaleServer::Instance();
    if (!locale || !locale->HasLocaleText(id))
    {
        return false;
    }
    text = locale->GetLocaleText(id);
    return true;
}

zString SaveSlotList::GetLocaleText(const zString& id) const
{
    zString text;
    if (this->FindLocaleText(id, text))
    {
        return text;
    }
    // shown as any of the game's texts shows an id it lacks
    zLocaleServer* locale = zLocaleServer::Instance();
    // Reached for an unknown id. With no locale server the id itself is the text, so a caller gets
    // something to show.
    return locale ? locale->GetLocaleText(id) : id;
}

//------------------------------------------------------------------------------
//  The place is the level: what the player knows as a place, and always the
//  one the save is made in. (The player character's "CurrentEntry" names the
//  camera set-up of a view, which a level change carries along unchanged.)
//------------------------------------------------------------------------------
zString SaveSlotList::GetPlaceText(const zString& name, const zString& level) const
{
    zString text;
    if (name.IsValid())
    {
        // A name given by the caller wins even when the table lacks it, and is then used as it
        // stands. The level is looked at only when there is no name.
        return this->FindLocaleText(name, text) ? text : name;
    }
    if (level.IsValid() && this->FindLocaleText(level, text))
    {
        return text;
    }
    LogPrintf("SaveSlotList: the locale table names no place for the level '%s'; the save is named after '%s'\n",
              level.Get(), LevelStartId);
    // The last resort uses the id literally if the table lacks that too, so the place is not left
    // blank by a failed lookup.
    return this->FindLocaleText(LevelStartId, text) ? text : zString(LevelStartId);
}

bool SaveSlotList::IsGerman() const
{
    // The language is read from a marker text in the locale table; a missing marker counts as not
    // German.
    return this->GetLocaleText("reserved20") == "GERMAN";
}

//------------------------------------------------------------------------------
//  Written first in the fixed 24-character form "Www Mmm dd hh:mm:ss yyyy",
//  from which both languages take their parts.
//------------------------------------------------------------------------------
zString SaveSlotList::GetDateString() const
{
    std::tm now{};
    if (this->clock)
    {
        now = this->clock();
    }
    else
    {
        const time_t t = time(nullptr);
        localtime_r(&t, &now);
    }
    char fixed[64];
    // The clamps keep the two name tables from being indexed out of range and each number at its
    // fixed width, on which the cuts at positions 4, 8, 11 and 20 below depend. tm_mon counts from
    // 0 and tm_year from 1900; a second of 60 is a leap second.
    snprintf(fixed, sizeof(fixed), "%s %s %02d %02d:%02d:%02d %04d", WeekDays[Clamp(now.tm_wday, 0, 6)],
             Months[Clamp(now.tm_mon, 0, 11)], Clamp(now.tm_mday, 1, 31), Clamp(now.tm_hour, 0, 23),
             Clamp(now.tm_min, 0, 59), Clamp(now.tm_sec, 0, 60), Clamp(now.tm_year + 1900, 0, 9999));
    const zString full(fixed);
    zString date;
    // Both branches give 19 characters, the length DatePart cuts off again. The German text is
    // day, ".", month, space, year, time, with no space between year and time; the other is the
    // year followed by the 15 characters from position 4. FileNameForm later turns the separators
    // into "_".
    if (this->IsGerman())
    {
        // the months whose German abbreviation differs: "Mai", "Okt", "Dez"
        date.Format("%s.%s %s%s", full.ExtractRange(8, 2).Get(), GermanMonths[Clamp(now.tm_mon, 0, 11)],
                    full.ExtractRange(20, 4).Get(), full.ExtractRange(11, 8).Get());
    }
    else
    {
        date = full.ExtractRange(20, 4);
        date.Append(full.ExtractRange(4, 15));
    }
    return date;
}

//------------------------------------------------------------------------------
zString SaveSlotList::ReplaceUmlauts(const zString& s)
{
    std::string out;
    out.reserve(s.Length() + 8);
    for (int i = 0; i < s.Length(); i++)
    {
        // Without the cast a signed char would be negative for these codes and match no case. They
        // are the single-byte codes of the small umlauts: the one byte 0xFC becomes the two
        // letters "ue". Other bytes pass through unchanged.
        switch (static_cast<unsigned char>(s[i]))
        {
            case 0xE4:
                out += "ae";
                break;
            case 0xFC:
                out += "ue";
                break;
            case 0xF6:
                out += "oe";
                break;
            default:
                out += s[i];
                break;
        }
    }
    return zString(out.c_str());
}

//------------------------------------------------------------------------------
//  A place text comes from the locale table: one holding a path separator
//  or a control character would make the save a file elsewhere, or none.
//------------------------------------------------------------------------------
zString SaveSlotList::MakeBaseName(const zString& locationText, const zString& dateText) const
{
    // Place and date are joined without a separator. LocationPart can still divide them because
    // the date has a fixed length at the end.
    const zString baseName = FileNameForm(locationText + dateText);
    // The extension is added for the test because the whole file name has to be valid. The result
    // goes out without it, and an empty result means that no name could be made.
    if (!Db2::Server::IsValidFileName(baseName + SaveExtension))
    {
        LogPrintf("SaveSlotList::MakeBaseName(): refused the save name '%s'\n", baseName.Get());
        return zString();
    }
    return baseName;
}

//------------------------------------------------------------------------------
zString SaveSlotList::DatePart(const zString& fileName)
{
    const zString trimmed = TrimmedName(fileName);
    // A shorter name cannot hold a date, and the start position computed below would be negative.
    if (trimmed.Length() < DateLength)
    {
        return zString();
    }
    const zString date = trimmed.ExtractRange(trimmed.Length() - DateLength, DateLength);
    // Only the last 19 characters are judged, so the place before them may have any length and
    // hold digits or underscores of its own.
    return (IsGermanForm(date) || IsOtherForm(date)) ? date : zString();
}

zString SaveSlotList::LocationPart(const zString& fileName)
{
    const zString trimmed = TrimmedName(fileName);
    // A name without a recognised date counts as place from end to end, so nothing is cut from a
    // file the player renamed.
    return DatePart(fileName).IsValid() ? trimmed.ExtractRange(0, trimmed.Length() - DateLength) : trimmed;
}

//------------------------------------------------------------------------------
//  The place's letter pairs "ae", "ue", "oe" come back as the umlauts the
//  base name spelt out (and so do such pairs of any place name).
//------------------------------------------------------------------------------
zString SaveSlotList::BuildCaption(const zString& fileName) const
{
    if (fileName.IsEmpty())
    {
        return zString();
    }
    zString location = LocationPart(fileName);
    // The order matters: the marker becomes "_", leading underscores go, and only then do the rest
    // become spaces. "LOCALIZE_Old_Tower" passes through "__Old_Tower" and "Old_Tower" to "Old
    // Tower"; with the spaces made first, the trim would find nothing.
    location.Substitute("LOCALIZE", "_");
    location.TrimLeft("_");
    location.ReplaceChars('_', ' ');

    const zString d = DatePart(fileName);
    zString when;
    if (IsGermanForm(d))
    {
        // Puts back the space between year and hour that the file name lacks: the year is read at
        // 7 to 10, the hour at 11 and 12.
        when.Format("%.2s.%.3s %.4s %.2s:%.2s:%.2s", d.Get(), d.Get() + 3, d.Get() + 7, d.Get() + 11, d.Get() + 14,
                    d.Get() + 17);
    }
    else if (IsOtherForm(d))
    {
        when.Format("%.2s %.3s %.4s %.2s:%.2s:%.2s", d.Get() + 8, d.Get() + 4, d.Get(), d.Get() + 11, d.Get() + 14,
                    d.Get() + 17);
    }
    else
    {
        // A caption thus has its second line even without a date; ShowRecord uses this to mark a
        // damaged save.
        when = this->GetLocaleText("save_damaged");
    }
    zString caption = location + "\n" + when;
    caption.Substitute("ae", "\xE4");
    caption.Substitute("ue", "\xFC");
    caption.Substitute("oe", "\xF6");
    return caption;
}

//------------------------------------------------------------------------------
zArray<zString> SaveSlotList::SortDates(const zArray<zString>& dateTexts)
{
    // Positions are sorted instead of the texts, so each key is built once and not again in every
    // comparison.
    std::vector<int> order(dateTexts.Size());
    std::vector<std::string> keys(dateTexts.Size());
    for (int i = 0; i < dateTexts.Size(); i++)
    {
        order[i] = i;
        keys[i] = SortKey(dateTexts[i]);
    }
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    zArray<zString> sorted;
    for (int i : order)
    {
        sorted.Append(dateTexts[i]);
    }
    return sorted;
}

//------------------------------------------------------------------------------
bool SaveSlotList::IsAutoSaveName(const zString& fileName) const
{
    const zString location = LocationPart(fileName);
    // The localized word goes through the same conversion as a file name, since a word with a
    // space or an umlaut would not match otherwise.
    return (location == AutoSaveId) || (location == FileNameForm(this->GetLocaleText(AutoSaveId)));
}

zString SaveSlotList::FindAutoSaveFile() const
{
    const zString folder = this->GetSaveFolder();
    if (folder.IsEmpty())
    {
        return zString();
    }
    zString newest;
    std::string newestKey;
    for (const zString& path : zFileServer2::Instance()->ListMatchingFiles(folder, zString("*") + SaveExtension))
    {
        const zString name = path.ExtractFileName();
        const std::string key = SortKey(DatePart(name));
        // The first match is taken even without a date, whose key is empty; any dated one then
        // replaces it. With equal keys the file listed first stays.
        if (this->IsAutoSaveName(name) && (newest.IsEmpty() || (key > newestKey)))
        {
            newest = name;
            newestKey = key;
        }
    }
    return newest;
}

//------------------------------------------------------------------------------
//  The texture loader takes an unreadable picture for broken game data and
//  stops the program; a thumbnail is the player's file, cut short when the
//  game ended while writing it, or anything named ".dds": it is read whole
//  and checked here first.
//------------------------------------------------------------------------------
bool SaveSlotList::IsReadableThumbnail(const zString& path)
{
    zFile* file = zFileServer2::Instance()->NewFileObject();
    std::string bytes;
    bool read = false;
    if (file->Open(path, "rb"))
    {
        const int size = file->GetSize();
        if (size > 0)
        {
            bytes.resize(size_t(size));
            // A read that delivers fewer bytes than the file's size counts as a failure, so a
            // partial buffer is never examined.
            read = file->Read(bytes.data(), size) == size;
        }
        file->Close();
    }
    // The file object is given back whether or not it could be opened.
    file->Release();
    // This reason stands for a file that is missing, empty or read short; the checks below put in
    // their own.
    std::string why = "it cannot be read";
    if (read)
    {
        platform::gfx::ImageInfo info;
        if (platform::gfx::GetImageInfoFromMemory(bytes.data(), bytes.size(), info, why) != platform::gfx::Result::Ok)
        {
            // A recognised header is not enough: other image formats, other resource types and
            // unknown pixel formats are turned down as well.
            read = false;
        }
        else if ((info.fileFormat != platform::gfx::ImageFileFormat::Dds) ||
                 (info.resourceType != platform::gfx::ResourceType::Texture) ||
                 (info.format == platform::gfx::Format::Unknown))
        {
            why = "it is no flat DDS picture";
            read = false;
        }
    }
    if (!read)
    {
        LogPrintf("SaveSlotList: the thumbnail '%s' cannot be shown (%s); the slot shows the empty picture\n",
                  path.Get(), why.c_str());
    }
    return read;
}

SaveSlotInfo SaveSlotList::MakeRecord(const zString& path, const zArray<zString>& thumbnails) const
{
    SaveSlotInfo record;
    record.fileName = path.ExtractFileName();
    const zString stem = TrimmedName(record.fileName);
    const zString thumbnail = stem + ".dds";
    // The binary search needs the thumbnails sorted and given as bare file names, which
    // ListSaveGames sees to. A negative index means that this save has no picture.
    const int found = thumbnails.BinarySearchIndex(thumbnail);
    record.screenshotPath = (found >= 0) ? this->GetThumbnailFolder() + "/" + thumbnail : zString(EmptyScreenshot);
    record.dateText = DatePart(record.fileName);
    // the header alone, of every save listed: a save cut short (a full disk) shows as damaged
    // here; one damaged further inside is found when it is loaded
    zString why = "its name holds no date";
    // A name without a date settles the matter before the file is looked at, so the reason set
    // above is the one logged. Such a record is listed all the same, but LoadSelectedGame refuses
    // it.
    record.damaged = record.dateText.IsEmpty() || !Db2::Server::LooksWholeDatabaseFile(path, why);
    if (record.damaged)
    {
        LogPrintf("SaveSlotList: the save '%s' is damaged and cannot be loaded: %s\n", record.fileName.Get(),
                  why.Get());
    }
    return record;
}

//------------------------------------------------------------------------------
//  Saves and thumbnails are paired by base name: a folder where one lacks
//  the other still shows each save with its own picture.
//------------------------------------------------------------------------------
void SaveSlotList::ListSaveGames()
{
    // Records are appended to those already there, so a second listing without Reset before it
    // would show each save twice.
    const zString saves = this->GetSaveFolder();
    if (saves.IsEmpty())
    {
        LogPrintf("SaveSlotList::ListSaveGames(): no save folder\n");
        return;
    }
    zFileServer2* fs = zFileServer2::Instance();
    zArray<zString> saveFiles = fs->ListMatchingFiles(saves, zString("*") + SaveExtension);
    zArray<zString> thumbnails;
    for (const zString& path : fs->ListMatchingFiles(this->GetThumbnailFolder(), "*.dds"))
    {
        // Reduced to the file name because MakeRecord searches for the save's stem with ".dds"
        // added, without a folder.
        thumbnails.Append(path.ExtractFileName());
    }
    thumbnails.Sort();
    // the directory's order is no order: names sorted, so that equal dates keep one
    saveFiles.Sort();
    for (const zString& path : saveFiles)
    {
        this->slots.Append(this->MakeRecord(path, thumbnails));
    }
}

//------------------------------------------------------------------------------
void SaveSlotList::SortSaveGames()
{
    const int n = this->slots.Size();
    // Key and auto-save flag are worked out once per record; the second needs a locale lookup,
    // which would otherwise run in every comparison.
    std::vector<int> order(n);
    std::vector<std::string> keys(n);
    std::vector<bool> autoSave(n);
    for (int i = 0; i < n; i++)
    {
        order[i] = i;
        keys[i] = SortKey(this->slots[i].dateText);
        autoSave[i] = this->IsAutoSaveName(this->slots[i].fileName);
    }
    // auto-saves, then dated saves newest first, then the undated in list order
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (autoSave[a] != autoSave[b])
        {
            // An element of vector<bool> is a proxy object, and the lambda's returns must all have
            // the type bool.
            return bool(autoSave[a]);
        }
        if (keys[a].empty() != keys[b].empty())
        {
            // Just one of the two is undated here; a goes first when that one is b.
            return keys[b].empty();
        }
        // The greater key is the later moment. Equal keys, two empty ones included, give false
        // both ways, and the stable sort leaves them in list order.
        return keys[a] > keys[b];
    });
    zArray<SaveSlotInfo> sorted;
    for (int i : order)
    {
        sorted.Append(this->slots[i]);
    }
    // Records change their positions here, so an index taken before the sort may mean another
    // save; the selected flag travels with its record.
    this->slots = sorted;
}

//------------------------------------------------------------------------------
void SaveSlotList::FindSlotElements(Element* canvas)
{
    z_assert(canvas);
    for (int k = 0; k < NumSlots; k++)
    {
        Element* e = canvas->FindChildElement(PictureNames[k]);
        // A missing element and one of the wrong type both become null and stop at the assertion,
        // so the cast is made only on a checked type.
        this->pictures[k] = (e && e->IsA(Label::RTTI)) ? static_cast<Label*>(e) : 0;
        z_assert(this->pictures[k].isvalid());
    }
    for (int k = 0; k < NumSlots; k++)
    {
        Element* e = canvas->FindChildElement(CaptionNames[k]);
        this->captions[k] = (e && e->IsA(TextLabel::RTTI)) ? static_cast<TextLabel*>(e) : 0;
        z_assert(this->captions[k].isvalid());
    }
    for (int k = 0; k < NumSlots; k++)
    {
        Element* e = canvas->FindChildElement(ButtonNames[k]);
        this->checkButtons[k] = (e && e->IsA(CheckButton::RTTI)) ? static_cast<CheckButton*>(e) : 0;
        z_assert(this->checkButtons[k].isvalid());
    }
    this->UpdateScreen();
}

bool SaveSlotList::HasSlotElements() const
{
    // The first picture speaks for all the widgets, since FindSlotElements sets them together and
    // Reset drops them together.
    return this->pictures[0].isvalid();
}

//------------------------------------------------------------------------------
void SaveSlotList::ShowRecord(int slot, SaveSlotInfo& record)
{
    // checked when first shown, not when listed: a long list is not read whole
    if ((record.screenshotPath != EmptyScreenshot) && !IsReadableThumbnail(record.screenshotPath))
    {
        // Written back into the record, so a thumbnail that failed is not read again each time its
        // row comes into view.
        record.screenshotPath = EmptyScreenshot;
    }
    this->pictures[slot]->SetTexture(record.screenshotPath);
    zString caption = this->BuildCaption(record.fileName);
    // Handing over the place alone gives BuildCaption a name without a date, so the second line
    // becomes the "save_damaged" text. An undated name gets that line in the first call already.
    if (record.damaged && record.dateText.IsValid())
    {
        // a dated name whose file is no game database
        caption = this->BuildCaption(LocationPart(record.fileName));
    }
    this->captions[slot]->SetText(caption);
    CheckButton* button = this->checkButtons[slot].get_unsafe();
    record.checkButton = button;
    button->SetChecked(record.selected);
    // The choice lives in the record, so the check mark returns when paging brings the record back
    // into view.
    if (record.selected)
    {
        this->selectedButton = button;
        this->slotSelected = true;
    }
}

void SaveSlotList::UpdateScreen()
{
    if (!this->HasSlotElements())
    {
        return;
    }
    // an empty row takes clicks too: choosing it is choosing a new save
    for (int k = 0; k < NumSlots; k++)
    {
        // All rows are emptied first and the existing records laid over them, so with two saves
        // the remaining rows keep the empty picture and no caption.
        this->pictures[k]->SetTexture(EmptyScreenshot);
        this->checkButtons[k]->SetClickThrough(false);
        this->checkButtons[k]->SetChecked(false);
        this->captions[k]->SetVisible(false);
        this->captions[k]->SetText("");
    }
    // Records from an earlier page would otherwise still point to buttons that now show other
    // saves.
    this->ClearSlotButtons();
    this->selectedButton = 0;
    this->chosenEmptySlot = -1;
    for (int k = 0; (k < NumSlots) && (k < this->slots.Size()); k++)
    {
        this->pictures[k]->SetVisible(true);
        this->captions[k]->SetVisible(true);
        this->ShowRecord(k, this->slots[k]);
    }
    // The rows were filled from record 0, and the counter has to agree, because SelectSlot adds it
    // to the row to find the record.
    this->scrollCounter = 0;
}

//------------------------------------------------------------------------------
//  Paging keeps visibility and click-through: with more records than slots
//  every slot is filled whatever the position.
//------------------------------------------------------------------------------
void SaveSlotList::FillSlots(int from)
{
    if (this->selectedButton.isvalid())
    {
        this->selectedButton->SetChecked(false);
    }
    // slotSelected is left alone: a chosen record that is paged out of view stays chosen, and
    // ShowRecord sets the button again when it is visible.
    this->selectedButton = 0;
    this->ClearSlotButtons();
    for (int k = 0; k < NumSlots; k++)
    {
        // There is no bounds check here: from + NumSlots must not exceed the number of records,
        // which the tests in ScrollDown and ScrollUp ensure.
        this->ShowRecord(k, this->slots[from + k]);
    }
}

void SaveSlotList::ScrollDown()
{
    // Paging moves by one record and stops when the last one is visible: with four slots and six
    // records the counter ends at 2, as 2 + 4 reaches 6.
    if (!this->HasSlotElements() || (this->scrollCounter + NumSlots >= this->slots.Size()))
    {
        return;
    }
    this->scrollCounter++;
    this->FillSlots(this->scrollCounter);
}

void SaveSlotList::ScrollUp()
{
    if (!this->HasSlotElements() || (this->slots.Size() <= NumSlots) || (0 == this->scrollCounter))
    {
        return;
    }
    z_assert(this->scrollCounter != 0);
    this->FillSlots(this->scrollCounter - 1);
    this->scrollCounter--;
}

//------------------------------------------------------------------------------
void SaveSlotList::SelectSlot(Element* button)
{
    int slot = -1;
    for (int k = 0; k < NumSlots; k++)
    {
        // A null button or one that is not a slot's leaves slot at -1, and the click changes
        // nothing.
        if (button && (this->checkButtons[k].get_unsafe() == button))
        {
            slot = k;
        }
    }
    if (slot < 0)
    {
        return;
    }
    const int index = this->scrollCounter + slot;
    const bool empty = index >= this->slots.Size();
    // Has to be read before ClearSelection wipes the flags. It makes a second click on the chosen
    // row take the choice back.
    const bool wasChosen = empty ? (this->chosenEmptySlot == slot) : this->slots[index].selected;
    this->ClearSelection();
    if (wasChosen)
    {
        return;
    }
    CheckButton* pressed = this->checkButtons[slot].get_unsafe();
    pressed->SetChecked(true);
    if (empty)
    {
        // no save chosen: "Save" makes a new one, "Load" and "Delete" have nothing to act on
        this->chosenEmptySlot = slot;
        return;
    }
    this->selectedButton = pressed;
    this->slotSelected = true;
    this->slots[index].selected = true;
}

void SaveSlotList::ClearSelection()
{
    this->slotSelected = false;
    this->selectedButton = 0;
    this->chosenEmptySlot = -1;
    // Goes over the whole list, not only the visible rows, because the chosen record may have been
    // paged away.
    for (SaveSlotInfo& record : this->slots)
    {
        record.selected = false;
    }
    for (int k = 0; k < NumSlots; k++)
    {
        // The widgets are null before FindSlotElements and after Reset, and the records can be
        // cleared then too.
        if (this->checkButtons[k].isvalid())
        {
            this->checkButtons[k]->SetChecked(false);
        }
    }
}

void SaveSlotList::ClearSlotButtons()
{
    for (SaveSlotInfo& record : this->slots)
    {
        // A record names a button only while a slot shows it.
        record.checkButton = nullptr;
    }
}

//------------------------------------------------------------------------------
int SaveSlotList::GetSelectedIndex() const
{
    // Gives a position in the whole list, not a row. SelectSlot clears the old choice before it
    // sets a new one, so the first hit is the one chosen.
    for (int i = 0; i < this->slots.Size(); i++)
    {
        if (this->slots[i].selected)
        {
            return i;
        }
    }
    return -1;
}

int SaveSlotList::SlotOfRecord(int listPosition) const
{
    const int slot = listPosition - this->scrollCounter;
    // With the counter at 2, record 3 is in row 1, while record 1 gives -1 because it lies above
    // the page.
    return ((slot >= 0) && (slot < NumSlots) && (listPosition < this->slots.Size())) ? slot : -1;
}

// The three getters do not check the slot, which must be from 0 to NumSlots - 1; before the
// widgets are bound they give null.
Label* SaveSlotList::GetPicture(int slot) const
{
    return this->pictures[slot].get_unsafe();
}

TextLabel* SaveSlotList::GetCaption(int slot) const
{
    return this->captions[slot].get_unsafe();
}

CheckButton* SaveSlotList::GetCheckButton(int slot) const
{
    return this->checkButtons[slot].get_unsafe();
}

//------------------------------------------------------------------------------
bool SaveSlotList::LoadSelectedGame()
{
    const int index = this->GetSelectedIndex();
    if (index < 0)
    {
        return false;
    }
    // a copy: the load may leave the screen, which forgets the list
    const zString fileName = this->slots[index].fileName;
    if (this->slots[index].damaged)
    {
        // The damaged save is reported and goes to neither the load action nor the manager.
        LogPrintf("SaveSlotList::LoadSelectedGame(): the save '%s' is damaged, not loaded\n", fileName.Get());
        Managers::VekSaveGameManager::TellSaveUnreadable(fileName);
        return false;
    }
    if (this->loadAction)
    {
        return this->loadAction(fileName);
    }
    return Managers::VekSaveGameManager::Instance()->LoadGame(fileName);
}

bool SaveSlotList::IsSelectedDamaged() const
{
    const int index = this->GetSelectedIndex();
    // Also false when nothing is chosen.
    return (index >= 0) && this->slots[index].damaged;
}

//------------------------------------------------------------------------------
//  An overwrite deletes the old save only once the new one is written, and
//  never when the new one took the old one's name (saved twice in a second).
//------------------------------------------------------------------------------
void SaveSlotList::OnConfirmed()
{
    const int index = this->GetSelectedIndex();
    if (index >= 0)
    {
        // A copy, since Erase takes the record out of the list while its name is still needed.
        const SaveSlotInfo old = this->slots[index];
        // Worked out before the erase because SlotOfRecord checks against the list's size: the
        // last record's index would be out of range afterwards and give -1.
        const int slot = this->SlotOfRecord(index);
        this->slots.Erase(index);
        // Anything but "Delete" takes the overwrite branch; SetPendingAction lets only the two
        // actions through.
        if (this->pendingAction == DeleteAction)
        {
            this->scrollCounter = 0;
            if (this->deleteAction)
            {
                this->deleteAction(old.fileName);
            }
            else
            {
                Managers::VekSaveGameManager::Instance()->DeleteSaveGame(old.fileName);
            }
            this->UpdateScreen();
        }
        else
        {
            // The writer runs while the old record is out of the list but its file still exists,
            // and gets the list position and row it had. An empty name means that nothing was
            // written.
            const zString written = this->overwriteWriter ? this->overwriteWriter(index, slot) : zString();
            if (written.IsEmpty())
            {
                LogPrintf("SaveSlotList::OnConfirmed(): no new save was written, '%s' stays\n", old.fileName.Get());
                // Goes back to its old position without a button, as UpdateScreen assigns the rows
                // anew from the top of the list.
                SaveSlotInfo kept = old;
                kept.checkButton = nullptr;
                this->InsertRecord(index, kept);
                this->UpdateScreen();
            }
            else if (written != old.fileName)
            {
                if (this->deleteAction)
                {
                    this->deleteAction(old.fileName);
                }
                else
                {
                    Managers::VekSaveGameManager::Instance()->DeleteSaveGame(old.fileName);
                }
            }
        }
    }
    // A record put back above still carries its selected flag, so the choice is cleared last and
    // nothing stays chosen after any outcome.
    this->ClearSelection();
}

void SaveSlotList::InsertRecord(int listPosition, const SaveSlotInfo& record)
{
    // A position beyond either end is moved to that end; one equal to the size appends.
    this->slots.Insert(Clamp(listPosition, 0, this->slots.Size()), record);
}

//------------------------------------------------------------------------------
void SaveSlotList::WaitForAnswer()
{
    // Waiting begins only when the question is really on screen; otherwise no answer would come to
    // end it.
    if (OkCancelWindow::HasInstance() && OkCancelWindow::Instance()->IsOpen())
    {
        this->waiting = true;
    }
}

void SaveSlotList::SetPendingAction(const zString& newState)
{
    z_assert2((newState == DeleteAction) || (newState == SaveAction),
              "(newState == \"Delete\") || (newState == \"Save\")");
    this->pendingAction = newState;
}

//------------------------------------------------------------------------------
void SaveSlotList::Reset()
{
    for (int k = 0; k < NumSlots; k++)
    {
        // With the widgets let go, HasSlotElements turns false, and UpdateScreen and the scrolling
        // do nothing until FindSlotElements runs again. Folders, callbacks and the pending action
        // are kept.
        this->pictures[k] = 0;
        this->captions[k] = 0;
        this->checkButtons[k] = 0;
    }
    this->slots.Clear();
    this->scrollCounter = 0;
    this->slotSelected = false;
    this->selectedButton = 0;
    this->savedWhileOpen = false;
    this->waiting = false;
    this->chosenEmptySlot = -1;
}
}
