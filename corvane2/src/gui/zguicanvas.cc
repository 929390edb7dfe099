/*
 * Draws polylines and texts over a background brush. Line points are given as fractions of the
 * widget's rectangle and turned by UpdateVertices into one screen space array, with a DrawRange
 * per line. That array is rebuilt in Render only when the dirty flag is set, which happens when
 * lines or the rectangle change. Texts bypass it and are placed anew on each Render.
 */
#include "gui/zguicanvas.h"

#include "gfx2/zfont2.h"
#include "gfx2/zgfxserver2.h"
#include "gui/zguiserver.h"
#include "gui/zguiwindow.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "resource/zresourceserver.h"

z_implement_class(zguicanvas, zGuiCanvas, "zguiwidget", nullptr)

zGuiCanvas::zGuiCanvas() :
    dirty(true)
{
}

zGuiCanvas::~zGuiCanvas()
{
}

//------------------------------------------------------------------------------
int zGuiCanvas::BeginLine(const vector4& color)
{
    // The returned index is what AddSegment expects. Clear empties the array, so indices handed
    // out earlier must not be used after it.
    Line line;
    line.color = color;
    this->lines.Append(line);
    this->dirty = true;
    return this->lines.Size() - 1;
}

void zGuiCanvas::AddSegment(int line, const vector2& start, const vector2& direction)
{
    // Only an index from BeginLine that is still in the array is accepted.
    z_assert(line >= 0 && line < this->lines.Size());
    Segment s;
    s.start = start;
    s.direction = direction;
    this->lines[line].segments.Append(s);
    this->dirty = true;
}

void zGuiCanvas::AddText(const char* text, const char* font, const vector2& position, const vector4& color)
{
    z_assert(text && font);
    Text t;
    t.color = color;
    t.position = position;
    t.text = text;
    t.font = font;
    // The dirty flag stays as it is, because texts are not part of the vertex array.
    this->texts.Append(t);
}

void zGuiCanvas::Clear()
{
    this->lines.Clear();
    this->texts.Clear();
    this->dirty = true;
}

//------------------------------------------------------------------------------
void zGuiCanvas::UpdateVertices()
{
    if (!this->dirty)
    {
        LogPrintf("Canvas not dirty!\n");
        return;
    }
    const rectangle r = this->GetScreenSpaceRect();
    const float w = r.hi.x - r.lo.x;
    const float h = r.hi.y - r.lo.y;
    // Both arrays are rebuilt together, since the draw ranges hold indices into the vertices.
    this->vertices.Clear();
    this->drawList.Clear();
    for (int i = 0; i < this->lines.Size(); i++)
    {
        const Line& line = this->lines[i];
        DrawRange record;
        record.firstVertex = this->vertices.Size();
        record.color = line.color;
        // A line of n segments gives n + 1 points: the start of each segment and the end of the
        // last. The directions of the earlier segments do not enter, so consecutive segments are
        // joined start to start.
        const int n = line.segments.Size();
        for (int s = 0; s < n; s++)
        {
            // Fractions are scaled to the rectangle: with a left edge at 0.2 and a width of 0.4,
            // an x of 0.5 lands at 0.4.
            const vector2& p = line.segments[s].start;
            this->vertices.Append(vector2(r.lo.x + w * p.x, r.lo.y + h * p.y));
        }
        // a line closes at the end of its last segment; a line without segments has no points
        if (n > 0)
        {
            const Segment& last = line.segments[n - 1];
            const vector2 end(last.start.x + last.direction.x, last.start.y + last.direction.y);
            this->vertices.Append(vector2(r.lo.x + w * end.x, r.lo.y + h * end.y));
        }
        record.numVertices = this->vertices.Size() - record.firstVertex;
        this->drawList.Append(record);
    }
    this->dirty = false;
}

bool zGuiCanvas::Render()
{
    if (!this->shown)
    {
        return false;
    }
    zGuiWindow* window = this->GetOwnerWindow();
    z_assert(window);
    // The window's alpha replaces the one stored with lines and texts, so they fade together with
    // the window.
    const float alpha = window->GetWindowColor().w;
    zGuiServer* gui = zGuiServer::Instance();
    zGfxServer2* gfx = zGfxServer2::Instance();
    const rectangle r = this->GetScreenSpaceRect();
    gui->DrawBrush(r, this->defaultBrush);

    for (int i = 0; i < this->texts.Size(); i++)
    {
        const Text& t = this->texts[i];
        zFont2* font = static_cast<zFont2*>(zResourceServer::Instance()->FindResource(t.font.Get(), zResource::Font));
        // The font is looked up by name on each Render, so it has to be loaded by then.
        z_assert(font);
        // Must precede GetTextExtent, which is given no font and measures with the one that is
        // set.
        gfx->SetFont(font);
        const vector2 extent = gfx->GetTextExtent(t.text.Get());
        // The text position is an offset added without scaling, unlike the line points, which are
        // fractions of the size.
        const vector2 topLeft(r.lo.x + t.position.x, r.lo.y + t.position.y);
        const rectangle textRect(topLeft, vector2(topLeft.x + extent.x, topLeft.y + extent.y));
        const vector4 color(t.color.x, t.color.y, t.color.z, alpha);
        gui->DrawText(t.text.Get(), color, textRect, zFont2::ExpandTabs | zFont2::Left);
    }

    if (this->dirty)
    {
        this->UpdateVertices();
    }
    for (int i = 0; i < this->drawList.Size(); i++)
    {
        const DrawRange& d = this->drawList[i];
        // one point makes no line
        if (d.numVertices >= 2)
        {
            const vector4 color(d.color.x, d.color.y, d.color.z, alpha);
            // The range is contiguous, so a pointer to its first point is enough. The count test
            // above also keeps the index valid: an empty line at the end has a firstVertex equal
            // to the size of the array.
            gui->DrawLines(&this->vertices[d.firstVertex], d.numVertices, color);
        }
    }
    return true;
}

void zGuiCanvas::OnShow()
{
}

void zGuiCanvas::OnHide()
{
    zGuiWidget::OnHide();
}

void zGuiCanvas::SetRect(const rectangle& r)
{
    zGuiWidget::SetRect(r);
    // The stored points are in screen space and belong to the old rectangle.
    this->dirty = true;
}

void zGuiCanvas::OnObtainFocus()
{
    zGuiWidget::OnObtainFocus();
    this->dirty = true;
}
