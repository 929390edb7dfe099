#pragma once
//------------------------------------------------------------------------------
//  Managers::FactoryManager: assembles game entities from blueprints.
//
//  A blueprint says, for one entity category, which entity class to create
//  and which properties to attach, in which order. The blueprints are read
//  once, when the manager is constructed, from "data:tables/blueprints.xml"
//  (root "BluePrints", children "Entity" with "type" and "cppclass", each
//  with "Property" children naming a class without its "Properties::"
//  prefix). A missing file means no blueprints; a file that is not a
//  blueprints file stops the program.
//
//  Rules:
//  - An entity is always bound to a row of a category instance table (the
//    category manager's entries); the forms differ in where the row comes
//    from: an existing row, a new row from attributes, a copy of a template
//    row or of another entity's row, or the row found by a key attribute.
//  - New rows from templates and attributes get a fresh "Guid" and the
//    current level as "_Level"; copies of entities get a fresh "Guid" only.
//  - Entities are returned not attached and not activated: the caller
//    attaches them to the entity manager. The caller owns the result.
//  - Every failure is fatal: a category without blueprint, an unknown entity
//    or property class, no row for a key attribute.
//
//  A singleton attached to the game server at start-up; it overrides no
//  manager step. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "attr/attributetable.h"
#include "game/entity.h"
#include "game/manager.h"
#include "game/property.h"
#include "message/dispatcher.h"
#include "util/zarray.h"
#include "util/zguid.h"
#include "util/zstring.h"

namespace Managers
{
class FactoryManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(FactoryManager);

public:
    // One "Entity" element of the blueprints file.
    class BluePrint
    {
    public:
        BluePrint();

        zString type;                 // the category name
        zString cppClass;             // the entity class name
        zArray<zString> properties;   // property class names without "Properties::", in attach order
    };

    // reads the blueprints; fatal when the file is not a blueprints file; fatal when one exists
    // already. The entity manager builds entities for database rows through this one.
    FactoryManager();
    ~FactoryManager() override;
    // fatal when none exists
    static FactoryManager* Instance();
    static bool HasInstance();

    //--- virtual operations after the manager's; pool is Game::Entity::LivePool or SleepingPool ---
    // a new entity of the class; only "Entity" exists
    virtual Game::Entity* CreateEntity(const zString& cppClass) const;
    // an entity bound to an existing row of the table, with the category's blueprint properties
    virtual Game::Entity* CreateEntityByCategory(const zString& categoryName, Attr::AttributeTable* table,
                                                 int row, int pool) const;
    // an entity on a new instance row of the category holding the attributes
    virtual Game::Entity* CreateEntityByAttrs(const zString& categoryName, const zArray<Attr::Attribute>& attrs,
                                              int pool) const;
    // an entity on a new instance row copied from the category's template row whose "Id" is templateName
    virtual Game::Entity* CreateEntityByTemplate(const zString& categoryName, const zString& templateName,
                                                 int pool) const;
    // the same, the new row in targetCategory's instance table
    virtual Game::Entity* CreateEntityByTemplate(const zString& categoryName, const zString& templateName,
                                                 const zString& targetCategory, int pool) const;
    // an entity on a copy of the source entity's row (which must be given)
    virtual Game::Entity* CreateEntityByEntity(Game::Entity* srcEntity, int pool) const;
    // the same, the copy in targetCategory's instance table
    virtual Game::Entity* CreateEntityByEntity(Game::Entity* srcEntity, const zString& targetCategory, int pool,
                                               bool createMissingColumns) const;
    // an entity on the one instance row whose cell equals the attribute, in memory or in the database
    virtual Game::Entity* CreateEntityByKeyAttr(const Attr::Attribute& attr, int pool) const;
    // CreateEntityByKeyAttr with "Guid"
    virtual Game::Entity* CreateEntityByGuid(const zGuid& guid, int pool) const;
    // a new property of class "Properties::" + name
    virtual Game::Property* CreateProperty(const zString& name) const;
    virtual Message::Dispatcher* CreateDispatcher() const;

    //--- the blueprints, in file order ------------------------------------------------
    int GetNumBluePrints() const;
    const BluePrint& GetBluePrintAt(int index) const;
    // the first blueprint of the category (names compare exactly), or null
    const BluePrint* FindBluePrint(const zString& categoryName) const;

    // where the blueprints are read from
    static const char* const BluePrintsPath;

private:
    // false when the file is there but could not be read
    bool ParseBluePrints();
    // the binding and properties of CreateEntityByCategory for a found blueprint
    Game::Entity* BuildEntity(const BluePrint& bluePrint, const zString& categoryName, Attr::AttributeTable* table,
                              int row, int pool) const;
    // CreateEntityByCategory of the singleton, as the entity manager's creator of entities for rows
    static Game::Entity* CreateEntityForRow(const zString& categoryName, Attr::AttributeTable* table, int row,
                                            int pool);
    // a fresh "Guid", and with withLevel the current level as "_Level"
    static void StampNewInstance(Game::Entity* entity, bool withLevel);
    // the level the set-up manager keeps as the global "CurrentLevel"; empty without one
    static zString CurrentLevelName();

    static FactoryManager* Singleton;

    zArray<BluePrint> blueprints;   // file order
};

//------------------------------------------------------------------------------
inline FactoryManager::BluePrint::BluePrint() :
    properties(0, 16)
{
}

inline int FactoryManager::GetNumBluePrints() const
{
    return this->blueprints.Size();
}

inline const FactoryManager::BluePrint& FactoryManager::GetBluePrintAt(int index) const
{
    return this->blueprints[index];
}
}
