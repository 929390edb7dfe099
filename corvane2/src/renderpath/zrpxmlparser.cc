/*
 * Reads a render path XML file and fills the render path with its shaders, render targets, global
 * variables and sections. OpenXml must succeed before ParseRenderPath, and CloseXml ends the work.
 * Sections are built from the outside in, each parse method filling a local object, descending
 * into its children and then adding it to its parent. Most of the file is read through the TinyXML
 * document, but the shader list is read from the same path with a stream. Shader parameters hold
 * either a fixed value or a binding to a variable.
 */
#include "renderpath/zrpxmlparser.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>

#include "file/zfileserver2.h"
#include "file/zxmlfile.h"
#include "gfx2/zgfxserver2.h"
#include "gfx2/ztexture2.h"
#include "kernel/zlog.h"
#include "renderpath/zrenderpath2.h"
#include "util/zstream.h"
#include "variable/zvariableserver.h"

//------------------------------------------------------------------------------
zRpXmlParser::zRpXmlParser() :
    xmlDocument(nullptr),
    renderPath(nullptr)
{
}

// Frees a document that was opened and not closed; after CloseXml the pointer is null and this
// does nothing.
zRpXmlParser::~zRpXmlParser()
{
    delete this->xmlDocument;
}

// Returns false if the file cannot be loaded, with the document freed again, so CloseXml must not
// follow but another OpenXml may. On success the document stays in memory, since the elements
// handed to the parse methods belong to it.
bool zRpXmlParser::OpenXml()
{
    z_assert(this->renderPath);
    z_assert(0 == this->xmlDocument);
    this->mangledPath = zFileServer2::Instance()->ManglePath(this->renderPath->GetFilename());
    this->xmlDocument = new TiXmlDocument;
    if (!zXmlLoadFile(this->xmlDocument, this->mangledPath.Get()))
    {
        // The error text belongs to the document, so it is logged before the delete.
        LogPrintf("render path '%s': %s\n", this->renderPath->GetFilename().Get(), this->xmlDocument->ErrorDesc());
        delete this->xmlDocument;
        this->xmlDocument = nullptr;
        return false;
    }
    TiXmlElement* elmRenderPath = this->xmlDocument->FirstChildElement("RenderPath");
    if (!elmRenderPath)
    {
        LogPrintf("render path '%s': the root element is not <RenderPath>\n", this->mangledPath.Get());
    }
    z_assert(elmRenderPath);
    this->renderPath->SetName(GetString(elmRenderPath, "name"));
    this->renderPath->SetShaderPath(GetString(elmRenderPath, "shaderPath"));
    // An empty name or shader path is only logged, and opening still succeeds.
    if (this->renderPath->GetName().IsEmpty() || this->renderPath->GetShaderPath().IsEmpty())
    {
        this->LogElementError(elmRenderPath, "needs a name and a shaderPath");
    }
    return true;
}

void zRpXmlParser::CloseXml()
{
    z_assert(this->xmlDocument);
    delete this->xmlDocument;
    this->xmlDocument = nullptr;
}

// Handles the root's children in file order. Elements with other names are passed over silently.
bool zRpXmlParser::ParseRenderPath()
{
    z_assert(this->xmlDocument);
    TiXmlElement* elmRenderPath = this->xmlDocument->FirstChildElement("RenderPath");
    z_assert(elmRenderPath);
    for (TiXmlElement* child = elmRenderPath->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* elmName = child->Value();
        zVariable::Type varType;
        zShaderArg::Type argType;
        if (0 == strcmp(elmName, "Shaders"))
        {
            this->ParseShaders();
        }
        else if (0 == strcmp(elmName, "RenderTarget"))
        {
            this->ParseRenderTarget(child);
        }
        else if (0 == strcmp(elmName, "Section"))
        {
            this->ParseSection(child);
        }
        else if (VariableTypeOf(elmName, varType, argType))
        {
            // At this level a Float, Float4, Int or Texture element declares a global variable;
            // inside a pass or sequence the same element names set shader parameters.
            this->renderPath->AddVariable(this->ParseGlobalVariable(varType, child));
        }
    }
    return true;
}

//------------------------------------------------------------------------------
//  The shader list is read through the engine's XML stream from the file
//  itself; its first child without both a name and a file ends the list.
//------------------------------------------------------------------------------
void zRpXmlParser::ParseShaders()
{
    // Relies on the mangled path that OpenXml stored.
    zStream stream(this->mangledPath);
    if (!zFileServer2::Instance()->FileExists(this->mangledPath))
    {
        FatalError("Failed to open %s\n", this->mangledPath.Get());
    }
    stream.Open(zStream::Read);
    stream.SetToNode("/RenderPath/Shaders");
    // The empty name accepts a child of any element name, so only the attributes decide whether it
    // is a shader entry.
    if (stream.SetToFirstChild(""))
    {
        do
        {
            if (!(stream.HasAttr("name") && stream.HasAttr("file")))
            {
                LogPrintf("render path '%s': shader list ends at a <%s> without name or file\n",
                          this->mangledPath.Get(), stream.GetCurrentNodeName().Get());
                break;
            }
            zRpShader shader;
            shader.SetName(stream.GetString("name"));
            shader.SetFilename(stream.GetString("file"));
            this->renderPath->AddShader(shader);
        } while (stream.SetToNextChild(""));
    }
    stream.Close();
}

// The format is required; the size is optional. Without both a width and a height of at least 1,
// the target's Validate falls back to the display size times relSize: 0.5 on a 1280 x 720 display
// gives 640 x 360.
void zRpXmlParser::ParseRenderTarget(TiXmlElement* elm)
{
    zRpRenderTarget target;
    target.SetName(GetString(elm, "name"));
    const char* formatName = elm->Attribute("format");
    if (!formatName)
    {
        this->LogElementError(elm, "has no format");
    }
    z_assert(formatName);
    target.SetFormat(zTexture2::StringToFormat(formatName));
    target.SetRelativeSize(GetFloat(elm, "relSize", 1.0f));
    if (HasAttr(elm, "width"))
    {
        target.SetWidth(GetInt(elm, "width", 0));
    }
    if (HasAttr(elm, "height"))
    {
        target.SetHeight(GetInt(elm, "height", 0));
    }
    this->renderPath->AddRenderTarget(target);
}

// Only Pass children are read. The section goes to the render path last, once all its passes are
// in it.
void zRpXmlParser::ParseSection(TiXmlElement* elm)
{
    zRpSection section;
    section.SetName(GetString(elm, "name"));
    if (HasAttr(elm, "mainRenderTarget"))
    {
        section.SetMainRenderTarget(GetString(elm, "mainRenderTarget"));
    }
    for (TiXmlElement* child = elm->FirstChildElement("Pass"); child; child = child->NextSiblingElement("Pass"))
    {
        this->ParsePass(child, section);
    }
    this->renderPath->AddSection(section);
}

// Reads a pass with its clear settings, shadow technique, phases and shader parameters. Missing
// optional attributes take the defaults given here.
void zRpXmlParser::ParsePass(TiXmlElement* elm, zRpSection& section)
{
    zRpPass pass;
    pass.SetName(GetString(elm, "name"));
    pass.SetShaderAlias(GetString(elm, "shader"));
    pass.SetRenderTargetName(GetString(elm, "renderTarget"));
    pass.SetStatsEnabled(GetBool(elm, "stats", true));
    // Only the buffers whose attribute is present are cleared. With clearColor and clearStencil
    // but no clearDepth, the flags are ColorBuffer | StencilBuffer and the depth of earlier passes
    // survives.
    int clearFlags = 0;
    if (elm->Attribute("clearColor"))
    {
        clearFlags |= zRpPass::ColorBuffer;
        pass.SetClearColor(GetVector4(elm, "clearColor", vector4(0.0f, 0.0f, 0.0f, 1.0f)));
    }
    if (elm->Attribute("clearDepth"))
    {
        clearFlags |= zRpPass::DepthBuffer;
        pass.SetClearDepth(GetFloat(elm, "clearDepth", 1.0f));
    }
    if (elm->Attribute("clearStencil"))
    {
        clearFlags |= zRpPass::StencilBuffer;
        pass.SetClearStencil(GetInt(elm, "clearStencil", 0));
    }
    pass.SetClearFlags(clearFlags);
    pass.SetDrawFullscreenQuad(GetBool(elm, "drawQuad", false));
    if (HasAttr(elm, "drawShadows"))
    {
        const zString technique = GetString(elm, "drawShadows");
        // Checked ahead of the conversion so that the log names the file and line, which the
        // converter does not know.
        if (!zRpPass::IsShadowTechniqueName(technique.Get()))
        {
            this->LogElementError(elm, "has an unknown drawShadows technique");
        }
        pass.SetShadowTechnique(zRpPass::StringToShadowTechnique(technique.Get()));
    }
    pass.SetOcclusionQuery(GetBool(elm, "occlusionQuery", false));
    pass.SetDrawGui(GetBool(elm, "drawGui", false));
    pass.SetFixedCamera(GetBool(elm, "fixedCamera", false));
    pass.SetTechnique(GetString(elm, "technique"));
    pass.SetShadowEnabledCondition(GetBool(elm, "shadowEnabledCondition", false));

    // Phases and shader parameters may be mixed in any order, but phases keep their file order
    // among themselves.
    for (TiXmlElement* child = elm->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        zVariable::Type varType;
        zShaderArg::Type argType;
        if (0 == strcmp(child->Value(), "Phase"))
        {
            this->ParsePhase(child, pass);
        }
        else if (VariableTypeOf(child->Value(), varType, argType))
        {
            this->ParseShaderState(argType, child, pass);
        }
    }
    section.AddPass(pass);
}

// Unlike most attributes, sort and lightMode have no default and must both be present.
void zRpXmlParser::ParsePhase(TiXmlElement* elm, zRpPass& pass)
{
    zRpPhase phase;
    phase.SetName(GetString(elm, "name"));
    phase.SetShaderAlias(GetString(elm, "shader"));
    phase.SetTechnique(GetString(elm, "technique"));
    const char* sortName = elm->Attribute("sort");
    const char* lightModeName = elm->Attribute("lightMode");
    // Logged before the asserts so that the message points to the element in the file.
    if (!sortName || !lightModeName)
    {
        this->LogElementError(elm, "needs a sort and a lightMode");
    }
    z_assert(sortName);
    z_assert(lightModeName);
    phase.SetSortingOrder(zRpPhase::StringToSortingOrder(sortName));
    phase.SetLightMode(zRpPhase::StringToLightMode(lightModeName));
    for (TiXmlElement* child = elm->FirstChildElement("Sequence"); child;
         child = child->NextSiblingElement("Sequence"))
    {
        this->ParseSequence(child, phase);
    }
    pass.AddPhase(phase);
}

// Shader updates are on unless the file turns them off; firstLightAlpha and mvpOnly are off unless
// it turns them on.
void zRpXmlParser::ParseSequence(TiXmlElement* elm, zRpPhase& phase)
{
    zRpSequence seq;
    seq.SetShaderAlias(GetString(elm, "shader"));
    seq.SetTechnique(GetString(elm, "technique"));
    seq.SetShaderUpdatesEnabled(GetBool(elm, "shaderUpdates", true));
    seq.SetFirstLightAlphaEnabled(GetBool(elm, "firstLightAlpha", false));
    seq.SetMvpOnly(GetBool(elm, "mvpOnly", false));
    for (TiXmlElement* child = elm->FirstChildElement(); child; child = child->NextSiblingElement())
    {
        zVariable::Type varType;
        zShaderArg::Type argType;
        if (VariableTypeOf(child->Value(), varType, argType))
        {
            this->ParseShaderState(argType, child, seq);
        }
    }
    phase.AddSequence(seq);
}

//------------------------------------------------------------------------------
bool zRpXmlParser::VariableTypeOf(const char* elmName, zVariable::Type& varType, zShaderArg::Type& argType)
{
    // Maps an element name to its variable type and the matching shader argument type. On false
    // both outputs are left unset, so callers may read them only after true. The comparison is
    // case-sensitive.
    if (0 == strcmp(elmName, "Float"))
    {
        varType = zVariable::Float;
        argType = zShaderArg::Float;
    }
    else if (0 == strcmp(elmName, "Float4"))
    {
        varType = zVariable::Vector4;
        argType = zShaderArg::Float4;
    }
    else if (0 == strcmp(elmName, "Int"))
    {
        varType = zVariable::Int;
        argType = zShaderArg::Int;
    }
    else if (0 == strcmp(elmName, "Texture"))
    {
        varType = zVariable::Object;
        argType = zShaderArg::Texture;
    }
    else
    {
        return false;
    }
    return true;
}

// Builds a variable with its start value from the element. A missing number becomes 0, but a
// texture must name a file, which is loaded right away.
zVariable zRpXmlParser::ParseGlobalVariable(zVariable::Type dataType, TiXmlElement* elm)
{
    const char* varName = elm->Attribute("name");
    if (!varName)
    {
        this->LogElementError(elm, "has no name");
    }
    z_assert(varName);
    // The variable is tied to its name through the server's handle, the same lookup that parameter
    // bindings use, so both refer to the same variable.
    const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName(varName);
    switch (dataType)
    {
    case zVariable::Int:
        return zVariable(h, GetInt(elm, "value", 0));
    case zVariable::Float:
        return zVariable(h, GetFloat(elm, "value", 0.0f));
    case zVariable::Vector4:
        return zVariable(zVariable::Vector4, h, GetVector4(elm, "value", vector4(0.0f, 0.0f, 0.0f, 0.0f)));
    case zVariable::Object:
    {
        const char* filename = elm->Attribute("value");
        if (!filename)
        {
            this->LogElementError(elm, "has no texture file value");
        }
        z_assert(filename);
        // A texture travels as an untyped object pointer, so whoever reads the variable must know
        // that it is a texture.
        return zVariable(h, static_cast<void*>(this->LoadTexture(zString(filename))));
    }
    default:
        FatalError("zRpXmlParser::ParseGlobalVariable(): invalid datatype for variable '%s'!", varName);
    }
}

// A pass has two parameter blocks, each with its own bindings. The shared attribute picks which
// pair receives the state, and the default is the pass's own.
void zRpXmlParser::ParseShaderState(zShaderArg::Type type, TiXmlElement* elm, zRpPass& pass)
{
    if (GetBool(elm, "shared", false))
    {
        this->ParseShaderState(type, elm, pass.GetSharedShaderParams(), pass.GetSharedVariableBindings());
    }
    else
    {
        this->ParseShaderState(type, elm, pass.GetShaderParams(), pass.GetVariableBindings());
    }
}

// Sequences have a single block, so a shared attribute is not looked at here.
void zRpXmlParser::ParseShaderState(zShaderArg::Type type, TiXmlElement* elm, zRpSequence& seq)
{
    this->ParseShaderState(type, elm, seq.GetShaderParams(), seq.GetVariableBindings());
}

// Stores one parameter either as a fixed value or as a variable binding. If both attributes are
// present, value wins and variable is ignored; with neither, nothing is stored.
void zRpXmlParser::ParseShaderState(zShaderArg::Type type, TiXmlElement* elm, zShaderParams& params,
                                    zArray<zVariable>& bindings)
{
    const char* name = elm->Attribute("name");
    if (!name)
    {
        this->LogElementError(elm, "has no name");
    }
    z_assert(elm && name);
    const zShaderState::Param param = zShaderState::StringToParam(name);
    if (zShaderState::InvalidParameter == param)
    {
        // the parameter blocks have no slot for it: the state is dropped, the rest is read
        this->LogElementError(elm, "names no shader parameter; ignored");
        return;
    }
    zShaderArg arg;
    if (elm->Attribute("value"))
    {
        // The element name has already fixed the type, so the text is read accordingly: "2" in a
        // Float element is stored as 2.0.
        switch (type)
        {
        case zShaderArg::Int:
            arg.SetInt(GetInt(elm, "value", 0));
            break;
        case zShaderArg::Float:
            arg.SetFloat(GetFloat(elm, "value", 0.0f));
            break;
        case zShaderArg::Float4:
            arg.SetVector4(GetVector4(elm, "value", vector4(0.0f, 0.0f, 0.0f, 0.0f)));
            break;
        case zShaderArg::Texture:
            arg.SetTexture(this->LoadTexture(GetString(elm, "value")));
            break;
        default:
            FatalError("zRpXmlParser::ParseShaderState(): invalid datatype '%s'!", elm->Value());
        }
        params.SetArg(param, arg);
    }
    else if (elm->Attribute("variable"))
    {
        // A bound parameter first gets a zero or null of the right type, which holds its place in
        // the block until the variable's value is written over it.
        switch (type)
        {
        case zShaderArg::Int:
            arg.SetInt(0);
            break;
        case zShaderArg::Float:
            arg.SetFloat(0.0f);
            break;
        case zShaderArg::Float4:
            arg.SetVector4(vector4(0.0f, 0.0f, 0.0f, 0.0f));
            break;
        case zShaderArg::Texture:
            arg.SetTexture(nullptr);
            break;
        default:
            FatalError("zRpXmlParser::ParseShaderState(): invalid datatype '%s'!", elm->Value());
        }
        params.SetArg(param, arg);
        const zString varName = GetString(elm, "variable");
        const zVariable::Handle h = zVariableServer::Instance()->GetVariableHandleByName(varName.Get());
        // The binding is a variable whose handle names the source and whose integer value is the
        // target parameter, not a value to be used in drawing.
        bindings.Append(zVariable(h, int(param)));
    }
}

// Returns a loaded texture. One that NewTexture hands back already loaded is not read from disk
// again, so several elements can name the same file.
zTexture2* zRpXmlParser::LoadTexture(const zString& filename)
{
    zTexture2* texture = zGfxServer2::Instance()->NewTexture(filename.Get());
    if (texture && !texture->IsLoaded())
    {
        texture->SetFilename(filename);
        if (!texture->Load())
        {
            texture = nullptr;
        }
    }
    if (!texture)
    {
        // This message adds the render path file, which the fatal error below does not mention.
        LogPrintf("render path '%s': texture '%s' does not load\n", this->mangledPath.Get(), filename.Get());
        FatalError("zRpXmlParser::ParseGlobalVariable(): could not load texture '%s'!", filename.Get());
    }
    return texture;
}

// Prefixes a message with file, line and element, and shows an empty name when the element has
// none, so it also works for reporting a missing name.
void zRpXmlParser::LogElementError(TiXmlElement* elm, const char* what) const
{
    LogPrintf("render path '%s', line %d: <%s name=\"%s\"> %s\n", this->mangledPath.Get(), elm->Row(), elm->Value(),
              elm->Attribute("name") ? elm->Attribute("name") : "", what);
}

//------------------------------------------------------------------------------
bool zRpXmlParser::HasAttr(TiXmlElement* elm, const char* name)
{
    // True even for an empty value, because only the presence of the attribute counts.
    z_assert(elm && name);
    return nullptr != elm->Attribute(name);
}

// A missing attribute and an empty one both give an empty string; callers that must tell them
// apart use HasAttr or Attribute.
zString zRpXmlParser::GetString(TiXmlElement* elm, const char* name)
{
    z_assert(elm && name);
    const char* str = elm->Attribute(name);
    return zString(str ? str : "");
}

// Falls back to the default if the attribute is missing or does not start with a number. Trailing
// text is ignored, so "12px" gives 12 and "1.9" gives 1.
int zRpXmlParser::GetInt(TiXmlElement* elm, const char* name, int defaultValue)
{
    z_assert(elm && name);
    const char* str = elm->Attribute(name);
    int value = defaultValue;
    if (!str || (1 != sscanf(str, "%d", &value)))
    {
        return defaultValue;
    }
    return value;
}

// Follows the same rules as GetInt. The text is parsed as a double and then narrowed to float.
float zRpXmlParser::GetFloat(TiXmlElement* elm, const char* name, float defaultValue)
{
    z_assert(elm && name);
    const char* str = elm->Attribute(name);
    double value = 0.0;
    if (!str || (1 != sscanf(str, "%lf", &value)))
    {
        return defaultValue;
    }
    return float(value);
}

// The default applies only to a missing or empty attribute. Any text outside the list is false,
// even where the default is true: "off", but also "1" and "TRUE".
bool zRpXmlParser::GetBool(TiXmlElement* elm, const char* name, bool defaultValue)
{
    z_assert(elm && name);
    const char* str = elm->Attribute(name);
    if (!str || (0 == str[0]))
    {
        return defaultValue;
    }
    static const char* const TrueTexts[] = {"true", "True", "on", "On", "yes", "Yes"};
    for (const char* t : TrueTexts)
    {
        if (0 == strcmp(str, t))
        {
            return true;
        }
    }
    return false;
}

// Splits the text at whitespace, so "1 0.5 0 1" gives (1, 0.5, 0, 1) and line breaks between
// numbers are allowed. Numbers after the fourth are ignored. A missing or empty attribute gives
// the default.
vector4 zRpXmlParser::GetVector4(TiXmlElement* elm, const char* name, const vector4& defaultValue)
{
    z_assert(elm && name);
    const char* str = elm->Attribute(name);
    if (!str || (0 == str[0]))
    {
        return defaultValue;
    }
    const zArray<zString> pieces = zString(str).Tokenize(" \t\r\n");
    if (pieces.Size() < 4)
    {
        LogPrintf("render path: <%s> attribute %s=\"%s\" (line %d) needs four numbers\n", elm->Value(), name, str,
                  elm->Row());
    }
    return vector4(pieces[0].AsFloat(), pieces[1].AsFloat(), pieces[2].AsFloat(), pieces[3].AsFloat());
}
