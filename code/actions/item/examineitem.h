#pragma once
//------------------------------------------------------------------------------
//  Actions::ExamineItem: shows its entity in the examine view, which the
//  inventory manager does only while the inventory is open. The entity must
//  be set ("this->GetEntity()"). No arguments of its own.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ExamineItem : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ExamineItem);
    MESSAGE_DECLARE_ID;

public:
    ExamineItem();
    ~ExamineItem() override;

    void Execute() override;
};
}
FOUNDATION_REGISTER_CLASS(Actions::ExamineItem);
