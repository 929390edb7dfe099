#pragma once
//------------------------------------------------------------------------------
//  Managers::VekOffManager: the off-voice, as far as the story actions need
//  it: a message port that takes Actions::PrintToOff (an off text of a kind
//  chosen by its category), Actions::PrintOffText (a narrator line with its
//  speaker and follow-up actions) and Actions::ChangeTooltipText (an entity's
//  new tooltip text: the "TooltipText" of the id's row in the look-at text
//  table of the entity's category, "_Template_LookAtTexts_<category>"). It keeps the text last started, its kind and speaker,
//  and the follow-up actions, which run when the text has finished
//  (FinishOffText). Looking texts up in their tables, the window and the
//  speech come with the off-voice itself.
//
//  Text kinds: 1 narrator line, 2 pick-up, 3 look-at, 4 combine, 6 nothing
//  shown.
//  A singleton. Main thread only.
//------------------------------------------------------------------------------
#include "attr/attributedefinition.h"
#include "game/manager.h"
#include "story/action.h"
#include "util/zarray.h"
#include "util/zstring.h"

namespace Managers
{
class VekOffManager : public Game::Manager
{
    FOUNDATION_DECLARE_CLASS(VekOffManager);

public:
    enum TextKind
    {
        Narrator = 1,
        PickUp = 2,
        LookAt = 3,
        Combine = 4,
        Nothing = 6,
    };

    // fatal when one exists already
    VekOffManager();
    ~VekOffManager() override;
    // fatal when none exists
    static VekOffManager* Instance();
    static bool HasInstance();

    // the three story text actions, then the base's
    void SetupAcceptedMessages() override;
    void HandleMessage(Message::Msg* msg) override;

    // an off text of the kind; nothing while a dialog runs
    void StartOffText(const zString& textId, int kind);
    // a ready-made text (not looked up) shown as the kind; nothing for an empty text
    void ShowText(const zString& text, int kind);
    // the tooltip of the entity under the mouse, as kind 0: only while no other text is shown
    // (kind 0 or 6) and the game state is Normal, CloseUp or SafeMinigameActive
    void ShowTooltip(const zString& text);
    // a narrator line spoken by the speaker; the follow-up text, when not empty, becomes actions
    // run by FinishOffText
    void PlayOffText(const zString& textId, const zString& speaker, const zString& onFinishAction);
    // the text has been spoken: the follow-up actions run, once, in order
    void FinishOffText();
    // closes the text; its follow-up actions are dropped
    void ClearOff();
    bool IsOffTextShown() const;

    // the kind of an off category: "PickUpText" 2, "LookAtText" 3, "CombineText" 4, empty 3,
    // any other 6
    static int KindOfCategory(const zString& offCategory);

    const zString& GetTextId() const;
    int GetTextKind() const;
    const zString& GetSpeaker() const;
    const zArray<Ptr<Actions::Action>>& GetFinishActions() const;
    // the live entity of the name (fatal when none) takes the "TooltipText" of the text id's
    // row in its category's look-at text table; without a row nothing changes
    void ApplyTooltipText(const zString& textId, const zString& entityName);

private:
    static VekOffManager* Singleton;

    zString currentTextId;
    zString currentSpeaker;
    int textKind;
    bool textShown;
    zArray<Ptr<Actions::Action>> finishActions;
};

//------------------------------------------------------------------------------
inline bool VekOffManager::IsOffTextShown() const
{
    return this->textShown;
}

inline const zString& VekOffManager::GetTextId() const
{
    return this->currentTextId;
}

inline int VekOffManager::GetTextKind() const
{
    return this->textKind;
}

inline const zString& VekOffManager::GetSpeaker() const
{
    return this->currentSpeaker;
}

inline const zArray<Ptr<Actions::Action>>& VekOffManager::GetFinishActions() const
{
    return this->finishActions;
}
}
FOUNDATION_REGISTER_CLASS(Managers::VekOffManager);

namespace Attr
{
// the text shown while the mouse is over the entity
extern const StringAttributeDefinition TooltipText;
}
