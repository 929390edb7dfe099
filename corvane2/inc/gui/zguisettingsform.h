#pragma once
//------------------------------------------------------------------------------
//  zGuiSettingsForm: a generated options page over the preference store.
//  Each choice is a label and a row of exclusive check buttons, each slider
//  setting a label and a labelled integer slider; "Ok" and "Cancel" buttons
//  sit at the bottom corners. Showing the form loads the stored values (or
//  the defaults); Ok stores them and posts DialogOk, Cancel stores nothing
//  and posts DialogCancel.
//
//  The owner fills the settings and names the store before showing the form;
//  there are no script commands. Preference files can be edited by hand: a
//  stored choice outside its options selects nothing (logged), and Ok then
//  leaves that key as it is.
//------------------------------------------------------------------------------
#include "gui/zguicheckbuttongroup2.h"
#include "gui/zguiformlayout.h"
#include "gui/zguihorislidergroup.h"
#include "gui/zguitextbutton.h"
#include "gui/zguitextlabel.h"
#include "kernel/zref.h"
#include "util/zarray.h"
#include "util/zstring.h"

class zGuiSettingsForm : public zGuiFormLayout
{
public:
    zGuiSettingsForm();
    ~zGuiSettingsForm() override;

    void OnShow() override;
    void OnHide() override;
    void OnEvent(const zGuiEvent& event) override;

    //--- set up by the owner before showing -------------------------------------------------
    // options separated by "|" ("Low|Medium|High"), at least one
    void AddChoice(const char* key, const char* label, const char* options, int defaultSelection);
    void AddSlider(const char* key, const char* label, int minValue, int maxValue, int defaultValue);
    void SetCompanyName(const char* name) { this->companyName = name; }
    void SetApplicationName(const char* name) { this->applicationName = name; }
    void SetOkText(const char* text) { this->okText = text; }
    void SetCancelText(const char* text) { this->cancelText = text; }

    //--- the store ------------------------------------------------------------------------
    // the stored values, or the defaults, into the shown controls; nothing when the store
    // cannot be opened
    void LoadSettings();
    // the shown controls' values into the store; false when it cannot be opened
    bool SaveSettings();
    // Ok stored the settings since the form was last shown
    bool IsSaved() const { return this->saved; }

    //--- the controls while shown (null otherwise) ------------------------------------------
    int GetNumChoices() const { return this->choices.Size(); }
    int GetNumSliders() const { return this->sliders.Size(); }
    zGuiCheckButtonGroup2* GetChoiceGroup(int i) const { return this->choices[i].refGroup.get_unsafe(); }
    zGuiTextLabel* GetChoiceLabel(int i) const { return this->choices[i].refLabel.get_unsafe(); }
    zGuiHoriSliderGroup* GetSliderGroup(int i) const { return this->sliders[i].refGroup.get_unsafe(); }
    zGuiTextLabel* GetSliderLabel(int i) const { return this->sliders[i].refLabel.get_unsafe(); }
    zGuiTextButton* GetOkButton() const { return this->refOkButton.get_unsafe(); }
    zGuiTextButton* GetCancelButton() const { return this->refCancelButton.get_unsafe(); }

private:
    struct Choice
    {
        zString key;
        zString label;
        zArray<zString> options;
        int defaultSelection = 0;
        zRef<zGuiTextLabel> refLabel;
        zRef<zGuiCheckButtonGroup2> refGroup;
    };
    struct Slider
    {
        zString key;
        zString label;
        int minValue = 0;
        int maxValue = 0;
        int defaultValue = 0;
        zRef<zGuiTextLabel> refLabel;
        zRef<zGuiHoriSliderGroup> refGroup;
    };

    // the store named by the form, opened; null when there is none or it cannot be opened.
    // The store is shared: one that was open under other names is closed for the form and
    // opened again under its names by CloseStore
    class zPrefServer* OpenStore();
    void CloseStore(class zPrefServer* pref);
    zGuiTextLabel* NewLabel(const char* name, const char* text);
    zGuiTextButton* NewButton(const char* name, const char* text, const vector2& size);
    // one row: the label placed below the previous row's label (or at the top), the control
    // centred on the label's row
    // (previousLabel null: the first row). previousPad is the previous row's space between
    // its label's edges and the row's; the row's own is returned
    float PlaceRow(zGuiTextLabel* label, zGuiWidget* control, zGuiTextLabel* previousLabel, float previousPad);

    zArray<Choice> choices;
    zArray<Slider> sliders;
    zRef<zGuiTextButton> refOkButton;
    zRef<zGuiTextButton> refCancelButton;
    zString companyName;
    zString applicationName;
    zString okText;
    zString cancelText;
    bool saved;
    // the names the shared store was open under before the form opened it, if it was
    bool storeWasOpen;
    zString otherCompanyName;
    zString otherApplicationName;
};
