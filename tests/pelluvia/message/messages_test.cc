/*
 * Checks the framework's message classes, mostly as a set. A table holds the name, id, type record
 * and creator of each listed class, and three tests walk it to compare ids, names and parents and
 * to see which classes the factory knows. The other tests work without the table: one lists by
 * hand the values that fresh messages carry, and one sends a query whose handler writes the answer
 * into the message itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/factory.h"
#include "foundation/ptr.h"
#include "message/addpickingshape.h"
#include "message/animplay.h"
#include "message/animrewind.h"
#include "message/animstop.h"
#include "message/animupdate.h"
#include "message/applyimpulseatpos.h"
#include "message/attributesupdated.h"
#include "message/beginpicking.h"
#include "message/cameradistance.h"
#include "message/cameraorbit.h"
#include "message/camerareset.h"
#include "message/configurestates.h"
#include "message/containsstate.h"
#include "message/cutscenecontrol.h"
#include "message/enableambiencebubble.h"
#include "message/endpicking.h"
#include "message/getactivestate.h"
#include "message/gfxaddattachment.h"
#include "message/gfxaddskin.h"
#include "message/gfxanimationhotspottriggered.h"
#include "message/gfxfadeanimation.h"
#include "message/gfxgetactiveanimation.h"
#include "message/gfxgetanimationinfo.h"
#include "message/gfxgetattachmententities.h"
#include "message/gfxgetgraphicsentities.h"
#include "message/gfxgethotspottime.h"
#include "message/gfxgetjointmatrix.h"
#include "message/gfxhasattachment.h"
#include "message/gfxhideattachment.h"
#include "message/gfxremattachment.h"
#include "message/gfxremskin.h"
#include "message/gfxsetanimation.h"
#include "message/gfxsetvisible.h"
#include "message/gfxshowattachment.h"
#include "message/gfxupdateattachments.h"
#include "message/internalswitchactivestate.h"
#include "message/movedirection.h"
#include "message/movefollow.h"
#include "message/movegoto.h"
#include "message/moverotate.h"
#include "message/movesetvelocity.h"
#include "message/movestop.h"
#include "message/moveturn.h"
#include "message/notifyentityondelete.h"
#include "message/notifyentityonremove.h"
#include "message/removepickingshape.h"
#include "message/settransform.h"
#include "message/switchactivestate.h"
#include "message/updatetransform.h"
#include "testports.h"

namespace
{
using namespace Message;

// One row per framework message class: its name, its Id and its creator.
struct MessageRow
{
    // Qualified with the namespace, because it is compared with the type record's name and looked
    // up in the factory as it stands.
    const char* name;
    // Ids are compared by address here, so a row has to point at the class's own static object and
    // not at a copy.
    const Message::Id* id;
    const Foundation::Rtti* rtti;
    // Hands out a message without a reference, so the caller has to take it into a Ptr, which then
    // frees it.
    Msg* (*create)();
};

// MESSAGE_ROW(MoveGoto) gives "Message::MoveGoto", the addresses of MoveGoto::Id and
// MoveGoto::RTTI, and a creator. The lambda captures nothing, so it converts to a plain function
// pointer; its return type is spelled out because a lambda returning MoveGoto* would not convert
// to the type of the field.
#define MESSAGE_ROW(type) {"Message::" #type, &type::Id, &type::RTTI, []() -> Msg* { return type::Create(); }}

// Built once, on the first call, and shared by the tests. A new message class is covered by the
// tests that walk the table once it has a row here.
const std::vector<MessageRow>& AllMessages()
{
    static const std::vector<MessageRow> rows = {
    MESSAGE_ROW(AttributesUpdated),
    MESSAGE_ROW(CameraReset),
    MESSAGE_ROW(MoveStop),
    MESSAGE_ROW(AnimPlay),
    MESSAGE_ROW(AnimStop),
    MESSAGE_ROW(AnimRewind),
    MESSAGE_ROW(GfxUpdateAttachments),
    MESSAGE_ROW(EndPicking),
    MESSAGE_ROW(NotifyEntityOnDelete),
    MESSAGE_ROW(NotifyEntityOnRemove),
    MESSAGE_ROW(UpdateTransform),
    MESSAGE_ROW(SetTransform),
    MESSAGE_ROW(MoveGoto),
    MESSAGE_ROW(MoveDirection),
    MESSAGE_ROW(MoveTurn),
    MESSAGE_ROW(MoveRotate),
    MESSAGE_ROW(MoveFollow),
    MESSAGE_ROW(MoveSetVelocity),
    MESSAGE_ROW(ApplyImpulseAtPos),
    MESSAGE_ROW(CameraDistance),
    MESSAGE_ROW(CameraOrbit),
    MESSAGE_ROW(CutsceneControl),
    MESSAGE_ROW(EnableAmbienceBubble),
    MESSAGE_ROW(AnimUpdate),
    MESSAGE_ROW(BeginPicking),
    MESSAGE_ROW(AddPickingShape),
    MESSAGE_ROW(RemovePickingShape),
    MESSAGE_ROW(SwitchActiveState),
    MESSAGE_ROW(InternalSwitchActiveState),
    MESSAGE_ROW(GetActiveState),
    MESSAGE_ROW(ContainsState),
    MESSAGE_ROW(ConfigureStates),
    MESSAGE_ROW(GfxSetVisible),
    MESSAGE_ROW(GfxAddSkin),
    MESSAGE_ROW(GfxRemSkin),
    MESSAGE_ROW(GfxShowAttachment),
    MESSAGE_ROW(GfxHideAttachment),
    MESSAGE_ROW(GfxHasAttachment),
    MESSAGE_ROW(GfxGetJointMatrix),
    MESSAGE_ROW(GfxSetAnimation),
    MESSAGE_ROW(GfxFadeAnimation),
    MESSAGE_ROW(GfxGetActiveAnimation),
    MESSAGE_ROW(GfxGetAnimationInfo),
    MESSAGE_ROW(GfxGetHotspotTime),
    MESSAGE_ROW(GfxAnimationHotspotTriggered),
    MESSAGE_ROW(GfxGetGraphicsEntities),
    MESSAGE_ROW(GfxAddAttachment),
    MESSAGE_ROW(GfxRemAttachment),
    MESSAGE_ROW(GfxGetAttachmentEntities)};
    return rows;
}
// the test sources are compiled several to a unit: the macro ends with its table
#undef MESSAGE_ROW

class MessagesTest : public MessageTest::KernelTest
{
};

TEST_F(MessagesTest, EveryMessageAnswersCheckIdOnlyForItsOwnId)
{
    for (const MessageRow& row : AllMessages())
    {
        SCOPED_TRACE(row.name);
        Ptr<Msg> msg = row.create();
        EXPECT_EQ(row.id, msg->GetId());
        for (const MessageRow& other : AllMessages())
        {
            // True on the message's own row and false on the others: a MoveGoto asked with the id
            // of MoveStop has to say no.
            EXPECT_EQ(row.id == other.id, msg->CheckId(*other.id)) << "asked with the id of " << other.name;
        }
        // A class that declares no Id would inherit this one. Its row would then hold the same
        // address and could pass the checks above, so this line is the one that catches it.
        EXPECT_FALSE(msg->CheckId(Msg::Id)) << "the base id is not the message's";
    }
}

TEST_F(MessagesTest, EveryMessageIsNamedAfterItsClassAndDerivesFromMsg)
{
    for (const MessageRow& row : AllMessages())
    {
        SCOPED_TRACE(row.name);
        Ptr<Msg> msg = row.create();
        EXPECT_EQ(row.rtti, msg->GetRtti());
        EXPECT_STREQ(row.name, row.rtti->GetName().Get());
        // GetParent goes up a single step, so a message class derived from another message class
        // would fail here.
        EXPECT_EQ(&Msg::RTTI, row.rtti->GetParent()) << "every class record names Message::Msg as parent";
        EXPECT_EQ(1, msg->GetRefCount());
    }
}

TEST_F(MessagesTest, OnlyTheTwoEntityNotificationsCanBeCreatedByName)
{
    for (const MessageRow& row : AllMessages())
    {
        const std::string name = row.name;
        // A further class registered with the factory needs its name added here, since the check
        // below works both ways: these two must exist there and the other rows must not.
        const bool byName = (name == "Message::NotifyEntityOnDelete") || (name == "Message::NotifyEntityOnRemove");
        EXPECT_EQ(byName, Foundation::Factory::Instance()->ClassExists(row.name)) << name;
    }
    Ptr<Foundation::RefCounted> made = Foundation::Factory::Instance()->Create("Message::NotifyEntityOnDelete");
    EXPECT_TRUE(made->IsInstanceOf(NotifyEntityOnDelete::RTTI));
}

// Compares exactly, without a tolerance, which suits matrices nobody has computed with; a product
// that is the identity but for rounding would be refused, and so would a NaN, which equals
// nothing.
bool IsIdentity(const matrix44& m)
{
    const matrix44 identity;
    for (int r = 0; r < 4; r++)
    {
        for (int c = 0; c < 4; c++)
        {
            if (m.m[r][c] != identity.m[r][c])
            {
                return false;
            }
        }
    }
    return true;
}

TEST_F(MessagesTest, FreshMessagesCarryTheirDefaults)
{
    Ptr<MoveGoto> go = MoveGoto::Create();
    EXPECT_EQ(0.0f, go->GetPosition().x + go->GetPosition().y + go->GetPosition().z);
    EXPECT_EQ(0.5f, go->GetDistance());

    Ptr<MoveDirection> dir = MoveDirection::Create();
    EXPECT_EQ(1.0f, dir->GetDirection().x);
    EXPECT_EQ(0.0f, dir->GetDirection().y);
    EXPECT_EQ(0.0f, dir->GetDirection().z);
    EXPECT_FALSE(dir->GetCamRelative());
    EXPECT_EQ(1.0f, dir->GetFactor());

    Ptr<MoveTurn> turn = MoveTurn::Create();
    EXPECT_EQ(vector3(1.0f, 0.0f, 0.0f), turn->GetDirection());
    EXPECT_FALSE(turn->GetCamRelative());
    // A fresh message names no entity, so whoever reads these two must be ready for null.
    EXPECT_EQ(nullptr, turn->GetTargetEntity());
    EXPECT_EQ(nullptr, turn->GetTurningEntity());

    Ptr<GfxSetAnimation> set = GfxSetAnimation::Create();
    // The fade times are compared as doubles: passed through a float, 0.2 would come back as about
    // 0.200000003 and the exact comparison would fail.
    EXPECT_EQ(-0.2, set->GetFadeTime());
    EXPECT_EQ(0.0, set->GetBaseAnimTimeOffset());
    EXPECT_EQ(0.0, set->GetOverlayAnimDuration());
    EXPECT_FALSE(set->GetStopOverlayAnimation());
    EXPECT_TRUE(set->GetBaseAnimations().IsEmpty());
    EXPECT_TRUE(set->GetOverlayWeights().IsEmpty());

    Ptr<GfxFadeAnimation> fade = GfxFadeAnimation::Create();
    EXPECT_EQ(0.2, fade->GetFadeIn());
    EXPECT_EQ(0.2, fade->GetFadeOut());
    EXPECT_EQ(0.0, fade->GetStartOffset());
    EXPECT_EQ(0.0f, fade->GetValue0());
    EXPECT_EQ(0.0f, fade->GetValue1());
    EXPECT_EQ(1.0f, fade->GetWeight());
    EXPECT_EQ(0.0f, fade->GetValue3());
    EXPECT_FALSE(fade->GetFlag0());
    EXPECT_TRUE(fade->GetSingleClip());

    Ptr<BeginPicking> pick = BeginPicking::Create();
    // Neither length can be negative, so a sum of 0 means that both vectors of the ray are zero.
    EXPECT_EQ(0.0f, pick->GetRay().b.len() + pick->GetRay().m.len());
    EXPECT_EQ(5000.0f, BeginPicking::RayLength);

    // The temporary Ptr owns the message until the whole expression is done, so the matrix is read
    // while its message still lives. The one-line checks further down rely on the same.
    EXPECT_TRUE(IsIdentity(Ptr<UpdateTransform>(UpdateTransform::Create())->GetMatrix()));
    EXPECT_TRUE(IsIdentity(Ptr<SetTransform>(SetTransform::Create())->GetMatrix()));
    EXPECT_TRUE(IsIdentity(Ptr<AddPickingShape>(AddPickingShape::Create())->GetTransform()));

    Ptr<GfxGetJointMatrix> joint = GfxGetJointMatrix::Create();
    EXPECT_TRUE(IsIdentity(joint->GetMatrix()));
    // Starts false, so a query that no handler answered reads as not found.
    EXPECT_FALSE(joint->GetFound());
    EXPECT_FALSE(joint->GetLocal());

    Ptr<GfxHasAttachment> has = GfxHasAttachment::Create();
    EXPECT_EQ(4, has->GetAttachmentKind());
    EXPECT_FALSE(has->GetHasAttachment());
    EXPECT_EQ(4, Ptr<GfxShowAttachment>(GfxShowAttachment::Create())->GetAttachmentKind());
    EXPECT_EQ(4, Ptr<GfxHideAttachment>(GfxHideAttachment::Create())->GetAttachmentKind());

    EXPECT_EQ(1.0f, Ptr<MoveFollow>(MoveFollow::Create())->GetDistance());
    EXPECT_EQ(0, Ptr<MoveFollow>(MoveFollow::Create())->GetTargetEntityId());
    EXPECT_EQ(1.0f, Ptr<MoveSetVelocity>(MoveSetVelocity::Create())->GetRelVelocity());
    EXPECT_FALSE(Ptr<ContainsState>(ContainsState::Create())->GetContainsState());
    EXPECT_FALSE(Ptr<GfxGetActiveAnimation>(GfxGetActiveAnimation::Create())->GetBase());
    EXPECT_EQ(0, Ptr<CutsceneControl>(CutsceneControl::Create())->GetCommand());
    EXPECT_TRUE(Ptr<AnimUpdate>(AnimUpdate::Create())->GetAnimation().IsEmpty());
    EXPECT_TRUE(Ptr<ConfigureStates>(ConfigureStates::Create())->GetStateNodes().IsEmpty());
    EXPECT_TRUE(Ptr<GfxAnimationHotspotTriggered>(GfxAnimationHotspotTriggered::Create())->GetEvents().IsEmpty());

    Ptr<GfxAddAttachment> add = GfxAddAttachment::Create();
    EXPECT_TRUE(add->GetJointName().IsEmpty());
    EXPECT_TRUE(add->GetResName().IsEmpty());
    EXPECT_FALSE(add->GetGraphicsEntity().isvalid());
    EXPECT_TRUE(IsIdentity(add->GetOffset()));
    // This flag and the next start true, unlike the character flag after them, so a sender who
    // wants otherwise has to clear them.
    EXPECT_TRUE(add->GetReplace());
    EXPECT_TRUE(add->GetAttachToLevel());
    EXPECT_FALSE(add->GetIsCharacter());
    EXPECT_TRUE(add->GetAnimMapping().IsEmpty());

    Ptr<GfxRemAttachment> rem = GfxRemAttachment::Create();
    EXPECT_EQ(4, rem->GetAttachmentKind()) << "the kind that matches any";
    EXPECT_TRUE(rem->GetJointName().IsEmpty());
    EXPECT_TRUE(rem->GetResName().IsEmpty());
    EXPECT_FALSE(rem->GetGraphicsEntity().isvalid());

    // The lists that a handler fills start empty, so an unanswered query gives the sender no
    // entities.
    EXPECT_TRUE(Ptr<GfxGetGraphicsEntities>(GfxGetGraphicsEntities::Create())->GetEntities().IsEmpty());
    EXPECT_TRUE(Ptr<GfxGetAttachmentEntities>(GfxGetAttachmentEntities::Create())->GetEntities().IsEmpty());
}

TEST_F(MessagesTest, AHandlerFillsTheOutFieldsTheSenderReadsAfterTheCall)
{
    // a query message: the sender reads what the handler wrote once the call returns
    class StatePort : public Port
    {
    public:
        void HandleMessage(Msg* msg) override
        {
            if (msg->CheckId(ContainsState::Id))
            {
                // The cast is valid because the id was checked first: only a ContainsState answers
                // to that id.
                ContainsState* query = static_cast<ContainsState*>(msg);
                query->SetContainsState(query->GetStateName() == zString("Open"));
            }
        }
    };
    // May live on the stack because it is called directly: no counted reference is taken that
    // would delete it on release. It also registers no id, as no dispatcher has to find it.
    StatePort port;
    Ptr<ContainsState> query = ContainsState::Create();
    query->SetStateName("Open");
    port.HandleMessage(query);
    EXPECT_TRUE(query->GetContainsState());
    // The same message is used again and still carries true from the first call, so the handler
    // has to write the false as well, not just a match.
    query->SetStateName("open");
    port.HandleMessage(query);
    EXPECT_FALSE(query->GetContainsState()) << "state names match exactly";
}
}
