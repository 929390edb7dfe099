#pragma once
//------------------------------------------------------------------------------
//  Actions::DeactivateBlockade: switches off the navigation blockades of the entities
//  of one name.
//
//  Story scripts write it as "DeactivateBlockade objectName=<Name>". Executed, it is
//  sent to every live entity whose "Name" attribute is objectName, in the
//  entity manager's order, as that entity's action; the entity's
//  navigation-blockade property reacts, entities without one ignore it, and
//  no entity of the name means nothing happens. The argument is required:
//  a text without it stops the program ("Missing argument: 'objectName'").
//  Saved as the action's record followed by objectName as a text.
//------------------------------------------------------------------------------
#include "story/action.h"

namespace Actions
{
class DeactivateBlockade : public Action
{
    FOUNDATION_DECLARE_CLASS(DeactivateBlockade);
    MESSAGE_DECLARE_ID;

public:
    DeactivateBlockade();
    // frees objectName, then the action
    ~DeactivateBlockade() override;

    void Execute() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    const zString& GetObjectName() const;

private:
    zString objectName;   // the "Name" of the entities to address
};

//------------------------------------------------------------------------------
inline const zString& DeactivateBlockade::GetObjectName() const
{
    return this->objectName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DeactivateBlockade);
