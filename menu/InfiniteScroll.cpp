/*
 * Keeps a short row of item objects under the moving content and renumbers them as it scrolls.
 * Start clones the template, reports each clone to the setup scripts and then lets them subscribe
 * for later moves. Update first advances a running button slide and then recycles, so Recycle sees
 * the position after the slide. m_currentItemNo is the number of the front object in m_itemList,
 * and the list stays in number order behind it.
 */
#include "menu/InfiniteScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/IInfiniteScrollSetup.h"
#include "menu/OlderScreens.h"
#include "platform/Log.h"

namespace tessera {

namespace {
// A long jump of the content catches up over several ticks instead of holding one tick forever.
constexpr int kMaxMovesPerTick = 4 * InfiniteScroll::kMaxItemCount;
}  // namespace

Vec3 InfiniteScroll::LocalPositionOf(GameObject* g) {
    Vec3 p = g->transform().localPosition();
    if (auto* rt = g->GetComponent<RectTransform>()) return {rt->anchoredPosition.x, rt->anchoredPosition.y, p.z};
    return p;
}

void InfiniteScroll::SetLocalPositionOf(GameObject* g, Vec3 p) {
    if (auto* rt = g->GetComponent<RectTransform>()) {
        // x and y go through anchoredPosition alone. The local position is read back afterwards
        // and only its z replaced, so this write does not bring in an x or y of its own.
        rt->anchoredPosition = {p.x, p.y};
        Vec3 local = g->transform().localPosition();
        local.z = p.z;
        g->transform().SetLocalPosition(local);
        return;
    }
    g->transform().SetLocalPosition(p);
}

float InfiniteScroll::ItemScale() {
    // -1 means not measured yet. The size is kept after the first measurement, so a later change
    // of the template or of direction goes unnoticed. Without a template it stays -1, which makes
    // Recycle return early.
    if (m_itemScale == -1 && m_ItemBase)
        m_itemScale = direction == Direction::Horizontal ? m_ItemBase->sizeDelta.x : m_ItemBase->sizeDelta.y;
    return m_itemScale;
}

float InfiniteScroll::AnchoredPosition() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return 0;
    // Scrolling forward lowers this value on both axes: content moved left has a falling x,
    // content moved up a rising y. Recycle can then use one set of comparisons.
    return direction == Direction::Horizontal ? rt->anchoredPosition.x : -rt->anchoredPosition.y;
}

ScrollRect* InfiniteScroll::FindScrollRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<ScrollRect>()) return s;
    return nullptr;
}

void InfiniteScroll::Place(RectTransform* item, int itemNo) {
    float s = ItemScale();
    item->anchoredPosition =
        direction == Direction::Horizontal ? Vec2{s * float(itemNo), 0} : Vec2{0, -s * float(itemNo)};
}

void InfiniteScroll::FireUpdate(int itemNo, GameObject* obj) {
    // Iterating over the copy keeps the loop valid while onUpdateItem grows. A handler added
    // during the call first hears of the next placement.
    auto handlers = onUpdateItem;  // a handler may subscribe more
    for (auto& f : handlers)
        if (f) f(itemNo, obj);
}

void InfiniteScroll::Start() {
    setups_.clear();
    for (auto& c : gameObject()->Components())
        if (auto* s = dynamic_cast<IInfiniteScrollSetup*>(c.get()); s && c->Alive()) setups_.push_back(s);

    if (ScrollRect* scroll = FindScrollRect()) {
        scroll->horizontal = direction == Direction::Horizontal;
        scroll->vertical = direction == Direction::Vertical;
        scroll->content = gameObject();
    }

    if (m_ItemBase) {
        m_ItemBase->gameObject()->SetActive(false);
        // Clamped to 0..kMaxItemCount: -5 gives no items, 50 gives 30.
        int n = m_instantateItemCount < 0
                    ? 0
                    : (m_instantateItemCount > kMaxItemCount ? kMaxItemCount : m_instantateItemCount);
        for (int i = 0; i < n; ++i) {
            GameObject* item = Instantiate(m_ItemBase->gameObject());
            if (!item) break;
            item->transform().SetParent(&transform(), false);
            item->name = std::to_string(i);
            auto* rt = item->GetComponent<RectTransform>();
            Place(rt, i);
            m_itemList.push_back(rt);
            item->SetActive(true);
            // The first placement is reported straight to the setup scripts and not through
            // onUpdateItem. A script that subscribes in OnPostSetupItems therefore hears of each
            // new item once.
            for (auto* s : setups_) s->OnUpdateItem(i, item);
        }
    } else {
        Log::Line("InfiniteScroll: no item template");
    }

    for (auto* s : setups_) s->OnPostSetupItems();

    ScrollContentObj = GameObject::Find("ScrollContent");
    if (GameObject* content = ScrollContentObj.get()) {
        ScrollContentOrg = LocalPositionOf(content);
        ScrollContentOrg.x = 140;
        Log::Line("ScrollContentOrg " + OlderScreens::VecText(ScrollContentOrg));
    }
}

void InfiniteScroll::Update() {
    ShiftStep();
    Recycle();
}

void InfiniteScroll::Recycle() {
    float s = ItemScale();
    if (!(s > 0)) return;  // no template measured: nothing to lay out
    const int n = int(m_itemList.size());
    float p = AnchoredPosition();
    int moves = 0;
    // The reference position and the item number move together, one item size per pass. With 9
    // items and m_currentItemNo 0, a pass takes number 0 from the front, places it as number 9 at
    // the back and leaves number 1 in front. The moves budget is shared with the loop below.
    while (p - m_diffPreFramePosiiton < -2 * s && moves++ < kMaxMovesPerTick) {
        m_diffPreFramePosiiton -= s;
        if (n > 0) {
            Ref<RectTransform> item = m_itemList.front();
            m_itemList.pop_front();
            m_itemList.push_back(item);
            if (RectTransform* rt = item.get()) {
                Place(rt, m_currentItemNo + n);
                FireUpdate(m_currentItemNo + n, rt->gameObject());
            }
        }
        ++m_currentItemNo;
    }
    // Here the number is lowered before placing: from m_currentItemNo 0 the back object becomes
    // number -1. Handlers must accept negative numbers.
    while (p - m_diffPreFramePosiiton > -2 * s && moves++ < kMaxMovesPerTick) {
        m_diffPreFramePosiiton += s;
        --m_currentItemNo;
        if (n > 0) {
            Ref<RectTransform> item = m_itemList.back();
            m_itemList.pop_back();
            m_itemList.push_front(item);
            if (RectTransform* rt = item.get()) {
                Place(rt, m_currentItemNo);
                FireUpdate(m_currentItemNo, rt->gameObject());
            }
        }
    }
}

void InfiniteScroll::StartShift(float step, int pageOffset) {
    ShiftValue = step;
    ShiftValue1 = 0;
    GameObject* content = ScrollContentObj.get();
    if (!content) return;
    Vec3 pos = LocalPositionOf(content);
    float w = ScrollContentPageX;
    // Adding 0.45 of a page away from zero before the truncating division picks the page the
    // content mostly covers. With a page of 280, x = 160 gives 286 / 280 = 1, so the right button
    // aims at 560; x = 100 gives 226 / 280 = 0 and aims at 280.
    float a = pos.x > 0 ? pos.x + 0.45f * w : pos.x - 0.45f * w;
    // Integer parts taken within range; the division truncates toward zero.
    auto whole = [](float v) { return std::isfinite(v) ? (long long)(std::clamp(v, -4e18f, 4e18f)) : 0LL; };
    long long page = whole(w);
    long long k = page != 0 ? whole(a) / page : 0;
    ScrollContentPos = {w * float(k + pageOffset), pos.y, pos.z};
}

void InfiniteScroll::OnButtonLeft() {
    StartShift(-45.2f, -1);
}

void InfiniteScroll::OnButtonRight() {
    StartShift(45.2f, 1);
}

void InfiniteScroll::ShiftStep() {
    if (ShiftValue1 >= ScrollContentPageX || (ShiftValue >= -0.2f && ShiftValue <= 0.2f)) return;
    ShiftValue *= 0.95f;
    ShiftValue1 += std::fabs(ShiftValue);
    GameObject* content = ScrollContentObj.get();
    if (!content) return;
    // The step shrinks by 5% per tick, so the sum rarely meets the page width exactly. From 45.2
    // it reaches about 259 after seven ticks and 289 on the eighth; that tick puts the content on
    // the computed target, so rounding does not build up from page to page.
    if (ShiftValue1 > ScrollContentPageX) {
        SetLocalPositionOf(content, ScrollContentPos);
    } else {
        Vec3 pos = LocalPositionOf(content);
        pos.x += ShiftValue;
        SetLocalPositionOf(content, pos);
    }
}

}  // namespace tessera
