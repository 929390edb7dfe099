// File dialogs with the sample skin at 1024 x 768 over a folder of the file server: the load
// and save layouts, the name with its extension, the overwrite and delete questions, names that
// would lead out of the folder, a deletion that fails, and the setters' checks.
#include "dialogfixture.h"

#include <algorithm>
#include <filesystem>

#include "d3d9resourcefixture.h"
#include "file/zfileserver2.h"
#include "gui/zguifiledialog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

using namespace guitest;

namespace
{
// Opens file dialogs over a temporary folder, reached through the assign "saves", and works them
// by mouse clicks or by events posted in a widget's name. The outcome is read from the DialogOk
// and DialogCancel events, from the dialog's state (its filename, closing flag and question boxes)
// and from the files on disk. Open() takes away the events of opening, so later counts concern the
// test's own input. Dismissed windows stay in a closing state for a while, and Settle() carries
// the GUI past that.
class GuiFileDialogTest : public DialogGuiTest
{
protected:
    void SetUp() override
    {
        DialogGuiTest::SetUp();
        this->folder = testenv::MakeTempDir("filedialog");
        // a death test runs the fixture again on the same folder
        std::filesystem::remove_all(this->folder);
        // The folder itself was just removed, so this makes it again along with its subfolder; the
        // writes below need it to exist.
        std::filesystem::create_directories(this->folder + "/inner");
        // Only chapter.ts and game.ts fit the pattern *.ts. The expected lists hold neither
        // notes.txt nor the subfolder.
        for (const char* f : {"chapter.ts", "game.ts", "notes.txt"})
        {
            ASSERT_TRUE(testenv::WriteFile(this->folder + "/" + f, "x"));
        }
        zFileServer2::Instance()->SetAssign("saves", (this->folder + "/").c_str());
    }

    // a dialog as the save-game screen makes one: over "saves:" with the ts files, named by
    // their stem, shown and focused
    zGuiFileDialog* Open(bool saveMode, const char* defaultName = "")
    {
        auto* d = static_cast<zGuiFileDialog*>(this->gui->NewWindow("zguifiledialog", false));
        // The mode, the default name and the list settings are in place before Show(), since the
        // mode decides whether the dialog has a text entry and a Delete button.
        d->SetDirectory("saves:");
        d->SetPattern("*.ts");
        // These two belong together: the list shows the bare stem "game", and the dialog adds the
        // extension again to name "game.ts".
        d->SetStripExtension(true);
        d->SetExtension("ts");
        d->SetSaveMode(saveMode);
        d->SetDefaultFilename(defaultName);
        d->Show();
        d->SetRect(rectangle(vector2(0.1f, 0.1f), vector2(0.6f, 0.7f)));
        // The frame lets the children take up their places in the new rectangle before a test
        // measures or clicks them.
        this->Frame();
        this->TakeEvents();
        return d;
    }

    // Unlike a lister test this runs no frame of its own, so it shows the lines the dialog has at
    // that moment.
    std::string Lines(zGuiDirLister* lister)
    {
        std::string out;
        for (int i = 0; i < lister->GetNumLines(); i++)
        {
            out += std::string(i ? " " : "") + lister->GetLine(i);
        }
        return out;
    }

    // Goes straight to the server without the mouse, so it does not matter what lies over the
    // widget.
    void Post(zGuiWidget* w, int type) { this->gui->PutEvent(zGuiEvent(w, type)); }

    // Compares the whole "event name" text. A question box sends DialogOk under its own name and
    // is therefore not counted as the dialog's answer.
    int Count(const std::vector<std::string>& events, const std::string& event)
    {
        return int(std::count(events.begin(), events.end(), event));
    }

    // Looks at the disk itself rather than at the list, which may lag behind it.
    bool Exists(const char* name) { return std::filesystem::exists(this->folder + "/" + name); }

    std::string folder;
};
}

TEST_F(GuiFileDialogTest, ALoadDialogListsTheFolderAndNamesTheSelectedLineWithItsExtension)
{
    zGuiFileDialog* d = this->Open(false);
    EXPECT_STREQ("Load File", d->GetTitle());
    ASSERT_TRUE(d->GetDirLister());
    EXPECT_FALSE(d->GetTextEntry());
    EXPECT_FALSE(d->GetDeleteButton());
    EXPECT_EQ("chapter game", this->Lines(d->GetDirLister()));
    EXPECT_STREQ("Ok", d->GetOkButton()->GetText());
    EXPECT_STREQ("Cancel", d->GetCancelButton()->GetText());
    // Ok and Cancel in the bottom corners, the list above them
    const rectangle form = ScreenRect(d->GetFormLayout());
    // In screen space y grows downwards, so hi.y is a bottom edge and lo.y a top edge. The same
    // gap of 0.005 separates Ok from the form's corner and the list from the buttons.
    const rectangle ok = ScreenRect(d->GetOkButton());
    EXPECT_NEAR(form.lo.x + 0.005f, ok.lo.x, 1e-5f);
    EXPECT_NEAR(form.hi.y - 0.005f, ok.hi.y, 1e-5f);
    EXPECT_NEAR(form.hi.x - 0.005f, ScreenRect(d->GetCancelButton()).hi.x, 1e-5f);
    EXPECT_NEAR(ok.lo.y - 0.005f, ScreenRect(d->GetDirLister()).hi.y, 1e-5f);

    // Lines count from 0, so this is "game". A load dialog has no text entry, and the name comes
    // from the selection.
    d->GetDirLister()->SetSelectionIndex(1);
    this->Click(0, Middle(ok));
    EXPECT_STREQ("game.ts", d->GetFilename());
    EXPECT_EQ(1, this->Count(this->TakeEvents(), std::string("DialogOk ") + d->GetName()));
    EXPECT_TRUE(d->IsClosing());
}

TEST_F(GuiFileDialogTest, OkWithoutANameDoesNothingAndCancelEndsTheDialog)
{
    zGuiFileDialog* d = this->Open(true);
    EXPECT_STREQ("Save File", d->GetTitle());
    ASSERT_TRUE(d->GetTextEntry());
    EXPECT_STREQ("", d->GetTextEntry()->GetText());
    this->Click(0, Middle(ScreenRect(d->GetOkButton())));
    // Without an accepted name the filename is a null pointer, not an empty text; a caller has to
    // check before using it.
    EXPECT_EQ(nullptr, d->GetFilename());
    EXPECT_EQ(0, this->Count(this->TakeEvents(), std::string("DialogOk ") + d->GetName()));
    EXPECT_FALSE(d->IsClosing());
    EXPECT_FALSE(d->GetOverwriteMessageBox());

    // The refused Ok has left the dialog in working order, so the same one can still be cancelled.
    this->Click(0, Middle(ScreenRect(d->GetCancelButton())));
    EXPECT_EQ(1, this->Count(this->TakeEvents(), std::string("DialogCancel ") + d->GetName()));
    EXPECT_TRUE(d->IsClosing());
}

TEST_F(GuiFileDialogTest, ASaveDialogTakesTheTypedNameOrTheSelectedLine)
{
    zGuiFileDialog* d = this->Open(true, "Default Savegame");
    EXPECT_STREQ("Default Savegame", d->GetTextEntry()->GetText());
    // the entry sits between the list and the buttons, Delete in the middle
    const rectangle form = ScreenRect(d->GetFormLayout());
    EXPECT_NEAR(Middle(form).x, Middle(ScreenRect(d->GetDeleteButton())).x, 1e-5f);
    EXPECT_NEAR(ScreenRect(d->GetOkButton()).lo.y - 0.005f, ScreenRect(d->GetTextEntry()).hi.y, 1e-5f);
    EXPECT_NEAR(ScreenRect(d->GetTextEntry()).lo.y - 0.005f, ScreenRect(d->GetDirLister()).hi.y, 1e-5f);
    // the name takes no path characters and no leading blank
    EXPECT_TRUE(d->GetTextEntry()->GetFileNameMode());

    d->GetDirLister()->SetSelectionIndex(0);
    // This event makes the dialog copy the selected line into the entry, where "chapter" replaces
    // the default name.
    this->Post(d->GetDirLister(), zGuiEvent::SelectionChanged);
    EXPECT_STREQ("chapter", d->GetTextEntry()->GetText());

    // The typed text counts, not the line chosen above. No brandnew.ts exists, so the answer comes
    // at once without a question.
    d->GetTextEntry()->SetText("brandnew");
    this->Click(0, Middle(ScreenRect(d->GetOkButton())));
    EXPECT_STREQ("brandnew.ts", d->GetFilename());
    EXPECT_EQ(1, this->Count(this->TakeEvents(), std::string("DialogOk ") + d->GetName()));
}

TEST_F(GuiFileDialogTest, SavingOverAnExistingFileAsksFirst)
{
    zGuiFileDialog* d = this->Open(true);
    const std::string ok = std::string("DialogOk ") + d->GetName();
    // Becomes "game.ts", which is in the folder, so Ok opens the question and holds the answer
    // back.
    d->GetTextEntry()->SetText("game");
    this->Click(0, Middle(ScreenRect(d->GetOkButton())));
    zGuiMessageBox* question = d->GetOverwriteMessageBox();
    ASSERT_TRUE(question);
    EXPECT_STREQ("Overwrite existing file?", question->GetText());
    EXPECT_EQ(zGuiMessageBox::OkCancel, question->GetType());
    EXPECT_TRUE(question->IsModal());
    EXPECT_FALSE(question->HasTitleBar());
    EXPECT_EQ(0, this->Count(this->TakeEvents(), ok));
    EXPECT_FALSE(d->IsClosing());

    {
        SCOPED_TRACE("a double click on the list while the question is open does nothing");
        this->Post(d->GetDirLister(), zGuiEvent::SelectionDblClicked);
        // The same pointer shows that no second question has taken the first one's place.
        EXPECT_EQ(question, d->GetOverwriteMessageBox());
        EXPECT_EQ(0, this->Count(this->TakeEvents(), ok));
        EXPECT_FALSE(d->IsClosing());
    }
    {
        SCOPED_TRACE("Cancel leaves the dialog open");
        this->Click(0, Middle(ScreenRect(question->GetCancelButton())));
        EXPECT_TRUE(question->IsClosing());
        EXPECT_EQ(0, this->Count(this->TakeEvents(), ok));
        EXPECT_FALSE(d->IsClosing());
        // A dismissed question exists until its fade is over; only after that does the dialog
        // report none.
        this->Settle();
        EXPECT_FALSE(d->GetOverwriteMessageBox());
    }
    {
        SCOPED_TRACE("Ok of a new question ends the dialog with the name");
        this->Post(d->GetOkButton(), zGuiEvent::ButtonUp);
        // The first box is gone by now, so the old pointer must be replaced before it is used
        // again.
        question = d->GetOverwriteMessageBox();
        ASSERT_TRUE(question);
        this->Click(0, Middle(ScreenRect(question->GetOkButton())));
        EXPECT_EQ(1, this->Count(this->TakeEvents(), ok));
        EXPECT_TRUE(d->IsClosing());
        EXPECT_TRUE(question->IsClosing());
        EXPECT_STREQ("game.ts", d->GetFilename());
        // The dialog only hands over the name. The old file stays on disk, and overwriting it is
        // left to whoever receives the answer.
        EXPECT_TRUE(this->Exists("game.ts"));
    }
}

// The dialog's hiding releases its question, a window after it under the root: the server's
// clean-up of dismissed windows must not step on to it afterwards.
TEST_F(GuiFileDialogTest, AConfirmedOverwriteClosesDialogAndQuestionPastTheirFades)
{
    zGuiFileDialog* d = this->Open(true);
    d->GetTextEntry()->SetText("game");
    this->Click(0, Middle(ScreenRect(d->GetOkButton())));
    zGuiMessageBox* question = d->GetOverwriteMessageBox();
    ASSERT_TRUE(question);
    // Both windows are destroyed during the settling below. A zRef turns invalid when its object
    // goes, while d and question would be left dangling and must not be used after that.
    const zRef<zGuiFileDialog> refDialog(d);
    const zRef<zGuiMessageBox> refQuestion(question);
    this->Click(0, Middle(ScreenRect(question->GetOkButton())));
    ASSERT_TRUE(d->IsClosing());
    ASSERT_TRUE(question->IsClosing());

    this->Settle();
    EXPECT_FALSE(refDialog.isvalid());
    EXPECT_FALSE(refQuestion.isvalid());
    // the GUI goes on: another dialog opens and takes a click
    zGuiFileDialog* again = this->Open(false);
    this->Click(0, Middle(ScreenRect(again->GetCancelButton())));
    EXPECT_TRUE(again->IsClosing());
    this->Settle();
}

// A listener of the dialog's answer that releases the dialog at once (a screen going away): the
// dialog's own handling of the click ends there, and the GUI goes on.
TEST_F(GuiFileDialogTest, AListenerThatReleasesTheDialogOnItsAnswerEndsItCleanly)
{
    // releases the widget an answer comes from
    struct Releaser : public zGuiWidget
    {
        // The release happens while the dialog's own code that sent the answer is still on the
        // call stack. After sending it, that code may not touch the dialog's members without first
        // checking that it still exists.
        void OnEvent(const zGuiEvent& event) override
        {
            const int type = event.GetType();
            // Only the two answers count, because releasing on any other event would take away
            // widgets in the middle of the click. The widget can be null, hence the last
            // condition.
            if ((zGuiEvent::DialogOk == type || zGuiEvent::DialogCancel == type) && event.GetWidget())
            {
                const_cast<zGuiWidget*>(event.GetWidget())->Release();
            }
        }
    };
    for (bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        zGuiFileDialog* d = this->Open(true);
        // No fresh.ts exists, so Ok answers directly and the dialog is released without a question
        // in between.
        d->GetTextEntry()->SetText("fresh");
        const zRef<zGuiFileDialog> refDialog(d);
        auto* releaser = new Releaser;
        this->gui->RegisterEventListener(releaser);
        this->Click(0, Middle(ScreenRect(ok ? d->GetOkButton() : d->GetCancelButton())));
        // Checked before Settle(): the dialog has to be gone with the click itself, not after a
        // fade.
        EXPECT_FALSE(refDialog.isvalid());
        // The releaser was made with new and belongs to no window, so the test takes it off the
        // listener list and then releases it, once for each pass.
        this->gui->UnregisterEventListener(releaser);
        releaser->Release();
        this->Settle();
    }
}

TEST_F(GuiFileDialogTest, AConfirmedDeleteRemovesTheFileAndReadsTheListAgain)
{
    zGuiFileDialog* d = this->Open(true);
    {
        SCOPED_TRACE("Delete without a name asks nothing");
        this->Post(d->GetDeleteButton(), zGuiEvent::ButtonUp);
        EXPECT_FALSE(d->GetDeleteMessageBox());
    }
    d->GetTextEntry()->SetText("chapter");
    this->Click(0, Middle(ScreenRect(d->GetDeleteButton())));
    zGuiMessageBox* question = d->GetDeleteMessageBox();
    ASSERT_TRUE(question);
    EXPECT_STREQ("Delete existing file?", question->GetText());
    EXPECT_TRUE(this->Exists("chapter.ts"));
    // Kept for comparison after the delete: a rereading that attached the list to the layout again
    // would raise this number.
    const int rules = d->GetDirLister()->GetNumAttachments();
    this->Click(0, Middle(ScreenRect(question->GetOkButton())));
    EXPECT_FALSE(this->Exists("chapter.ts"));
    EXPECT_EQ("game", this->Lines(d->GetDirLister()));
    EXPECT_TRUE(d->GetDirLister()->IsShown());
    EXPECT_EQ(rules, d->GetDirLister()->GetNumAttachments());
    // nothing is selected after the reading: the entry is emptied
    EXPECT_STREQ("", d->GetTextEntry()->GetText());
    EXPECT_FALSE(d->IsClosing());
    // Deleting is no answer. The dialog stays open, and its listeners hear nothing of a chosen
    // name.
    EXPECT_EQ(0, this->Count(this->TakeEvents(), std::string("DialogOk ") + d->GetName()));
}

TEST_F(GuiFileDialogTest, AFailedDeleteIsLoggedAndLeavesListAndEntry)
{
    zGuiFileDialog* d = this->Open(true);
    d->GetTextEntry()->SetText("chapter");
    this->Post(d->GetDeleteButton(), zGuiEvent::ButtonUp);
    ASSERT_TRUE(d->GetDeleteMessageBox());
    // the file goes away behind the dialog's back
    std::filesystem::remove(this->folder + "/chapter.ts");
    d3d9rsrc::RecordingLog log;
    // The handler is a local object, so it is installed just around the event that should log and
    // taken away before it goes out of scope.
    this->ks->SetLogHandler(&log);
    // Confirms the question as its Ok button would, by posting the answer in the box's name.
    this->Post(d->GetDeleteMessageBox(), zGuiEvent::DialogOk);
    this->ks->SetLogHandler(nullptr);
    // The path in the message is put together from the directory, a slash, the stem and the
    // extension.
    EXPECT_NE(std::string::npos, log.text.find("could not delete 'saves:/chapter.ts'")) << log.text;
    // The list still names chapter although the file is gone: a failed delete starts no rereading,
    // and the entry keeps its text as well.
    EXPECT_EQ("chapter game", this->Lines(d->GetDirLister()));
    EXPECT_STREQ("chapter", d->GetTextEntry()->GetText());
}

TEST_F(GuiFileDialogTest, NamesThatLeadOutOfTheFolderAreRefusedForOkAndDelete)
{
    // a file beside the folder, which "../" would reach
    const std::string outside = this->folder + "/../outside.ts";
    // The targets have to exist. If such a name were accepted, Ok would ask about overwriting and
    // Delete about deleting, and the checks for open questions would notice.
    ASSERT_TRUE(testenv::WriteFile(outside, "x"));
    ASSERT_TRUE(testenv::WriteFile(this->folder + "/inner/deep.ts", "x"));
    const std::string absolute = this->folder + "/game";
    // Covers both slash directions, an assign prefix, an absolute path and the two dot names; the
    // inner folder shows that leading further down is refused as well as leading up.
    for (const char* name : {"../outside", "inner/deep", "inner\\deep", "saves:game", absolute.c_str(), "..", "."})
    {
        SCOPED_TRACE(name);
        // The name comes in as the default name rather than from the keyboard, so it is the check
        // behind Ok and Delete that has to refuse it.
        zGuiFileDialog* d = this->Open(true, name);
        d->SetExtension("");
        d3d9rsrc::RecordingLog log;
        this->ks->SetLogHandler(&log);
        this->Post(d->GetOkButton(), zGuiEvent::ButtonUp);
        // Both buttons write to the same log, so the message found below may come from either; the
        // missing question boxes speak for each button separately.
        this->Post(d->GetDeleteButton(), zGuiEvent::ButtonUp);
        this->ks->SetLogHandler(nullptr);
        EXPECT_EQ(nullptr, d->GetFilename());
        EXPECT_FALSE(d->GetOverwriteMessageBox());
        EXPECT_FALSE(d->GetDeleteMessageBox());
        EXPECT_FALSE(d->IsClosing());
        EXPECT_EQ(0, this->Count(this->TakeEvents(), std::string("DialogOk ") + d->GetName()));
        EXPECT_NE(std::string::npos, log.text.find("is not a file name in 'saves:'")) << log.text;
        // A refused name leaves the dialog open, so each pass puts its own away; otherwise seven
        // would pile up.
        d->Hide();
        d->Release();
    }
    EXPECT_TRUE(std::filesystem::exists(outside));
    EXPECT_TRUE(this->Exists("inner/deep.ts"));
    EXPECT_TRUE(this->Exists("game.ts"));
    // This file lies beside the test folder, where the clean-up in SetUp() does not reach, so it
    // is removed by hand.
    std::filesystem::remove(outside);
}

TEST_F(GuiFileDialogTest, TextsAreSetByIdAndTheSettersCheckTheirArguments)
{
    // Made without Open(), which would overwrite the default directory and pattern checked next.
    auto* d = static_cast<zGuiFileDialog*>(this->gui->NewWindow("zguifiledialog", false));
    EXPECT_STREQ("home:", d->GetDirectory());
    EXPECT_STREQ("*", d->GetPattern());
    EXPECT_STREQ("Overwrite existing file?", d->GetText(zGuiFileDialog::OverwriteQuestionText));
    EXPECT_STREQ("Delete", d->GetText(zGuiFileDialog::DeleteText));
    d->SetText(zGuiFileDialog::OkText, "Speichern");
    d->SetTitle("Savegames");
    // Set after the title on purpose of the check below: choosing the mode must not put "Save
    // File" in place of a title given by the caller.
    d->SetSaveMode(true);
    d->Show();
    EXPECT_STREQ("Speichern", d->GetOkButton()->GetText());
    EXPECT_STREQ("Savegames", d->GetTitle());
    const std::string file = "gui/zguifiledialog.cc";
    // Valid ids run from 0 to NumTextIds - 1. This is the first one above the range, and -1 below
    // is the first one under it.
    EXPECT_ENGINE_DEATH(d->SetText(zGuiFileDialog::NumTextIds, "x"),
                        testenv::AssertionRegex("(id >= 0) && (id < NumTextIds)", file));
    EXPECT_ENGINE_DEATH(d->GetText(-1), testenv::AssertionRegex("(id >= 0) && (id < NumTextIds)", file));
    // These two setters assert in the header, the text functions in the source file; the expected
    // path has to follow if a check is moved.
    EXPECT_ENGINE_DEATH(d->SetDirectory(nullptr), testenv::AssertionRegex("path", "gui/zguifiledialog.h"));
    EXPECT_ENGINE_DEATH(d->SetPattern(nullptr), testenv::AssertionRegex("p", "gui/zguifiledialog.h"));
}
