#pragma once
//------------------------------------------------------------------------------
//  Managers::CategoryManager: the world database's entity categories in memory.
//
//  The "_Categories" table lists the categories; each has up to two tables:
//  a template table (designer templates keyed by "Id", all rows kept in
//  memory while the manager is active) and an instance table (objects placed
//  in the world, identified by "Guid", assigned to a level by "_Level"; the
//  rows of the current level are loaded by LoadInstances, and searches pull
//  in rows of other levels). Entities keep their attributes directly in the
//  instance value tables, one row each.
//
//  Rules:
//  - A row is named everywhere by an Entry: (category name, table, row).
//  - The manager never builds a table name: it uses the names "_Categories"
//    gives, and every one of them must exist in the database.
//  - Rows are written back by committing the datasets (the game server's save
//    pass); a deleted instance row reaches the file at once.
//  - Properties add columns to a category only between BeginAddCategoryAttrs
//    and EndAddCategoryAttrs, which entity activation brackets.
//  - Values are always bound to the SQL, never written into it.
//  A singleton attached to the game server at start-up; the save-game
//  manager deactivates and activates it around switching the database.
//  Main thread only.
//------------------------------------------------------------------------------
#include "attr/attribute.h"
#include "attr/attributedefinition.h"
#include "attr/attributetable.h"
#include "db2/dataset.h"
#include "db2/valuetable.h"
#include "foundation/ptr.h"
#include "game/manager.h"
#include "util/zarray.h"
#include "util/zdictionary.h"
#include "util/zstring.h"

namespace Db2
{
class Database;
}

namespace Game
{
class Entity;
}

namespace Attr
{
// the columns of the "_Categories" table
extern const StringAttributeDefinition CategoryName;
extern const StringAttributeDefinition CategoryTemplateTable;
extern const StringAttributeDefinition CategoryInstanceTable;
extern const BoolAttributeDefinition IsVirtualCategory;
extern const BoolAttributeDefinition IsSpecialCategory;
}

namespace Managers
{
class CategoryManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(CategoryManager);

public:
    // One "_Categories" row and the datasets of its tables.
    class Category
    {
    public:
        // empty names, both flags false, no datasets
        Category();

        const zString& GetName() const;
        void SetName(const zString& n);
        // read and kept; nothing acts on them
        bool IsVirtual() const;
        void SetVirtual(bool b);
        bool IsSpecial() const;
        void SetSpecial(bool b);
        // empty when the category has no such table
        const zString& GetTemplateTableName() const;
        void SetTemplateTableName(const zString& n);
        const zString& GetInstanceTableName() const;
        void SetInstanceTableName(const zString& n);

        bool HasTemplateDataset() const;
        bool HasInstanceDataset() const;
        // each fatal when the dataset is missing
        Db2::Dataset* GetTemplateDataset() const;
        Db2::Dataset* GetInstanceDataset() const;
        void SetTemplateDataset(Db2::Dataset* ds);
        void SetInstanceDataset(Db2::Dataset* ds);

    private:
        zString name;
        bool isVirtual;
        bool isSpecial;
        zString templateTableName;
        zString instanceTableName;
        Ptr<Db2::Dataset> templateDataset;
        Ptr<Db2::Dataset> instanceDataset;
    };

    // One instance row: category name, table, row. Valid when the table is set.
    class Entry
    {
    public:
        // invalid
        Entry();
        Entry(const zString& category, Attr::AttributeTable* table, int rowIndex);

        bool IsValid() const;
        const zString& GetCategory() const;
        // the instance value table of the category, or the scratch table of dummies
        Attr::AttributeTable* GetValues() const;
        int GetRowIndex() const;

    private:
        zString category;
        Ptr<Attr::AttributeTable> values;
        int rowIndex;
    };

    // fatal when a category manager exists already
    CategoryManager();
    ~CategoryManager() override;
    // fatal when none exists
    static CategoryManager* Instance();
    static bool HasInstance();

    // whether a database holds what activation and level loads read: "_Categories" with
    // its columns, and every table it names (an instance table with "_Level"); false with
    // the reason naming the table or row. Used on a game before it is opened: the reads
    // themselves stop the program on a missing table.
    static bool CheckTables(Db2::Database* db, zString& reason);
    // the instance table of the category in a database that passed CheckTables; empty when
    // the category has none or is not there
    static zString FindInstanceTable(Db2::Database* db, const zString& category);

    // the base's activation; then, when the database server has a database
    // open, its categories and template rows; then a new scratch table
    void OnActivate() override;
    // drops every category, its datasets and the attribute index, then the base's deactivation
    void OnDeactivate() override;

    //--- loading --------------------------------------------------------------------
    // fills the category list from "_Categories"; a table that cannot be opened is fatal
    void LoadCategories();
    // reads every template table; the instance datasets stay empty until LoadInstances
    void LoadCategoryDatasets();
    // replaces every instance dataset by the rows of the level
    void LoadInstances(const zString& levelName);
    // the rows of all instance value tables
    int GetNumInstances() const;

    //--- queries ------------------------------------------------------------------------
    // each asserts a non-empty name
    bool HasCategory(const zString& categoryName) const;
    bool HasTemplateTable(const zString& categoryName) const;
    bool HasInstanceTable(const zString& categoryName) const;
    // each fatal when the category has no such table
    Db2::ValueTable* GetTemplateTable(const zString& categoryName) const;
    Db2::ValueTable* GetInstanceTable(const zString& categoryName) const;
    int GetNumCategories() const;
    const Category& GetCategoryAt(int index) const;
    // fatal for an unknown name
    const Category& GetCategory(const zString& categoryName) const;
    // the instance rows whose value equals the attribute's: the rows in memory
    // first, then (unless loadedOnly) rows read from the database and appended
    // to their instance tables, each in category order; at most one with
    // firstMatchOnly
    zArray<Entry> FindMatchingInstances(const Attr::Attribute& attr, bool loadedOnly, bool firstMatchOnly);

    //--- rows -----------------------------------------------------------------------------
    // a new instance row of the category copied from its template row whose "Id" is templateId;
    // an unknown template id is fatal
    Entry CreateInstance(const zString& categoryName, const zString& templateId);
    // the same into the instance table of targetCategory
    Entry CreateInstance(const zString& categoryName, const zString& templateId, const zString& targetCategory);
    // a copy of the source row in the same table
    Entry CreateInstance(const Entry& source);
    // a copy of the source row in the instance table of targetCategory
    Entry CreateInstance(const Entry& source, const zString& targetCategory, bool createMissingColumns);
    // a new instance row holding the attributes; missing columns are added
    Entry CreateInstanceFromAttrs(const zString& categoryName, const zArray<Attr::Attribute>& attrs);
    // a new row of the scratch table for objects outside any category ("_Dummy")
    Entry CreateDummyInstance();
    // flags the row deleted and writes the deletion to the database at once
    void DeleteInstance(const Entry& entry);
    // the entity loaded for the row, or null (not held: the entity clears it when deactivated)
    void SetInstanceEntity(const Entry& entry, Game::Entity* entity);
    // writes every dataset back, instance before template, keeping the change state
    void CommitChanges();

    //--- columns added by properties during entity activation ------------------------------
    // the category must be known; opens the column bracket of its tables
    void BeginAddCategoryAttrs(const zString& categoryName);
    // a new column of the current category's tables, which must not have it yet
    void AddCategoryAttr(const Attr::AttrId& attrId);
    // the tables take the new columns, filled with the attributes' defaults
    void EndAddCategoryAttrs();

    // SQLite binds at most 32766 values to one statement; a search that has
    // found more rows in memory leaves them out of its database query in
    // another way (FindMatchingInstances)
    static constexpr int MaxBoundGuids = 32000;

private:
    // the category's index, or -1
    int FindCategoryIndex(const zString& categoryName) const;
    Category& CategoryByName(const zString& categoryName);
    // records that the category's instance table has a column for the attribute
    void RecordAttrCategory(const Attr::AttrId& attrId, int categoryIndex);
    void RecordAllColumns(int categoryIndex, Attr::AttributeTable* values);
    void RebuildAttrCategoryMap();
    // the database pass of FindMatchingInstances for one category: appends the
    // rows matching attr that are not among the rows found in memory
    void QueryDatabaseRows(int categoryIndex, const Attr::Attribute& attr, const zArray<int>& foundRows,
                           zArray<Entry>& result, bool firstMatchOnly);

    static CategoryManager* Singleton;

    zArray<Category> categoryArray;
    zDictionary<zString, int> categoryIndexMap;                 // name to index in categoryArray
    zDictionary<Attr::AttrId, zArray<int>> attrCategoryMap;     // attribute to the categories having it
    Ptr<Db2::ValueTable> dummyTable;                            // rows of objects outside any category
    bool inBeginAddCategoryAttrs;
    int curCategoryIndex;
};

//------------------------------------------------------------------------------
inline const zString& CategoryManager::Category::GetName() const
{
    return this->name;
}

inline void CategoryManager::Category::SetName(const zString& n)
{
    this->name = n;
}

inline bool CategoryManager::Category::IsVirtual() const
{
    return this->isVirtual;
}

inline void CategoryManager::Category::SetVirtual(bool b)
{
    this->isVirtual = b;
}

inline bool CategoryManager::Category::IsSpecial() const
{
    return this->isSpecial;
}

inline void CategoryManager::Category::SetSpecial(bool b)
{
    this->isSpecial = b;
}

inline const zString& CategoryManager::Category::GetTemplateTableName() const
{
    return this->templateTableName;
}

inline void CategoryManager::Category::SetTemplateTableName(const zString& n)
{
    this->templateTableName = n;
}

inline const zString& CategoryManager::Category::GetInstanceTableName() const
{
    return this->instanceTableName;
}

inline void CategoryManager::Category::SetInstanceTableName(const zString& n)
{
    this->instanceTableName = n;
}

inline bool CategoryManager::Category::HasTemplateDataset() const
{
    return this->templateDataset.isvalid();
}

inline bool CategoryManager::Category::HasInstanceDataset() const
{
    return this->instanceDataset.isvalid();
}

inline Db2::Dataset* CategoryManager::Category::GetTemplateDataset() const
{
    z_assert(this->HasTemplateDataset());
    return this->templateDataset.get_unsafe();
}

inline Db2::Dataset* CategoryManager::Category::GetInstanceDataset() const
{
    z_assert(this->HasInstanceDataset());
    return this->instanceDataset.get_unsafe();
}

inline void CategoryManager::Category::SetTemplateDataset(Db2::Dataset* ds)
{
    this->templateDataset = ds;
}

inline void CategoryManager::Category::SetInstanceDataset(Db2::Dataset* ds)
{
    this->instanceDataset = ds;
}

//------------------------------------------------------------------------------
inline CategoryManager::Entry::Entry() :
    rowIndex(-1)
{
}

inline CategoryManager::Entry::Entry(const zString& category, Attr::AttributeTable* table, int rowIndex) :
    category(category),
    values(table),
    rowIndex(rowIndex)
{
}

inline bool CategoryManager::Entry::IsValid() const
{
    return this->values.isvalid();
}

inline const zString& CategoryManager::Entry::GetCategory() const
{
    return this->category;
}

inline Attr::AttributeTable* CategoryManager::Entry::GetValues() const
{
    return this->values.get_unsafe();
}

inline int CategoryManager::Entry::GetRowIndex() const
{
    return this->rowIndex;
}

//------------------------------------------------------------------------------
inline bool CategoryManager::HasInstanceTable(const zString& categoryName) const
{
    z_assert(categoryName.IsValid());
    int index = this->FindCategoryIndex(categoryName);
    return (-1 != index) && this->categoryArray[index].HasInstanceDataset();
}

inline bool CategoryManager::HasTemplateTable(const zString& categoryName) const
{
    z_assert(categoryName.IsValid());
    int index = this->FindCategoryIndex(categoryName);
    return (-1 != index) && this->categoryArray[index].HasTemplateDataset();
}

inline Db2::ValueTable* CategoryManager::GetInstanceTable(const zString& categoryName) const
{
    z_assert(this->HasInstanceTable(categoryName));
    return this->categoryArray[this->FindCategoryIndex(categoryName)].GetInstanceDataset()->GetValueTable();
}

inline int CategoryManager::GetNumCategories() const
{
    return this->categoryArray.Size();
}

inline const CategoryManager::Category& CategoryManager::GetCategoryAt(int index) const
{
    return this->categoryArray[index];
}
}
