#pragma once
//------------------------------------------------------------------------------
//  Actions::SetEntityTo: puts an entity onto a marker entity, in the
//  marker's level. "entity" and "marker" (both required) name them by
//  "Name" among all loaded entities; without an entity name the action's
//  own entity goes. A marker without "Transform" leaves everything as it
//  is. The entity's transferable property does the move.
//
//  Saves the two names after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class SetEntityTo : public VekAction
{
    FOUNDATION_DECLARE_CLASS(SetEntityTo);
    MESSAGE_DECLARE_ID;

public:
    SetEntityTo();
    ~SetEntityTo() override;

    // names no loaded entity carries end the program (the entity manager's fatal error)
    void Execute() override;
    // an entity (own or named) and a marker name
    void AssertValid() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // "name.IsValid()"
    void SetEntityName(const zString& name);
    const zString& GetEntityName() const;
    void SetMarkerName(const zString& name);
    const zString& GetMarkerName() const;

private:
    zString entityName;
    zString markerName;
};

//------------------------------------------------------------------------------
inline const zString& SetEntityTo::GetEntityName() const
{
    return this->entityName;
}

inline const zString& SetEntityTo::GetMarkerName() const
{
    return this->markerName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::SetEntityTo);
