#pragma once
//------------------------------------------------------------------------------
//  zGuiDirLister: a text view that lists the entries of a folder of the file
//  server, filtered by a wildcard pattern and by type. The list is read again
//  when the lister is shown and in the next frame after a setting changed;
//  entries come in the order the file server gives them (by name). "." and
//  ".." and version-control folders named "CVS" are never listed.
//
//  A folder that cannot be read gives an empty list and one logged line each
//  time it is read, so a wrong assign shows in the log instead of as a
//  silently empty dialog.
//------------------------------------------------------------------------------
#include "gui/zguitextview.h"
#include "util/zstring.h"

class zGuiDirLister : public zGuiTextView
{
public:
    zGuiDirLister();
    ~zGuiDirLister() override;

    void OnShow() override;
    void OnFrame() override;

    // a file-server path, assigns allowed
    void SetDirectory(const char* dir);
    const char* GetDirectory() const { return this->directory.Get(); }
    // "*" any run, "?" one character, "[a-z]" a set, "\" escapes; case-sensitive
    void SetPattern(const char* p);
    const char* GetPattern() const { return this->pattern.Get(); }
    void SetIgnoreSubDirs(bool b);
    bool GetIgnoreSubDirs() const { return this->ignoreSubDirs; }
    void SetIgnoreFiles(bool b);
    bool GetIgnoreFiles() const { return this->ignoreFiles; }
    // lists names without what follows their last dot
    void SetStripExtension(bool b) { this->stripExtension = b; }
    bool GetStripExtension() const { return this->stripExtension; }
    bool IsDirty() const { return this->dirty; }

protected:
    // reads the folder into the lines
    void UpdateList();

    zString directory;
    zString pattern;
    bool stripExtension;
    bool ignoreSubDirs;
    bool ignoreFiles;
    bool dirty;
};
