// Targets, clearing, input assembly and the draw calls.
#include "platform/gfx/device.h"

#include "platform/gfx/buffer.h"
#include "platform/gfx/effect.h"
#include "platform/gfx/glinternal.h"
#include "platform/gfx/program.h"
#include "platform/gfx/texture.h"

#include <algorithm>
#include <cstdio>

namespace platform::gfx
{
namespace
{
// GL attribute format of a declaration type
struct AttribFormat
{
    // Also holds GL_BGRA for packed colors, which glVertexAttribPointer accepts in place of a
    // component count.
    GLint size;
    GLenum type;
    // Decides how integers reach the shader as floats: a GL_SHORT of 16384 arrives as 16384.0 with
    // GL_FALSE and as about 0.5 with GL_TRUE.
    GLboolean normalized;
    bool integer;
};

AttribFormat ToAttribFormat(DeclType t)
{
    switch (t)
    {
        case DeclType::Float1: return {1, GL_FLOAT, GL_FALSE, false};
        case DeclType::Float2: return {2, GL_FLOAT, GL_FALSE, false};
        case DeclType::Float3: return {3, GL_FLOAT, GL_FALSE, false};
        case DeclType::Float4: return {4, GL_FLOAT, GL_FALSE, false};
        // bytes B, G, R, A read back in the order R, G, B, A
        case DeclType::Color: return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, false};
        // A byte of 255 reads as 255.0 here, while UByte4N below turns it into 1.0.
        case DeclType::UByte4: return {4, GL_UNSIGNED_BYTE, GL_FALSE, false};
        case DeclType::UByte4N: return {4, GL_UNSIGNED_BYTE, GL_TRUE, false};
        case DeclType::Short2: return {2, GL_SHORT, GL_FALSE, false};
        case DeclType::Short4: return {4, GL_SHORT, GL_FALSE, false};
        case DeclType::Short2N: return {2, GL_SHORT, GL_TRUE, false};
        case DeclType::Short4N: return {4, GL_SHORT, GL_TRUE, false};
        // A type without its own case is read as four floats, so a new DeclType with another
        // layout has to be added above or its attribute fetches 16 bytes per vertex.
        default: return {4, GL_FLOAT, GL_FALSE, false};
    }
}

// attaches a surface (or nothing) to an attachment point of the bound framebuffer
void AttachSurface(GLenum fboTarget, GLenum attachment, const Surface* s)
{
    // Attaching renderbuffer 0 detaches whatever image sits at the point, texture or renderbuffer,
    // so callers need not know what was there before.
    if (!s)
    {
        glFramebufferRenderbuffer(fboTarget, attachment, GL_RENDERBUFFER, 0);
        return;
    }
    if (s->GetKind() == Surface::Kind::TextureLevel)
    {
        const Texture* t = s->GetContainer();
        // A cube texture is attached one face at a time, so the target comes from the surface's
        // face; other textures go in as GL_TEXTURE_2D.
        const GLenum target = t->GetType() == ResourceType::CubeTexture ? ToGLCubeFace(s->GetFace()) : GL_TEXTURE_2D;
        glFramebufferTexture2D(fboTarget, attachment, target, t->GetGLName(), s->GetLevel());
    }
    else
    {
        glFramebufferRenderbuffer(fboTarget, attachment, GL_RENDERBUFFER, s->GetGLRenderbuffer());
    }
}

// Null counts as no target, so callers can test an argument with this alone. Memory surfaces are
// refused because AttachSurface would take them for renderbuffers.
bool IsTarget(const Surface* s)
{
    return s && s->GetKind() != Surface::Kind::Memory;
}
}

//------------------------------------------------------------------------------
bool Device::ApplyTargets()
{
    Data& d = *this->data;
    // This early return binds nothing and relies on drawFbo still being bound, which is why
    // ReadTarget and StretchRect bind it again before they finish.
    if (!d.fboDirty)
    {
        return true;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.drawFbo);
    GLenum buffers[MaxRenderTargets];
    for (int i = 0; i < MaxRenderTargets; i++)
    {
        // Empty slots go through here too, so that a surface left over from the previous set is
        // detached.
        AttachSurface(GL_DRAW_FRAMEBUFFER, GLenum(GL_COLOR_ATTACHMENT0 + i), d.renderTargets[i]);
        // Shader output i stays tied to target i even when slots are empty: with only slot 1
        // filled the list starts GL_NONE, GL_COLOR_ATTACHMENT1.
        buffers[i] = d.renderTargets[i] ? GLenum(GL_COLOR_ATTACHMENT0 + i) : GL_NONE;
    }
    glDrawBuffers(MaxRenderTargets, buffers);
    const Surface* ds = d.depthStencil;
    // The combined attachment point sets depth and stencil together. For a depth-only format, or
    // no surface, the stencil point is emptied on its own, or the stencil of an earlier surface
    // would stay attached.
    if (ds && FormatHasStencil(ds->GetFormat()))
    {
        AttachSurface(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, ds);
    }
    else
    {
        AttachSurface(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, nullptr);
        AttachSurface(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, ds);
    }
    d.fboDirty = false;
    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        std::fprintf(stderr, "platform/gfx: the render targets cannot be drawn into together (0x%x)\n",
                     unsigned(status));
        // Marking the targets dirty again makes the next clear or draw repeat the check, instead
        // of taking the early return with an incomplete framebuffer.
        d.fboDirty = true;
        return false;
    }
    return true;
}

Result Device::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
    Data& d = *this->data;
    // This has to come before the stencil test below, which reads the format through
    // d.depthStencil.
    if ((flags & (ClearZBuffer | ClearStencil)) && !d.depthStencil)
    {
        return Result::InvalidCall;
    }
    if ((flags & ClearStencil) && !FormatHasStencil(d.depthStencil->GetFormat()))
    {
        return Result::InvalidCall;
    }
    this->MakeCurrent();
    if (!this->ApplyTargets())
    {
        return Result::InvalidCall;
    }
    GLbitfield mask = 0;
    // glClear obeys the write masks, so the mask of each buffer to be cleared is opened first.
    // RestoreWriteMasks brings back the masks from the state table at the end.
    if (flags & ClearTarget)
    {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The color is packed as alpha, red, green, blue from the top byte down: 0xff336699 clears
        // to 0.2, 0.4, 0.6 with alpha 1.0.
        glClearColor(float((color >> 16) & 0xff) / 255.0f, float((color >> 8) & 0xff) / 255.0f,
                     float(color & 0xff) / 255.0f, float((color >> 24) & 0xff) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & ClearZBuffer)
    {
        glDepthMask(GL_TRUE);
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & ClearStencil)
    {
        glStencilMask(0xff);
        glClearStencil(GLint(stencil & 0xff));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // a clear covers the viewport, cut down by the scissor rectangle when that test is on
    const Viewport& vp = d.viewport;
    int left = vp.x;
    int top = vp.y;
    int right = vp.x + vp.width;
    int bottom = vp.y + vp.height;
    // The two rectangles are intersected: a viewport from 0,0 to 800,600 and a scissor from 100,50
    // to 900,300 leave 100,50 to 800,300, which is 700 by 250.
    if (this->GetRenderState(RenderState::ScissorTestEnable))
    {
        left = std::max(left, d.scissor.left);
        top = std::max(top, d.scissor.top);
        right = std::min(right, d.scissor.right);
        bottom = std::min(bottom, d.scissor.bottom);
    }
    // With the conversion on, GL would encode the clear color for an sRGB target; with it off the
    // given values are written as they are.
    glDisable(GL_FRAMEBUFFER_SRGB);
    // An empty intersection clears nothing and still returns Ok. The test also keeps negative
    // sizes from reaching glScissor.
    if (right > left && bottom > top)
    {
        // glClear ignores the viewport but obeys the scissor test, so the test is forced on here
        // whatever the render state says.
        glEnable(GL_SCISSOR_TEST);
        glScissor(left, top, right - left, bottom - top);
        glClear(mask);
    }
    this->RestoreScissorAndSrgb();
    this->RestoreWriteMasks();
    return Result::Ok;
}

//------------------------------------------------------------------------------
Result Device::SetStreamSource(int stream, VertexBuffer* buffer, int offsetInBytes, int stride)
{
    Data& d = *this->data;
    if (stream < 0 || stream >= MaxStreams || offsetInBytes < 0 || stride < 0)
    {
        return Result::InvalidCall;
    }
    // Only a real change marks the input dirty, so setting the same stream again costs no
    // attribute setup. A null buffer is accepted and empties the stream; ApplyInput then fails for
    // a declaration that reads it.
    if (d.streams[stream] != buffer || d.streamOffsets[stream] != offsetInBytes || d.streamStrides[stream] != stride)
    {
        d.streams[stream] = buffer;
        d.streamOffsets[stream] = offsetInBytes;
        d.streamStrides[stream] = stride;
        d.inputDirty = true;
    }
    return Result::Ok;
}

// A stream out of range returns null and leaves both outputs untouched. Either output pointer may
// be null.
VertexBuffer* Device::GetStreamSource(int stream, int* offsetInBytes, int* stride) const
{
    const Data& d = *this->data;
    if (stream < 0 || stream >= MaxStreams)
    {
        return nullptr;
    }
    if (offsetInBytes)
    {
        *offsetInBytes = d.streamOffsets[stream];
    }
    if (stride)
    {
        *stride = d.streamStrides[stream];
    }
    return d.streams[stream];
}

// No dirty flag is needed, because DrawIndexedPrimitive compares the buffer's GL name with
// boundIndexName on every draw.
Result Device::SetIndices(IndexBuffer* buffer)
{
    this->data->indices = buffer;
    return Result::Ok;
}

IndexBuffer* Device::GetIndices() const
{
    return this->data->indices;
}

Result Device::SetVertexDeclaration(VertexDeclaration* decl)
{
    // Another declaration can map the same streams to other locations, types and offsets, so the
    // attributes have to be pointed again.
    if (this->data->declaration != decl)
    {
        this->data->declaration = decl;
        this->data->inputDirty = true;
    }
    return Result::Ok;
}

VertexDeclaration* Device::GetVertexDeclaration() const
{
    return this->data->declaration;
}

Result Device::SetProgram(Program* program)
{
    // Null is allowed and leaves no program bound. An invalid program is refused and the current
    // one stays.
    if (program && !program->IsValid())
    {
        return Result::InvalidCall;
    }
    // Setting the current program again changes nothing, so a clipping variant bound by
    // ApplyClipPlanes stays bound.
    if (this->data->program != program)
    {
        this->MakeCurrent();
        this->data->program = program;
        // the plain variant until a draw with planes wants the clipping one (ApplyClipPlanes)
        this->data->boundProgramName = program ? program->GetGLName() : 0;
        glUseProgram(this->data->boundProgramName);
    }
    return Result::Ok;
}

Program* Device::GetProgram() const
{
    return this->data->program;
}

// Drops the device's references to an object by comparing addresses, and marks what has to be
// applied again. The object may be of several kinds, so each list is searched.
void Device::Unbind(const void* object)
{
    Data& d = *this->data;
    for (int i = 0; i < MaxStreams; i++)
    {
        if (d.streams[i] == object)
        {
            d.streams[i] = nullptr;
            d.inputDirty = true;
        }
    }
    if (d.indices == object)
    {
        d.indices = nullptr;
    }
    if (d.declaration == object)
    {
        d.declaration = nullptr;
        d.inputDirty = true;
    }
    if (d.program == object)
    {
        d.program = nullptr;
        // The recorded name follows the real GL binding, because ApplyClipPlanes skips
        // glUseProgram when the two names match.
        d.boundProgramName = 0;
        glUseProgram(0);
    }
    if (d.clipPlanesProgram == object)
    {
        // a program built again, or a new one at the same address, has no planes yet
        d.clipPlanesProgram = nullptr;
    }
    for (int i = 0; i < MaxSamplers; i++)
    {
        if (d.textures[i] == object)
        {
            d.textures[i] = nullptr;
            d.textureDirty[i] = true;
        }
    }
    // an effect holds the textures set as its values without owning them: one that goes is no
    // longer drawn with (a GUI brush's texture is freed when a frame has not used it)
    for (Effect* effect : d.effects)
    {
        effect->Forget(object);
    }
    for (int i = 0; i < MaxRenderTargets; i++)
    {
        const Surface* rt = d.renderTargets[i];
        // Surfaces are also matched through their container, so a texture that goes takes its
        // levels out of the targets.
        if (rt && (rt == object || rt->GetContainer() == object))
        {
            // a target that goes leaves the back buffer (index 0) or nothing behind
            d.renderTargets[i] = (i == 0) ? d.backBuffer : nullptr;
            d.fboDirty = true;
        }
    }
    const Surface* ds = d.depthStencil;
    if (ds && (ds == object || ds->GetContainer() == object))
    {
        // Depth has no fallback surface, so Clear refuses depth and stencil flags until another
        // one is set.
        d.depthStencil = nullptr;
        d.fboDirty = true;
    }
}

// Registers the effect so that Unbind can make it forget textures that go away.
void Device::OnEffectCreated(Effect* effect)
{
    this->data->effects.push_back(effect);
}

// Without this, Unbind would call Forget through a pointer to an effect that no longer exists. An
// effect that is not in the list changes nothing.
void Device::OnEffectDestroyed(Effect* effect)
{
    std::vector<Effect*>& effects = this->data->effects;
    effects.erase(std::remove(effects.begin(), effects.end(), effect), effects.end());
}

//------------------------------------------------------------------------------
bool Device::ApplyInput()
{
    Data& d = *this->data;
    const VertexDeclaration* decl = d.declaration;
    if (!decl)
    {
        return false;
    }
    // uploads what was written since the last draw; a new GL buffer re-points the attributes
    for (const VertexElement& e : decl->GetElements())
    {
        VertexBuffer* vb = d.streams[e.stream];
        // Each stream the declaration names must have a buffer, even if the element ends up
        // without an attribute location.
        if (!vb)
        {
            return false;
        }
        const GLuint name = vb->Upload();
        if (name != d.boundStreamNames[e.stream])
        {
            d.boundStreamNames[e.stream] = name;
            d.inputDirty = true;
        }
    }
    if (d.inputDirty)
    {
        uint32_t enabled = 0;
        for (const VertexElement& e : decl->GetElements())
        {
            const int loc = AttributeLocation(e.usage, e.usageIndex);
            // Elements without a location are skipped, and the first element to claim a location
            // keeps it. The mask has 32 bits, so locations must stay below 32.
            if (loc < 0 || (enabled & (1u << loc)))
            {
                continue;
            }
            const AttribFormat f = ToAttribFormat(e.type);
            // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the
            // call, so the bind has to precede it for each element.
            glBindBuffer(GL_ARRAY_BUFFER, d.boundStreamNames[e.stream]);
            // Both offsets are in bytes: a stream offset of 64 and an element offset of 12 start
            // reading at byte 76.
            const uintptr_t offset = uintptr_t(d.streamOffsets[e.stream] + e.offset);
            glVertexAttribPointer(GLuint(loc), f.size, f.type, f.normalized, d.streamStrides[e.stream],
                                  reinterpret_cast<const void*>(offset));
            enabled |= 1u << loc;
        }
        // Only the differences reach GL: going from locations 0, 1, 2 to 0 and 2 issues a single
        // disable for location 1.
        for (int loc = 0; loc < MaxVertexAttributes; loc++)
        {
            const uint32_t bit = 1u << loc;
            if ((enabled & bit) && !(d.enabledAttributes & bit))
            {
                glEnableVertexAttribArray(GLuint(loc));
            }
            else if (!(enabled & bit) && (d.enabledAttributes & bit))
            {
                glDisableVertexAttribArray(GLuint(loc));
            }
        }
        d.enabledAttributes = enabled;
        d.inputDirty = false;
    }
    return true;
}

Result Device::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount)
{
    Data& d = *this->data;
    if (primitiveCount <= 0 || startVertex < 0)
    {
        return Result::InvalidCall;
    }
    this->MakeCurrent();
    // A failure in either step returns before anything is drawn or counted.
    if (!this->ApplyTargets() || !this->ApplyInput())
    {
        return Result::InvalidCall;
    }
    this->ApplyTextures();
    // Needed on each draw, because a change of ClipPlaneEnable only reaches the state table and
    // SetProgram binds the plain variant.
    this->ApplyClipPlanes();
    glDrawArrays(ToGLPrimitive(type), startVertex, VerticesForPrimitives(type, primitiveCount));
    d.numDrawCalls++;
    return Result::Ok;
}

Result Device::DrawIndexedPrimitive(PrimitiveType type, int baseVertexIndex, int minVertexIndex, int numVertices,
                                    int startIndex, int primitiveCount)
{
    Data& d = *this->data;
    if (primitiveCount <= 0 || startIndex < 0 || !d.indices)
    {
        return Result::InvalidCall;
    }
    const int count = VerticesForPrimitives(type, primitiveCount);
    const int indexSize = d.indices->GetIndexSize();
    // An exact fit passes: 12 two-byte indices from startIndex 6 need (6 + 12) * 2 = 36 bytes, so
    // a 36-byte buffer is enough.
    if ((startIndex + count) * indexSize > d.indices->GetLength())
    {
        return Result::InvalidCall;
    }
    this->MakeCurrent();
    if (!this->ApplyTargets() || !this->ApplyInput())
    {
        return Result::InvalidCall;
    }
    this->ApplyTextures();
    this->ApplyClipPlanes();
    const GLuint indexName = d.indices->Upload();
    // Upload may hand back another GL name, so the name is compared rather than the IndexBuffer
    // pointer.
    if (indexName != d.boundIndexName)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexName);
        d.boundIndexName = indexName;
    }
    const uintptr_t offset = uintptr_t(startIndex) * uintptr_t(indexSize);
    const GLenum indexType = indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // The last index value is inclusive: minVertexIndex 4 with 10 vertices gives 13. The range
    // describes the indices as stored, before baseVertexIndex is added.
    const GLuint last = GLuint(minVertexIndex + (numVertices > 0 ? numVertices - 1 : 0));
    glDrawRangeElementsBaseVertex(ToGLPrimitive(type), GLuint(minVertexIndex), last, count, indexType,
                                  reinterpret_cast<const void*>(offset), baseVertexIndex);
    d.numDrawCalls++;
    return Result::Ok;
}

Result Device::DrawPrimitiveUP(PrimitiveType type, int primitiveCount, const void* vertexData, int stride)
{
    // The null index pointer selects the non-indexed path, where the two zeros and the format are
    // not used.
    return this->DrawIndexedPrimitiveUP(type, 0, 0, primitiveCount, nullptr, Format::Unknown, vertexData, stride);
}

Result Device::DrawIndexedPrimitiveUP(PrimitiveType type, int minVertexIndex, int numVertices, int primitiveCount,
                                      const void* indexData, Format indexFormat, const void* vertexData, int stride)
{
    Data& d = *this->data;
    const bool indexed = (indexData != nullptr);
    if (primitiveCount <= 0 || !vertexData || stride <= 0 || !d.declaration ||
        (indexed && indexFormat != Format::Index16 && indexFormat != Format::Index32) ||
        (indexed && numVertices <= 0))
    {
        return Result::InvalidCall;
    }
    const int count = VerticesForPrimitives(type, primitiveCount);
    this->MakeCurrent();
    // ApplyInput is left out on purpose: the attributes are pointed at the caller's data below,
    // and the set streams play no part.
    if (!this->ApplyTargets())
    {
        return Result::InvalidCall;
    }
    this->ApplyTextures();
    this->ApplyClipPlanes();
    // Indices count from the start of vertexData, so the vertices before minVertexIndex are copied
    // too: 4 plus 10 vertices at stride 32 make 448 bytes.
    const int vertices = indexed ? (minVertexIndex + numVertices) : count;
    glBindBuffer(GL_ARRAY_BUFFER, d.upVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices) * stride, vertexData, GL_STREAM_DRAW);
    // the caller's memory stands in for stream 0; the stream is empty afterwards
    uint32_t enabled = 0;
    for (const VertexElement& e : d.declaration->GetElements())
    {
        const int loc = AttributeLocation(e.usage, e.usageIndex);
        // Elements of other streams are skipped and their attributes disabled below, so the shader
        // reads the constant attribute value for them.
        if (e.stream != 0 || loc < 0 || (enabled & (1u << loc)))
        {
            continue;
        }
        const AttribFormat f = ToAttribFormat(e.type);
        glVertexAttribPointer(GLuint(loc), f.size, f.type, f.normalized, stride,
                              reinterpret_cast<const void*>(uintptr_t(e.offset)));
        enabled |= 1u << loc;
    }
    for (int loc = 0; loc < MaxVertexAttributes; loc++)
    {
        if (enabled & (1u << loc))
        {
            glEnableVertexAttribArray(GLuint(loc));
        }
        else
        {
            glDisableVertexAttribArray(GLuint(loc));
        }
    }
    d.enabledAttributes = enabled;
    if (indexed)
    {
        const int indexSize = indexFormat == Format::Index32 ? 4 : 2;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.upIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(count) * indexSize, indexData, GL_STREAM_DRAW);
        // Recording the name lets the next DrawIndexedPrimitive see that its own buffer is no
        // longer bound.
        d.boundIndexName = d.upIndexBuffer;
        glDrawElements(ToGLPrimitive(type), count, indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    }
    else
    {
        glDrawArrays(ToGLPrimitive(type), 0, count);
    }
    d.numDrawCalls++;
    d.streams[0] = nullptr;
    d.streamOffsets[0] = 0;
    d.streamStrides[0] = 0;
    d.indices = nullptr;
    // The attributes now point into upVertexBuffer. The dirty flag and the zeroed names make the
    // next ApplyInput point them at the streams again.
    d.inputDirty = true;
    for (int i = 0; i < MaxStreams; i++)
    {
        d.boundStreamNames[i] = 0;
    }
    return Result::Ok;
}

//------------------------------------------------------------------------------
void Device::ReadTarget(Surface* target, uint8_t* destination)
{
    Data& d = *this->data;
    this->MakeCurrent();
    const int w = target->GetWidth();
    const int h = target->GetHeight();
    const GLFormat gl = ToGLFormat(target->GetFormat());
    // A blit is cut by the scissor test and may convert for sRGB, so both are switched off until
    // RestoreScissorAndSrgb.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.readFbo);
    AttachSurface(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target);
    GLuint resolved = 0;
    GLuint resolveFbo = 0;
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first resolved by a
    // same-size blit into a temporary renderbuffer, which then becomes the read source.
    if (target->GetMultiSample() > 0)
    {
        glGenRenderbuffers(1, &resolved);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved);
        glRenderbufferStorage(GL_RENDERBUFFER, gl.internalFormat, w, h);
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Zero makes GL take the row length from w, whatever an earlier transfer had set.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, w, h, gl.format, gl.type, destination);
    if (resolveFbo)
    {
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteRenderbuffers(1, &resolved);
    }
    AttachSurface(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The resolve path changes the draw binding, and ApplyTargets would not notice while fboDirty
    // is false.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.drawFbo);
    this->RestoreScissorAndSrgb();
}

// Only slot 0 is marked, so this covers a texture bound on unit 0 outside ApplyTextures; the next
// draw then binds the slot's own texture again.
void Device::OnTextureUnitTouched()
{
    this->data->textureDirty[0] = true;
}

Result Device::GetRenderTargetData(Surface* renderTarget, Surface* destination)
{
    // The pixels are copied without scaling or conversion, so size and format must match. Depth
    // formats are refused because ReadTarget attaches the surface as color.
    if (!IsTarget(renderTarget) || !destination || destination->GetKind() != Surface::Kind::Memory ||
        renderTarget->GetWidth() != destination->GetWidth() || renderTarget->GetHeight() != destination->GetHeight() ||
        renderTarget->GetFormat() != destination->GetFormat() || IsDepthFormat(renderTarget->GetFormat()))
    {
        return Result::InvalidCall;
    }
    this->ReadTarget(renderTarget, destination->GetMemory());
    return Result::Ok;
}

Result Device::UpdateSurface(Surface* source, const Rect* srcRect, Surface* destination, int dstX, int dstY)
{
    if (!source || !destination || source->GetKind() != Surface::Kind::Memory ||
        destination->GetKind() != Surface::Kind::TextureLevel || source->GetFormat() != destination->GetFormat())
    {
        return Result::InvalidCall;
    }
    Rect r;
    r.right = source->GetWidth();
    r.bottom = source->GetHeight();
    if (srcRect)
    {
        r = *srcRect;
    }
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // A rectangle that does not fit is refused, not clipped: 32 pixels wide at dstX 40 would end
    // at 72 and fail on a 64-wide destination.
    if (r.left < 0 || r.top < 0 || w <= 0 || h <= 0 || r.right > source->GetWidth() ||
        r.bottom > source->GetHeight() || dstX < 0 || dstY < 0 || dstX + w > destination->GetWidth() ||
        dstY + h > destination->GetHeight())
    {
        return Result::InvalidCall;
    }
    this->MakeCurrent();
    const Format f = source->GetFormat();
    const int pitch = source->GetMemoryPitch();
    // Points at the rectangle's first byte. The full source pitch goes along to WriteLevel,
    // because the rows of a part still lie that far apart.
    const uint8_t* bytes = source->GetMemory() + FormatRows(f, r.top) * pitch + FormatPitch(f, r.left);
    Rect dst;
    dst.left = dstX;
    dst.top = dstY;
    dst.right = dstX + w;
    dst.bottom = dstY + h;
    destination->GetContainer()->WriteLevel(destination->GetFace(), destination->GetLevel(), dst, bytes, pitch);
    return Result::Ok;
}

Result Device::StretchRect(Surface* source, const Rect* srcRect, Surface* destination, const Rect* dstRect,
                           Filter filter)
{
    Data& d = *this->data;
    // A multisampled destination is refused; a multisampled source is accepted and resolved by the
    // blit.
    if (!IsTarget(source) || !IsTarget(destination) || source->GetFormat() != destination->GetFormat() ||
        IsDepthFormat(source->GetFormat()) || destination->GetMultiSample() > 0)
    {
        return Result::InvalidCall;
    }
    Rect s{0, 0, source->GetWidth(), source->GetHeight()};
    Rect t{0, 0, destination->GetWidth(), destination->GetHeight()};
    if (srcRect)
    {
        s = *srcRect;
    }
    if (dstRect)
    {
        t = *dstRect;
    }
    this->MakeCurrent();
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.readFbo);
    AttachSurface(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, source);
    // The destination gets a temporary framebuffer, so the attachments of drawFbo and the fboDirty
    // flag stay as they are.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    AttachSurface(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, destination);
    // Rectangles of different size scale the image: 800 by 600 into 400 by 300 halves it, and the
    // filter decides how pixels are combined.
    glBlitFramebuffer(s.left, s.top, s.right, s.bottom, t.left, t.top, t.right, t.bottom, GL_COLOR_BUFFER_BIT,
                      filter == FilterPoint || filter == FilterNone ? GL_NEAREST : GL_LINEAR);
    // Detaching keeps readFbo from holding on to the source surface after the copy.
    AttachSurface(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.drawFbo);
    glDeleteFramebuffers(1, &fbo);
    this->RestoreScissorAndSrgb();
    return Result::Ok;
}
}
