/*
 * Builds game entities from blueprints, a list read from an XML table at construction that gives
 * each category an entity class and the names of its properties. The methods that start from a
 * category differ in where the attribute row comes from (given by the caller, made from
 * attributes, a template or another entity, or found by a key), and they meet in BuildEntity,
 * which assembles the entity on that row. Entities on newly made rows are then stamped with a
 * fresh guid, and some with the current level. While the factory exists, the entity manager holds
 * a callback into it for building entities of its own rows.
 */
#include "managers/factorymanager.h"

#include "attr/frameworkattributes.h"
#include "file/zfileserver2.h"
#include "foundation/factory.h"
#include "kernel/zlog.h"
#include "managers/categorymanager.h"
#include "managers/entitymanager.h"
#include "managers/globalattrsmanager.h"
#include "util/zstream.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::FactoryManager, "Managers::FactoryManager", Game::Manager);

namespace Managers
{
FactoryManager* FactoryManager::Singleton = 0;
const char* const FactoryManager::BluePrintsPath = "data:tables/blueprints.xml";

//------------------------------------------------------------------------------
FactoryManager::FactoryManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
    if (!this->ParseBluePrints())
    {
        FatalError("Managers::FactoryManager: Error parsing data:tables/blueprints.xml!");
    }
    // Registered last, when the singleton is set and the blueprints are loaded, since the callback
    // needs both.
    EntityManager::SetEntityCreator(&FactoryManager::CreateEntityForRow);
}

//------------------------------------------------------------------------------
FactoryManager::~FactoryManager()
{
    // Taken back before the singleton is cleared: CreateEntityForRow goes through Instance(),
    // which asserts once there is none.
    EntityManager::SetEntityCreator(0);
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
FactoryManager* FactoryManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool FactoryManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  The root's name is compared exactly: "Blueprints" is another document. The
//  class names are only resolved when an entity is built, so a blueprint may
//  name a property that this build does not have until it is used.
//------------------------------------------------------------------------------
bool FactoryManager::ParseBluePrints()
{
    // A missing table is no error: the list stays empty and the factory starts. CreateEntity and
    // CreateProperty still work then, but creating by category is fatal, as no blueprint can be
    // found.
    if (!zFileServer2::Instance()->FileExists(BluePrintsPath))
    {
        return true;
    }
    zStream stream(BluePrintsPath);
    if (!stream.Open(zStream::Read))
    {
        FatalError("Managers::FactoryManager::ParseBluePrints(): could not open '%s'!", BluePrintsPath);
    }
    if (stream.GetCurrentNodeName() != "BluePrints")
    {
        FatalError("FactoryManager::ParseBluePrints(): not a valid blueprints file!");
    }
    if (stream.SetToFirstChild("Entity"))
    {
        do
        {
            // Made anew for each element, so the property names of one entity do not carry over
            // into the next. An Entity element with two Property children becomes one blueprint
            // with two names; one without children becomes a blueprint with an empty list, which
            // is valid.
            BluePrint bluePrint;
            bluePrint.type = stream.GetString("type");
            bluePrint.cppClass = stream.GetString("cppclass");
            if (stream.SetToFirstChild("Property"))
            {
                do
                {
                    // The names are kept in document order, which is also the order BuildEntity
                    // attaches them in, so reordering the XML reorders the properties.
                    bluePrint.properties.Append(stream.GetString("type"));
                } while (stream.SetToNextChild("Property"));
            }
            // The outer step to the next Entity counts on the stream standing on this Entity again
            // once its Property children are used up.
            this->blueprints.Append(bluePrint);
        } while (stream.SetToNextChild("Entity"));
    }
    stream.Close();
    return true;
}

//------------------------------------------------------------------------------
//  A second blueprint of a category is never used: the first one wins.
//------------------------------------------------------------------------------
const FactoryManager::BluePrint* FactoryManager::FindBluePrint(const zString& categoryName) const
{
    for (int i = 0; i < this->blueprints.Size(); i++)
    {
        if (this->blueprints[i].type == categoryName)
        {
            // Points into the array itself, so it must not be kept across a change to the
            // blueprints.
            return &this->blueprints[i];
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntity(const zString& cppClass) const
{
    // The one class name known here, compared exactly. It also limits the "cppclass" of a
    // blueprint: another name there goes unnoticed while parsing and is fatal when an entity of
    // that category is first built. A new entity class needs a branch of its own here.
    if (cppClass == "Entity")
    {
        return Game::Entity::Create();
    }
    FatalError("Managers::FactoryManager::CreateEntity(): unknown entity class name '%s'!", cppClass.Get());
}

//------------------------------------------------------------------------------
Game::Property* FactoryManager::CreateProperty(const zString& name) const
{
    // Blueprints and callers give the name without its namespace: "GraphicsProperty" is looked up
    // as "Properties::GraphicsProperty". A name that already has the prefix would get it twice and
    // not match.
    zString className("Properties::");
    className.Append(name);
    Foundation::RefCounted* object = Foundation::Factory::Instance()->Create(className);
    // the factory does no type check: a class of that name that is no property is refused here
    Game::Property* result = object->IsA(Game::Property::RTTI) ? static_cast<Game::Property*>(object) : 0;
    // A class of the wrong kind became null in the line above, so the assertion stops it before
    // the caller attaches it.
    z_assert(result != 0);
    return result;
}

//------------------------------------------------------------------------------
Message::Dispatcher* FactoryManager::CreateDispatcher() const
{
    return Message::Dispatcher::Create();
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::BuildEntity(const BluePrint& bluePrint, const zString& categoryName,
                                          Attr::AttributeTable* table, int row, int pool) const
{
    z_assert(0 != table);
    // Nothing below hands the entity to the entity manager; that is left to whoever asked for it.
    // The dispatcher, pool, row and category are all set before the loop, so a property is
    // attached to an entity that already has its attributes.
    Game::Entity* entity = this->CreateEntity(bluePrint.cppClass);
    entity->SetDispatcher(this->CreateDispatcher());
    entity->SetEntityPool(pool);
    entity->SetAttrTable(table);
    entity->SetAttrTableRowIndex(row);
    entity->SetCategory(categoryName);
    for (int i = 0; i < bluePrint.properties.Size(); i++)
    {
        entity->AttachProperty(this->CreateProperty(bluePrint.properties[i]));
    }
    return entity;
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByCategory(const zString& categoryName, Attr::AttributeTable* table,
                                                     int row, int pool) const
{
    // The row must already exist: this method neither creates nor stamps one, which is why it
    // serves both fresh rows and rows loaded from the database.
    const BluePrint* bluePrint = this->FindBluePrint(categoryName);
    if (0 == bluePrint)
    {
        FatalError("Managers::FactoryManager::CreateEntityByCategory(%s): category not found in blueprints.xml!",
                   categoryName.Get());
    }
    return this->BuildEntity(*bluePrint, categoryName, table, row, pool);
}

//------------------------------------------------------------------------------
//  The entity manager builds the entities of database rows it finds through
//  this, without knowing the factory.
//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityForRow(const zString& categoryName, Attr::AttributeTable* table, int row,
                                                 int pool)
{
    // Static, so that it can be passed as a plain function; the object is fetched through
    // Instance(), hence the factory must be alive whenever the entity manager calls it.
    return Instance()->CreateEntityByCategory(categoryName, table, row, pool);
}

//------------------------------------------------------------------------------
//  The new row gets "Guid" and "_Level" among its attributes, so that the
//  category's table has both columns before the entity is stamped.
//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByAttrs(const zString& categoryName, const zArray<Attr::Attribute>& attrs,
                                                  int pool) const
{
    // Looked up before the row is made, so an unknown category stops here without adding a row to
    // its table.
    const BluePrint* bluePrint = this->FindBluePrint(categoryName);
    if (0 == bluePrint)
    {
        FatalError("Managers::FactoryManager::CreateEntityByAttrs(%s): category not found in blueprints.xml!",
                   categoryName.Get());
    }
    // The caller's array is const, so the two attributes that may be missing are added to a copy.
    zArray<Attr::Attribute> rowAttrs(attrs);
    bool hasGuid = false;
    bool hasLevel = false;
    // Each flag stays true once its attribute was seen. With attributes "Guid" and "Name", say,
    // hasGuid ends true and hasLevel false, so only "_Level" is appended and the row is made from
    // three attributes.
    for (int i = 0; i < rowAttrs.Size(); i++)
    {
        hasGuid = hasGuid || (rowAttrs[i].GetAttrId() == Attr::Guid);
        hasLevel = hasLevel || (rowAttrs[i].GetAttrId() == Attr::Level_);
    }
    if (!hasGuid)
    {
        // An empty guid is enough, as it is there for the column; StampNewInstance writes the real
        // one below. A guid or level passed in by the caller is overwritten there in the same way.
        rowAttrs.Append(Attr::Attribute(Attr::Guid, zGuid()));
    }
    if (!hasLevel)
    {
        rowAttrs.Append(Attr::Attribute(Attr::Level_, zString()));
    }
    CategoryManager::Entry entry = CategoryManager::Instance()->CreateInstanceFromAttrs(categoryName, rowAttrs);
    // The category, table and row come from the new entry, so the entity points at the row just
    // made.
    Game::Entity* entity = this->BuildEntity(*bluePrint, entry.GetCategory(), entry.GetValues(),
                                             entry.GetRowIndex(), pool);
    StampNewInstance(entity, true);
    return entity;
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByTemplate(const zString& categoryName, const zString& templateName,
                                                     int pool) const
{
    z_assert(categoryName.IsValid());
    z_assert(templateName.IsValid());
    // The plain form is the general one with the target category equal to the template's own.
    return this->CreateEntityByTemplate(categoryName, templateName, categoryName, pool);
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByTemplate(const zString& categoryName, const zString& templateName,
                                                     const zString& targetCategory, int pool) const
{
    z_assert(categoryName.IsValid());
    z_assert(templateName.IsValid());
    z_assert(targetCategory.IsValid());
    // The template is looked up under categoryName, while the new row is meant for targetCategory.
    // The blueprint is then chosen by the category of the returned entry, so it is that category
    // which needs one.
    CategoryManager::Entry catEntry =
        CategoryManager::Instance()->CreateInstance(categoryName, templateName, targetCategory);
    z_assert(catEntry.IsValid());
    Game::Entity* entity =
        this->CreateEntityByCategory(catEntry.GetCategory(), catEntry.GetValues(), catEntry.GetRowIndex(), pool);
    StampNewInstance(entity, true);
    return entity;
}

//------------------------------------------------------------------------------
//  A copy keeps the source's "_Level": it is placed where the source is.
//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByEntity(Game::Entity* srcEntity, int pool) const
{
    z_assert(0 != srcEntity);
    // Only describes where the source's attributes are: its category, table and row. The copy is
    // made from this row, so it starts with the values the source has there at this moment.
    CategoryManager::Entry source(srcEntity->GetCategory(), srcEntity->GetAttrTable(),
                                  srcEntity->GetAttrTableRowIndex());
    CategoryManager::Entry newCatEntry = CategoryManager::Instance()->CreateInstance(source);
    z_assert(newCatEntry.IsValid());
    Game::Entity* entity = this->CreateEntityByCategory(newCatEntry.GetCategory(), newCatEntry.GetValues(),
                                                        newCatEntry.GetRowIndex(), pool);
    // The copied row holds the source's guid as well, so it needs a new one, or two entities would
    // answer to the same guid. Passing false leaves the copied "_Level" alone.
    StampNewInstance(entity, false);
    return entity;
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByEntity(Game::Entity* srcEntity, const zString& targetCategory, int pool,
                                                   bool createMissingColumns) const
{
    z_assert(0 != srcEntity);
    CategoryManager::Entry source(srcEntity->GetCategory(), srcEntity->GetAttrTable(),
                                  srcEntity->GetAttrTableRowIndex());
    // The copy may land in a category with other columns than the source's; createMissingColumns
    // is handed on to the category manager to settle that. The properties come from the blueprint
    // of the new row's category, so the copy can behave differently from its source.
    CategoryManager::Entry newCatEntry =
        CategoryManager::Instance()->CreateInstance(source, targetCategory, createMissingColumns);
    z_assert(newCatEntry.IsValid());
    Game::Entity* entity = this->CreateEntityByCategory(newCatEntry.GetCategory(), newCatEntry.GetValues(),
                                                        newCatEntry.GetRowIndex(), pool);
    StampNewInstance(entity, false);
    return entity;
}

//------------------------------------------------------------------------------
//  The found row is the entity's own: no new guid, no level change.
//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByKeyAttr(const Attr::Attribute& attr, int pool) const
{
    zArray<CategoryManager::Entry> entries = CategoryManager::Instance()->FindMatchingInstances(attr, false, true);
    // Finding no row is fatal, not a null result, so callers that are unsure whether the row
    // exists have to check first.
    if (entries.IsEmpty())
    {
        FatalError("FactoryManager::CreateEntityByKeyAttr(): failed to create entity by attr(%s,%s)",
                   attr.GetName().Get(), attr.AsString().Get());
    }
    // If several rows match, the first is used and the others are ignored, so the attribute should
    // be one that identifies a single row. The reference points into the local array, which lives
    // until the entity is built.
    const CategoryManager::Entry& entry = entries[0];
    return this->CreateEntityByCategory(entry.GetCategory(), entry.GetValues(), entry.GetRowIndex(), pool);
}

//------------------------------------------------------------------------------
Game::Entity* FactoryManager::CreateEntityByGuid(const zGuid& guid, int pool) const
{
    // A guid is just another key attribute here, so an unknown one is fatal too.
    return this->CreateEntityByKeyAttr(Attr::Attribute(Attr::Guid, guid), pool);
}

//------------------------------------------------------------------------------
void FactoryManager::StampNewInstance(Game::Entity* entity, bool withLevel)
{
    zGuid guid;
    guid.Generate();
    // Written through the entity into its attribute row. This happens after BuildEntity has
    // attached the properties, so a property must not count on the final guid or level while it is
    // being attached.
    entity->SetGuid(Attr::Guid, guid);
    if (withLevel)
    {
        // Skipped for copies of an entity, which keep the level they were copied with.
        entity->SetString(Attr::Level_, CurrentLevelName());
    }
}

//------------------------------------------------------------------------------
zString FactoryManager::CurrentLevelName()
{
    // Without the manager or the attribute, as when no level has been set, the name is empty and
    // new entities are stamped with an empty "_Level". The order of the two tests matters: the
    // attribute can only be asked for once the manager exists.
    if (GlobalAttrsManager::HasInstance() && GlobalAttrsManager::Instance()->HasAttr(Attr::CurrentLevel))
    {
        return GlobalAttrsManager::Instance()->GetAttr(Attr::CurrentLevel).GetString();
    }
    return zString();
}
}
