/*
 * Feeds effect XML held in memory to ParseEffectFile and checks either the filled EffectDesc or
 * the refusal. One large effect covers the accepted syntax, and a table of small broken ones, many
 * built by With, covers the error messages. Links between declarations come out as indices into
 * desc.params, so the expected numbers depend on the order of the declarations in the XML. The
 * last test looks up state names directly, without parsing.
 */
#include "platform/gfx/effectfile.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::gfx;

namespace
{
const char* const TwoPassEffect = R"(<?xml version="1.0"?>
<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" value="1 0.5 0 1"/>
  <parameter name="CullMode" type="int" value="2"/>
  <parameter name="JointPalette" type="matrix" count="2"/>
  <parameter name="DiffMap0" type="texture"/>
  <sampler name="diffSampler" texture="DiffMap0" minfilter="linear" AddressU="clamp"/>
  <code><![CDATA[vec4 Tint(vec4 c) { return c * MatDiffuse; }]]></code>
  <technique name="Default">
    <pass name="base">
      <state name="ZWriteEnable" value="false"/>
      <state name="cullmode" param="CullMode"/>
      <state name="SrcBlend" value="srcalpha"/>
      <state name="StencilMask" value="0xff"/>
      <state name="DepthBias" value="0.5"/>
      <sampler name="diffSampler" minfilter="point"/>
      <vertex><![CDATA[
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[out vec4 color; void main() { color = Tint(vec4(1.0)); }]]></fragment>
    </pass>
    <pass>
      <vertex><![CDATA[void main() {}]]></vertex>
      <fragment><![CDATA[void main() {}]]></fragment>
    </pass>
  </technique>
  <technique name="Other">
    <pass><vertex><![CDATA[void main() {}]]></vertex><fragment><![CDATA[void main() {}]]></fragment></pass>
  </technique>
</effect>
)";

// The length comes from size() and not from a search for a terminator, so bytes after an embedded
// zero still reach the parser.
bool Parse(const std::string& text, EffectDesc& desc, std::string& error)
{
    return ParseEffectFile(text.data(), text.size(), desc, error);
}

// an effect with one extra line inside <effect> and a minimal technique
std::string With(const std::string& line)
{
    return "<effect>\n" + line +
           "\n<technique name=\"t\"><pass><vertex><![CDATA[void main(){}]]></vertex>"
           "<fragment><![CDATA[void main(){}]]></fragment></pass></technique>\n</effect>";
}
}

TEST(EffectFile, ATwoPassEffectParsesIntoParametersSamplersTechniquesAndStates)
{
    EffectDesc desc;
    std::string error;
    // ASSERT and not EXPECT, because the indexed accesses below need a filled desc.
    ASSERT_TRUE(Parse(TwoPassEffect, desc, error)) << error;

    ASSERT_EQ(5u, desc.params.size());
    EXPECT_EQ("ModelViewProjection", desc.params[0].name);
    EXPECT_EQ(EffectParamType::Matrix, desc.params[0].type);
    EXPECT_TRUE(desc.params[0].shared);
    EXPECT_EQ((std::vector<float>{1.0f, 0.5f, 0.0f, 1.0f}), desc.params[1].defaultValue);
    EXPECT_FALSE(desc.params[1].shared);
    EXPECT_EQ(2, desc.params[3].count);
    EXPECT_EQ(EffectParamType::Texture, desc.params[4].type);

    ASSERT_EQ(1u, desc.samplers.size());
    // The sampler holds its texture as an index into params: DiffMap0 is the fifth parameter,
    // hence 4.
    EXPECT_EQ(4, desc.samplers[0].texture);
    EXPECT_FALSE(desc.samplers[0].cube);
    // The name and texture attributes are not states, which leaves two, kept in the order written.
    // Their words become numbers: linear is 2 and clamp is 3.
    ASSERT_EQ(2u, desc.samplers[0].states.size());
    EXPECT_EQ(int(SamplerState::MinFilter), desc.samplers[0].states[0].state);
    EXPECT_EQ(2, desc.samplers[0].states[0].value);
    EXPECT_EQ(int(SamplerState::AddressU), desc.samplers[0].states[1].state);
    EXPECT_EQ(3, desc.samplers[0].states[1].value);

    EXPECT_EQ("vec4 Tint(vec4 c) { return c * MatDiffuse; }", desc.code);
    EXPECT_EQ(9, desc.codeLine);

    ASSERT_EQ(2u, desc.techniques.size());
    EXPECT_EQ(1, desc.FindTechnique("Other"));
    const EffectPassDecl& pass = desc.techniques[0].passes[0];
    ASSERT_EQ(2u, desc.techniques[0].passes.size());
    EXPECT_EQ("base", pass.name);
    ASSERT_EQ(5u, pass.renderStates.size());
    // States keep their document order. One with a literal value leaves param at -1.
    EXPECT_EQ(int(RenderState::ZWriteEnable), pass.renderStates[0].state);
    EXPECT_EQ(0, pass.renderStates[0].value);
    EXPECT_EQ(-1, pass.renderStates[0].param);
    EXPECT_EQ(int(RenderState::CullMode), pass.renderStates[1].state);
    // This 2 is the place of CullMode in params and not its default value, which is 2 as well.
    EXPECT_EQ(2, pass.renderStates[1].param);
    // Words and hexadecimal numbers both end up as integers: srcalpha gives 5 and 0xff gives 255.
    EXPECT_EQ(5, pass.renderStates[2].value);
    EXPECT_EQ(255, pass.renderStates[3].value);
    float bias = 0.0f;
    // A float state travels as its bit pattern in the integer field, so the bytes are copied back.
    // Converting the integer instead would give 1056964608 for 0.5.
    memcpy(&bias, &pass.renderStates[4].value, sizeof(bias));
    EXPECT_EQ(0.5f, bias);
    ASSERT_EQ(1u, pass.samplers.size());
    // The pass asks for point, which is 1, while the effect's own sampler keeps linear, checked as
    // 2 above.
    EXPECT_EQ(1, pass.samplers[0].states[0].value);
    EXPECT_EQ(18, pass.vertexLine);
    EXPECT_NE(std::string::npos, pass.vertexSource.find("ModelViewProjection * vec4"));
}

TEST(EffectFile, MalformedEffectsAreRefusedWithTheLineAndTheReason)
{
    struct Case
    {
        std::string text;
        const char* expected;  // part of the message
    };
    // The passes with a bad state have no shaders either, yet the state is what the message must
    // name: it is reported before the missing shaders are.
    const Case cases[] = {
        {"<effect><technique name=\"t\">", "Error reading"},
        {"<shader/>", "must be <effect>"},
        {"<effect/>", "no technique"},
        {With("<parameter name=\"a b\" type=\"float\"/>"), "line 2: parameter name \"a b\" is not an identifier"},
        {With("<parameter name=\"gl_Foo\" type=\"float\"/>"), "not an identifier"},
        {With("<parameter name=\"X\" type=\"float3\"/>"), "unknown type \"float3\""},
        {With("<parameter name=\"X\" type=\"float4\" value=\"1 2 3\"/>"), "needs 4 numbers"},
        {With("<parameter name=\"X\" type=\"float\" value=\"1,5x\"/>"), "needs 1 numbers"},
        {With("<parameter name=\"X\" type=\"matrix\" count=\"0\"/>"), "bad count"},
        {With("<parameter name=\"X\" type=\"float\"/><parameter name=\"X\" type=\"int\"/>"), "declared twice"},
        {With("<parameter name=\"X\" type=\"float\"/><sampler name=\"s\" texture=\"X\"/>"), "no texture parameter"},
        {With("<parameter name=\"T\" type=\"texture\"/><sampler name=\"s\" texture=\"T\" minfilter=\"cubic\"/>"),
         "bad value \"cubic\""},
        {With("<parameter name=\"T\" type=\"texture\"/><sampler name=\"s\" texture=\"T\" speed=\"1\"/>"),
         "unknown sampler state \"speed\""},
        {With("<mesh/>"), "unknown element <mesh>"},
        {"<effect><technique name=\"t\"/></effect>", "has no pass"},
        {"<effect><technique name=\"t\"><pass><vertex><![CDATA[x]]></vertex></pass></technique></effect>",
         "needs a <vertex> and a <fragment>"},
        {"<effect><technique name=\"t\"><pass><vertex>void main() {}</vertex></pass></technique></effect>",
         "must stand in <![CDATA["},
        {"<effect><technique name=\"t\"><pass><state name=\"Fog\" value=\"1\"/></pass></technique></effect>",
         "unknown render state \"Fog\""},
        {"<effect><technique name=\"t\"><pass><state name=\"ZFunc\" value=\"sometimes\"/></pass></technique></effect>",
         "bad value \"sometimes\""},
        {"<effect><technique name=\"t\"><pass><state name=\"ZFunc\"/></pass></technique></effect>",
         "either a value or a param"},
        {"<effect><parameter name=\"M\" type=\"matrix\"/><technique name=\"t\"><pass><state name=\"CullMode\" "
         "param=\"M\"/></pass></technique></effect>",
         "no single int or bool parameter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A fresh desc for each case, so that one case can leave nothing behind for the next.
        EffectDesc desc;
        std::string error;
        EXPECT_FALSE(Parse(c.text, desc, error));
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
        // A refused effect leaves no technique in desc, even when the fault lies inside one after
        // its name was read.
        EXPECT_TRUE(desc.techniques.empty());
    }
}

TEST(EffectFile, TextWithAZeroByteOrNoTextIsRefused)
{
    EffectDesc desc;
    std::string error;
    // The explicit length counts 8 bytes of opening tag, the zero and 9 bytes of closing tag.
    // Without it the string would end at the zero and the test would check an unclosed element
    // instead.
    const std::string text("<effect>\0</effect>", 18);
    EXPECT_FALSE(Parse(text, desc, error));
    EXPECT_FALSE(ParseEffectFile(nullptr, 0, desc, error));
}

TEST(EffectFile, ATextEndingInsideACharacterIsRefused)
{
    EffectDesc desc;
    std::string error;
    // Each text stops after the first byte of a longer UTF-8 character: F0 and F4 announce four
    // bytes, E2 announces three. The cut falls in an attribute, in element text and in a comment,
    // and in each place the parser has to stop at the given length instead of reading the bytes
    // announced.
    for (const char* text : {"<effect name=\"\xF0", "<effect>\xE2", "<effect><!--\xF4"})
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Parse(text, desc, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(EffectFile, StateNamesAreFoundWhateverTheirCase)
{
    EXPECT_EQ(int(RenderState::AlphaBlendEnable), EffectRenderStateByName("alphablendenable"));
    // -1 means no such state; it can't be mixed up with an index or a state number from a
    // successful lookup.
    EXPECT_EQ(-1, EffectRenderStateByName("Lighting2"));
    EXPECT_EQ(int(SamplerState::MipFilter), EffectSamplerStateByName("MIPFILTER"));
}
