/*
 * Ties a row of an attribute table to a list of properties and drives those properties through
 * activation, frames and pool changes. Setters and getters turn an attribute id into a column and
 * combine it with the entity's row. OnActivate lets the properties add their columns, then makes
 * those of the current pool dispatcher ports and activates them; after that, messages travel
 * through the dispatcher and frame callbacks through the lists the properties registered in.
 * OnDeactivate takes this apart and drops properties and table, so binding and attaching must come
 * before activation.
 */
#include "game/entity.h"

#include "kernel/zlog.h"
#include "managers/categorymanager.h"

FOUNDATION_IMPLEMENT_CLASS(Game::Entity, "Game::Entity", Foundation::RefCounted);

namespace Game
{
// Shared by all entities and incremented without a lock, so entities must be created on the main
// thread.
int Entity::uniqueIdCounter = 0;

//------------------------------------------------------------------------------
Entity::Entity() :
    dispatcher(Message::Dispatcher::Create()),
    attrTableRowIndex(-1),
    callbacks(Property::NumCallbackTypes),
    uniqueId(++uniqueIdCounter),
    entityPool(LivePool),
    activated(false),
    isInOnActivate(false),
    isInOnDeactivate(false),
    isInSetupDefaultAttrs(false)
{
}

//------------------------------------------------------------------------------
Entity::~Entity()
{
    z_assert(!this->activated);
    // SetAttrTable refuses null, so only OnDeactivate releases the table. An entity that was given
    // a table must therefore be activated and deactivated before its last reference goes.
    z_assert(!this->attrTable.isvalid());
}

//------------------------------------------------------------------------------
void Entity::SetCategory(const zString& c)
{
    // OnActivate needs the name to build the category manager's entry and to open the attribute
    // bracket, so an empty one is stopped here already.
    z_assert(c.IsValid());
    this->category = c;
}

//------------------------------------------------------------------------------
void Entity::SetAttrTable(Attr::AttributeTable* t)
{
    // The table alone is not enough for attribute access: ColumnOf also wants a row index of 0 or
    // more, and the index starts at -1.
    z_assert(0 != t);
    this->attrTable = t;
}

//------------------------------------------------------------------------------
void Entity::SetDispatcher(Message::Dispatcher* disp)
{
    // Ports are not carried over from the old dispatcher, so a replacement has to come before
    // ActivateProperties attaches the properties.
    z_assert(disp);
    this->dispatcher = disp;
}

//------------------------------------------------------------------------------
//  Attributes
//------------------------------------------------------------------------------
int Entity::ColumnOf(const Attr::AttrId& attrId) const
{
    z_assert(this->attrTable.isvalid());
    // Checked here once for all typed accessors, which use attrTableRowIndex straight after this
    // call without testing it again.
    z_assert(this->attrTableRowIndex >= 0);
    return this->attrTable->GetColumnIndex(attrId);
}

int Entity::BeginSet(const Attr::AttrId& attrId) const
{
    // a property's defaults go into the category's new columns, never into one row
    z_assert(!this->isInSetupDefaultAttrs);
    // Getters call ColumnOf directly and so skip the check above: reading a cell during
    // SetupDefaultAttributes is allowed, writing one is not.
    return this->ColumnOf(attrId);
}

void Entity::SetString(const Attr::AttrId& attrId, const zString& s)
{
    // The column is looked up by id on each call and not cached, so columns added to the table
    // between two calls do no harm. The other typed accessors work the same way.
    int col = this->BeginSet(attrId);
    this->attrTable->SetString(col, this->attrTableRowIndex, s);
}

void Entity::SetInt(const Attr::AttrId& attrId, int i)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetInt(col, this->attrTableRowIndex, i);
}

void Entity::SetFloat(const Attr::AttrId& attrId, float f)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetFloat(col, this->attrTableRowIndex, f);
}

void Entity::SetBool(const Attr::AttrId& attrId, bool b)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetBool(col, this->attrTableRowIndex, b);
}

void Entity::SetVector3(const Attr::AttrId& attrId, const vector3& v)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetVector3(col, this->attrTableRowIndex, v);
}

void Entity::SetVector4(const Attr::AttrId& attrId, const vector4& v)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetVector4(col, this->attrTableRowIndex, v);
}

void Entity::SetMatrix44(const Attr::AttrId& attrId, const matrix44& m)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetMatrix44(col, this->attrTableRowIndex, m);
}

void Entity::SetGuid(const Attr::AttrId& attrId, const zGuid& guid)
{
    int col = this->BeginSet(attrId);
    this->attrTable->SetGuid(col, this->attrTableRowIndex, guid);
}

int Entity::GetInt(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetInt(col, this->attrTableRowIndex);
}

float Entity::GetFloat(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetFloat(col, this->attrTableRowIndex);
}

bool Entity::GetBool(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetBool(col, this->attrTableRowIndex);
}

const vector3& Entity::GetVector3(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetVector3(col, this->attrTableRowIndex);
}

const vector4& Entity::GetVector4(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetVector4(col, this->attrTableRowIndex);
}

const zString& Entity::GetString(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetString(col, this->attrTableRowIndex);
}

const matrix44& Entity::GetMatrix44(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetMatrix44(col, this->attrTableRowIndex);
}

const zBlob& Entity::GetBlob(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetBlob(col, this->attrTableRowIndex);
}

const zGuid& Entity::GetGuid(const Attr::AttrId& attrId) const
{
    int col = this->ColumnOf(attrId);
    return this->attrTable->GetGuid(col, this->attrTableRowIndex);
}

bool Entity::HasAttr(const Attr::AttrId& attrId) const
{
    // The table test comes first, so an entity without a table answers false here, where the
    // getters would fail an assertion.
    return this->attrTable.isvalid() && this->attrTable->HasColumn(attrId);
}

//------------------------------------------------------------------------------
//  The column goes to the whole category (its template and instance tables),
//  not just this entity's table, so that every entity of the category and the
//  saved rows see it.
//------------------------------------------------------------------------------
void Entity::AddAttr(const Attr::AttrId& attrId)
{
    z_assert(this->attrTable.isvalid());
    // Entities of a category normally share one table, so once the first of them has added the
    // column, the later ones skip the manager call.
    if (!this->attrTable->HasColumn(attrId))
    {
        // Only the attribute id is passed; the category is the one named in BeginAddCategoryAttrs,
        // so this call belongs inside the bracket that ActivateProperties opens.
        Managers::CategoryManager::Instance()->AddCategoryAttr(attrId);
    }
}

//------------------------------------------------------------------------------
Attr::Attribute Entity::GetAttr(const Attr::AttrId& attrId) const
{
    // Called for its checks only; the column is dropped because GetValue takes the attribute id
    // itself.
    this->ColumnOf(attrId);
    return this->attrTable->GetValue(attrId, this->attrTableRowIndex);
}

//------------------------------------------------------------------------------
//  Properties
//------------------------------------------------------------------------------
void Entity::AttachProperty(Property* prop)
{
    z_assert(0 != prop);
    // ActivateProperties sets up columns, ports and callbacks in one pass over the list, so a
    // property attached to an activated entity would miss all of it.
    z_assert(!this->IsActive());
    // The position in this list decides the order in which properties add attributes, become ports
    // and are activated, and which one FindProperty returns first.
    this->properties.Append(prop);
    prop->SetEntity(this);
}

//------------------------------------------------------------------------------
void Entity::RemoveProperty(Property* prop)
{
    z_assert(0 != prop);
    z_assert(!this->IsActive());
    // The index is used again for the Erase at the end, so neither OnDeactivate nor ClearEntity of
    // the property may change the entity's property list in between.
    int index = this->properties.FindIndex(prop);
    if (InvalidIndex == index)
    {
        FatalError("Entity::RemoveProperty: Property '%s' does not exist on entity!",
                   prop->GetRtti()->GetName().Get());
    }
    // the entity's list holds the property; keep it alive until it is fully detached
    Ptr<Property> keep = prop;
    for (int kind = 0; kind < Property::NumCallbackTypes; kind++)
    {
        // One search per kind is enough, since RegisterPropertyCallback never puts a property into
        // the same list twice.
        int cbIndex = this->callbacks[kind].FindIndex(keep);
        if (InvalidIndex != cbIndex)
        {
            this->callbacks[kind].Erase(cbIndex);
        }
    }
    // On the way through CleanupProperties, DeactivateProperties has already dealt with the active
    // properties, so this is for a direct call.
    if (prop->IsActive())
    {
        prop->OnDeactivate();
    }
    // Comes after OnDeactivate, so the property is still linked to its entity while it shuts down.
    prop->ClearEntity();
    this->properties.Erase(index);
}

//------------------------------------------------------------------------------
Property* Entity::FindProperty(const Foundation::Rtti& rtti) const
{
    for (int i = 0; i < this->properties.Size(); i++)
    {
        if (this->properties[i]->IsA(rtti))
        {
            // The pointer does not hold the property: it is good only as long as the entity's
            // list, or someone else, keeps a reference.
            return this->properties[i].get_unsafe();
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
bool Entity::HasActiveProperty(const Foundation::Rtti& rtti) const
{
    Property* prop = this->FindProperty(rtti);
    // Looks only at the first match. If that one is inactive the answer is false, even when a
    // later property of the same class is active.
    return (0 != prop) && prop->IsActive();
}

//------------------------------------------------------------------------------
void Entity::RegisterPropertyCallback(Property* prop, Property::CallbackType kind)
{
    z_assert(0 != prop);
    z_assert((kind >= 0) && (kind < Property::NumCallbackTypes));
    zArray<Ptr<Property>>& list = this->callbacks[kind];
    // Registering again for the same kind is ignored without complaint, so a property runs once
    // per pass and keeps its first place in the order.
    if (InvalidIndex == list.FindIndex(prop))
    {
        list.Append(prop);
    }
}

//------------------------------------------------------------------------------
const zArray<Ptr<Property>>& Entity::GetPropertyCallbacks(Property::CallbackType kind) const
{
    z_assert((kind >= 0) && (kind < Property::NumCallbackTypes));
    return this->callbacks[kind];
}

//------------------------------------------------------------------------------
void Entity::ClearCallbacks()
{
    for (int kind = 0; kind < Property::NumCallbackTypes; kind++)
    {
        this->callbacks[kind].Clear();
    }
}

//------------------------------------------------------------------------------
//  Life
//------------------------------------------------------------------------------
void Entity::OnActivate()
{
    z_assert(!this->activated);
    // The activated flag is set only at the end, so it cannot catch a property that activates the
    // entity again from its own OnActivate; this flag does.
    z_assert(!this->isInOnActivate);
    z_assert(this->category.IsValid());
    this->isInOnActivate = true;
    z_assert(!this->isInOnDeactivate);

    if (this->attrTable.isvalid())
    {
        // The entry names the category, table and row, and the manager is told which entity
        // belongs to it before any property runs. An entity without a table has no row to announce
        // and skips this.
        Managers::CategoryManager::Entry entry(this->category, this->attrTable, this->attrTableRowIndex);
        Managers::CategoryManager::Instance()->SetInstanceEntity(entry, this);
    }
    this->ActivateProperties();

    // Set last, so while the properties are being activated IsActive is still false and the load,
    // start and frame calls do not yet reach them.
    this->activated = true;
    this->isInOnActivate = false;
}

//------------------------------------------------------------------------------
//  Every property adds its attributes before any of them is activated, so an
//  activated property finds every column of the category in place. A property
//  outside the current pool is neither a port nor active: it gets nothing
//  until the entity changes pool.
//------------------------------------------------------------------------------
void Entity::ActivateProperties()
{
    Managers::CategoryManager* catManager = Managers::CategoryManager::Instance();
    // One bracket spans the whole loop, so the additions of all properties are handed to the
    // category manager together.
    catManager->BeginAddCategoryAttrs(this->category);
    for (int i = 0; i < this->properties.Size(); i++)
    {
        z_assert(!this->properties[i]->IsActive());
        // Raised around each SetupDefaultAttributes call so that BeginSet can refuse setters made
        // from inside it.
        this->isInSetupDefaultAttrs = true;
        this->properties[i]->SetupDefaultAttributes();
        this->isInSetupDefaultAttrs = false;
    }
    catManager->EndAddCategoryAttrs();

    for (int i = 0; i < this->properties.Size(); i++)
    {
        Property* prop = this->properties[i];
        z_assert(!prop->IsActive());
        // The pools are bits: for a live entity (1), a property with the set 3 gives 3 & 1 = 1 and
        // is activated, while one with the set 2 gives 2 & 1 = 0 and is skipped.
        if (0 != (prop->GetActiveEntityPools() & this->entityPool))
        {
            // The property is a port before its OnActivate runs, so it can already be sent
            // messages there; properties further down the list are not ports yet.
            this->dispatcher->AttachPort(prop);
            prop->SetupCallbacks();
            prop->OnActivate();
        }
    }
}

//------------------------------------------------------------------------------
void Entity::OnDeactivate()
{
    z_assert(this->activated);
    z_assert(!this->isInOnDeactivate);
    this->isInOnDeactivate = true;
    z_assert(!this->isInOnActivate);
    // Cleared before the cleanup because RemoveProperty asserts that the entity is not active.
    this->activated = false;

    this->CleanupProperties();
    if (this->attrTable.isvalid())
    {
        Managers::CategoryManager::Entry entry(this->category, this->attrTable, this->attrTableRowIndex);
        // The manager's link to the entity is cleared while table and row are still known; the
        // entry could not be built once the next two lines have reset them.
        Managers::CategoryManager::Instance()->SetInstanceEntity(entry, 0);
        this->attrTable = 0;
        this->attrTableRowIndex = -1;
    }
    this->isInOnDeactivate = false;
}

//------------------------------------------------------------------------------
void Entity::CleanupProperties()
{
    this->DeactivateProperties();
    while (!this->properties.IsEmpty())
    {
        // Works from the back, so the properties A, B, C leave as C, B, A and no remaining element
        // has to move. All active ones were deactivated before the first removal.
        Ptr<Property> last = this->properties.Back();
        this->RemoveProperty(last);
    }
}

//------------------------------------------------------------------------------
void Entity::DeactivateProperties()
{
    // The lists are emptied first, so no callback list still names a property that is being
    // deactivated.
    this->ClearCallbacks();
    for (int i = 0; i < this->properties.Size(); i++)
    {
        Property* prop = this->properties[i];
        if (prop->IsActive())
        {
            // Taken off the dispatcher before OnDeactivate, so messages sent during the shutdown
            // no longer reach this property.
            this->dispatcher->RemovePort(prop);
            prop->OnDeactivate();
        }
        else
        {
            // Being inactive is right only for a property outside the current pool. With a live
            // entity (1), the set 2 gives 0 and passes, while the set 3 gives 1 and fails.
            z_assert2(0 == (prop->GetActiveEntityPools() & this->entityPool),
                      "Entity::DeactivateProperties: Property to be deactivated not active");
        }
    }
}

//------------------------------------------------------------------------------
void Entity::CallActiveProperties(void (Property::*operation)())
{
    for (int i = 0; i < this->properties.Size(); i++)
    {
        // On an entity that is not activated this does nothing, unlike the frame callbacks, which
        // assert. The flag is read anew for each property, so the calls stop if one of them
        // deactivates the entity.
        if (this->activated && this->properties[i]->IsActive())
        {
            (this->properties[i].get()->*operation)();
        }
    }
}

void Entity::OnLoad()
{
    this->CallActiveProperties(&Property::OnLoad);
}

void Entity::OnStart()
{
    this->CallActiveProperties(&Property::OnStart);
}

void Entity::OnSave()
{
    this->CallActiveProperties(&Property::OnSave);
}

//------------------------------------------------------------------------------
//  Per-frame callbacks
//------------------------------------------------------------------------------
void Entity::RunCallbacks(Property::CallbackType kind, void (Property::*operation)())
{
    // a property may not change the lists while they run; a copy would hide that
    zArray<Ptr<Property>>& list = this->callbacks[kind];
    // Does not test IsActive: it relies on the lists being cleared whenever properties are
    // deactivated or the entity goes to sleep.
    for (int i = 0; i < list.Size(); i++)
    {
        (list[i].get()->*operation)();
    }
}

void Entity::RunLiveCallbacks(Property::CallbackType kind, void (Property::*operation)())
{
    z_assert(this->activated);
    // A sleeping entity fails here even when its list for the kind is empty, so the caller has to
    // pick out the live entities first.
    z_assert(this->IsLive());
    this->RunCallbacks(kind, operation);
}

void Entity::OnBeginFrame()
{
    this->RunLiveCallbacks(Property::BeginFrame, &Property::OnBeginFrame);
}

void Entity::OnMoveBefore()
{
    this->RunLiveCallbacks(Property::MoveBefore, &Property::OnMoveBefore);
}

void Entity::OnMoveAfter()
{
    this->RunLiveCallbacks(Property::MoveAfter, &Property::OnMoveAfter);
}

void Entity::OnRender()
{
    this->RunLiveCallbacks(Property::Render, &Property::OnRender);
}

void Entity::OnRenderDebug()
{
    this->RunLiveCallbacks(Property::RenderDebug, &Property::OnRenderDebug);
}

void Entity::OnLoseActivity()
{
    z_assert(this->activated);
    // Goes past the live check, so a sleeping entity can be told as well.
    this->RunCallbacks(Property::LoseActivity, &Property::OnLoseActivity);
}

void Entity::OnGainActivity()
{
    this->RunLiveCallbacks(Property::GainActivity, &Property::OnGainActivity);
}

//------------------------------------------------------------------------------
//  Pools: the pool changes before the properties are told, so that a property
//  registering its callbacks again sees the pool it registers for.
//------------------------------------------------------------------------------
void Entity::ConvertToSleeping()
{
    z_assert(SleepingPool != this->entityPool);
    // Everything registered while live is dropped; only what the remaining properties register in
    // SetupCallbacks below is called during sleep.
    this->ClearCallbacks();
    this->entityPool = SleepingPool;
    for (int i = 0; i < this->properties.Size(); i++)
    {
        Property* prop = this->properties[i];
        // A property with the set 3 gives 3 & 2 = 2 and stays, while one with the set 1 gives 1 &
        // 2 = 0 and is shut down.
        if (0 != (prop->GetActiveEntityPools() & SleepingPool))
        {
            // stays active and a port; it may register other callbacks asleep
            prop->SetupCallbacks();
        }
        else
        {
            prop->OnDeactivate();
            this->dispatcher->RemovePort(prop);
        }
    }
    z_assert(this->activated);
    // RunLiveCallbacks would assert, since the pool is already the sleeping one. Properties shut
    // down above are no longer in the list and are not told.
    this->RunCallbacks(Property::ConvertToSleeping, &Property::OnConvertToSleeping);
}

//------------------------------------------------------------------------------
//  Every port is attached again in attach order, so the dispatcher delivers in
//  the same order as before the entity slept. All newly active properties are
//  activated before any is loaded, and all loaded before any starts, as when
//  the entity was first attached. The callback lists are kept: the properties
//  that stayed active keep what they registered when the entity went to sleep.
//------------------------------------------------------------------------------
void Entity::ConvertToLive()
{
    z_assert2(LivePool != this->entityPool, "Entity::ConvertToLive: Entity already in Livepool.");
    // The inactive properties are noted before anything is activated, because IsActive could not
    // tell them apart afterwards.
    zArray<Ptr<Property>> toActivate;
    for (int i = 0; i < this->properties.Size(); i++)
    {
        Property* prop = this->properties[i];
        if (prop->IsActive())
        {
            // Take A, B, C where only B stayed active asleep. Leaving B attached and adding the
            // others would give the port order B, A, C; removing it first gives A, B, C.
            this->dispatcher->RemovePort(prop);
        }
        else
        {
            toActivate.Append(prop);
        }
    }
    this->entityPool = LivePool;
    for (int i = 0; i < this->properties.Size(); i++)
    {
        this->dispatcher->AttachPort(this->properties[i]);
    }
    for (int i = 0; i < toActivate.Size(); i++)
    {
        // Adds to the kept lists, so within one kind these properties run after those that
        // registered when the entity went to sleep.
        toActivate[i]->SetupCallbacks();
        toActivate[i]->OnActivate();
    }
    for (int i = 0; i < toActivate.Size(); i++)
    {
        // Called directly and not through Entity::OnLoad, which would also load the properties
        // that stayed active during sleep. The same goes for OnStart below.
        toActivate[i]->OnLoad();
    }
    for (int i = 0; i < toActivate.Size(); i++)
    {
        toActivate[i]->OnStart();
    }
    z_assert(this->activated);
    this->RunCallbacks(Property::ConvertToLive, &Property::OnConvertToLive);
}

//------------------------------------------------------------------------------
void Entity::HandleMessage(Message::Msg* msg)
{
    z_assert(0 != msg);
    // Does not ask whether the entity is activated: the message goes to whatever ports the
    // dispatcher has at that moment.
    this->dispatcher->HandleMessage(msg);
}
}
