/*
 * Writes a nested text report into a log while keeping one verdict for the whole object. The
 * constructor opens the object's section, each failed check adds an entry and clears the verdict,
 * and End closes the section and returns the verdict. The caller has to call End itself, once and
 * after the last check, since no destructor does it.
 */
#include "actions/validationreport.h"

#include "kernel/zassert.h"

namespace Actions
{
//------------------------------------------------------------------------------
ValidationReport::ValidationReport(Ptr<Util::InfoLog> l, const Foundation::RefCounted* object) :
    log(l),
    objectName(object->GetRtti()->GetName()),
    valid(true),
    ended(false)
{
    z_assert(this->log.isvalid());
    this->log->BeginSection(zString("<") + this->objectName + ">");
}

//------------------------------------------------------------------------------
bool ValidationReport::Check(bool usable, const char* tag, const zString& message)
{
    z_assert(!this->ended);
    if (!usable)
    {
        // The verdict is never set back to true, so one failed check decides the result whatever
        // passes later.
        this->valid = false;
        this->log->BeginSection(zString("<") + tag + ">");
        this->log->AddEntry(message);
        this->log->EndSection(zString("</") + tag + ">");
    }
    return usable;
}

bool ValidationReport::CheckUntagged(bool usable, const zString& message)
{
    z_assert(!this->ended);
    if (!usable)
    {
        this->valid = false;
        this->log->AddEntry(message);
    }
    return usable;
}

bool ValidationReport::End()
{
    z_assert(!this->ended);
    this->ended = true;
    this->log->EndSection(zString("</") + this->objectName + ">");
    return this->valid;
}

//------------------------------------------------------------------------------
zString ValidationReport::Escape(const zString& text)
{
    zString escaped;
    // Each source character is looked at once, so the ampersand of an inserted entity is not
    // escaped again: a<b gives a&lt;b. Text escaped beforehand does change, because its own
    // ampersands are replaced.
    for (const char* c = text.Get(); *c; c++)
    {
        switch (*c)
        {
            case '&': escaped.Append("&amp;"); break;
            case '<': escaped.Append("&lt;"); break;
            case '>': escaped.Append("&gt;"); break;
            case '"': escaped.Append("&quot;"); break;
            case '\'': escaped.Append("&apos;"); break;
            default:
            {
                // Append takes zero-terminated text, so the single character gets its own
                // terminator.
                const char one[2] = {*c, 0};
                escaped.Append(one);
            }
        }
    }
    return escaped;
}
}
