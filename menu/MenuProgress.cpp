// The menu's saved-game slots: listing newest first, the panel's entries, and continuing one of them.

#include <cstdint>
#include <tuple>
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
    // Widened first because the lowest int has no positive counterpart in int. The sign is not
    // counted in the width: -7 with width 2 gives "-07".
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

// A missing child, or one without a UiText, is passed over, so an entry template may leave out any
// of the labels.
void SetChildText(GameObject* parent, const char* child, const std::string& text) {
    Transform* t = parent->transform().Find(child);
    if (!t) return;
    if (auto* label = t->gameObject()->GetComponent<UiText>()) label->text = text;
}

// For an object with a RectTransform the height is its anchored position, otherwise its local
// position; SetLocalPlace writes both, so the two agree on where an entry lies.
float LocalHeight(const Transform& t) {
    if (auto* rt = t.gameObject()->GetComponent<RectTransform>()) return rt->anchoredPosition.y;
    return t.localPosition().y;
}

void SetLocalPlace(GameObject* g, Vec3 p) {
    g->transform().SetLocalPosition(p);
    if (auto* rt = g->GetComponent<RectTransform>()) rt->anchoredPosition = {p.x, p.y};
}
}  // namespace

// Compares from year down to second, the first difference deciding: 2 January 00:00 is newer than
// 1 January 23:59 of the same year. Equal times are not newer, so the sort never swaps them.
bool MenuScript::SlotRow::NewerThan(const SlotRow& o) const {
    return std::tie(year, month, day, hour, minute, second) >
           std::tie(o.year, o.month, o.day, o.hour, o.minute, o.second);
}

// Fills SlotRows from storage, sorts them newest first, builds their texts and picks the slot for
// a new game. Returns how many slots are in use, damaged ones included. InitProgressMenuObject
// shows these rows, so this has to run before it.
int MenuScript::CheckProgressStatus() {
    int inUse = 0;
    for (int k = 0; k < kSlotCount; ++k) SlotRows[size_t(k)] = {};
    for (int s = 0; s < kSlotCount; ++s) {
        // An empty slot reads with year 0 and no theme or level.
        ProgressSlot slot = Progress::ReadSlotListing(Settings::Store(), s, DefMaxLevel);
        // The same answer as --continue gives: a slot that reads well may still not fit its level's tiles.
        if (slot.InUse() && slot.Damage.empty())
            slot.Damage = SavedBoardMismatch(slot.SelThemes, slot.SelLevel, slot.ProgressVal);
        SlotRow& row = SlotRows[size_t(s)];
        // Sorting moves the rows, so each keeps its storage number; from then on the row index
        // says nothing about the slot.
        row.slot = s;
        row.damaged = !slot.Damage.empty();
        if (row.damaged) Log::Line("Slot " + std::to_string(s + 1) + " is damaged: " + slot.Damage);
        row.year = slot.DateYY;
        row.month = slot.DateMM;
        row.day = slot.DateDD;
        row.hour = slot.TimeHH;
        row.minute = slot.TimeMM;
        row.second = slot.TimeSS;
        row.theme = slot.SelThemes;
        row.level = slot.SelLevel;
        if (slot.InUse()) ++inUse;
    }

    // Neighbours are swapped until a pass changes nothing. Empty slots have year 0, so they end up
    // behind every row with a later year.
    for (int pass = 0; pass < 20; ++pass) {
        bool swapped = false;
        for (int k = 0; k < kSlotCount - 1; ++k)
            if (SlotRows[size_t(k + 1)].NewerThan(SlotRows[size_t(k)])) {
                std::swap(SlotRows[size_t(k + 1)], SlotRows[size_t(k)]);
                swapped = true;
            }
        if (!swapped) break;
    }

    for (int k = 0; k < kSlotCount; ++k) {
        // Damaged stored numbers show as "?" and "--", never as ten digits spilling out of the entry.
        SlotRow& row = SlotRows[size_t(k)];
        int theme = row.theme, level = row.level;
        bool themeOk = theme >= 0 && theme < 4;
        // The theme is tested first because it indexes DefMaxLevel.
        bool levelOk = themeOk && level >= 0 && level < DefMaxLevel[theme];
        bool dateOk = true;
        // Returns the padded number when it is in range; otherwise it returns dashes and clears
        // dateOk. Month 3 gives "03", month 13 gives "--".
        auto field = [&dateOk](int v, int lo, int hi, size_t width) {
            if (v >= lo && v <= hi) return Digits(v, width);
            dateOk = false;
            return std::string(width, '-');
        };
        // Both numbers are shown counting from 1, so theme 1 with level 4 reads "2-5" after the
        // slot text.
        row.levelText = std::string(Texts::SlotLevel.Get()) + (themeOk ? OneBased(theme) : "?") + "-" +
                        (levelOk ? OneBased(level) : "?");
        row.dateText = field(row.month, 1, 12, 2) + "-" + field(row.day, 1, 31, 2) + "-" + Digits(row.year, 4) + "  " +
                       field(row.hour, 0, 23, 2) + ":" + field(row.minute, 0, 59, 2) + ":" +
                       field(row.second, 0, 59, 2);
        // Has to follow the building of dateText, since those calls are what clear dateOk. Year 0
        // is left out because an empty slot has no theme or level and would otherwise be marked
        // damaged.
        if (row.year != 0 && !(themeOk && levelOk && dateOk)) row.damaged = true;
    }

    // After the sort the last row is an empty slot if there is one, otherwise the oldest game, so
    // a new game takes the place the player is likely to miss least.
    Game().choice.newGameSlot = SlotRows[size_t(kSlotCount - 1)].slot;
    Log::Line("MinProgressIdx " + std::to_string(Game().choice.newGameSlot));
    return inUse;
}

// Creates one entry in the dialog's panel for each listed row, named and placed by its row index.
// It does not remove entries made earlier, so a second call would add another set.
void MenuScript::InitProgressMenuObject() {
    Transform* panel = ProgressDialogObject ? ProgressDialogObject->transform().Find("Panel") : nullptr;
    Transform* origin = panel ? panel->Find("PbOrgLoc") : nullptr;
    // Without a PbOrgLoc object the first entry is placed at height 0.
    float y0 = origin ? LocalHeight(*origin) : 0;
    const GameObject* entryTemplate = Resources::LoadPrefab(kProgressTemplate);
    if (!panel || !entryTemplate) {
        Log::Line("InitProgressMenuObject: no panel or entry template");
        return;
    }
    // The listeners hold this reference instead of a bare pointer, so a click that comes after the
    // menu is gone finds null and does nothing.
    Ref<MenuScript> self(this);
    for (int k = 0; k < PbProgressMax; ++k) {
        const SlotRow& row = SlotRows[size_t(k)];
        // The rows are sorted by year, so those left out lie at the end and leave no gap in the
        // list.
        if (row.year < ProgressFirstYear) continue;
        GameObject* entry = Instantiate(entryTemplate);
        // The last digit is the row index, which TaskProgressOnClick reads back from the name;
        // change the two together.
        entry->name = "PbProgress" + std::to_string(k);
        entry->transform().SetParent(panel, false);
        // Set after the parent, because the place is relative to the panel. Entries go downwards:
        // row 2 lies 280 below y0.
        SetLocalPlace(entry, {0, y0 - kEntrySpacing * float(k), 0});
        if (auto* button = entry->GetComponent<UiButton>())
            button->AddListener([self] {
                if (MenuScript* m = self.get()) m->TaskProgressOnClick();
            });
        // This is the place in the sorted list, not the storage slot.
        SetChildText(entry, "NoText", std::to_string(k + 1));
        SetChildText(entry, "LevelText", row.levelText);
        // A damaged slot stays listed, so that the player sees it is there, but it cannot be continued.
        SetChildText(entry, "AmountText", row.damaged ? Texts::DamagedSlot.Get() : "");
        SetChildText(entry, "DateText", row.dateText);
    }
}

// All entries share this handler. It learns which one was clicked from the event system's selected
// object, then copies that row into the shared choice and loads the theme's scene.
void MenuScript::TaskProgressOnClick() {
    if (ButtonWait.Waiting()) return;
    GameObject* selected = EventSystem::currentSelectedGameObject();
    if (!selected) return;
    const std::string& name = selected->name;
    // "PbProgress" has 10 letters, so a valid name is 11 long with its digit; "PbProgress3" gives
    // row 3. Other selected objects are ignored.
    if (name.size() != 11 || name.front() != 'P' || name.back() < '0' || name.back() > '4') return;
    int k = name.back() - '0';
    const SlotRow& row = SlotRows[size_t(k)];
    // Returns before the choice is touched or the wait starts, so another entry can be clicked at
    // once.
    if (row.damaged) {
        Log::Line("TaskProgressOnClick " + std::to_string(k) + ": slot is damaged");
        return;
    }

    Game().choice.slot = row.slot;
    Game().choice.theme = row.theme;
    Game().choice.level = row.level;
    // Keeps a second click from changing the choice while the scene is being opened.
    ButtonWait.Set(2);
    Game().choice.continueSlot = true;
    Log::Line("TaskProgressOnClick " + std::to_string(k) + " slot " + std::to_string(Game().choice.slot));

    static const char* const kScenes[] = {"MainGame0", "MainGame1", "MainGame2"};
    Engine::Get().LoadScene(Game().choice.theme >= 0 && Game().choice.theme <= 2 ? kScenes[Game().choice.theme]
                                                                                 : "MainGame3");
}

}  // namespace tessera
