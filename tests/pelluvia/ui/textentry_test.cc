// Text entries on "ysGui" nodes made in the kernel (no device, so nothing is measured: panning
// and the text cursor are the GL tests'): editing through the focus, the edit line's capacity,
// a restricted character set, Return in the frame editing began, the default text, password
// stars, Escape, key-mapping mode; and the 148 key names.
#include <gtest/gtest.h>

#include <string>

#include "input2/key.h"
#include "kernel/zkernelserver.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/textentry.h"
#include "uifixture.h"

using Input2::InputEvent;

namespace
{
// Fixture that builds one entry under the shared frame node and drives it either directly or
// through input events. Sent events pile up by name in events->names for the whole test, so an
// expected count is a running total, not the number since the last step.
class TextEntryTest : public uitest::ControlTest
{
protected:
    // an entry at the view-space origin, 1.0 by 0.2, with its text label and no text cursor
    zTransformNode* EntryNode(const char* text, bool mapping = false)
    {
        zTransformNode* node = this->NewSized(this->frameNode, "e", "TextEntry", vector3(0.0f, 0.0f, 0.0f),
                                              vector2(1.0f, 0.2f));
        node->SetStringAttr("ysGuiCharRestrictionSet", "");
        node->SetBoolAttr("ysGuiPasswordMode", false);
        node->SetBoolAttr("ysGuiTextPanning", false);
        node->SetBoolAttr("ysGuiMapping", mapping);
        this->NewTextLabelNode(node, "text", text, vector3(0.0f, 0.0f, 0.0f), vector2(1.0f, 1.0f));
        return node;
    }

    // The node must be complete before Build, which makes the elements from it. A test that has to
    // alter the node first calls EntryNode and Build itself instead.
    UI::TextEntry* NewEntry(const char* text = "Save 1", bool mapping = false)
    {
        this->EntryNode(text, mapping);
        this->Build();
        return this->Child<UI::TextEntry>("e");
    }

    // Sends each character to whichever element has the focus at that moment, so the text arrives
    // only while an entry is being edited. The ASSERT leaves this helper alone: without a focus
    // the rest of the text is dropped, the test is marked failed, and the caller still runs on.
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            UI::Element* focus = this->ui->GetFocusElement();
            ASSERT_NE(nullptr, focus);
            // A plain char may be signed, and a byte above 127 would then arrive as a negative
            // code, which OnChar refuses.
            focus->OnChar(static_cast<unsigned char>(c));
        }
    }

    int Count(const char* name) const
    {
        int n = 0;
        for (const std::string& e : this->events->names)
        {
            n += (e == name) ? 1 : 0;
        }
        return n;
    }

    // What the label displays, which is not always what the entry holds: in password mode this
    // gives stars while GetText gives the real text.
    std::string Shown(UI::TextEntry* e) const
    {
        return e->GetTextLabel()->GetText().Get();
    }
};
}

TEST_F(TextEntryTest, AClickInsideBeginsEditingAndOneOutsideEndsIt)
{
    UI::TextEntry* e = this->NewEntry();
    EXPECT_EQ("Save 1", std::string(e->GetText().Get()));
    // The button events carry no position of their own here, so the mouse has to be moved first.
    this->MoveTo(e->GetScreenPosition());
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_TRUE(e->IsEditing());
    EXPECT_EQ(e, this->ui->GetFocusElement());
    // the cursor starts at the end
    EXPECT_EQ(6, e->GetEditLine()->GetCursorPos());
    this->Put(InputEvent::MouseButtonUp);
    this->Type("a");
    EXPECT_EQ("Save 1a", Shown(e));
    // A point near the corner of the screen, well away from the entry.
    this->MoveTo(vector2(0.05f, 0.05f));
    this->Put(InputEvent::MouseButtonDown);
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
    EXPECT_EQ(1, this->Count("UI_TE_ENDEDIT"));
}

TEST_F(TextEntryTest, TheFortyEighthCharacterIsNeverStored)
{
    UI::TextEntry* e = this->NewEntry("");
    e->SetEditing(true);
    EXPECT_EQ(1, this->Count("UI_TE_EDIT"));
    this->Type(std::string(47, 'x'));
    EXPECT_EQ(47, e->GetText().Length());
    // A full line still takes a character in front of its end: 47 times 'x' with a 'y' put at
    // position 0 leaves 47 characters beginning with 'y', so one 'x' is lost. At the end of the
    // full line a 48th character would have no place.
    e->GetEditLine()->SetCursorPos(0);
    this->Type("y");
    const std::string text = e->GetText().Get();
    EXPECT_EQ(47u, text.size());
    EXPECT_EQ('y', text[0]);
    // control characters and codes beyond a byte are refused
    for (int c : {8, 13, 31, 300, -5})
    {
        SCOPED_TRACE(c);
        // The cursor is no longer at the end of the line, so a code wrongly accepted would change
        // the text. Cut down to a byte, 300 would become 44, a comma, and -5 would become 251,
        // which is why the range has to be tested on the whole int.
        e->OnChar(c);
        EXPECT_EQ(text, std::string(e->GetText().Get()));
    }
}

TEST_F(TextEntryTest, ADigitsOnlySetSwallowsLettersAsHandled)
{
    UI::TextEntry* e = this->NewEntry("");
    e->SetCharRestrictionSet("0123456789");
    e->SetEditing(true);
    // A refused letter still returns true, so the caller treats it as used up and does not offer
    // it elsewhere; only the text shows that it was refused.
    EXPECT_TRUE(e->OnChar('a'));
    EXPECT_TRUE(e->OnChar('7'));
    EXPECT_EQ("7", std::string(e->GetText().Get()));
    // not editing: nothing is taken
    e->SetEditing(false);
    EXPECT_FALSE(e->OnChar('8'));
}

TEST_F(TextEntryTest, ReturnInTheFrameEditingBeganIsIgnored)
{
    UI::TextEntry* e = this->NewEntry();
    e->SetEditing(true);
    // False means the key was not handled, and the edit goes on as if it had not been pressed.
    EXPECT_FALSE(e->OnKeyDown(Input2::Return));
    EXPECT_TRUE(e->IsEditing());
    // Rendering ends the frame in which editing began; from here on Return closes the edit.
    e->OnRender();
    EXPECT_TRUE(e->OnKeyDown(Input2::Return));
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(1, this->Count("UI_TE_ENDEDIT"));
}

TEST_F(TextEntryTest, AnEmptyEditShowsTheDefaultTextAgainAndEscapeKeepsTheEditedText)
{
    UI::TextEntry* e = this->NewEntry("Slot");
    e->SetEditing(true);
    e->OnRender();
    // The cursor starts behind the last letter, so four Back presses remove the four letters of
    // "Slot" one by one.
    for (int i = 0; i < 4; i++)
    {
        EXPECT_TRUE(e->OnKeyDown(Input2::Back));
    }
    // The text stays empty as long as the edit lasts; the default is put back only when the edit
    // ends.
    EXPECT_EQ("", std::string(e->GetText().Get()));
    EXPECT_TRUE(e->OnKeyDown(Input2::Escape));
    EXPECT_EQ("Slot", std::string(e->GetText().Get()));
    EXPECT_EQ("Slot", Shown(e));

    // This edit starts from the restored "Slot" with the cursor at its end, so "ab" is appended.
    // Escape ends the edit just as Return does and does not bring back the earlier text.
    e->SetEditing(true);
    e->OnRender();
    this->Type("ab");
    EXPECT_TRUE(e->OnKeyDown(Input2::Escape));
    EXPECT_EQ("Slotab", std::string(e->GetText().Get()));
    // losing the focus any other way ends the edit without an event
    e->SetEditing(true);
    e->SetFocus(false);
    EXPECT_FALSE(e->IsEditing());
    // Both come from the two Escape presses; the edit ended through SetFocus adds none.
    EXPECT_EQ(2, this->Count("UI_TE_ENDEDIT"));
}

TEST_F(TextEntryTest, FiveCharactersShowFiveStarsInPasswordMode)
{
    UI::TextEntry* e = this->NewEntry("");
    e->SetPasswordMode(true);
    e->SetEditing(true);
    this->Type("tobin");
    EXPECT_EQ("*****", Shown(e));
    EXPECT_EQ("tobin", std::string(e->GetText().Get()));
}

TEST_F(TextEntryTest, CursorKeysMoveWithinTheTextAndInsertFlipsOverstrike)
{
    UI::TextEntry* e = this->NewEntry("abc");
    e->SetEditing(true);
    zEditLine* line = e->GetEditLine();
    struct Row
    {
        int key;
        int cursor;
    };
    // The rows depend on their order, each starting where the one before left the cursor. From 3,
    // behind "abc", Home goes to 0 and Left stays there, Right goes to 1, End to 3 where Right
    // stays, and Left ends at 2.
    const Row rows[] = {{Input2::Home, 0}, {Input2::Left, 0}, {Input2::Right, 1}, {Input2::End, 3},
                        {Input2::Right, 3}, {Input2::Left, 2}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.key);
        // A cursor key counts as handled even at either end of the text, where it moves nothing.
        EXPECT_TRUE(e->OnKeyDown(r.key));
        EXPECT_EQ(r.cursor, line->GetCursorPos());
    }
    // With the cursor at 2, Delete removes the character after it, the 'c'.
    EXPECT_TRUE(e->OnKeyDown(Input2::Delete));
    EXPECT_EQ("ab", std::string(e->GetText().Get()));
    EXPECT_TRUE(e->OnKeyDown(Input2::Insert));
    EXPECT_TRUE(line->GetOverstrike());
    EXPECT_FALSE(e->OnKeyDown(Input2::F5));
}

TEST_F(TextEntryTest, KeyMappingCapturesOneKeyAndShowsItsName)
{
    UI::TextEntry* e = this->NewEntry("", true);
    EXPECT_EQ("InvalidKey", Shown(e));
    // In mapping mode the text is a key name, and setting it also sets the key code that GetKey
    // returns.
    e->SetText("Space");
    EXPECT_EQ(Input2::Space, e->GetKey());
    e->SetEditing(true);
    // characters are not typed in mapping mode
    EXPECT_FALSE(e->OnChar('q'));
    // the key being mapped stays with the entry: it is not also the game's command
    EXPECT_TRUE(e->OnKeyDown(Input2::J_Key));
    EXPECT_FALSE(e->IsEditing());
    EXPECT_EQ(Input2::J_Key, e->GetKey());
    EXPECT_EQ("J_Key", Shown(e));
    EXPECT_EQ(1, this->Count("UI_TE_ENDEDIT"));
}

TEST_F(TextEntryTest, AKeyMappingTextThatIsNoKeyNameIsLoggedAndTheKeyStays)
{
    UI::TextEntry* e = this->NewEntry("", true);
    e->SetText("Tab");
    testenv::CapturingLog log;
    zKernelServer::Instance()->SetLogHandler(&log);
    e->SetText("Spcae");
    // The log lives on this function's stack, so the kernel must let go of it before the test
    // returns.
    zKernelServer::Instance()->SetLogHandler(nullptr);
    EXPECT_EQ(Input2::Tab, e->GetKey());
    EXPECT_EQ("Tab", Shown(e));
    EXPECT_TRUE(log.Contains("TextEntry 'e': 'Spcae' is no key name, the key stays 'Tab'")) << log.text;
}

TEST(KeyNames, The148NamesMapBothWays)
{
    const char* const names[] = {
        "InvalidKey", "Back", "Tab", "Clear", "Return", " Shift", "Control", "Menu", "Pause", "Capital", "Escape",
        "Convert", "NonConvert", "Accept", "ModeChange", "Space", "Prior", "Next", "End", "Home", "Left", "Right",
        "Up", "Down", "Select", "Print", "Execute", "Snapshot", "Insert", "Delete", "Help", "LeftWindows",
        "RightWindows", "Apps", "Sleep", "NumPad0", "NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5",
        "NumPad6", "NumPad7", "NumPad8", "NumPad9", "Multiply", "Add", "Subtract", "Separator", "Decimal",
        "Divide", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
        "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24", "NumLock", "Scroll", "Semicolon", "Slash",
        "Tilde", "LeftBracket", "RightBracket", "BackSlash", "Quote", "Comma", "Underbar", "Period", "Equality",
        "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftMenu", "RightMenu", "BrowserBack",
        "BrowserForward", "BrowserRefresh", "BrowserStop", "BrowserSearch", "BrowserFavorites", "BrowserHome",
        "VolumeMute", "VolumeDown", "VolumeUp", "MediaNextTrack", "MediaPrevTrack", "MediaStop", "MediaPlayPause",
        "LaunchMail", "LaunchMediaSelect", "LaunchApp1", "LaunchApp2", "Key0", "Key1", "Key2", "Key3", "Key4",
        "Key5", "Key6", "Key7", "Key8", "Key9", "A_Key", "B_Key", "C_Key", "D_Key", "E_Key", "F_Key", "G_Key",
        "H_Key", "I_Key", "J_Key", "K_Key", "L_Key", "M_Key", "N_Key", "O_Key", "P_Key", "Q_Key", "R_Key", "S_Key",
        "T_Key", "U_Key", "V_Key", "W_Key", "X_Key", "Y_Key", "Z_Key"};
    // The loop below runs over 148 codes and indexes this table with them, so its length has to be
    // right before it starts.
    ASSERT_EQ(148u, sizeof(names) / sizeof(names[0]));
    for (int code = 0; code < 148; code++)
    {
        SCOPED_TRACE(names[code]);
        EXPECT_STREQ(names[code], UI::TextEntry::KeyCodeToName(code));
        // Code 5 is the one that does not map back to its own spelling: it is written " Shift"
        // with a leading space but looked up as "Shift".
        const std::string lookup = (5 == code) ? "Shift" : names[code];
        EXPECT_EQ(code, UI::TextEntry::KeyNameToCode(zString(lookup.c_str())));
    }
    EXPECT_EQ(5, UI::TextEntry::KeyNameToCode("Shift"));
    EXPECT_STREQ(" Shift", UI::TextEntry::KeyCodeToName(5));
    // names compare exactly; the letter and digit shapes are only looked up among their own
    for (const char* bad : {" Shift", "shift", "AB_Key", "A_Ke", "KeyA", "Key10", "XKey0", ""})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(-1, UI::TextEntry::FindKeyCode(bad));
    }
}

TEST(KeyNames, CodesAndNamesOutsideTheTablesStop)
{
    // Codes run from 0 to 147, so 148 is the first one past the end. The pattern is a regular
    // expression, hence the escaped full stops.
    EXPECT_ENGINE_DEATH(UI::TextEntry::KeyCodeToName(148), "Invalid Keycode\\. Can't convert to string\\.");
    EXPECT_ENGINE_DEATH(UI::TextEntry::KeyCodeToName(-1), "Invalid Keycode\\. Can't convert to string\\.");
    EXPECT_ENGINE_DEATH(UI::TextEntry::KeyNameToCode("Key10"),
                        testenv::EscapeRegex("Invalid KeyName \"Key10\". Can't convert to key Code."));
}

TEST_F(TextEntryTest, AnEntryWithoutATextLabelStops)
{
    zTransformNode* node = this->EntryNode("x");
    // The label's node has to go before Build, because the entry looks for its label while it is
    // being built.
    node->Find("text")->Release();
    EXPECT_ENGINE_DEATH(this->Build(), testenv::EscapeRegex("TextLabel of TextEntry not found!"));
}

TEST_F(TextEntryTest, AHandlerMayDestroyTheEntryThatEndedItsEdit)
{
    UI::TextEntry* e = this->NewEntry("Slot");
    e->SetEditing(true);
    e->OnRender();
    // Set only after editing began, since SetEditing(true) sends an event of its own that would
    // set the hook off too early. The click outside then ends the edit, and the handler removes
    // the sender from its parent while the entry is still in the middle of ending its edit.
    this->events->onceHook = [](UI::Event* event) {
        UI::Element* entry = event->GetSender();
        entry->GetParent()->RemoveChildElement(entry);
    };
    this->MoveTo(vector2(0.05f, 0.05f));
    this->Put(InputEvent::MouseButtonDown);
    // The entry may be freed by now, so e must not be used any more; the checks go through the
    // frame and the UI server.
    EXPECT_EQ(nullptr, this->frame->FindChildElement("e"));
    EXPECT_EQ(nullptr, this->ui->GetFocusElement());
}

TEST_F(TextEntryTest, AnUnknownCursorStartOrAMissingTextCursorStops)
{
    UI::TextEntry* e = this->NewEntry();
    // The setter takes the value without complaint. Only 0, 1 and 2 are known starts, and the stop
    // comes when editing begins and the cursor is placed.
    e->SetInitialCursorPos(3);
    EXPECT_ENGINE_DEATH(e->SetEditing(true), testenv::EscapeRegex("Invalid initialCursorPos: 3"));
    // EntryNode makes no text cursor, so there is nothing to position.
    EXPECT_ENGINE_DEATH(e->UpdateCursorPosition(),
                        testenv::EscapeRegex("TextEntry: No Textcursor present, can't calculate cursor position!"));
}

TEST_F(TextEntryTest, TheCursorStartsAtTheStartTheEndOrTheMiddle)
{
    UI::TextEntry* e = this->NewEntry("abcde");
    for (int pos : {0, 1, 2})
    {
        SCOPED_TRACE(pos);
        e->SetInitialCursorPos(pos);
        e->SetEditing(true);
        // 0 is the start, 1 the end and 2 the middle, rounded down: five characters give 5 / 2 =
        // 2.
        EXPECT_EQ((pos == 0) ? 0 : ((pos == 1) ? 5 : 2), e->GetEditLine()->GetCursorPos());
        // The cursor is placed when an edit begins, so each round has to end its own before the
        // next one.
        e->SetEditing(false);
    }
}

// A window closing while its entry edits: the entry ends its edit (the default text put back
// and shown) before its parts go, whether the entry itself or an element above it goes.
TEST_F(TextEntryTest, AnEditingEntryDestroyedGivesUpTheFocusWhileItsPartsAreThere)
{
    for (bool whole : {false, true})
    {
        SCOPED_TRACE(whole ? "the frame above it destroyed" : "the entry destroyed");
        // Gives the second round a fresh fixture. The order keeps the calls paired: this TearDown
        // closes the SetUp made before the test body, and the one run after the body closes the
        // last SetUp here.
        this->TearDown();
        this->SetUp();
        UI::TextEntry* e = this->NewEntry("Slot");
        // Keeps the object in memory after it leaves the tree, so that its state can still be read
        // below.
        Ptr<UI::TextEntry> held(e);
        e->SetEditing(true);
        // emptied: losing the focus puts the default text back into the label
        for (int i = 0; i < 4; i++)
        {
            e->OnKeyDown(Input2::Back);
        }
        ASSERT_EQ("", Shown(e));
        if (whole)
        {
            this->frame->OnDestroy();
        }
        else
        {
            this->frame->RemoveChildElement(e);
        }
        EXPECT_FALSE(e->IsValid());
        EXPECT_FALSE(e->IsEditing());
        // Read from the entry and not through Shown, which would need the label, one of the parts
        // that go with it.
        EXPECT_EQ("Slot", std::string(e->GetText().Get()));
        EXPECT_EQ(nullptr, this->ui->GetFocusElement());
        EXPECT_EQ(nullptr, this->input->GetKeyboardCapture());
    }
}

// Typing a save's name: once the click that began the edit is over, keys come through the
// ordinary handler order, and the game's bindings come after the UI.
TEST_F(TextEntryTest, WhileEditingLettersDigitsAndSpaceStayWithTheEntry)
{
    input2test::Recorder* game = this->Attach(1, "game");
    UI::TextEntry* e = this->NewEntry("Slot");
    this->MoveTo(e->GetScreenPosition());
    this->Put(InputEvent::MouseButtonDown);
    this->Put(InputEvent::MouseButtonUp);
    ASSERT_TRUE(e->IsEditing());
    // A capture still held from the click would take the keys ahead of the other handlers, and the
    // checks below would say nothing about the ordinary order.
    ASSERT_EQ(nullptr, this->input->GetKeyboardCapture());
    // Sends a key press only, with no character event after it, so the entry has to claim the key
    // by its code alone.
    auto key = [this](int code) {
        InputEvent down;
        down.SetType(InputEvent::KeyDown);
        down.SetKey(code);
        this->input->PutEvent(down);
    };
    for (int code : {int(Input2::J_Key), int(Input2::A_Key), int(Input2::Z_Key), int(Input2::Key0),
                     int(Input2::Key9), int(Input2::NumPad5), int(Input2::Space)})
    {
        SCOPED_TRACE(UI::TextEntry::KeyCodeToName(code));
        key(code);
        // The recorder keeps what it gets, so an empty list here also covers the keys of the
        // earlier rounds.
        EXPECT_TRUE(game->OfType(InputEvent::KeyDown).empty());
    }
    // keys that type nothing still reach the game
    key(Input2::F1);
    // Must be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(1u, game->OfType(InputEvent::KeyDown).size());
    EXPECT_EQ(int(Input2::F1), game->OfType(InputEvent::KeyDown)[0].GetKey());
    // and once the edit is over, so do letters
    e->SetEditing(false);
    key(Input2::J_Key);
    // F1 from before and now the J key.
    EXPECT_EQ(2u, game->OfType(InputEvent::KeyDown).size());
}
