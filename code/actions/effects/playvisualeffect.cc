#include "actions/effects/playvisualeffect.h"

#include "attr/frameworkattributes.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "story/actionreader.h"
#include "vfx/graphicseffect.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::PlayVisualEffect, "Actions::PlayVisualEffect", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::PlayVisualEffect);

namespace Actions
{
//------------------------------------------------------------------------------
PlayVisualEffect::PlayVisualEffect() :
    fixedPosition(false),
    offset(0.0f, 0.0f, 0.0f)
{
}

PlayVisualEffect::~PlayVisualEffect()
{
}

//------------------------------------------------------------------------------
void PlayVisualEffect::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetVisualEffect(args.GetStringArg("effect"));
    if (args.HasArg("target"))
    {
        this->SetEffectTarget(args.GetStringArg("target"));
    }
    if (args.HasArg("fixedPosition"))
    {
        this->fixedPosition = args.GetBoolArg("fixedPosition");
    }
    if (args.HasArg("offX") && args.HasArg("offY") && args.HasArg("offZ"))
    {
        this->offset.set(args.GetFloatArg("offX"), args.GetFloatArg("offY"), args.GetFloatArg("offZ"));
    }
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void PlayVisualEffect::AssertValid()
{
    z_assert(this->visualEffect.IsValid());
    z_assert(this->effectTarget.IsValid());
}

//------------------------------------------------------------------------------
void PlayVisualEffect::Execute()
{
    if (this->effectTarget.IsValid())
    {
        Game::Entity* target = FindLiveEntityByName(this->effectTarget);
        if (!target)
        {
            return;
        }
        this->SetEntity(target);
    }
    this->AssertValid();
    Game::Entity* target = this->GetEntity();
    matrix44 m;
    m.translate(this->offset);
    if (this->fixedPosition && target->HasAttr(Attr::Transform))
    {
        // the target's place only: its rotation does not turn the offset
        m.translate(target->GetMatrix44(Attr::Transform).translation());
    }
    VFX::Server* vfx = VFX::Server::Instance();
    Ptr<VFX::GraphicsEffect> effect = vfx->CreateEffect(this->visualEffect, m);
    if (!effect.isvalid())
    {
        LogMessage("PlayVisualEffect: the effect bank has no effect '%s'", this->visualEffect.Get());
        return;
    }
    if (!this->fixedPosition)
    {
        effect->SetEntity(target);
    }
    vfx->AttachEffect(effect);
}

//------------------------------------------------------------------------------
void PlayVisualEffect::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteBool(this->fixedPosition);
    reader.WriteString(this->visualEffect);
    WriteVector3(reader, this->offset);
    reader.WriteString(this->effectTarget);
}

void PlayVisualEffect::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->fixedPosition = reader.ReadBool();
    this->visualEffect = reader.ReadString();
    this->offset = ReadVector3(reader);
    this->effectTarget = reader.ReadString();
}

//------------------------------------------------------------------------------
void PlayVisualEffect::SetVisualEffect(const zString& s)
{
    z_assert(s.IsValid());
    this->visualEffect = s;
}

void PlayVisualEffect::SetEffectTarget(const zString& s)
{
    z_assert(s.IsValid());
    this->effectTarget = s;
}
}
