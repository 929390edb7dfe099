/*
 * Reads a spreadsheet into a grid of clip lists, indexed by animation mapping and animation name,
 * and answers which clips a given character can play. Open fills the two name dictionaries first
 * and then has ParseCell expand one cell after another into animInfos; Close empties all three
 * again. A query runs from GetRandomAnimInfo through GetAnimInfos, which keeps the clips the
 * character has and fills in their data and weights, to GetAnimInfo, which finds the cell. Queries
 * need a successful Open, since with empty dictionaries the lookup in GetAnimInfo is fatal.
 */
#include "graphics/animtable.h"

#include "anim2/zanimation.h"
#include "character/zskinanimator.h"
#include "graphics/charentity.h"
#include "kernel/zlog.h"
#include "xml/zxmlspreadsheet.h"
#include "xml/zxmltable.h"

FOUNDATION_IMPLEMENT_CLASS(Graphics::AnimTable, "Graphics::AnimTable", Foundation::RefCounted);

namespace Graphics
{
// Set by the constructor and cleared by the destructor. It is a plain pointer, so whoever created
// the table has to keep it alive.
AnimTable* AnimTable::Singleton = 0;

namespace
{
// "Weighting" and "Hotspot" are looked up in a clip group's metadata; "WeightingSum" and
// "RandomValue" are results that GetAnimInfos writes into the entries it returns.
const zString WeightingKey("Weighting");
const zString WeightingSumKey("WeightingSum");
const zString RandomValueKey("RandomValue");
const zString HotspotKey("Hotspot");

// sets the float entry of that name, added when missing
void SetFloatEntry(zDictionary<zString, zVariant>& metaData, const zString& key, float value)
{
    zVariant v;
    v.SetFloat(value);
    const int index = metaData.FindIndex(key);
    if (-1 == index)
    {
        metaData.Add(key, v);
    }
    else
    {
        metaData.ValueAtIndex(index) = v;
    }
}
}

//------------------------------------------------------------------------------
AnimTable::AnimTable() :
    isOpen(false)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
AnimTable::~AnimTable()
{
    if (this->IsOpen())
    {
        this->Close();
    }
    z_assert(0 != Singleton);
    // Clearing the pointer lets a later table pass the constructor's assert.
    Singleton = 0;
}

//------------------------------------------------------------------------------
AnimTable* AnimTable::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool AnimTable::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
bool AnimTable::Open()
{
    z_assert(!this->IsOpen());
    zXmlSpreadSheet xmlSpreadSheet;
    xmlSpreadSheet.SetFilename(this->filename);
    // A file that cannot be opened leaves the object closed and its dictionaries untouched, so
    // Open may be tried again.
    if (!xmlSpreadSheet.Open(zXmlSpreadSheet::OwnFile, zString()))
    {
        return false;
    }
    z_assert(xmlSpreadSheet.NumTables() >= 1);
    const zXmlTable& xmlTable = *xmlSpreadSheet.TableAt(0);
    // Row 0 and column 0 hold names, so two of each is the least that gives one category and one
    // animation.
    z_assert(xmlTable.NumColumns() >= 2);
    z_assert(xmlTable.NumRows() >= 2);

    // Both dictionaries have to be complete before the first ParseCell: a "*" reference may name a
    // column further right, and Cell takes its stride from animations.Size().
    for (int c = 1; c < xmlTable.NumColumns(); c++)
    {
        this->categories.Add(xmlTable.Cell(0, c), c - 1);
    }
    for (int r = 1; r < xmlTable.NumRows(); r++)
    {
        this->animations.Add(xmlTable.Cell(r, 0), r - 1);
    }

    const int numCategories = xmlTable.NumColumns() - 1;
    const int numAnimations = xmlTable.NumRows() - 1;
    this->animInfos.SetSize(numCategories * numAnimations);
    bool valid = true;
    for (int a = 0; valid && (a < numAnimations); a++)
    {
        for (int k = 0; valid && (k < numCategories); k++)
        {
            // Starts empty for each cell, because it holds the path of categories being expanded
            // and a failed ParseCell leaves its entries in it.
            zArray<int> expanding;
            valid = this->ParseCell(xmlTable, a, k, expanding, this->Cell(k, a));
        }
    }
    xmlSpreadSheet.Close();
    if (!valid)
    {
        // a half-read table would answer some queries wrongly; refuse all of it
        this->categories.Clear();
        this->animations.Clear();
        this->animInfos.Delete();
        return false;
    }
    // Set last, so a refused file leaves IsOpen false and the destructor does not call Close.
    this->isOpen = true;
    return true;
}

//------------------------------------------------------------------------------
void AnimTable::Close()
{
    z_assert(this->IsOpen());
    // The filename is kept, so Open can read the same file again.
    this->isOpen = false;
    this->categories.Clear();
    this->animations.Clear();
    this->animInfos.Delete();
}

//------------------------------------------------------------------------------
zArray<AnimTable::Entry>& AnimTable::Cell(int categoryIndex, int animIndex) const
{
    // With 3 animations, category 1 and animation 2 give 1 * 3 + 2 = 5. The indices are not
    // checked here; they have to come from the dictionaries or from the loops in Open.
    return this->animInfos[categoryIndex * this->animations.Size() + animIndex];
}

//------------------------------------------------------------------------------
//  A reference is resolved from the cell's text, not from an already parsed
//  cell, so the order in which cells are read does not matter. A chain that
//  comes back to a category it is expanding would recurse without end.
//------------------------------------------------------------------------------
bool AnimTable::ParseCell(const zXmlTable& xml, int a, int k, zArray<int>& expanding, zArray<Entry>& out) const
{
    // The + 1 skips the row and the column of names. Blanks separate tokens just as semicolons do,
    // so a clip name cannot contain one.
    const zArray<zString> tokens = xml.Cell(a + 1, k + 1).Tokenize("; ");
    // The category stays on the list while its tokens are expanded and comes off at the end, so
    // the list is the current path, not all categories met so far. If A is "*B; *C" and both B and
    // C are "*D", D is expanded twice and its clips appear twice, without being taken for a loop.
    expanding.Append(k);
    for (int i = 0; i < tokens.Size(); i++)
    {
        const zString& animString = tokens[i];
        z_assert(animString.IsValid());
        if ('*' != animString.Get()[0])
        {
            Entry entry;
            entry.name = animString;
            out.Append(entry);
            continue;
        }
        const zString refName = animString.ExtractRange(1, animString.Length() - 1);
        const int refIndex = this->categories.FindIndex(refName);
        if (-1 == refIndex)
        {
            FatalError("AnimTable::Open(): '%s': the cell of animation '%s' in category '%s' refers to the "
                       "category '%s', which the table lacks",
                       this->filename.Get(), xml.Cell(a + 1, 0).Get(), xml.Cell(0, k + 1).Get(), refName.Get());
        }
        // FindIndex gives a position inside the dictionary; the category index is the value stored
        // there, and the two need not agree.
        const int refCategory = this->categories.ValueAtIndex(refIndex);
        if (-1 != expanding.FindIndex(refCategory))
        {
            // expanding[0] is the category of the cell Open asked for, so the message names where
            // the chain began, not the cell that closes it.
            LogPrintf("AnimTable::Open(): '%s': the cell of animation '%s' in category '%s' refers back to "
                      "itself through '%s'\n",
                      this->filename.Get(), xml.Cell(a + 1, 0).Get(), xml.Cell(0, expanding[0] + 1).Get(),
                      animString.Get());
            return false;
        }
        // Appends straight to out, so the referenced clips land in the token's place: "a; *B; c"
        // with B as "x; y" gives a, x, y, c.
        if (!this->ParseCell(xml, a, refCategory, expanding, out))
        {
            return false;
        }
    }
    expanding.Erase(expanding.Size() - 1);
    return true;
}

//------------------------------------------------------------------------------
const zArray<AnimTable::Entry>& AnimTable::GetAnimInfo(const zString& category, const zString& animName) const
{
    const int catIndex = this->categories.FindIndex(category);
    if (-1 == catIndex)
    {
        FatalError("AnimTable::GetAnimInfo(): category '%s' not found in anims.xml", category.Get());
    }
    const int animIndex = this->animations.FindIndex(animName);
    if (-1 == animIndex)
    {
        FatalError("AnimTable::GetAnimInfo(): animation name '%s' not found in anims.xml", animName.Get());
    }
    // The reference points into the table itself and ends with Close, which deletes the cells.
    return this->Cell(this->categories.ValueAtIndex(catIndex), this->animations.ValueAtIndex(animIndex));
}

//------------------------------------------------------------------------------
zArray<AnimTable::Entry> AnimTable::GetAnimInfos(zSkinAnimator* skinAnimator, const zString& category,
                                                 const zString& animName) const
{
    z_assert(category.IsValid());
    z_assert(animName.IsValid());
    zArray<Entry> result;
    // Returns before the table is searched, so without an animator even an unknown category is not
    // fatal here.
    if (0 == skinAnimator)
    {
        return result;
    }
    // clip data comes from the animation; a character without one has no clip at all
    if (0 == skinAnimator->GetAnimation())
    {
        skinAnimator->LoadAnim();
        if (0 == skinAnimator->GetAnimation())
        {
            return result;
        }
    }
    const zAnimation* anim = skinAnimator->GetAnimation();
    const zArray<Entry>& cell = this->GetAnimInfo(category, animName);
    float weightSum = 0.0f;
    for (int i = 0; i < cell.Size(); i++)
    {
        const int clipIndex = skinAnimator->FindClipIndex(cell[i].name);
        // Clips the character lacks drop out before the weights are added up, so the others share
        // the full range: weights 1, 1 and 2 with the second clip missing sum to 3, not 4.
        if (-1 == clipIndex)
        {
            continue;
        }
        const zAnimation::Group& group = anim->GetGroupAt(skinAnimator->GetClipAt(clipIndex).GetGroupIndex());
        Entry entry;
        entry.name = cell[i].name;
        entry.duration = group.GetDuration();
        entry.fadeInTime = group.GetFadeInFrames() / 25.0;
        entry.metaData = group.GetMetaDataDict();
        // An unweighted clip counts as 1. Storing the default in the entry lets the code below and
        // in GetRandomAnimInfo read the key without checking for it.
        if (!entry.metaData.Contains(WeightingKey))
        {
            SetFloatEntry(entry.metaData, WeightingKey, 1.0f);
        }
        weightSum += entry.metaData[WeightingKey].GetFloat();
        if (entry.metaData.Contains(HotspotKey))
        {
            ParseHotspots(entry.metaData[HotspotKey].ToString(), entry.hotspots);
        }
        result.Append(entry);
    }

    float runningSum = 0.0f;
    // A second pass, because a share needs the final sum. "RandomValue" is the upper end of a
    // clip's share: weights 1 and 3 give 0.25 and 1.
    for (int i = 0; i < result.Size(); i++)
    {
        runningSum += result[i].metaData[WeightingKey].GetFloat();
        SetFloatEntry(result[i].metaData, WeightingSumKey, weightSum);
        // clips all weighted 0 share nothing out rather than dividing by zero
        SetFloatEntry(result[i].metaData, RandomValueKey, (weightSum > 0.0f) ? (runningSum / weightSum) : 0.0f);
    }
    return result;
}

//------------------------------------------------------------------------------
zArray<AnimTable::Entry> AnimTable::GetAnimInfos(CharEntity* charEntity, const zString& category,
                                                 const zString& animName) const
{
    z_assert(charEntity);
    return this->GetAnimInfos(charEntity->GetSkinAnimator(), category, animName);
}

//------------------------------------------------------------------------------
AnimTable::Entry AnimTable::GetRandomAnimInfo(CharEntity* charEntity, const zString& category,
                                              const zString& animName, float randomValue) const
{
    z_assert(charEntity);
    return this->GetRandomAnimInfo(charEntity->GetSkinAnimator(), charEntity->GetResourceName(), category, animName,
                                   randomValue);
}

//------------------------------------------------------------------------------
AnimTable::Entry AnimTable::GetRandomAnimInfo(zSkinAnimator* skinAnimator, const zString& resourceName,
                                              const zString& category, const zString& animName,
                                              float randomValue) const
{
    z_assert(category.IsValid());
    z_assert(animName.IsValid());
    z_assert(randomValue >= 0.0f && randomValue <= 1.0f);
    const zArray<Entry> candidates = this->GetAnimInfos(skinAnimator, category, animName);
    if (candidates.Size() >= 2)
    {
        // With weights 1 and 3 and a randomValue of 0.5 the target is 2: the running sum 1 falls
        // short, 4 reaches it, and the second clip is returned.
        const float target = randomValue * candidates[0].metaData[WeightingSumKey].GetFloat();
        float runningSum = 0.0f;
        for (int i = 0; i < candidates.Size(); i++)
        {
            runningSum += candidates[i].metaData[WeightingKey].GetFloat();
            // The "<=" gives a target of 0 to the first clip, which is also the outcome when all
            // weights are 0.
            if (target <= runningSum)
            {
                return candidates[i];
            }
        }
        // a random value of 1 may miss the total by a rounding step
        return candidates.Back();
    }
    if (1 == candidates.Size())
    {
        return candidates[0];
    }

    // No clip was left, so the table's own cell supplies the clip name for the log. This lookup
    // also runs for a null animator, which makes unknown names fatal here.
    const zArray<Entry>& cell = this->GetAnimInfo(category, animName);
    const zString firstClip = cell.IsEmpty() ? zString() : cell[0].name;
    LogPrintf("Error: Missing CharacterClip!\n AnimationName:'%s'\n AnimationMapping:'%s'\n CharacterClip:'%s'\n "
              "CharacterResource:'%s'\n",
              animName.Get(), category.Get(), firstClip.Get(), resourceName.Get());
    static const zString debugName("debug");
    // Checked first because GetAnimInfo is fatal on an unknown name, while a table may do without
    // a "debug" row. The first debug clip is taken, whatever the weights.
    if (this->animations.Contains(debugName))
    {
        const zArray<Entry> debugCandidates = this->GetAnimInfos(skinAnimator, category, debugName);
        if (!debugCandidates.IsEmpty())
        {
            return debugCandidates[0];
        }
    }
    // Carries the same three float entries as a real result, so a caller can read them without a
    // check. The name is empty when the cell is, and both times stay 0.
    Entry placeholder;
    placeholder.name = firstClip;
    SetFloatEntry(placeholder.metaData, WeightingKey, 0.0f);
    SetFloatEntry(placeholder.metaData, WeightingSumKey, 0.0f);
    SetFloatEntry(placeholder.metaData, RandomValueKey, 0.0f);
    LogPrintf("Debug placeholder animation not found in character '%s'\n", resourceName.Get());
    return placeholder;
}

//------------------------------------------------------------------------------
void AnimTable::ParseHotspots(const zString& text, zDictionary<zString, float>& hotspots)
{
    const zArray<zString> items = text.Tokenize(">");
    for (int i = 0; i < items.Size(); i++)
    {
        const zArray<zString> parts = items[i].Tokenize("#");
        // The number of parts decides: "a#b#1" has three and is skipped, as is "name#x", whose
        // second part is no float.
        if ((1 == parts.Size()) && parts[0].IsValidFloat())
        {
            hotspots.Add("default", parts[0].AsFloat());
        }
        else if ((2 == parts.Size()) && parts[1].IsValidFloat())
        {
            hotspots.Add(parts[0], parts[1].AsFloat());
        }
    }
}
}
