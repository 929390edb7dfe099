#pragma once
//------------------------------------------------------------------------------
//  Graphics::AnimTable: maps a logical animation name and an animation
//  mapping (a character family, a column of the table) to the clips of the
//  characters' animation data.
//
//  The table is the first worksheet of a spreadsheet: row 0 names the
//  mappings (categories) from column 1 on, column 0 names the animations
//  from row 1 on. A cell lists clip names separated by ";" or blanks; a token
//  "*Other" stands for the tokens of the category "Other" in the same row.
//  Every cell is parsed and every reference resolved once, when the table
//  opens; a reference that loops back is refused then, naming the cell.
//
//  Queries filter the clips by what one character has (its skin animator)
//  and pick one by the clips' "Weighting" metadata. A singleton, created and
//  opened by the graphics server when the file exists. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zfixedarray.h"
#include "util/zstring.h"
#include "util/zvariant.h"

class zSkinAnimator;
class zXmlTable;

namespace Graphics
{
class CharEntity;

class AnimTable : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(AnimTable);

public:
    // one clip of a cell; in query results filled from the character's animation data
    class Entry
    {
    public:
        Entry();
        ~Entry();
        Entry(const Entry& rhs);
        Entry& operator=(const Entry& rhs);

        zString name;                                // clip name
        zDictionary<zString, zVariant> metaData;     // the clip group's metadata plus "Weighting",
                                                     // "WeightingSum" and "RandomValue" (floats)
        zDictionary<zString, float> hotspots;        // hotspot name to time, from "Hotspot"
        double duration;                             // seconds: keys times key duration
        double fadeInTime;                           // seconds: the group's fade-in frames / 25
    };

    // fatal when an animation table exists already
    AnimTable();
    // closes an open table
    ~AnimTable() override;
    // fatal when none exists
    static AnimTable* Instance();
    static bool HasInstance();

    void SetFilename(const zString& path);
    const zString& GetFilename() const;
    // reads and resolves the whole table; false when the file cannot be read or a "*"
    // reference loops back (logged, naming the cell); an unknown "*" category is fatal
    bool Open();
    void Close();
    bool IsOpen() const;

    //--- queries --------------------------------------------------------------------------------
    // the cell's clips as the table lists them; an unknown category or name is fatal
    const zArray<Entry>& GetAnimInfo(const zString& category, const zString& animName) const;
    // the cell's clips that the character has, with their data, weights and running sums
    zArray<Entry> GetAnimInfos(CharEntity* charEntity, const zString& category, const zString& animName) const;
    // one clip of GetAnimInfos picked by randomValue in [0, 1] against the weights; without
    // any, the category's "debug" animation or a placeholder entry (both logged)
    Entry GetRandomAnimInfo(CharEntity* charEntity, const zString& category, const zString& animName,
                            float randomValue) const;

    // the same for a character given by its skin animator (null: it has no clips) and the
    // name of its resource (for the messages); the character entity forms call these
    zArray<Entry> GetAnimInfos(zSkinAnimator* skinAnimator, const zString& category, const zString& animName) const;
    Entry GetRandomAnimInfo(zSkinAnimator* skinAnimator, const zString& resourceName, const zString& category,
                            const zString& animName, float randomValue) const;

    // the hotspots of a "Hotspot" metadata text: "0.5>name#1.2" gives "default" at 0.5 and
    // "name" at 1.2; items of any other form are ignored
    static void ParseHotspots(const zString& text, zDictionary<zString, float>& hotspots);

private:
    // appends the clips of the cell (animation a, category k) to out, following "*"
    // references; expanding holds the categories being expanded in this row. False (logged)
    // when a reference loops back.
    bool ParseCell(const zXmlTable& xml, int a, int k, zArray<int>& expanding, zArray<Entry>& out) const;
    zArray<Entry>& Cell(int categoryIndex, int animIndex) const;

    static AnimTable* Singleton;

    zString filename;
    zDictionary<zString, int> categories;    // category name to category index (column - 1)
    zDictionary<zString, int> animations;    // animation name to animation index (row - 1)
    zFixedArray<zArray<Entry>> animInfos;    // category-major: k * numAnimations + a
    bool isOpen;
};

//------------------------------------------------------------------------------
inline void AnimTable::SetFilename(const zString& path)
{
    this->filename = path;
}

inline const zString& AnimTable::GetFilename() const
{
    return this->filename;
}

inline bool AnimTable::IsOpen() const
{
    return this->isOpen;
}

//------------------------------------------------------------------------------
inline AnimTable::Entry::Entry() :
    duration(0.0),
    fadeInTime(0.0)
{
}

inline AnimTable::Entry::~Entry()
{
}

inline AnimTable::Entry::Entry(const Entry& rhs) :
    name(rhs.name),
    metaData(rhs.metaData),
    hotspots(rhs.hotspots),
    duration(rhs.duration),
    fadeInTime(rhs.fadeInTime)
{
}

inline AnimTable::Entry& AnimTable::Entry::operator=(const Entry& rhs)
{
    this->name = rhs.name;
    this->metaData = rhs.metaData;
    this->hotspots = rhs.hotspots;
    this->duration = rhs.duration;
    this->fadeInTime = rhs.fadeInTime;
    return *this;
}
}
