// Play by keyboard: the arrow keys move a cursor over the tiles of the current shape that can be picked, Enter
// picks, Tab switches to the next shape, H asks for a hint. The cursor shows only once such a key is used, and goes
// away when the pointer is used.

#include <algorithm>
#include <cmath>

#include "board/MakeCube.h"
#include "board/Rules.h"
#include "board/TileName.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "play/PlayScript.h"
#include "state/GameState.h"

namespace tessera {

namespace {
MakeCube* BoardOf(const Ref<GameObject>& manager) {
    GameObject* g = manager.get();
    return g ? g->GetComponent<MakeCube>() : nullptr;
}
// A tile still standing on the board, read from its name.
bool StandingTile(const MakeCube& board, GameObject* obj, TileName& t) {
    return obj && obj->activeInHierarchy() && TileName::Parse(obj->name, t) && TileName::IsTile(obj->name) &&
           board.Grid().Index(t.x, t.y, t.z) == t.index;
}
}  // namespace

std::vector<GameObject*> PlayScript::CursorTiles() const {
    std::vector<GameObject*> out;
    MakeCube* board = BoardOf(BoardObject);
    if (!board) return out;
    const bool firstPicked = board->PicksHeld() == 1;
    for (int i = 1; i < board->TileSlots(); ++i) {
        GameObject* obj = board->TileObject(i);
        TileName t;
        if (!StandingTile(*board, obj, t) || t.shape != Game().board.touchedShape) continue;
        // Free tiles, and beside the first pick the blocked ones the board would take with it.
        const bool free = board->CheckOneCanbeSelect(t.x, t.y, t.z, 0) == 0;
        const MakeCube::Cell pick = board->FirstPickCell();
        const bool partner = firstPicked && Rules::BesidePartnerAccepts(Rules::OccupiedIn(board->Grid()), pick.x,
                                                                        pick.y, pick.z, t.x, t.y, t.z);
        if (free || partner) out.push_back(obj);
    }
    return out;
}

bool PlayScript::InSight(GameObject* tile) const {
    Camera* cam = ViewCamera.get();
    if (!cam || !tile) return false;
    RaycastHit hit;
    return Physics::Raycast(cam->ScreenPointToRay(CursorScreen(tile)), hit, RayLength) && hit.gameObject() == tile;
}

Vec2 PlayScript::CursorScreen(GameObject* tile) const {
    Camera* cam = ViewCamera.get();
    if (!cam || !tile) return {};
    Vec3 s = cam->WorldToScreenPoint(tile->transform().position());
    return {s.x, s.y};
}

GameObject* PlayScript::CursorNeighbour(GameObject* from, Vec2 dir) const {
    std::vector<GameObject*> tiles = CursorTiles();
    if (tiles.empty()) return nullptr;
    const Vec2 p = CursorScreen(from);
    GameObject* best = nullptr;
    float bestCost = 0;
    // Nearest in the key's direction, a sideways step counting double; past the edge, round to the far side.
    for (GameObject* t : tiles) {
        if (t == from) continue;
        const Vec2 d = CursorScreen(t) - p;
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        if (along <= 2) continue;
        const float cost = along + 2 * across;
        if (!best || cost < bestCost) {
            best = t;
            bestCost = cost;
        }
    }
    if (best) return best;
    for (GameObject* t : tiles) {
        const Vec2 d = CursorScreen(t) - p;
        const float cost = (d.x * dir.x + d.y * dir.y) + 0.5f * std::fabs(d.x * dir.y - d.y * dir.x);
        if (!best || cost < bestCost) {
            best = t;
            bestCost = cost;
        }
    }
    return best;
}

void PlayScript::PlaceCursor() {
    GameObject* c = CursorObject.get();
    GameObject* tile = CursorTile.get();
    if (!c) return;
    if (!CursorShown || !tile) {
        c->SetActive(false);
        return;
    }
    c->SetActive(true);
    Transform& t = tile->transform();
    c->transform().SetPosition(t.position());
    c->transform().SetRotation(t.rotation());
    c->transform().SetLocalScale(t.lossyScale() * 1.16f);
}

void PlayScript::UpdateCursor() {
    if (!CursorShown) return;
    // The cursor's tile went (a pair, another shape): the nearest one that can be picked takes its place.
    std::vector<GameObject*> tiles = CursorTiles();
    if (std::find(tiles.begin(), tiles.end(), CursorTile.get()) == tiles.end()) {
        Vec2 at = CursorTile ? CursorScreen(CursorTile.get()) : CursorHome();
        GameObject* nearest = nullptr;
        float best = 0;
        for (GameObject* t : tiles) {
            Vec2 d = CursorScreen(t) - at;
            // One in sight before one hidden behind others.
            float dd = d.x * d.x + d.y * d.y + (InSight(t) ? 0.0f : 1e8f);
            if (!nearest || dd < best) {
                nearest = t;
                best = dd;
            }
        }
        CursorTile = nearest;
    }
    PlaceCursor();
}

Vec2 PlayScript::CursorHome() const {
    Camera* cam = ViewCamera.get();
    Rect r = cam ? cam->pixelRect() : Rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void PlayScript::CheckCursorKeys() {
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        CursorShown = false;
        PlaceCursor();
        return;
    }
    if (Input::GetKeyDown(Key::H)) OnButtonHint();
    if (Input::GetKeyDown(Key::Tab)) SwitchShapeByKey();

    Vec2 dir{};
    if (Input::GetKeyDown(Key::Left)) dir = {-1, 0};
    if (Input::GetKeyDown(Key::Right)) dir = {1, 0};
    if (Input::GetKeyDown(Key::Up)) dir = {0, 1};
    if (Input::GetKeyDown(Key::Down)) dir = {0, -1};
    const bool pick = Input::GetKeyDown(Key::Return);
    if (dir.x == 0 && dir.y == 0 && !pick) return;
    if (!CursorShown) {
        // The first key only shows the cursor, on the tile nearest the middle of the view.
        CursorShown = true;
        CursorTile = nullptr;
        UpdateCursor();
        return;
    }
    if (dir.x != 0 || dir.y != 0) {
        if (GameObject* next = CursorNeighbour(CursorTile.get(), dir)) CursorTile = next;
        PlaceCursor();
    }
    if (pick && CursorTile && !ButtonWait.Waiting() && !TapWait.Running()) {
        // As a tap on the tile: from far away the camera glides in first.
        if (Game().camera.closestDistance > 0.75f * FarDistance) {
            DistanceGoal = NearDistance;
            DistanceGlideSpeed = 80;
            DistanceGlideTime = 0.3f;
        }
        if (BoardObject) BoardObject->SendMessage("SeledObject", CursorTile->name);
    }
}

void PlayScript::SwitchShapeByKey() {
    MakeCube* board = BoardOf(BoardObject);
    if (!board || ButtonWait.Waiting()) return;
    const int current = Game().board.touchedShape;
    // The next shape by number that still has tiles, round to the first.
    GameObject* next = nullptr;
    GameObject* first = nullptr;
    int nextShape = 0, firstShape = 0;
    for (int i = 1; i < board->TileSlots(); ++i) {
        GameObject* obj = board->TileObject(i);
        TileName t;
        if (!StandingTile(*board, obj, t) || t.shape == current) continue;
        if (t.shape > current && (!next || t.shape < nextShape)) {
            next = obj;
            nextShape = t.shape;
        }
        if (!first || t.shape < firstShape) {
            first = obj;
            firstShape = t.shape;
        }
    }
    GameObject* target = next ? next : first;
    if (!target) return;
    if (Game().play.shapeLocked) {
        Audio::Play(Sound::Refused);
        ShowMessageStart(3, 0, 3);
        return;
    }
    DistanceGoal = NearDistance;
    DistanceGlideSpeed = 80;
    DistanceGlideTime = 0.3f;
    ButtonWait.Set(0.35f);
    if (BoardObject) BoardObject->SendMessage("SeledObject", target->name);
}

}  // namespace tessera
