#pragma once
//------------------------------------------------------------------------------
//  Actions::ValidationReport: the report a game action or condition writes
//  when it checks its arguments.
//
//  One section for the object, named "<" + its type record's name + ">", and
//  inside it one section per unusable argument, opened under the check's tag
//  ("<Who>"), holding one entry (the message, "No valid Who Name!") and
//  closed under the closing tag ("</Who>"). The log keeps a section only when
//  an entry reached it, so a valid object leaves nothing behind. Checks run
//  in the order the class lists them and never stop the program.
//
//  The report is read as XML-like text, so data texts put into a message
//  (a designer's name, a command text) go through Escape.
//
//    Actions::ValidationReport report(log, this);
//    report.Check(this->HasEntity() || this->who.IsValid(), "Who", "No valid Who Name!");
//    return report.End();
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "util/infolog.h"
#include "util/zstring.h"

namespace Actions
{
class ValidationReport
{
public:
    // opens the object's section; log must be set, object is not held
    ValidationReport(Ptr<Util::InfoLog> log, const Foundation::RefCounted* object);
    ValidationReport(const ValidationReport&) = delete;
    ValidationReport& operator=(const ValidationReport&) = delete;

    // when the argument is unusable: the check's section with the message, and the object
    // is not valid. Answers usable
    bool Check(bool usable, const char* tag, const zString& message);
    // as Check, with the message directly in the object's section (no tag section)
    bool CheckUntagged(bool usable, const zString& message);
    // closes the object's section and answers whether every check passed; once
    bool End();

    // the text with "&", "<", ">", quotes escaped, for data texts inside a message
    static zString Escape(const zString& text);

private:
    Ptr<Util::InfoLog> log;
    zString objectName;   // the type record's name
    bool valid;
    bool ended;
};
}
