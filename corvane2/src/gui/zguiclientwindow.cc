/*
 * Gives a window its frame: a title bar, a close button and a size button, each created only if
 * the window is set to have it, and a layout for the content. OnShow creates these parts and
 * OnHide releases them, so outside that span the references to them are empty. SetRect places the
 * parts of a shown window for each new rectangle. Pressing the title bar or the size button starts
 * a drag through OnEvent, which OnMouseMoved turns into new rectangles until the button is let go.
 */
#include "gui/zguiclientwindow.h"

#include "gui/zguibutton.h"
#include "gui/zguiformlayout.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "gui/zguitextbutton.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zmodule.h"

void zguiclientwindow_initcmds(zClass* cl);
z_implement_class(zguiclientwindow, zGuiClientWindow, "zguiwindow", zguiclientwindow_initcmds)

namespace
{
// the gap between the close button and the window's right edge
constexpr float CloseButtonMargin = 0.005f;

// The button is created in the kernel server's current directory, so the caller must have pushed
// the window first for it to become a child.
zGuiButton* NewButton(const char* name, const char* normal, const char* pressed, const char* highlight)
{
    zGuiButton* btn = static_cast<zGuiButton*>(zKernelServer::Instance()->NewNoFail("zguibutton", name));
    z_assert(btn);
    btn->SetDefaultBrush(normal);
    btn->SetPressedBrush(pressed);
    btn->SetHighlightBrush(highlight);
    return btn;
}

// a rectangle of that size shifted back into the unit square along one axis
void KeepInside(float& lo, float& hi, float size)
{
    // The size is kept: with size 0.5, a range of -0.1 to 0.4 becomes 0 to 0.5, and 0.7 to 1.2
    // becomes 0.5 to 1. A size above 1 cannot fit.
    if (lo < 0.0f)
    {
        lo = 0.0f;
        hi = size;
    }
    else if (hi > 1.0f)
    {
        hi = 1.0f;
        lo = 1.0f - size;
    }
}
}

//------------------------------------------------------------------------------
zGuiClientWindow::zGuiClientWindow() :
    title("NoTitle"),
    flags(AllFlags),
    settling(false),
    moving(false),
    resizing(false),
    dragStart(0.0f, 0.0f),
    titleBarHeight(0.0f)
{
    this->rect.set(vector2(0.1f, 0.1f), vector2(0.6f, 0.6f));
    // the fade times are kept in single precision where they are set
    this->fadeInTime = double(0.2f);
    this->fadeOutTime = double(0.2f);
}

zGuiClientWindow::~zGuiClientWindow()
{
}

//------------------------------------------------------------------------------
void zGuiClientWindow::SetTitle(const char* text)
{
    z_assert(text);
    this->title = text;
    // The text is kept in the member as well, because the bar exists only while the window is
    // shown; OnShow hands the stored title to the new bar.
    if (zGuiTextButton* bar = this->refTitleBar.get_unsafe())
    {
        bar->SetText(text);
    }
}

const char* zGuiClientWindow::GetTitle() const
{
    // An empty title comes back as null, so callers have to test the result.
    return this->title.IsEmpty() ? nullptr : this->title.Get();
}

vector4 zGuiClientWindow::GetWindowBorder() const
{
    const zGuiSkin* skin = zGuiServer::Instance()->GetSkin();
    z_assert(skin);
    return skin->GetWindowBorder();
}

//------------------------------------------------------------------------------
void zGuiClientWindow::OnShow()
{
    // Stays set until the first OnFrame after this show has run.
    this->settling = true;
    // a window is hidden before it is shown again
    z_assert(!this->refCloseButton.isvalid());
    z_assert(!this->refSizeButton.isvalid());
    z_assert(!this->refTitleBar.isvalid());
    z_assert(!this->refFormLayout.isvalid());
    zGuiServer* gui = zGuiServer::Instance();
    zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);

    if (this->defaultBrush.IsEmpty())
    {
        this->SetDefaultBrush("window");
    }
    // measured whatever the flags: the close button is centred in a band this high
    this->titleBarHeight = gui->ComputeScreenSpaceBrushSize("titlebar").y;
    // A title bar 0.03 high gives a minimum of 0.15 by 0.06, which OnMouseMoved applies while the
    // window is being resized.
    this->SetMinSize(vector2(5.0f * this->titleBarHeight, 2.0f * this->titleBarHeight));

    zKernelServer* ks = zKernelServer::Instance();
    ks->PushCwd(this);
    if (this->HasTitleBar())
    {
        zGuiTextButton* btn = static_cast<zGuiTextButton*>(ks->NewNoFail("zguitextbutton", "TitleBar"));
        z_assert(btn);
        // One brush for all three states, together with the zero pressed offset below, keeps the
        // bar looking the same while it is pressed or under the mouse.
        btn->SetDefaultBrush("titlebar");
        btn->SetPressedBrush("titlebar");
        btn->SetHighlightBrush("titlebar");
        btn->SetText(this->title.Get());
        btn->SetColor(skin->GetTitleTextColor());
        btn->SetPressedOffset(vector2(0.0f, 0.0f));
        if (this->IsMovable())
        {
            btn->SetStickyMouse(true);
        }
        btn->OnShow();
        this->refTitleBar.set(btn);
    }
    if (this->HasCloseButton())
    {
        zGuiButton* btn = NewButton("CloseButton", "close_n", "close_p", "close_h");
        btn->OnShow();
        this->refCloseButton.set(btn);
    }
    if (this->IsResizable())
    {
        zGuiButton* btn = NewButton("SizeButton", "size_n", "size_p", "size_h");
        btn->SetStickyMouse(true);
        btn->OnShow();
        this->refSizeButton.set(btn);
    }
    zGuiFormLayout* layout = static_cast<zGuiFormLayout*>(ks->NewNoFail("zguiformlayout", "Layout"));
    z_assert(layout);
    this->refFormLayout.set(layout);
    ks->PopCwd();

    // The parts must exist before this call, as UpdateLayout goes straight through refFormLayout.
    this->SetRect(this->rect);
    gui->RegisterEventListener(this);
    zGuiWindow::OnShow();
}

void zGuiClientWindow::OnFrame()
{
    // the close command may release the window
    const zRef<zGuiClientWindow> self(this);
    zGuiWindow::OnFrame();
    if (self.isvalid())
    {
        this->settling = false;
    }
}

void zGuiClientWindow::OnHide()
{
    zGuiServer::Instance()->UnregisterEventListener(this);
    if (this->refCloseButton.isvalid())
    {
        this->refCloseButton->Release();
    }
    // OnShow relies on these references being empty, so each release is checked on the spot.
    z_assert(!this->refCloseButton.isvalid());
    if (this->refSizeButton.isvalid())
    {
        this->refSizeButton->Release();
    }
    z_assert(!this->refSizeButton.isvalid());
    if (this->refTitleBar.isvalid())
    {
        this->refTitleBar->Release();
    }
    z_assert(!this->refTitleBar.isvalid());
    if (this->refFormLayout.isvalid())
    {
        this->refFormLayout->Release();
    }
    z_assert(!this->refFormLayout.isvalid());
    // A drag cut short by hiding the window must not go on at the next show.
    this->moving = false;
    this->resizing = false;
    zGuiWidget::OnHide();
}

//------------------------------------------------------------------------------
void zGuiClientWindow::UpdateLayout(const rectangle& r)
{
    zGuiServer* gui = zGuiServer::Instance();
    const zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    // The parts are placed relative to the window's upper left corner, so only the width and
    // height of r matter here.
    const float W = r.hi.x - r.lo.x;
    const float H = r.hi.y - r.lo.y;
    const float h = this->titleBarHeight;
    if (zGuiButton* close = this->refCloseButton.get_unsafe())
    {
        const vector2 size = gui->ComputeScreenSpaceBrushSize("close_n");
        // In a window 0.5 wide with a title bar height of 0.03, a close button 0.02 square spans
        // 0.475 to 0.495 across and 0.005 to 0.025 down.
        const float top = (h - size.y) * 0.5f;
        close->SetRect(rectangle(vector2(W - (size.x + CloseButtonMargin), top), vector2(W - CloseButtonMargin, top + size.y)));
    }
    float contentBottom = H;
    const vector4& border = skin->GetWindowBorder();
    if (zGuiButton* sizer = this->refSizeButton.get_unsafe())
    {
        const vector2 size = gui->ComputeScreenSpaceBrushSize("size_n");
        sizer->SetRect(rectangle(vector2(W - size.x, H - size.y), vector2(W, H)));
        contentBottom = H - size.y;
    }
    // Only a title bar moves the top of the layout down; a close button without a bar does not.
    float contentTop = 0.0f;
    if (zGuiTextButton* bar = this->refTitleBar.get_unsafe())
    {
        bar->SetRect(rectangle(vector2(0.0f, 0.0f), vector2(W, h)));
        contentTop = h;
    }
    // fatal before the first OnShow: there is no layout yet
    this->refFormLayout->SetRect(
        rectangle(vector2(border.x, contentTop + border.y), vector2(W - border.z, contentBottom - border.w)));
}

void zGuiClientWindow::SetRect(const rectangle& r)
{
    if (this->shown)
    {
        this->UpdateLayout(r);
    }
    zGuiWindow::SetRect(r);
}

//------------------------------------------------------------------------------
void zGuiClientWindow::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    const int type = event.GetType();
    // Both sides can be null, for an event without a widget and for a part that was not created,
    // so w is tested first to keep the two from matching.
    if (w && w == this->refTitleBar.get_unsafe())
    {
        if (this->IsMovable())
        {
            if (zGuiEvent::ButtonDown == type)
            {
                this->BeginMove();
            }
            else if (zGuiEvent::ButtonUp == type)
            {
                this->moving = false;
            }
        }
    }
    else if (w && w == this->refCloseButton.get_unsafe())
    {
        if (zGuiEvent::ButtonUp == type)
        {
            this->Close();
        }
    }
    else if (w && w == this->refSizeButton.get_unsafe())
    {
        if (this->IsResizable())
        {
            if (zGuiEvent::ButtonDown == type)
            {
                this->BeginResize();
            }
            else if (zGuiEvent::ButtonUp == type)
            {
                this->resizing = false;
            }
        }
    }
    zGuiWidget::OnEvent(event);
}

void zGuiClientWindow::BeginMove()
{
    z_assert(this->IsMovable());
    this->moving = true;
    this->dragStart = zGuiServer::Instance()->GetMousePos();
    this->rectAtDragStart = this->rect;
}

void zGuiClientWindow::BeginResize()
{
    z_assert(this->IsResizable());
    this->resizing = true;
    this->dragStart = zGuiServer::Instance()->GetMousePos();
    this->rectAtDragStart = this->rect;
}

bool zGuiClientWindow::OnMouseMoved(const vector2& mousePos)
{
    // Measured from the start of the drag, not from the last move: a window stopped at the screen
    // edge does not lose its place under the mouse when the mouse comes back.
    const vector2 d = mousePos - this->dragStart;
    if (this->moving)
    {
        rectangle r = this->rectAtDragStart;
        r.lo += d;
        r.hi += d;
        KeepInside(r.lo.x, r.hi.x, this->rectAtDragStart.width());
        KeepInside(r.lo.y, r.hi.y, this->rectAtDragStart.height());
        this->SetRect(r);
    }
    else if (this->resizing)
    {
        rectangle r = this->rectAtDragStart;
        r.hi += d;
        if (r.width() < this->minSize.x)
        {
            r.hi.x = r.lo.x + this->minSize.x;
        }
        if (r.height() < this->minSize.y)
        {
            r.hi.y = r.lo.y + this->minSize.y;
        }
        // The screen edge is applied after the minimum size and wins over it: with lo.x at 0.9 and
        // a minimum width of 0.15, the right side ends at 1.
        r.hi.x = r.hi.x > 1.0f ? 1.0f : r.hi.x;
        r.hi.y = r.hi.y > 1.0f ? 1.0f : r.hi.y;
        this->SetRect(r);
    }
    return zGuiWindow::OnMouseMoved(mousePos);
}
