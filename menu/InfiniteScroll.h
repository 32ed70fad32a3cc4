#pragma once
// A recycling list on a scroll view's content: a few item objects are moved from one end to the other as the
// content scrolls, so an endless run of numbered items needs only m_instantateItemCount objects. The left and
// right buttons slide "ScrollContent" by a page.

#include <functional>
#include <list>
#include <vector>

#include "platform/Object.h"
#include "platform/Ui.h"

namespace tessera {

class IInfiniteScrollSetup;

class InfiniteScroll : public Cloneable<InfiniteScroll, Behaviour> {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };
    static constexpr int kMaxItemCount = 30;

    Ref<RectTransform> m_ItemBase;
    int m_instantateItemCount = 9;
    Direction direction = Direction::Vertical;
    // Fired with (item number, item object) whenever an object is placed at a new number.
    std::vector<std::function<void(int, GameObject*)>> onUpdateItem;
    std::list<Ref<RectTransform>> m_itemList;
    float m_diffPreFramePosiiton = 0;
    int m_currentItemNo = 0;
    float m_itemScale = -1;
    float ShiftValue = 0;
    float ShiftValue1 = 0;
    Ref<GameObject> ScrollContentObj;
    Vec3 ScrollContentPos{};
    float ScrollContentPageX = 280;
    Vec3 ScrollContentOrg{};

    void Start() override;
    void Update() override;

    void OnButtonLeft();
    void OnButtonRight();

    // Item size along the axis, measured from the template once.
    float ItemScale();
    // The content position along the axis: anchored x, or minus anchored y when vertical.
    float AnchoredPosition() const;

    // The two parts of a frame tick, in this order.
    void ShiftStep();
    void Recycle();

    // The enclosing scroll view, or null.
    ScrollRect* FindScrollRect() const;
    // Local position of a scene object; for an interface object its anchored x and y with the local z.
    static Vec3 LocalPositionOf(GameObject* g);
    static void SetLocalPositionOf(GameObject* g, Vec3 p);

private:
    void StartShift(float step, int pageOffset);
    void Place(RectTransform* item, int itemNo);
    void FireUpdate(int itemNo, GameObject* obj);
    std::vector<IInfiniteScrollSetup*> setups_;
};

}  // namespace tessera
