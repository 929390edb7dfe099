/*
 * Draws a caption once for each visual state and then only switches between the results. OnCreate
 * reads a shape, colour and alpha for each state and marks the renderer dirty; the next OnFrame
 * draws the states' textures, and OnRender picks the state node to show. One renderer serves the
 * states in turn, so whoever draws with it must bind it to the current state again afterwards. The
 * button holds a reference to each texture it keeps, released on redraw and at destruction.
 */
#include "ui/textbutton.h"

#include "kernel/zlog.h"
#include "ui/textlabel.h"

FOUNDATION_IMPLEMENT_CLASS(UI::TextButton, "UI::TextButton", UI::Button);

namespace UI
{
//------------------------------------------------------------------------------
TextButton::TextButton() :
    toggleMode(false),
    showBackground(true),
    currentState(0),
    backgroundAlphas(NumVisualStates),
    textColors(NumVisualStates),
    textTargets(NumVisualStates),
    textures(NumVisualStates),
    textRenderer(Util::TextRenderer::Create())
{
    this->backgroundAlphas.Fill(1.0f);
    this->textColors.Fill(vector4(0.0f, 0.0f, 0.0f, 1.0f));
}

//------------------------------------------------------------------------------
void TextButton::OnCreate(Element* parentElement)
{
    Button::OnCreate(parentElement);
    zTransformNode* node = this->gfxNode.get();
    this->showBackground = node->GetBoolAttr("ysGuiShowBackground");
    // With no ysGuiAlphaNormal on the node, the single attribute ysGuiAlpha serves the four
    // states; with it, each state's name is appended to find that state's own alpha.
    const bool oneAlpha = !node->HasAttr("ysGuiAlphaNormal");
    for (int i = 0; i < NumVisualStates; i++)
    {
        zTransformNode* stateNode = this->stateNodes[i].get_unsafe();
        zRoot* first = stateNode ? stateNode->GetHead() : 0;
        // Logged before the assertion so that the message names the button and the state.
        if (!this->NodeIsA(first, this->abstractShaderNodeClass))
        {
            LogPrintf("*** UI ERROR: text button '%s' has no text shape for the state '%s'\n",
                      node->GetFullName().Get(), StateToString(i));
        }
        z_assert(this->NodeIsA(first, this->abstractShaderNodeClass));
        zAbstractShaderNode* target = static_cast<zAbstractShaderNode*>(first);
        this->textTargets[i].set(target);
        const float alpha =
            target->HasParam(zShaderState::MatTransparency) ? target->GetFloat(zShaderState::MatTransparency) : 0.0f;
        // A missing or zero transparency is kept as 1, so that showing the background has a
        // visible effect; 0.4 stays 0.4.
        this->backgroundAlphas[i] = (0.0f != alpha) ? alpha : 1.0f;
        // written either way: a shape without the value would draw with the one of the shape
        // drawn before it
        target->SetFloat(zShaderState::MatTransparency, this->showBackground ? this->backgroundAlphas[i] : 0.0f);
        zString colorName("ysGuiColor");
        colorName.Append(StateToString(i));
        vector4 c = node->GetVector4Attr(colorName);
        zString alphaName("ysGuiAlpha");
        if (!oneAlpha)
        {
            alphaName.Append(StateToString(i));
        }
        // The text's alpha comes from its own attribute and replaces the fourth component of the
        // colour.
        c.w = node->GetFloatAttr(alphaName);
        this->textColors[i] = c;
    }
    Util::TextRenderer* r = this->textRenderer.get();
    TextLabel::ReadTextSettings(node, r);
    r->SetColor(this->textColors[Normal]);
    r->SetShaderNode(this->textTargets[Normal].get());
    // Makes the first valid OnFrame draw the captions.
    r->SetDirty(true);
}

//------------------------------------------------------------------------------
void TextButton::OnDestroy()
{
    this->GiveUpFocusWithin();
    for (int i = 0; i < NumVisualStates; i++)
    {
        this->textTargets[i].set(0);
        if (this->textures[i].isvalid())
        {
            this->textures[i]->Release();
            this->textures[i].set(0);
        }
    }
    // a new renderer: the old one lets go of its texture and its shape now
    this->textRenderer = Util::TextRenderer::Create();
    Button::OnDestroy();
}

//------------------------------------------------------------------------------
rectangle TextButton::StateScreenRect(int index)
{
    zTransformNode* stateNode = this->stateNodes[index].get();
    return ProjectToScreen(stateNode->GetLocalBox(), stateNode->GetTransform() * this->GetTransform());
}

//------------------------------------------------------------------------------
void TextButton::RenderState(int index)
{
    Util::TextRenderer* r = this->textRenderer.get();
    r->SetColor(this->textColors[index]);
    r->SetShaderNode(this->textTargets[index].get());
    r->SetRect(this->StateScreenRect(index));
    r->RenderTexture();
    zTexture2* texture = r->GetTexture();
    if (texture)
    {
        // The new reference is taken before the old one is released: should the renderer hand back
        // the same texture, the other order could free it in between.
        texture->AddRef();
    }
    if (this->textures[index].isvalid())
    {
        this->textures[index]->Release();
    }
    this->textures[index].set(texture);
}

//------------------------------------------------------------------------------
void TextButton::BindCurrentState()
{
    // RenderState leaves the renderer on the state it drew; without this, later use of the
    // renderer would find that state's colour, shape and rectangle.
    Util::TextRenderer* r = this->textRenderer.get();
    r->SetColor(this->textColors[this->currentState]);
    r->SetShaderNode(this->textTargets[this->currentState].get());
    r->SetRect(this->StateScreenRect(this->currentState));
}

//------------------------------------------------------------------------------
void TextButton::OnFrame()
{
    if (this->isValid)
    {
        Util::TextRenderer* r = this->textRenderer.get();
        if (r->IsDirty())
        {
            // Every state is drawn, shown or not, so a later change of state needs no drawing.
            for (int i = 0; i < NumVisualStates; i++)
            {
                this->RenderState(i);
            }
            this->BindCurrentState();
            // Cleared last, so a mark set while drawing causes no second pass.
            r->SetDirty(false);
        }
        if (this->IsVisible())
        {
            r->RestoreTexture();
        }
    }
    Button::OnFrame();
}

//------------------------------------------------------------------------------
void TextButton::OnRender()
{
    // Button's handler is passed over because the choice of state, with its toggle case, is made
    // here.
    Element::OnRender();
    if (!this->IsVisible())
    {
        this->ShowState(-1);
        return;
    }
    int state = Normal;
    if (this->toggleMode)
    {
        // Disabled wins over pressed and pressed over mouse-over: a checked button under the mouse
        // shows Pressed, a checked one that is disabled shows Disabled.
        state = !this->IsEnabled() ? int(Disabled)
                                   : (this->pressed ? int(Pressed) : (this->mouseOver ? int(MouseOver) : int(Normal)));
    }
    else
    {
        state = this->CurrentVisualState();
    }
    this->ShowState(state);
    // Kept for BindCurrentState; a hidden button leaves it at the last state shown.
    this->currentState = state;
}

//------------------------------------------------------------------------------
bool TextButton::OnLeftButtonDown(const vector2& pos)
{
    if (!this->toggleMode)
    {
        return Button::OnLeftButtonDown(pos);
    }
    if (this->IsVisible() && this->IsEnabled() && this->Inside(pos))
    {
        // Only the check flips here; the press is reported as not handled, and the event waits for
        // the release.
        this->pressed = !this->pressed;
    }
    return false;
}

//------------------------------------------------------------------------------
bool TextButton::OnLeftButtonUp(const vector2& pos)
{
    if (!this->toggleMode)
    {
        return Button::OnLeftButtonUp(pos);
    }
    if (this->IsVisible() && this->IsEnabled() && this->Inside(pos))
    {
        this->PutEvent(this->event);
        return true;
    }
    return false;
}

//------------------------------------------------------------------------------
void TextButton::SetText(const zString& text)
{
    this->textRenderer->SetText(text);
}

//------------------------------------------------------------------------------
const vector4& TextButton::GetTextColor(int index) const
{
    // AllStates equals NumVisualStates and names no stored colour, so only the setter takes it.
    z_assert(index < NumVisualStates);
    return this->textColors[index];
}

//------------------------------------------------------------------------------
void TextButton::SetTextColor(const vector4& c, int index)
{
    z_assert(index <= NumVisualStates);
    if (AllStates == index)
    {
        this->textColors.Fill(c);
        // The redraw waits for OnFrame, whereas a single state below is drawn at once.
        this->textRenderer->SetDirty(true);
        if (!this->showBackground)
        {
            Label::SetColor(c);
        }
        return;
    }
    if (c == this->textColors[index])
    {
        return;
    }
    this->textColors[index] = c;
    if (!this->showBackground)
    {
        Label::SetColor(c);
    }
    // Before OnCreate there is no shape to draw into, and the colour is only stored.
    if (this->textTargets[index].isvalid())
    {
        this->RenderState(index);
        this->BindCurrentState();
    }
}

//------------------------------------------------------------------------------
float TextButton::GetBackgroundAlpha(int index) const
{
    z_assert(index < NumVisualStates);
    return this->backgroundAlphas[index];
}

//------------------------------------------------------------------------------
void TextButton::SetBackgroundAlpha(float a, int index)
{
    z_assert(index < NumVisualStates);
    if (a == this->backgroundAlphas[index])
    {
        return;
    }
    this->backgroundAlphas[index] = a;
    // With the background hidden the value is only stored: set to 0.5, the shape stays at 0 until
    // SetShowBackground(true) writes 0.5.
    if (this->showBackground && this->textTargets[index].isvalid())
    {
        this->textTargets[index]->SetFloat(zShaderState::MatTransparency, a);
    }
}

//------------------------------------------------------------------------------
void TextButton::SetShowBackground(bool b)
{
    if (b == this->showBackground)
    {
        return;
    }
    this->showBackground = b;
    for (int i = 0; i < NumVisualStates; i++)
    {
        if (this->textTargets[i].isvalid())
        {
            this->textTargets[i]->SetFloat(zShaderState::MatTransparency, b ? this->backgroundAlphas[i] : 0.0f);
        }
    }
}

//------------------------------------------------------------------------------
zTexture2* TextButton::GetStateTexture(int index) const
{
    z_assert(index < NumVisualStates);
    // No reference is added for the caller, who needs one of its own to keep the texture past the
    // next redraw or the button's destruction.
    return this->textures[index].get_unsafe();
}

//------------------------------------------------------------------------------
void TextButton::CopyValuesTo(Element* target)
{
    Button::CopyValuesTo(target);
    z_assert(target->IsA(TextButton::RTTI));
    TextButton* other = static_cast<TextButton*>(target);
    // The caption goes first, since a changed colour below redraws that state at once and should
    // draw the new text. The background flag precedes the colours because SetTextColor consults
    // it.
    TextLabel::CopyTextSettings(this->textRenderer.get(), other->textRenderer.get());
    other->SetShowBackground(this->showBackground);
    other->toggleMode = this->toggleMode;
    for (int i = 0; i < NumVisualStates; i++)
    {
        other->SetTextColor(this->textColors[i], i);
        other->SetBackgroundAlpha(this->backgroundAlphas[i], i);
    }
}
}
