#pragma once
//------------------------------------------------------------------------------
//  zGuiTexBrowserWindow: a tool window ("Texture Browser") that steps
//  through the loaded textures (the children of "/sys/share/rsrc/tex") and
//  shows one at a time with its properties: Prev and Next buttons, an index
//  entry (a number and Return jumps there), an info view and a texture view.
//
//  The window keeps no list: the textures are counted and walked again on
//  every step, so textures loaded or released meanwhile are simply part of
//  the next count. The shown texture is held by a reference that empties
//  itself when the texture goes.
//------------------------------------------------------------------------------
#include "gfx2/ztexture2.h"
#include "gui/zguibutton.h"
#include "gui/zguiclientwindow.h"
#include "gui/zguitextentry.h"
#include "gui/zguitextureview.h"
#include "gui/zguitextview.h"
#include "kernel/zref.h"

class zGuiTexBrowserWindow : public zGuiClientWindow
{
public:
    zGuiTexBrowserWindow();
    ~zGuiTexBrowserWindow() override;

    void OnKeyUp(int key) override;
    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    // the number of loaded textures; the shown one's position becomes the current index
    int Count();
    // shows the texture at position (1-based, clamped to the count); below 1 keeps the shown one
    void SetIndex(int position);
    // one texture on, when there is one
    void Next();
    // one texture back, when not at the first
    void Prev();

    int GetCurrentIndex() const { return this->currentIndex; }
    // null when none is shown
    zTexture2* GetTexture() const { return this->refTexture.get_unsafe(); }
    // the display texts of a texture's pixel format and kind
    static const char* FormatToString(int format);
    static const char* TypeToString(int type);

    // the children while shown, null otherwise
    zGuiButton* GetPrevButton() const { return this->refPrevButton.get_unsafe(); }
    zGuiButton* GetNextButton() const { return this->refNextButton.get_unsafe(); }
    zGuiTextEntry* GetIndexEntry() const { return this->refIndexEntry.get_unsafe(); }
    zGuiTextView* GetInfoView() const { return this->refInfoView.get_unsafe(); }
    zGuiTextureView* GetTextureView() const { return this->refTexView.get_unsafe(); }

private:
    // the number of loaded textures and the shown one's position (0 when it is not among them)
    int CountTextures(int& shownPosition);
    void UpdateTitle();
    void UpdateInfo();
    void UpdateTexView();

    zRef<zGuiButton> refPrevButton;
    zRef<zGuiButton> refNextButton;
    zRef<zGuiTextView> refInfoView;
    zRef<zGuiTextureView> refTexView;
    zRef<zGuiTextEntry> refIndexEntry;
    zAutoRef<zRoot> refTexPool;  // "/sys/share/rsrc/tex"
    zRef<zTexture2> refTexture;  // the one shown
    int currentIndex;            // 1-based position of the shown texture, 0 before the first
};
