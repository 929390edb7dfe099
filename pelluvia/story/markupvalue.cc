/*
 * Escapes the five markup characters in a single pass, so the ampersands it writes itself are not
 * escaped again.
 */
#include "story/markupvalue.h"

namespace Story
{
//------------------------------------------------------------------------------
zString MarkupValue(const zString& text)
{
    zString value;
    for (const char* c = text.Get(); *c; c++)
    {
        switch (*c)
        {
            case '&': value.Append("&amp;"); break;
            case '<': value.Append("&lt;"); break;
            case '>': value.Append("&gt;"); break;
            case '\'': value.Append("&apos;"); break;
            case '"': value.Append("&quot;"); break;
            // Copies one byte; a UTF-8 sequence passes unchanged.
            default: value.AppendRange(c, 1); break;
        }
    }
    return value;
}
}
