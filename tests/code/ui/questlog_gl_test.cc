// The quest log as a player meets it, in the game's program on the built sample, driven by the
// window system's mouse and key events (at 1024 x 768, and at 800 x 600 where the layout is read):
// it comes onto the screen whole in one frame; the list and the selected task's text lie side by
// side, each row's title right of its icon and fold button, and no scroll bar shows a knob while
// nothing scrolls; the chosen tab looks pressed and every opening starts on the open quests; the
// list and the text follow the story while the log is open and agree with each other through a
// player's clicks in any order; and over the log the mouse cursor is the arrow, whatever stands in
// the room behind it. Pixels are read back from the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "code/application/vekapptest.h"
#include "corvane2/gfx2/d3d9resourcefixture.h"
#include "gfx2/zgfxserver2.h"
#include "managers/entitymanager.h"
#include "managers/interaction/mousecursormanager.h"
#include "managers/interaction/userinteraction.h"
#include "managers/inventory/vekinventorymanager.h"
#include "managers/questmanager.h"
#include "story/action.h"
#include "story/task.h"
#include "ui/directoryframe.h"
#include "ui/directorylister.h"
#include "ui/slider.h"
#include "ui/story/vekquestlogwindow.h"
#include "ui/textbutton.h"
#include "ui/textlabel.h"
#include "ui/textview.h"
#include "ui/vekquestlogui.h"

// a namespace of its own: the executable's sources are built together
namespace questlogtest
{
using Managers::MouseCursorManager;
using Managers::UserInteraction;

struct Rgb
{
    int r, g, b;
};

// the list's and the text's ground, the scroll knobs' yellow, a pressed tab's brown
const Rgb ListGround{31, 26, 23};
const Rgb KnobYellow{230, 191, 102};
const Rgb PressedTab{128, 77, 31};

// the tabs, by the filter state each shows
struct Tab
{
    const char* name;
    int state;
};
const Tab Tabs[] = {{"UnLockedTab", Story::Task::Unlocked},
                    {"ClosedTab", Story::Task::Closed},
                    {"FailedTab", Story::Task::Failed},
                    {"LockedTab", Story::Task::Locked}};

class QuestLogGlTest : public apptest::VekAppTest
{
public:
    void SetUp() override
    {
        apptest::TestVekApp::Width = this->width;
        apptest::VekAppTest::SetUp();
        this->Open({"-level", "cottage"});
        for (int i = 0; i < 3; i++)
        {
            this->Step();
        }
        ASSERT_STREQ("Game", this->app->GetCurrentState().Get());
        Managers::QuestManager* quests = Managers::QuestManager::Instance();
        this->safe = quests->GetQuest("OpenWallSafe");
        this->gate = quests->GetQuest("OpenGardenGate");
        ASSERT_NE(nullptr, this->safe);
        ASSERT_NE(nullptr, this->gate);
        // Mara's greeting opens the safe's quest; the level's first note holds the inventory bar
        // open for its five seconds, which are let pass, so that only the log changes the screen
        Run("UnlockQuest quest=OpenWallSafe");
        ASSERT_TRUE(this->StepUntil([] { return !Managers::VekInventoryManager::Instance()->IsInventoryOpen(); }, 30))
            << "the note's bar goes";
    }
    void TearDown() override
    {
        apptest::VekAppTest::TearDown();
        apptest::TestVekApp::Width = 320;
    }

    // the story's action, as the story runs it
    static void Run(const char* action)
    {
        Ptr<Actions::Action> made = Actions::Action::CreateActionFromString(action);
        ASSERT_TRUE(made.isvalid()) << action;
        made->Execute();
    }
    void PressKey(SDL_Keycode key)
    {
        apptest::PushKeys({key}, true);
        apptest::PushKeys({key}, false);
        this->Step();
        this->Step();
    }
    static UI::VekQuestLogWindow* Log()
    {
        return UI::VekQuestLogUI::Instance()->GetWindow();
    }
    static UI::Element* LogPart(const char* name)
    {
        return Log()->GetCanvas() ? Log()->GetCanvas()->FindChildElement(name) : nullptr;
    }
    static vector2 Middle(UI::Element* e)
    {
        return e->GetScreenSpaceRect().midpoint();
    }
    // L, and the frames until the log's list is built
    void OpenTheLog()
    {
        this->PressKey(SDLK_l);
        ASSERT_TRUE(UI::VekQuestLogUI::Instance()->IsOpen()) << "L opens the log";
        ASSERT_TRUE(this->StepUntil([] { return Log()->GetTaskLister() && !Log()->IsRefreshPending(); }, 10));
        this->Step();
    }
    // the task's row as it shows (with every row above it), or null
    static UI::DirectoryFrame* ShownRow(Story::Task* task)
    {
        UI::DirectoryLister* lister = Log()->GetTaskLister();
        for (int i = lister->GetFirstEntry(); i < lister->GetNumChildElements(); i++)
        {
            if (UI::DirectoryFrame* found = ShownBelow(static_cast<UI::DirectoryFrame*>(lister->GetChildElementAt(i)),
                                                       task->GetGuid().AsString()))
            {
                return found;
            }
        }
        return nullptr;
    }
    static UI::DirectoryFrame* ShownBelow(UI::DirectoryFrame* row, const zString& name)
    {
        if (!row->IsVisible())
        {
            return nullptr;
        }
        if (row->GetName() == name)
        {
            return row;
        }
        for (int i = 0; i < row->GetNumChildFrames(); i++)
        {
            if (UI::DirectoryFrame* found = ShownBelow(row->GetChildFrameAt(i), name))
            {
                return found;
            }
        }
        return nullptr;
    }
    // a click on the task's title
    void ClickRow(Story::Task* task)
    {
        UI::DirectoryFrame* row = ShownRow(task);
        ASSERT_NE(nullptr, row) << task->GetTitle().Get() << " shows";
        this->ClickOnScreen(Middle(row->GetTextLabel()));
        this->Step();
    }
    // a click on the quest's fold button
    void ClickFold(Story::Task* quest)
    {
        UI::DirectoryFrame* row = ShownRow(quest);
        ASSERT_NE(nullptr, row);
        ASSERT_TRUE(row->GetOpenClose() && row->GetOpenClose()->IsVisible());
        this->ClickOnScreen(Middle(row->GetOpenClose()));
        this->Step();
    }
    void ClickTab(const char* name)
    {
        UI::Element* tab = LogPart(name);
        ASSERT_NE(nullptr, tab);
        this->ClickOnScreen(Middle(tab));
        this->Step();
        this->Step();
    }
    // the list's visible area on the screen
    static rectangle ListArea()
    {
        return Log()->GetTaskLister()->FindChildElement("ListRect")->GetScreenSpaceRect();
    }
    // the text the details show, empty without a line
    static std::string Details()
    {
        UI::TextView* details = Log()->GetDetailsEntry();
        return details->GetNumItems() > 0 ? static_cast<UI::TextLabel*>(details->GetItem(0))->GetText().Get() : "";
    }

    static int Width()
    {
        return zGfxServer2::Instance()->GetDisplayMode().GetWidth();
    }
    static int Height()
    {
        return zGfxServer2::Instance()->GetDisplayMode().GetHeight();
    }
    static std::vector<uint32_t> Picture()
    {
        return d3d9rsrc::ReadRenderTarget(nullptr, Width(), Height());
    }
    // the pixels within the screen rectangle (0 to 1) near the colour
    static int CountNear(const std::vector<uint32_t>& picture, const rectangle& r, Rgb colour, int tolerance)
    {
        int count = 0;
        for (int y = std::max(0, int(r.lo.y * Height())); y < std::min(Height(), int(r.hi.y * Height())); y++)
        {
            for (int x = std::max(0, int(r.lo.x * Width())); x < std::min(Width(), int(r.hi.x * Width())); x++)
            {
                const uint32_t c = picture[size_t(y * Width() + x)];
                const int cr = int((c >> 16) & 0xff), cg = int((c >> 8) & 0xff), cb = int(c & 0xff);
                count += (std::abs(cr - colour.r) <= tolerance && std::abs(cg - colour.g) <= tolerance &&
                          std::abs(cb - colour.b) <= tolerance)
                             ? 1
                             : 0;
            }
        }
        return count;
    }
    static int Pixels(const rectangle& r)
    {
        return int(r.width() * float(Width())) * int(r.height() * float(Height()));
    }

    int width = 1024;
    Story::Task* safe = nullptr;
    Story::Task* gate = nullptr;
};

// The log at both widths the options offer
class QuestLogLayoutGlTest : public QuestLogGlTest, public testing::WithParamInterface<int>
{
public:
    void SetUp() override
    {
        this->width = GetParam();
        QuestLogGlTest::SetUp();
    }
};

// The frames after L: the log is either not yet on the screen (the room as it was) or on it whole,
// its list and its text area drawn; no row of the list stands alone, unplaced, in front of the room
// for a frame.
TEST_F(QuestLogGlTest, TheLogComesOntoTheScreenWholeInOneFrame)
{
    this->Step();
    const std::vector<uint32_t> before = Picture();
    const rectangle whole(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
    apptest::PushKeys({SDLK_l}, true);
    apptest::PushKeys({SDLK_l}, false);
    bool shown = false;
    for (int frame = 0; (frame < 10) && !shown; frame++)
    {
        SCOPED_TRACE(frame);
        std::vector<uint32_t> picture;
        this->Step([&picture] { picture = Picture(); });
        if (Log()->GetTaskLister() && (CountNear(picture, ListArea(), ListGround, 6) > Pixels(ListArea()) * 8 / 10))
        {
            shown = true;
            const rectangle text = Log()->GetDetailsEntry()->GetListRect()->GetScreenSpaceRect();
            EXPECT_GT(CountNear(picture, text, ListGround, 6), Pixels(text) * 8 / 10) << "the text's area with it";
            continue;
        }
        // the room, as it was: a few pixels change as the lamp's flame and Tobin move
        int changed = 0;
        for (size_t i = 0; i < picture.size(); i++)
        {
            const uint32_t a = picture[i], b = before[i];
            const int difference = std::abs(int((a >> 16) & 0xff) - int((b >> 16) & 0xff)) +
                                   std::abs(int((a >> 8) & 0xff) - int((b >> 8) & 0xff)) +
                                   std::abs(int(a & 0xff) - int(b & 0xff));
            changed += (difference > 96) ? 1 : 0;
        }
        EXPECT_LT(changed, Pixels(whole) / 200) << "nothing of the log before the whole of it";
    }
    EXPECT_TRUE(shown) << "the log comes";
}

// The gate's quest unfolded and chosen: every row's title begins right of its icon and its fold
// button and the rows end inside the list; the quest's text is written right of the list's scroll
// bar, which no letter crosses; neither the list's scroll bars nor the text's show a knob, as
// nothing scrolls.
TEST_P(QuestLogLayoutGlTest, TheListAndTheTextLieSideBySideAndNoKnobShowsWhileNothingScrolls)
{
    Run("UnlockQuest quest=OpenGardenGate");
    ASSERT_EQ(3, this->gate->GetSubTasks().Size()) << "its tasks come with the quest";
    this->OpenTheLog();
    this->ClickFold(this->gate);
    this->ClickRow(this->gate);
    ASSERT_EQ(this->gate, Log()->GetSelection());
    ASSERT_EQ("The old garden gate is rusted shut. Perhaps it can be opened.", Details());
    this->Step();
    const std::vector<uint32_t> picture = Picture();

    UI::DirectoryLister* lister = Log()->GetTaskLister();
    const rectangle list = ListArea();
    std::vector<Story::Task*> rows{this->gate, this->safe};
    for (int i = 0; i < this->gate->GetSubTasks().Size(); i++)
    {
        rows.push_back(this->gate->GetSubTasks()[i]);
    }
    for (Story::Task* task : rows)
    {
        SCOPED_TRACE(task->GetTitle().Get());
        UI::DirectoryFrame* row = ShownRow(task);
        ASSERT_NE(nullptr, row);
        const rectangle title = row->GetTextLabel()->GetScreenSpaceRect();
        const rectangle icon = row->FindChildElement("icon")->GetScreenSpaceRect();
        EXPECT_GE(title.lo.x, icon.hi.x) << "the title begins right of the icon";
        if (row->GetOpenClose()->IsVisible())
        {
            EXPECT_GE(title.lo.x, row->GetOpenClose()->GetScreenSpaceRect().hi.x)
                << "the fold button covers no letter of the title";
        }
        EXPECT_LE(row->GetScreenSpaceRect().hi.x, list.hi.x + 0.001f) << "the row ends inside the list";
    }

    const rectangle bar = lister->GetSlider(1)->GetScreenSpaceRect();
    const rectangle text = Log()->GetDetailsEntry()->GetListRect()->GetScreenSpaceRect();
    const rectangle line = Log()->GetDetailsEntry()->GetItem(0)->GetScreenSpaceRect();
    EXPECT_GT(text.lo.x, bar.hi.x) << "the text's area lies right of the list's scroll bar";
    EXPECT_GE(line.lo.x, text.lo.x) << "the text begins in its area";
    EXPECT_EQ(0, CountNear(picture, bar, Rgb{255, 255, 255}, 60)) << "no letter crosses the scroll bar";
    EXPECT_GT(CountNear(picture, text, Rgb{255, 255, 255}, 60), 40) << "the text is written";

    for (UI::Slider* slider : {lister->GetSlider(0), lister->GetSlider(1), Log()->GetDetailsEntry()->GetSlider()})
    {
        EXPECT_FALSE(slider->GetKnob()->IsVisible()) << "a knob on a scroll bar with nothing to scroll";
    }
    const rectangle screen(vector2(0.0f, 0.0f), vector2(1.0f, 1.0f));
    EXPECT_EQ(0, CountNear(picture, screen, KnobYellow, 20)) << "no knob is drawn";
}

INSTANTIATE_TEST_SUITE_P(Widths, QuestLogLayoutGlTest, testing::Values(1024, 800),
                         [](const testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); });

// The tab whose quests are listed looks pressed, the others raised, also after a second click on
// it; the log put away on the solved quests opens again on the open ones, its "Open" tab pressed.
TEST_F(QuestLogGlTest, TheChosenTabLooksPressedAndEveryOpeningStartsOnTheOpenQuests)
{
    auto expectPressed = [this](const char* chosen) {
        this->Step();
        const std::vector<uint32_t> picture = Picture();
        for (const Tab& tab : Tabs)
        {
            SCOPED_TRACE(tab.name);
            auto* button = static_cast<UI::TextButton*>(LogPart(tab.name));
            ASSERT_NE(nullptr, button);
            const bool pressed = std::string(tab.name) == chosen;
            EXPECT_EQ(pressed, button->IsPressed());
            const rectangle r = button->GetScreenSpaceRect();
            if (pressed)
            {
                EXPECT_GT(CountNear(picture, r, PressedTab, 8), Pixels(r) / 2) << "drawn pressed";
            }
            else
            {
                EXPECT_LT(CountNear(picture, r, PressedTab, 8), Pixels(r) / 10) << "drawn raised";
            }
        }
    };
    this->OpenTheLog();
    expectPressed("UnLockedTab");
    EXPECT_NE(nullptr, ShownRow(this->safe));

    this->ClickTab("ClosedTab");
    EXPECT_EQ(Story::Task::Closed, Log()->GetFilterState());
    expectPressed("ClosedTab");
    EXPECT_EQ(nullptr, ShownRow(this->safe)) << "no open quest under the solved ones";
    this->ClickTab("ClosedTab");
    expectPressed("ClosedTab");

    this->PressKey(SDLK_l);
    this->Step();
    ASSERT_FALSE(Log()->IsOpen());
    this->OpenTheLog();
    EXPECT_EQ(Story::Task::Unlocked, Log()->GetFilterState()) << "the open quests first";
    expectPressed("UnLockedTab");
    EXPECT_NE(nullptr, ShownRow(this->safe));
}

// While the log is open the story goes on (Tobin walks, the quests' conditions are met): a task
// that changes shows its new state's text at once where it stays chosen, and a quest that changes
// its state leaves the list of its old tab for that of its new one.
TEST_F(QuestLogGlTest, TheListAndTheChosenTextFollowTheStoryWhileTheLogIsOpen)
{
    Run("UnlockQuest quest=OpenGardenGate");
    ASSERT_EQ(3, this->gate->GetSubTasks().Size());
    this->OpenTheLog();
    this->ClickFold(this->gate);
    Story::Task* findKey = this->gate->GetSubTasks()[0];
    this->ClickRow(findKey);
    ASSERT_EQ("The gate has a keyhole. Where might its key be?", Details());

    Run("CloseTask quest=OpenGardenGate task=FindKey");
    ASSERT_TRUE(this->StepUntil([] { return Details() == "Found a rusty key in the flower bed."; }, 10))
        << "the chosen task's text as it reads now: " << Details();
    EXPECT_EQ(findKey, Log()->GetSelection()) << "still chosen";
    EXPECT_EQ(UI::VekQuestLogWindow::StateColor(Story::Task::Closed), ShownRow(findKey)->GetTextLabel()->GetColor());

    this->ClickRow(this->safe);
    ASSERT_EQ(this->safe, Log()->GetSelection());
    Run("CloseQuest quest=OpenWallSafe");
    ASSERT_TRUE(this->StepUntil([this] { return !ShownRow(this->safe); }, 10)) << "the solved quest leaves the open ones";
    EXPECT_EQ(nullptr, Log()->GetSelection());
    EXPECT_EQ("", Details()) << "no text of a quest no longer listed";
    this->ClickTab("ClosedTab");
    ASSERT_NE(nullptr, ShownRow(this->safe)) << "listed with the solved quests";
    this->ClickRow(this->safe);
    EXPECT_EQ(UI::VekQuestLogWindow::DetailsOf(this->safe).Get(), Details());
}

// Orders of clicks a player might make: tabs, rows, folding, the log put away and opened again, and
// the story changing a task between them. After every step the list holds exactly the quests of the
// pressed tab's state, and the chosen row, the chosen task and the text written beside the list
// agree (no text without a chosen row).
TEST_F(QuestLogGlTest, TheListTheTabAndTheTextAgreeThroughAPlayersClicksInAnyOrder)
{
    Run("UnlockQuest quest=OpenGardenGate");
    ASSERT_EQ(3, this->gate->GetSubTasks().Size());
    Story::Task* findKey = this->gate->GetSubTasks()[0];
    Story::Task* openGate = this->gate->GetSubTasks()[2];
    enum Kind
    {
        TabClick,
        RowClick,
        FoldClick,
        Reopen,
        StoryGoesOn,
    };
    struct Move
    {
        Kind kind;
        const char* tab;     // TabClick
        Story::Task* task;   // RowClick, FoldClick
        const char* action;  // StoryGoesOn
    };
    const std::vector<std::vector<Move>> orders = {
        {{RowClick, nullptr, this->safe, nullptr},
         {TabClick, "LockedTab", nullptr, nullptr},
         {TabClick, "UnLockedTab", nullptr, nullptr},
         {RowClick, nullptr, this->gate, nullptr},
         {RowClick, nullptr, this->safe, nullptr},
         {Reopen, nullptr, nullptr, nullptr},
         {RowClick, nullptr, this->safe, nullptr}},
        {{FoldClick, nullptr, this->gate, nullptr},
         {RowClick, nullptr, openGate, nullptr},
         {TabClick, "ClosedTab", nullptr, nullptr},
         {TabClick, "FailedTab", nullptr, nullptr},
         {TabClick, "UnLockedTab", nullptr, nullptr},
         {RowClick, nullptr, findKey, nullptr},
         {FoldClick, nullptr, this->gate, nullptr},
         {FoldClick, nullptr, this->gate, nullptr},
         {RowClick, nullptr, openGate, nullptr}},
        {{RowClick, nullptr, findKey, nullptr},
         {StoryGoesOn, nullptr, nullptr, "CloseTask quest=OpenGardenGate task=FindKey"},
         {TabClick, "LockedTab", nullptr, nullptr},
         {StoryGoesOn, nullptr, nullptr, "CloseQuest quest=OpenWallSafe"},
         {TabClick, "ClosedTab", nullptr, nullptr},
         {RowClick, nullptr, this->safe, nullptr},
         {Reopen, nullptr, nullptr, nullptr},
         {TabClick, "ClosedTab", nullptr, nullptr},
         {RowClick, nullptr, this->safe, nullptr}},
    };
    Managers::QuestManager* quests = Managers::QuestManager::Instance();
    this->OpenTheLog();
    for (size_t order = 0; order < orders.size(); order++)
    {
        for (size_t step = 0; step < orders[order].size(); step++)
        {
            SCOPED_TRACE("order " + std::to_string(order) + ", step " + std::to_string(step));
            const Move& s = orders[order][step];
            switch (s.kind)
            {
                case TabClick:
                    this->ClickTab(s.tab);
                    break;
                case RowClick:
                    this->ClickRow(s.task);
                    EXPECT_EQ(s.task, Log()->GetSelection()) << "the row clicked is chosen";
                    break;
                case FoldClick:
                    this->ClickFold(s.task);
                    break;
                case Reopen:
                    this->PressKey(SDLK_l);
                    this->Step();
                    this->OpenTheLog();
                    break;
                case StoryGoesOn:
                    Run(s.action);
                    this->Step();
                    this->Step();
                    break;
            }
            if (this->HasFatalFailure())
            {
                return;
            }
            const int filter = Log()->GetFilterState();
            for (const Tab& tab : Tabs)
            {
                EXPECT_EQ(tab.state == filter, static_cast<UI::TextButton*>(LogPart(tab.name))->IsPressed())
                    << tab.name;
            }
            for (int q = 0; q < quests->GetQuests().Size(); q++)
            {
                Story::Task* quest = quests->GetQuests()[q];
                EXPECT_EQ(int(quest->GetState()) == filter, nullptr != ShownRow(quest))
                    << quest->GetTitle().Get() << " listed exactly under its state's tab";
            }
            UI::DirectoryFrame* chosen = Log()->GetTaskLister()->GetSelectedFrame();
            Story::Task* selection = Log()->GetSelection();
            if (chosen)
            {
                ASSERT_NE(nullptr, selection);
                EXPECT_EQ(selection->GetGuid().AsString(), chosen->GetName());
                EXPECT_EQ(chosen, ShownRow(selection)) << "the chosen row shows";
                EXPECT_EQ(UI::VekQuestLogWindow::DetailsOf(selection).Get(), Details());
                UI::TextView* details = Log()->GetDetailsEntry();
                EXPECT_TRUE(details->IsItemVisible(details->GetFirstListItem())) << "the text is in its area";
            }
            else
            {
                EXPECT_EQ(nullptr, selection);
                EXPECT_EQ("", Details());
            }
        }
    }
}

// The square drawn left of the row's title (a fold button, or anything that looks like one): its
// middle on the screen, or false when the row shows nothing there. Read from the frame: what
// differs from the list's ground between the row's left edge and its title.
bool MarkLeftOfTitle(UI::DirectoryFrame* row, vector2& middle)
{
    const std::vector<uint32_t> picture = QuestLogGlTest::Picture();
    const int w = zGfxServer2::Instance()->GetDisplayMode().GetWidth();
    const int h = zGfxServer2::Instance()->GetDisplayMode().GetHeight();
    const rectangle r = row->GetScreenSpaceRect();
    const float titleLeft = row->GetTextLabel()->GetScreenSpaceRect().lo.x;
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = std::max(0, int(r.lo.y * float(h))); y < std::min(h, int(r.hi.y * float(h))); y++)
    {
        for (int x = std::max(0, int(r.lo.x * float(w))); x < std::min(w, int(titleLeft * float(w)) - 1); x++)
        {
            const uint32_t c = picture[size_t(y * w + x)];
            const int difference = std::abs(int((c >> 16) & 0xff) - ListGround.r) +
                                   std::abs(int((c >> 8) & 0xff) - ListGround.g) +
                                   std::abs(int(c & 0xff) - ListGround.b);
            if (difference > 40)
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
    {
        return false;
    }
    middle = vector2((float(x0 + x1) + 1.0f) * 0.5f / float(w), (float(y0 + y1) + 1.0f) * 0.5f / float(h));
    return true;
}

// The quests not yet begun, as a player finds them: L, the "Locked" tab, a quest chosen. Its text
// says what lies ahead, not the framework's line for a task without one. Under every tab, a
// listed quest shows a button left of its title exactly when it has tasks to show, and a click on
// what is drawn there unfolds them (and a second folds them in); a task not yet begun, chosen
// below an open quest, reads its own text too.
TEST_F(QuestLogGlTest, TheQuestsNotYetBegunReadTheirTextAndEveryFoldButtonUnfoldsItsTasks)
{
    // every quest row listed under the chosen tab, nothing chosen: what is drawn left of its
    // title, and what a click there does
    auto checkFolds = [this] {
        Managers::QuestManager* quests = Managers::QuestManager::Instance();
        int listed = 0;
        for (int q = 0; q < quests->GetQuests().Size(); q++)
        {
            Story::Task* quest = quests->GetQuests()[q];
            if (!ShownRow(quest))
            {
                continue;
            }
            SCOPED_TRACE(quest->GetTitle().Get());
            listed++;
            const int tasks = quest->GetSubTasks().Size();
            vector2 mark;
            this->Step();
            const bool drawn = MarkLeftOfTitle(ShownRow(quest), mark);
            ASSERT_EQ(tasks > 0, drawn) << "a button where there are tasks to unfold, nothing where there are none";
            if (!drawn)
            {
                continue;
            }
            for (bool unfolded : {true, false})
            {
                this->ClickOnScreen(mark);
                this->Step();
                for (int t = 0; t < tasks; t++)
                {
                    EXPECT_EQ(unfolded, nullptr != ShownRow(quest->GetSubTasks()[t]))
                        << quest->GetSubTasks()[t]->GetTitle().Get() << (unfolded ? " unfolded" : " folded in");
                }
            }
        }
        EXPECT_GT(listed, 0);
    };
    this->OpenTheLog();
    this->ClickTab("LockedTab");
    ASSERT_EQ(Story::Task::Locked, this->gate->GetState());
    ASSERT_NE(nullptr, ShownRow(this->gate)) << "the garden gate is not begun yet";
    checkFolds();
    this->ClickRow(this->gate);
    ASSERT_EQ(this->gate, Log()->GetSelection());
    EXPECT_EQ(std::string(this->gate->GetLockedText().Get()), Details());
    EXPECT_EQ(std::string::npos, Details().find("No text available")) << Details();

    // the quest begun: below it, its tasks not yet begun
    Run("UnlockQuest quest=OpenGardenGate");
    this->ClickTab("UnLockedTab");
    ASSERT_NE(nullptr, ShownRow(this->gate));
    checkFolds();
    this->ClickFold(this->gate);
    int notBegun = 0;
    for (int t = 0; t < this->gate->GetSubTasks().Size(); t++)
    {
        Story::Task* task = this->gate->GetSubTasks()[t];
        SCOPED_TRACE(task->GetTitle().Get());
        this->ClickRow(task);
        ASSERT_EQ(task, Log()->GetSelection());
        EXPECT_EQ(UI::VekQuestLogWindow::DetailsOf(task).Get(), Details());
        EXPECT_FALSE(Details().empty());
        EXPECT_EQ(std::string::npos, Details().find("No text available")) << Details();
        notBegun += (Story::Task::Locked == task->GetState()) ? 1 : 0;
    }
    EXPECT_EQ(2, notBegun) << "oiling the key and opening the gate wait for the key";
}

// The mouse on the cottage door shows the door's cursor; L opens the log over the room and the
// cursor is the arrow there, the door behind the log no longer under the mouse, also once the
// mouse has moved on the log; the log put away, the door's cursor is back.
TEST_F(QuestLogGlTest, OverTheLogTheCursorIsTheArrowWhateverStandsBehindIt)
{
    Game::Entity* door = Managers::EntityManager::Instance()->GetEntityByName("CottageDoor", true);
    ASSERT_NE(nullptr, door);
    // the door found under the mouse: its middle through the camera, then points around it
    const vector3 at = door->GetMatrix44(Attr::Transform).translation();
    bool found = false;
    vector2 point;
    for (float height : {1.0f, 0.8f, 1.3f, 0.5f})
    {
        const vector4 clip = vector4(at.x, at.y + height, at.z, 1.0f) *
                             zGfxServer2::Instance()->GetTransform(zGfxServer2::ViewProjection);
        if (clip.w <= 0.0f)
        {
            continue;
        }
        for (float dx : {0.0f, -0.02f, 0.02f})
        {
            point = vector2(0.5f + 0.5f * clip.x / clip.w + dx, 0.5f - 0.5f * clip.y / clip.w);
            this->MouseTo(point);
            if (UserInteraction::Instance()->GetEntityUnderMouse() == door)
            {
                found = true;
                break;
            }
        }
        if (found)
        {
            break;
        }
    }
    ASSERT_TRUE(found) << "the door is under the mouse somewhere";
    MouseCursorManager* cursors = MouseCursorManager::Instance();
    EXPECT_EQ(MouseCursorManager::Exit, cursors->GetCursor()) << "the door's cursor over the door";

    this->OpenTheLog();
    EXPECT_EQ(MouseCursorManager::Standard, cursors->GetCursor()) << "the arrow over the log";
    EXPECT_EQ(nullptr, UserInteraction::Instance()->GetEntityUnderMouse()) << "the door is behind the log";
    this->MouseTo(vector2(point.x, point.y + 0.05f));
    EXPECT_EQ(MouseCursorManager::Standard, cursors->GetCursor()) << "the arrow wherever it moves on the log";

    this->PressKey(SDLK_l);
    this->Step();
    this->MouseTo(point);
    EXPECT_EQ(MouseCursorManager::Exit, cursors->GetCursor()) << "the door's cursor once the log is put away";
}
}
