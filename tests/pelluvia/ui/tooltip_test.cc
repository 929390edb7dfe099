// Tooltip checks that need no drawing, on "ysGui" nodes made in the kernel (no device); what
// tooltips show and how they fade is the GL test's.
#include <gtest/gtest.h>

#include "support/enginedeath.h"
#include "support/testenv.h"
#include "ui/advancedtooltip.h"
#include "uifixture.h"

namespace
{
class TooltipTest : public uitest::ControlTest
{
};
}

TEST_F(TooltipTest, AnAdvancedTooltipTakesNoNullElement)
{
    zTransformNode* node = this->NewNode(this->frameNode, "tip", "AdvancedTooltip", vector3(0.0f, 0.0f, 0.0f),
                                         vector3(0.0f, 0.0f, 0.0f), vector3(0.2f, 0.05f, 0.01f));
    node->SetBoolAttr("ysGuiShowBackground", false);
    this->Build();
    auto* t = this->Child<UI::AdvancedTooltip>("tip");
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(t, this->ui->GetToolTipElement());
    EXPECT_ENGINE_DEATH(t->AddElement(nullptr, vector2(0.0f, 0.0f), 0), testenv::EscapeRegex("e"));
}
