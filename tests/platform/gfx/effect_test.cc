/*
 * These tests build effects from XML text, draw with them, and check pixels, render states, upload
 * counts and error messages. The text is parsed into an EffectDesc, from which Effect::Create
 * compiles the programs; the shader text uses parameters and samplers without declaring them, so
 * the effect layer adds the declarations. Effects made in one test share a pool, through which a
 * value marked shared and set on one reaches the others. A frame runs Begin, then BeginPass, draw
 * and EndPass for each pass, then End, inside one scene. Geometry bound by BindQuad beforehand
 * stays bound from frame to frame.
 */
#include "platform/gfx/effect.h"

#include <gtest/gtest.h>

#include "gfxfixture.h"

using namespace platform::gfx;

namespace
{
// Two passes over the same quad: the first writes the shared Tint, the second adds the
// effect's own Glow through additive blending. Both read the shared Transform.
const char* const TwoPassEffect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" shared="true" value="0 0 0 1"/>
  <parameter name="Color0" type="float4" value="0 0 0 0"/>
  <parameter name="Intensity0" type="float" value="1"/>
  <parameter name="AlphaSrcBlend" type="int" value="2"/>
  <technique name="Default">
    <pass name="base">
      <state name="AlphaBlendEnable" value="false"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = MatDiffuse; }
]]></fragment>
    </pass>
    <pass name="glow">
      <state name="AlphaBlendEnable" value="true"/>
      <state name="SrcBlend" param="AlphaSrcBlend"/>
      <state name="DestBlend" value="one"/>
      <vertex><![CDATA[
in vec3 position;
void main() { gl_Position = ModelViewProjection * vec4(position, 1.0); }
]]></vertex>
      <fragment><![CDATA[
out vec4 fragColor;
void main() { fragColor = Color0 * Intensity0; }
]]></fragment>
    </pass>
  </technique>
</effect>)";

// the effect that owns the shared values in the engine: it only declares them
const char* const SharedEffect = R"(<effect>
  <parameter name="ModelViewProjection" type="matrix" shared="true"/>
  <parameter name="MatDiffuse" type="float4" shared="true"/>
  <technique name="t"><pass>
    <vertex><![CDATA[in vec3 position; void main() { gl_Position = vec4(position, 1.0); }]]></vertex>
    <fragment><![CDATA[out vec4 c; void main() { c = MatDiffuse; }]]></fragment>
  </pass></technique>
</effect>)";

// colour channels within 2 steps; the back buffer's alpha is not looked at
bool NearRgb(uint32_t expected, uint32_t actual)
{
    return gfxtest::Near(expected | 0xff000000u, actual | 0xff000000u);
}

// The identity passes positions through as clip space coordinates. It reads the same by rows or by
// columns, so no test depends on the matrix order.
const float Identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class EffectTest : public gfxtest::DeviceFixture
{
protected:
    // Parses the text and creates the effect in the fixture's pool. Either step can fail, which
    // gives null with the reason in error. The caller owns the result, and the tests put it
    // straight into a unique_ptr.
    Effect* Make(const char* text, std::string& error)
    {
        EffectDesc desc;
        if (!ParseEffectFile(text, strlen(text), desc, error))
        {
            return nullptr;
        }
        return Effect::Create(this->device, desc, &this->pool, error);
    }

    // a quad over the left half of the target, drawn from indices
    void BindQuad()
    {
        // The corners run lower left, lower right, upper right, upper left. The index list 0 1 2,
        // 0 2 3 splits them along the diagonal from lower left to upper right.
        this->vb = this->MakePositions({-1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0});
        ASSERT_EQ(Result::Ok, this->device->CreateIndexBuffer(12, UsageWriteOnly, Format::Index16, Pool::Managed,
                                                              &this->ib));
        void* data = nullptr;
        ASSERT_EQ(Result::Ok, this->ib->Lock(0, 0, &data, 0));
        const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        memcpy(data, indices, sizeof(indices));
        this->ib->Unlock();
        this->device->SetVertexDeclaration(this->decl);
        this->device->SetStreamSource(0, this->vb, 0, 12);
        this->device->SetIndices(this->ib);
        // Both triangles run counter-clockwise on screen, so culling has to be off for them to
        // show under any default mode.
        this->device->SetRenderState(RenderState::CullMode, CullNone);
        // Without the depth test, the second pass can draw over the first at the same depth, and
        // DrawFrame needs to clear only the colour target.
        this->device->SetRenderState(RenderState::ZEnable, 0);
    }

    // one frame: clear, every pass of the effect, end
    void DrawFrame(Effect* effect, uint32_t flags = 0)
    {
        // A failed ASSERT here returns from this helper only; the calling test carries on, with
        // the failure recorded.
        ASSERT_EQ(Result::Ok, this->device->BeginScene());
        this->device->Clear(ClearTarget, ColorArgb(255, 0, 0, 0), 1.0f, 0);
        int passes = 0;
        // Begin reports how many passes the technique has, two for TwoPassEffect. With flags 0,
        // End puts back the states the passes changed.
        ASSERT_EQ(Result::Ok, effect->Begin(&passes, flags));
        for (int i = 0; i < passes; i++)
        {
            ASSERT_EQ(Result::Ok, effect->BeginPass(i));
            ASSERT_EQ(Result::Ok, this->device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2));
            ASSERT_EQ(Result::Ok, effect->EndPass());
        }
        ASSERT_EQ(Result::Ok, effect->End());
        ASSERT_EQ(Result::Ok, this->device->EndScene());
    }

    // The buffers are null in tests that never call BindQuad. They are released before the base
    // class tears down its own part. The effects are already gone by then, being locals of the
    // test bodies.
    void TearDown() override
    {
        if (this->vb)
        {
            this->vb->Release();
        }
        if (this->ib)
        {
            this->ib->Release();
        }
        DeviceFixture::TearDown();
    }

    // Each test runs on a fresh fixture, so shared values do not carry over from one test to the
    // next. As a member, the pool also outlives the effects that a test holds.
    EffectPool pool;
    VertexBuffer* vb = nullptr;
    IndexBuffer* ib = nullptr;
};
}

TEST_F(EffectTest, ATwoPassEffectDrawsAnIndexedQuadWithSharedParameters)
{
    std::string error;
    // This effect is never drawn. It serves only as a second holder of the shared parameters,
    // through which they are set.
    std::unique_ptr<Effect> shared(this->Make(SharedEffect, error));
    ASSERT_TRUE(shared) << error;
    std::unique_ptr<Effect> effect(this->Make(TwoPassEffect, error));
    ASSERT_TRUE(effect) << error;
    this->BindQuad();

    // shared values are set through the other effect, as the engine sets them on "shared"
    const float red[4] = {0.75f, 0.0f, 0.0f, 1.0f};
    ASSERT_EQ(Result::Ok, shared->SetMatrix(shared->FindParameter("ModelViewProjection"), Identity));
    ASSERT_EQ(Result::Ok, shared->SetVector(shared->FindParameter("MatDiffuse"), red));
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    ASSERT_EQ(Result::Ok, effect->SetVector(effect->FindParameter("Color0"), blue));
    ASSERT_EQ(Result::Ok, effect->SetFloat(effect->FindParameter("Intensity0"), 0.5f));
    this->DrawFrame(effect.get());

    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    ASSERT_EQ(size_t(Width * Height), pixels.size());
    // left half: red from the first pass plus half blue from the second; right half: the clear
    EXPECT_TRUE(NearRgb(ColorArgb(255, 191, 0, 128), pixels[size_t(Height / 2 * Width + Width / 4)]))
        << std::hex << pixels[size_t(Height / 2 * Width + Width / 4)];
    EXPECT_TRUE(NearRgb(ColorArgb(255, 0, 0, 0), pixels[size_t(Height / 2 * Width + 3 * Width / 4)]))
        << std::hex << pixels[size_t(Height / 2 * Width + 3 * Width / 4)];
}

TEST_F(EffectTest, ARenderStateFollowsItsParameter)
{
    std::string error;
    std::unique_ptr<Effect> effect(this->Make(TwoPassEffect, error));
    ASSERT_TRUE(effect) << error;
    this->BindQuad();
    const float red[4] = {0.75f, 0.0f, 0.0f, 1.0f};
    // Alpha 0 is what makes the blend factor visible. A factor of source alpha scales the blue to
    // nothing, while a state that ignored the parameter would add it at full strength, as
    // Intensity0 keeps its default of 1.
    const float blue[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    // With no second effect in the pool, the shared parameters are set directly on the effect that
    // draws.
    effect->SetMatrix(effect->FindParameter("ModelViewProjection"), Identity);
    effect->SetVector(effect->FindParameter("MatDiffuse"), red);
    effect->SetVector(effect->FindParameter("Color0"), blue);
    // source factor "source alpha" with alpha 0: the second pass adds nothing
    effect->SetInt(effect->FindParameter("AlphaSrcBlend"), int(BlendSrcAlpha));
    this->DrawFrame(effect.get());
    const std::vector<uint32_t> pixels = this->ReadBackBuffer();
    EXPECT_TRUE(NearRgb(ColorArgb(255, 191, 0, 0), pixels[size_t(Height / 2 * Width + Width / 4)]))
        << std::hex << pixels[size_t(Height / 2 * Width + Width / 4)];
}

TEST_F(EffectTest, OnlyValuesChangedSinceAProgramLastHadThemAreUploaded)
{
    std::string error;
    std::unique_ptr<Effect> effect(this->Make(TwoPassEffect, error));
    ASSERT_TRUE(effect) << error;
    this->BindQuad();
    this->DrawFrame(effect.get());
    // The count is cumulative, so the checks below compare against its value after the first
    // frame, which had to send each program its initial values.
    const uint64_t afterFirst = effect->GetNumUploads();
    EXPECT_GT(afterFirst, 0u);

    // The two passes use different programs, and each keeps what it was given while the other is
    // bound. Switching between them therefore sends nothing.
    this->DrawFrame(effect.get());
    EXPECT_EQ(afterFirst, effect->GetNumUploads()) << "nothing changed, nothing is sent";

    // Intensity0 is read by the second pass only: one upload
    effect->SetFloat(effect->FindParameter("Intensity0"), 0.25f);
    this->DrawFrame(effect.get());
    EXPECT_EQ(afterFirst + 1, effect->GetNumUploads());

    // a shared value changed through another effect reaches both passes of this one
    std::unique_ptr<Effect> shared(this->Make(SharedEffect, error));
    ASSERT_TRUE(shared) << error;
    shared->SetMatrix(shared->FindParameter("ModelViewProjection"), Identity);
    this->DrawFrame(effect.get());
    // ModelViewProjection is read by the programs of both passes and goes to each once: one
    // earlier upload plus two gives 3. MatDiffuse did not change and is not sent again.
    EXPECT_EQ(afterFirst + 3, effect->GetNumUploads());
}

TEST_F(EffectTest, EndPutsBackTheStatesThePassesChangedUnlessToldNotTo)
{
    std::string error;
    std::unique_ptr<Effect> effect(this->Make(TwoPassEffect, error));
    ASSERT_TRUE(effect) << error;
    this->BindQuad();
    // Both states start out different from what the last pass leaves, blending on with a
    // destination factor of one, so a missing restore would show.
    this->device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    this->device->SetRenderState(RenderState::DestBlend, BlendZero);
    this->DrawFrame(effect.get());
    EXPECT_EQ(0u, this->device->GetRenderState(RenderState::AlphaBlendEnable));
    EXPECT_EQ(uint32_t(BlendZero), this->device->GetRenderState(RenderState::DestBlend));
    // The program is put back as well: End leaves none bound, although both passes had bound their
    // own.
    EXPECT_EQ(nullptr, this->device->GetProgram());

    // With the three flags together, End restores nothing, and the second pass's blend states and
    // program stay on the device.
    this->DrawFrame(effect.get(), EffectDontSaveState | EffectDontSaveShaderState | EffectDontSaveSamplerState);
    EXPECT_EQ(1u, this->device->GetRenderState(RenderState::AlphaBlendEnable));
    EXPECT_EQ(uint32_t(BlendOne), this->device->GetRenderState(RenderState::DestBlend));
    EXPECT_NE(nullptr, this->device->GetProgram());
}

TEST_F(EffectTest, AProgramThatDoesNotCompileGivesTheCompilersMessageWithItsPass)
{
    // The vertex stage is valid and the fragment stage uses an undeclared name, so the failure
    // comes from the shader compiler and not from parsing the XML.
    const char* const broken = R"(<effect>
  <technique name="Default"><pass name="bad">
    <vertex><![CDATA[void main() { gl_Position = vec4(0.0); }]]></vertex>
    <fragment><![CDATA[
out vec4 c;
void main() { c = undeclaredThing; }
]]></fragment>
  </pass></technique>
</effect>)";
    std::string error;
    std::unique_ptr<Effect> effect(this->Make(broken, error));
    EXPECT_FALSE(effect);
    // The message must name the technique, the pass by zero-based index and name, and the
    // identifier the compiler complained about.
    EXPECT_NE(std::string::npos, error.find("technique \"Default\", pass 0 \"bad\"")) << error;
    EXPECT_NE(std::string::npos, error.find("undeclaredThing")) << error;
}

TEST_F(EffectTest, ASharedNameWithAnotherTypeIsRefused)
{
    std::string error;
    std::unique_ptr<Effect> first(this->Make(SharedEffect, error));
    ASSERT_TRUE(first) << error;
    // Neither stage here reads MatDiffuse, so the refusal comes from the declaration alone: the
    // pool already holds that name as a float4, and this text asks for a matrix. The first effect
    // stays alive throughout.
    const char* const clash = R"(<effect>
  <parameter name="MatDiffuse" type="matrix" shared="true"/>
  <technique name="t"><pass>
    <vertex><![CDATA[void main() { gl_Position = vec4(0.0); }]]></vertex>
    <fragment><![CDATA[out vec4 c; void main() { c = vec4(1.0); }]]></fragment>
  </pass></technique>
</effect>)";
    std::unique_ptr<Effect> second(this->Make(clash, error));
    EXPECT_FALSE(second);
    EXPECT_NE(std::string::npos, error.find("shared parameter \"MatDiffuse\"")) << error;
}

TEST_F(EffectTest, ValuesConvertBetweenScalarTypesAndRefuseWrongShapes)
{
    std::string error;
    std::unique_ptr<Effect> effect(this->Make(TwoPassEffect, error));
    ASSERT_TRUE(effect) << error;
    const int intensity = effect->FindParameter("Intensity0");
    const int blend = effect->FindParameter("AlphaSrcBlend");
    EXPECT_EQ(Result::Ok, effect->SetInt(intensity, 3));
    float f = 0.0f;
    // Values are stored as raw 32-bit words, so the float's bits are copied out. Read as an
    // integer, the word for 3.0 would be 0x40400000.
    memcpy(&f, effect->GetValue(intensity)->words.data(), sizeof(f));
    EXPECT_EQ(3.0f, f);
    // A float given to an int parameter is cut off, not rounded: 5.9 becomes 5.
    EXPECT_EQ(Result::Ok, effect->SetFloat(blend, 5.9f));
    EXPECT_EQ(5u, effect->GetValue(blend)->words[0]);
    // Conversion covers single numbers only. A matrix does not fit a float, -1 is no parameter,
    // and two vectors do not fit one float4; Identity's 16 floats are ample for the 8 that call
    // names. Technique 1 is out of range, as the effect has just technique 0.
    EXPECT_EQ(Result::InvalidCall, effect->SetMatrix(intensity, Identity));
    EXPECT_EQ(Result::InvalidCall, effect->SetFloat(-1, 1.0f));
    EXPECT_EQ(Result::InvalidCall, effect->SetVectorArray(effect->FindParameter("Color0"), Identity, 2));
    EXPECT_EQ(Result::InvalidCall, effect->SetTechnique(1));
}

// A texture a value names is not the effect's: deleted while set (the engine frees a GUI
// brush's texture after a frame that did not draw it, while the shaders that drew it keep it as
// their value), it must drop out of the value and of the states Begin saved, or the next draw
// and End reach freed memory.
TEST_F(EffectTest, ATextureDeletedWhileSetDropsOutOfItsValueAndOfTheSavedStates)
{
    const char* const textured = R"(<effect>
  <parameter name="DiffMap0" type="texture"/>
  <sampler name="diffSampler" texture="DiffMap0" type="2d"/>
  <technique name="t"><pass>
    <vertex><![CDATA[in vec3 position; void main() { gl_Position = vec4(position, 1.0); }]]></vertex>
    <fragment><![CDATA[out vec4 c; void main() { c = texture(diffSampler, vec2(0.5, 0.5)); }]]></fragment>
  </pass></technique>
</effect>)";
    std::string error;
    std::unique_ptr<Effect> effect(this->Make(textured, error));
    ASSERT_TRUE(effect) << error;
    this->BindQuad();
    const int diffMap = effect->FindParameter("DiffMap0");
    Texture* drawn = nullptr;
    Texture* before = nullptr;
    // One texel is enough, since the test checks which texture is bound and not what is drawn.
    ASSERT_EQ(Result::Ok, this->device->CreateTexture(1, 1, 1, 0, Format::A8R8G8B8, Pool::Managed, &drawn));
    ASSERT_EQ(Result::Ok, this->device->CreateTexture(1, 1, 1, 0, Format::A8R8G8B8, Pool::Managed, &before));
    ASSERT_EQ(Result::Ok, effect->SetTexture(diffMap, drawn));
    // The effect's only sampler uses unit 0, so this is the binding that Begin must save and the
    // pass replaces.
    this->device->SetTexture(0, before);

    // the texture bound before Begin goes while the pass draws: End binds nothing in its place
    ASSERT_EQ(Result::Ok, this->device->BeginScene());
    int passes = 0;
    ASSERT_EQ(Result::Ok, effect->Begin(&passes, 0));
    ASSERT_EQ(Result::Ok, effect->BeginPass(0));
    EXPECT_EQ(drawn, this->device->GetTexture(0));
    ASSERT_EQ(Result::Ok, this->device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2));
    ASSERT_EQ(Result::Ok, effect->EndPass());
    // The release has to fall between Begin, which saved this texture, and End, which would bind
    // it again.
    before->Release();
    ASSERT_EQ(Result::Ok, effect->End());
    ASSERT_EQ(Result::Ok, this->device->EndScene());
    // End still undoes the pass's own binding, so the unit is empty and does not keep the drawn
    // texture.
    EXPECT_EQ(nullptr, this->device->GetTexture(0));

    // the effect's own texture goes: its value is empty, and the next frame draws without it
    drawn->Release();
    // The value is emptied by the release itself, before any further call on the effect. Setting a
    // texture on an effect therefore does not keep it alive.
    EXPECT_EQ(nullptr, effect->GetValue(diffMap)->texture);
    this->DrawFrame(effect.get());
    EXPECT_EQ(nullptr, this->device->GetTexture(0));

    // an effect that goes first is not told of later deletions
    Texture* later = nullptr;
    ASSERT_EQ(Result::Ok, this->device->CreateTexture(1, 1, 1, 0, Format::A8R8G8B8, Pool::Managed, &later));
    ASSERT_EQ(Result::Ok, effect->SetTexture(diffMap, later));
    // The order is reversed here: the effect goes while its value still names a living texture.
    // Its destruction must end its interest in that texture, or the release that follows would
    // reach into the deleted effect.
    effect.reset();
    later->Release();
}
