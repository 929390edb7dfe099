#pragma once
//------------------------------------------------------------------------------
//  Conditions::ModifiedOutside: a placeholder the designers put where a
//  story state is changed by code outside the condition tables; always
//  false.
//
//  Command text: "description" (required: a text without it stops at
//  parsing), saying where the change happens; AssertValid asserts it is not
//  empty. Nothing reads it after parsing and it is not saved.
//------------------------------------------------------------------------------
#include "conditions/describedcondition.h"

namespace Conditions
{
class ModifiedOutside : public DescribedCondition
{
    FOUNDATION_DECLARE_CLASS(ModifiedOutside);
    MESSAGE_DECLARE_ID;

public:
    ModifiedOutside();
    ~ModifiedOutside() override;

    // "description", fatal when missing
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // "this->description.IsValid()"
    void AssertValid() override;
};
}
FOUNDATION_REGISTER_CLASS(Conditions::ModifiedOutside);
