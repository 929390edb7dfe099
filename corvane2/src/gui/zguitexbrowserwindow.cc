/*
 * Steps through the children of the shared texture pool with arrow buttons and an entry for the
 * position, and shows the chosen texture with its properties. Positions count from 1 in the order
 * of the pool's children. Next, Prev and the Return key all end in SetIndex, which sets refTexture
 * and currentIndex and then refreshes entry, title, info and picture. The child widgets are
 * created in OnShow and released in OnHide, so code that may run at other times tests their
 * references for null.
 */
#include "gui/zguitexbrowserwindow.h"

#include <cstdlib>

#include "gui/zguichildref.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"
#include "platform/input/keys.h"
#include "util/zstring.h"

z_implement_class(zguitexbrowserwindow, zGuiTexBrowserWindow, "zguiclientwindow", nullptr)

namespace
{
const char* const Title = "Texture Browser";

// a button under the current object with the three brushes of stem ("arrowleft" gives
// "arrowleft_n", "_p", "_h") and the normal brush's size as its only size
zGuiButton* NewArrowButton(const char* name, const char* stem)
{
    zGuiButton* btn = static_cast<zGuiButton*>(zKernelServer::Instance()->NewNoFail("zguibutton", name));
    if (!btn)
    {
        return nullptr;
    }
    zString n(stem), p(stem), h(stem);
    n.Append("_n");
    p.Append("_p");
    h.Append("_h");
    btn->SetDefaultBrush(n.Get());
    btn->SetPressedBrush(p.Get());
    btn->SetHighlightBrush(h.Get());
    const vector2 size = zGuiServer::Instance()->ComputeScreenSpaceBrushSize(n.Get());
    btn->SetMinSize(size);
    btn->SetMaxSize(size);
    return btn;
}
}

zGuiTexBrowserWindow::zGuiTexBrowserWindow() :
    refTexPool("/sys/share/rsrc/tex"),
    currentIndex(0)
{
}

zGuiTexBrowserWindow::~zGuiTexBrowserWindow()
{
}

//------------------------------------------------------------------------------
const char* zGuiTexBrowserWindow::FormatToString(int format)
{
    // The format number is the index into this table, so the entries must keep the order of the
    // values that GetFormat returns. 0 gives the first text and 18 the last; -1 and 19 both give
    // "Unknown!".
    static const char* const texts[] = {
        "NoFormat (Error!)",
        "X8R8G8B8 (32-bit, no alpha)",
        "A8R8G8B8 (32-bit, 8 bit alpha)",
        "R5G6B5 (16-bit, no alpha)",
        "A1R5G5B5 (16-bit, 1 bit alpha)",
        "A4R4G4B4 (16-bit, 4 bit alpha)",
        "P8 palettized)",
        "G16R16 (two 16-bit integer channels)",
        "DXT1 (compressed w/o alpha)",
        "DXT2 (not supported)",
        "DXT3 (compressed with explicit alpha)",
        "DXT4 (not supported)",
        "DXT5 (compressed with interpolated alpha)",
        "R16F (one 16-bit float channel)",
        "G16R16F (two 16-bit float channels)",
        "A16B16G16R16F (four 16-bit float channels)",
        "R32F (one 32-bit float channel)",
        "G32R32F (two 32-bit float channels)",
        "A32B32G32R32F (four 32-bit float channels)",
    };
    const int num = int(sizeof(texts) / sizeof(texts[0]));
    return (format >= 0 && format < num) ? texts[format] : "Unknown!";
}

const char* zGuiTexBrowserWindow::TypeToString(int type)
{
    switch (type)
    {
    case zTexture2::TEXTURE_NOTYPE: return "NoType (Error!)";
    case zTexture2::TEXTURE_2D: return "2D";
    case zTexture2::TEXTURE_3D: return "3D";
    case zTexture2::TEXTURE_CUBE: return "Cube";
    default: return "Unknown???";
    }
}

//------------------------------------------------------------------------------
void zGuiTexBrowserWindow::OnShow()
{
    zGuiClientWindow::OnShow();
    this->SetTitle(Title);
    zGuiFormLayout* layout = this->refFormLayout.get();
    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(layout);

    // Each widget below is attached to the form or to a widget made before it, so the order of
    // creation matters: Prev, Next, entry, info field, picture.
    zGuiButton* prevBtn = NewArrowButton("Prev", "arrowleft");
    z_assert(prevBtn);
    layout->AttachForm(prevBtn, zGuiFormLayout::Top, 0.0f);
    layout->AttachForm(prevBtn, zGuiFormLayout::Left, 0.0f);
    prevBtn->OnShow();
    this->refPrevButton.set(prevBtn);

    zGuiButton* nextBtn = NewArrowButton("Next", "arrowright");
    z_assert(nextBtn);
    layout->AttachForm(nextBtn, zGuiFormLayout::Top, 0.0f);
    layout->AttachWidget(nextBtn, zGuiFormLayout::Left, prevBtn, 0.0f);
    nextBtn->OnShow();
    this->refNextButton.set(nextBtn);

    zGuiTextEntry* entry = static_cast<zGuiTextEntry*>(ks->NewNoFail("zguitextentry", "textureindexentry"));
    z_assert(entry);
    // The text has to be set before the measurement, as the extent is that of this one digit: a
    // digit 0.01 wide makes the entry 0.05 wide.
    entry->SetText("0");
    // room for five digits of the entry's font
    const vector2 extent = entry->GetTextExtent();
    const vector2 entrySize(5.0f * extent.x, extent.y);
    entry->SetMinSize(entrySize);
    entry->SetMaxSize(entrySize);
    entry->SetDefaultBrush("textentry_n");
    entry->SetPressedBrush("textentry_p");
    entry->SetHighlightBrush("textentry_h");
    layout->AttachForm(entry, zGuiFormLayout::Top, 0.0f);
    layout->AttachWidget(entry, zGuiFormLayout::Left, nextBtn, 0.01f);
    entry->OnShow();
    this->refIndexEntry.set(entry);

    zGuiTextView* infoField = static_cast<zGuiTextView*>(ks->NewNoFail("zguitextview", "InfoField"));
    z_assert(infoField);
    layout->AttachWidget(infoField, zGuiFormLayout::Top, prevBtn, 0.005f);
    layout->AttachForm(infoField, zGuiFormLayout::Left, 0.0f);
    layout->AttachForm(infoField, zGuiFormLayout::Right, 0.0f);
    // The bottom is held at a position of its own while the top follows the arrow buttons; the
    // picture below takes the rest of the height.
    layout->AttachPos(infoField, zGuiFormLayout::Bottom, 0.25f);
    infoField->OnShow();
    this->refInfoView.set(infoField);

    zGuiTextureView* texView = static_cast<zGuiTextureView*>(ks->NewNoFail("zguitextureview", "TexView"));
    z_assert(texView);
    texView->SetDefaultBrush("pink");
    layout->AttachWidget(texView, zGuiFormLayout::Top, infoField, 0.005f);
    layout->AttachForm(texView, zGuiFormLayout::Left, 0.005f);
    layout->AttachForm(texView, zGuiFormLayout::Right, 0.005f);
    layout->AttachForm(texView, zGuiFormLayout::Bottom, 0.005f);
    texView->OnShow();
    this->refTexView.set(texView);
    ks->PopCwd();

    const rectangle r(vector2(0.0f, 0.0f), vector2(0.4f, 0.6f));
    this->SetRect(r);
    this->UpdateLayout(r);
    // On the first show currentIndex is 0, so this step brings up the first texture. With an empty
    // pool it does nothing, and the plain title and the 0 in the entry stay.
    this->Next();
}

void zGuiTexBrowserWindow::OnHide()
{
    // The next OnShow creates new widgets under the same names, so the old ones are released here.
    zGuiReleaseChild(this->refPrevButton);
    zGuiReleaseChild(this->refNextButton);
    zGuiReleaseChild(this->refIndexEntry);
    zGuiReleaseChild(this->refInfoView);
    zGuiReleaseChild(this->refTexView);
    zGuiClientWindow::OnHide();
}

//------------------------------------------------------------------------------
int zGuiTexBrowserWindow::CountTextures(int& shownPosition)
{
    // Walks the whole pool on each call, so the result fits its present content. Each child
    // counts, also one that is no texture, which keeps the numbers equal to those SetIndex walks
    // through. shownPosition stays 0 when no texture is shown or the shown one is not in the pool;
    // with children a, b, c and b shown, the count is 3 and the position 2.
    int count = 0;
    shownPosition = 0;
    if (zRoot* pool = this->refTexPool.check())
    {
        const zTexture2* shown = this->refTexture.get_unsafe();
        for (zRoot* child = pool->GetHead(); child; child = child->GetSucc())
        {
            count++;
            if (child == shown)
            {
                shownPosition = count;
            }
        }
    }
    return count;
}

// Besides counting, this moves currentIndex to where the shown texture now stands: if it was at 4
// and an earlier child has left the pool, the index becomes 3. If the texture is not found, the
// index is left alone.
int zGuiTexBrowserWindow::Count()
{
    int shownPosition = 0;
    const int count = this->CountTextures(shownPosition);
    if (shownPosition > 0)
    {
        this->currentIndex = shownPosition;
    }
    return count;
}

void zGuiTexBrowserWindow::SetIndex(int position)
{
    // Count may write currentIndex, so it runs before the new position is stored further down. A
    // position past the end is cut to the last one: 9 with 5 children becomes 5.
    const int count = this->Count();
    if (count < position)
    {
        position = count;
    }
    if (zRoot* pool = this->refTexPool.check())
    {
        // Counting starts at 1, so position 0 matches no child and refTexture keeps what it had,
        // while the index, the entry and the title go to 0.
        int i = 1;
        for (zRoot* child = pool->GetHead(); child; child = child->GetSucc(), i++)
        {
            if (i == position)
            {
                // the resource server keeps textures there; anything else put there shows as none
                this->refTexture.set(child->IsA("ztexture2") ? static_cast<zTexture2*>(child) : nullptr);
                break;
            }
        }
    }
    this->currentIndex = position;
    zString text;
    text.Format("%d", position);
    if (zGuiTextEntry* entry = this->refIndexEntry.get_unsafe())
    {
        entry->SetText(text.Get());
    }
    this->UpdateTitle();
    this->UpdateInfo();
    this->UpdateTexView();
}

void zGuiTexBrowserWindow::Next()
{
    // The step needs a child with the next number: at 2 of 3 the test is 3 >= 3 and passes, at 3
    // of 3 it is 3 >= 4 and fails. There is no wrap to the start.
    if (this->Count() >= this->currentIndex + 1)
    {
        this->SetIndex(this->currentIndex + 1);
    }
}

void zGuiTexBrowserWindow::Prev()
{
    // Stepping back ends at 1; position 0 is reached through the entry, not from here.
    if (this->currentIndex >= 2)
    {
        this->SetIndex(this->currentIndex - 1);
    }
}

//------------------------------------------------------------------------------
void zGuiTexBrowserWindow::UpdateTitle()
{
    // the count alone: the index stays as the last step set it, also at 0 with a texture shown
    int shownPosition = 0;
    const int count = this->CountTextures(shownPosition);
    zString title;
    title.Format("%s (%d / %d)", Title, this->currentIndex, count);
    this->SetTitle(title.Get());
}

void zGuiTexBrowserWindow::UpdateTexView()
{
    if (zGuiTextureView* view = this->refTexView.get_unsafe())
    {
        view->SetTexture(this->refTexture.get_unsafe());
    }
}

void zGuiTexBrowserWindow::UpdateInfo()
{
    zGuiTextView* info = this->refInfoView.get_unsafe();
    if (!info)
    {
        return;
    }
    // Both ways out, with and without a texture, have to close this with EndAppend.
    info->BeginAppend();
    zTexture2* tex = this->refTexture.get_unsafe();
    if (!tex)
    {
        info->AppendLine("No Texture!");
        info->EndAppend();
        return;
    }
    zString line;
    const zString filename = tex->GetFilename();
    // A texture that has no file name is listed under its object name instead.
    if (!filename.IsEmpty())
    {
        line.Format("Filename:\t%s", filename.Get());
    }
    else
    {
        line.Format("Name:\t\t%s", tex->GetName());
    }
    info->AppendLine(line.Get());

    line = "Flags:\t\t";
    const int usage = tex->GetUsage();
    if (usage & zTexture2::RenderTargetColor)
    {
        line.Append("RenderTarget ");
    }
    if (usage & zTexture2::Dynamic)
    {
        line.Append("Dynamic ");
    }
    // Other usage bits are not listed, so "none" means neither of these two.
    if (0 == (usage & (zTexture2::RenderTargetColor | zTexture2::Dynamic)))
    {
        line.Append("none");
    }
    info->AppendLine(line.Get());

    line.Format("Type:\t\t%s", TypeToString(tex->GetType()));
    info->AppendLine(line.Get());
    line.Format("Format:\t\t%s", FormatToString(tex->GetFormat()));
    info->AppendLine(line.Get());
    line.Format("Dimension:\t%d x %d, %d mip levels", int(tex->GetWidth()), int(tex->GetHeight()),
                int(tex->GetNumMipLevels()));
    info->AppendLine(line.Get());
    // A kByte is 1000 bytes here, so 65536 bytes read as 65.5 kByte.
    line.Format("Memory Size:\t%.1f kByte", double(tex->GetByteSize()) / 1000.0);
    info->AppendLine(line.Get());
    info->EndAppend();
}

//------------------------------------------------------------------------------
void zGuiTexBrowserWindow::OnKeyUp(int key)
{
    zGuiTextEntry* entry = this->refIndexEntry.get_unsafe();
    // Acts when Return is released while the window is shown, whether or not the entry was being
    // edited. SetIndex writes the position it settled on back to the entry, so 12 typed with 5
    // textures turns into 5. Text that does not start with a number reads as 0.
    if (this->shown && entry && (platform::KeyReturn == key))
    {
        int position = std::atoi(entry->GetText());
        if (position < 0)
        {
            position = 0;
            entry->SetText("0");
        }
        this->SetIndex(position);
    }
    zGuiClientWindow::OnKeyUp(key);
}

void zGuiTexBrowserWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    if (w && (zGuiEvent::ButtonUp == event.GetType()))
    {
        if (w == this->refPrevButton.get_unsafe())
        {
            this->Prev();
        }
        else if (w == this->refNextButton.get_unsafe())
        {
            this->Next();
        }
    }
    zGuiClientWindow::OnEvent(event);
}
