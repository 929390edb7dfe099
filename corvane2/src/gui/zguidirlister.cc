/*
 * Shows the entries of one folder as the lines of a text view. The setters store their value and
 * raise the dirty flag, and OnFrame reads the folder again while that flag is up, so several
 * setter calls between two frames cost one read. OnShow reads the folder whatever the flag says.
 */
#include "gui/zguidirlister.h"

#include <cstring>

#include "file/zdirectory.h"
#include "file/zfileserver2.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "kernel/zstrutil.h"

void zguidirlister_initcmds(zClass* cl);
z_implement_class(zguidirlister, zGuiDirLister, "zguitextview", zguidirlister_initcmds)

namespace
{
// the part of a full entry name after its folder
const char* BaseName(const char* name)
{
    // The first kind of separator found decides, in the order slash, backslash, colon:
    // "home:data/a.txt" gives "a.txt" by the slash, "home:a.txt" gives it by the colon. The result
    // points into the argument and is good only as long as that text is.
    const char* sep = std::strrchr(name, '/');
    if (!sep)
    {
        sep = std::strrchr(name, '\\');
    }
    if (!sep)
    {
        sep = std::strrchr(name, ':');
    }
    return sep ? sep + 1 : name;
}
}

//------------------------------------------------------------------------------
zGuiDirLister::zGuiDirLister() :
    directory("xxx:"),
    pattern("*"),
    stripExtension(false),
    ignoreSubDirs(false),
    ignoreFiles(false),
    dirty(true)
{
}

zGuiDirLister::~zGuiDirLister()
{
}

void zGuiDirLister::SetDirectory(const char* dir)
{
    z_assert(dir);
    this->directory = dir;
    this->dirty = true;
}

void zGuiDirLister::SetPattern(const char* p)
{
    z_assert(p);
    this->pattern = p;
    this->dirty = true;
}

void zGuiDirLister::SetIgnoreSubDirs(bool b)
{
    this->ignoreSubDirs = b;
    this->dirty = true;
}

void zGuiDirLister::SetIgnoreFiles(bool b)
{
    this->ignoreFiles = b;
    this->dirty = true;
}

//------------------------------------------------------------------------------
void zGuiDirLister::UpdateList()
{
    // The object belongs to this method from here on; the delete below is reached whether or not
    // the folder opens.
    zDirectory* dir = zFileServer2::Instance()->NewDirectoryObject();
    z_assert(dir);
    this->BeginAppend();
    if (dir->Open(this->directory))
    {
        if (!dir->IsEmpty())
        {
            bool more = dir->SetToFirstEntry();
            while (more)
            {
                const zString full = dir->GetEntryName();
                const bool isDir = (zDirectory::DIRECTORY == dir->GetEntryType());
                // name points into full, so full has to stay alive until the line is appended.
                const char* name = BaseName(full.Get());
                const bool skipped = (isDir && this->ignoreSubDirs) || (!isDir && this->ignoreFiles);
                // The pattern sees the name with its extension, before any stripping: "*.txt"
                // still finds "a.txt" when the list is to show "a".
                if (!skipped && MatchPattern(name, this->pattern.Get()) && (0 != std::strcmp(name, ".")) &&
                    (0 != std::strcmp(name, "..")) && (0 != std::strcmp(name, "CVS")))
                {
                    zString line(name);
                    // The last dot counts, so "a.b.txt" is listed as "a.b".
                    const char* dot = this->stripExtension ? std::strrchr(name, '.') : nullptr;
                    if (dot)
                    {
                        line.Set(name, static_cast<int>(dot - name));
                    }
                    this->AppendLine(line.Get());
                }
                more = dir->SetToNextEntry();
            }
        }
        dir->Close();
    }
    else
    {
        LogPrintf("zGuiDirLister %s: cannot read the folder '%s'\n", this->GetName(), this->directory.Get());
    }
    delete dir;
    this->UpdateSlider();
    // The old offset may lie past the end of a shorter list, so the view goes back to the top.
    this->SetLineOffset(0);
    // Cleared after a failed open too; otherwise OnFrame would try again and log the same folder
    // in each frame.
    this->dirty = false;
}

void zGuiDirLister::OnShow()
{
    this->UpdateList();
    zGuiTextView::OnShow();
}

void zGuiDirLister::OnFrame()
{
    if (this->dirty)
    {
        this->UpdateList();
    }
    zGuiTextView::OnFrame();
}
