#pragma once
//------------------------------------------------------------------------------
//  Game::Entity: the one class of every game object.
//
//  An entity has no behaviour of its own. It holds its category name, a row
//  of an attribute table (normally the instance table of its category, shared
//  with every other entity of the category: attributes are never copied),
//  the properties that give it behaviour, a dispatcher whose ports are the
//  active properties, and nine callback lists (Property::CallbackType) through
//  which the entity manager drives the properties each frame.
//
//  Life: the factory manager creates it and binds category, table, row,
//  dispatcher and pool and attaches the blueprint's properties; the entity
//  manager's AttachEntity activates it, RemoveEntity deactivates it, after
//  which its properties are gone and the table released. It lives in the
//  live or the sleeping pool; a sleeping entity keeps only the properties
//  that declare the sleeping pool and gets no per-frame callbacks.
//
//  Unique ids come from a process-wide counter: the first entity gets 1 and
//  an id is never given twice while the program runs. They are not saved;
//  the identity kept in the world database is the "Guid" attribute.
//
//  Misuse (activating twice, changing the properties of an active entity, a
//  callback in the wrong pool, a setter during SetupDefaultAttributes) is an
//  assertion failure. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "attr/attributetable.h"
#include "foundation/ptr.h"
#include "foundation/refcounted.h"
#include "game/property.h"
#include "mathlib/matrix44.h"
#include "mathlib/vector3.h"
#include "mathlib/vector4.h"
#include "message/dispatcher.h"
#include "util/zarray.h"
#include "util/zblob.h"
#include "util/zfixedarray.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Game
{
class Entity : public Foundation::RefCounted
{
    FOUNDATION_DECLARE_CLASS(Entity);

public:
    // the pools as bits, so that a property's pool set is their union
    enum EntityPool
    {
        LivePool = 1,
        SleepingPool = 2,
    };

    // a new unique id, the live pool, no properties, a new dispatcher
    Entity();
    // fatal while activated or still holding its attribute table
    ~Entity() override;

    //--- binding, before activation -------------------------------------------------
    // the name must not be empty
    void SetCategory(const zString& c);
    const zString& GetCategory() const;
    // the table must be given; the entity holds it until deactivation
    void SetAttrTable(Attr::AttributeTable* t);
    // the table, or null when the entity has none
    Attr::AttributeTable* GetAttrTable() const;
    void SetAttrTableRowIndex(int row);
    // -1 when the entity has no row
    int GetAttrTableRowIndex() const;
    // the dispatcher must be given; the entity holds it
    void SetDispatcher(Message::Dispatcher* disp);
    Message::Dispatcher* GetDispatcher() const;
    void SetEntityPool(int pool);
    int GetEntityPool() const;
    bool IsLive() const;
    int GetUniqueId() const;
    // between the end of OnActivate and the start of OnDeactivate
    bool IsActive() const;

    //--- attributes of the entity's row; an attribute without a column is fatal --------
    void SetString(const Attr::AttrId& attrId, const zString& s);
    void SetInt(const Attr::AttrId& attrId, int i);
    void SetFloat(const Attr::AttrId& attrId, float f);
    void SetBool(const Attr::AttrId& attrId, bool b);
    void SetVector3(const Attr::AttrId& attrId, const vector3& v);
    void SetVector4(const Attr::AttrId& attrId, const vector4& v);
    void SetMatrix44(const Attr::AttrId& attrId, const matrix44& m);
    void SetGuid(const Attr::AttrId& attrId, const zGuid& guid);
    // references are the table's: see Attr::AttributeTable for how long they stay valid
    int GetInt(const Attr::AttrId& attrId) const;
    float GetFloat(const Attr::AttrId& attrId) const;
    bool GetBool(const Attr::AttrId& attrId) const;
    const vector3& GetVector3(const Attr::AttrId& attrId) const;
    const vector4& GetVector4(const Attr::AttrId& attrId) const;
    const zString& GetString(const Attr::AttrId& attrId) const;
    const matrix44& GetMatrix44(const Attr::AttrId& attrId) const;
    const zBlob& GetBlob(const Attr::AttrId& attrId) const;
    const zGuid& GetGuid(const Attr::AttrId& attrId) const;
    // the table is set and has a column for the attribute
    bool HasAttr(const Attr::AttrId& attrId) const;
    // for SetupDefaultAttributes: adds the attribute to the entity's category
    // unless the table has the column already; the table must be set
    void AddAttr(const Attr::AttrId& attrId);
    // a copy of the value, by the attribute's type; a type without cells is fatal
    Attr::Attribute GetAttr(const Attr::AttrId& attrId) const;

    //--- properties -------------------------------------------------------------------
    // not while activated; the entity holds the property and becomes its entity
    void AttachProperty(Property* prop);
    // not while activated; a property the entity does not have is fatal
    void RemoveProperty(Property* prop);
    // the first property, in attach order, of the class or a class derived from it; null if none
    Property* FindProperty(const Foundation::Rtti& rtti) const;
    // FindProperty found one and it is active
    bool HasActiveProperty(const Foundation::Rtti& rtti) const;
    // every property, in attach order
    const zArray<Ptr<Property>>& GetProperties() const;
    // appends the property to the list of the kind unless it is in it; called from SetupCallbacks
    void RegisterPropertyCallback(Property* prop, Property::CallbackType kind);
    // the properties registered for the kind, in registration order
    const zArray<Ptr<Property>>& GetPropertyCallbacks(Property::CallbackType kind) const;

    //--- life, called by the entity manager and the game server --------------------------
    void OnActivate();
    void OnDeactivate();
    // each active property's operation, in attach order
    void OnLoad();
    void OnStart();
    void OnSave();

    //--- per-frame callbacks: the entity must be activated and live, except as noted -----
    void OnBeginFrame();
    void OnMoveBefore();
    void OnMoveAfter();
    void OnRender();
    void OnRenderDebug();
    // activated, any pool
    void OnLoseActivity();
    void OnGainActivity();

    //--- pools: fatal when the entity is in that pool already ----------------------------
    void ConvertToSleeping();
    void ConvertToLive();

    //--- messages ---------------------------------------------------------------------
    // hands the message to the dispatcher, which passes it to the active
    // properties that accept it; the message stays the sender's
    void HandleMessage(Message::Msg* msg);

private:
    // the category's attribute bracket around every property's SetupDefaultAttributes,
    // then the properties of the current pool become ports and are activated
    void ActivateProperties();
    void DeactivateProperties();
    void CleanupProperties();
    void ClearCallbacks();
    // calls the operation on every property registered for the kind
    void RunCallbacks(Property::CallbackType kind, void (Property::*operation)());
    // the same, for the kinds that need an activated, live entity
    void RunLiveCallbacks(Property::CallbackType kind, void (Property::*operation)());
    // the operation on every active property of an activated entity, in attach order
    void CallActiveProperties(void (Property::*operation)());
    // the checks every setter makes: a table, a row, not inside SetupDefaultAttributes
    int BeginSet(const Attr::AttrId& attrId) const;
    int ColumnOf(const Attr::AttrId& attrId) const;

    static int uniqueIdCounter;

    zString category;
    Ptr<Message::Dispatcher> dispatcher;
    Ptr<Attr::AttributeTable> attrTable;
    int attrTableRowIndex;
    zArray<Ptr<Property>> properties;                         // attach order
    zFixedArray<zArray<Ptr<Property>>> callbacks;             // one list per kind, registration order
    int uniqueId;
    int entityPool;
    bool activated;
    bool isInOnActivate;
    bool isInOnDeactivate;
    bool isInSetupDefaultAttrs;
};

//------------------------------------------------------------------------------
inline const zString& Entity::GetCategory() const
{
    return this->category;
}

inline Attr::AttributeTable* Entity::GetAttrTable() const
{
    return this->attrTable.get_unsafe();
}

inline void Entity::SetAttrTableRowIndex(int row)
{
    this->attrTableRowIndex = row;
}

inline int Entity::GetAttrTableRowIndex() const
{
    return this->attrTableRowIndex;
}

inline Message::Dispatcher* Entity::GetDispatcher() const
{
    return this->dispatcher.get_unsafe();
}

inline void Entity::SetEntityPool(int pool)
{
    this->entityPool = pool;
}

inline int Entity::GetEntityPool() const
{
    return this->entityPool;
}

inline bool Entity::IsLive() const
{
    return LivePool == this->entityPool;
}

inline int Entity::GetUniqueId() const
{
    return this->uniqueId;
}

inline bool Entity::IsActive() const
{
    return this->activated;
}

inline const zArray<Ptr<Property>>& Entity::GetProperties() const
{
    return this->properties;
}
}
