/*
 * Checks operator words for the compare conditions, either by assertion or as report entries. A
 * word added to IsValid also needs a branch in Apply, whose last case treats whatever passes the
 * assertion as "less".
 */
#include "conditions/compareoperator.h"

#include "actions/validationreport.h"
#include "kernel/zassert.h"

namespace Conditions
{
//------------------------------------------------------------------------------
bool CompareOperator::IsValid(const zString& op)
{
    return (op == "equal") || (op == "greaterOrEqual") || (op == "lessOrEqual") || (op == "greater") ||
           (op == "less");
}

void CompareOperator::AssertValid(const zString& op)
{
    z_assert2(IsValid(op), "operator must be equal, greaterOrEqual, lessOrEqual, greater or less");
}

void CompareOperator::Check(Actions::ValidationReport& report, const zString& op)
{
    // An empty word gets just the first message, not the second one as well.
    if (report.CheckUntagged(op.IsValid(), "Operator name is empty!"))
    {
        report.CheckUntagged(IsValid(op),
                             zString("Operator '") + Actions::ValidationReport::Escape(op) + "' is not valid!");
    }
}
}
