/*
 * Picks the region around the point of interest, fades the look in effect toward it and writes the
 * result to shader variables, the global light and the sky entities. Open must come first, since
 * it looks up the variable handles and demands an empty entity list; the caller then sets time and
 * point of interest before each OnFrame. OnFrame chooses a target, starts or advances a blend, or
 * copies the settled target, and then applies the current set. The blend flag and the blend target
 * belong together: a running blend needs a target, and removing that target ends it.
 */
#include "posteffects/server.h"

#include "file/zfileserver2.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/zshaderarg.h"
#include "gfx2/zshaderstate.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "mathlib/vector4.h"
#include "variable/zvariableserver.h"

FOUNDATION_IMPLEMENT_CLASS(PostEffects::Server, "PostEffects::Server", Foundation::RefCounted);

namespace
{
const char* const WhiteTextureName = "textures:system/white.dds";

// the names of the shader variables, in the order of Server::Variable
const char* const VariableNames[] = {"Saturation",   "Balance",       "HdrBloomScale", "HdrBloomColor",
                                     "HdrBrightPassThreshold", "FogColor", "FogDistances", "CameraFocus"};
}

namespace PostEffects
{
Server* Server::Singleton = 0;

//------------------------------------------------------------------------------
Server::Server() :
    isOpen(false),
    firstFrame(false),
    isBlending(false),
    lookApplied(false),
    time(0.0),
    pointOfInterest(0.0f, 0.0f, 0.0f),
    blendEndTime(0.0)
{
    // VariableNames is indexed by the enum value, so both lists must grow together. This checks
    // only that the counts match; the order has to be kept by hand.
    static_assert(sizeof(VariableNames) / sizeof(VariableNames[0]) == NumVariables, "one name per variable");
    z_assert(0 == Singleton);
    Singleton = this;
    for (int i = 0; i < NumVariables; i++)
    {
        // The handles stay invalid until Open looks them up, so no look can be written before
        // that.
        this->variables[i] = zVariable::InvalidHandle;
    }
}

//------------------------------------------------------------------------------
Server::~Server()
{
    Singleton = 0;
}

//------------------------------------------------------------------------------
Server* Server::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool Server::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
void Server::Open()
{
    // A server can be opened again only after Close has emptied it. Entities are attached after
    // Open, as the list must be empty here.
    z_assert(!this->IsOpen());
    z_assert(this->entities.IsEmpty());
    z_assert(!this->defaultEntity.isvalid());
    z_assert(!this->blendTargetEntity.isvalid());
    z_assert(!this->globalLightEntity.isvalid());
    z_assert(this->skyEntities.IsEmpty());
    z_assert(!this->refWhiteTexture.isvalid());

    // the variable server declares a name it does not hold yet, so the handles are good
    // before the render path that reads them is loaded
    zVariableServer* vars = zVariableServer::Instance();
    for (int i = 0; i < NumVariables; i++)
    {
        this->variables[i] = vars->GetVariableHandleByName(VariableNames[i]);
    }

    zTexture2* white = zGfxServer2::Instance()->NewTexture(WhiteTextureName);
    z_assert(white);
    // A texture that is already loaded skips both the file check and the load.
    if (!white->IsLoaded())
    {
        // the device would load a placeholder for a missing file, and the placeholder is
        // what this texture is: it must be there
        white->SetFilename(WhiteTextureName);
        if (!zFileServer2::Instance()->FileExists(WhiteTextureName) || !white->Load())
        {
            // The count is given back before the fatal error, and isOpen is still false at this
            // point.
            white->Release();
            FatalError("PostEffects::Server::Open(): can't load default sky texture '%s'!", WhiteTextureName);
            return;
        }
    }
    // The reference takes over the count that NewTexture gave; Close releases it.
    this->refWhiteTexture.set(white);

    this->isBlending = false;
    this->blendEndTime = 0.0;
    // Makes BlendStep finish its blend at once in the first OnFrame, so no look left over from
    // before is faded out.
    this->firstFrame = true;
    // the global variables outlive a server: an earlier one may have left its last look in
    // them, so a first frame without any region resets them
    this->lookApplied = true;
    this->isOpen = true;
}

//------------------------------------------------------------------------------
void Server::Close()
{
    z_assert(this->IsOpen());
    // RemoveEntity erases the front entry on each pass, so the loop ends. It also clears the
    // default entity and the blend target, which the checks below rely on.
    while (!this->entities.IsEmpty())
    {
        this->RemoveEntity(this->entities.Front().get_unsafe());
    }
    z_assert(!this->defaultEntity.isvalid());
    z_assert(!this->blendTargetEntity.isvalid());
    // the sky entities may outlive the server: they must not keep pointing at textures
    // given back here, which die with their last count
    for (const Ptr<Graphics::Entity>& sky : this->skyEntities)
    {
        zShaderParams& params = sky->GetRenderContext().GetShaderOverrides();
        // ApplyToRenderer sets both texture slots together, so finding the first one is enough to
        // clear both. An entity that never received a sky texture is left alone.
        if (params.IsParameterValid(zShaderState::DiffMap0))
        {
            // The cast makes this a null pointer argument; a bare 0 would be an int.
            params.SetArg(zShaderState::DiffMap0, zShaderArg(static_cast<zRoot*>(0)));
            params.SetArg(zShaderState::DiffMap1, zShaderArg(static_cast<zRoot*>(0)));
        }
    }
    // The set in effect holds its own count of the sky texture, apart from the one its region gave
    // back on removal.
    this->current.UnloadSkyTexture();
    this->globalLightEntity = 0;
    this->skyEntities.Clear();
    zTexture2* white = this->refWhiteTexture.get_unsafe();
    if (white)
    {
        this->refWhiteTexture.set(nullptr);
        white->Release();
    }
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void Server::AttachEntity(Entity* entity)
{
    z_assert(0 != entity);
    this->entities.Append(entity);
    entity->OnAttach();
    // The flag is read once here, so it must be set before attaching for the entity to become the
    // default. A later default entity replaces an earlier one.
    if (entity->IsDefaultEntity())
    {
        this->defaultEntity = entity;
    }
}

//------------------------------------------------------------------------------
void Server::RemoveEntity(Entity* entity)
{
    z_assert(0 != entity);
    // the array's reference keeps the entity alive until it is erased
    Ptr<Entity> keep = entity;
    int index = InvalidIndex;
    for (int i = 0; i < this->entities.Size(); i++)
    {
        if (this->entities[i].get_unsafe() == entity)
        {
            index = i;
            break;
        }
    }
    z_assert(InvalidIndex != index);
    entity->OnRemove();
    if (this->defaultEntity.get_unsafe() == entity)
    {
        this->defaultEntity = 0;
    }
    // Only the target is dropped. The values reached so far stay in current, so the next blend
    // starts from them without a jump.
    if (this->blendTargetEntity.get_unsafe() == entity)
    {
        this->blendTargetEntity = 0;
        this->isBlending = false;
    }
    this->entities.Erase(index);
}

//------------------------------------------------------------------------------
Entity* Server::FindTargetEntity() const
{
    // Walks the list in attach order and keeps the best so far. With priorities 1, 5, 5 all
    // holding the point, the second entity replaces the first and the third does not replace the
    // second.
    Entity* best = 0;
    for (const Ptr<Entity>& cur : this->entities)
    {
        Entity* entity = cur.get_unsafe();
        if (entity->IsDefaultEntity() || !entity->IsEnabled() || !entity->IsInside(this->pointOfInterest))
        {
            continue;
        }
        // only a strictly higher priority replaces: the first attached wins a tie
        if (0 == best || entity->GetPriority() > best->GetPriority())
        {
            best = entity;
        }
    }
    return best ? best : this->defaultEntity.get_unsafe();
}

//------------------------------------------------------------------------------
void Server::OnFrame()
{
    Entity* target = this->FindTargetEntity();
    if (target)
    {
        // The blend target stays set after its blend has ended, so staying in the same region does
        // not start a new one.
        if (!this->isBlending && target != this->blendTargetEntity.get_unsafe())
        {
            this->BeginBlend(target);
        }
        if (this->isBlending)
        {
            this->BlendStep();
        }
        else
        {
            // The settled region's look is copied again each frame, so a value changed in its
            // Params shows at the next frame without a fade.
            this->ApplyTarget();
        }
        this->ApplyToRenderer();
    }
    else if (this->lookApplied)
    {
        // Runs once, because it clears lookApplied; the next region's look sets the flag again.
        this->ApplyNeutralLook();
    }
    // Cleared even when no region was found, so a region entered later fades in from the neutral
    // look.
    this->firstFrame = false;
}

//------------------------------------------------------------------------------
void Server::BeginBlend(Entity* target)
{
    z_assert(0 != target);
    z_assert(!this->isBlending);
    this->isBlending = true;
    // At time 10 with a fade time of 2 the blend ends at 12. A fade time of 0 gives an end equal
    // to now, which BlendStep completes in this same frame.
    this->blendEndTime = this->time + target->GetFadeTime();
    this->blendTargetEntity = target;
    // OnFrame calls BlendStep right after this, so that first step sees dt = 0 and moves nothing.
    this->current.lastTime = this->time;
    this->current.skyBlend = 0.0f;
}

//------------------------------------------------------------------------------
//  Each step moves the share dt / remaining of what is left, so at a steady
//  frame time the values move linearly and arrive one frame before the end;
//  the first frame at or after the end applies the target exactly.
//------------------------------------------------------------------------------
void Server::BlendStep()
{
    // With a fade of 1 s and frames of 0.25 s, the shares are 0, then 0.25 / 0.75 = 1/3, 0.25 /
    // 0.5 = 1/2 and 0.25 / 0.25 = 1; at 1 s the target is copied.
    z_assert(this->isBlending);
    if (this->firstFrame || this->blendEndTime <= this->time)
    {
        // Cleared before the look is applied, so ApplyToRenderer no longer shows the target's sky
        // as the second texture in this frame.
        this->isBlending = false;
        this->ApplyTarget();
        return;
    }
    const double dt = this->time - this->current.lastTime;
    double remaining = this->blendEndTime - this->time;
    // The end still lies ahead here, so remaining is above zero; the floor keeps the quotient from
    // growing huge.
    if (remaining < 0.0001)
    {
        remaining = 0.0001;
    }
    double fraction = dt / remaining;
    // Time that ran backwards gives a negative dt, which would push the look away from the target.
    if (fraction < 0.0)
    {
        fraction = 0.0;
    }
    else if (fraction > 1.0)
    {
        // A long frame near the end overshoots: dt = 0.8 with 0.2 remaining gives 4, and the
        // values would run past the target.
        fraction = 1.0;
    }
    this->current.Blend(this->blendTargetEntity->GetParams(), this->TargetLightTransform(), float(fraction));
    this->current.lastTime = this->time;
}

//------------------------------------------------------------------------------
//  A box region (an interior) has no sun of its own: the light keeps the
//  direction of the default entity, when there is one.
//------------------------------------------------------------------------------
const matrix44& Server::TargetLightTransform() const
{
    // Needs a blend target. BlendStep calls this only while a blend runs, and a blend has its
    // target until RemoveEntity clears both.
    Entity* target = this->blendTargetEntity.get_unsafe();
    if (Entity::Box == target->GetShapeType() && this->defaultEntity.isvalid())
    {
        return this->defaultEntity->GetTransform();
    }
    return target->GetTransform();
}

//------------------------------------------------------------------------------
void Server::ApplyTarget()
{
    // Also takes over the target's sky texture with a count of its own, and the target's skyBlend,
    // which is 0 unless its owner set it.
    this->current = this->blendTargetEntity->GetParams();
    if (Entity::Box == this->blendTargetEntity->GetShapeType() && this->defaultEntity.isvalid())
    {
        this->current.lightTransform = this->defaultEntity->GetTransform();
    }
}

//------------------------------------------------------------------------------
void Server::ApplyNeutralLook()
{
    // A fresh set holds no sky texture, so the assignment also gives back the one current held.
    this->current = Params();
    this->ApplyVariables(this->current);
    this->lookApplied = false;
}

//------------------------------------------------------------------------------
void Server::ApplyVariables(const Params& p)
{
    zVariableServer* vars = zVariableServer::Instance();
    vars->SetFloatVariable(this->variables[Saturation], p.saturation);
    vars->SetVectorVariable(this->variables[Balance], p.balance);
    vars->SetFloatVariable(this->variables[HdrBloomScale], p.bloomScale);
    vars->SetVectorVariable(this->variables[HdrBloomColor], p.bloomColor);
    vars->SetFloatVariable(this->variables[HdrBrightPassThreshold], p.brightPassThreshold);
    vars->SetVectorVariable(this->variables[FogColor], p.fogColor);
    // The fourth component is the width of the fog range: near 100 and far 600 give 500.
    vars->SetVectorVariable(this->variables[FogDistances],
                            vector4(p.fogNearDist, p.fogFarDist, p.fogHeight, p.fogFarDist - p.fogNearDist));
    vars->SetVectorVariable(this->variables[CameraFocus], vector4(p.focusDist, p.focusLength, 0.0f, 0.0f));
}

//------------------------------------------------------------------------------
void Server::ApplyToRenderer()
{
    const Params& p = this->current;
    this->ApplyVariables(p);
    this->lookApplied = true;

    Graphics::LightEntity* light = this->globalLightEntity.get_unsafe();
    if (light)
    {
        light->SetDiffuse(p.lightDiffuse);
        // The look has no specular colour of its own; the highlights follow the diffuse colour.
        light->SetSpecular(p.lightDiffuse);
        light->SetAmbient(p.lightAmbient);
        light->SetBackColor(p.lightOppositeColor);
        light->SetBackFactor(p.backLightFactor);
        light->SetShadowIntensity(p.lightShadowIntensity);
        // A light may have no node yet; its colours and transform are set either way.
        if (light->GetLightNode())
        {
            light->UpdateLightNode();
        }
        light->SetTransform(p.lightTransform);
    }

    if (!this->skyEntities.IsEmpty())
    {
        // During a blend the first slot holds the sky of the look being left, as Blend never
        // touches the texture, and the second holds the target's. White fills a slot whose look
        // has no sky.
        zTexture2* white = this->refWhiteTexture.get_unsafe();
        zTexture2* tex0 = p.GetSkyTexture() ? p.GetSkyTexture() : white;
        zTexture2* tex1 = white;
        // Once the blend is over, current already holds the target's sky, so it moves to the first
        // slot and the second turns white.
        if (this->isBlending && this->blendTargetEntity->GetParams().GetSkyTexture())
        {
            tex1 = this->blendTargetEntity->GetParams().GetSkyTexture();
        }
        for (const Ptr<Graphics::Entity>& sky : this->skyEntities)
        {
            zShaderParams& params = sky->GetRenderContext().GetShaderOverrides();
            params.SetArg(zShaderState::DiffMap0, zShaderArg(tex0));
            params.SetArg(zShaderState::DiffMap1, zShaderArg(tex1));
            params.SetArg(zShaderState::Intensity0, zShaderArg(p.skyContrast));
            params.SetArg(zShaderState::Intensity1, zShaderArg(p.skyBrightness));
            params.SetArg(zShaderState::Intensity2, zShaderArg(p.skyBlend));
        }
    }
}
}
