#pragma once
//------------------------------------------------------------------------------
//  Managers::VekOffManager: the off-voice, the narrator's short remarks shown
//  one at a time and spoken as speech cues.
//
//  Texts come from four sources: the look-at and pick-up remarks of the
//  level's entities (one LookAtText record per instance row of "_Instance_Item",
//  "_Instance_LookAtItem", "_Instance_StateObject" and "_Instance_NPC", its
//  texts from the look-at template table of its category,
//  "_Template_LookAtTexts_<category>"), the narrator lines of
//  "_Template_Offtext", ready-made texts (combine remarks) and tooltips.
//
//  Which request may replace the text on screen: a tooltip has priority 0,
//  combine remarks 1, a narrator line its row's "OfftextPriority"; a request
//  below the priority on screen is ignored. An entity's remark (StartOffText)
//  always replaces the text. Nothing is shown while the journal or the quest
//  log is open: they end the text under way when they open, and a text that
//  comes while they stay open ends at once.
//
//  A narrator line's follow-up actions are scheduled on the system time
//  source: after the speech of all its pages and their delays. They are
//  scheduled even when the line is not shown (during a dialog); every due
//  entry runs in the frame it falls due. Entries not due when the manager
//  goes are dropped.
//
//  From its start on, the texts show in the off-voice window (UI::VekOffUI),
//  which times them by their speech and tells the manager when a text is over
//  (TextDone) or gone (ForgetText). Before its start (and in tests of the
//  manager alone) "open" is its own flag.
//
//  A tooltip shows while the thing stays under the mouse: one frame without
//  its ShowTooltip takes it away.
//
//  Text kinds: 0 tooltip or nothing, 1 narrator line, 2 pick-up, 3 look-at,
//  4 combine, 6 nothing shown. Texts separate pages by "|", cues and delays
//  by ";" (page i uses cue i and delay i); "dummy" plays nothing.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "mathlib/vector4.h"
#include "story/action.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Game
{
class Entity;
}

namespace UI
{
class VekOffUI;
}

namespace Managers
{
class VekOffManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekOffManager);

public:
    enum TextKind
    {
        Tooltip = 0,
        Narrator = 1,
        PickUp = 2,
        LookAt = 3,
        Combine = 4,
        Nothing = 6,
    };

    // the look of a text
    struct TextFormat
    {
        zString style;
        int size = 0;
        vector4 color;
        zString font;
    };

    // the remarks of one entity of the level
    struct LookAtText
    {
        enum Field
        {
            EntityId = 0,
            Text,              // at first the instance's "LookAtTextId", then its template's text
            Cues,
            Delays,
            PickUpText,
            PickUpCues,
            PickUpEffect,
            PickUpDelays,
            ExaminedText,
            ExaminedCues,
            ExaminedDelays,
            Style,
            NumTexts,
        };
        zString texts[NumTexts];
        int size = 0;
        vector4 color;
        zString font;
    };

    // fatal when one exists already
    VekOffManager();
    ~VekOffManager() override;
    // fatal when none exists
    static VekOffManager* Instance();
    static bool HasInstance();

    //--- manager steps ---------------------------------------------------------------------
    // the five off-voice actions, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;
    // the text cleared and the window let go, then the base's
    void OnDeactivate() override;
    // the base's, then the off-voice window
    void OnStart() override;
    // the base's, then the look-at records of the current level
    void OnLoad() override;
    // the kind falls back to 0 while nothing is open; a tooltip not asked for again goes; due
    // follow-up actions run
    void OnFrame() override;

    //--- showing ---------------------------------------------------------------------------
    // fills the current text from the record and kind, then opens or refreshes
    void ShowOffText();
    void HideOffText();
    // a remark or a line is on screen (not a tooltip)
    bool IsOffTextShown() const;
    // the remark of the kind of the entity of the id; always replaces the text on screen;
    // nothing for an entity without record or while a dialog runs
    void StartOffText(const zString& entityId, int kind);
    // a ready-made text of the kind, with its cues and delays; nothing for an empty text or
    // below the priority on screen
    void ShowText(const zString& text, int kind, const zString& cues = zString(),
                  const zString& delays = zString());
    // the tooltip of the entity under the mouse: only while nothing else is shown and the game
    // state lets the mouse point (Normal, CloseUp, SafeMinigameActive)
    void ShowTooltip(const zString& text);
    // the narrator line of the id spoken by the speaker, in the speaker's "TextColor" while the
    // speaker is on stage (else, a voice from off stage, in the usual colour); its follow-up
    // actions (a ";" list, when not empty) scheduled after its speech
    void PlayOffText(const zString& textId, const zString& speaker, const zString& onFinishAction);
    // closes the text and stops its speech
    void ClearOff();
    // the text is over (its last page done): what the window writes; the window stays
    void TextDone();
    // the window closed: no text, no look-at text on screen
    void ForgetText();
    // the window, valid from OnStart until OnDeactivate
    UI::VekOffUI* GetOffUI() const;
    // an examined item's examined text replaces its look-at text, and is shown
    void ShowExaminedText(Game::Entity* entity);

    //--- changing texts --------------------------------------------------------------------
    // the entity of the name takes the look-at text of the id from its category's table
    void ApplyLookAtText(const zString& textId, const zString& entityName);
    // the live entity of the name (fatal when none) takes the "TooltipText" of the text id's
    // row in its category's look-at text table; without a row nothing changes
    void ApplyTooltipText(const zString& textId, const zString& entityName);

    // the kind of an off category: "PickUpText" 2, "LookAtText" 3, "CombineText" 4, empty 3,
    // any other 6
    static int KindOfCategory(const zString& offCategory);
    // the priority a plain request of the kind gets
    static int PriorityOfKind(int kind);
    // the seconds after which a narrator line's follow-ups are due: per page its cue's length
    // and its delay. Fatal when a line of several pages has unequal cue and delay counts
    static double SpokenSeconds(const zString& text, const zString& cues, const zString& delays);

    //--- what the window reads and writes ----------------------------------------------------
    const zString& GetText() const;
    const zString& GetSoundId() const;
    const zString& GetSoundDelays() const;
    const zString& GetEffectSound() const;
    const zString& GetTextStyle() const;
    int GetTextSize() const;
    const vector4& GetTextColor() const;
    const zString& GetFont() const;
    int GetTextKind() const;
    void SetTextKind(int kind);
    int GetCurrentPriority() const;
    bool IsLookAtTextShowing() const;
    void SetLookAtTextShowing(bool b);

    const zArray<LookAtText>& GetLookAtRecords() const;
    // appends a record; the level's are read on load
    void AddLookAtRecord(const LookAtText& record);
    // the record of the entity id, or -1
    int FindRecord(const zString& entityId) const;
    // the fire times of the scheduled follow-ups, in scheduling order
    int GetNumPendingFinishActions() const;
    double GetPendingFireTime(int index) const;

private:
    struct PendingActions
    {
        zArray<Ptr<Actions::Action>> actions;
        double fireTime = 0.0;
    };

    // the current-text fields from the record of currentRecordIndex for textKind
    void LoadCurrentText();
    // opens the off-text window, or refreshes it when it is open
    void OpenOrRefresh();
    void ReadInstanceTable(const zString& table, const zString& level);
    void ApplyTemplateTable(const zString& table);
    // the live entity of the name; fatal when there is none
    static Game::Entity* NamedEntity(const zString& entityName);
    static double Now();
    static void StopSpeech();

    static VekOffManager* Singleton;

    zArray<LookAtText> lookAtRecords;
    TextFormat defaultFormat;
    zArray<PendingActions> pendingFinishActions;
    zString currentText;
    zString currentSoundId;
    zString currentEffectSound;
    vector4 currentTextColor;
    zString currentTextStyle;
    int currentTextSize;
    zString currentSoundDelays;
    zString currentFont;
    int currentRecordIndex;
    int textKind;
    int currentPriority;
    Ptr<UI::VekOffUI> logUI;
    // a text is on screen
    bool windowOpen;
    bool lookAtTextShowing;
    // the tooltip on screen was asked for since the last frame
    bool tooltipRefreshed;
};

//------------------------------------------------------------------------------
// a tooltip is the name of the thing under the mouse, not a text that holds the game up
inline bool VekOffManager::IsOffTextShown() const
{
    return this->windowOpen && (Tooltip != this->textKind);
}

inline UI::VekOffUI* VekOffManager::GetOffUI() const
{
    return this->logUI.get_unsafe();
}

inline const zString& VekOffManager::GetText() const
{
    return this->currentText;
}

inline const zString& VekOffManager::GetSoundId() const
{
    return this->currentSoundId;
}

inline const zString& VekOffManager::GetSoundDelays() const
{
    return this->currentSoundDelays;
}

inline const zString& VekOffManager::GetEffectSound() const
{
    return this->currentEffectSound;
}

inline const zString& VekOffManager::GetTextStyle() const
{
    return this->currentTextStyle;
}

inline int VekOffManager::GetTextSize() const
{
    return this->currentTextSize;
}

inline const vector4& VekOffManager::GetTextColor() const
{
    return this->currentTextColor;
}

inline const zString& VekOffManager::GetFont() const
{
    return this->currentFont;
}

inline int VekOffManager::GetTextKind() const
{
    return this->textKind;
}

inline void VekOffManager::SetTextKind(int kind)
{
    this->textKind = kind;
}

inline int VekOffManager::GetCurrentPriority() const
{
    return this->currentPriority;
}

inline bool VekOffManager::IsLookAtTextShowing() const
{
    return this->lookAtTextShowing;
}

inline void VekOffManager::SetLookAtTextShowing(bool b)
{
    this->lookAtTextShowing = b;
}

inline const zArray<VekOffManager::LookAtText>& VekOffManager::GetLookAtRecords() const
{
    return this->lookAtRecords;
}

inline void VekOffManager::AddLookAtRecord(const LookAtText& record)
{
    this->lookAtRecords.Append(record);
}

inline int VekOffManager::GetNumPendingFinishActions() const
{
    return this->pendingFinishActions.Size();
}

inline double VekOffManager::GetPendingFireTime(int index) const
{
    return this->pendingFinishActions[index].fireTime;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekOffManager);

namespace Attr
{
// the text shown while the mouse is over the entity
extern const StringAttributeDefinition TooltipText;
// the off-voice's columns: the instance's and the look-at templates'
extern const StringAttributeDefinition LookAtTextId;
extern const StringAttributeDefinition LookAtText;
extern const StringAttributeDefinition LookAtTextSoundId;
extern const StringAttributeDefinition TextStyle;
extern const IntAttributeDefinition TextSize;
extern const Vector4AttributeDefinition TextColorOff;
extern const Vector4AttributeDefinition TextColor;
extern const StringAttributeDefinition Font;
extern const StringAttributeDefinition PickUpEffectSound;
extern const BoolAttributeDefinition SpeechOn;
extern const StringAttributeDefinition SoundID;
extern const StringAttributeDefinition SoundDelay;
extern const StringAttributeDefinition ExaminedLookAtText;
extern const StringAttributeDefinition ExaminedTextSoundDelay;
extern const StringAttributeDefinition ExaminedTextSoundId;
extern const StringAttributeDefinition PickUpSoundId;
extern const StringAttributeDefinition PickUpSoundDelay;
extern const StringAttributeDefinition PickUpText;
// a narrator line of "_Template_Offtext"
extern const StringAttributeDefinition Offtext;
extern const IntAttributeDefinition OfftextPriority;
}
