// The mouse-cursor manager on the interaction tests' world with its cursor table: cursor names,
// the table's rows, the graphics server's cursor visibility for each kind and the item carried
// at the cursor.
#include <gtest/gtest.h>

#include "application/vekapp.h"
#include "gfx2/zgfxserver2.h"
#include "interactionworld.h"
#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/label.h"

namespace
{
using Managers::MouseCursorManager;

// The cursor manager is driven by hand here, and its effect is read in two places: the manager's
// own getters and the graphics server, whose cursor visibility it sets. Names give kinds, kinds
// pick rows of the cursor table that OnLoad reads, and an item at the cursor narrows which kinds
// are taken. In most tests the manager stays detached and OnLoad is called directly; the
// visibility test attaches it to the game server, so that its removal can be seen too.
class MouseCursorManagerTest : public interactiontest::InteractionWorldTest
{
protected:
    void SetUp() override
    {
        interactiontest::InteractionWorldTest::SetUp();
        // The kernel server comes from the base class, so its SetUp has to run first. The pointer
        // is raw: the Release in TearDown pairs with this New.
        this->gfx = static_cast<zGfxServer2*>(this->ks->New("zgfxserver2", "/sys/servers/gfx"));
        // a kind no test expects
        this->gfx->SetCursorVisibility(zGfxServer2::Custom);
    }
    void TearDown() override
    {
        // Released while the base class's world still stands, since the kernel server goes with
        // it.
        this->gfx->Release();
        interactiontest::InteractionWorldTest::TearDown();
    }
    int Visibility() const { return this->gfx->GetCursorVisibility(); }

    zGfxServer2* gfx = nullptr;
};

TEST_F(MouseCursorManagerTest, CursorNamesAreExactAndAnyOtherNameIsNoCursor)
{
    struct Row
    {
        const char* name;
        int kind;
    };
    // Case and blanks count: "walk" and "Talk " both give 12, as the empty name does, while
    // "System" has its own kind, 13.
    const Row rows[] = {
        {"Standard", 0}, {"Walk", 1}, {"Look", 2},  {"Talk", 3},    {"LookGrab", 4}, {"Grab", 5},
        {"Combine", 6},  {"Turn", 7}, {"Exit", 8},  {"Stairs", 9},  {"System", 13},  {"walk", 12},
        {"", 12},        {"Talk ", 12},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.kind, MouseCursorManager::CursorKindFromName(row.name));
    }
}

TEST_F(MouseCursorManagerTest, TheTablesRowsAreTheKindsInRowOrderAndANarrowDisplayTakesItsBrushes)
{
    // The fixture creates the manager without loading it, so the table is not read until OnLoad.
    EXPECT_FALSE(this->cursor->HasCursorRecords());
    this->cursor->OnLoad();
    ASSERT_TRUE(this->cursor->HasCursorRecords());
    // Row 3, for example, must give "cursor3" with the hot spot (0.3, 0.15).
    for (int kind = 0; kind <= 10; kind++)
    {
        SCOPED_TRACE(kind);
        const MouseCursorManager::CursorRecord& record = this->cursor->GetCursorRecord(kind);
        EXPECT_EQ("cursor" + std::to_string(kind), record.brushName.Get());
        EXPECT_FLOAT_EQ(kind / 10.0f, record.offsetX);
        EXPECT_FLOAT_EQ(kind / 20.0f, record.offsetY);
    }
    // A kind one past the last row yields a record with an empty brush name instead of stopping.
    EXPECT_TRUE(this->cursor->GetCursorRecord(11).brushName.IsEmpty());

    Application::VekApp app;
    app.GetDisplayMode().SetWidth(800);
    // The width counts at load time: changing it does nothing to the records until OnLoad runs
    // again, so each change is followed by a load.
    this->cursor->OnLoad();
    EXPECT_EQ(std::string("small3"), this->cursor->GetCursorRecord(3).brushName.Get());
    app.GetDisplayMode().SetWidth(1024);
    this->cursor->OnLoad();
    EXPECT_EQ(std::string("cursor3"), this->cursor->GetCursorRecord(3).brushName.Get());
}

TEST_F(MouseCursorManagerTest, EachKindSetsTheGraphicsServersCursorVisibility)
{
    this->gameServer->AttachManager(this->cursor);
    this->cursor->OnLoad();
    struct Row
    {
        int kind;
        int visibility;
    };
    // Standard has to stay the last row: the check after the loop sets it once more as the current
    // kind.
    const Row rows[] = {
        {MouseCursorManager::NoCursor, zGfxServer2::None},
        {MouseCursorManager::SystemCursor, zGfxServer2::System},
        {MouseCursorManager::System, zGfxServer2::System},
        {MouseCursorManager::Walk, zGfxServer2::Gui},
        {MouseCursorManager::CombineWithItem, zGfxServer2::Gui},
        {MouseCursorManager::Standard, zGfxServer2::Gui},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.kind);
        // Several rows expect the same visibility, so it is reset each time; otherwise a value
        // left by the row before could pass.
        this->gfx->SetCursorVisibility(zGfxServer2::Custom);
        this->cursor->SetCursor(row.kind);
        EXPECT_EQ(row.kind, this->cursor->GetCursor());
        EXPECT_EQ(row.visibility, this->Visibility());
    }
    // the same kind again changes nothing
    this->gfx->SetCursorVisibility(zGfxServer2::Custom);
    this->cursor->SetCursor(MouseCursorManager::Standard);
    EXPECT_EQ(zGfxServer2::Custom, this->Visibility());

    // leaving: the operating system's cursor, and no records any more
    this->gameServer->RemoveManager(this->cursor);
    // Custom was still set from the step before, so System here comes from the removal.
    EXPECT_EQ(zGfxServer2::System, this->Visibility());
    EXPECT_FALSE(this->cursor->HasCursorRecords());
    // without records a drawn kind shows the operating system's cursor: never no pointer at all
    this->cursor->SetCursor(MouseCursorManager::Look);
    EXPECT_EQ(zGfxServer2::System, this->Visibility());
}

TEST_F(MouseCursorManagerTest, WithAnItemAtTheCursorOnlyStandardAndCombineAreTaken)
{
    this->cursor->SetCursor(MouseCursorManager::Walk);
    this->cursor->SetItemCursor("items/oilcan");
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor()) << "an item switches to Standard";
    this->cursor->SetCursor(MouseCursorManager::Look);
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor());
    // Combine is accepted but stored as another kind, CombineWithItem, so GetCursor does not
    // return what was set.
    this->cursor->SetCursor(MouseCursorManager::Combine);
    EXPECT_EQ(MouseCursorManager::CombineWithItem, this->cursor->GetCursor());
    this->cursor->SetCursor(MouseCursorManager::Standard);
    EXPECT_EQ(MouseCursorManager::Standard, this->cursor->GetCursor());
    // Look was refused above; once the item is cleared the same call is taken.
    this->cursor->ClearItemCursor();
    this->cursor->SetCursor(MouseCursorManager::Look);
    EXPECT_EQ(MouseCursorManager::Look, this->cursor->GetCursor());
}

TEST_F(MouseCursorManagerTest, TheSameItemTwicePutsItBackAndTheLabelShowsOnlyWhileOneIsAtTheCursor)
{
    Ptr<UI::Label> label = UI::Label::Create();
    label->SetVisible(true);
    // No item is at the cursor yet, so handing over a visible label hides it.
    this->cursor->SetItemLabel(label);
    EXPECT_EQ(label.get_unsafe(), this->cursor->GetItemCursorLabel());
    EXPECT_FALSE(label->IsVisible());

    this->cursor->SetItemCursor("items/oilcan");
    EXPECT_TRUE(this->cursor->IsItemCursorActive());
    EXPECT_TRUE(label->IsVisible());
    this->cursor->SetItemCursor("items/key");
    EXPECT_EQ(std::string("items/key"), this->cursor->GetItemCursorName().Get()) << "another item replaces it";
    // Naming the carried item again works as a toggle: the item goes, its name falls back to
    // "notSet" and the label is hidden.
    this->cursor->SetItemCursor("items/key");
    EXPECT_FALSE(this->cursor->IsItemCursorActive());
    EXPECT_EQ(std::string("notSet"), this->cursor->GetItemCursorName().Get());
    EXPECT_FALSE(label->IsVisible());

    // a new label drops the item
    this->cursor->SetItemCursor("items/oilcan");
    // This is the label the manager already holds; the call still drops the item and hides it.
    this->cursor->SetItemCursorLabel(label);
    EXPECT_FALSE(this->cursor->IsItemCursorActive());
    EXPECT_FALSE(label->IsVisible());
    EXPECT_ENGINE_DEATH(this->cursor->SetItemCursorLabel(0), "label");
}
}
