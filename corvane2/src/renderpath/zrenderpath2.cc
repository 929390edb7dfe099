/*
 * Holds the parts of a render path (shaders, render targets, global variables and sections) and
 * lets passes look them up by name. OpenXml opens the document, Open parses it and then validates
 * the sections, and CloseXml releases the parser; Open does not open the document itself, so
 * OpenXml comes first. The parser is given a pointer to this object before each use.
 */
#include "renderpath/zrenderpath2.h"

#include "gfx2/zgfxserver2.h"
#include "kernel/zlog.h"
#include "variable/zvariableserver.h"

//------------------------------------------------------------------------------
zRenderPath2::zRenderPath2() :
    isOpen(false),
    sections(0, 4),
    renderTargets(0, 4),
    shaders(0, 16),
    variableHandles(0, 16)
{
}

zRenderPath2::~zRenderPath2()
{
    if (this->xmlParser.IsOpen())
    {
        this->xmlParser.CloseXml();
    }
}

bool zRenderPath2::OpenXml()
{
    this->xmlParser.SetRenderPath(this);
    if (!this->xmlParser.OpenXml())
    {
        return false;
    }
    // Both strings must be filled in once the document is open, before Open parses the rest.
    z_assert(!this->name.IsEmpty());
    z_assert(!this->shaderPath.IsEmpty());
    return true;
}

bool zRenderPath2::Open()
{
    z_assert(!this->isOpen);
    this->xmlParser.SetRenderPath(this);
    this->xmlParser.ParseRenderPath();
    // Runs after parsing because passes resolve shader aliases through FindShaderIndex, which
    // needs the shader list filled.
    this->Validate();
    this->isOpen = true;
    return true;
}

void zRenderPath2::CloseXml()
{
    this->xmlParser.CloseXml();
}

void zRenderPath2::Close()
{
    z_assert(this->isOpen);
    this->name.Delete();
    this->sections.Clear();
    this->renderTargets.Clear();
    this->isOpen = false;
}

//------------------------------------------------------------------------------
void zRenderPath2::AddShader(const zRpShader& s)
{
    zRpShader entry(s);
    entry.Validate();
    // The bucket index equals the position in the array, so the third shader added gets 2. It is
    // taken before the append, while Size is still the new entry's index.
    entry.SetBucketIndex(this->shaders.Size());
    this->shaders.Append(entry);
}

void zRenderPath2::AddRenderTarget(const zRpRenderTarget& rt)
{
    zRpRenderTarget target(rt);
    target.Validate();
    this->renderTargets.Append(target);
}

void zRenderPath2::AddVariable(const zVariable& var)
{
    zVariableContext& globals = zVariableServer::Instance()->GetGlobalVariableContext();
    zVariable* existing = globals.GetVariable(var.GetHandle());
    // A global variable that already exists is overwritten in place, so a render path can replace
    // a value set earlier. The handle is recorded in both cases.
    if (existing)
    {
        existing->Clear();
        *existing = var;
    }
    else
    {
        globals.AddVariable(var);
    }
    this->variableHandles.Append(var.GetHandle());
}

void zRenderPath2::AddSection(const zRpSection& s)
{
    this->sections.Append(s);
}

void zRenderPath2::Validate()
{
    for (int i = 0; i < this->sections.Size(); i++)
    {
        // The back pointer is set before the section validates itself.
        this->sections[i].SetRenderPath(this);
        this->sections[i].Validate();
    }
}

//------------------------------------------------------------------------------
int zRenderPath2::FindSectionIndex(const zString& n) const
{
    for (int i = 0; i < this->sections.Size(); i++)
    {
        if (this->sections[i].GetName() == n)
        {
            return i;
        }
    }
    return -1;
}

int zRenderPath2::FindShaderIndex(const zString& alias) const
{
    for (int i = 0; i < this->shaders.Size(); i++)
    {
        if (this->shaders[i].GetName() == alias)
        {
            return i;
        }
    }
    return -1;
}

int zRenderPath2::FindRenderTargetIndex(const zString& n) const
{
    for (int i = 0; i < this->renderTargets.Size(); i++)
    {
        if (this->renderTargets[i].GetName() == n)
        {
            return i;
        }
    }
    // zRpPass takes -1 as the cue to search the resource server for a texture of that name.
    return -1;
}

void zRenderPath2::SetCurrentShader(zShader2* shader)
{
    zGfxServer2::Instance()->SetShader(shader);
}
