/*
 * Turns the XML text of an effect file into an EffectDesc. ParseEffectFile checks the raw text,
 * lets TinyXML build a tree, and hands the root to a Parser, which walks it once from top to
 * bottom and fills the description in place. References between parts are resolved to indices
 * during that walk, so a parameter must stand before the samplers and states that use it, and a
 * sampler before the passes that override it. State names and values become plain integers through
 * the tables at the top. The first failure ends the walk with a message that carries a line
 * number, and the caller gets an empty description back.
 */
#include "platform/gfx/effectfile.h"

#include <tinyxml.h>

#include <charconv>
#include <cstring>
#include <strings.h>

#include "platform/sys/xmltext.h"

namespace platform::gfx
{
namespace
{
// Upper bound for a parameter's count. It also keeps the component arithmetic small: the largest
// value is a matrix array of 1024 x 16 = 16384 numbers.
const int MaxArrayCount = 1024;

// One spelling of a state value and the number it is stored as. LookUp compares names without
// regard to case.
struct NamedValue
{
    const char* name;
    int value;
};

// Chooses how ParseStateValue reads a state's text. Adding a kind takes an entry here, a table of
// names and a case in that switch; without the case the text would be read as an integer.
enum ValueKind
{
    // Also what KindOf answers for a state that has no entry in its table.
    KindNumber,
    KindBool,
    KindFloatBits,  // a float stored in the state's 32 bits
    KindBlend,
    KindCull,
    KindCmp,
    KindStencilOp,
    KindBlendOp,
    KindFill,
    KindFilter,
    KindAddress,
};

// how a state's value is written, where it is not a plain number
struct StateKind
{
    // A RenderState or a SamplerState as an integer, depending on the table it stands in. The two
    // enums number their members independently, so a state must be looked up in its own table.
    int state;
    ValueKind kind;
};

// A render state left out of this table is read as a plain integer. For a state that holds a float
// this matters: "0.5" would be refused as an integer, while KindFloatBits stores its bit pattern.
const StateKind RenderStateKinds[] = {
    {int(RenderState::ZEnable), KindBool},
    {int(RenderState::FillMode), KindFill},
    {int(RenderState::ZWriteEnable), KindBool},
    {int(RenderState::AlphaTestEnable), KindBool},
    {int(RenderState::SrcBlend), KindBlend},
    {int(RenderState::DestBlend), KindBlend},
    {int(RenderState::CullMode), KindCull},
    {int(RenderState::ZFunc), KindCmp},
    {int(RenderState::AlphaFunc), KindCmp},
    {int(RenderState::DitherEnable), KindBool},
    {int(RenderState::AlphaBlendEnable), KindBool},
    {int(RenderState::FogEnable), KindBool},
    {int(RenderState::SpecularEnable), KindBool},
    {int(RenderState::StencilEnable), KindBool},
    {int(RenderState::StencilFail), KindStencilOp},
    {int(RenderState::StencilZFail), KindStencilOp},
    {int(RenderState::StencilPass), KindStencilOp},
    {int(RenderState::StencilFunc), KindCmp},
    {int(RenderState::Lighting), KindBool},
    {int(RenderState::PointSize), KindFloatBits},
    {int(RenderState::MultisampleAntialias), KindBool},
    {int(RenderState::BlendOp), KindBlendOp},
    {int(RenderState::ScissorTestEnable), KindBool},
    {int(RenderState::SlopeScaleDepthBias), KindFloatBits},
    {int(RenderState::TwoSidedStencilMode), KindBool},
    {int(RenderState::CcwStencilFail), KindStencilOp},
    {int(RenderState::CcwStencilZFail), KindStencilOp},
    {int(RenderState::CcwStencilPass), KindStencilOp},
    {int(RenderState::CcwStencilFunc), KindCmp},
    {int(RenderState::DepthBias), KindFloatBits},
    {int(RenderState::SeparateAlphaBlendEnable), KindBool},
    {int(RenderState::SrcBlendAlpha), KindBlend},
    {int(RenderState::DestBlendAlpha), KindBlend},
    {int(RenderState::BlendOpAlpha), KindBlendOp},
    {int(RenderState::SrgbWriteEnable), KindBool},
};

const StateKind SamplerStateKinds[] = {
    {int(SamplerState::AddressU), KindAddress},
    {int(SamplerState::AddressV), KindAddress},
    {int(SamplerState::AddressW), KindAddress},
    {int(SamplerState::MagFilter), KindFilter},
    {int(SamplerState::MinFilter), KindFilter},
    {int(SamplerState::MipFilter), KindFilter},
    {int(SamplerState::MipMapLodBias), KindFloatBits},
    {int(SamplerState::SrgbTexture), KindBool},
};

// Linear search that takes the table's length from its type, so entries can be added without
// keeping a count in step.
template <size_t N>
ValueKind KindOf(const StateKind (&table)[N], int state)
{
    for (const StateKind& k : table)
    {
        if (k.state == state)
        {
            return k.kind;
        }
    }
    return KindNumber;
}

const NamedValue BoolValues[] = {{"false", 0}, {"true", 1}};
// The numbers go into the description as they are. As ParseStateValue falls back to ParseInt, a
// file may write "srcalpha" or "5" for the same blend factor.
const NamedValue BlendValues[] = {{"zero", 1},      {"one", 2},          {"srccolor", 3},  {"invsrccolor", 4},
                                  {"srcalpha", 5},  {"invsrcalpha", 6},  {"destalpha", 7}, {"invdestalpha", 8},
                                  {"destcolor", 9}, {"invdestcolor", 10}, {"srcalphasat", 11}};
const NamedValue CullValues[] = {{"none", 1}, {"cw", 2}, {"ccw", 3}};
const NamedValue CmpValues[] = {{"never", 1},   {"less", 2},     {"equal", 3},        {"lessequal", 4},
                                {"greater", 5}, {"notequal", 6}, {"greaterequal", 7}, {"always", 8}};
const NamedValue StencilOpValues[] = {{"keep", 1},    {"zero", 2},   {"replace", 3}, {"incrsat", 4},
                                      {"decrsat", 5}, {"invert", 6}, {"incr", 7},    {"decr", 8}};
const NamedValue BlendOpValues[] = {{"add", 1}, {"subtract", 2}, {"revsubtract", 3}, {"min", 4}, {"max", 5}};
const NamedValue FillValues[] = {{"point", 1}, {"wireframe", 2}, {"solid", 3}};
const NamedValue FilterValues[] = {{"none", 0}, {"point", 1}, {"linear", 2}, {"anisotropic", 3}};
const NamedValue AddressValues[] = {{"wrap", 1}, {"mirror", 2}, {"clamp", 3}, {"border", 4}, {"mirroronce", 5}};

// Leaves value untouched when no name matches, so a caller can go on to try another reading of the
// same text.
template <size_t N>
bool LookUp(const NamedValue (&table)[N], const char* text, int& value)
{
    for (const NamedValue& v : table)
    {
        if (0 == strcasecmp(v.name, text))
        {
            value = v.value;
            return true;
        }
    }
    return false;
}

// Reads a whole string as a decimal or 0x integer that fits 32 bits, signed or unsigned. Blanks, a
// leading plus sign and trailing characters make it fail, since from_chars skips nothing and must
// stop exactly at the end.
bool ParseInt(const char* text, int& value)
{
    const char* end = text + strlen(text);
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        text += 2;
        base = 16;
    }
    // Catches both an empty string and a bare "0x", whose prefix has just been skipped.
    if (text == end)
    {
        return false;
    }
    // Parsed in 64 bits so that the range test can accept everything from INT32_MIN to UINT32_MAX.
    // A 32-bit int would overflow on masks such as 0xffffffff.
    long long v = 0;
    auto result = std::from_chars(text, end, v, base);
    if (result.ec != std::errc() || result.ptr != end || v < INT32_MIN || v > UINT32_MAX)
    {
        return false;
    }
    // Keeps the low 32 bits as they are: "0xffffffff" is 4294967295 in v and comes out as -1, the
    // same bit pattern.
    value = static_cast<int>(static_cast<uint32_t>(v));
    return true;
}

// from_chars ignores the locale, so the decimal sign is a point on every machine. Text left over
// before end, or a number out of float range, is a failure.
bool ParseFloat(const char* begin, const char* end, float& value)
{
    auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// floats separated by blanks or commas
bool ParseFloatList(const char* text, std::vector<float>& values)
{
    // Each turn skips a run of separators and then takes one token up to the next separator.
    // Repeated commas count as one, so "1,,2" gives two values. Empty text succeeds with no
    // values; it is up to the caller to check how many it got. On failure the values read so far
    // stay in the vector.
    const char* p = text;
    while (*p)
    {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')
        {
            p++;
        }
        if (!*p)
        {
            break;
        }
        const char* start = p;
        while (*p && *p != ' ' && *p != ',' && *p != '\t' && *p != '\n' && *p != '\r')
        {
            p++;
        }
        float f = 0.0f;
        if (!ParseFloat(start, p, f))
        {
            return false;
        }
        values.push_back(f);
    }
    return true;
}

// Tries the names of the kind first and falls back to an integer, which is why each case breaks
// out of the switch instead of failing. KindFloatBits is the exception: it returns from its own
// case and has no integer fallback, as "1" must mean 1.0 there and not the bit pattern 1.
bool ParseStateValue(ValueKind kind, const char* text, int& value)
{
    switch (kind)
    {
    case KindBool: if (LookUp(BoolValues, text, value)) return true; break;
    case KindBlend: if (LookUp(BlendValues, text, value)) return true; break;
    case KindCull: if (LookUp(CullValues, text, value)) return true; break;
    case KindCmp: if (LookUp(CmpValues, text, value)) return true; break;
    case KindStencilOp: if (LookUp(StencilOpValues, text, value)) return true; break;
    case KindBlendOp: if (LookUp(BlendOpValues, text, value)) return true; break;
    case KindFill: if (LookUp(FillValues, text, value)) return true; break;
    case KindFilter: if (LookUp(FilterValues, text, value)) return true; break;
    case KindAddress: if (LookUp(AddressValues, text, value)) return true; break;
    case KindFloatBits:
    {
        float f = 0.0f;
        if (!ParseFloat(text, text + strlen(text), f))
        {
            return false;
        }
        uint32_t bits = 0;
        // Copies the bits instead of converting the number: "1.0" is stored as 0x3f800000, not as
        // 1. memcpy does this without breaking the aliasing rules.
        memcpy(&bits, &f, sizeof(bits));
        value = static_cast<int>(bits);
        return true;
    }
    case KindNumber: break;
    }
    return ParseInt(text, value);
}

// Decides whether a name can be used as a GLSL variable: 1 to 64 letters, digits or underscores,
// with no digit first. The empty test must come first, as s[0] is read right after it.
bool IsIdentifier(const std::string& s)
{
    if (s.empty() || s.size() > 64 || (s[0] >= '0' && s[0] <= '9'))
    {
        return false;
    }
    for (char c : s)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
        {
            return false;
        }
    }
    // names the GLSL compiler keeps for itself
    return s.compare(0, 3, "gl_") != 0;
}

// Numbers per array element in a parameter's value attribute. Texture gives 0, so a texture
// parameter cannot be given a numeric default.
int ComponentsOf(EffectParamType type)
{
    switch (type)
    {
    case EffectParamType::Float4: return 4;
    case EffectParamType::Matrix: return 16;
    case EffectParamType::Texture: return 0;
    default: return 1;
    }
}

// One walk over one document. The Parse methods return false as soon as something fails and their
// callers pass that straight up, so error keeps the message of the first problem.
class Parser
{
public:
    explicit Parser(EffectDesc& d) : desc(d) {}

    bool Run(const TiXmlElement* root);
    std::string error;

private:
    bool Fail(const TiXmlNode* node, const std::string& msg)
    {
        this->error = "line " + std::to_string(node ? node->Row() : 0) + ": " + msg;
        return false;
    }
    // the value of a required attribute, or null after Fail
    const char* Required(const TiXmlElement* e, const char* attr)
    {
        const char* v = e->Attribute(attr);
        if (!v)
        {
            this->Fail(e, std::string("<") + e->Value() + "> needs the attribute \"" + attr + "\"");
        }
        return v;
    }
    bool ParseParameter(const TiXmlElement* e);
    bool ParseSampler(const TiXmlElement* e);
    bool ParseSamplerStates(const TiXmlElement* e, std::vector<EffectStateValue>& states);
    bool ParseTechnique(const TiXmlElement* e);
    bool ParsePass(const TiXmlElement* e, EffectPassDecl& pass);
    bool ParseRenderState(const TiXmlElement* e, EffectPassDecl& pass);
    bool TakeCode(const TiXmlElement* e, std::string& code, int& line);

    // The caller's description, filled while the walk goes on. After a failure it holds whatever
    // was read before, and ParseEffectFile clears it.
    EffectDesc& desc;
};

bool Parser::Run(const TiXmlElement* root)
{
    // The null test has to come first, since Value() is called on the root.
    if (!root || std::string(root->Value()) != "effect")
    {
        return this->Fail(root, "the document element must be <effect>");
    }
    // Visits elements and passes over XML comments. Document order counts here: the Find calls
    // made further down see just what earlier elements have added.
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const std::string tag = e->Value();
        bool ok = true;
        if (tag == "parameter")
        {
            ok = this->ParseParameter(e);
        }
        else if (tag == "sampler")
        {
            ok = this->ParseSampler(e);
        }
        else if (tag == "code")
        {
            if (!this->desc.code.empty())
            {
                return this->Fail(e, "more than one <code> block");
            }
            ok = this->TakeCode(e, this->desc.code, this->desc.codeLine);
        }
        else if (tag == "technique")
        {
            ok = this->ParseTechnique(e);
        }
        else
        {
            return this->Fail(e, "unknown element <" + tag + "> in <effect>");
        }
        if (!ok)
        {
            return false;
        }
    }
    if (this->desc.techniques.empty())
    {
        return this->Fail(root, "the effect has no technique");
    }
    return true;
}

bool Parser::ParseParameter(const TiXmlElement* e)
{
    const char* name = this->Required(e, "name");
    // The second attribute is asked for only if the first was found. Otherwise a second Fail would
    // replace the message about the missing name.
    const char* type = name ? this->Required(e, "type") : nullptr;
    if (!type)
    {
        return false;
    }
    EffectParamDecl p;
    p.name = name;
    if (!IsIdentifier(p.name))
    {
        return this->Fail(e, "parameter name \"" + p.name + "\" is not an identifier");
    }
    // Parameters and samplers share one set of names, so each is checked against both lists. The
    // comparison is case sensitive, unlike that of state names.
    if (this->desc.FindParam(p.name) >= 0 || this->desc.FindSampler(p.name) >= 0)
    {
        return this->Fail(e, "\"" + p.name + "\" is declared twice");
    }
    const std::string t = type;
    if (t == "bool") p.type = EffectParamType::Bool;
    else if (t == "int") p.type = EffectParamType::Int;
    else if (t == "float") p.type = EffectParamType::Float;
    else if (t == "float4") p.type = EffectParamType::Float4;
    else if (t == "matrix") p.type = EffectParamType::Matrix;
    else if (t == "texture") p.type = EffectParamType::Texture;
    else return this->Fail(e, "parameter \"" + p.name + "\" has the unknown type \"" + t + "\"");

    if (const char* count = e->Attribute("count"))
    {
        // ParseInt wraps large unsigned numbers, so "4294967295" arrives here as -1 and is caught
        // by the lower bound. A texture parameter may not have a count at all, not even 1.
        if (!ParseInt(count, p.count) || p.count < 1 || p.count > MaxArrayCount ||
            p.type == EffectParamType::Texture)
        {
            return this->Fail(e, "parameter \"" + p.name + "\" has a bad count \"" + count + "\"");
        }
    }
    if (const char* shared = e->Attribute("shared"))
    {
        int v = 0;
        // Asks the table directly, without the integer fallback of ParseStateValue: "TRUE" is
        // accepted, "1" is not.
        if (!LookUp(BoolValues, shared, v))
        {
            return this->Fail(e, std::string("shared must be true or false, not \"") + shared + "\"");
        }
        p.shared = v != 0;
    }
    if (const char* value = e->Attribute("value"))
    {
        // The value must list every component of every element: a float4 with count 3 needs 4 x 3
        // = 12 numbers, a matrix with count 2 needs 32.
        const int n = ComponentsOf(p.type) * p.count;
        int b = 0;
        // The words true and false work for a single bool. Anything else, such as "1" or the
        // elements of a bool array, goes on to the number list below.
        if (p.type == EffectParamType::Bool && p.count == 1 && LookUp(BoolValues, value, b))
        {
            p.defaultValue.push_back(float(b));
        }
        else if (!ParseFloatList(value, p.defaultValue) || int(p.defaultValue.size()) != n)
        {
            return this->Fail(e, "parameter \"" + p.name + "\" needs " + std::to_string(n) +
                                     " numbers in its value, not \"" + value + "\"");
        }
    }
    // The position in this list is the handle by which samplers, render states and the Effect
    // address the parameter, so entries must not be reordered or removed later.
    this->desc.params.push_back(p);
    return true;
}

// Reads every attribute of the element as a sampler state, apart from the few that describe the
// sampler itself. It serves both the declaration in <effect> and the override in <pass>, and
// appends to states in the order TinyXML gives the attributes.
bool Parser::ParseSamplerStates(const TiXmlElement* e, std::vector<EffectStateValue>& states)
{
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
    {
        const std::string attr = a->Name();
        // Without this skip these attributes would be looked up as sampler states.
        if (attr == "name" || attr == "texture" || attr == "type")
        {
            continue;
        }
        EffectStateValue sv;
        sv.state = EffectSamplerStateByName(attr);
        if (sv.state < 0)
        {
            return this->Fail(e, "unknown sampler state \"" + attr + "\"");
        }
        if (!ParseStateValue(KindOf(SamplerStateKinds, sv.state), a->Value(), sv.value))
        {
            return this->Fail(e, "bad value \"" + std::string(a->Value()) + "\" for the sampler state " + attr);
        }
        states.push_back(sv);
    }
    return true;
}

bool Parser::ParseSampler(const TiXmlElement* e)
{
    const char* name = this->Required(e, "name");
    const char* texture = name ? this->Required(e, "texture") : nullptr;
    if (!texture)
    {
        return false;
    }
    EffectSamplerDecl s;
    s.name = name;
    if (!IsIdentifier(s.name))
    {
        return this->Fail(e, "sampler name \"" + s.name + "\" is not an identifier");
    }
    if (this->desc.FindParam(s.name) >= 0 || this->desc.FindSampler(s.name) >= 0)
    {
        return this->Fail(e, "\"" + s.name + "\" is declared twice");
    }
    // Stores an index, not a name, so the texture parameter must already be declared. The test
    // below checks for -1 before it uses the index.
    s.texture = this->desc.FindParam(texture);
    if (s.texture < 0 || this->desc.params[s.texture].type != EffectParamType::Texture)
    {
        return this->Fail(e, "sampler \"" + s.name + "\" reads \"" + texture + "\", which is no texture parameter");
    }
    const char* type = e->Attribute("type");
    if (type && 0 == strcmp(type, "cube"))
    {
        s.cube = true;
    }
    else if (type && 0 != strcmp(type, "2d"))
    {
        return this->Fail(e, std::string("sampler type must be 2d or cube, not \"") + type + "\"");
    }
    if (!this->ParseSamplerStates(e, s.states))
    {
        return false;
    }
    // Order matters here too: a sampler's index is what pass overrides refer to, and texture units
    // are given out in this order.
    this->desc.samplers.push_back(s);
    return true;
}

// Gathers the CDATA sections of an element into one string. Several sections are allowed, which
// lets GLSL contain the characters that close a CDATA section by splitting them over two. An XML
// comment between sections is refused, as it is not text.
bool Parser::TakeCode(const TiXmlElement* e, std::string& code, int& line)
{
    // Fallback for an element without text; the loop replaces it with the row of the first section
    // that holds something.
    line = e->Row();
    code.clear();
    for (const TiXmlNode* n = e->FirstChild(); n; n = n->NextSibling())
    {
        const TiXmlText* text = n->ToText();
        if (!text)
        {
            return this->Fail(n, std::string("<") + e->Value() + "> holds only GLSL text");
        }
        if (!text->CDATA())
        {
            // outside CDATA the XML reader folds line breaks, which GLSL directives need
            return this->Fail(n, std::string("the GLSL of <") + e->Value() + "> must stand in <![CDATA[ ... ]]>");
        }
        // code stays empty until a section with content has been added, so line ends up at the
        // start of the GLSL and later sections do not move it.
        if (code.empty())
        {
            line = text->Row();
        }
        code += text->Value();
    }
    return true;
}

bool Parser::ParseRenderState(const TiXmlElement* e, EffectPassDecl& pass)
{
    const char* name = this->Required(e, "name");
    if (!name)
    {
        return false;
    }
    EffectStateValue sv;
    sv.state = EffectRenderStateByName(name);
    if (sv.state < 0)
    {
        return this->Fail(e, std::string("unknown render state \"") + name + "\"");
    }
    const char* value = e->Attribute("value");
    const char* param = e->Attribute("param");
    // True when both attributes are missing and also when both are given: a state takes its value
    // either from the file or from a parameter, not from both.
    if ((value == nullptr) == (param == nullptr))
    {
        return this->Fail(e, std::string("render state ") + name + " needs either a value or a param");
    }
    if (value && !ParseStateValue(KindOf(RenderStateKinds, sv.state), value, sv.value))
    {
        return this->Fail(e, std::string("bad value \"") + value + "\" for the render state " + name);
    }
    if (param)
    {
        sv.param = this->desc.FindParam(param);
        // The index test must come first, as -1 would otherwise be used to index params. Arrays,
        // floats and textures are refused because a state is one integer value.
        if (sv.param < 0 || this->desc.params[sv.param].count != 1 ||
            (this->desc.params[sv.param].type != EffectParamType::Int &&
             this->desc.params[sv.param].type != EffectParamType::Bool))
        {
            return this->Fail(e, std::string("render state ") + name + " reads \"" + param +
                                     "\", which is no single int or bool parameter");
        }
    }
    pass.renderStates.push_back(sv);
    return true;
}

// Fills pass from its child elements, which may come in any order, as states, overrides and GLSL
// blocks do not refer to each other. The pass name is optional and becomes an empty string when
// left out.
bool Parser::ParsePass(const TiXmlElement* e, EffectPassDecl& pass)
{
    const char* name = e->Attribute("name");
    pass.name = name ? name : "";
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    {
        const std::string tag = c->Value();
        bool ok = true;
        if (tag == "state")
        {
            ok = this->ParseRenderState(c, pass);
        }
        else if (tag == "sampler")
        {
            const char* sname = this->Required(c, "name");
            if (!sname)
            {
                return false;
            }
            EffectSamplerOverride o;
            // Resolved to the sampler's index, so the sampler has to be declared above the
            // technique. The override keeps its own states and leaves the declaration's list
            // unchanged.
            o.sampler = this->desc.FindSampler(sname);
            if (o.sampler < 0)
            {
                return this->Fail(c, std::string("the pass overrides the unknown sampler \"") + sname + "\"");
            }
            ok = this->ParseSamplerStates(c, o.states);
            pass.samplers.push_back(o);
        }
        else if (tag == "vertex")
        {
            ok = pass.vertexSource.empty() ? this->TakeCode(c, pass.vertexSource, pass.vertexLine)
                                           : this->Fail(c, "more than one <vertex> block in a pass");
        }
        else if (tag == "fragment")
        {
            ok = pass.fragmentSource.empty() ? this->TakeCode(c, pass.fragmentSource, pass.fragmentLine)
                                             : this->Fail(c, "more than one <fragment> block in a pass");
        }
        else
        {
            return this->Fail(c, "unknown element <" + tag + "> in <pass>");
        }
        if (!ok)
        {
            return false;
        }
    }
    // A block that is present but empty counts as missing, since the test looks at the collected
    // text.
    if (pass.vertexSource.empty() || pass.fragmentSource.empty())
    {
        return this->Fail(e, "a pass needs a <vertex> and a <fragment> block");
    }
    return true;
}

bool Parser::ParseTechnique(const TiXmlElement* e)
{
    const char* name = this->Required(e, "name");
    if (!name)
    {
        return false;
    }
    // Built locally and added to the description once all its passes have been read, so
    // FindTechnique finds finished techniques and not the one in progress.
    EffectTechniqueDecl t;
    t.name = name;
    if (this->desc.FindTechnique(t.name) >= 0)
    {
        return this->Fail(e, "technique \"" + t.name + "\" is declared twice");
    }
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
    {
        if (std::string(c->Value()) != "pass")
        {
            return this->Fail(c, std::string("unknown element <") + c->Value() + "> in <technique>");
        }
        EffectPassDecl pass;
        if (!this->ParsePass(c, pass))
        {
            return false;
        }
        t.passes.push_back(std::move(pass));
    }
    if (t.passes.empty())
    {
        return this->Fail(e, "technique \"" + t.name + "\" has no pass");
    }
    this->desc.techniques.push_back(std::move(t));
    return true;
}
}

//------------------------------------------------------------------------------
int EffectDesc::FindParam(const std::string& name) const
{
    // Returns the first match. The parser refuses duplicate names, so in a parsed description
    // there is no second one.
    for (size_t i = 0; i < this->params.size(); i++)
    {
        if (this->params[i].name == name)
        {
            return int(i);
        }
    }
    return -1;
}

int EffectDesc::FindSampler(const std::string& name) const
{
    for (size_t i = 0; i < this->samplers.size(); i++)
    {
        if (this->samplers[i].name == name)
        {
            return int(i);
        }
    }
    return -1;
}

int EffectDesc::FindTechnique(const std::string& name) const
{
    for (size_t i = 0; i < this->techniques.size(); i++)
    {
        if (this->techniques[i].name == name)
        {
            return int(i);
        }
    }
    return -1;
}

// Relies on the enum running from 0 to NumRenderStates without gaps, as each number in between is
// turned into a RenderState and asked for its name. The index returned is the enum value itself.
// Case is ignored, so "zenable" and "ZEnable" find the same state.
int EffectRenderStateByName(const std::string& name)
{
    for (int i = 0; i < int(RenderState::NumRenderStates); i++)
    {
        if (0 == strcasecmp(name.c_str(), RenderStateName(RenderState(i))))
        {
            return i;
        }
    }
    return -1;
}

int EffectSamplerStateByName(const std::string& name)
{
    for (int i = 0; i < int(SamplerState::NumSamplerStates); i++)
    {
        if (0 == strcasecmp(name.c_str(), SamplerStateName(SamplerState(i))))
        {
            return i;
        }
    }
    return -1;
}

// Whatever desc held before is dropped at once, so it is empty after any failure. error is written
// only when the result is false.
bool ParseEffectFile(const char* text, size_t length, EffectDesc& desc, std::string& error)
{
    desc = EffectDesc();
    // Names, values and GLSL are later handled as C strings, which would end at a zero byte and
    // silently lose the rest.
    if (!text || memchr(text, 0, length))
    {
        error = "effect text is missing or holds a zero byte";
        return false;
    }
    TiXmlDocument doc;
    if (!ParseXmlText(doc, text, length, TIXML_ENCODING_UTF8))
    {
        error = "line " + std::to_string(doc.ErrorRow()) + ": " + doc.ErrorDesc();
        return false;
    }
    // The parser reads nodes that belong to doc, so doc must outlive the call to Run.
    Parser parser(desc);
    if (!parser.Run(doc.RootElement()))
    {
        error = parser.error;
        // Run may have added parameters or techniques before it failed; this keeps a half-read
        // effect from reaching the caller.
        desc = EffectDesc();
        return false;
    }
    return true;
}
}
