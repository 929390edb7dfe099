#pragma once
//------------------------------------------------------------------------------
//  Actions::SetMoveBlendingState: a story action that switches whether a
//  being blends into its moves ("status"), in the being's bool attribute
//  "MoveStartBlending". It acts by itself. A who of nobody, or one carried by
//  several entities (the first is taken), is logged. A being without the
//  attribute keeps its blending. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"
#include "attr/attributedefinition.h"

namespace Attr
{
// whether the being blends into the start of a move
extern const BoolAttributeDefinition MoveStartBlending;
}

namespace Actions
{
class SetMoveBlendingState : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetMoveBlendingState);
    MESSAGE_DECLARE_ID;

public:
    SetMoveBlendingState();
    ~SetMoveBlendingState() override;

    void Execute() override;
    // "status" required; "who" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetWho(const zString& s);
    void SetStatus(bool b);
    bool GetStatus() const;

private:
    zString who;
    bool status;
};

//------------------------------------------------------------------------------
inline void SetMoveBlendingState::SetStatus(bool b)
{
    this->status = b;
}

inline bool SetMoveBlendingState::GetStatus() const
{
    return this->status;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetMoveBlendingState);
