#pragma once
//------------------------------------------------------------------------------
//  zGuiSkin: the look of the GUI: named images (brushes) cut out of textures,
//  window and text colours, the standard font names and the sounds of GUI
//  events. Scripts build skins under "/sys/share/rsrc/skins" through
//  zGuiServer::NewSkin.
//
//  Records live in blocks of their own, so brushes that resolved to one stay
//  valid when the skin grows later; emptying the skin (BeginBrushes) bumps
//  its brush generation, and brushes of an older generation resolve again.
//------------------------------------------------------------------------------
#include "audio3/zsound3.h"
#include "gui/zguiresource.h"
#include "kernel/zref.h"
#include "kernel/zroot.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zGuiSkin : public zRoot
{
public:
    zGuiSkin();
    ~zGuiSkin() override;

    //--- brushes ----------------------------------------------------------------------
    void SetTexturePrefix(const char* s);
    const char* GetTexturePrefix() const { return this->texPrefix.Get(); }
    void SetTexturePostfix(const char* s);
    const char* GetTexturePostfix() const { return this->texPostfix.Get(); }
    // destroys every record
    void BeginBrushes();
    // a record of texture pixels (x, y, w, h) drawn in colour; a duplicate name is fatal
    void AddBrush(const char* name, const char* tex, const vector2& pos, const vector2& size,
                  const vector4& color);
    // a record whose texture is a render target of width x height made for it
    void AddDynamicBrush(const char* name, int width, int height);
    void EndBrushes();
    // first record of that name (exact), or null
    zGuiResource* FindBrush(const char* name) const;
    int GetNumBrushes() const { return this->resources.Size(); }
    zGuiResource* GetBrushAt(int i) const { return this->resources[i]; }
    // bumped whenever records are destroyed
    int GetBrushGeneration() const { return this->brushGeneration; }
    // releases the textures of the records no widget drew this frame
    void EndFrame();

    //--- colours and border ----------------------------------------------------------------
    void SetActiveWindowColor(const vector4& c) { this->activeWindowColor = c; }
    const vector4& GetActiveWindowColor() const { return this->activeWindowColor; }
    void SetInactiveWindowColor(const vector4& c) { this->inactiveWindowColor = c; }
    const vector4& GetInactiveWindowColor() const { return this->inactiveWindowColor; }
    void SetTitleTextColor(const vector4& c) { this->titleTextColor = c; }
    const vector4& GetTitleTextColor() const { return this->titleTextColor; }
    void SetButtonTextColor(const vector4& c) { this->buttonTextColor = c; }
    const vector4& GetButtonTextColor() const { return this->buttonTextColor; }
    void SetLabelTextColor(const vector4& c) { this->labelTextColor = c; }
    const vector4& GetLabelTextColor() const { return this->labelTextColor; }
    void SetEntryTextColor(const vector4& c) { this->entryTextColor = c; }
    const vector4& GetEntryTextColor() const { return this->entryTextColor; }
    void SetTextColor(const vector4& c) { this->textColor = c; }
    const vector4& GetTextColor() const { return this->textColor; }
    void SetMenuTextColor(const vector4& c) { this->menuTextColor = c; }
    const vector4& GetMenuTextColor() const { return this->menuTextColor; }
    // left, top, right and bottom inset of a client window's content
    void SetWindowBorder(const vector4& b) { this->windowBorder = b; }
    const vector4& GetWindowBorder() const { return this->windowBorder; }

    //--- fonts --------------------------------------------------------------------------
    void SetWindowFont(const char* f);
    const char* GetWindowFont() const { return this->windowFont.Get(); }
    void SetButtonFont(const char* f);
    const char* GetButtonFont() const { return this->buttonFont.Get(); }
    void SetLabelFont(const char* f);
    const char* GetLabelFont() const { return this->labelFont.Get(); }

    //--- sounds -------------------------------------------------------------------------
    // a non-positional one-shot of that file for a GUI event name; not loaded yet
    void SetSound(const char* eventName, const char* fileName);
    // loaded on first use (failure is fatal); null when the event has no sound
    zSound3* GetSound(const char* eventName);
    bool HasSound(const char* eventName) const;
    void SetSoundVolume(const char* eventName, float volume);
    // 0 for an event without a sound
    float GetSoundVolume(const char* eventName) const;

private:
    int FindSoundIndex(const char* eventName) const;

    zArray<zGuiResource*> resources;  // owned; each record keeps its address
    int brushGeneration;
    zString texPrefix;
    zString texPostfix;
    vector4 activeWindowColor;
    vector4 inactiveWindowColor;
    vector4 titleTextColor;
    vector4 buttonTextColor;
    vector4 labelTextColor;
    vector4 entryTextColor;
    vector4 textColor;
    vector4 menuTextColor;
    vector4 windowBorder;
    zString windowFont;
    zString buttonFont;
    zString labelFont;
    zArray<zString> soundNames;
    zArray<zRef<zSound3>> sounds;  // one counted reference each, in the order of the names
};
