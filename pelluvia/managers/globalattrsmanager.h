#pragma once
//------------------------------------------------------------------------------
//  Managers::GlobalAttrsManager: the game's global attributes, values that
//  belong to the game as a whole ("CurrentLevel", the story's flags).
//
//  While the game runs they live in one attribute container; in the game
//  database they are the one-row table "_Globals", a column per attribute.
//
//  Rules:
//  - Activation reads the table of the open database into the container;
//    deactivation keeps the values. The save-game manager deactivates and
//    reactivates the manager around every database switch, so the container
//    mirrors the database that is open.
//  - A database without "_Globals" holds no globals (a new game, or a game
//    saved while none were set).
//  - Saving rebuilds the table from the container in one transaction: an
//    attribute removed from the container is gone from the table, and the
//    file never holds the table half written or dropped without its rewrite.
//
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributecontainer.h"
#include "game/manager.h"

namespace Db2
{
class Database;
}

namespace Managers
{
class GlobalAttrsManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(GlobalAttrsManager);

public:
    // fatal when one exists already
    GlobalAttrsManager();
    ~GlobalAttrsManager() override;
    // fatal when none exists
    static GlobalAttrsManager* Instance();
    static bool HasInstance();

    // whether the globals of a database can be read: no "_Globals" table (no globals), or
    // one with exactly one row, whose values go into globals; false with the reason. Used
    // on a game before it is opened.
    static bool CheckTable(Db2::Database* db, Attr::AttributeContainer& globals, zString& reason);

    // the base's activation, then the globals of the open database (none without one)
    void OnActivate() override;
    // the values stay until the next activation
    void OnDeactivate() override;

    //--- virtual operations after the manager's ------------------------------------
    // rewrites "_Globals" of the open database from the container (the game server's save pass),
    // in one transaction; false when the file did not take it (rolled back)
    virtual bool SaveGlobals();
    // replaces the container's values by those of "_Globals"
    virtual void LoadGlobals();

    //--- the values ----------------------------------------------------------------
    bool HasAttr(const Attr::AttrId& attrId) const;
    // the attribute must be held
    const Attr::Attribute& GetAttr(const Attr::AttrId& attrId) const;
    // adds it or replaces its value (of the same type)
    void SetAttr(const Attr::Attribute& attr);
    // the attribute must be held as a float
    float GetFloat(const Attr::AttrId& attrId) const;
    // forgets every value (the next save drops them from the table)
    void ClearAttrs();
    const Attr::AttributeContainer& GetAttrs() const;

private:
    static GlobalAttrsManager* Singleton;

    Attr::AttributeContainer attributes;
};

//------------------------------------------------------------------------------
inline bool GlobalAttrsManager::HasAttr(const Attr::AttrId& attrId) const
{
    return this->attributes.HasAttr(attrId);
}

inline const Attr::Attribute& GlobalAttrsManager::GetAttr(const Attr::AttrId& attrId) const
{
    return this->attributes.GetAttr(attrId);
}

inline void GlobalAttrsManager::SetAttr(const Attr::Attribute& attr)
{
    this->attributes.SetAttr(attr);
}

inline float GlobalAttrsManager::GetFloat(const Attr::AttrId& attrId) const
{
    return this->attributes.GetAttr(attrId).GetFloat();
}

inline void GlobalAttrsManager::ClearAttrs()
{
    this->attributes.Clear();
}

inline const Attr::AttributeContainer& GlobalAttrsManager::GetAttrs() const
{
    return this->attributes;
}
}
