#pragma once
//------------------------------------------------------------------------------
//  Util::InfoLog: the report a story object writes when it checks its data.
//
//  A report has a description, a source, a level (bits of the LogLevel
//  values, several may be combined) and text lines, which may stand in named,
//  nested sections. A section that gets no entry leaves no trace, so a check
//  that found nothing leaves an empty report and the caller only asks
//  HasEntries. Section markers are lines of their own: "$beg$" or "$end$"
//  followed by the section's name. Texts are kept and printed as they are.
//------------------------------------------------------------------------------
#include "foundation/refcounted.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Util
{
class InfoLog : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(InfoLog);

public:
    // the level bits
    enum LogLevel
    {
        Debug = 1,
        Warning = 2,
        Error = 4,
        Graphic = 8,
        Sound = 16,
        LevelDesign = 32,
        Programming = 64,
        Testing = 128,
    };

    InfoLog();

    void SetDescription(const zString& s);
    const zString& GetDescription() const;
    void SetSource(const zString& s);
    const zString& GetSource() const;
    void SetLogLevel(int level);
    int GetLogLevel() const;
    // entries and section markers in order
    const zArray<zString>& GetLines() const;

    // opens a section; it appears in the lines only when an entry follows
    void BeginSection(const zString& name);
    // closes the innermost section; one without entries vanishes (the name is not compared)
    void EndSection(const zString& name);
    // appends a line of text, after the markers of the sections still waiting for one
    void AddEntry(const zString& text);
    bool HasEntries() const;

    // "Non" for 0, otherwise the names of the set bits joined by " | "
    static zString LogLevelToString(int level);
    // the whole report as indented text between "<InfoLog ...>" and "</InfoLog>"
    zString AsXml() const;
    // Appends the lines, one per text line, without their markers: each after indentWidth
    // blanks per depth, starting at depth; an end marker's line stands one level out, a begin
    // marker's contents one level in. With clampDepth the depth never goes below 0, else a
    // surplus end marker counts below 0 (and its lines stand at the margin).
    void AppendIndentedLines(zString& text, int indentWidth, int depth, bool clampDepth) const;

    // markers in the lines
    static const char* const BeginMarker;   // "$beg$"
    static const char* const EndMarker;     // "$end$"
    static constexpr int MarkerLength = 5;

private:
    zString description;
    zString source;
    int logLevel;
    zArray<zString> lines;
    bool hasEntries;
    zArray<zString> pendingBegins;   // begin markers of sections without an entry yet
};

//------------------------------------------------------------------------------
inline void InfoLog::SetDescription(const zString& s)
{
    this->description = s;
}

inline const zString& InfoLog::GetDescription() const
{
    return this->description;
}

inline void InfoLog::SetSource(const zString& s)
{
    this->source = s;
}

inline const zString& InfoLog::GetSource() const
{
    return this->source;
}

inline void InfoLog::SetLogLevel(int level)
{
    this->logLevel = level;
}

inline int InfoLog::GetLogLevel() const
{
    return this->logLevel;
}

inline const zArray<zString>& InfoLog::GetLines() const
{
    return this->lines;
}

inline bool InfoLog::HasEntries() const
{
    return this->hasEntries;
}
}
