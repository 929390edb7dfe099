#pragma once
//------------------------------------------------------------------------------
//  Conditions::CompareOperator: the five words of the compare conditions'
//  "operator" ("equal", "greaterOrEqual", "lessOrEqual", "greater", "less"),
//  the left side against the right side. No other word is accepted: the
//  conditions assert it at evaluation and report it when validated.
//------------------------------------------------------------------------------
#include "util/zstring.h"

namespace Actions
{
class ValidationReport;
}

namespace Conditions
{
class CompareOperator
{
public:
    // one of the five words
    static bool IsValid(const zString& op);
    // asserts that the word is one of the five, listing them
    static void AssertValid(const zString& op);
    // "Operator name is empty!" or "Operator '<op>' is not valid!" into the report
    static void Check(Actions::ValidationReport& report, const zString& op);
    // whether left <op> right holds; the word must be one of the five
    template <class T> static bool Apply(const zString& op, T left, T right);
};

//------------------------------------------------------------------------------
template <class T> bool CompareOperator::Apply(const zString& op, T left, T right)
{
    if (op == "equal")
    {
        return left == right;
    }
    if (op == "greaterOrEqual")
    {
        return left >= right;
    }
    if (op == "lessOrEqual")
    {
        return left <= right;
    }
    if (op == "greater")
    {
        return left > right;
    }
    AssertValid(op);
    return left < right;
}
}
