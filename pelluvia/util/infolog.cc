/*
 * Collects report lines and turns them into indented text. Opening a section only parks its begin
 * marker; the first entry after it moves the parked markers into the lines, so empty sections drop
 * out. Nesting is not stored as a tree: the printing code rebuilds it by walking the flat lines
 * and counting markers.
 */
#include "util/infolog.h"

#include <cstring>

FOUNDATION_IMPLEMENT_CLASS(Util::InfoLog, "Util::InfoLog", Foundation::RefCounted);

namespace Util
{
const char* const InfoLog::BeginMarker = "$beg$";
const char* const InfoLog::EndMarker = "$end$";

namespace
{
// strncmp stops at the terminator, so a line shorter than the marker is simply no match.
bool StartsWith(const char* line, const char* marker)
{
    return 0 == std::strncmp(line, marker, InfoLog::MarkerLength);
}
}

//------------------------------------------------------------------------------
InfoLog::InfoLog() :
    logLevel(0),
    hasEntries(false)
{
}

//------------------------------------------------------------------------------
void InfoLog::BeginSection(const zString& name)
{
    zString marker(BeginMarker);
    marker.Append(name);
    this->pendingBegins.Append(marker);
}

//------------------------------------------------------------------------------
void InfoLog::EndSection(const zString& name)
{
    // An entry flushes every parked marker, so those still parked are the innermost open sections,
    // and the last one is the section being closed.
    if (!this->pendingBegins.IsEmpty())
    {
        this->pendingBegins.Erase(this->pendingBegins.Size() - 1);
        return;
    }
    zString marker(EndMarker);
    marker.Append(name);
    this->lines.Append(marker);
}

//------------------------------------------------------------------------------
void InfoLog::AddEntry(const zString& text)
{
    this->hasEntries = true;
    // Parked markers go in from outermost to innermost and ahead of the text, which keeps the
    // nesting order.
    this->lines.AppendArray(this->pendingBegins);
    this->pendingBegins.Clear();
    this->lines.Append(text);
}

//------------------------------------------------------------------------------
zString InfoLog::LogLevelToString(int level)
{
    static const char* const names[] = {"Debug", "Warning", "Error", "Graphic",
                                        "Sound", "LevelDesign", "Programming", "Testing"};
    if (0 == level)
    {
        return zString("Non");
    }
    zString text;
    // Bit n selects names[n], so level 5 (1 + 4) gives "Debug | Error". Bits above 128 are
    // ignored.
    for (int bit = 0; bit < 8; bit++)
    {
        if (0 != (level & (1 << bit)))
        {
            if (text.IsValid())
            {
                text.Append(" | ");
            }
            text.Append(names[bit]);
        }
    }
    return text;
}

//------------------------------------------------------------------------------
zString InfoLog::AsXml() const
{
    zString xml("<InfoLog Description='");
    xml.Append(this->description);
    xml.Append("' Source='");
    xml.Append(this->source);
    xml.Append("' LogLevel='");
    xml.Append(LogLevelToString(this->logLevel));
    xml.Append("'>\n");

    this->AppendIndentedLines(xml, 2, 1, true);
    xml.Append("</InfoLog>\n");
    return xml;
}

//------------------------------------------------------------------------------
void InfoLog::AppendIndentedLines(zString& text, int indentWidth, int depth, bool clampDepth) const
{
    for (int i = 0; i < this->lines.Size(); i++)
    {
        const char* line = this->lines[i].Get();
        // The depth drops before the blanks are written and rises only after them, so both marker
        // lines of a section align. With width 2 and depth 1, a section A holding x prints A after
        // 2 blanks, x after 4 and the closing A after 2.
        if (StartsWith(line, EndMarker))
        {
            if (!clampDepth || (depth > 0))
            {
                depth--;
            }
            line += MarkerLength;
        }
        for (int blanks = 0; blanks < depth * indentWidth; blanks++)
        {
            text.Append(" ");
        }
        if (StartsWith(line, BeginMarker))
        {
            depth++;
            line += MarkerLength;
        }
        text.Append(line);
        text.Append("\n");
    }
}
}
