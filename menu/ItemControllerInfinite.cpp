#include "menu/ItemControllerInfinite.h"

#include "menu/InfiniteScroll.h"
#include "menu/Item.h"

namespace tessera {

void ItemControllerInfinite::OnPostSetupItems() {
    auto* scroll = gameObject()->GetComponent<InfiniteScroll>();
    if (!scroll) return;
    Ref<ItemControllerInfinite> self(this);
    scroll->onUpdateItem.push_back([self](int n, GameObject* obj) {
        if (ItemControllerInfinite* c = self.get()) c->OnUpdateItem(n, obj);
    });
    // The list is endless both ways, so the view must not pull the content back.
    if (ScrollRect* view = scroll->FindScrollRect()) view->movementType = ScrollRect::MovementType::Unrestricted;
}

void ItemControllerInfinite::OnUpdateItem(int itemCount, GameObject* obj) {
    if (!obj) return;
    if (auto* item = obj->GetComponent<Item>()) item->UpdateItem(itemCount);
}

}  // namespace tessera
