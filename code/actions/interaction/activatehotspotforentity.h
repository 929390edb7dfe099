#pragma once
//------------------------------------------------------------------------------
//  Actions::ActivateHotspotForEntity: shows or hides one entity's hotspot.
//  "entity" (required) names it; "status" (optional) says show (true, also
//  when absent) or hide. The first live entity of the name is handed the
//  action, whose hotspot property takes the status as its show flag and its
//  "ShowHotspot". No entity of the name: logged, nothing more; more than
//  one: the first, logged.
//
//  Saves the status and the name after the framework part.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class ActivateHotspotForEntity : public VekAction
{
    FOUNDATION_DECLARE_CLASS(ActivateHotspotForEntity);
    MESSAGE_DECLARE_ID;

public:
    ActivateHotspotForEntity();
    ~ActivateHotspotForEntity() override;

    void Execute() override;
    // "status" optional (true when absent), "entity" required; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then the status and the entity name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    void SetStatus(bool b);
    bool GetStatus() const;
    void SetEntityName(const zString& s);
    const zString& GetEntityName() const;

private:
    bool status;
    zString entityName;
};

//------------------------------------------------------------------------------
inline void ActivateHotspotForEntity::SetStatus(bool b)
{
    this->status = b;
}

inline bool ActivateHotspotForEntity::GetStatus() const
{
    return this->status;
}

inline const zString& ActivateHotspotForEntity::GetEntityName() const
{
    return this->entityName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::ActivateHotspotForEntity);
