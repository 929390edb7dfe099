#pragma once
//------------------------------------------------------------------------------
//  Actions::DestroyEntity: deletes entities of the running level:
//  - with "item": the entity of that name, looked for among all the level's
//    entities (one not loaded is loaded first; no entity of the name is
//    fatal in the entity manager); a template given as well is not looked at;
//  - else with "category" and "templateId": carried items of that template,
//    in inventory order: the first "count" (default 1), or all of them with
//    "all"; fewer carried deletes what there is;
//  - with neither: nothing.
//  A carried entity leaves the inventory before it is deleted; the deletion
//  takes effect at the next frame. "storage" is kept and not used.
//
//  Saves its six fields after the framework part, so that an action still
//  pending in a saved game is whole again after loading.
//  Main thread only.
//------------------------------------------------------------------------------
#include "actions/vekaction.h"

namespace Actions
{
class DestroyEntity : public VekAction
{
    FOUNDATION_DECLARE_CLASS(DestroyEntity);
    MESSAGE_DECLARE_ID;

public:
    DestroyEntity();
    ~DestroyEntity() override;

    void Execute() override;
    // an item name, or category and template id: "Invalid parameter count"
    void AssertValid() override;
    // "item", "category", "templateId", "storage", "count", "all", all optional; then the base's
    void ParseArgs(const Util::CmdLineArgs& args) override;
    // the base's, then item, category, template id, storage, count, all
    void Write(Story::ActionReader& reader) override;
    void Read(Story::ActionReader& reader) override;

    // not empty
    void SetItemName(const zString& s);
    void SetCategory(const zString& cat);
    void SetTemplateId(const zString& tempId);
    void SetStorage(const zString& entityName);
    const zString& GetItemName() const;
    const zString& GetCategory() const;
    const zString& GetTemplateId() const;
    const zString& GetStorage() const;
    void SetCount(int c);
    int GetCount() const;
    void SetAll(bool b);
    bool GetAll() const;

private:
    // out of the inventory when carried, then deleted at the next frame
    static void Destroy(Game::Entity* entity);

    zString itemName;
    zString category;
    zString templateId;
    zString storage;
    int count;
    bool all;
};

//------------------------------------------------------------------------------
inline const zString& DestroyEntity::GetItemName() const
{
    return this->itemName;
}

inline const zString& DestroyEntity::GetCategory() const
{
    return this->category;
}

inline const zString& DestroyEntity::GetTemplateId() const
{
    return this->templateId;
}

inline const zString& DestroyEntity::GetStorage() const
{
    return this->storage;
}

inline void DestroyEntity::SetCount(int c)
{
    this->count = c;
}

inline int DestroyEntity::GetCount() const
{
    return this->count;
}

inline void DestroyEntity::SetAll(bool b)
{
    this->all = b;
}

inline bool DestroyEntity::GetAll() const
{
    return this->all;
}
}
FOUNDATION_REGISTER_CLASS(Actions::DestroyEntity);
