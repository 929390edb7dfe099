#pragma once
//------------------------------------------------------------------------------
//  zCharacter3Set: the per-instance skin choice of a character: which skins
//  are visible, which variation is selected and where the skin list file
//  is. One set lives in each render context of a character (its
//  "charSetPointer" variable), created and destroyed with the context by the
//  character's skin animator.
//
//  The set mirrors the skins of its character node (same order, same
//  indices) and the variation names of the node's skin animator; Init
//  builds that mirror, after which the set is valid. A skin's subtree is
//  loaded the first time any set shows it and stays loaded: hiding a skin
//  only switches its node off while this instance is drawn.
//
//  A skin list file names the skins to show, and optionally a variation:
//
//      <skins><entry><any><head_a/></any></entry>...</skins>
//      <variation><tall/></variation>
//
//  Of each entry only the tag of the first grandchild counts; the variation
//  is the tag of the first child of "variation".
//------------------------------------------------------------------------------
#include "gfx2/zshaderstate.h"
#include "gfx2/ztexture2.h"
#include "kernel/zptr.h"
#include "kernel/zref.h"
#include "kernel/zrefcounted.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

class zCharacter2;
class zCharacter3Node;

class zCharacter3Set : public zRefCounted
{
public:
    // one skin as this instance sees it
    class Skin
    {
    public:
        zString name;
        zString category;
        bool visible = false;
        bool loaded = false;  // the skin's subtree has been loaded once
    };

    // a texture that replaces a skin shape node's own for one shader parameter
    class TextureOverride
    {
    public:
        zShaderState::Param param = zShaderState::InvalidParameter;
        zRef<zTexture2> refTexture;  // one counted reference while in the set
    };

    // not valid, no variation, no skin list
    zCharacter3Set();
    // releases the override textures
    ~zCharacter3Set() override;

    //--- set-up -------------------------------------------------------------------------
    // mirrors the skins and variations of node (not null, resources loaded) for character
    // (not null, referenced by the set); every skin hidden, no variation; then loads the
    // skin list when a file name is set
    void Init(zCharacter3Node* node, zCharacter2* character);
    // forgets node, character, skins, variations and override textures; the valid and
    // dirty flags, the skin list file name and the last skin list's skins stay
    void Clear();
    bool IsValid() const;
    // the node, null before Init or when it is gone
    zCharacter3Node* GetCharacterNode() const;
    zCharacter2* GetCharacter() const;

    //--- skin lists -----------------------------------------------------------------------
    void SetSkinListFileName(const zString& name);
    const zString& GetSkinListFileName() const;
    // hides every skin, then shows the skins the file names and selects its variation; false
    // (every skin hidden) when the set is not set up or the file is missing or malformed
    bool LoadSkinList();
    // the skin indices the last skin list showed, in file order
    const zArray<int>& GetSkinListSkins() const;

    //--- skins ----------------------------------------------------------------------------
    int GetNumSkins() const;
    const Skin& GetSkinAt(int index) const;
    // the index of the skin of that name, -1 when there is none
    int FindSkinIndex(const zString& name) const;
    // showing a skin for the first time loads its subtree
    void SetSkinVisibleAt(int index, bool visible);
    // name must be a skin of the set (fatal otherwise: callers check with FindSkinIndex)
    void SetSkinVisible(const zString& name, bool visible);
    // every skin hidden; the loaded flags stay
    void ClearSkins();

    //--- variations -----------------------------------------------------------------------
    int GetNumVariations() const;
    const zString& GetVariationNameAt(int index) const;
    // selects the variation of that name; an empty name selects none, an unknown one is
    // logged and selects none. The skeleton follows at the next ApplyVariation
    void SetVariation(const zString& name);
    // selects a variation by index, -1 for none
    void SetVariationIndex(int index);
    int GetVariation() const;
    bool IsVariationDirty() const;
    // copies the selected variation's joint scales (or 1 without one) into the character's
    // skeleton and evaluates it; only while the variation is dirty
    void ApplyVariation();

    //--- texture overrides per skin category -----------------------------------------------
    // the set takes a counted reference to tex (not null) for the skin shape nodes of that
    // category (not empty) to draw with in place of their own texture for param
    void AddCategoryTexture(const zString& category, zShaderState::Param param, zTexture2* tex);
    // the overrides of category (not empty), null when it has none; valid until the set changes
    const zArray<TextureOverride>* GetCategoryTextures(const zString& category) const;

private:
    // reads a skin list file into its skin names and variation name; false when the file is
    // missing (logged) or an entry is malformed
    static bool ReadSkinList(const zString& fileName, zArray<zString>& skinNames, zString& variationName);
    // releases every override texture and empties the table
    void ReleaseCategoryTextures();
    // index of name in dict, or -1
    static int Lookup(const zDictionary<zString, int>& dict, const zString& name);

    bool valid;
    bool variationDirty;
    zRef<zCharacter3Node> char3Node;
    zPtr<zCharacter2> character;
    zArray<Skin> skins;
    zArray<zString> variationNames;
    zArray<int> skinListSkins;
    zDictionary<zString, int> skinIndexByName;
    zDictionary<zString, int> variationIndexByName;
    zDictionary<zString, zArray<TextureOverride>> categoryTextures;
    int variation;
    zString skinListFileName;
};

//------------------------------------------------------------------------------
inline bool zCharacter3Set::IsValid() const
{
    return this->valid;
}

inline zCharacter2* zCharacter3Set::GetCharacter() const
{
    return this->character.get_unsafe();
}

inline void zCharacter3Set::SetSkinListFileName(const zString& name)
{
    this->skinListFileName = name;
}

inline const zString& zCharacter3Set::GetSkinListFileName() const
{
    return this->skinListFileName;
}

inline const zArray<int>& zCharacter3Set::GetSkinListSkins() const
{
    return this->skinListSkins;
}

inline int zCharacter3Set::GetNumSkins() const
{
    return this->skins.Size();
}

inline const zCharacter3Set::Skin& zCharacter3Set::GetSkinAt(int index) const
{
    return this->skins[index];
}

inline void zCharacter3Set::ClearSkins()
{
    for (Skin& skin : this->skins)
    {
        skin.visible = false;
    }
}

inline int zCharacter3Set::GetNumVariations() const
{
    return this->variationNames.Size();
}

inline const zString& zCharacter3Set::GetVariationNameAt(int index) const
{
    return this->variationNames[index];
}

inline int zCharacter3Set::GetVariation() const
{
    return this->variation;
}

inline bool zCharacter3Set::IsVariationDirty() const
{
    return this->variationDirty;
}
