#pragma once
//------------------------------------------------------------------------------
//  UI::InventoryUI: what the inventory manager needs of its inventory bar.
//  The bar is given the manager when the manager starts and told to forget
//  it when the manager is deactivated: bar and manager hold each other
//  counted, and ReleaseManager breaks that cycle. Opening, closing, the
//  open test and the item-name refresh are the bar's own.
//
//  Not creatable by name: the manager makes its bar through the bar's
//  Create. Main thread only.
//------------------------------------------------------------------------------
#include "foundation/ptr.h"
#include "ui/window.h"

namespace Managers
{
class VekInventoryManager;
}

namespace UI
{
class InventoryUI : public Window
{
    FOUNDATION_DECLARE_ABSTRACT_CLASS(InventoryUI);

public:
    InventoryUI();
    ~InventoryUI() override;

    void Open() override = 0;
    void Close() override = 0;
    //--- the bar's own slots, after the window's -------------------------------------
    // the bar, not the window below it, answers: the least bar keeps its own state
    virtual bool IsOpen() const = 0;
    // takes the manager's visible item names
    virtual void RefreshItemNames() = 0;

    // held counted until ReleaseManager; fatal for null
    void SetInventoryManager(Managers::VekInventoryManager* p);
    void ReleaseManager();
    // null before the manager is given and after it is released
    Managers::VekInventoryManager* GetInventoryManager() const;

protected:
    Ptr<Managers::VekInventoryManager> inventoryManager;
};
}
