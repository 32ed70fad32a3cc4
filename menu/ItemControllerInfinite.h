#pragma once
// Fills the scrolling list's entries: each placement of an item object updates the Item on it.

#include "menu/IInfiniteScrollSetup.h"
#include "platform/Object.h"

namespace tessera {

class ItemControllerInfinite : public Cloneable<ItemControllerInfinite, Behaviour>, public IInfiniteScrollSetup {
public:
    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, GameObject* obj) override;
};

}  // namespace tessera
