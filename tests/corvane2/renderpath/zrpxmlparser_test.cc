/*
 * Checks how the XML of a render path is turned into settings, and which mistakes in it end the
 * program. The attribute readers are called directly on one parsed element. The other tests write
 * a whole render path to a file, let zRenderPath2 read it, and follow the result down through
 * sections, passes, phases and sequences. Global variables are looked up in the variable server
 * afterwards, since that is where the declarations end up. Mistakes come in two kinds: a file that
 * cannot be loaded or parsed gives a false result, while a missing name or an invalid word stops
 * the program with a message that the death tests match.
 */
#include "renderpath/zrpxmlparser.h"

#include <tinyxml.h>

#include <string>

#include "renderpathfixture.h"
#include "support/testenv.h"
#include "variable/zvariableserver.h"

#include <gtest/gtest.h>

namespace
{
// One element parsed from text, for the attribute readers.
class Element
{
public:
    // The result of Parse is not looked at, so the text given here must be well formed.
    explicit Element(const char* xml) { this->doc.Parse(xml); }
    // The element belongs to doc, so the pointer is good only as long as this object lives.
    TiXmlElement* Get() { return this->doc.RootElement(); }

private:
    TiXmlDocument doc;
};

// One row for GetBool: an element, the default handed in and the answer wanted.
struct BoolCase
{
    const char* xml;
    bool defaultValue;
    bool expected;
};

TEST(RpXmlParserAttributes, BoolsAreTrueOnlyForTheSixTrueWords)
{
    // Where the attribute has text, the default is the opposite of the expected answer, so a
    // reader that just returned the default would fail. This shows that "TRUE" and "1" are plain
    // false and do not fall back to the default. An empty attribute counts as a missing one: b=""
    // gives true with default true and false with default false.
    const BoolCase cases[] = {
        {"<A b=\"true\"/>", false, true},  {"<A b=\"True\"/>", false, true}, {"<A b=\"on\"/>", false, true},
        {"<A b=\"On\"/>", false, true},    {"<A b=\"yes\"/>", false, true},  {"<A b=\"Yes\"/>", false, true},
        {"<A b=\"TRUE\"/>", true, false},  {"<A b=\"1\"/>", true, false},    {"<A b=\"false\"/>", true, false},
        {"<A b=\"\"/>", true, true},       {"<A b=\"\"/>", false, false},    {"<A/>", true, true},
    };
    for (const BoolCase& c : cases)
    {
        // Names the row by its XML when it fails; the two rows with an empty b share the same text
        // and differ only in the default.
        SCOPED_TRACE(c.xml);
        Element e(c.xml);
        EXPECT_EQ(c.expected, zRpXmlParser::GetBool(e.Get(), "b", c.defaultValue));
    }
}

TEST(RpXmlParserAttributes, NumbersThatDoNotParseGiveTheDefault)
{
    // There are three ways to the default: text that does not start with a number (j, h), an empty
    // attribute (g) and one that is not there at all ("missing"). The defaults 7 and 1.0 differ
    // from the good values 42 and 2.5, so the two outcomes cannot be confused.
    Element e("<A i=\"42\" j=\"x1\" f=\"2.5\" g=\"\" h=\"abc\"/>");
    EXPECT_EQ(42, zRpXmlParser::GetInt(e.Get(), "i", 7));
    EXPECT_EQ(7, zRpXmlParser::GetInt(e.Get(), "j", 7));
    EXPECT_EQ(7, zRpXmlParser::GetInt(e.Get(), "missing", 7));
    EXPECT_FLOAT_EQ(2.5f, zRpXmlParser::GetFloat(e.Get(), "f", 1.0f));
    EXPECT_FLOAT_EQ(1.0f, zRpXmlParser::GetFloat(e.Get(), "g", 1.0f));
    EXPECT_FLOAT_EQ(1.0f, zRpXmlParser::GetFloat(e.Get(), "h", 1.0f));
}

TEST(RpXmlParserAttributes, AVectorOfFiveNumbersUsesTheFirstFour)
{
    // The separators are mixed on purpose: one blank, two blanks and a tab must all part the
    // numbers. The fifth number is dropped without an error, whereas too few numbers are fatal.
    Element e("<A v=\"1 2  3\t4 5\"/>");
    const vector4 v = zRpXmlParser::GetVector4(e.Get(), "v", vector4());
    EXPECT_FLOAT_EQ(1.0f, v.x);
    EXPECT_FLOAT_EQ(2.0f, v.y);
    EXPECT_FLOAT_EQ(3.0f, v.z);
    EXPECT_FLOAT_EQ(4.0f, v.w);
}

TEST(RpXmlParserAttributes, AVectorOfThreeNumbersStopsTheProgram)
{
    // A short vector is neither filled up nor replaced by the default. The pattern wants the
    // explaining message first and the assertion after it.
    EXPECT_ENGINE_DEATH(
        {
            Element e("<Float4 name=\"x\" value=\"1 2 3\"/>");
            zRpXmlParser::GetVector4(e.Get(), "value", vector4());
        },
        "needs four numbers.*ASSERTION");
}

TEST(RpXmlParserAttributes, AnEmptyVectorGivesTheDefault)
{
    // The attribute holds no numbers, so a w of 1 can only come from the default. Empty is thus
    // treated differently from "1 2 3", which stops the program.
    Element e("<A v=\"\"/>");
    const vector4 v = zRpXmlParser::GetVector4(e.Get(), "v", vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, v.w);
}

//------------------------------------------------------------------------------
using RpXmlParserTest = rptest::RenderPathTest;

TEST_F(RpXmlParserTest, AFileThatCannotBeLoadedIsAFalseResult)
{
    // A missing file is reported through the return value, so the caller can go on without the
    // render path.
    zRenderPath2 rp;
    rp.SetFilename("shaders:nothere.xml");
    EXPECT_FALSE(rp.OpenXml());
}

TEST_F(RpXmlParserTest, AFileEndingInsideACharacterIsAFalseResult)
{
    zRenderPath2 rp;
    // 0xF0 is the first byte of a four-byte UTF-8 character, and the file ends right after it. A
    // reader that trusted that length would step three bytes past the end of the text.
    rp.SetFilename(this->WriteRenderPath("<?xml version=\"1.0\"?>\n<RenderPath name=\"\xF0").c_str());
    EXPECT_FALSE(rp.OpenXml());
}

TEST_F(RpXmlParserTest, OpenXmlReadsNameAndShaderPathFromTheRoot)
{
    zRenderPath2 rp;
    rp.SetFilename(this->WriteRenderPath(Document("")).c_str());
    ASSERT_TRUE(rp.OpenXml());
    EXPECT_STREQ("test", rp.GetName().Get());
    EXPECT_STREQ("home:shaders", rp.GetShaderPath().Get());
    rp.CloseXml();
}

TEST_F(RpXmlParserTest, ARootWithoutANameStopsTheProgram)
{
    // The shaderPath is given, so only the missing name can set off the assertion. The message
    // shows the missing name as an empty one.
    const std::string path = this->WriteRenderPath("<RenderPath shaderPath=\"home:shaders\"/>");
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            rp.SetFilename(path.c_str());
            rp.OpenXml();
        },
        "<RenderPath name=\"\"> needs a name and a shaderPath.*!this->name.IsEmpty\\(\\)");
}

TEST_F(RpXmlParserTest, TheShaderListEndsAtTheFirstChildWithoutAFile)
{
    zRenderPath2 rp;
    // The list is ruled by the file attribute, not by the tag. "a" is taken, the comment is passed
    // over, and <Other> is taken as "b" because it has a file. "c" has none and ends the list, so
    // "d" is never reached although it is complete: two shaders remain.
    rp.SetFilename(this->WriteRenderPath("<RenderPath name=\"t\" shaderPath=\"home:shaders\"><Shaders>"
                                         "<Shader name=\"a\" file=\"shaders:a.fx\"/>"
                                         "<!-- a comment between shaders -->"
                                         "<Other name=\"b\" file=\"shaders:b.fx\"/>"
                                         "<Shader name=\"c\"/>"
                                         "<Shader name=\"d\" file=\"shaders:d.fx\"/>"
                                         "</Shaders></RenderPath>")
                       .c_str());
    ASSERT_TRUE(rp.OpenXml());
    // Open comes between OpenXml and CloseXml, while the document is still there to be read.
    ASSERT_TRUE(rp.Open());
    ASSERT_EQ(2, rp.GetNumShaders());
    EXPECT_STREQ("a", rp.GetShader(0).GetName().Get());
    EXPECT_STREQ("b", rp.GetShader(1).GetName().Get());
    // The bucket index is the shader's position in the list; -1 below is the answer for an alias
    // that is not found.
    EXPECT_EQ(1, rp.GetShader(1).GetBucketIndex());
    EXPECT_EQ(-1, rp.FindShaderIndex("d"));
    rp.CloseXml();
}

TEST_F(RpXmlParserTest, GlobalVariablesAreDeclaredWithTheirValues)
{
    // Written before the render path is opened, because a texture that does not load stops the
    // program. The one byte of content is enough for the texture to count as loaded here.
    testenv::WriteFile(this->dir + "/noise.dds", "x");
    zRenderPath2 rp;
    this->OpenRenderPath(rp, "<Int name=\"Count\" value=\"3\"/>"
                             "<Float name=\"Exposure\" value=\"0.25\"/>"
                             "<Float4 name=\"Tint\" value=\"0.1 0.2 0.3 0.4\"/>"
                             "<Float name=\"Unset\"/>"
                             "<Texture name=\"Noise\" value=\"shaders:noise.dds\"/>");
    zVariableServer* vs = zVariableServer::Instance();
    // Five declarations give five handles: "Unset" counts too, although it has no value.
    ASSERT_EQ(5, rp.GetVariableHandles().Size());
    const zVariableContext& globals = vs->GetGlobalVariableContext();
    const zVariable* count = globals.GetVariable(vs->FindVariableHandleByName("Count"));
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(zVariable::Int, count->GetType());
    EXPECT_EQ(3, count->GetInt());
    const zVariable* exposure = globals.GetVariable(vs->FindVariableHandleByName("Exposure"));
    ASSERT_NE(nullptr, exposure);
    EXPECT_FLOAT_EQ(0.25f, exposure->GetFloat());
    const zVariable* tint = globals.GetVariable(vs->FindVariableHandleByName("Tint"));
    ASSERT_NE(nullptr, tint);
    EXPECT_EQ(zVariable::Vector4, tint->GetType());
    EXPECT_FLOAT_EQ(0.3f, tint->GetVector4().z);
    // A Float declared without a value starts at zero.
    EXPECT_FLOAT_EQ(0.0f, globals.GetVariable(vs->FindVariableHandleByName("Unset"))->GetFloat());
    const zVariable* noise = globals.GetVariable(vs->FindVariableHandleByName("Noise"));
    ASSERT_NE(nullptr, noise);
    // A texture variable holds the texture object itself, not its file name, hence the cast back
    // from the object pointer.
    EXPECT_EQ(zVariable::Object, noise->GetType());
    zTexture2* texture = static_cast<zTexture2*>(noise->GetObj());
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(texture->IsLoaded());
}

TEST_F(RpXmlParserTest, ATextureThatDoesNotLoadStopsTheProgramNamingIt)
{
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Texture name=\"Noise\" value=\"shaders:missing.dds\"/>");
        },
        "could not load texture 'shaders:missing.dds'!");
}

TEST_F(RpXmlParserTest, AVariableWithoutANameStopsTheProgramNamingTheElement)
{
    // The message gives the line in the XML and the tag, since there is no name to find the
    // element by.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Float value=\"1\"/>");
        },
        "line [0-9]+: <Float name=\"\"> has no name.*varName");
}

TEST_F(RpXmlParserTest, AnUnknownRenderTargetFormatStopsTheProgram)
{
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<RenderTarget name=\"rt\" format=\"R9G9B9\"/>");
        },
        "zTexture2::StringToFormat\\(\\): invalid string 'R9G9B9'");
}

TEST_F(RpXmlParserTest, ARenderTargetWithoutAFormatStopsTheProgramNamingIt)
{
    // A missing format is reported with the name of the render target, unlike an unknown word,
    // which is reported by StringToFormat with the word alone.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<RenderTarget name=\"rt\"/>");
        },
        "<RenderTarget name=\"rt\"> has no format.*formatName");
}

TEST_F(RpXmlParserTest, PassAttributesAndDefaultsAreRead)
{
    zRenderPath2 rp;
    // "plain" shows the defaults, and "full" sets its switches against them: stats is on by
    // default and is turned off, the others are off and are turned on. The on switches use
    // different true words ("true", "yes", "On"), as they follow the same rule as GetBool.
    this->OpenRenderPath(rp, "<Section name=\"default\" mainRenderTarget=\"main\">"
                             "<Pass name=\"plain\"/>"
                             "<Pass name=\"full\" shader=\"passes\" renderTarget=\"main\" stats=\"false\" "
                             "drawQuad=\"true\" drawShadows=\"MultiLight\" occlusionQuery=\"yes\" drawGui=\"On\" "
                             "technique=\"tBlur\" shadowEnabledCondition=\"true\"/>"
                             "</Section>");
    ASSERT_EQ(1, rp.GetNumSections());
    zRpSection& section = rp.GetSection(0);
    EXPECT_STREQ("main", section.GetMainRenderTarget().Get());
    ASSERT_EQ(2, section.GetNumPasses());
    const zRpPass& plain = section.GetPass(0);
    EXPECT_TRUE(plain.GetShaderAlias().IsEmpty());
    // -1 stands for a pass without a shader. Index 0 is a real shader, as the full pass shows, so
    // a test for zero would be wrong.
    EXPECT_EQ(-1, plain.GetShaderIndex());
    EXPECT_TRUE(plain.GetRenderTargetName().IsEmpty());
    EXPECT_TRUE(plain.GetStatsEnabled());
    EXPECT_EQ(0, plain.GetClearFlags());
    EXPECT_EQ(zRpPass::NoShadows, plain.GetShadowTechnique());
    EXPECT_FALSE(plain.GetDrawFullscreenQuad() || plain.GetOcclusionQuery() || plain.GetDrawGui() ||
                 plain.GetShadowEnabledCondition());
    const zRpPass& full = section.GetPass(1);
    EXPECT_EQ(0, full.GetShaderIndex());
    EXPECT_STREQ("main", full.GetRenderTargetName().Get());
    EXPECT_FALSE(full.GetStatsEnabled());
    EXPECT_TRUE(full.GetDrawFullscreenQuad());
    EXPECT_EQ(zRpPass::MultiLight, full.GetShadowTechnique());
    EXPECT_TRUE(full.GetOcclusionQuery());
    EXPECT_TRUE(full.GetDrawGui());
    EXPECT_STREQ("tBlur", full.GetTechnique().Get());
    EXPECT_TRUE(full.GetShadowEnabledCondition());
    EXPECT_EQ(1, section.FindPassIndex("full"));
    EXPECT_EQ(-1, section.FindPassIndex("none"));
}

// One row of clear attributes with the flags and values the pass must end up with. The flags are
// bits: 1 for colour, 2 for depth, 4 for stencil.
struct ClearCase
{
    const char* attributes;
    int flags;
    vector4 color;
    float depth;
    int stencil;
};

TEST_F(RpXmlParserTest, ThePresenceOfEachClearAttributeSetsItsFlag)
{
    // A flag follows from the attribute being there, not from its value. In the second row the
    // empty clearColor still sets bit 1, and the colour falls back to 0 0 0 1. In the third,
    // colour and stencil give 1 + 4 = 5, while depth stays at its default 1.0 with its bit clear.
    const ClearCase cases[] = {
        {"clearDepth=\"0.5\"", 2, vector4(0, 0, 0, 1), 0.5f, 0},
        {"clearColor=\"\"", 1, vector4(0, 0, 0, 1), 1.0f, 0},
        {"clearColor=\"0.5 0.25 0 0\" clearStencil=\"3\"", 5, vector4(0.5f, 0.25f, 0, 0), 1.0f, 3},
        {"clearColor=\"1 1 1 1\" clearDepth=\"1\" clearStencil=\"0\"", 7, vector4(1, 1, 1, 1), 1.0f, 0},
    };
    for (const ClearCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        zRenderPath2 rp;
        this->OpenRenderPath(rp, std::string("<Section name=\"s\"><Pass name=\"p\" ") + c.attributes +
                                     "/></Section>");
        const zRpPass& pass = rp.GetSection(0).GetPass(0);
        EXPECT_EQ(c.flags, pass.GetClearFlags());
        EXPECT_FLOAT_EQ(c.color.x, pass.GetClearColor().x);
        EXPECT_FLOAT_EQ(c.color.y, pass.GetClearColor().y);
        EXPECT_FLOAT_EQ(c.color.w, pass.GetClearColor().w);
        EXPECT_FLOAT_EQ(c.depth, pass.GetClearDepth());
        EXPECT_EQ(c.stencil, pass.GetClearStencil());
        rp.Close();
    }
}

TEST_F(RpXmlParserTest, PhasesAndSequencesAreReadInOrderAndOtherElementsSkipped)
{
    zRenderPath2 rp;
    // Unlike in the shader list, the tag decides here: <Unknown>, <Other> and <Ignored> are passed
    // over and do not end the reading. The <Other> between the two sequences must not take up an
    // index, so the second <Sequence> is number 1.
    this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\">"
                             "<!-- comment --><Unknown/>"
                             "<Phase name=\"opaque\" shader=\"passes\" technique=\"tPhase\" sort=\"BackToFront\" "
                             "lightMode=\"Shader\">"
                             "<Sequence shader=\"static\" technique=\"tSeq\" shaderUpdates=\"false\" "
                             "firstLightAlpha=\"true\" mvpOnly=\"true\"/>"
                             "<Other shader=\"nothing\"/>"
                             "<Sequence shader=\"passes\"/>"
                             "</Phase>"
                             "<Phase shader=\"static\" sort=\"None\" lightMode=\"FFP\"/>"
                             "</Pass></Section><Ignored/>");
    const zRpPass& pass = rp.GetSection(0).GetPass(0);
    ASSERT_EQ(2, pass.GetNumPhases());
    const zRpPhase& phase = pass.GetPhase(0);
    EXPECT_STREQ("opaque", phase.GetName().Get());
    EXPECT_STREQ("tPhase", phase.GetTechnique().Get());
    EXPECT_EQ(zRpPhase::BackToFront, phase.GetSortingOrder());
    EXPECT_EQ(zRpPhase::Shader, phase.GetLightMode());
    EXPECT_EQ(0, phase.GetShaderIndex());
    ASSERT_EQ(2, phase.GetNumSequences());
    const zRpSequence& seq = phase.GetSequence(0);
    // The sequence has a shader of its own: "static" is index 1, while its phase uses "passes" at
    // index 0.
    EXPECT_EQ(1, seq.GetShaderIndex());
    EXPECT_STREQ("tSeq", seq.GetTechnique().Get());
    EXPECT_FALSE(seq.GetShaderUpdatesEnabled());
    EXPECT_TRUE(seq.GetFirstLightAlphaEnabled());
    EXPECT_TRUE(seq.GetMvpOnly());
    // Without attributes shader updates are on, and the first-light alpha and the mvp-only switch
    // are off.
    const zRpSequence& plain = phase.GetSequence(1);
    EXPECT_TRUE(plain.GetShaderUpdatesEnabled());
    EXPECT_FALSE(plain.GetFirstLightAlphaEnabled() || plain.GetMvpOnly());
    EXPECT_EQ(zRpPhase::None, pass.GetPhase(1).GetSortingOrder());
    EXPECT_EQ(zRpPhase::FFP, pass.GetPhase(1).GetLightMode());
}

TEST_F(RpXmlParserTest, ShaderStatesGoToTheirBlocksAndVariablesBecomeBindings)
{
    zRenderPath2 rp;
    // Each child of the pass takes a different way: Intensity0 goes to the pass's own block,
    // FogColor to the shared one because of shared="true", and Intensity1 becomes a binding to the
    // global Exposure. NoSuchParameter matches no shader state, and AlphaRef has neither value nor
    // variable, so both leave nothing behind.
    this->OpenRenderPath(rp, "<Float name=\"Exposure\" value=\"2\"/>"
                             "<Section name=\"s\"><Pass name=\"p\" shader=\"passes\">"
                             "<Float name=\"Intensity0\" value=\"0.5\"/>"
                             "<Float4 name=\"FogColor\" value=\"1 0 0 1\" shared=\"true\"/>"
                             "<Float name=\"Intensity1\" variable=\"Exposure\"/>"
                             "<Int name=\"NoSuchParameter\" value=\"1\"/>"
                             "<Int name=\"AlphaRef\"/>"
                             "<Phase shader=\"passes\" sort=\"None\" lightMode=\"Off\">"
                             "<Sequence shader=\"static\"><Int name=\"AlphaRef\" value=\"7\"/></Sequence>"
                             "</Phase></Pass></Section>");
    const zRpPass& pass = rp.GetSection(0).GetPass(0);
    const zShaderParams& own = pass.GetShaderParams();
    // The two are Intensity0 and Intensity1: a bound parameter takes its place in the block as
    // well.
    EXPECT_EQ(2, own.GetNumValidParams());
    ASSERT_TRUE(own.IsParameterValid(zShaderState::Intensity0));
    EXPECT_FLOAT_EQ(0.5f, own.GetArg(zShaderState::Intensity0).GetFloat());
    ASSERT_TRUE(own.IsParameterValid(zShaderState::Intensity1));
    // Still zero although Exposure is 2: the block only holds a placeholder, and the global's
    // value is not copied in when the file is read.
    EXPECT_FLOAT_EQ(0.0f, own.GetArg(zShaderState::Intensity1).GetFloat());
    ASSERT_EQ(1, pass.GetVariableBindings().Size());
    // A binding is a variable whose handle names the global to read and whose integer is the
    // shader parameter to write it to.
    const zVariable& binding = pass.GetVariableBindings()[0];
    EXPECT_EQ(zVariableServer::Instance()->FindVariableHandleByName("Exposure"), binding.GetHandle());
    EXPECT_EQ(int(zShaderState::Intensity1), binding.GetInt());
    const zShaderParams& shared = pass.GetSharedShaderParams();
    EXPECT_EQ(1, shared.GetNumValidParams());
    EXPECT_FLOAT_EQ(1.0f, shared.GetArg(zShaderState::FogColor).GetVector4().x);
    EXPECT_EQ(0, pass.GetSharedVariableBindings().Size());
    // AlphaRef is valid in the sequence's block only; the pass keeps its own parameters apart.
    const zRpSequence& seq = pass.GetPhase(0).GetSequence(0);
    EXPECT_EQ(7, seq.GetShaderParams().GetArg(zShaderState::AlphaRef).GetInt());
}

TEST_F(RpXmlParserTest, AnUnknownShadowTechniqueStopsTheProgramNamingThePass)
{
    // Two messages are wanted in this order: the first tells which pass is wrong, the second which
    // word.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\" drawShadows=\"Soft\"/></Section>");
        },
        "<Pass name=\"p\"> has an unknown drawShadows.*Invalid string 'Soft'!");
}

TEST_F(RpXmlParserTest, APhaseWithoutASortingOrderStopsTheProgramNamingIt)
{
    // The lightMode is valid, so the missing sort alone must trigger the stop; neither attribute
    // has a default.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\">"
                                     "<Phase name=\"ph\" shader=\"passes\" lightMode=\"Off\"/></Pass></Section>");
        },
        "<Phase name=\"ph\"> needs a sort and a lightMode.*sortName");
}

TEST_F(RpXmlParserTest, AnUnknownLightModeStopsTheProgram)
{
    // The words are case-sensitive: "Off" is accepted in the shader state test above, "off" is
    // not.
    EXPECT_ENGINE_DEATH(
        {
            zRenderPath2 rp;
            this->OpenRenderPath(rp, "<Section name=\"s\"><Pass name=\"p\">"
                                     "<Phase shader=\"passes\" sort=\"None\" lightMode=\"off\"/></Pass></Section>");
        },
        "zRpPhase::StringToLightMode\\(\\): invalid string 'off'!");
}
}
