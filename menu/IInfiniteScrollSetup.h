#pragma once
// Set-up scripts of a recycling list: told when the list has made its items and whenever an item object is
// placed at a new item number.

namespace tessera {

class GameObject;

class IInfiniteScrollSetup {
public:
    virtual ~IInfiniteScrollSetup() = default;
    virtual void OnPostSetupItems() = 0;
    virtual void OnUpdateItem(int itemCount, GameObject* obj) = 0;
};

}  // namespace tessera
