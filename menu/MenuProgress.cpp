// The menu's saved-game slots: listing newest first, the panel's entries, and continuing one of them.

#include <cstdint>
#include <utility>

#include "board/SavedGame.h"
#include "menu/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "settings/Progress.h"
#include "state/GameState.h"
#include "state/Texts.h"

namespace tessera {

namespace {
constexpr int kSlotCount = ProgressSlotCount;
constexpr float kEntrySpacing = 140;

// Zero-padded decimal with at least `width` digits; a sign goes in front of the padding.
std::string Digits(int value, size_t width) {
    int64_t v = value;
    bool negative = v < 0;
    std::string s = std::to_string(negative ? -v : v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return negative ? "-" + s : s;
}

// Stored numbers may be anything; the 1-based form must not overflow.
std::string OneBased(int value) {
    return std::to_string(int64_t(value) + 1);
}

void SetChildText(GameObject* parent, const char* child, const std::string& text) {
    Transform* t = parent->transform().Find(child);
    if (!t) return;
    if (auto* label = t->gameObject()->GetComponent<UiText>()) label->text = text;
}

float LocalHeight(const Transform& t) {
    if (auto* rt = t.gameObject()->GetComponent<RectTransform>()) return rt->anchoredPosition.y;
    return t.localPosition.y;
}

void SetLocalPlace(GameObject* g, Vec3 p) {
    g->transform().localPosition = p;
    if (auto* rt = g->GetComponent<RectTransform>()) rt->anchoredPosition = {p.x, p.y};
}
}  // namespace

bool MenuScript::CheckDataMore(int rea1, int rea2) const {
    const int* fields[] = {ProgressDateYY, ProgressDateMM, ProgressDateDD,
                           ProgressTimeHH, ProgressTimeMM, ProgressTimeSS};
    for (const int* f : fields)
        if (f[rea1] != f[rea2]) return f[rea1] > f[rea2];
    return false;
}

void MenuScript::SwapProgress(int a, int b) {
    int* fields[] = {ProgressIdx,    ProgressRegSelThemes, ProgressRegSelLevel, ProgressDateYY, ProgressDateMM,
                     ProgressDateDD, ProgressTimeHH,       ProgressTimeMM,      ProgressTimeSS, ProgressDamaged};
    for (int* f : fields) std::swap(f[a], f[b]);
}

int MenuScript::CheckProgressStatus() {
    int inUse = 0;
    for (int k = 0; k < kSlotCount; ++k) ProgressIdx[k] = k;
    for (int s = 0; s < kSlotCount; ++s) {
        // An empty slot reads with year 0 and no theme or level.
        ProgressSlot slot = Progress::ReadSlotListing(Settings::Store(), s, DefMaxLevel);
        // The same answer as --continue gives: a slot that reads well may still not fit its level's tiles.
        if (slot.InUse() && slot.Damage.empty())
            slot.Damage = SavedBoardMismatch(slot.SelThemes, slot.SelLevel, slot.ProgressVal);
        ProgressDamaged[s] = !slot.Damage.empty();
        if (ProgressDamaged[s]) Log::Line("Slot " + std::to_string(s + 1) + " is damaged: " + slot.Damage);
        ProgressDateYY[s] = slot.DateYY;
        ProgressDateMM[s] = slot.DateMM;
        ProgressDateDD[s] = slot.DateDD;
        ProgressTimeHH[s] = slot.TimeHH;
        ProgressTimeMM[s] = slot.TimeMM;
        ProgressTimeSS[s] = slot.TimeSS;
        ProgressRegSelThemes[s] = slot.SelThemes;
        ProgressRegSelLevel[s] = slot.SelLevel;
        if (slot.InUse()) ++inUse;
    }

    for (int pass = 0; pass < 20; ++pass) {
        bool swapped = false;
        for (int k = 0; k < kSlotCount - 1; ++k)
            if (CheckDataMore(k + 1, k)) {
                SwapProgress(k + 1, k);
                swapped = true;
            }
        if (!swapped) break;
    }

    for (int k = 0; k < kSlotCount; ++k) {
        // Damaged stored numbers show as "?" and "--", never as ten digits spilling out of the entry.
        int theme = ProgressRegSelThemes[k], level = ProgressRegSelLevel[k];
        bool themeOk = theme >= 0 && theme < 4;
        bool levelOk = themeOk && level >= 0 && level < DefMaxLevel[theme];
        bool dateOk = true;
        auto field = [&dateOk](int v, int lo, int hi, size_t width) {
            if (v >= lo && v <= hi) return Digits(v, width);
            dateOk = false;
            return std::string(width, '-');
        };
        ProgressStr0[k] = std::string(Texts::SlotLevel.Get()) + (themeOk ? OneBased(theme) : "?") + "-" +
                          (levelOk ? OneBased(level) : "?");
        ProgressStr1[k] = field(ProgressDateMM[k], 1, 12, 2) + "-" + field(ProgressDateDD[k], 1, 31, 2) + "-" +
                          Digits(ProgressDateYY[k], 4) + "  " + field(ProgressTimeHH[k], 0, 23, 2) + ":" +
                          field(ProgressTimeMM[k], 0, 59, 2) + ":" + field(ProgressTimeSS[k], 0, 59, 2);
        if (ProgressDateYY[k] != 0 && !(themeOk && levelOk && dateOk)) ProgressDamaged[k] = 1;
    }

    Game().choice.newGameSlot = ProgressIdx[kSlotCount - 1];
    Log::Line("MinProgressIdx " + std::to_string(Game().choice.newGameSlot));
    return inUse;
}

void MenuScript::InitProgressMenuObject() {
    Transform* panel = ProgressDialogObject ? ProgressDialogObject->transform().Find("Panel") : nullptr;
    Transform* origin = panel ? panel->Find("PbOrgLoc") : nullptr;
    float y0 = origin ? LocalHeight(*origin) : 0;
    const GameObject* entryTemplate = Resources::LoadPrefab(kProgressTemplate);
    if (!panel || !entryTemplate) {
        Log::Line("InitProgressMenuObject: no panel or entry template");
        return;
    }
    Ref<MenuScript> self(this);
    for (int k = 0; k < PbProgressMax; ++k) {
        if (ProgressDateYY[k] < ProgressFirstYear) continue;
        GameObject* entry = Instantiate(entryTemplate);
        PbProgressObject[k] = entry;
        entry->name = "PbProgress" + std::to_string(k);
        entry->transform().SetParent(panel, false);
        SetLocalPlace(entry, {0, y0 - kEntrySpacing * float(k), 0});
        if (auto* button = entry->GetComponent<UiButton>())
            button->AddListener([self] {
                if (MenuScript* m = self.get()) m->TaskProgressOnClick();
            });
        SetChildText(entry, "NoText", std::to_string(k + 1));
        SetChildText(entry, "LevelText", ProgressStr0[k]);
        // A damaged slot stays listed, so that the player sees it is there, but it cannot be continued.
        SetChildText(entry, "AmountText", ProgressDamaged[k] ? Texts::DamagedSlot.Get() : "");
        SetChildText(entry, "DateText", ProgressStr1[k]);
    }
}

void MenuScript::TaskProgressOnClick() {
    if (KeyBusyTime > 0) return;
    GameObject* selected = EventSystem::currentSelectedGameObject();
    if (!selected) return;
    const std::string& name = selected->name;
    if (name.size() != 11 || name.front() != 'P' || name.back() < '0' || name.back() > '4') return;
    int k = name.back() - '0';
    if (ProgressDamaged[k]) {
        Log::Line("TaskProgressOnClick " + std::to_string(k) + ": slot is damaged");
        return;
    }

    Game().choice.slot = ProgressIdx[k];
    Game().choice.theme = ProgressRegSelThemes[k];
    Game().choice.level = ProgressRegSelLevel[k];
    KeyBusyTime = 2;
    Game().choice.continueSlot = true;
    Log::Line("TaskProgressOnClick " + std::to_string(k) + " slot " + std::to_string(Game().choice.slot));

    static const char* const kScenes[] = {"MainGame0", "MainGame1", "MainGame2"};
    Engine::Get().LoadScene(Game().choice.theme >= 0 && Game().choice.theme <= 2 ? kScenes[Game().choice.theme]
                                                                                 : "MainGame3");
}

}  // namespace tessera
