#pragma once
// The world of the character animation and item action tests: a recording console, and beings
// whose recording property notes, as "<being>: <what>", the animation and item actions and the
// graphics messages it receives, answering the graphics' question for a clip's length from a
// table. Items may carry graphics that show one graphics entity, or none.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actions/anim/doanimsetex.h"
#include "actions/character/changeanimstate.h"
#include "actions/character/doanimset.h"
#include "actions/character/dopickup.h"
#include "actions/character/doplugitem.h"
#include "actions/character/dotransfer.h"
#include "actions/character/setmoveblendingstate.h"
#include "attr/frameworkattributes.h"
#include "gameworld.h"
#include "graphics/entity.h"
#include "message/gfxaddattachment.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxsetanimation.h"
#include "properties/graphicsproperty.h"
#include "recordingconsole.h"
#include "story/actionreader.h"
#include "util/infolog.h"

namespace gametest
{
class AnimatedBeingProperty : public Game::Property
{
public:
    static AnimatedBeingProperty* Make(std::vector<std::string>* heard)
    {
        AnimatedBeingProperty* prop = new AnimatedBeingProperty;
        prop->heard = heard;
        prop->OnCreated();
        return prop;
    }
    const Foundation::Rtti* GetRtti() const override { return &Game::Property::RTTI; }
    // the move blending that the animation property keeps
    void SetupDefaultAttributes() override
    {
        Game::Property::SetupDefaultAttributes();
        this->GetEntity()->AddAttr(Attr::MoveStartBlending);
    }
    void SetupAcceptedMessages() override
    {
        for (const Message::Id* id :
             {&Actions::DoAnimSet::Id, &Actions::DoAnimSetEx::Id, &Actions::ChangeAnimState::Id, &Actions::DoTransfer::Id,
              &Actions::DoPickUp::Id, &Actions::DoPlugItem::Id, &Message::GfxSetAnimation::Id,
              &Message::GfxGetAnimationInfo::Id, &Message::GfxAddAttachment::Id})
        {
            this->RegisterMessage(*id);
        }
    }
    void HandleMessage(Message::Msg* msg) override
    {
        char line[256];
        if (msg->CheckId(Message::GfxGetAnimationInfo::Id))
        {
            auto* ask = static_cast<Message::GfxGetAnimationInfo*>(msg);
            auto it = this->durations.find(ask->GetAnimName().Get());
            if (it != this->durations.end())
            {
                ask->SetTime0(it->second);
            }
            return;
        }
        if (msg->CheckId(Actions::DoAnimSet::Id))
        {
            snprintf(line, sizeof(line), "DoAnimSet marker=%s",
                     static_cast<Actions::DoAnimSet*>(msg)->GetMarkerEntity()->GetString(Attr::Name).Get());
        }
        else if (msg->CheckId(Actions::DoAnimSetEx::Id))
        {
            auto* a = static_cast<Actions::DoAnimSetEx*>(msg);
            snprintf(line, sizeof(line),
                     "DoAnimSetEx object=%s id=%s state=%s loop=%d dist=%.2f goto=%d fast=%d turnto=%d movesmall=%d "
                     "movesmallfast=%d",
                     a->GetAnimSetObjEntity() ? a->GetAnimSetObjEntity()->GetString(Attr::Name).Get() : "-",
                     a->GetAnimScriptID().Get(), a->GetState().Get(), a->GetLoop(), a->GetDist(), a->GetGoto(),
                     a->GetFast(), a->GetTurnTo(), a->GetMoveSmall(), a->GetMoveSmallFast());
        }
        else if (msg->CheckId(Actions::ChangeAnimState::Id))
        {
            auto* a = static_cast<Actions::ChangeAnimState*>(msg);
            snprintf(line, sizeof(line), "ChangeAnimState state=%s new=%s", a->GetState().Get(), a->GetNewState().Get());
        }
        else if (msg->CheckId(Actions::DoTransfer::Id))
        {
            snprintf(line, sizeof(line), "DoTransfer exit=%s",
                     static_cast<Actions::DoTransfer*>(msg)->GetExitEntity()->GetString(Attr::Name).Get());
        }
        else if (msg->CheckId(Actions::DoPickUp::Id))
        {
            auto* a = static_cast<Actions::DoPickUp*>(msg);
            snprintf(line, sizeof(line), "DoPickUp item=%s by=%s", a->GetItemEntity()->GetString(Attr::Name).Get(),
                     a->GetWhoEntity()->GetString(Attr::Name).Get());
        }
        else if (msg->CheckId(Actions::DoPlugItem::Id))
        {
            auto* a = static_cast<Actions::DoPlugItem*>(msg);
            snprintf(line, sizeof(line), "DoPlugItem key=%s", a->GetAttachmentKey().Get());
        }
        else if (msg->CheckId(Message::GfxSetAnimation::Id))
        {
            auto* m = static_cast<Message::GfxSetAnimation*>(msg);
            snprintf(line, sizeof(line), "GfxSetAnimation base=%s overlay=%s duration=%.2f blend=%.2f",
                     m->GetBaseAnimation().Get(), m->GetOverlayAnimation().Get(), m->GetOverlayAnimDuration(),
                     m->GetFadeTime());
        }
        else
        {
            auto* m = static_cast<Message::GfxAddAttachment*>(msg);
            snprintf(line, sizeof(line), "GfxAddAttachment joint=%s resource=%s entity=%d replace=%d",
                     m->GetJointName().Get(), m->GetResName().Get(), m->GetGraphicsEntity().isvalid(),
                     m->GetReplace());
        }
        this->heard->push_back(std::string(this->GetEntity()->GetString(Attr::Name).Get()) + ": " + line);
    }

    std::vector<std::string>* heard = nullptr;
    // clip lengths the being's graphics give; a clip not listed is not answered
    std::map<std::string, double> durations;
};

// an item's graphics that show one graphics entity, made without a graphics level
class OneEntityGraphicsProperty : public Properties::GraphicsProperty
{
public:
    static OneEntityGraphicsProperty* Make()
    {
        OneEntityGraphicsProperty* prop = new OneEntityGraphicsProperty;
        prop->OnCreated();
        return prop;
    }
    const Foundation::Rtti* GetRtti() const override { return &Properties::GraphicsProperty::RTTI; }
    void SetupGraphicsEntity() override { this->graphicsEntities.Append(Graphics::Entity::Create()); }
};

class AnimWorldTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        this->console = new RecordingConsole;
        // graphics entities carry render variables; the tree releases the server with the kernel
        this->ks->New("zvariableserver", "/sys/servers/variable");
    }
    // the animation markers' category: its own instance table with the three names
    void AddTables(std::vector<std::string>& statements) override
    {
        statements.push_back("INSERT INTO _Categories VALUES ('AnimationsMarker', 0, 0, '', '_Instance_AnimationsMarker')");
        statements.push_back("CREATE TABLE '_Instance_AnimationsMarker' ( \"Guid\" BLOB PRIMARY KEY ON CONFLICT REPLACE,"
                             "\"_Level\" TEXT,\"Name\" TEXT,\"StartMarkerName\" TEXT,\"StopMarkerName\" TEXT,"
                             "\"AnimName\" TEXT)");
    }
    void TearDown() override
    {
        this->console = 0;
        GameWorldTest::TearDown();
    }

    // a named being with the recording property
    Ptr<Game::Entity> Being(const char* name)
    {
        AnimatedBeingProperty* prop = AnimatedBeingProperty::Make(&this->heard);
        this->props[name] = prop;
        return this->Named(name, {prop});
    }
    // an attached live entity of the category with a GUID of its own, its row in the table of
    // the category "table" holding the name and the attributes, with the properties
    Ptr<Game::Entity> Make(const char* name, const char* category, const zArray<Attr::Attribute>& attrs,
                           const std::vector<Game::Property*>& props = {}, const char* table = "Item")
    {
        zGuid guid;
        guid.Generate();
        zArray<Attr::Attribute> all;
        all.Append(Attr::Attribute(Attr::Guid, guid));
        all.Append(Attr::Attribute(Attr::Name, zString(name)));
        all.AppendArray(attrs);
        Managers::CategoryManager::Entry entry = this->categoryManager->CreateInstanceFromAttrs(table, all);
        Ptr<Game::Entity> entity = entityworld::CreateBareEntity(category, entry.GetValues(), entry.GetRowIndex(),
                                                                 Game::Entity::LivePool);
        for (Game::Property* prop : props)
        {
            entity->AttachProperty(prop);
        }
        this->entityManager->AttachEntity(entity);
        return entity;
    }
    // an animation marker of the category (its row in that category's table) with the three
    // names it prepares
    Ptr<Game::Entity> Marker(const char* name, const char* category = "AnimationsMarker")
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::StartMarkerName, zString(name) + "_Start"));
        attrs.Append(Attr::Attribute(Attr::StopMarkerName, zString(name) + "_Stop"));
        attrs.Append(Attr::Attribute(Attr::AnimName, zString("PickUp")));
        return this->Make(name, category, attrs, {}, category);
    }
    // an animation marker without them (its row is in a table that lacks them)
    Ptr<Game::Entity> BareMarker(const char* name)
    {
        return this->Make(name, "AnimationsMarker", zArray<Attr::Attribute>(), {}, "Marker");
    }
    // an item with the graphics property (which finds its "Graphics" empty)
    Ptr<Game::Entity> ItemWithGraphics(const char* name, Properties::GraphicsProperty* graphics)
    {
        zArray<Attr::Attribute> attrs;
        attrs.Append(Attr::Attribute(Attr::Graphics, zString()));
        return this->Make(name, "Item", attrs, {graphics});
    }

    // the tokens an action writes after the framework part (class name, entity, duration)
    static std::string OwnTokens(Actions::Action* action)
    {
        Story::ActionReader writer;
        action->Write(writer);
        const std::string text = writer.GetText().Get();
        size_t at = 0;
        for (int i = 0; i < 3; i++)
        {
            at = text.find(';', at) + 1;
        }
        return text.substr(at);
    }
    // the lines of a validation report
    static std::vector<std::string> Lines(Util::InfoLog* log)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < log->GetLines().Size(); i++)
        {
            lines.push_back(log->GetLines()[i].Get());
        }
        return lines;
    }

    std::vector<std::string> heard;
    std::map<std::string, AnimatedBeingProperty*> props;   // by being name
    Ptr<RecordingConsole> console;
};
}
