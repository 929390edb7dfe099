/*
 * Turns the type name on a GUI node into a new element object. A fixed table maps the name to a
 * registered class name, and the foundation factory creates the object from that. HasElementType
 * and CreateElement share the same lookup, so a name that passes the first is found by the second.
 * The manager is a singleton that its constructor and destructor set and clear. CreateElement
 * neither sets a node nor runs OnCreate; both are left to the caller.
 */
#include "ui/factorymanager.h"

#include "foundation/factory.h"
#include "kernel/zlog.h"
#include "ui/advancedtooltip.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/checkbutton.h"
#include "ui/checkbuttongroup.h"
#include "ui/directoryframe.h"
#include "ui/directorylister.h"
#include "ui/dropdownlist.h"
#include "ui/dynamiclabel.h"
#include "ui/element.h"
#include "ui/frame.h"
#include "ui/gridframe.h"
#include "ui/icon.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/overheadtextlabel.h"
#include "ui/progressbar.h"
#include "ui/slider.h"
#include "ui/tab.h"
#include "ui/tablayout.h"
#include "ui/textbutton.h"
#include "ui/textentry.h"
#include "ui/textlabel.h"
#include "ui/textview.h"
#include "ui/tiledlabel.h"
#include "ui/tooltip.h"

FOUNDATION_IMPLEMENT_CLASS(UI::FactoryManager, "UI::FactoryManager", Foundation::RefCounted);

namespace UI
{
FactoryManager* FactoryManager::Singleton = 0;

namespace
{
// Several type names may share one class: "VSlider", "HSlider" and "Slider" all give "UI::Slider".
struct ElementType
{
    const char* typeName;   // the value of "ysGuiType"
    const char* className;  // the registered class
};

// In the order the names are compared.
const ElementType ElementTypes[] = {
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
    // the name a clone asks for: its class name without the namespace
    {"Slider", "UI::Slider"},
};
}

//------------------------------------------------------------------------------
FactoryManager::FactoryManager()
{
    // One manager at a time; a new one may be made once the old one is destroyed.
    z_assert(0 == Singleton);
    Singleton = this;
}

//------------------------------------------------------------------------------
FactoryManager::~FactoryManager()
{
    z_assert(Singleton);
    Singleton = 0;
}

//------------------------------------------------------------------------------
FactoryManager* FactoryManager::Instance()
{
    // Asserts instead of creating a manager on demand; where none may exist yet, ask HasInstance
    // first.
    z_assert(0 != Singleton);
    return Singleton;
}

//------------------------------------------------------------------------------
bool FactoryManager::HasInstance()
{
    return 0 != Singleton;
}

//------------------------------------------------------------------------------
const char* FactoryManager::FindClassName(const zString& typeName)
{
    // Linear search for the whole name, first match wins: "Tab" passes over "TabLayout" and
    // returns "UI::Tab". The result points to a string literal, so nobody frees it.
    for (const ElementType& row : ElementTypes)
    {
        if (typeName == row.typeName)
        {
            return row.className;
        }
    }
    return 0;
}

//------------------------------------------------------------------------------
bool FactoryManager::HasElementType(const zString& typeName) const
{
    return 0 != FindClassName(typeName);
}

//------------------------------------------------------------------------------
Ptr<Element> FactoryManager::CreateElement(const zString& typeName)
{
    const char* className = FindClassName(typeName);
    if (0 == className)
    {
        // An unknown or empty type name ends here, before the foundation factory is asked.
        FatalError("Invalid UI element type: '%s'!", typeName.Get());
        return 0;
    }
    Ptr<Foundation::RefCounted> object = Foundation::Factory::Instance()->Create(zString(className));
    // The table only holds strings, so this catches a row whose class is no Element before the
    // unchecked cast below.
    z_assert(object->IsA(Element::RTTI));
    // The returned pointer takes its own reference before the local one lets go, so the new
    // element survives the return.
    return static_cast<Element*>(object.get());
}
}
