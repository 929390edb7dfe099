// The element factory: every type name a window's resource may carry makes its own class; an
// unknown name stops naming it.
#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/factorymanager.h"
#include "uifixture.h"

namespace
{
class FactoryManagerTest : public uitest::UiTest
{
};
}

// Runs each table row through the factory twice: first the lookup by name, then the creation. The
// elements get no node and no OnCreate, so what is tested is the choice of class alone.
TEST_F(FactoryManagerTest, EveryTypeNameMakesItsClass)
{
    // Two names may share a class: "VSlider" and "HSlider" both make UI::Slider, so the 26 names
    // stand for 25 classes.
    const struct
    {
        const char* type;
        const char* className;
    } rows[] = {
        {"Canvas", "UI::Canvas"},
        {"Button", "UI::Button"},
        {"CheckButton", "UI::CheckButton"},
        {"CheckButtonGroup", "UI::CheckButtonGroup"},
        {"Label", "UI::Label"},
        {"Icon", "UI::Icon"},
        {"TextButton", "UI::TextButton"},
        {"TextLabel", "UI::TextLabel"},
        {"Frame", "UI::Frame"},
        {"List", "UI::List"},
        {"DropDownList", "UI::DropDownList"},
        {"TextView", "UI::TextView"},
        {"DynamicLabel", "UI::DynamicLabel"},
        {"GridFrame", "UI::GridFrame"},
        {"TabLayout", "UI::TabLayout"},
        {"Tab", "UI::Tab"},
        {"Tooltip", "UI::Tooltip"},
        {"AdvancedTooltip", "UI::AdvancedTooltip"},
        {"VSlider", "UI::Slider"},
        {"HSlider", "UI::Slider"},
        {"DirectoryLister", "UI::DirectoryLister"},
        {"DirectoryFrame", "UI::DirectoryFrame"},
        {"TextEntry", "UI::TextEntry"},
        {"TiledLabel", "UI::TiledLabel"},
        {"ProgressBar", "UI::ProgressBar"},
        {"OverHeadTextLabel", "UI::OverHeadTextLabel"},
    };
    // Pins the table's length, so a row lost or added by accident fails until this number is
    // changed too.
    EXPECT_EQ(26u, sizeof(rows) / sizeof(rows[0]));
    for (const auto& row : rows)
    {
        EXPECT_TRUE(UI::FactoryManager::Instance()->HasElementType(row.type)) << row.type;
        Ptr<UI::Element> elem = UI::FactoryManager::Instance()->CreateElement(row.type);
        // An ASSERT, because the next check dereferences elem. It ends the test at once, so the
        // rows after a failing one are not tried.
        ASSERT_TRUE(elem.isvalid()) << row.type;
        // exactly that class, not a class derived from it
        EXPECT_STREQ(row.className, elem->GetRtti()->GetName().Get()) << row.type;
    }
    // the names are compared case-sensitively
    EXPECT_FALSE(UI::FactoryManager::Instance()->HasElementType("progressbar"));
}

TEST_F(FactoryManagerTest, AnUnknownNameStops)
{
    // The message has to quote the rejected name. It goes through EscapeRegex so that its
    // punctuation is matched as plain text.
    EXPECT_ENGINE_DEATH(UI::FactoryManager::Instance()->CreateElement("Gizmo"),
                        testenv::EscapeRegex("Invalid UI element type: 'Gizmo'!"));
}
