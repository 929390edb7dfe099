/*
 * Ties scripts to the actions that messages bring to an entity: a condition tells whether an
 * action is allowed, other scripts run when it happens, and limited scripts run for a number of
 * charges. OnLoad fills the dictionaries from the entity's attributes and the preset table, keyed
 * by the action's full class name, and the message handlers look up the carried action under that
 * name. While a condition or the scripts run, a hook action's user and target stand in the
 * behaviour script manager, and the earlier pair is put back afterwards. Limited scripts change
 * during play, so they are written back to the entity as text after a run or an attachment.
 */
#include "properties/behaviour/scriptproperty.h"

#include "actions/script/attachactionscript.h"
#include "actions/script/scripthookaction.h"
#include "actions/sequenceaction.h"
#include "actions/vekaction.h"
#include "attr/frameworkattributes.h"
#include "db2/database.h"
#include "db2/reader.h"
#include "db2/server.h"
#include "foundation/factory.h"
#include "game/entity.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "managers/behaviour/behaviourscriptmanager.h"
#include "msg/script/canaction.h"
#include "msg/script/evalcanaction.h"
#include "msg/script/executeonaction.h"
#include "msg/script/onaction.h"

FOUNDATION_IMPLEMENT_CLASS(Properties::ScriptProperty, "Properties::ScriptProperty", Game::Property);

namespace Attr
{
// ScriptPreset, ScriptOverride and LimitedScript sit on the entity, as SetupDefaultAttributes adds
// them. The four Preset attributes below them are columns of the preset table and are read through
// the database reader in OnLoad.
const StringAttributeDefinition ScriptPreset("ScriptPreset", ReadOnly, zString());
const StringAttributeDefinition ScriptOverride("ScriptOverride", ReadOnly, zString());
const StringAttributeDefinition LimitedScript("LimitedScript", ReadOnly, zString());
const StringAttributeDefinition PresetName("PresetName", ReadOnly, zString());
const StringAttributeDefinition PresetActionName("PresetActionName", ReadOnly, zString());
const StringAttributeDefinition PresetType("PresetType", ReadOnly, zString());
const StringAttributeDefinition PresetScriptName("PresetScriptName", ReadOnly, zString());
}

namespace Properties
{
namespace
{
const char* const PresetTable = "_VEK_Preset";

// the class name of the carried action, empty for none
zString ActionClassOf(Actions::Action* action)
{
    // The name comes from the object's run-time type, the same source ResolveActionClass returns,
    // so that lookups match the stored keys.
    return action ? action->GetRtti()->GetName() : zString();
}

// the hook entities of the behaviour script manager, put back when this goes
class SavedHookEntities
{
public:
    // Must be constructed before SetHookEntities is called, or it would save the new pair instead
    // of the old one. The Ptr members hold both entities, so they are still there to be put back
    // even if a script removes them from the world.
    SavedHookEntities() :
        scripts(Managers::BehaviourScriptManager::HasInstance() ? Managers::BehaviourScriptManager::Instance() : 0)
    {
        if (this->scripts)
        {
            this->user = this->scripts->GetUserEntity();
            this->target = this->scripts->GetTargetEntity();
        }
    }
    ~SavedHookEntities()
    {
        if (this->scripts)
        {
            // Runs at the end of the caller's scope, after the condition or the last script. A
            // user or target that was null before is put back as null.
            this->scripts->SetUserEntity(this->user.get_unsafe());
            this->scripts->SetTargetEntity(this->target.get_unsafe());
        }
    }

private:
    Managers::BehaviourScriptManager* scripts;
    Ptr<Game::Entity> user;
    Ptr<Game::Entity> target;
};

// sets or replaces the key's value
template<class V> void Put(zDictionary<zString, V>& dict, const zString& key, const V& value)
{
    // The index operator is used for a key that is already there, Add for a new one. The old value
    // is replaced whole: where a class has "A,B", putting "C" leaves "C" alone.
    if (dict.Contains(key))
    {
        dict[key] = value;
    }
    else
    {
        dict.Add(key, value);
    }
}

// the comma-separated script names
zArray<zString> ScriptNames(const zString& names)
{
    // White space separates as well as commas, so "A, B" gives the two names "A" and "B" without a
    // blank in either.
    return names.Tokenize(", \t\n\r");
}
}

//------------------------------------------------------------------------------
ScriptProperty::ScriptProperty()
{
}

ScriptProperty::~ScriptProperty()
{
}

//------------------------------------------------------------------------------
void ScriptProperty::SetupAcceptedMessages()
{
    // Each id registered here has its branch in HandleMessage; a new message needs both.
    this->RegisterMessage(Message::OnAction::Id);
    this->RegisterMessage(Message::CanAction::Id);
    this->RegisterMessage(Message::EvalCanAction::Id);
    this->RegisterMessage(Message::ExecuteOnAction::Id);
    this->RegisterMessage(Actions::AttachActionScript::Id);
    this->RegisterMessage(Message::NewActionScript::Id);
    Game::Property::SetupAcceptedMessages();
}

void ScriptProperty::SetupDefaultAttributes()
{
    this->GetEntity()->AddAttr(Attr::ScriptPreset);
    this->GetEntity()->AddAttr(Attr::ScriptOverride);
    this->GetEntity()->AddAttr(Attr::LimitedScript);
    Game::Property::SetupDefaultAttributes();
}

//------------------------------------------------------------------------------
void ScriptProperty::HandleMessage(Message::Msg* msg)
{
    z_assert(msg);
    if (msg->CheckId(Message::OnAction::Id))
    {
        Message::OnAction* ask = static_cast<Message::OnAction*>(msg);
        ask->SetResult(this->HasOnActionScripts(ActionClassOf(ask->GetAction())));
    }
    else if (msg->CheckId(Message::CanAction::Id))
    {
        Message::CanAction* ask = static_cast<Message::CanAction*>(msg);
        ask->SetResult(this->HasCanActionScript(ActionClassOf(ask->GetAction())));
    }
    else if (msg->CheckId(Message::EvalCanAction::Id))
    {
        this->EvalCanAction(msg);
    }
    else if (msg->CheckId(Message::ExecuteOnAction::Id))
    {
        this->ExecuteOnAction(msg);
    }
    else if (msg->CheckId(Actions::AttachActionScript::Id))
    {
        this->AttachActionScript(msg);
    }
    else if (msg->CheckId(Message::NewActionScript::Id))
    {
        // the attached script becomes one of this entity's limited scripts
        Message::NewActionScript* attached = static_cast<Message::NewActionScript*>(msg);
        // In this message the script name field carries the action's class, filled from
        // GetCreatedOnType by the sender in AttachActionScript; the script's own name is inside
        // the record.
        const zString actionClass = ResolveActionClass(attached->GetScriptName(), false);
        const LimitedScriptRecord& record = attached->GetScript();
        // An unknown action class or a record without a sequence is dropped here, because
        // ExecuteOnAction calls the sequence without a null test of its own.
        if (actionClass.IsValid() && record.sequence.isvalid())
        {
            this->AppendLimitedScript(actionClass, record);
            this->WriteLimitedScripts();
        }
    }
    else
    {
        Game::Property::HandleMessage(msg);
    }
}

//------------------------------------------------------------------------------
bool ScriptProperty::HasOnActionScripts(const zString& actionClass) const
{
    // Looks at the keys and not at the charges. This is why ExecuteOnAction erases a class from
    // the limited scripts once its last record is gone.
    return this->onActionScripts.Contains(actionClass) || this->limitedScripts.Contains(actionClass);
}

bool ScriptProperty::HasCanActionScript(const zString& actionClass) const
{
    // OnLoad stores a key only together with a valid condition, so a key it has set means there is
    // something to evaluate.
    return this->canActionScripts.Contains(actionClass);
}

const zArray<ScriptProperty::LimitedScriptRecord>* ScriptProperty::GetLimitedScripts(const zString& actionClass) const
{
    // The pointer leads into the dictionary itself. Running or attaching scripts can change or
    // erase that list, so use it at once and do not keep it.
    const int index = this->limitedScripts.FindIndex(actionClass);
    return (-1 == index) ? 0 : &this->limitedScripts.ValueAtIndex(index);
}

//------------------------------------------------------------------------------
zString ScriptProperty::ResolveActionClass(const zString& name, bool gameActionOnly)
{
    zString className = name;
    // A short name gets the "Actions::" prefix, so "DoPickUp" becomes "Actions::DoPickUp"; a name
    // that already has "::" is taken as it stands.
    if (-1 == className.FindStringIndex("::", 0))
    {
        className = "Actions::";
        className.Append(name);
    }
    Foundation::Factory* factory = Foundation::Factory::Instance();
    // The empty name is tested on the argument, since className would by now hold the bare prefix.
    if (name.IsEmpty() || !factory->ClassExists(className))
    {
        LogPrintf("Properties::ScriptProperty: no action class '%s'; skipped\n", className.Get());
        return zString();
    }
    // An instance is made only to ask for its type, and is released on return. Limited scripts
    // accept any Actions::Action; presets and overrides pass gameActionOnly and need an
    // Actions::VekAction.
    Ptr<Foundation::RefCounted> object = factory->Create(className);
    if (!object.isvalid() || !object->IsA(Actions::Action::RTTI) ||
        (gameActionOnly && !object->IsA(Actions::VekAction::RTTI)))
    {
        LogPrintf("Properties::ScriptProperty: '%s' is not a game action; skipped\n", className.Get());
        return zString();
    }
    return object->GetRtti()->GetName();
}

//------------------------------------------------------------------------------
void ScriptProperty::SetHookEntities(Actions::Action* action)
{
    if (!action || !action->IsA(Actions::ScriptHookAction::RTTI) || !Managers::BehaviourScriptManager::HasInstance())
    {
        return;
    }
    Actions::ScriptHookAction* hook = static_cast<Actions::ScriptHookAction*>(action);
    // A hook action with neither entity leaves the current pair alone, so a script started from
    // another script still sees the outer user and target.
    if (!hook->HasUser() && !hook->HasTarget())
    {
        return;
    }
    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    // Both are cleared first so that the pair belongs to one action: a hook with a user but no
    // target leaves no target, not the one of an earlier action.
    scripts->ClearHookEntities();
    if (hook->HasUser())
    {
        scripts->SetUserEntity(hook->GetUser());
    }
    if (hook->HasTarget())
    {
        scripts->SetTargetEntity(hook->GetTarget());
    }
}

//------------------------------------------------------------------------------
//  An entity without a condition for the action gives no answer, so that it
//  does not veto what another property allows.
//------------------------------------------------------------------------------
void ScriptProperty::EvalCanAction(Message::Msg* msg)
{
    Message::EvalCanAction* ask = static_cast<Message::EvalCanAction*>(msg);
    Ptr<Actions::Action> action = ask->GetAction();
    const int index = this->canActionScripts.FindIndex(ActionClassOf(action));
    if (!action.isvalid() || (-1 == index))
    {
        LogPrintf("Properties::ScriptProperty: '%s' has no can-action script for '%s'\n",
                  this->GetEntity()->GetString(Attr::Name).Get(), ActionClassOf(action).Get());
        return;
    }
    Ptr<Conditions::Condition> condition = this->canActionScripts.ValueAtIndex(index);
    // The order matters: save the old pair, then set the action's own. The pair is put back when
    // this method returns, after Evaluate.
    SavedHookEntities saved;
    SetHookEntities(action);
    // The condition is built once in OnLoad and used for each question; it gets its entity before
    // AssertValid and Evaluate.
    condition->SetEntity(this->GetEntity());
    condition->AssertValid();
    ask->SetResult(condition->Evaluate());
}

//------------------------------------------------------------------------------
//  The scripts may remove this entity: it and its lists are held while they
//  run. Used-up records go before anything runs, and the attribute is
//  rewritten every time, so a saved game never brings them back.
//------------------------------------------------------------------------------
void ScriptProperty::ExecuteOnAction(Message::Msg* msg)
{
    Ptr<Actions::Action> action = static_cast<Message::ExecuteOnAction*>(msg)->GetAction();
    const zString actionClass = ActionClassOf(action);
    const int indexStatic = this->onActionScripts.FindIndex(actionClass);
    const int indexDyn = this->limitedScripts.FindIndex(actionClass);
    // One kind of script is enough to go on. From here on either index may be -1, so each is
    // tested again before its use.
    if (!action.isvalid() || ((-1 == indexStatic) && (-1 == indexDyn)))
    {
        LogPrintf("Properties::ScriptProperty: '%s' has no on-action script for '%s'\n",
                  this->GetEntity()->GetString(Attr::Name).Get(), actionClass.Get());
        return;
    }
    // The scripts are gathered in a list of their own before the first one runs. A script may
    // attach another limited script to this same entity and so change the dictionary; the newcomer
    // then waits for the next action. The preset and override scripts come first, the limited ones
    // after them.
    zArray<Ptr<Actions::Action>> toRun;
    if (-1 != indexStatic)
    {
        toRun = this->onActionScripts.ValueAtIndex(indexStatic);
    }
    if (-1 != indexDyn)
    {
        zArray<LimitedScriptRecord>& records = this->limitedScripts.ValueAtIndex(indexDyn);
        // The index moves on only when a record is kept: after Erase another record stands at the
        // same place and has to be looked at too.
        for (int i = 0; i < records.Size();)
        {
            if (0 == records[i].charges)
            {
                records.Erase(i);
                continue;
            }
            // A negative count is never lowered and so does not run out. A record with 2 charges
            // runs and drops to 1, runs again and drops to 0, and is erased without running the
            // third time.
            if (records[i].charges > 0)
            {
                records[i].charges--;
            }
            toRun.Append(records[i].sequence);
            i++;
        }
        if (records.IsEmpty())
        {
            // The records reference is dead after this line, as it pointed into the erased entry.
            this->limitedScripts.EraseAtIndex(indexDyn);
        }
        // Written before the scripts run, so a game saved by one of them already has the lowered
        // charges.
        this->WriteLimitedScripts();
    }
    Ptr<Game::Entity> self = this->GetEntity();
    SavedHookEntities saved;
    SetHookEntities(action);
    // The loop works on locals alone and touches no member of the property, since a script may
    // have removed the entity by then.
    for (int i = 0; i < toRun.Size(); i++)
    {
        toRun[i]->SetEntity(self);
        toRun[i]->AssertValid();
        toRun[i]->Execute();
    }
}

//------------------------------------------------------------------------------
//  The hook target's handlers may drop it: it is held while it hears.
//------------------------------------------------------------------------------
void ScriptProperty::AttachActionScript(Message::Msg* msg)
{
    Actions::AttachActionScript* attach = static_cast<Actions::AttachActionScript*>(msg);
    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    // For a script started by ExecuteOnAction this is the target that SetHookEntities took from
    // the hook action. The new script goes to that entity, not to the one handling this message.
    Ptr<Game::Entity> target = scripts->GetTargetEntity();
    if (!target.isvalid())
    {
        LogPrintf("Properties::ScriptProperty: '%s' attaches the script '%s' without a hook target; dropped\n",
                  this->GetEntity()->GetString(Attr::Name).Get(), attach->GetCreatedOnScript().Get());
        return;
    }
    if (!scripts->HasActionScript(attach->GetCreatedOnScript()))
    {
        LogPrintf("Properties::ScriptProperty: '%s' attaches the script '%s' the world does not have; dropped\n",
                  this->GetEntity()->GetString(Attr::Name).Get(), attach->GetCreatedOnScript().Get());
        return;
    }
    LimitedScriptRecord record;
    record.scriptName = attach->GetCreatedOnScript();
    record.target = attach->GetCreatedOnTarget();
    record.charges = attach->GetCreatedOnCharges();
    // The sequence is built once, here, and travels in the record; the receiver stores it and
    // executes the same object for each charge.
    record.sequence = scripts->CreateSequenceFromScripts(attach->GetCreatedOnScript()).get();
    Ptr<Message::NewActionScript> attached = Message::NewActionScript::Create();
    attached->SetScriptName(attach->GetCreatedOnType());
    attached->SetScript(record);
    // The target's own ScriptProperty takes this up in HandleMessage, where it appends the record
    // and rewrites the target's attribute.
    target->HandleMessage(attached);
    this->WriteLimitedScripts();
}

//------------------------------------------------------------------------------
bool ScriptProperty::AddLimitedScript(const zString& actionClass, const zString& script, const zString& target,
                                      int charges)
{
    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    // The script manager must exist here; OnLoad returns early without one. An unknown script name
    // adds no record and gives false.
    if (!scripts->HasActionScript(script))
    {
        LogPrintf("Properties::ScriptProperty: '%s' has a limited script '%s' the world does not have; skipped\n",
                  this->GetEntity()->GetString(Attr::Name).Get(), script.Get());
        return false;
    }
    LimitedScriptRecord record;
    record.scriptName = script;
    record.target = target;
    record.charges = charges;
    record.sequence = scripts->CreateSequenceFromScripts(script).get();
    // The LimitedScript attribute is not rewritten here. OnLoad has just read the entry from it; a
    // caller that adds a script during play has to call WriteLimitedScripts afterwards.
    this->AppendLimitedScript(actionClass, record);
    return true;
}

void ScriptProperty::AppendLimitedScript(const zString& actionClass, const LimitedScriptRecord& record)
{
    // The list must exist before the index operator is used on it. Records of one class pile up in
    // order of arrival, and one ExecuteOnAction runs each that has charges left.
    if (!this->limitedScripts.Contains(actionClass))
    {
        this->limitedScripts.Add(actionClass, zArray<LimitedScriptRecord>());
    }
    this->limitedScripts[actionClass].Append(record);
}

//------------------------------------------------------------------------------
zString ScriptProperty::LimitedScriptsToString() const
{
    zString text;
    for (int c = 0; c < this->limitedScripts.Size(); c++)
    {
        const zString& className = this->limitedScripts.KeyAtIndex(c);
        const int sep = className.FindStringIndex("::", 0);
        // For "Actions::DoPickUp" the separator is at 7 and the length is 17, so 8 characters from
        // position 9 are taken: "DoPickUp". ResolveActionClass puts the prefix back on loading.
        const zString shortName =
            (-1 == sep) ? className : className.ExtractRange(sep + 2, className.Length() - sep - 2);
        const zArray<LimitedScriptRecord>& records = this->limitedScripts.ValueAtIndex(c);
        for (int i = 0; i < records.Size(); i++)
        {
            text.Append(shortName);
            text.Append(":");
            text.Append(records[i].scriptName);
            text.Append(":");
            text.AppendInt(records[i].charges);
            // The target is left out when empty, which gives the three-part form OnLoad also
            // accepts. With 2 charges, script "S" and target "T" the entry reads
            // "DoPickUp:S:2:T;", without a target "DoPickUp:S:2;".
            if (records[i].target.IsValid())
            {
                text.Append(":");
                text.Append(records[i].target);
            }
            text.Append(";");
        }
    }
    return text;
}

void ScriptProperty::WriteLimitedScripts()
{
    this->GetEntity()->SetString(Attr::LimitedScript, this->LimitedScriptsToString());
}

//------------------------------------------------------------------------------
//  The world's designers write these texts: an entry that does not split as
//  it must is logged and skipped, the others still count.
//------------------------------------------------------------------------------
void ScriptProperty::OnLoad()
{
    Game::Property::OnLoad();
    Game::Entity* entity = this->GetEntity();
    const zString preset = entity->GetString(Attr::ScriptPreset);
    const zString overrides = entity->GetString(Attr::ScriptOverride);
    const zString limited = entity->GetString(Attr::LimitedScript);
    // An entity without script texts leaves before the test for the manager, so it loads without
    // one and logs nothing.
    if (preset.IsEmpty() && overrides.IsEmpty() && limited.IsEmpty())
    {
        return;
    }
    const zString& name = entity->GetString(Attr::Name);
    if (!Managers::BehaviourScriptManager::HasInstance())
    {
        LogPrintf("Properties::ScriptProperty: '%s' is loaded without a behaviour script manager; it has no "
                  "scripts\n",
                  name.Get());
        return;
    }
    // Names are collected first and loaded at the end, so that an override can replace a preset's
    // scripts before the replaced ones are ever loaded.
    zDictionary<zString, zString> canNames;
    zDictionary<zString, zString> onNames;

    Db2::Database* db = Db2::Server::HasInstance() ? Db2::Server::Instance()->GetDatabase() : 0;
    if (preset.IsValid() && db && db->HasTable(PresetTable))
    {
        Ptr<Db2::Reader> reader = Db2::Reader::Create();
        reader->SetTableName(PresetTable);
        reader->AddFilterAttribute(Attr::Attribute(Attr::PresetName, preset));
        if (reader->Open())
        {
            for (int row = 0; row < reader->GetNumRows(); row++)
            {
                reader->SetToRow(row);
                const zString actionClass = ResolveActionClass(reader->GetString(Attr::PresetActionName), true);
                const zString& type = reader->GetString(Attr::PresetType);
                if (actionClass.IsEmpty())
                {
                    continue;
                }
                if (type == "CanAction")
                {
                    // A later row for the same action and type replaces the earlier one; the two
                    // are not joined.
                    Put(canNames, actionClass, reader->GetString(Attr::PresetScriptName));
                }
                else if (type == "OnAction")
                {
                    Put(onNames, actionClass, reader->GetString(Attr::PresetScriptName));
                }
            }
        }
        reader->Close();
    }
    else if (preset.IsValid())
    {
        LogPrintf("Properties::ScriptProperty: '%s' names the preset '%s' but the world has no '%s'\n", name.Get(),
                  preset.Get(), PresetTable);
    }

    // Must come after the preset, since Put lets the last writer win. "on:DoPickUp:A,B" sets the
    // on-action scripts of Actions::DoPickUp to A and B and drops what the preset named for them.
    const zArray<zString> overrideEntries = overrides.Tokenize(";");
    for (int i = 0; i < overrideEntries.Size(); i++)
    {
        zString entry = overrideEntries[i];
        entry.Trim(" \t\r\n");
        if (entry.IsEmpty())
        {
            continue;
        }
        const zArray<zString> parts = entry.Tokenize(":");
        if (3 != parts.Size())
        {
            LogPrintf("Properties::ScriptProperty: '%s' has the script override '%s', not 'type:action:scripts'; "
                      "skipped\n",
                      name.Get(), entry.Get());
            continue;
        }
        const zString actionClass = ResolveActionClass(parts[1], true);
        if (actionClass.IsEmpty())
        {
            continue;
        }
        if (parts[0] == "on")
        {
            Put(onNames, actionClass, parts[2]);
        }
        else if (parts[0] == "can")
        {
            Put(canNames, actionClass, parts[2]);
        }
    }

    const zArray<zString> limitedEntries = limited.Tokenize(";");
    for (int i = 0; i < limitedEntries.Size(); i++)
    {
        zString entry = limitedEntries[i];
        entry.Trim(" \t\r\n");
        if (entry.IsEmpty())
        {
            continue;
        }
        zArray<zString> parts = entry.Tokenize(":");
        // Three parts mean no target, four include one. This is the format LimitedScriptsToString
        // writes, so a change to either side needs the other changed too.
        if ((parts.Size() < 3) || (parts.Size() > 4))
        {
            LogPrintf("Properties::ScriptProperty: '%s' has the limited script '%s', not "
                      "'action:script:charges[:target]'; skipped\n",
                      name.Get(), entry.Get());
            continue;
        }
        // Trim has cleaned only the ends of the entry. A line break between the action's name and
        // its colon is still there and would keep the class from being found.
        parts[0].Substitute("\n", "");
        const zString actionClass = ResolveActionClass(parts[0], false);
        if (actionClass.IsEmpty())
        {
            continue;
        }
        // Unlike the names above, limited scripts are built at once and appended, so several
        // entries for one action are all kept.
        this->AddLimitedScript(actionClass, parts[1], (4 == parts.Size()) ? parts[3] : zString(), parts[2].AsInt());
    }

    Managers::BehaviourScriptManager* scripts = Managers::BehaviourScriptManager::Instance();
    for (int i = 0; i < canNames.Size(); i++)
    {
        // The names become one condition for the action. If none comes back, no key is stored and
        // EvalCanAction gives no answer for that action.
        Ptr<Conditions::Condition> condition =
            scripts->LoadConditionScripts(ScriptNames(canNames.ValueAtIndex(i)), false);
        if (condition.isvalid())
        {
            Put(this->canActionScripts, canNames.KeyAtIndex(i), condition);
        }
    }
    for (int i = 0; i < onNames.Size(); i++)
    {
        const zArray<Ptr<Actions::Action>> lists = scripts->LoadActionScripts(ScriptNames(onNames.ValueAtIndex(i)));
        // An empty list is not stored, or HasOnActionScripts would say yes for an action with
        // nothing to run.
        if (!lists.IsEmpty())
        {
            Put(this->onActionScripts, onNames.KeyAtIndex(i), lists);
        }
    }
}
}
