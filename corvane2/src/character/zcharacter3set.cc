/*
 * Holds what is chosen for one character: which skins are loaded and visible, which body variation
 * applies, and which textures replace those of a skin category. Init must come first, since it
 * copies the skin and variation names from the character node and fills the dictionaries that
 * later calls search. A chosen variation is only recorded and marked dirty; ApplyVariation writes
 * it into the skeleton when the animator next runs. Texture overrides follow a separate path: they
 * are counted references, kept by category until Clear or the destructor gives them back.
 */
#include "character/zcharacter3set.h"

#include "character/zcharacter2.h"
#include "character/zcharacter3node.h"
#include "character/zcharacter3skinanimator.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "util/zstream.h"

zCharacter3Set::zCharacter3Set() :
    valid(false),
    variationDirty(false),
    variation(-1)
{
}

zCharacter3Set::~zCharacter3Set()
{
    // Gives back the references that AddCategoryTexture took and that are still held.
    this->ReleaseCategoryTextures();
}

zCharacter3Node* zCharacter3Set::GetCharacterNode() const
{
    // Can be null, for example after Clear, so a caller has to test the result.
    return this->char3Node.get_unsafe();
}

int zCharacter3Set::Lookup(const zDictionary<zString, int>& dict, const zString& name)
{
    // FindIndex gives the place of the entry inside the dictionary, which need not be the skin or
    // variation index. The number stored under the name is that index, so it is read in a second
    // step; -1 stands for an unknown name.
    const int i = dict.FindIndex(name);
    return (-1 == i) ? -1 : dict.ValueAtIndex(i);
}

//------------------------------------------------------------------------------
void zCharacter3Set::Init(zCharacter3Node* node, zCharacter2* chr)
{
    z_assert(node);
    z_assert(node->AreResourcesValid());
    z_assert(chr);
    this->char3Node.set(node);
    this->character = chr;
    // Init may run again on a set that was used before. Without emptying the lists, new names
    // would be appended behind the old ones and index i would no longer mean skin i of the node.
    this->skins.Clear();
    this->variationNames.Clear();
    this->skinIndexByName.Clear();
    this->variationIndexByName.Clear();
    this->skinListSkins.Clear();
    this->variation = -1;
    // Has to be set before LoadSkinList is called below, because that method asserts it.
    this->valid = true;

    for (int i = 0; i < node->GetNumSkins(); i++)
    {
        Skin skin;
        skin.name = node->GetSkinAt(i).name;
        skin.category = node->GetSkinAt(i).category;
        this->skins.Append(skin);
        // The stored value is the skin's place in both the node and this->skins: the third skin
        // gets 2 in either, so one index serves for both.
        this->skinIndexByName.Add(skin.name, i);
    }
    const zCharacter3SkinAnimator* animator = node->GetSkinAnimator();
    for (int j = 0; j < animator->GetNumVariations(); j++)
    {
        const zString& name = animator->GetVariationAt(j).name;
        this->variationNames.Append(name);
        // ApplyVariation passes this same j to GetVariationAt, so the order of the animator's
        // variations must not change after Init.
        this->variationIndexByName.Add(name, j);
    }
    // Comes last because the list is resolved through the dictionaries filled above. A list that
    // cannot be read does not undo the initialisation.
    if (!this->skinListFileName.IsEmpty())
    {
        this->LoadSkinList();
    }
}

void zCharacter3Set::Clear()
{
    this->character = nullptr;
    this->char3Node.set(nullptr);
    this->skins.Clear();
    this->variationNames.Clear();
    this->skinIndexByName.Clear();
    this->variationIndexByName.Clear();
    this->variation = -1;
    this->ReleaseCategoryTextures();
}

//------------------------------------------------------------------------------
bool zCharacter3Set::LoadSkinList()
{
    z_assert(this->valid);
    z_assert(!this->skinListFileName.IsEmpty());
    z_assert(this->char3Node.isvalid());
    this->ClearSkins();
    this->skinListSkins.Clear();
    // ClearSkins must keep the entries themselves: the indices found below address this->skins,
    // which still has to match the node skin for skin.
    z_assert(this->char3Node->GetNumSkins() == this->skins.Size());

    zArray<zString> names;
    zString variationName;
    // On failure the old skins are already cleared and are not brought back, while the variation
    // stays as it was. Names collected before the failure are dropped with the local array.
    if (!ReadSkinList(this->skinListFileName, names, variationName))
    {
        return false;
    }
    // A list without a variation leaves the current choice alone; passing the empty name on would
    // reset it to -1.
    if (!variationName.IsEmpty())
    {
        this->SetVariation(variationName);
    }
    for (const zString& name : names)
    {
        const int index = this->FindSkinIndex(name);
        // Names the character does not have are skipped, so one list can be used with a character
        // that lacks some of its skins.
        if (-1 != index)
        {
            this->SetSkinVisibleAt(index, true);
            this->skinListSkins.Append(index);
        }
    }
    return true;
}

// Returns true only if each entry under /skins has the expected depth. For /skins/a/b/c the name
// added is "c". An empty /skins node is valid and adds nothing. After false, skinNames may hold
// the entries read so far and variationName is unchanged, so neither should be used.
bool zCharacter3Set::ReadSkinList(const zString& fileName, zArray<zString>& skinNames, zString& variationName)
{
    if (!zFileServer2::Instance()->FileExists(fileName))
    {
        LogPrintf("*** RESOURCE ERROR: failed to load skin list '%s'!\n", fileName.Get());
        return false;
    }
    zStream stream(fileName);
    stream.Open(zStream::Read);
    if (!stream.IsOpen() || !stream.HasNode("/skins"))
    {
        if (stream.IsOpen())
        {
            stream.Close();
        }
        return false;
    }
    bool ok = true;
    stream.SetToNode("/skins");
    if (stream.SetToFirstChild(""))
    {
        do
        {
            // entry, then any element, then the skin's own tag: the first child at each level
            if (!stream.SetToFirstChild(""))
            {
                ok = false;
                break;
            }
            const bool hasSkin = stream.SetToFirstChild("");
            if (hasSkin)
            {
                skinNames.Append(stream.GetCurrentNodeName());
                stream.SetToParent();
            }
            // Climbs from the element back to the entry, because SetToNextChild must continue with
            // the entry's siblings.
            stream.SetToParent();
            if (!hasSkin)
            {
                ok = false;
                break;
            }
        } while (stream.SetToNextChild(""));
    }
    if (ok)
    {
        // Emptied first, so that a file without a variation does not leave the caller's earlier
        // text in place.
        variationName = "";
        if (stream.HasNode("/variation"))
        {
            stream.SetToNode("/variation");
            if (stream.SetToFirstChild(""))
            {
                variationName = stream.GetCurrentNodeName();
            }
        }
    }
    stream.Close();
    return ok;
}

//------------------------------------------------------------------------------
int zCharacter3Set::FindSkinIndex(const zString& name) const
{
    return Lookup(this->skinIndexByName, name);
}

void zCharacter3Set::SetSkinVisibleAt(int index, bool visible)
{
    // The index is used as it comes, so a -1 from FindSkinIndex has to be caught beforehand, as
    // both callers here do.
    Skin& skin = this->skins[index];
    // A skin is loaded the first time it is shown. Hiding it keeps the loaded flag, so showing it
    // again needs no second load.
    if (visible && !skin.loaded)
    {
        skin.loaded = true;
        this->char3Node->LoadSkin(skin.name);
    }
    skin.visible = visible;
}

void zCharacter3Set::SetSkinVisible(const zString& name, bool visible)
{
    const int index = this->FindSkinIndex(name);
    if (-1 == index)
    {
        // A caller asking for a skin by name must know that it exists; only names from a skin list
        // may be unknown.
        FatalError("zCharacter3Set::SetSkinVisible(): skin '%s' not found!", name.Get());
    }
    this->SetSkinVisibleAt(index, visible);
}

//------------------------------------------------------------------------------
void zCharacter3Set::SetVariation(const zString& name)
{
    // An empty or unknown name ends with -1, which means no variation.
    this->variation = -1;
    if (!name.IsEmpty())
    {
        const int index = Lookup(this->variationIndexByName, name);
        if (-1 != index)
        {
            this->variation = index;
        }
        else
        {
            LogPrintf("*** RESOURCE ERROR: missing variation '%s' on character '%s'!\n", name.Get(),
                      this->char3Node.isvalid() ? this->char3Node->GetName() : "");
        }
    }
    // Set for -1 as well: ApplyVariation then has to replace the scales of the previous variation
    // by 1.
    this->variationDirty = true;
}

void zCharacter3Set::SetVariationIndex(int index)
{
    // With three variations the accepted values are -1 to 2, where -1 turns the variation off.
    z_assert((index >= -1) && (index < this->variationNames.Size()));
    this->variation = index;
    this->variationDirty = true;
}

void zCharacter3Set::ApplyVariation()
{
    z_assert(this->variationDirty);
    z_assert(this->character.isvalid());
    zCharSkeleton& skeleton = this->character->GetSkeleton();
    const int numJoints = skeleton.GetNumJoints();
    const zArray<zCharJoint>* scales = nullptr;
    if (-1 != this->variation)
    {
        z_assert(this->char3Node.isvalid());
        const zCharacter3SkinAnimator::Variation& var =
            this->char3Node->GetSkinAnimator()->GetVariationAt(this->variation);
        if (var.joints.Size() == numJoints)
        {
            scales = &var.joints;
        }
        else
        {
            // a variation file that did not load leaves its variations without joints: the
            // character keeps its own proportions rather than stopping the program
            LogPrintf("zCharacter3Set: variation '%s' holds %d joints, the skeleton %d; none applied\n",
                      var.name.Get(), var.joints.Size(), numJoints);
        }
    }
    for (int i = 0; i < numJoints; i++)
    {
        zCharJoint& joint = skeleton.GetJoint(i);
        // Only the scale of the variation's joints is used; their position and rotation are
        // ignored, so the animation keeps control of the pose.
        joint.variationScale = scales ? (*scales)[i].scale : vector3(1.0f, 1.0f, 1.0f);
        // EvaluateJoint rebuilds the local matrices of dirty joints only, and would otherwise go
        // on using the old scale.
        joint.matDirty = true;
    }
    // The animator has evaluated the skeleton just before this call, still with the old scales, so
    // it is evaluated again for the new ones to show at once.
    skeleton.Evaluate();
    this->variationDirty = false;
}

//------------------------------------------------------------------------------
void zCharacter3Set::AddCategoryTexture(const zString& category, zShaderState::Param param, zTexture2* tex)
{
    z_assert(!category.IsEmpty());
    z_assert(tex);
    tex->AddRef();
    TextureOverride entry;
    entry.param = param;
    entry.refTexture.set(tex);
    const int i = this->categoryTextures.FindIndex(category);
    if (-1 == i)
    {
        zArray<TextureOverride> list;
        list.Append(entry);
        this->categoryTextures.Add(category, list);
    }
    else
    {
        // Entries are added, not replaced. The shape node sets them in this order, so of two
        // entries for the same parameter the later one takes effect.
        this->categoryTextures.ValueAtIndex(i).Append(entry);
    }
}

const zArray<zCharacter3Set::TextureOverride>* zCharacter3Set::GetCategoryTextures(const zString& category) const
{
    z_assert(!category.IsEmpty());
    const int i = this->categoryTextures.FindIndex(category);
    // The pointer leads into the dictionary. Use it at once, as adding or releasing textures can
    // make it invalid.
    return (-1 == i) ? nullptr : &this->categoryTextures.ValueAtIndex(i);
}

void zCharacter3Set::ReleaseCategoryTextures()
{
    for (int i = 0; i < this->categoryTextures.Size(); i++)
    {
        for (TextureOverride& entry : this->categoryTextures.ValueAtIndex(i))
        {
            if (entry.refTexture.isvalid())
            {
                entry.refTexture->Release();
            }
        }
    }
    // Emptying the dictionary keeps a second call, such as Clear followed by the destructor, from
    // releasing the same textures twice.
    this->categoryTextures.Clear();
}
