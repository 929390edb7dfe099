#pragma once
//------------------------------------------------------------------------------
//  Actions::SetVisible: shows or hides an entity's graphics. The live entity
//  named by "entity" (required) is sent a Message::GfxSetVisible carrying
//  "visiblity" (required; the designers' texts spell the key so); then
//  "SetItemVisible entity=<name> value=<0|1>" is printed on the game console.
//  The action's own entity plays no part.
//
//  Unlike the other story actions a name of nobody stops the program: the
//  shipped texts name only entities that exist, so such a name is a fault of
//  the data, named in the message. Saves the name and the visibility after
//  the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetVisible : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetVisible);
    MESSAGE_DECLARE_ID;

public:
    SetVisible();
    ~SetVisible() override;

    void Execute() override;
    // "!this->entityName.IsEmpty()"
    void AssertValid() override;
    // "entity" and "visiblity" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the name, the visibility
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetEntityName() const;
    bool GetVisibility() const;

    // the key as the designers' texts spell it
    static const char* const VisibilityKey;

private:
    zString entityName;
    bool visibility;
};

//------------------------------------------------------------------------------
inline const zString& SetVisible::GetEntityName() const
{
    return this->entityName;
}

inline bool SetVisible::GetVisibility() const
{
    return this->visibility;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetVisible);
