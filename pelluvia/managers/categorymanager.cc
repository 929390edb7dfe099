/*
 * Holds the rows of the world database in memory by category and finds, creates, deletes and
 * commits them. Activation reads the list in "_Categories" and the templates in full;
 * LoadInstances later fills the instance datasets with one level's rows and rebuilds the map from
 * attributes to the categories that have them, where searches start. Searches and creation hand
 * back entries, each a category name, a value table and a row index in it. A category's position
 * in categoryArray is its key in both maps and in curCategoryIndex, so array and maps are filled
 * and cleared together. New rows and columns stay in memory until CommitChanges, while deletions
 * are written at once.
 */
#include "managers/categorymanager.h"

#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/dataset.h"
#include "db2/factory.h"
#include "db2/filterset.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "db2/table.h"
#include "db2/valuetable.h"
#include "kernel/zlog.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::CategoryManager, "Managers::CategoryManager", Game::Manager);

namespace Attr
{
// The five columns of "_Categories" that LoadCategories reads; CheckTables turns down a database
// that lacks one of them.
const StringAttributeDefinition CategoryName("CategoryName", ReadOnly, zString());
const StringAttributeDefinition CategoryTemplateTable("CategoryTemplateTable", ReadOnly, zString());
const StringAttributeDefinition CategoryInstanceTable("CategoryInstanceTable", ReadOnly, zString());
const BoolAttributeDefinition IsVirtualCategory("IsVirtualCategory", ReadOnly, false);
const BoolAttributeDefinition IsSpecialCategory("IsSpecialCategory", ReadOnly, false);
}

namespace Managers
{
// Set by the constructor and reset by the destructor, both with asserts, so a second manager can
// only be made after the first is gone.
CategoryManager* CategoryManager::Singleton = 0;

//------------------------------------------------------------------------------
CategoryManager::Category::Category() :
    isVirtual(false),
    isSpecial(false)
{
}

//------------------------------------------------------------------------------
CategoryManager::CategoryManager() :
    inBeginAddCategoryAttrs(false),
    curCategoryIndex(-1)
{
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
CategoryManager::~CategoryManager()
{
    z_assert(0 != Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
CategoryManager* CategoryManager::Instance()
{
    // Asserts instead of returning null; code that may run without a manager asks HasInstance
    // first.
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool CategoryManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
//  Without an open database there is nothing to load yet: the save-game
//  manager activates the manager again once it has opened one.
//------------------------------------------------------------------------------
void CategoryManager::OnActivate()
{
    Game::Manager::OnActivate();
    if (Db2::Server::HasInstance() && Db2::Server::Instance()->IsOpen())
    {
        // The list must come first: LoadCategoryDatasets walks the array that LoadCategories
        // fills.
        this->LoadCategories();
        this->LoadCategoryDatasets();
    }
    // Made whether or not a database is open, so CreateDummyInstance works from the first
    // activation on.
    this->dummyTable = Db2::Factory::Instance()->CreateValueTable();
}

//------------------------------------------------------------------------------
void CategoryManager::OnDeactivate()
{
    // The two maps hold indices into this array, so the three are emptied together; LoadCategories
    // also asserts an empty array at the next activation.
    this->categoryArray.Clear();
    this->categoryIndexMap.Clear();
    this->attrCategoryMap.Clear();
    this->dummyTable = 0;
    // Drops a column bracket left open, so that BeginAddCategoryAttrs does not assert after the
    // next activation.
    this->inBeginAddCategoryAttrs = false;
    this->curCategoryIndex = -1;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
bool CategoryManager::CheckTables(Db2::Database* db, zString& reason)
{
    // Works on the database it is given and touches no member, so a file can be judged without
    // loading its categories. It stops at the first problem and describes it in reason; on success
    // reason is left as it was.
    z_assert(0 != db);
    const zString listName("_Categories");
    if (!db->HasTable(listName))
    {
        reason = "it has no table \"_Categories\"";
        return false;
    }
    Db2::Table* list = db->GetTable(listName);
    const Attr::AttrId columns[] = {Attr::CategoryName, Attr::IsVirtualCategory, Attr::IsSpecialCategory,
                                    Attr::CategoryTemplateTable, Attr::CategoryInstanceTable};
    // The columns are checked before the rows are read, because the lookups below need the name
    // and table columns to be there.
    for (const Attr::AttrId& column : columns)
    {
        if (!list->HasColumn(column))
        {
            reason.Format("table \"_Categories\" has no column \"%s\"", column.GetName().Get());
            return false;
        }
    }
    Ptr<Db2::Dataset> rows = list->CreateDataset();
    rows->AddAllTableColumns();
    rows->PerformQuery(false);
    const Db2::ValueTable* values = rows->GetValueTable();
    const int nameCol = values->GetColumnIndex(Attr::CategoryName);
    const int templateCol = values->GetColumnIndex(Attr::CategoryTemplateTable);
    const int instanceCol = values->GetColumnIndex(Attr::CategoryInstanceTable);
    for (int row = 0; row < values->GetNumRows(); row++)
    {
        const zString& name = values->GetString(nameCol, row);
        const zString& templateTable = values->GetString(templateCol, row);
        const zString& instanceTable = values->GetString(instanceCol, row);
        for (const zString* table : {&templateTable, &instanceTable})
        {
            // An empty name means the category has no such table and passes. A category with
            // template table "" and instance table "_Inst_X" is therefore only checked for
            // "_Inst_X".
            if (table->IsValid() && !db->HasTable(*table))
            {
                reason.Format("table '%s' of category '%s' (\"_Categories\" row %d) is missing", table->Get(),
                              name.Get(), row);
                return false;
            }
        }
        // a level's instances are found by their level
        if (instanceTable.IsValid() && !db->GetTable(instanceTable)->HasColumn(Attr::Level_))
        {
            reason.Format("instance table '%s' of category '%s' has no column \"_Level\"", instanceTable.Get(),
                          name.Get());
            return false;
        }
    }
    return true;
}

//------------------------------------------------------------------------------
zString CategoryManager::FindInstanceTable(Db2::Database* db, const zString& category)
{
    z_assert(0 != db);
    // Asks the given database and not categoryArray, so the answer does not depend on what this
    // manager has loaded. The database must have its "_Categories" table, which CheckTables can
    // confirm beforehand.
    Ptr<Db2::Dataset> rows = db->GetTable("_Categories")->CreateDataset();
    // Only this column is read back; the category name serves in the filter alone.
    rows->GetValueTable()->AddColumn(Attr::CategoryInstanceTable, false);
    rows->GetFilter()->AddEqualCheck(Attr::Attribute(Attr::CategoryName, category));
    rows->PerformQuery(false);
    const Db2::ValueTable* values = rows->GetValueTable();
    // An empty string stands both for an unknown category and for one without an instance table.
    // If several rows carry the name, the first one returned counts.
    return (values->GetNumRows() > 0) ? values->GetString(values->GetColumnIndex(Attr::CategoryInstanceTable), 0)
                                      : zString();
}

//------------------------------------------------------------------------------
//  Loading
//------------------------------------------------------------------------------
void CategoryManager::LoadCategories()
{
    // A second load on top of the first would append every category again; OnDeactivate empties
    // the array in between.
    z_assert(this->categoryArray.IsEmpty());
    // the reader would stop with its own text; the category list has its own
    const zString tableName("_Categories");
    Ptr<Db2::Reader> reader = Db2::Factory::Instance()->CreateReader();
    reader->SetTableName(tableName);
    if (!Db2::Server::Instance()->GetDatabase()->HasTable(tableName) || !reader->Open())
    {
        FatalError("CategoryManager::LoadCategories(): error opening _Category table!");
    }
    for (int row = 0; row < reader->GetNumRows(); row++)
    {
        reader->SetToRow(row);
        Category cat;
        cat.SetName(reader->GetString(Attr::CategoryName));
        cat.SetVirtual(reader->GetBool(Attr::IsVirtualCategory));
        cat.SetSpecial(reader->GetBool(Attr::IsSpecialCategory));
        cat.SetTemplateTableName(reader->GetString(Attr::CategoryTemplateTable));
        cat.SetInstanceTableName(reader->GetString(Attr::CategoryInstanceTable));
        // Must come before the Append: the size is still the index the category is about to get.
        // For the third row the array holds two entries, so the name maps to 2 and the category
        // then lands at index 2.
        this->categoryIndexMap.Add(cat.GetName(), this->categoryArray.Size());
        this->categoryArray.Append(cat);
    }
    reader->Close();
}

//------------------------------------------------------------------------------
//  A dataset on a table named in "_Categories". The names come from the data,
//  so a missing table is the data's error and stops the program naming it.
//------------------------------------------------------------------------------
static Ptr<Db2::Dataset> NewTableDataset(const zString& tableName, const zString& categoryName)
{
    Db2::Database* db = Db2::Server::Instance()->GetDatabase();
    if (!db->HasTable(tableName))
    {
        FatalError("CategoryManager: table '%s' of category '%s' is not in the database!", tableName.Get(),
                   categoryName.Get());
    }
    Ptr<Db2::Dataset> dataset = db->GetTable(tableName)->CreateDataset();
    // The dataset is returned with its columns but without rows. The caller runs the query, and so
    // can set a filter first, as LoadInstances does.
    dataset->AddAllTableColumns();
    return dataset;
}

//------------------------------------------------------------------------------
void CategoryManager::LoadCategoryDatasets()
{
    for (int i = 0; i < this->categoryArray.Size(); i++)
    {
        Category& cat = this->categoryArray[i];
        if (cat.GetTemplateTableName().IsValid())
        {
            Ptr<Db2::Dataset> templates = NewTableDataset(cat.GetTemplateTableName(), cat.GetName());
            // Templates belong to no level, so the whole table is read once here and LoadInstances
            // leaves it alone.
            templates->PerformQuery(false);
            cat.SetTemplateDataset(templates);
        }
        if (cat.GetInstanceTableName().IsValid())
        {
            // No query is run: until LoadInstances the category has an instance table in memory
            // with columns and no rows. That is enough to create instances in it.
            cat.SetInstanceDataset(NewTableDataset(cat.GetInstanceTableName(), cat.GetName()));
        }
    }
}

//------------------------------------------------------------------------------
void CategoryManager::LoadInstances(const zString& levelName)
{
    for (int i = 0; i < this->categoryArray.Size(); i++)
    {
        Category& cat = this->categoryArray[i];
        if (cat.GetInstanceTableName().IsValid())
        {
            // A new dataset takes the place of the old one, and the previous level's rows leave
            // the category with it. Changes to them must be committed before, and entries made
            // earlier still refer to the old value table, not to the one searched from now on.
            Ptr<Db2::Dataset> instances = NewTableDataset(cat.GetInstanceTableName(), cat.GetName());
            instances->GetFilter()->AddEqualCheck(Attr::Attribute(Attr::Level_, levelName));
            instances->PerformQuery(false);
            cat.SetInstanceDataset(instances);
        }
    }
    // Comes after the loop because the map is built from the datasets just set.
    this->RebuildAttrCategoryMap();
}

//------------------------------------------------------------------------------
//  A level load rebuilds the whole map. Recording column by column would sort
//  the dictionary (and copy every category list in it) once per new
//  attribute; instead the (attribute, category) pairs are sorted once and each
//  attribute is added with its categories in ascending category order.
//------------------------------------------------------------------------------
void CategoryManager::RebuildAttrCategoryMap()
{
    this->attrCategoryMap.Clear();
    zArray<zKeyValuePair<Attr::AttrId, int>> pairs(256, 256);
    for (int i = 0; i < this->categoryArray.Size(); i++)
    {
        if (this->categoryArray[i].HasInstanceDataset())
        {
            // The columns are taken from the database table. NewTableDataset has put the same ones
            // into the value table, which FindMatchingInstances relies on when it asserts that the
            // column is there.
            Db2::Table* table = this->categoryArray[i].GetInstanceDataset()->GetTable();
            for (int col = 0; col < table->GetNumColumns(); col++)
            {
                pairs.Append(zKeyValuePair<Attr::AttrId, int>(table->GetColumn(col).GetAttrId(), i));
            }
        }
    }
    // Brings the pairs of one attribute next to each other; the grouping below only looks at
    // neighbours.
    pairs.Sort();
    int first = 0;
    // Each pass takes one run of equal attributes. With the pairs (A,0) (A,2) (B,2) the first pass
    // starts at 0, stops at 2 and adds A with {0, 2}; the second starts at 2, stops at 3 and adds
    // B with {2}.
    while (first < pairs.Size())
    {
        // A reference into pairs, which holds because the array is not changed while the groups
        // are read.
        const Attr::AttrId& attrId = pairs[first].Key();
        zArray<int> categories;
        int next = first;
        for (; (next < pairs.Size()) && (pairs[next].Key() == attrId); next++)
        {
            categories.Append(pairs[next].Value());
        }
        // The ascending order is made here and not left to the sort of the pairs. It also puts
        // equal indices side by side for the loop below.
        categories.Sort();
        // Goes from the back so that an Erase only moves entries already visited. {0, 2, 2, 5}
        // loses index 2 at i = 2, and i = 1 then compares 2 with 0.
        for (int i = categories.Size() - 1; i > 0; i--)
        {
            if (categories[i] == categories[i - 1])
            {
                categories.Erase(i);
            }
        }
        this->attrCategoryMap.Add(attrId, categories);
        first = next;
    }
}

//------------------------------------------------------------------------------
void CategoryManager::RecordAttrCategory(const Attr::AttrId& attrId, int categoryIndex)
{
    // Adds a single pair to the map between two rebuilds. New categories go to the end of an
    // attribute's list, so after such additions the list need not be in ascending order.
    int index = this->attrCategoryMap.FindIndex(attrId);
    if (InvalidIndex == index)
    {
        zArray<int> categories;
        categories.Append(categoryIndex);
        this->attrCategoryMap.Add(attrId, categories);
    }
    else
    {
        // A reference to the list inside the map, so the Append below changes the map itself.
        zArray<int>& categories = this->attrCategoryMap.ValueAtIndex(index);
        // A category listed twice would be searched twice, and its rows would appear twice in the
        // result.
        if (InvalidIndex == categories.FindIndex(categoryIndex))
        {
            categories.Append(categoryIndex);
        }
    }
}

//------------------------------------------------------------------------------
void CategoryManager::RecordAllColumns(int categoryIndex, Attr::AttributeTable* values)
{
    // Goes through all columns and not just the new ones: recording a pair that is already known
    // changes nothing.
    for (int col = 0; col < values->GetNumColumns(); col++)
    {
        this->RecordAttrCategory(values->GetColumnId(col), categoryIndex);
    }
}

//------------------------------------------------------------------------------
int CategoryManager::GetNumInstances() const
{
    int num = 0;
    for (int i = 0; i < this->categoryArray.Size(); i++)
    {
        if (this->categoryArray[i].HasInstanceDataset())
        {
            // Counts the rows held in memory, including those created or found by a search since
            // the level was loaded, and not the rows in the file. Dummy rows belong to no category
            // and are not counted.
            num += this->categoryArray[i].GetInstanceDataset()->GetValueTable()->GetNumRows();
        }
    }
    return num;
}

//------------------------------------------------------------------------------
//  Queries
//------------------------------------------------------------------------------
int CategoryManager::FindCategoryIndex(const zString& categoryName) const
{
    int index = this->categoryIndexMap.FindIndex(categoryName);
    // Callers compare with -1, so the map's own value for "not found" does not leave this method.
    return (InvalidIndex == index) ? -1 : this->categoryIndexMap.ValueAtIndex(index);
}

//------------------------------------------------------------------------------
bool CategoryManager::HasCategory(const zString& categoryName) const
{
    z_assert(categoryName.IsValid());
    return -1 != this->FindCategoryIndex(categoryName);
}

//------------------------------------------------------------------------------
Db2::ValueTable* CategoryManager::GetTemplateTable(const zString& categoryName) const
{
    z_assert(this->HasTemplateTable(categoryName));
    return this->categoryArray[this->FindCategoryIndex(categoryName)].GetTemplateDataset()->GetValueTable();
}

//------------------------------------------------------------------------------
const CategoryManager::Category& CategoryManager::GetCategory(const zString& categoryName) const
{
    // Keeps the -1 of an unknown name from being used as an array index in the next line.
    z_assert(this->HasCategory(categoryName));
    return this->categoryArray[this->FindCategoryIndex(categoryName)];
}

//------------------------------------------------------------------------------
CategoryManager::Category& CategoryManager::CategoryByName(const zString& categoryName)
{
    z_assert(this->HasCategory(categoryName));
    // The reference points into categoryArray and is meant for use within the calling method,
    // while no categories are loaded or cleared.
    return this->categoryArray[this->FindCategoryIndex(categoryName)];
}

//------------------------------------------------------------------------------
//  The rows in memory come first, the database is asked only for rows not
//  loaded yet, and what it returns stays in the category's instance table:
//  a repeated search finds those rows in memory.
//------------------------------------------------------------------------------
zArray<CategoryManager::Entry> CategoryManager::FindMatchingInstances(const Attr::Attribute& attr, bool loadedOnly,
                                                                      bool firstMatchOnly)
{
    zArray<Entry> result;
    int mapIndex = this->attrCategoryMap.FindIndex(attr.GetAttrId());
    // An attribute recorded for no category ends the search here, also when the caller allows the
    // database to be asked.
    if (InvalidIndex == mapIndex)
    {
        return result;
    }
    // a copy: the database pass may record further categories for the attribute
    const zArray<int> categories = this->attrCategoryMap.ValueAtIndex(mapIndex);
    // Runs parallel to categories: foundRows[i] lists the rows found in memory for categories[i].
    zArray<zArray<int>> foundRows(categories.Size(), 16);

    for (int i = 0; i < categories.Size(); i++)
    {
        const Category& cat = this->categoryArray[categories[i]];
        z_assert(cat.HasInstanceDataset());
        Db2::ValueTable* values = cat.GetInstanceDataset()->GetValueTable();
        z_assert(values->HasColumn(attr.GetAttrId()));
        zArray<int> rows = values->FindRowIndicesByAttr(attr, firstMatchOnly);
        for (int r = 0; r < rows.Size(); r++)
        {
            result.Append(Entry(cat.GetName(), values, rows[r]));
            if (firstMatchOnly)
            {
                // Leaving foundRows incomplete does no harm here, as only the database pass reads
                // it.
                return result;
            }
        }
        // Appended even when nothing was found; a skipped category would shift the lists after it
        // to the wrong category.
        foundRows.Append(rows);
    }

    // Starts only after every listed category was searched in memory. With firstMatchOnly a loaded
    // row of the last category therefore wins over an unloaded row of the first one.
    if (!loadedOnly)
    {
        for (int i = 0; i < categories.Size(); i++)
        {
            this->QueryDatabaseRows(categories[i], attr, foundRows[i], result, firstMatchOnly);
            // With firstMatchOnly the result is still empty when this pass begins, so an entry in
            // it can only come from the query just made.
            if (firstMatchOnly && !result.IsEmpty())
            {
                return result;
            }
        }
    }
    return result;
}

//------------------------------------------------------------------------------
//  The query leaves out the rows found in memory by their "Guid", one bound
//  value each. Past MaxBoundGuids found rows one statement could not carry
//  the list, so the query then asks for every matching row and the loaded
//  ones are left out here. Either way a row already in memory (also one whose
//  value was changed there and no longer matches) is never appended a second
//  time: its guid is checked against every loaded row before it is taken.
//------------------------------------------------------------------------------
void CategoryManager::QueryDatabaseRows(int categoryIndex, const Attr::Attribute& attr, const zArray<int>& foundRows,
                                        zArray<Entry>& result, bool firstMatchOnly)
{
    const Category& cat = this->categoryArray[categoryIndex];
    z_assert(cat.HasInstanceDataset());
    Db2::Dataset* dataset = cat.GetInstanceDataset();
    Db2::ValueTable* values = dataset->GetValueTable();
    z_assert(values->HasColumn(attr.GetAttrId()));
    Db2::Table* table = dataset->GetTable();
    // A column that AddCategoryAttr made and no commit has stored yet is not in the file, and a
    // column may also exist in the value table alone. The database cannot be asked for either, so
    // the rows in memory are the whole answer. HasColumn is tested first because GetColumn is
    // meant for a column that exists.
    if (!table->HasColumn(attr.GetAttrId()) || !table->GetColumn(attr.GetAttrId()).IsCommitted())
    {
        return;
    }
    const bool hasGuids = values->HasColumn(Attr::Guid);
    // The -1 is never used as a column: each use of guidCol and of queriedGuidCol stands behind
    // hasGuids.
    const int guidCol = hasGuids ? values->GetColumnIndex(Attr::Guid) : -1;

    Ptr<Db2::Dataset> query = table->CreateDataset();
    query->AddAllTableColumns();
    Db2::FilterSet* filter = query->GetFilter();
    filter->Clear();
    // The filter names the attribute and no level. Matching rows of other levels are found too and
    // stay in this category's instance table.
    filter->AddEqualCheck(attr);
    // For two found rows with guids g1 and g2 the condition becomes: attribute equal AND NOT (guid
    // = g1 OR guid = g2). The block makes the NOT cover the whole chain. Without found rows the
    // part is left out, so no empty block arises.
    if (hasGuids && !foundRows.IsEmpty() && (foundRows.Size() <= MaxBoundGuids))
    {
        filter->And();
        filter->Not();
        filter->BeginBlock();
        for (int i = 0; i < foundRows.Size(); i++)
        {
            if (i > 0)
            {
                filter->Or();
            }
            filter->AddEqualCheck(Attr::Attribute(Attr::Guid, values->GetGuid(guidCol, foundRows[i])));
        }
        filter->EndBlock();
    }
    query->PerformQuery(false);
    Db2::ValueTable* queried = query->GetValueTable();
    if (0 == queried->GetNumRows())
    {
        return;
    }

    zArray<zGuid> loadedGuids;
    if (hasGuids)
    {
        loadedGuids.Reinitialize(values->GetNumRows(), 16);
        for (int row = 0; row < values->GetNumRows(); row++)
        {
            loadedGuids.Append(values->GetGuid(guidCol, row));
        }
        // BinarySearchIndex below needs the guids sorted; sorting once keeps the check of each
        // queried row cheap.
        loadedGuids.Sort();
    }

    // appended as a query appends: neither new nor modified, so a commit does not write them back
    const int queriedGuidCol = hasGuids ? queried->GetColumnIndex(Attr::Guid) : -1;
    // The previous setting is kept and put back at the end, so a table that was not tracking does
    // not start to.
    const bool track = values->GetTrackModifications();
    values->SetTrackModifications(false);
    for (int row = 0; row < queried->GetNumRows(); row++)
    {
        if (hasGuids && (InvalidIndex != loadedGuids.BinarySearchIndex(queried->GetGuid(queriedGuidCol, row))))
        {
            continue;
        }
        // With false no columns are added to the instance table, so the attribute map stays right
        // without an update.
        int newRow = values->CopyExtRow(queried, row, false);
        result.Append(Entry(cat.GetName(), values, newRow));
        if (firstMatchOnly)
        {
            // Leaves only the loop and not the method, so that the tracking setting is still
            // restored below.
            break;
        }
    }
    values->SetTrackModifications(track);
}

//------------------------------------------------------------------------------
//  Rows
//------------------------------------------------------------------------------
CategoryManager::Entry CategoryManager::CreateInstance(const zString& categoryName, const zString& templateId,
                                                       const zString& targetCategory)
{
    z_assert(categoryName.IsValid());
    z_assert(templateId.IsValid());
    z_assert(targetCategory.IsValid());
    // The template is looked up in one category and the new row is made in another, which may be
    // the same. The source needs a template dataset and the target an instance dataset; neither
    // needs both.
    Category& srcCat = this->CategoryByName(categoryName);
    Category& dstCat = this->CategoryByName(targetCategory);
    z_assert(srcCat.HasTemplateDataset());
    z_assert(dstCat.HasInstanceDataset());
    Db2::ValueTable* templValues = srcCat.GetTemplateDataset()->GetValueTable();
    z_assert(templValues->HasColumn(Attr::Id));

    // Stops at the first match, so ids are expected to be unique within a template table.
    zArray<int> rows = templValues->FindRowIndicesByAttr(Attr::Attribute(Attr::Id, templateId), true);
    if (rows.IsEmpty())
    {
        FatalError("CategoryManager::CreateInstance(): template id '%s' not found in category '%s'!\n",
                   templateId.Get(), categoryName.Get());
    }
    Db2::ValueTable* dstValues = dstCat.GetInstanceDataset()->GetValueTable();
    // Copies without creating columns: the target's column set does not change, and unlike the
    // variant with createMissingColumns nothing has to be recorded in the attribute map.
    int newRow = dstValues->CopyExtRow(templValues, rows[0], false);
    return Entry(targetCategory, dstValues, newRow);
}

//------------------------------------------------------------------------------
CategoryManager::Entry CategoryManager::CreateInstance(const zString& categoryName, const zString& templateId)
{
    z_assert(categoryName.IsValid());
    z_assert(templateId.IsValid());
    // The category is source and target at once, so here it must have both a template and an
    // instance dataset.
    return this->CreateInstance(categoryName, templateId, categoryName);
}

//------------------------------------------------------------------------------
CategoryManager::Entry CategoryManager::CreateInstance(const Entry& source)
{
    z_assert(source.IsValid());
    // Copies within the entry's own table and looks up no category, so it also works for rows of
    // the dummy table.
    int newRow = source.GetValues()->CopyRow(source.GetRowIndex());
    return Entry(source.GetCategory(), source.GetValues(), newRow);
}

//------------------------------------------------------------------------------
CategoryManager::Entry CategoryManager::CreateInstance(const Entry& source, const zString& targetCategory,
                                                       bool createMissingColumns)
{
    z_assert(source.IsValid());
    z_assert(targetCategory.IsValid());
    Category& dstCat = this->CategoryByName(targetCategory);
    z_assert(dstCat.HasInstanceDataset());
    Db2::ValueTable* dstValues = dstCat.GetInstanceDataset()->GetValueTable();
    int newRow = dstValues->CopyExtRow(source.GetValues(), source.GetRowIndex(), createMissingColumns);
    // The copy may have given the value table new columns. Without recording them
    // FindMatchingInstances would not look in this category for those attributes.
    if (createMissingColumns)
    {
        this->RecordAllColumns(this->FindCategoryIndex(targetCategory), dstValues);
    }
    return Entry(targetCategory, dstValues, newRow);
}

//------------------------------------------------------------------------------
CategoryManager::Entry CategoryManager::CreateInstanceFromAttrs(const zString& categoryName,
                                                                const zArray<Attr::Attribute>& attrs)
{
    z_assert(categoryName.IsValid());
    Category& cat = this->CategoryByName(categoryName);
    z_assert(cat.HasInstanceDataset());
    Db2::ValueTable* values = cat.GetInstanceDataset()->GetValueTable();
    int newRow = values->AddRow();
    for (int i = 0; i < attrs.Size(); i++)
    {
        // SetValue needs a column to write to. If attrs names an attribute twice, the column is
        // there the second time and the later value replaces the earlier one.
        if (!values->HasColumn(attrs[i].GetAttrId()))
        {
            values->AddColumn(attrs[i].GetAttrId(), true);
        }
        values->SetValue(attrs[i], newRow);
    }
    return Entry(categoryName, values, newRow);
}

//------------------------------------------------------------------------------
CategoryManager::Entry CategoryManager::CreateDummyInstance()
{
    // The table exists from OnActivate to OnDeactivate.
    z_assert(this->dummyTable.isvalid());
    int newRow = this->dummyTable->AddRow();
    // The row belongs to no category's dataset: searches do not see it and CommitChanges does not
    // write it.
    return Entry(Attr::Dummy_.GetName(), this->dummyTable, newRow);
}

//------------------------------------------------------------------------------
//  The deletion is written at once, not at the next save: a deleted object must
//  not come back from the file, also when the game is left without saving.
//------------------------------------------------------------------------------
void CategoryManager::DeleteInstance(const Entry& entry)
{
    z_assert(entry.IsValid());
    Attr::AttributeTable* values = entry.GetValues();
    // A row already marked is not deleted again, but the commit below still runs, so a deletion
    // marked elsewhere reaches the file as well.
    if (!values->IsRowDeleted(entry.GetRowIndex()))
    {
        values->DeleteRow(entry.GetRowIndex());
    }
    // Leaves out entries whose category has no instance table to commit, such as dummy rows. The
    // first test guards the second, which is only asked about a known category.
    if (this->HasCategory(entry.GetCategory()) && this->HasInstanceTable(entry.GetCategory()))
    {
        this->CategoryByName(entry.GetCategory()).GetInstanceDataset()->CommitDeletedRows();
    }
}

//------------------------------------------------------------------------------
void CategoryManager::SetInstanceEntity(const Entry& entry, Game::Entity* entity)
{
    z_assert(entry.IsValid());
    // Kept as the row's user data and not as an attribute value, so it takes no column.
    entry.GetValues()->SetRowUserData(entry.GetRowIndex(), entity);
}

//------------------------------------------------------------------------------
void CategoryManager::CommitChanges()
{
    for (int i = 0; i < this->categoryArray.Size(); i++)
    {
        Category& cat = this->categoryArray[i];
        if (cat.HasInstanceDataset())
        {
            cat.GetInstanceDataset()->CommitChanges(false);
        }
        // Templates are committed too, because AddCategoryAttr can add columns to their tables.
        if (cat.HasTemplateDataset())
        {
            cat.GetTemplateDataset()->CommitChanges(false);
        }
    }
}

//------------------------------------------------------------------------------
//  Columns added by properties
//------------------------------------------------------------------------------
void CategoryManager::BeginAddCategoryAttrs(const zString& categoryName)
{
    // Brackets cannot be nested, as there is only one curCategoryIndex. Between Begin and End the
    // level must not be loaded anew: LoadInstances replaces the dataset, and EndAddColumns would
    // then go to a value table that never had its BeginAddColumns.
    z_assert(!this->inBeginAddCategoryAttrs);
    z_assert(categoryName.IsValid());
    z_assert(this->HasCategory(categoryName));
    this->inBeginAddCategoryAttrs = true;
    this->curCategoryIndex = this->FindCategoryIndex(categoryName);
    Category& cat = this->categoryArray[this->curCategoryIndex];
    if (cat.HasTemplateDataset())
    {
        cat.GetTemplateDataset()->GetValueTable()->BeginAddColumns();
    }
    if (cat.HasInstanceDataset())
    {
        cat.GetInstanceDataset()->GetValueTable()->BeginAddColumns();
    }
}

//------------------------------------------------------------------------------
//  The column is added to the value table at once and to the database table as
//  not stored yet: it reaches the file with the next commit.
//------------------------------------------------------------------------------
void CategoryManager::AddCategoryAttr(const Attr::AttrId& attrId)
{
    z_assert(this->inBeginAddCategoryAttrs);
    Category& cat = this->categoryArray[this->curCategoryIndex];
    // A category may lack either dataset; its slot is then null and the loop passes over it.
    Db2::Dataset* datasets[2] = {cat.HasTemplateDataset() ? cat.GetTemplateDataset() : 0,
                                 cat.HasInstanceDataset() ? cat.GetInstanceDataset() : 0};
    for (Db2::Dataset* dataset : datasets)
    {
        if (0 != dataset)
        {
            Db2::ValueTable* values = dataset->GetValueTable();
            Db2::Table* table = dataset->GetTable();
            // The attribute must be new to both the value table and the database table, in
            // templates and instances alike. The caller has to leave out attributes the category
            // already has.
            z_assert(!values->HasColumn(attrId));
            z_assert(!table->HasColumn(attrId));
            values->AddColumn(attrId, true);
            table->AddColumn(Db2::Column(attrId, Db2::Column::Default));
        }
    }
    this->RecordAttrCategory(attrId, this->curCategoryIndex);
}

//------------------------------------------------------------------------------
void CategoryManager::EndAddCategoryAttrs()
{
    z_assert(this->inBeginAddCategoryAttrs);
    Category& cat = this->categoryArray[this->curCategoryIndex];
    // The same tests as in BeginAddCategoryAttrs, so each value table that was opened for new
    // columns is closed again.
    if (cat.HasTemplateDataset())
    {
        cat.GetTemplateDataset()->GetValueTable()->EndAddColumns();
    }
    if (cat.HasInstanceDataset())
    {
        cat.GetInstanceDataset()->GetValueTable()->EndAddColumns();
    }
    this->inBeginAddCategoryAttrs = false;
    // No category is current outside the bracket; AddCategoryAttr asserts the flag before it uses
    // the index.
    this->curCategoryIndex = -1;
}
}
