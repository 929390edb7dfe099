/*
 * Holds the look and sound of the GUI: brushes and event sounds found by name, plus fonts, colours
 * and a window border. Brushes are defined between BeginBrushes and EndBrushes, and the texture
 * prefix and postfix must be set before AddBrush, which builds the full texture name at once. The
 * skin owns the brush records; redefining them deletes the old ones and raises a generation count,
 * by which holders notice that their pointers are stale. EndFrame unloads brushes that went unused
 * for a frame, while sounds are created by SetSound and loaded when GetSound first asks for them.
 */
#include "gui/zguiskin.h"

#include <cstring>

#include "audio3/zaudioserver3.h"
#include "file/zfileserver2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"

void zguiskin_initcmds(zClass* cl);
// Registers the class under zroot, with zguiskin_initcmds to add its script commands.
z_implement_class(zguiskin, zGuiSkin, "zroot", zguiskin_initcmds)

//------------------------------------------------------------------------------
zGuiSkin::zGuiSkin() :
    resources(256, 256),
    brushGeneration(0),
    activeWindowColor(1.0f, 1.0f, 1.0f, 1.0f),
    inactiveWindowColor(0.8f, 0.8f, 0.8f, 1.0f),
    titleTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    buttonTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    labelTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    entryTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    textColor(0.0f, 0.0f, 0.0f, 1.0f),
    menuTextColor(0.0f, 0.0f, 0.0f, 1.0f),
    windowBorder(0.0f, 0.0f, 0.0f, 0.0f),
    windowFont("GuiDefault"),
    buttonFont("GuiSmall"),
    labelFont("GuiSmall")
{
}

zGuiSkin::~zGuiSkin()
{
    // Called for its side effect of deleting the brush records, which the array holds as plain
    // pointers.
    this->BeginBrushes();
    for (int i = 0; i < this->sounds.Size(); i++)
    {
        zSound3* snd = this->sounds[i].get_unsafe();
        // The reference is emptied before the release, so it never points to a sound that is
        // already gone. A reference that is empty by now is skipped.
        this->sounds[i].set(nullptr);
        if (snd)
        {
            snd->Release();
        }
    }
}

//------------------------------------------------------------------------------
void zGuiSkin::SetTexturePrefix(const char* s)
{
    z_assert(s);
    this->texPrefix = s;
}

void zGuiSkin::SetTexturePostfix(const char* s)
{
    z_assert(s);
    this->texPostfix = s;
}

// Starts a new set of brushes. Pointers obtained from FindBrush before this call are dangling
// afterwards and must be looked up again.
void zGuiSkin::BeginBrushes()
{
    for (int i = 0; i < this->resources.Size(); i++)
    {
        delete this->resources[i];
    }
    this->resources.Clear();
    // brushes resolved to the destroyed records see the change and resolve again
    this->brushGeneration++;
}

void zGuiSkin::AddBrush(const char* name, const char* tex, const vector2& pos, const vector2& size,
                        const vector4& color)
{
    z_assert(name);
    z_assert(tex);
    // Names must be unique within a set, since FindBrush would only ever return the first of two.
    z_assert(!this->FindBrush(name));
    zGuiResource* res = new zGuiResource;
    res->SetName(name);
    // With the prefix "gui/", the texture "ok" and the postfix ".png", the name becomes
    // "gui/ok.png". Changing the prefix or postfix later doesn't affect brushes already added.
    zString texName = this->texPrefix;
    texName.Append(tex);
    texName.Append(this->texPostfix);
    res->SetTextureName(texName.Get());
    // The rectangle takes two corners: position (10, 20) and size (30, 40) give (10, 20) and (40,
    // 60).
    res->SetRect(rectangle(pos, pos + size));
    res->SetColor(color);
    res->SetDynamic(false);
    this->resources.Append(res);
}

// Adds a brush without a texture name. Its rectangle starts at the origin and covers the full
// width and height, and the record is marked dynamic.
void zGuiSkin::AddDynamicBrush(const char* name, int width, int height)
{
    z_assert(name != 0);
    z_assert(!this->FindBrush(name));
    zGuiResource* res = new zGuiResource;
    res->SetName(name);
    res->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(float(width), float(height))));
    res->SetColor(vector4(1.0f, 1.0f, 1.0f, 1.0f));
    res->SetDynamic(true);
    this->resources.Append(res);
}

// Has nothing to do, because each Add call stores a finished record. It closes the pair for
// callers.
void zGuiSkin::EndBrushes()
{
}

// A linear search that respects case. A missing brush gives null, which the Add methods rely on to
// detect duplicates.
zGuiResource* zGuiSkin::FindBrush(const char* name) const
{
    z_assert(name);
    for (int i = 0; i < this->resources.Size(); i++)
    {
        if (0 == std::strcmp(this->resources[i]->GetName(), name))
        {
            return this->resources[i];
        }
    }
    return nullptr;
}

// Meant to run once per frame, after drawing. A brush not marked as used since the last call loses
// its texture but keeps its record, so it can still be found by name.
void zGuiSkin::EndFrame()
{
    for (int i = 0; i < this->resources.Size(); i++)
    {
        zGuiResource* res = this->resources[i];
        if (res->IsValid() && !res->IsUsedThisFrame())
        {
            res->Unload();
        }
        // Cleared for brushes that stay loaded too, so each one has to be marked again in the next
        // frame to survive.
        res->SetUsedThisFrame(false);
    }
}

//------------------------------------------------------------------------------
void zGuiSkin::SetWindowFont(const char* f)
{
    // The skin keeps just the name. Nothing here checks that a font of that name exists.
    z_assert2(f, "fnt");
    this->windowFont = f;
}

void zGuiSkin::SetButtonFont(const char* f)
{
    z_assert2(f, "fnt");
    this->buttonFont = f;
}

void zGuiSkin::SetLabelFont(const char* f)
{
    z_assert2(f, "fnt");
    this->labelFont = f;
}

//------------------------------------------------------------------------------
int zGuiSkin::FindSoundIndex(const char* eventName) const
{
    z_assert(eventName);
    // The names and the sounds are parallel arrays, so an index found here is valid for both.
    for (int i = 0; i < this->soundNames.Size(); i++)
    {
        if (0 == std::strcmp(this->soundNames[i].Get(), eventName))
        {
            return i;
        }
    }
    return -1;
}

void zGuiSkin::SetSound(const char* eventName, const char* fileName)
{
    z_assert(eventName);
    z_assert(fileName);
    // Only the sound object is set up here. The file isn't opened, so a wrong file name goes
    // unnoticed until GetSound.
    zSound3* snd = zAudioServer3::Instance()->NewSound();
    z_assert(snd);
    // a one-shot that is not placed in the world
    snd->SetStreaming(false);
    snd->SetLooping(false);
    snd->SetAmbient(true);
    snd->SetNumTracks(5);
    snd->SetPriority(10);
    snd->SetVolume(1.0f);
    snd->SetMinDist(500.0f);
    snd->SetMaxDist(5000.0f);
    snd->SetFilename(fileName);
    // Both arrays grow together. Adding to one alone would shift the events against their sounds.
    this->soundNames.Append(zString(eventName));
    this->sounds.Append(zRef<zSound3>(snd));
}

bool zGuiSkin::HasSound(const char* eventName) const
{
    return -1 != this->FindSoundIndex(eventName);
}

zSound3* zGuiSkin::GetSound(const char* eventName)
{
    const int index = this->FindSoundIndex(eventName);
    // An event without a sound is a normal case and gives null. A sound that is set but can't be
    // loaded is fatal.
    if (-1 == index)
    {
        return nullptr;
    }
    z_assert(this->sounds[index].isvalid());
    zSound3* snd = this->sounds[index].get();
    if (!snd->IsLoaded())
    {
        // a missing file is told apart before the audio server's readers give up on it
        const zString file = snd->GetFilename();
        const bool exists = zFileServer2::Instance()->FileExists(file);
        if (!exists)
        {
            LogPrintf("zGuiSkin: the sound file of GUI event '%s' does not exist\n", eventName);
        }
        // Load is skipped when the file is missing, so that case logs both messages, while a file
        // that exists but can't be read logs only the second.
        if (!exists || !snd->Load())
        {
            LogPrintf("zGuiSkin: the sound of GUI event '%s' does not load\n", eventName);
            FatalError("zGuiSkin::GetSound(): could not load sound file '%s'!", snd->GetFilename().Get());
        }
    }
    return snd;
}

void zGuiSkin::SetSoundVolume(const char* eventName, float volume)
{
    const int index = this->FindSoundIndex(eventName);
    // An event without a sound is ignored silently.
    if (-1 != index && this->sounds[index].isvalid())
    {
        // the setter marks the volume changed
        this->sounds[index]->SetVolume(volume);
    }
}

float zGuiSkin::GetSoundVolume(const char* eventName) const
{
    const int index = this->FindSoundIndex(eventName);
    // Zero stands for a missing sound as well as for a silent one; HasSound tells whether the
    // event is known.
    if (-1 == index || !this->sounds[index].isvalid())
    {
        return 0.0f;
    }
    return this->sounds[index]->GetVolume();
}
