#include "managers/behaviour/behaviourscriptmanager.h"

#include "actions/actionlist.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/scripttemplatemanager.h"

FOUNDATION_IMPLEMENT_CLASS(Managers::BehaviourScriptManager, "Managers::BehaviourScriptManager", Game::Manager);

namespace Attr
{
const StringAttributeDefinition ScriptName("ScriptName", ReadOnly, zString());
const GuidAttributeDefinition StatementRef("StatementRef", ReadOnly, zGuid());
const GuidAttributeDefinition StatementBlock("StatementBlock", ReadOnly, zGuid());
const GuidAttributeDefinition StatementBlockGUID("StatementBlockGUID", ReadOnly, zGuid());
const GuidAttributeDefinition StatementGUID("StatementGUID", ReadOnly, zGuid());
const StringAttributeDefinition StatementContent("StatementContent", ReadOnly, zString());
const StringAttributeDefinition StatementType("StatementType", ReadOnly, zString());
}

namespace Managers
{
namespace
{
const char* const ActionScriptsTable = "_Scripts_ActionScripts";
const char* const StatementsTable = "_Scripts_Statements";
// deeper than any script a designer writes; only a loop of statements gets here
const int MaxStatementDepth = 32;

bool WorldHasTable(const char* name)
{
    return Db2::Server::HasInstance() && Db2::Server::Instance()->GetDatabase() &&
           Db2::Server::Instance()->GetDatabase()->HasTable(name);
}
}

BehaviourScriptManager* BehaviourScriptManager::Singleton = 0;

//------------------------------------------------------------------------------
BehaviourScriptManager::BehaviourScriptManager()
{
    z_assert(0 == Singleton);
    Singleton = this;
}

BehaviourScriptManager::~BehaviourScriptManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

BehaviourScriptManager* BehaviourScriptManager::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

bool BehaviourScriptManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void BehaviourScriptManager::OnActivate()
{
    Game::Manager::OnActivate();
    this->onScripts.Clear();
    if (WorldHasTable(StatementsTable) && ScriptTemplateManager::HasInstance())
    {
        ScriptTemplateManager::Instance()->AddTable(StatementsTable, Attr::StatementBlockGUID);
    }
    if (!WorldHasTable(ActionScriptsTable))
    {
        return;
    }
    this->onScriptDBReader = Db2::Reader::Create();
    this->onScriptDBReader->SetTableName(ActionScriptsTable);
    if (!this->onScriptDBReader->Open())
    {
        LogPrintf("Managers::ScriptManager: the table '%s' cannot be read; no action scripts\n", ActionScriptsTable);
        this->onScriptDBReader = nullptr;
        return;
    }
    for (int row = 0; row < this->onScriptDBReader->GetNumRows(); row++)
    {
        this->onScriptDBReader->SetToRow(row);
        this->onScripts.Add(this->onScriptDBReader->GetString(Attr::ScriptName), row);
    }
}

void BehaviourScriptManager::OnDeactivate()
{
    if (this->onScriptDBReader.isvalid())
    {
        this->onScriptDBReader->Close();
        this->onScriptDBReader = nullptr;
    }
    this->onScripts.Clear();
    this->hookUser = nullptr;
    this->hookTarget = nullptr;
    Game::Manager::OnDeactivate();
}

//------------------------------------------------------------------------------
bool BehaviourScriptManager::HasActionScript(const zString& name) const
{
    return this->onScripts.Contains(name);
}

zArray<Ptr<Actions::Action>> BehaviourScriptManager::LoadActionScripts(const zArray<zString>& names)
{
    zArray<Ptr<Actions::Action>> actions;
    for (int i = 0; i < names.Size(); i++)
    {
        if (!this->onScripts.Contains(names[i]))
        {
            LogPrintf("Managers::ScriptManager: no action script named '%s'\n", names[i].Get());
            continue;
        }
        this->onScriptDBReader->SetToRow(this->onScripts[names[i]]);
        const zGuid block = this->onScriptDBReader->GetGuid(Attr::StatementBlock);
        const zGuid start = this->onScriptDBReader->GetGuid(Attr::StatementRef);
        Ptr<Actions::Action> action = this->BuildStatement(block, start, 0);
        if (action.isvalid())
        {
            actions.Append(action);
        }
    }
    return actions;
}

//------------------------------------------------------------------------------
Ptr<Actions::Action> BehaviourScriptManager::BuildStatement(const zGuid& block, const zGuid& statement, int depth)
{
    ScriptTemplateManager* templates = ScriptTemplateManager::HasInstance() ? ScriptTemplateManager::Instance() : 0;
    if (depth > MaxStatementDepth || !templates || !templates->HasTable(StatementsTable) ||
        !templates->HasBlock(StatementsTable, block))
    {
        LogPrintf("Managers::ScriptManager: statement %s of block %s cannot be built\n", statement.AsString().Get(),
                  block.AsString().Get());
        return nullptr;
    }
    const zArray<int>& rows = templates->GetBlock(StatementsTable, block);
    Db2::Reader* reader = templates->GetReader(StatementsTable);
    for (int i = 0; i < rows.Size(); i++)
    {
        reader->SetToRow(rows[i]);
        if (reader->GetGuid(Attr::StatementGUID) != statement)
        {
            continue;
        }
        // copied: building the children moves the shared reader
        const zString content = reader->GetString(Attr::StatementContent);
        const zString type = reader->GetString(Attr::StatementType);
        Ptr<Actions::ActionList> list = Actions::ActionList::Create();
        if (type == "Action")
        {
            list->SetActions(Actions::Action::CreateActionListFromString(content));
            return list.get_unsafe();
        }
        if (type == "If" || type == "Condition")
        {
            LogPrintf("Managers::ScriptManager: statement %s of type '%s' is not supported yet; left out\n",
                      statement.AsString().Get(), type.Get());
            return nullptr;
        }
        zArray<Ptr<Actions::Action>> children;
        const zArray<zString> guids = content.Tokenize(";");
        for (int g = 0; g < guids.Size(); g++)
        {
            if (!zGuid::IsGuidString(guids[g]))
            {
                LogPrintf("Managers::ScriptManager: '%s' in statement %s is no GUID; left out\n", guids[g].Get(),
                          statement.AsString().Get());
                continue;
            }
            Ptr<Actions::Action> child = this->BuildStatement(block, zGuid::FromString(guids[g]), depth + 1);
            if (child.isvalid())
            {
                children.Append(child);
            }
        }
        list->SetActions(children);
        return list.get_unsafe();
    }
    LogPrintf("Managers::ScriptManager: statement %s not found in block %s\n", statement.AsString().Get(),
              block.AsString().Get());
    return nullptr;
}
}
