#pragma once
//------------------------------------------------------------------------------
//  zGuiWatcherWindow: the "Debug Watcher" tool window. It lists, sorted by
//  name, the environment values under "/sys/var" (counters and watched
//  values that engine code publishes) whose names match the wildcard
//  pattern typed into its entry, with their current values. The list is
//  rebuilt on every frame while the window is open, so the pattern and the
//  values take effect at once; an empty pattern matches nothing.
//------------------------------------------------------------------------------
#include "gui/zguiclientwindow.h"
#include "gui/zguitextentry.h"
#include "gui/zguitextlabel.h"
#include "gui/zguitextview.h"
#include "kernel/zref.h"

class zClass;
class zEnv;

class zGuiWatcherWindow : public zGuiClientWindow
{
public:
    enum
    {
        MaxLineLength = 511,  // characters of one listed value; longer text is cut
    };

    zGuiWatcherWindow();
    ~zGuiWatcherWindow() override;

    void OnShow() override;
    void OnHide() override;
    // refreshes the list, then the window's own frame work
    void OnFrame() override;

    // the children while shown, null otherwise
    zGuiTextLabel* GetTextLabel() const { return this->refTextLabel.get_unsafe(); }
    zGuiTextEntry* GetTextEntry() const { return this->refTextEntry.get_unsafe(); }
    zGuiTextView* GetTextView() const { return this->refTextView.get_unsafe(); }

    // the listed line of one value: "name:<tab>value" by its type, a Float4 as four numbers
    // ending in a newline
    static zString FormatValue(zEnv* env);

private:
    // the matching values into the view, or "no matches"
    void Update();

    zRef<zGuiTextLabel> refTextLabel;
    zRef<zGuiTextEntry> refTextEntry;
    zRef<zGuiTextView> refTextView;
    zClass* envClass;  // "zenv"; the kernel owns it
};
