/*
 * Shows one numbered entry and forwards its click. Awake binds the parts and looks up the "Player"
 * object; UpdateItem may then run again and again as the entry is reused for other numbers, so it
 * rewrites what depends on the number. A part that was not found is skipped.
 */
#include "menu/Item.h"

#include <cstdio>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {
// |n| without overflow at the smallest int.
unsigned Magnitude(int n) {
    return n < 0 ? 0u - unsigned(n) : unsigned(n);
}

template <class T>
T* PartOf(GameObject* root, const char* name) {
    Transform* t = root->transform().Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

std::string Item::NumberText(int count) {
    long long v = (long long)count + 1;
    // The minus sign is written separately because the width in %02 would count it: -1 must give
    // "-01", not "-1".
    char buf[32];
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
    return buf;
}

std::string Item::IconPath(int count) {
    char buf[16];
    // Ten icons repeat: 0 gives icon001, 9 gives icon010, 10 gives icon001 again, and -1 gives
    // icon002.
    std::snprintf(buf, sizeof buf, "icon%03u", Magnitude(count) % 10 + 1);
    return buf;
}

void Item::Awake() {
    BindParts();
    CubeManager = GameObject::Find("Player");
}

void Item::BindParts() {
    // References copied from the template point into the template; each entry uses its own parts.
    GameObject* self = gameObject();
    uiBackground = self->GetComponent<UiImage>();
    uiText = PartOf<UiText>(self, kTextName);
    uiIcon = PartOf<UiImage>(self, kIconName);
    uiButton = PartOf<UiButton>(self, kButtonName);
}

void Item::UpdateItem(int count) {
    if (UiText* t = uiText.get()) t->text = NumberText(count);
    // Magnitude keeps the index at 0 or 1; a plain -3 % 2 is -1 and would read before the array.
    if (UiImage* bg = uiBackground.get()) bg->color = colors[Magnitude(count) % 2];
    if (UiButton* b = uiButton.get()) {
        if (auto* image = b->gameObject()->GetComponent<UiImage>())
            image->sprite = Resources::LoadSprite(IconPath(count));
        Ref<Item> self(this);
        // Without clearing, a reused entry would also fire the clicks of the numbers it had
        // before.
        b->onClick.clear();
        b->AddListener([self, count] {
            if (Item* item = self.get()) item->myButtonDelegate(count);
        });
    }
}

void Item::myButtonDelegate(int value) {
    Log::Line("myButtonDelegatezzzz = " + std::to_string(value));
    if (GameObject* manager = CubeManager.get()) manager->SendMessage("SelectItem", value);
}

}  // namespace tessera
