#pragma once
//------------------------------------------------------------------------------
//  Actions::CreateEntity: makes a new entity of the running level from a
//  template row ("category" and "templateId", required) and puts it where
//  "where" (required) says, next to the live entity "entityName":
//  - "spawn": at that entity's transform;
//  - "spawnNear": the same, moved 1 along the world's x axis (not turned
//    with the entity);
//  - anything else (compared exactly, so "Spawn" too): into the inventory.
//  The named entity becomes the action's entity; a name no live entity
//  carries, or a category the world does not have, is fatal.
//
//  Saves its four fields after the framework part, so that an action still
//  pending in a saved game is whole again after loading.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class CreateEntity : public VekAction
{
    FOUNDATION_DECLARE_CLASS(CreateEntity);
    MESSAGE_DECLARE_ID;

public:
    CreateEntity();
    ~CreateEntity() override;

    void Execute() override;
    // all four fields set
    void AssertValid() override;
    // "category", "templateId", "where" required, "entityName" optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then category, template id, destination, target name
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetCategory(const zString& cat);
    void SetTemplateId(const zString& tempId);
    void SetDestination(const zString& dest);
    void SetTargetEntityName(const zString& entityName);
    const zString& GetCategory() const;
    const zString& GetTemplateId() const;
    const zString& GetDestination() const;
    const zString& GetTargetEntityName() const;

    // the destinations that place the entity in the world
    static const char* const Spawn;
    static const char* const SpawnNear;

private:
    zString category;
    zString templateId;
    zString destination;
    zString targetEntityName;
};

//------------------------------------------------------------------------------
inline const zString& CreateEntity::GetCategory() const
{
    return this->category;
}

inline const zString& CreateEntity::GetTemplateId() const
{
    return this->templateId;
}

inline const zString& CreateEntity::GetDestination() const
{
    return this->destination;
}

inline const zString& CreateEntity::GetTargetEntityName() const
{
    return this->targetEntityName;
}
}
FOUNDATION_REGISTER_CLASS(Actions::CreateEntity);
