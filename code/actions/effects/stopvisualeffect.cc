#include "actions/effects/stopvisualeffect.h"

#include "kernel/zassert.h"
#include "story/actionreader.h"
#include "vfx/effect.h"
#include "vfx/server.h"

FOUNDATION_IMPLEMENT_CLASS(Actions::StopVisualEffect, "Actions::StopVisualEffect", Actions::VekAction);
MESSAGE_IMPLEMENT_ID(Actions::StopVisualEffect);

namespace Actions
{
//------------------------------------------------------------------------------
StopVisualEffect::StopVisualEffect()
{
}

StopVisualEffect::~StopVisualEffect()
{
}

//------------------------------------------------------------------------------
void StopVisualEffect::ParseArgs(const Util::CmdLineArgs& args)
{
    this->SetVisualEffect(args.GetStringArg("effect"));
    VekAction::ParseArgs(args);
}

//------------------------------------------------------------------------------
void StopVisualEffect::AssertValid()
{
    z_assert(this->visualEffect.IsValid());
}

//------------------------------------------------------------------------------
void StopVisualEffect::Execute()
{
    this->AssertValid();
    VFX::Server* vfx = VFX::Server::Instance();
    for (int i = 0; i < vfx->GetNumEffects(); i++)
    {
        VFX::Effect* effect = vfx->GetEffectAt(i);
        if (effect->GetName() == this->visualEffect)
        {
            // the first of the name only; the server's list changes under the removal
            vfx->RemoveEffect(effect);
            return;
        }
    }
}

//------------------------------------------------------------------------------
void StopVisualEffect::Write(Story::ActionReader& reader)
{
    VekAction::Write(reader);
    reader.WriteString(this->visualEffect);
}

void StopVisualEffect::Read(Story::ActionReader& reader)
{
    VekAction::Read(reader);
    this->visualEffect = reader.ReadString();
}

//------------------------------------------------------------------------------
void StopVisualEffect::SetVisualEffect(const zString& s)
{
    z_assert(s.IsValid());
    this->visualEffect = s;
}

const zString& StopVisualEffect::GetVisualEffect() const
{
    z_assert(this->visualEffect.IsValid());
    return this->visualEffect;
}
}
