#pragma once
//------------------------------------------------------------------------------
//  zGuiCanvas: coloured polylines and free texts drawn over the canvas's
//  background brush, for graphs and diagrams in tool windows. A line is a
//  chain of segments given in fractions of the canvas rectangle; all lines
//  go to the graphics server as one vertex array that is rebuilt only when
//  the lines or the canvas rectangle changed.
//
//  The vertices are kept in display fractions (0..1), the unit in which the
//  graphics server's line drawing takes them. Owners add lines and texts
//  through the setters; there are no script commands.
//------------------------------------------------------------------------------
#include "gui/zguiwidget.h"
#include "mathlib/vector2.h"
#include "mathlib/vector4.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zGuiCanvas : public zGuiWidget
{
public:
    // one segment of a line: its start and its direction to the next point, both in
    // fractions of the canvas rectangle
    struct Segment
    {
        vector2 start;
        vector2 direction;
    };
    // one line strip of the vertex array
    struct DrawRange
    {
        int firstVertex = 0;
        int numVertices = 0;
        vector4 color = vector4(0.0f, 0.0f, 0.0f, 1.0f);
    };

    zGuiCanvas();
    ~zGuiCanvas() override;

    bool Render() override;
    // does nothing: the canvas has no children to show and builds nothing
    void OnShow() override;
    void OnHide() override;
    void SetRect(const rectangle& r) override;
    void OnObtainFocus() override;

    //--- the owner's drawing --------------------------------------------------------------
    // a new empty line; returns its index
    int BeginLine(const vector4& color);
    // appends a segment to line
    void AddSegment(int line, const vector2& start, const vector2& direction);
    // a text at position (GUI units from the canvas's top-left corner) in a font that must
    // exist when the canvas is drawn
    void AddText(const char* text, const char* font, const vector2& position, const vector4& color);
    // forgets every line and text
    void Clear();
    // the vertices are rebuilt at the next render
    void SetDirty() { this->dirty = true; }
    bool IsDirty() const { return this->dirty; }

    // rebuilds the vertices when dirty; a request while not dirty is only logged
    void UpdateVertices();
    int GetNumVertices() const { return this->vertices.Size(); }
    const vector2& GetVertex(int i) const { return this->vertices[i]; }
    int GetNumDrawRanges() const { return this->drawList.Size(); }
    const DrawRange& GetDrawRange(int i) const { return this->drawList[i]; }

private:
    struct Line
    {
        zArray<Segment> segments;
        vector4 color = vector4(0.0f, 0.0f, 0.0f, 1.0f);
    };
    struct Text
    {
        vector4 color = vector4(0.0f, 0.0f, 0.0f, 1.0f);
        vector2 position = vector2(0.0f, 0.0f);
        zString text;
        zString font = zString("GuiDefault");
    };

    zArray<Line> lines;
    zArray<Text> texts;
    zArray<DrawRange> drawList;
    zArray<vector2> vertices;
    bool dirty;
};
