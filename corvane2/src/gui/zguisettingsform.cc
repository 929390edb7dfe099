/*
 * Builds a settings dialog from a list of choices and sliders and keeps their values in the
 * preference store. AddChoice and AddSlider only record entries; OnShow creates a row of widgets
 * for each, lays them out and loads the stored values, and OnHide releases the widgets but keeps
 * the entries. Entries must therefore be added while the form is hidden, since loading and saving
 * reach through each entry's widget reference. Loading and saving borrow the shared preference
 * server between OpenStore and CloseStore, which hand it back under the names it was open with
 * before.
 */
#include "gui/zguisettingsform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gui/zguichildref.h"
#include "gui/zguiserver.h"
#include "gui/zguiskin.h"
#include "kernel/zassert.h"
#include "kernel/zkernelserver.h"
#include "kernel/zlog.h"
#include "kernel/zmodule.h"
#include "misc/zprefserver.h"

// The null last argument means that this class registers no script commands of its own.
z_implement_class(zguisettingsform, zGuiSettingsForm, "zguiformlayout", nullptr)

namespace
{
// the width of the label column, as a fraction of the form, and the gap between rows
const float LabelWidth = 0.4f;
const float RowGap = 0.01f;
}

zGuiSettingsForm::zGuiSettingsForm() :
    okText("Ok"),
    cancelText("Cancel"),
    saved(false),
    storeWasOpen(false)
{
}

zGuiSettingsForm::~zGuiSettingsForm()
{
}

//------------------------------------------------------------------------------
void zGuiSettingsForm::AddChoice(const char* key, const char* label, const char* options, int defaultSelection)
{
    z_assert(key && label && options);
    Choice c;
    c.key = key;
    c.label = label;
    // Splits the options at each bar: "Low|Mid|High" gives three options with indices 0, 1 and 2.
    // The text after the last bar is an option too, so an empty string gives one empty option and
    // a trailing bar adds an empty one at the end. The list is thus never empty.
    for (const char* p = options;; )
    {
        const char* bar = std::strchr(p, '|');
        zString option;
        option.Set(p, bar ? int(bar - p) : int(std::strlen(p)));
        c.options.Append(option);
        if (!bar)
        {
            break;
        }
        p = bar + 1;
    }
    // The default is an index into the options, so it can be checked only after the split has
    // counted them.
    z_assert(defaultSelection >= 0 && defaultSelection < c.options.Size());
    c.defaultSelection = defaultSelection;
    this->choices.Append(c);
}

void zGuiSettingsForm::AddSlider(const char* key, const char* label, int minValue, int maxValue, int defaultValue)
{
    z_assert(key && label);
    // The range must not be empty: OnShow derives the knob size from maxValue - minValue.
    z_assert(minValue < maxValue);
    Slider s;
    s.key = key;
    s.label = label;
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.defaultValue = defaultValue;
    this->sliders.Append(s);
}

//------------------------------------------------------------------------------
zPrefServer* zGuiSettingsForm::OpenStore()
{
    // On success the caller owns the open store and must end with CloseStore. On failure the
    // result is null and a store that was open before is open again, or was never touched, so the
    // caller just returns.
    zPrefServer* pref = zPrefServer::Instance();
    if (!pref)
    {
        LogPrintf("zGuiSettingsForm %s: there is no preference server\n", this->GetName());
        return nullptr;
    }
    if (this->companyName.IsEmpty() || this->applicationName.IsEmpty())
    {
        LogPrintf("zGuiSettingsForm %s: no company or application name for the preferences\n", this->GetName());
        return nullptr;
    }
    // Another user may have the server open under other names. The flag and both names are kept
    // here, before they are overwritten below, so that CloseStore can reopen that store.
    this->storeWasOpen = pref->IsOpen();
    if (this->storeWasOpen)
    {
        this->otherCompanyName = pref->GetCompanyName();
        this->otherApplicationName = pref->GetApplicationName();
        pref->Close();
    }
    // The server is closed at this point. The names have to be in place before Open, which takes
    // no arguments and works with what was set.
    pref->SetCompanyName(this->companyName);
    pref->SetApplicationName(this->applicationName);
    if (!pref->Open())
    {
        // The form's own store didn't open, so null is passed: there is nothing to close, but the
        // earlier store still has to come back.
        this->CloseStore(nullptr);
        return nullptr;
    }
    return pref;
}

// Undoes OpenStore, both after normal use and after a failed open, where pref is null and only the
// restoring half runs.
void zGuiSettingsForm::CloseStore(zPrefServer* pref)
{
    if (pref)
    {
        pref->Close();
    }
    if (this->storeWasOpen)
    {
        zPrefServer* shared = zPrefServer::Instance();
        shared->SetCompanyName(this->otherCompanyName);
        shared->SetApplicationName(this->otherApplicationName);
        shared->Open();
        // Cleared so that a further call doesn't switch the names and reopen the store again.
        this->storeWasOpen = false;
    }
}

void zGuiSettingsForm::LoadSettings()
{
    zPrefServer* pref = this->OpenStore();
    if (!pref)
    {
        return;
    }
    for (int i = 0; i < this->choices.Size(); i++)
    {
        const Choice& c = this->choices[i];
        int selection = c.defaultSelection;
        // A missing key means the setting was never saved, so the default applies. A stored value
        // outside the options is treated differently: with three options, a stored 3 becomes -1
        // rather than the default, and SaveSettings then leaves that key alone unless the user
        // picks an option.
        if (pref->KeyExists(c.key))
        {
            selection = pref->ReadInt(c.key);
            if (selection < 0 || selection >= c.options.Size())
            {
                LogPrintf("zGuiSettingsForm %s: the stored choice %d of '%s' is not one of its %d options; "
                          "nothing is selected\n",
                          this->GetName(), selection, c.key.Get(), c.options.Size());
                selection = -1;
            }
        }
        c.refGroup->SetSelection(selection);
    }
    for (int i = 0; i < this->sliders.Size(); i++)
    {
        const Slider& s = this->sliders[i];
        // Sliders have no counterpart to the check above: the stored integer goes to the control
        // as it is.
        const int value = pref->KeyExists(s.key) ? pref->ReadInt(s.key) : s.defaultValue;
        s.refGroup->SetValue(float(value));
    }
    this->CloseStore(pref);
}

bool zGuiSettingsForm::SaveSettings()
{
    // Without a store nothing is written and the result is false.
    zPrefServer* pref = this->OpenStore();
    if (!pref)
    {
        return false;
    }
    this->saved = true;
    for (int i = 0; i < this->choices.Size(); i++)
    {
        const Choice& c = this->choices[i];
        const int selection = c.refGroup->GetSelection();
        // nothing selected (a bad stored value): the key keeps what it holds rather than
        // getting a choice that names no option
        if (selection >= 0 && selection < c.options.Size())
        {
            // What is stored is the option's index, not its text. Reordering the options in an
            // AddChoice call or inserting one changes what existing preferences mean.
            pref->WriteInt(c.key, selection);
        }
    }
    for (int i = 0; i < this->sliders.Size(); i++)
    {
        const Slider& s = this->sliders[i];
        // The conversion drops the fraction, so a slider standing at 7.9 is stored as 7.
        pref->WriteInt(s.key, int(s.refGroup->GetValue()));
    }
    this->CloseStore(pref);
    return true;
}

//------------------------------------------------------------------------------
zGuiTextLabel* zGuiSettingsForm::NewLabel(const char* name, const char* text)
{
    // Needs a current skin, and the form as current directory, because the label is created under
    // a relative name. OnShow sees to both.
    zGuiSkin* skin = zGuiServer::Instance()->GetSkin();
    zGuiTextLabel* label = static_cast<zGuiTextLabel*>(zKernelServer::Instance()->NewNoFail("zguitextlabel", name));
    z_assert(label);
    label->SetText(text);
    label->SetFont(skin->GetLabelFont());
    label->SetAlignment(zGuiTextLabel::Right);
    label->SetColor(skin->GetLabelTextColor());
    label->SetMinSize(vector2(0.0f, 0.0f));
    // The text extent depends on the text and the font, so both are set first. PlaceRow later
    // reads this maximum height as the height of the label.
    label->SetMaxSize(vector2(1.0f, label->GetTextExtent().y));
    // Only the sides are attached here. The top depends on the row before, so PlaceRow adds it.
    this->AttachForm(label, Left, 0.0f);
    this->AttachPos(label, Right, LabelWidth);
    return label;
}

zGuiTextButton* zGuiSettingsForm::NewButton(const char* name, const char* text, const vector2& size)
{
    zGuiSkin* skin = zGuiServer::Instance()->GetSkin();
    zGuiTextButton* button = static_cast<zGuiTextButton*>(zKernelServer::Instance()->NewNoFail("zguitextbutton", name));
    z_assert(button);
    button->SetText(text);
    button->SetFont(skin->GetButtonFont());
    button->SetAlignment(zGuiTextLabel::Center);
    button->SetDefaultBrush("button_n");
    button->SetPressedBrush("button_p");
    button->SetHighlightBrush("button_h");
    // Equal minimum and maximum sizes keep the layout from stretching the button. Its position is
    // left to the caller.
    button->SetMinSize(size);
    button->SetMaxSize(size);
    button->SetColor(skin->GetButtonTextColor());
    return button;
}

// Returns the space above the label within its row. The label is centred, so the same space lies
// below it, and the caller passes it back as previousPad for the next row.
float zGuiSettingsForm::PlaceRow(zGuiTextLabel* label, zGuiWidget* control, zGuiTextLabel* previousLabel,
                                 float previousPad)
{
    // The label and its control are centred on a row as high as the taller of the two; the
    // rows follow one another RowGap apart. Both are placed from the previous row's label, so
    // the offsets carry the previous row's space below its label and this row's above.
    const float labelHeight = label->GetMaxSize().y;
    const float controlHeight = control->GetMaxSize().y;
    const float rowHeight = std::max(labelHeight, controlHeight);
    const float labelPad = 0.5f * (rowHeight - labelHeight);
    const float controlPad = 0.5f * (rowHeight - controlHeight);
    if (previousLabel)
    {
        // For example, a label 0.04 high beside a control 0.06 high has a pad of 0.01. The next
        // row then starts at 0.01 + 0.01 = 0.02 below that label, which clears the taller control
        // and leaves the gap.
        const float rowTop = RowGap + previousPad;
        this->AttachWidget(label, Top, previousLabel, rowTop + labelPad);
        this->AttachWidget(control, Top, previousLabel, rowTop + controlPad);
    }
    else
    {
        // The first row has no label above it, so it hangs from the top of the form without a gap.
        this->AttachForm(label, Top, labelPad);
        this->AttachForm(control, Top, controlPad);
    }
    // The right edge stays open here. OnShow attaches it for sliders, while a choice group keeps
    // the size it took when shown.
    this->AttachPos(control, Left, LabelWidth);
    return labelPad;
}

void zGuiSettingsForm::OnShow()
{
    zGuiFormLayout::OnShow();
    zGuiServer* gui = zGuiServer::Instance();
    zGuiSkin* skin = gui->GetSkin();
    z_assert(skin);
    zKernelServer* ks = zKernelServer::Instance();
    // The widgets below are created under relative names, so the form must be the current
    // directory for them to become its children. The matching PopCwd comes after the last one is
    // created.
    ks->PushCwd(this);

    // Large enough for the longest name: 11 letters, up to 10 digits and the terminator.
    char name[32];
    // These two run on through both loops, so the first slider row follows the last choice row.
    zGuiTextLabel* previousLabel = nullptr;
    float previousPad = 0.0f;
    for (int i = 0; i < this->choices.Size(); i++)
    {
        Choice& c = this->choices[i];
        std::snprintf(name, sizeof(name), "ChoiceLabel%d", i);
        zGuiTextLabel* label = this->NewLabel(name, c.label.Get());
        label->Show();
        c.refLabel.set(label);

        std::snprintf(name, sizeof(name), "CheckButton%d", i);
        zGuiCheckButtonGroup2* group =
            static_cast<zGuiCheckButtonGroup2*>(ks->NewNoFail("zguicheckbuttongroup2", name));
        z_assert(group);
        group->ClearOptions();
        for (int o = 0; o < c.options.Size(); o++)
        {
            group->AddOption(c.options[o].Get());
        }
        // shown before it is placed: it takes its size when shown
        group->Show();
        c.refGroup.set(group);
        previousPad = this->PlaceRow(label, group, previousLabel, previousPad);
        previousLabel = label;
    }
    for (int i = 0; i < this->sliders.Size(); i++)
    {
        Slider& s = this->sliders[i];
        std::snprintf(name, sizeof(name), "SliderLabel%d", i);
        zGuiTextLabel* label = this->NewLabel(name, s.label.Get());
        label->Show();
        s.refLabel.set(label);

        std::snprintf(name, sizeof(name), "Slider%d", i);
        zGuiHoriSliderGroup* group = static_cast<zGuiHoriSliderGroup*>(ks->NewNoFail("zguihorislidergroup", name));
        z_assert(group);
        group->SetLeftText("");
        group->SetRightText("%d");
        group->SetLeftWidth(0.0f);
        group->SetRightWidth(0.1f);
        group->SetMinValue(float(s.minValue));
        group->SetMaxValue(float(s.maxValue));
        // A placeholder until LoadSettings, at the end of OnShow, sets the real value.
        group->SetValue(0.0f);
        // The knob spans a tenth of the range: a slider from 0 to 200 gets a knob of 20.
        group->SetKnobSize(float(s.maxValue - s.minValue) / 10.0f);
        group->SetLabelFont(skin->GetLabelFont());
        group->Show();
        s.refGroup.set(group);
        // a form of sliders only starts at the top like one that has choices above them
        previousPad = this->PlaceRow(label, group, previousLabel, previousPad);
        this->AttachForm(group, Right, 0.0f);
        previousLabel = label;
    }

    // The size comes from the same brush that NewButton sets as the default one, so the button
    // matches its image.
    const vector2 buttonSize = gui->ComputeScreenSpaceBrushSize("button_n");
    zGuiTextButton* ok = this->NewButton("OkButton", this->okText.Get(), buttonSize);
    this->AttachForm(ok, Left, 0.005f);
    this->AttachForm(ok, Bottom, 0.005f);
    ok->Show();
    this->refOkButton.set(ok);
    zGuiTextButton* cancel = this->NewButton("CancelButton", this->cancelText.Get(), buttonSize);
    this->AttachForm(cancel, Right, 0.005f);
    this->AttachForm(cancel, Bottom, 0.005f);
    cancel->Show();
    this->refCancelButton.set(cancel);

    ks->PopCwd();
    // Runs once all the attachments exist, as it places the children by them.
    this->ApplyLayout(this->rect);
    gui->RegisterEventListener(this);
    // Has to come after the loops above, because it writes through the refGroup references they
    // set.
    this->LoadSettings();
    this->saved = false;
}

void zGuiSettingsForm::OnHide()
{
    // Unregistered first, so that no event reaches the form while its widgets are being released.
    zGuiServer::Instance()->UnregisterEventListener(this);
    // The attachments refer to the child widgets, so they go before the children do.
    this->ClearAttachments();
    for (int i = 0; i < this->choices.Size(); i++)
    {
        zGuiReleaseChild(this->choices[i].refLabel);
        zGuiReleaseChild(this->choices[i].refGroup);
    }
    for (int i = 0; i < this->sliders.Size(); i++)
    {
        zGuiReleaseChild(this->sliders[i].refLabel);
        zGuiReleaseChild(this->sliders[i].refGroup);
    }
    zGuiReleaseChild(this->refOkButton);
    zGuiReleaseChild(this->refCancelButton);
    zGuiFormLayout::OnHide();
}

void zGuiSettingsForm::OnEvent(const zGuiEvent& event)
{
    const zGuiWidget* w = event.GetWidget();
    // The check for a null widget matters: an empty button reference also yields null, and the
    // comparisons below would then match.
    if (zGuiEvent::Action == event.GetType() && w)
    {
        if (w == this->refOkButton.get_unsafe())
        {
            this->SaveSettings();
            this->saved = true;
            // The form only announces the result. Hiding it is left to whoever handles the event.
            this->PutEvent(zGuiEvent::DialogOk);
        }
        else if (w == this->refCancelButton.get_unsafe())
        {
            // Nothing is written on cancel, so the store keeps its values and the next OnShow
            // loads them again.
            this->PutEvent(zGuiEvent::DialogCancel);
        }
    }
    // The base class gets the event in each case, including the button actions handled above.
    zGuiFormLayout::OnEvent(event);
}
