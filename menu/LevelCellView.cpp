/*
 * Builds a small model of a level from its shape cells, scaled to fit a fixed size, with a number
 * label below it. Messages from the wall arrive in HandleMessage and lead to ShowLevel or
 * RemoveCube; ShowLevel clears the cell first, so it holds one model at a time. The camera's view
 * rectangle is handled separately in LateUpdate.
 */
#include "menu/LevelCellView.h"

#include <algorithm>
#include <climits>
#include <string>

#include "menu/LevelShapePreview.h"
#include "menu/MenuScript.h"
#include "menu/OlderScreens.h"
#include "platform/Device.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"
#include "state/GameState.h"

namespace tessera {

void LevelCellView::ShowLevel(int theme, int level) {
    // Must come before the Shown fields are set, since RemoveCube puts ShownLevel back to -1.
    RemoveCube();
    ShownTheme = theme;
    ShownLevel = level < 0 ? -1 : level;
    if (level < 0) return;
    int played = OlderScreens::PlayableLevel(theme, level);
    std::string error;
    std::vector<LevelShapePreview::Cell> cells = LevelShapePreview::Load(OlderScreens::PlayTheme(theme), played, error);
    Game().boardErrors += error;

    GameObject* model = GameObject::Create("CellModel" + gameObject()->name);
    model->transform().SetLocalPosition(ModelCenter);
    Model = model;
    if (const GameObject* label = Resources::LoadPrefab(kLabelTemplate)) {
        // With ModelSize 3 the label stands 1.86 below the centre, while the model's layout
        // reaches at most 1.5 down.
        GameObject* l = Instantiate(label, ModelCenter + Vec3{0, -0.62f * ModelSize, 0}, Quat::Identity());
        l->transform().SetParent(&model->transform(), true);
        if (auto* text = l->GetComponent<TextMesh>()) text->text = std::to_string((long long)level + 1);
    }
    const GameObject* cube = Resources::LoadPrefab(kCubeTemplate);
    // The label is already in place here, so a level without cells still shows its number. Leaving
    // now also keeps the INT_MAX and INT_MIN start values out of the layout below.
    if (!cube || cells.empty()) return;

    int lo[3] = {INT_MAX, INT_MAX, INT_MAX}, hi[3] = {INT_MIN, INT_MIN, INT_MIN};
    for (auto& c : cells) {
        const int v[3] = {c.x, c.y, c.z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    }
    float extent = 1;
    // The longest side decides the scale for all three axes, which keeps the proportions. Cells
    // from 0 to 3 in x give an extent of 4 and, with ModelSize 3, a pitch of 0.75; mid.x is 1.5,
    // so the tile centres run from -1.125 to 1.125. The difference is taken in long long because
    // far apart cells could overflow int.
    for (int k = 0; k < 3; ++k) extent = std::max(extent, float((long long)hi[k] - lo[k] + 1));
    float pitch = ModelSize / extent;
    // The model's middle sits on ModelCenter, its base level with the middle of the tallest layer.
    Vec3 mid{(float(lo[0]) + float(hi[0])) / 2, (float(lo[1]) + float(hi[1])) / 2, (float(lo[2]) + float(hi[2])) / 2};
    GameObject* group = GameObject::Create("Cubes", &model->transform());
    group->transform().SetLocalScale({pitch, pitch, pitch});
    for (auto& c : cells) {
        GameObject* tile = Instantiate(cube);
        if (!tile) break;
        tile->transform().SetParent(&group->transform(), false);
        // Positions are in whole cells around the middle; the group's scale turns one cell into
        // one pitch.
        tile->transform().SetLocalPosition({float(c.x) - mid.x, float(c.y) - mid.y, float(c.z) - mid.z});
    }
}

void LevelCellView::RemoveCube() {
    if (GameObject* m = Model.get()) Destroy(m);
    // Dropping the reference at once makes TileCount return 0 whenever Destroy takes effect. On an
    // empty cell the whole call changes nothing but ShownLevel.
    Model.reset();
    ShownLevel = -1;
}

int LevelCellView::TileCount() const {
    GameObject* m = Model.get();
    if (!m) return 0;
    Transform* group = m->transform().Find("Cubes");
    return group ? group->childCount() : 0;
}

void LevelCellView::FitView() {
    Camera* main = Camera::main();
    auto* cam = gameObject()->GetComponent<Camera>();
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    if (!main || !cam || w <= 0 || h <= 0) return;
    // Two opposite corners of the box are projected to pixels and divided by the screen size, as
    // the rectangle is in fractions. On a 1000 by 2000 screen, corners (250, 500) and (750, 1000)
    // give x 0.25, y 0.25, width 0.5, height 0.25.
    Vec3 a = main->WorldToScreenPoint({ViewCenter.x - ViewHalfSize.x, ViewCenter.y - ViewHalfSize.y, 0});
    Vec3 b = main->WorldToScreenPoint({ViewCenter.x + ViewHalfSize.x, ViewCenter.y + ViewHalfSize.y, 0});
    cam->rect = Rect(a.x / w, a.y / h, (b.x - a.x) / w, (b.y - a.y) / h);
}

void LevelCellView::LateUpdate() {
    if (FitToMainView) FitView();
}

void LevelCellView::OnCreateLevelMsg(const MessageArg& arg) {
    ShowLevel(Game().choice.theme, ArgInt(arg));
}

void LevelCellView::OnCreateLevelRandomMsg(const MessageArg& arg) {
    ShowLevel(0, ArgInt(arg));
}

void LevelCellView::OnRemoveCubeMsg(const MessageArg&) {
    RemoveCube();
}

bool LevelCellView::HandleMessage(std::string_view name, const MessageArg& arg) {
    static const MessageEntry<LevelCellView> kTable[] = {{"CreateLevel", &LevelCellView::OnCreateLevelMsg},
                                                         {"CreateLevelRandom", &LevelCellView::OnCreateLevelRandomMsg},
                                                         {"RemoveCube", &LevelCellView::OnRemoveCubeMsg}};
    return DispatchMessage(this, kTable, name, arg);
}

}  // namespace tessera
