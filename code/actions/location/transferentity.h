#pragma once
//------------------------------------------------------------------------------
//  Actions::TransferEntity: sends an entity to an entry point of a location,
//  possibly another level. "entityName", "locationName" and
//  "entryPointName" (all required) name the live entity (by "Name"), the
//  level and the entry ("EntryName" of an "_Instance_Entry" row). The
//  entity's transferable property does the move.
//
//  Saves the three names after the framework part. Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class TransferEntity : public VekAction
{
    FOUNDATION_DECLARE_CLASS(TransferEntity);
    MESSAGE_DECLARE_ID;

public:
    TransferEntity();
    ~TransferEntity() override;

    // the entity must be live (the entity manager's fatal error otherwise)
    void Execute() override;
    void ParseArgs(const Util::CmdLineArgs& args) override;
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // each "…IsValid()"
    void SetEntityName(const zString& entity);
    const zString& GetEntityName() const;
    void SetLocationName(const zString& location);
    const zString& GetLocationName() const;
    void SetEntryPointName(const zString& entry);
    const zString& GetEntryPointName() const;

private:
    zString entityName;
    zString locationName;
    zString entryPointName;
};

//------------------------------------------------------------------------------
inline const zString& TransferEntity::GetEntityName() const
{
    return this->entityName;
}

inline const zString& TransferEntity::GetLocationName() const
{
    return this->locationName;
}

inline const zString& TransferEntity::GetEntryPointName() const
{
    return this->entryPointName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::TransferEntity);
