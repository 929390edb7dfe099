//------------------------------------------------------------------------------
//  zD3D9Server: text. Texts are drawn with the current font through one
//  sprite, at once or queued until DrawTextBuffer; a text may have a box of
//  a background colour behind it, as large as the text.
//------------------------------------------------------------------------------
#include "gfx2/zd3d9server.h"

#include "file/zfileserver2.h"
#include "gfx2/zd3d9font.h"
#include "gfx2/ztexture2.h"
#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "platform/gfx/device.h"
#include "platform/gfx/font.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/texture.h"

namespace gfx = platform::gfx;
using platform::gfx::SUCCEEDED;

namespace
{
const char* const WhiteTextureName = "textures:system/white.dds";
// Edge length in texels of the texture behind the background boxes. It can be this small because
// the texels are all alike.
const int WhiteBoxSize = 4;
}

//------------------------------------------------------------------------------
zD3D9Server::TextElement::TextElement() :
    color(0.0f, 0.0f, 0.0f, 0.0f),
    backgroundColor(0.0f, 0.0f, 0.0f, 0.0f),
    rect(vector2(0.0f, 0.0f), vector2(0.0f, 0.0f)),
    flags(0)
{
}

// Takes the font as a pointer but keeps it in refFont, so a queued text remembers the font it was
// queued with, not the one current when the buffer is drawn.
zD3D9Server::TextElement::TextElement(zFont2* font, const char* text, const vector4& color,
                                      const vector4& backgroundColor, const rectangle& rect, unsigned int flags) :
    text(text),
    color(color),
    backgroundColor(backgroundColor),
    rect(rect),
    flags(flags)
{
    this->refFont.set(font);
}

zD3D9Server::TextElement::TextElement(const TextElement& rhs) :
    refFont(rhs.refFont),
    text(rhs.text),
    color(rhs.color),
    backgroundColor(rhs.backgroundColor),
    rect(rhs.rect),
    flags(rhs.flags)
{
}

zD3D9Server::TextElement& zD3D9Server::TextElement::operator=(const TextElement& rhs)
{
    this->refFont = rhs.refFont;
    this->text = rhs.text;
    this->color = rhs.color;
    this->backgroundColor = rhs.backgroundColor;
    this->rect = rhs.rect;
    this->flags = rhs.flags;
    return *this;
}

//------------------------------------------------------------------------------
uint32_t zD3D9Server::RenderFlagsToTextFormat(unsigned int flags)
{
    static const struct
    {
        unsigned int flag;
        uint32_t format;
    } Table[] = {
        {zFont2::Bottom, gfx::TextBottom},   {zFont2::Top, gfx::TextTop},
        {zFont2::Center, gfx::TextCenter},   {zFont2::Left, gfx::TextLeft},
        {zFont2::Right, gfx::TextRight},     {zFont2::VCenter, gfx::TextVCenter},
        {zFont2::NoClip, gfx::TextNoClip},   {zFont2::ExpandTabs, gfx::TextExpandTabs},
        {zFont2::WordBreak, gfx::TextWordBreak},
    };
    uint32_t format = 0;
    for (const auto& entry : Table)
    {
        if (flags & entry.flag)
        {
            format |= entry.format;
        }
    }
    return format;
}

// Text rectangles are fractions of the display, with 0 at the left or top edge and 1 at the right
// or bottom. On a 1024 x 768 display, lo (0.25, 0.5) becomes left 256 and top 384. The casts cut
// off the fraction instead of rounding.
gfx::Rect zD3D9Server::ToPixelRect(const rectangle& rect) const
{
    const float w = float(this->GetDisplayMode().GetWidth());
    const float h = float(this->GetDisplayMode().GetHeight());
    gfx::Rect r;
    r.left = int(rect.lo.x * w);
    r.top = int(rect.lo.y * h);
    r.right = int(rect.hi.x * w);
    r.bottom = int(rect.hi.y * h);
    return r;
}

//------------------------------------------------------------------------------
void zD3D9Server::DrawTextWithBackground(const char* text, const vector4& color, const vector4& bgColor,
                                         const rectangle& rect, unsigned int flags, bool immediate)
{
    // The font is taken at the time of the call, for queued texts as well, so a later SetFont does
    // not change them. With no font set the text is dropped without a message.
    zFont2* font = this->GetFont();
    if (!font)
    {
        return;
    }
    if (immediate)
    {
        this->DrawTextImmediate(font, text, color, bgColor, rect, flags);
    }
    else
    {
        this->textElements.Append(TextElement(font, text, color, bgColor, rect, flags));
    }
}

void zD3D9Server::DrawText(const char* text, const vector4& color, const rectangle& rect, unsigned int flags,
                           bool immediate)
{
    // The background's alpha of 0 means no box: DrawTextBackground and DrawTextBuffer both test
    // it.
    this->DrawTextWithBackground(text, color, vector4(1.0f, 1.0f, 1.0f, 0.0f), rect, flags, immediate);
}

vector2 zD3D9Server::GetTextExtent(const char* text)
{
    // blanks measured as full stops, so that leading and trailing ones count
    zString str(text ? text : "");
    str.ReplaceChars(' ', '.');
    zFont2* font = this->GetFont();
    if (!font)
    {
        return vector2(0.0f, 0.0f);
    }
    if (!font->IsLoaded())
    {
        font->Load();
    }
    gfx::Font* d3dFont = static_cast<zD3D9Font*>(font)->GetD3DFont();
    const bool empty = str.IsEmpty();
    gfx::Rect r;
    // Measures without drawing: TextCalcRect has the font fill in the rectangle, so no sprite is
    // needed, and -1 marks the text as null-terminated. An empty string is measured as one blank
    // to get the height of a line, and its width is then set to 0.
    d3dFont->DrawText(nullptr, empty ? " " : str.Get(), -1, &r, gfx::TextCalcRect | gfx::TextNoClip, 0);
    const int width = empty ? 0 : r.right - r.left;
    const int height = r.bottom - r.top;
    // Returned as fractions of the display, the same unit as the rectangles passed to DrawText.
    return vector2(float(width) / float(this->GetDisplayMode().GetWidth()),
                   float(height) / float(this->GetDisplayMode().GetHeight()));
}

//------------------------------------------------------------------------------
bool zD3D9Server::DrawTextBackground(zFont2* font, const char* text, const vector4& bgColor,
                                     const gfx::Rect& pixelRect, unsigned int flags)
{
    if (!text || !*text || bgColor.w <= 0.0f || !this->whiteBox)
    {
        return false;
    }
    zFont2* current = this->GetFont();
    // GetTextExtent measures with the current font, which may differ from the font of a queued
    // text. The font is swapped for the measurement and put back straight after.
    this->SetFont(font);
    const vector2 extent = this->GetTextExtent(text);
    this->SetFont(current);
    const int w = int(extent.x * float(this->GetDisplayMode().GetWidth()));
    const int h = int(extent.y * float(this->GetDisplayMode().GetHeight()));

    // later flags win: Bottom, Top, VCenter; Left, Right, Center
    int x = 0;
    int y = 0;
    if (flags & zFont2::Bottom)
    {
        y = pixelRect.bottom - h;
    }
    if (flags & zFont2::Top)
    {
        y = pixelRect.top;
    }
    if (flags & zFont2::VCenter)
    {
        // Half the rectangle's height from its top, less half the text's: with top 100, bottom 200
        // and a text 20 high, y = 50 + 100 - 10 = 140. Center does the same across the width.
        y = (pixelRect.bottom - pixelRect.top) / 2 + pixelRect.top - h / 2;
    }
    if (flags & zFont2::Left)
    {
        x = pixelRect.left;
    }
    if (flags & zFont2::Right)
    {
        x = pixelRect.right - w;
    }
    if (flags & zFont2::Center)
    {
        x = (pixelRect.right - pixelRect.left) / 2 + pixelRect.left - w / 2;
    }
    // The source rectangle sets the size of the box and is usually larger than the 4 x 4 texture.
    // Since every texel is the same white, it makes no difference whether reads beyond the edge
    // wrap or clamp.
    const gfx::Rect src = {0, 0, w, h};
    const float position[3] = {float(x), float(y), 0.0f};
    this->sprite->Draw(this->whiteBox, &src, nullptr, position,
                       PackColor(bgColor.x, bgColor.y, bgColor.z, bgColor.w));
    return true;
}

void zD3D9Server::DrawTextWithFont(zFont2* font, const char* text, const vector4& color,
                                   const gfx::Rect& pixelRect, unsigned int flags)
{
    if (!font->IsLoaded())
    {
        font->Load();
    }
    gfx::Font* d3dFont = static_cast<zD3D9Font*>(font)->GetD3DFont();
    z_assert(d3dFont);
    // The font takes a pointer to a rectangle it may change, so it gets a copy and the caller's
    // stays as it was.
    gfx::Rect r = pixelRect;
    d3dFont->DrawText(this->sprite, text, -1, &r, RenderFlagsToTextFormat(flags),
                      PackColor(color.x, color.y, color.z, color.w));
}

void zD3D9Server::DrawTextImmediate(zFont2* font, const char* text, const vector4& color, const vector4& bgColor,
                                    const rectangle& rect, unsigned int flags)
{
    if (!text || !*text)
    {
        return;
    }
    z_assert(0 != font);
    z_assert(this->sprite);
    const gfx::Rect pixelRect = this->ToPixelRect(rect);
    this->sprite->Begin(gfx::SpriteAlphaBlend | gfx::SpriteSortTexture);
    if (this->DrawTextBackground(font, text, bgColor, pixelRect, flags))
    {
        // The sprite sorts its batch by texture, so box and glyphs in one batch could come out in
        // either order. Flushing draws the box first and keeps it under the text.
        this->sprite->Flush();
    }
    this->DrawTextWithFont(font, text, color, pixelRect, flags);
    this->sprite->End();
}

// Draws the queued texts in one sprite batch and empties the queue, so a text meant to stay on
// screen has to be queued again for the next call. Boxes and texts get a loop each, which lets a
// single flush separate them.
void zD3D9Server::DrawTextBuffer()
{
    z_assert(this->sprite);
    this->sprite->Begin(gfx::SpriteAlphaBlend | gfx::SpriteSortTexture);
    for (int i = 0; i < this->textElements.Size(); i++)
    {
        const TextElement& textElement = this->textElements[i];
        if (!textElement.text.IsEmpty() && textElement.backgroundColor.w > 0.0f)
        {
            this->DrawTextBackground(textElement.refFont.get_unsafe(), textElement.text.Get(),
                                     textElement.backgroundColor, this->ToPixelRect(textElement.rect),
                                     textElement.flags);
        }
    }
    // every box lies under every text
    this->sprite->Flush();
    for (int i = 0; i < this->textElements.Size(); i++)
    {
        const TextElement& textElement = this->textElements[i];
        if (!textElement.text.IsEmpty())
        {
            z_assert(0 != textElement.refFont);
            this->DrawTextWithFont(textElement.refFont.get(), textElement.text.Get(), textElement.color,
                                   this->ToPixelRect(textElement.rect), textElement.flags);
        }
    }
    this->sprite->End();
    this->textElements.Clear();
}

//------------------------------------------------------------------------------
void zD3D9Server::OnTextDeviceInit()
{
    z_assert(this->d3d9Device);
    // The cleanup leaves the default font alone, so after a device has been set up again this
    // block is skipped as long as the reference is valid, and the font chosen by the program stays
    // current.
    if (!this->refDefaultFont.isvalid())
    {
        zFontDesc fontDesc;
        fontDesc.SetHeight(16);
        fontDesc.SetWeight(zFontDesc::Bold);
        fontDesc.SetAntiAliased(true);
        fontDesc.SetItalic(false);
        fontDesc.SetUnderline(false);
        fontDesc.SetTypeFace("Arial");
        zFont2* font = this->NewFont("Default", fontDesc);
        if (!font->IsLoaded() && !font->Load())
        {
            FatalError("zD3D9Server: Failed to load default font!");
        }
        this->refDefaultFont.set(font);
        this->SetFont(font);
    }

    // Sprite and white box are created on each call and overwrite the old pointers, so
    // OnTextDeviceCleanup has to run before this method is called a second time.
    gfx::Result hr = gfx::Sprite::Create(this->d3d9Device, &this->sprite);
    z_assert2(SUCCEEDED(hr), "D3DCreateSprite() failed!");

    // the boxes' texels: white, whatever the texture file gives
    hr = this->d3d9Device->CreateTexture(WhiteBoxSize, WhiteBoxSize, 1, gfx::UsageNone, gfx::Format::A8R8G8B8,
                                         gfx::Pool::Managed, &this->whiteBox);
    if (SUCCEEDED(hr))
    {
        gfx::LockedRect locked;
        this->whiteBox->LockRect(0, locked, nullptr, gfx::LockNone);
        for (int y = 0; y < WhiteBoxSize; y++)
        {
            // Rows are stepped by the pitch the lock returns, which may be more than the 4 * 4 =
            // 16 bytes of texels in a row.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
            for (int x = 0; x < WhiteBoxSize; x++)
            {
                // Opaque white leaves the colour given to the sprite unchanged when the two are
                // multiplied, so the box shows exactly the background colour, alpha included.
                row[x] = 0xffffffffu;
            }
        }
        this->whiteBox->UnlockRect(0);
    }
    else
    {
        // The box is optional: with a null pointer DrawTextBackground returns false, and texts are
        // drawn without a background.
        this->whiteBox = nullptr;
    }

    zTexture2* tex = this->NewTexture(WhiteTextureName);
    if (tex && !tex->IsLoaded())
    {
        tex->SetFilename(zString(WhiteTextureName));
        // a texture file that is not there would be replaced by the fallback texture, and that is
        // this very file: without it loading would stop the program, so it is not tried
        if (!zFileServer2::Instance()->FileExists(zString(WhiteTextureName)) || !tex->Load())
        {
            LogPrintf("zD3D9Server: Error loading texture \"%s\"\n", WhiteTextureName);
            tex->Release();
            tex = nullptr;
        }
    }
    // Null after a failed load, which the cleanup allows for by testing the reference before
    // releasing it.
    this->refWhiteTexture.set(tex);
}

void zD3D9Server::OnTextDeviceCleanup()
{
    // Texts still waiting in the queue are discarded undrawn, together with their font references.
    this->textElements.Clear();
    if (this->sprite)
    {
        this->sprite->Release();
        // Pointers are cleared after the release, so a second cleanup finds nothing to release and
        // DrawTextBackground sees that the box is gone.
        this->sprite = nullptr;
    }
    if (this->whiteBox)
    {
        this->whiteBox->Release();
        this->whiteBox = nullptr;
    }
    if (this->refWhiteTexture.isvalid())
    {
        this->refWhiteTexture->Release();
        this->refWhiteTexture.set(nullptr);
    }
}
