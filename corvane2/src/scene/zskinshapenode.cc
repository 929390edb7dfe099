/*
 * Draws a skinned mesh as a list of fragments, where a fragment pairs a mesh group with a palette
 * of joint indices. ApplyGeometry prepares charSkinRenderer from the mesh the base class loads;
 * RenderGeometry then runs the skin animator, takes the skeleton stored through SetCharSkeleton
 * and renders the fragments with it. Fragments are built in order: BeginFragments sets their
 * number, BeginJointPalette sizes a palette, and SetJointIndices fills it in blocks of eight.
 * SaveCmds writes the same sequence as script commands. A missing mesh or skeleton is logged once
 * and the node draws nothing.
 */
#include "scene/zskinshapenode.h"

#include "character/zcharskeleton.h"
#include "character/zskinanimator.h"
#include "gfx2/zgfxserver2.h"
#include "kernel/zassert.h"
#include "kernel/zcmd.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "script/zpersistserver.h"

void zskinshapenode_initcmds(zClass* cl);
z_implement_class(zskinshapenode, zSkinShapeNode, "zshapenode", zskinshapenode_initcmds)

zSkinShapeNode::zSkinShapeNode() :
    charSkeleton(nullptr),
    rendererRefused(false),
    missingReported(false)
{
}

zSkinShapeNode::~zSkinShapeNode() = default;

// Returns a fixed value and ignores the stored mask, so SetNeedsVertexShader does not change the
// usage reported here.
int zSkinShapeNode::GetMeshUsage() const
{
    return 1 | NeedsVertexShader;
}

void zSkinShapeNode::SetSkinAnimator(const char* path)
{
    z_assert(path);
    this->refSkinAnimator.set(path);
}

const char* zSkinShapeNode::GetSkinAnimator() const
{
    return this->refSkinAnimator.getname();
}

// Keeps the bare pointer without owning it, so the skeleton must stay alive as long as this node
// may render or draw its debug lines.
void zSkinShapeNode::SetCharSkeleton(const zCharSkeleton* skel)
{
    z_assert(skel);
    this->charSkeleton = skel;
}

// Must come before the calls that take a fragment index. Zero is not accepted, which is why
// SaveCmds leaves the whole block out when there are no fragments.
void zSkinShapeNode::BeginFragments(int num)
{
    z_assert(num > 0);
    this->fragments.SetSize(num);
}

void zSkinShapeNode::SetFragGroupIndex(int fragIndex, int group)
{
    this->fragments[fragIndex].meshGroupIndex = group;
}

int zSkinShapeNode::GetFragGroupIndex(int fragIndex) const
{
    return this->fragments[fragIndex].meshGroupIndex;
}

void zSkinShapeNode::BeginJointPalette(int fragIndex, int num)
{
    this->fragments[fragIndex].jointPalette.SetSize(num);
}

// Writes up to eight indices from firstSlot on, stops at the palette's end, and returns the slot
// after the last one written. With a palette of 10, firstSlot 0 fills slots 0 to 7 and returns 8;
// firstSlot 8 fills slots 8 and 9, ignores the other six values and returns 10.
int zSkinShapeNode::SetJointIndices(int fragIndex, int firstSlot, const int jointIndices[8])
{
    zFixedArray<int>& palette = this->fragments[fragIndex].jointPalette;
    int slot = firstSlot;
    for (int i = 0; (i < 8) && (slot < palette.Size()); i++, slot++)
    {
        palette[slot] = jointIndices[i];
    }
    return slot;
}

void zSkinShapeNode::EndJointPalette(int fragIndex)
{
    // only the index is checked: the fixed array stops on a bad one
    (void)this->fragments[fragIndex];
}

void zSkinShapeNode::EndFragments()
{
}

int zSkinShapeNode::GetJointPaletteSize(int fragIndex) const
{
    return this->fragments[fragIndex].jointPalette.Size();
}

int zSkinShapeNode::GetJointIndex(int fragIndex, int slot) const
{
    return this->fragments[fragIndex].jointPalette[slot];
}

// Runs the skin animator on this node without drawing, the same call RenderGeometry makes before
// it skins.
void zSkinShapeNode::PoseSkeleton(zRenderContext* renderContext)
{
    zSkinAnimator::AnimateByPath(this->refSkinAnimator, this, renderContext);
}

// One flag covers every reason, so after the first message later ones for this node are dropped,
// even if their cause differs.
void zSkinShapeNode::ReportMissing(const char* what)
{
    if (!this->missingReported)
    {
        LogPrintf("zSkinShapeNode '%s': %s, the node draws nothing\n", this->GetFullName().Get(), what);
        this->missingReported = true;
    }
}

// Does not bind the mesh or set ranges as the base class does; the work here is the one-time setup
// of charSkinRenderer. Once that has succeeded or been refused, later calls do nothing.
bool zSkinShapeNode::ApplyGeometry(zSceneServer* /*sceneServer*/)
{
    if (!this->charSkinRenderer.IsInitialized() && !this->rendererRefused)
    {
        // a mesh that failed to load was logged by the shape node; it is tried again with the
        // node's next load of its resources
        zMesh2* mesh = this->GetMeshObject();
        if (!mesh)
        {
            this->ReportMissing("no skin mesh");
            return true;
        }
        // tried once: a mesh that cannot be skinned is reported once, not every frame
        this->rendererRefused = !this->charSkinRenderer.Initialize(mesh);
    }
    return true;
}

bool zSkinShapeNode::RenderGeometry(zSceneServer* sceneServer, zRenderContext* renderContext)
{
    z_assert(sceneServer);
    z_assert(renderContext);
    // Covers both a missing mesh and a mesh the renderer refused; the node is skipped and the call
    // still succeeds.
    if (!this->charSkinRenderer.IsInitialized())
    {
        return true;
    }
    // Must run before the skeleton is tested, since the animator gets this node and may set its
    // skeleton during the call.
    zSkinAnimator::AnimateByPath(this->refSkinAnimator, this, renderContext);
    if (!this->charSkeleton)
    {
        // no skin animator at the path: no pose to skin the mesh with
        this->ReportMissing("its skin animator does not resolve to a skin animator, no skeleton");
        return true;
    }
    this->charSkinRenderer.Begin(this->charSkeleton);
    for (int i = 0; i < this->fragments.Size(); i++)
    {
        const Fragment& fragment = this->fragments[i];
        // The group comes from the fragment, not from the node's own group index.
        this->charSkinRenderer.Render(fragment.meshGroupIndex, fragment.jointPalette);
    }
    this->charSkinRenderer.End();
    return true;
}

void zSkinShapeNode::RenderDebug(zSceneServer* /*sceneServer*/, zRenderContext* renderContext,
                                 const matrix44& modelMatrix)
{
    z_assert(renderContext);
    zSkinAnimator::AnimateByPath(this->refSkinAnimator, this, renderContext);
    if (!this->charSkeleton)
    {
        return;
    }
    zGfxServer2* gfx = zGfxServer2::Instance();
    gfx->BeginShapes();
    const int numJoints = this->charSkeleton->GetNumJoints();
    for (int i = 0; i < numJoints; i++)
    {
        const zCharJoint& joint = this->charSkeleton->GetJoint(i);
        // A negative parent index marks a root joint, which has no bone to draw a line for.
        if (joint.parentJointIndex < 0)
        {
            continue;
        }
        const vector3 from = this->charSkeleton->GetJoint(joint.parentJointIndex).worldScaledMatrix.translation();
        const vector3 to = joint.worldScaledMatrix.translation();
        // Two end points of three floats each, from the parent joint to this one, which matches
        // the vertex width of 3 passed below.
        const float line[6] = {from.x, from.y, from.z, to.x, to.y, to.z};
        // Runs from 1/numJoints up to 1, shifting the colour from near yellow to cyan. With 4
        // joints, joint 0 has x = 0.25 and colour (0.75, 1, 0.25), and joint 3 has x = 1 and
        // colour (0, 1, 1).
        const float x = static_cast<float>(i + 1) / static_cast<float>(numJoints);
        gfx->DrawShapePrimitives(zGfxServer2::LineList, 1, line, 3, modelMatrix, vector4(1.0f - x, 1.0f, x, 1.0f));
    }
    gfx->EndShapes();
}

bool zSkinShapeNode::SaveCmds(zPersistServer* ps)
{
    if (!zShapeNode::SaveCmds(ps))
    {
        return false;
    }
    zCmd* cmd = ps->GetCmd(this, FourCC("SSKA"));
    cmd->In()->SetS(this->refSkinAnimator.getname() ? this->refSkinAnimator.getname() : "");
    ps->PutCmd(cmd);
    if (this->fragments.Size() == 0)
    {
        return true;
    }
    cmd = ps->GetCmd(this, FourCC("BGFR"));
    cmd->In()->SetI(this->fragments.Size());
    ps->PutCmd(cmd);
    for (int i = 0; i < this->fragments.Size(); i++)
    {
        const Fragment& fragment = this->fragments[i];
        cmd = ps->GetCmd(this, FourCC("SFGI"));
        cmd->In()->SetI(i);
        cmd->In()->SetI(fragment.meshGroupIndex);
        ps->PutCmd(cmd);
        const int size = fragment.jointPalette.Size();
        // An empty palette needs no palette commands; the fragment's group has already been
        // written.
        if (size == 0)
        {
            continue;
        }
        cmd = ps->GetCmd(this, FourCC("BGJP"));
        cmd->In()->SetI(i);
        cmd->In()->SetI(size);
        ps->PutCmd(cmd);
        for (int b = 0; b < size; b += 8)
        {
            cmd = ps->GetCmd(this, FourCC("SJID"));
            cmd->In()->SetI(i);
            cmd->In()->SetI(b);
            for (int k = 0; k < 8; k++)
            {
                // The command has a fixed count of eight indices, so the last block is padded with
                // zeros. A palette of 10 is written as slots 0 to 7, then slots 8 and 9 with six
                // zeros, which SetJointIndices drops on loading because they lie past the
                // palette's size.
                cmd->In()->SetI((b + k < size) ? fragment.jointPalette[b + k] : 0);
            }
            ps->PutCmd(cmd);
        }
        cmd = ps->GetCmd(this, FourCC("EDJP"));
        cmd->In()->SetI(i);
        ps->PutCmd(cmd);
    }
    ps->PutCmd(ps->GetCmd(this, FourCC("EDFR")));
    return true;
}
