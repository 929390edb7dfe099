// The actor graphics property over characters made in code: the character entity of the row's
// "Graphics", "AnimSet" and "CharacterSet", animation requests and what is asked of it, skins,
// attachments, and the animation events of each rendered frame.
#include "properties/actorgraphicsproperty.h"
#include "properties/entitylogname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actorworld.h"
#include "attr/frameworkattributes.h"
#include "character/zcharacter2.h"
#include "character/zskinanimator.h"
#include "anim2/zanimclipscheduler.h"
#include "file/zfileserver2.h"
#include "graphics/animtable.h"
#include "graphics/charentity.h"
#include "graphics/serverlink.h"
#include "message/gfxaddattachment.h"
#include "message/gfxaddskin.h"
#include "message/gfxanimationhotspottriggered.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxgetattachmententities.h"
#include "message/gfxgethotspottime.h"
#include "message/gfxgetjointmatrix.h"
#include "message/gfxremskin.h"
#include "message/gfxsetanimation.h"
#include "message/updatetransform.h"
#include "pelluvia/graphics/animtablefixture.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "zax2/zax2writer.h"

namespace actorgraphicstest
{
// counts the animation-event messages its entity handles and keeps their events' count
class HotspotCounter : public Message::Port
{
    FOUNDATION_DECLARE_CLASS(HotspotCounter);

public:
    void SetupAcceptedMessages() override
    {
        // The cast in HandleMessage relies on this being the one Id the port accepts. If a second
        // message is registered here, HandleMessage has to look at the Id before it casts.
        this->RegisterMessage(Message::GfxAnimationHotspotTriggered::Id);
    }
    void HandleMessage(Message::Msg* msg) override
    {
        // Messages and events are counted apart, so a message that carries no events still shows
        // in the first count.
        this->messages++;
        this->events += static_cast<Message::GfxAnimationHotspotTriggered*>(msg)->GetEvents().Size();
    }
    int messages = 0;
    int events = 0;
};
}
FOUNDATION_IMPLEMENT_CLASS(actorgraphicstest::HotspotCounter, "actorgraphicstest::HotspotCounter", Message::Port);

namespace
{
using actorgraphicstest::HotspotCounter;
using Properties::ActorGraphicsProperty;

// Characters "people/hero" (one joint "root"; clips idle_a, walk, pose of the animation table
// fixture's rig) and "people/dresser" (the same with the skins "coat" and "hat"); the mapping
// "Hero" plays Idle as idle_a, Gehen as walk, Laufen as pose.
class ActorGraphicsTest : public propertytest::ActorWorldTest
{
protected:
    // After the base set-up this writes the objects that the tests name in their rows. They have
    // to exist before Actor is called, since the character is made from the resource name.
    void SetUp() override
    {
        propertytest::ActorWorldTest::SetUp();
        const std::string animFile = this->WriteHero();
        // Each "sel" enters the node just made and each "sel .." leaves it, so coat and hat become
        // siblings under char. Without the "sel .." after the coat, the hat would end up inside
        // it. The rig script begins while char is selected and uses the hero's animation file.
        this->WriteObject("people/dresser",
                          "new zcharacter3node char\nsel char\n"
                          "new ztransformnode coat\nsel coat\n.setlocalbox 0 1 0 0.5 0.5 0.5\nsel ..\n"
                          "new ztransformnode hat\nsel hat\n.setlocalbox 0 2 0 0.2 0.2 0.2\nsel ..\n" +
                              graphicstest::RigScript(animFile, {"idle_a", "walk"}, "zcharacter3skinanimator") +
                              "sel ..\n");
        // A plain box with no character in it: it serves as an attachment and as a resource that
        // loads but cannot be animated.
        this->WriteBox("items/oilcan", vector3(0, 0, 0), vector3(0.1f, 0.1f, 0.1f));
    }
    // a character row of the resource with the mapping and skin set
    Game::Entity* Actor(const char* resource, const char* animSet = "Hero", const char* characterSet = "",
                        std::initializer_list<const char*> properties = {"ActorGraphicsProperty"})
    {
        // The qualifier is needed: this Actor hides the one of the base class, and an unqualified
        // call would call itself without end.
        return propertytest::ActorWorldTest::Actor(resource, animSet, characterSet, properties);
    }
    static Graphics::CharEntity* CharOf(Game::Entity* entity)
    {
        // Neither the lookup nor the cast is checked, so the entity must have been made with
        // ActorGraphicsProperty. The caller gets a plain pointer and needs a Ptr of its own to
        // look at the character after the entity is removed.
        return static_cast<ActorGraphicsProperty*>(entity->FindProperty(ActorGraphicsProperty::RTTI))->GetCharEntity();
    }
    static void SetAnimation(Game::Entity* entity, const char* base, const char* overlay = "")
    {
        Ptr<Message::GfxSetAnimation> msg = Message::GfxSetAnimation::Create();
        msg->SetBaseAnimation(base);
        // The overlay is set even when the caller gives none. The request then carries an empty
        // name, and Active reads an empty overlay afterwards.
        msg->SetOverlayAnimation(overlay);
        entity->HandleMessage(msg);
    }
    // the active base animation (base set) or overlay animation
    static std::string Active(Game::Entity* entity, bool base)
    {
        Ptr<Message::GfxGetActiveAnimation> ask = Message::GfxGetActiveAnimation::Create();
        // The flag picks the slot that is asked about. The answer comes back in the same message,
        // so it can be read once HandleMessage has returned.
        ask->SetBase(base);
        entity->HandleMessage(ask);
        return ask->GetAnimation().Get();
    }
    // With replace false the new attachment joins whatever the joint already carries; with true
    // the joint is emptied first. Attachments reads the result back.
    void Attach(Game::Entity* entity, const char* joint, const char* resource, bool replace)
    {
        Ptr<Message::GfxAddAttachment> add = Message::GfxAddAttachment::Create();
        add->SetJointName(joint);
        add->SetResName(resource);
        add->SetAttachToLevel(true);
        add->SetReplace(replace);
        entity->HandleMessage(add);
    }
    // Keeps the order in which the property lists the entities, so a comparison with the result
    // checks the order of attaching as well as the names.
    static std::vector<std::string> Attachments(Game::Entity* entity)
    {
        Ptr<Message::GfxGetAttachmentEntities> ask = Message::GfxGetAttachmentEntities::Create();
        entity->HandleMessage(ask);
        std::vector<std::string> names;
        for (int i = 0; i < ask->GetEntities().Size(); i++)
        {
            names.push_back(ask->GetEntities()[i]->GetResourceName().Get());
        }
        return names;
    }
};

TEST_F(ActorGraphicsTest, TheCharacterIsTheRowsResourceMappingAndSkinSet)
{
    Game::Entity* entity = this->Actor("people/dresser", "Hero", "outdoor");
    // held: removing the entity lets the property go of it, and it is looked at after
    const Ptr<Graphics::CharEntity> character = CharOf(entity);
    ASSERT_TRUE(character.isvalid());
    EXPECT_EQ("people/dresser", std::string(character->GetResourceName().Get()));
    EXPECT_EQ("Hero", std::string(character->GetAnimMapping().Get()));
    EXPECT_EQ("outdoor", std::string(character->GetSkinListName().Get()));
    EXPECT_NE(nullptr, character->GetCell());
    EXPECT_NE(nullptr, character->GetCharacter());
    // the message matrix places it directly
    Ptr<Message::UpdateTransform> move = Message::UpdateTransform::Create();
    // Both the position and the turn differ from a default matrix, so losing either would show. No
    // frame passes between the message and the check, which is what placing directly means here.
    move->SetMatrix(Place(vector3(-1, 0, 2), 90.0f));
    entity->HandleMessage(move);
    gfxutiltest::ExpectNear(Place(vector3(-1, 0, 2), 90.0f), character->GetTransform(), "moved");
    this->entities->RemoveEntity(entity);
    EXPECT_EQ(nullptr, character->GetCell());
}

TEST_F(ActorGraphicsTest, AnEmptyAnimSetStopsTheProgram)
{
    this->log.echo = true;
    // The fixed parts are escaped because their parentheses would otherwise be read as pattern
    // groups. The entity's number is left open, as it depends on how many entities were made
    // before.
    EXPECT_ENGINE_DEATH(this->Actor("people/hero", ""),
                        testenv::EscapeRegex("ActorGraphicsProperty::SetupGraphicsEntity(): entity '#") +
                            "[0-9]+" + testenv::EscapeRegex("' has empty AnimSet attribute!"));
}

TEST_F(ActorGraphicsTest, AResourceWithoutACharacterIsNamedWithItsEntity)
{
    // This resource exists and loads, unlike the one in the next test, so the logged line is about
    // the lack of a character and not about a failed load.
    Game::Entity* entity = this->Actor("items/oilcan");
    EXPECT_TRUE(this->log.Contains("Properties::ActorGraphicsProperty: entity '" +
                                   std::string(Properties::EntityLogName(entity).Get()) +
                                   "': the resource 'items/oilcan' gives no character; it shows without animations"));
    // the Part's texts stay after it
    Ptr<Message::GfxAddSkin> skin = Message::GfxAddSkin::Create();
    skin->SetSkin("coat");
    entity->HandleMessage(skin);
    EXPECT_TRUE(this->log.Contains("ActorGraphicsProperty::AddSkin: invalid skin 'coat' on entity '" +
                                   std::string(Properties::EntityLogName(entity).Get()) +
                                   "'\n(character set is items/oilcan)"));
    // An animation request without a character has to pass without harm and must not be
    // remembered: the base animation reads as empty afterwards.
    SetAnimation(entity, "Idle");
    EXPECT_EQ("", Active(entity, true));
}

TEST_F(ActorGraphicsTest, AMissingResourceIsNamedWithItsEntity)
{
    // a missing resource shows the placeholder, as in the game
    this->WriteBox("dummies/placeholder", vector3(0, 0.5f, 0), vector3(0.5f, 0.5f, 0.5f));
    // No object of this name was written, so the placeholder box is loaded. It has no character
    // either, which leads to the same log line as a plain box.
    Game::Entity* entity = this->Actor("people/nobody");
    EXPECT_TRUE(this->log.Contains("Properties::ActorGraphicsProperty: entity '" +
                                   std::string(Properties::EntityLogName(entity).Get()) +
                                   "': the resource 'people/nobody' gives no character"));
    SetAnimation(entity, "Gehen");
    EXPECT_EQ("", Active(entity, true));
}

TEST_F(ActorGraphicsTest, ABaseAnimationThatPlaysIsNotRestarted)
{
    Game::Entity* entity = this->Actor("people/hero");
    SetAnimation(entity, "Gehen");
    this->NextFrame(1.0);
    CharOf(entity)->OnRenderBefore();
    EXPECT_EQ("Gehen", Active(entity, true));
    EXPECT_EQ("", Active(entity, false));
    // the request of every walking frame: the clip runs on from where it started
    Graphics::CharEntity* character = CharOf(entity);
    const int walk = character->GetSkinAnimator()->FindClipIndex("walk");
    // An unknown clip gives -1. The assert ends the test before that value is used as an index in
    // GetClip.
    ASSERT_NE(-1, walk);
    // Taken after the first rendering and compared after a second request in a later frame. A
    // restart would move the start time to the later frame, so the two values have to be exactly
    // equal.
    const float started = character->GetClipScheduler()->GetClip(walk).startTime;
    this->NextFrame(2.0);
    SetAnimation(entity, "Gehen");
    // Rendered once more before the scheduler is read, so that a restart caused by the repeated
    // request would have reached the clip by then.
    character->OnRenderBefore();
    EXPECT_EQ(started, character->GetClipScheduler()->GetClip(walk).startTime);
    // A different base name does replace the running one. The overlay has its own slot and leaves
    // the base as it is.
    SetAnimation(entity, "Laufen", "Idle");
    EXPECT_EQ("Laufen", Active(entity, true));
    EXPECT_EQ("Idle", Active(entity, false));
}

TEST_F(ActorGraphicsTest, SkinsShowAndHideThroughTheCharacterSet)
{
    Game::Entity* entity = this->Actor("people/dresser", "Hero", "outdoor");
    // What is checked is the log: an unknown skin writes an "invalid skin" line, so its absence
    // shows that both names were found for showing and for hiding.
    for (const char* skin : {"hat", "coat"})
    {
        Ptr<Message::GfxAddSkin> show = Message::GfxAddSkin::Create();
        show->SetSkin(skin);
        entity->HandleMessage(show);
        Ptr<Message::GfxRemSkin> hide = Message::GfxRemSkin::Create();
        hide->SetSkin(skin);
        entity->HandleMessage(hide);
    }
    // Has to stand before the request for the scarf, which puts just such a line into the log.
    EXPECT_FALSE(this->log.Contains("invalid skin"));
    Ptr<Message::GfxRemSkin> missing = Message::GfxRemSkin::Create();
    missing->SetSkin("scarf");
    entity->HandleMessage(missing);
    // The name after "character set is" is the row's resource, people/dresser, and not its
    // CharacterSet, which is "outdoor" here.
    EXPECT_TRUE(this->log.Contains("ActorGraphicsProperty::RemSkin: invalid skin 'scarf' on entity '" +
                                   std::string(Properties::EntityLogName(entity).Get()) +
                                   "'\n(character set is people/dresser)"));
}

TEST_F(ActorGraphicsTest, TheReplaceFlagClearsTheJointFirst)
{
    Game::Entity* entity = this->Actor("people/hero");
    this->WriteBox("items/key", vector3(0, 0, 0), vector3(0.05f, 0.05f, 0.05f));
    Attach(entity, "root", "items/oilcan", false);
    Attach(entity, "root", "items/key", false);
    EXPECT_EQ((std::vector<std::string>{"items/oilcan", "items/key"}), Attachments(entity));
    // The joint carries two attachments by now. Replacing drops both, including the earlier
    // oilcan, so one entry is left and not two or three.
    Attach(entity, "root", "items/oilcan", true);
    EXPECT_EQ(std::vector<std::string>{"items/oilcan"}, Attachments(entity));

    Ptr<Message::GfxGetJointMatrix> joint = Message::GfxGetJointMatrix::Create();
    // The same message is asked twice, so each answer has to write the found flag anew: false for
    // the unknown joint, then true for "root".
    joint->SetJointName("hand_missing");
    entity->HandleMessage(joint);
    EXPECT_FALSE(joint->GetFound());
    joint->SetJointName("root");
    entity->HandleMessage(joint);
    EXPECT_TRUE(joint->GetFound());
}

// The walk's hotspot "step" lies at 1.2 frames of its table row (see the fixture).
TEST_F(ActorGraphicsTest, HotspotTimesCountFramesOfAFiftiethSecondTimesTheFactors)
{
    Game::Entity* entity = this->Actor("people/hero");
    Ptr<Message::GfxGetHotspotTime> ask = Message::GfxGetHotspotTime::Create();
    ask->SetAnimName("Gehen");
    ask->SetHotspotName("step");
    entity->HandleMessage(ask);
    // 1.2 frames of 0.04 make 0.048.
    EXPECT_NEAR(1.2 * 0.04, ask->GetTime(), 1e-6);
    // The time factor multiplies the result: 1.2 * 2.0 * 0.04 = 0.096, so at a factor of 2 the
    // hotspot comes twice as late.
    CharOf(entity)->SetTimeFactor(2.0f);
    entity->HandleMessage(ask);
    EXPECT_NEAR(1.2 * 2.0 * 0.04, ask->GetTime(), 1e-6);
    // An unknown hotspot has to answer 0.0 by writing it, since the reused message still holds the
    // 0.096 of the last question.
    ask->SetHotspotName("jump");
    entity->HandleMessage(ask);
    EXPECT_EQ(0.0, ask->GetTime());
}

TEST_F(ActorGraphicsTest, NoAnimationEventInTheFrameSendsNoMessage)
{
    Game::Entity* entity = this->Actor("people/hero");
    Ptr<HotspotCounter> counter = HotspotCounter::Create();
    // The port is attached before the first frame, so a message sent in any of the five frames
    // would be counted.
    entity->GetDispatcher()->AttachPort(counter);
    entity->OnStart();
    SetAnimation(entity, "Idle");
    for (int i = 1; i <= 5; i++)
    {
        // Each pass keeps the order of a rendered frame: the time moves on, the character prepares
        // its animation, and then the entity renders.
        this->NextFrame(0.1 * i);
        CharOf(entity)->OnRenderBefore();
        entity->OnRender();
    }
    // Counts messages and not events. A property that sent an empty message each frame would give
    // 5 here, although its event count stayed at 0.
    EXPECT_EQ(0, counter->messages);
}
}
