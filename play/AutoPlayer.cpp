#include "play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "board/MakeCube.h"
#include "board/Rules.h"
#include "board/TileName.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "play/CameraDistanceKeeper.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScript.h"
#include "play/ScreenPlace.h"
#include "settings/Progress.h"
#include "state/GameState.h"

namespace tessera {

AutoPlayer::Outcome AutoPlayer::Result;
AutoPlayer::PointerDevice* AutoPlayer::Pointer = nullptr;

void AutoPlayer::ResetStatics() {
    Result = Outcome{};
    Pointer = nullptr;
}

namespace {
PlayScript* FindPlay() {
    for (auto& r : Engine::Get().Roots())
        if (r->Alive())
            if (auto* p = r->GetComponentInChildren<PlayScript>()) return p;
    return nullptr;
}

void CollectTiles(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeSelf()) return;
    if (TileName::IsTile(g->name)) out.push_back(g);
    for (int i = 0; i < g->transform().childCount(); ++i) CollectTiles(g->transform().GetChild(i)->gameObject(), out);
}

// The hint look is what a player sees of a hint: the face picture drawn in the hint material.
bool Hinted(const GameObject* g) {
    const auto* r = g->GetComponent<MeshRenderer>();
    if (!r || r->materials.empty() || !r->materials[0]) return false;
    return r->materials[0]->name.rfind("Cells/Materials/Hint/", 0) == 0;
}

// The picture on the tile, whatever its look: a reshuffle changes the faces a tile shows but never its name.
std::string ShownFace(const GameObject* g) {
    const auto* r = g->GetComponent<MeshRenderer>();
    if (!r || r->materials.empty() || !r->materials[0]) return {};
    const Material& m = *r->materials[0];
    if (m.texture && !m.texture->path.empty()) return m.texture->path;
    size_t look = m.name.find('/', std::string("Cells/Materials/").size());
    return look == std::string::npos ? m.name : m.name.substr(look + 1);
}

OrbitCameraRig* RigOf(const Camera* cam) {
    for (const Transform* t = &cam->transform(); t; t = t->parent())
        if (auto* rig = t->gameObject()->GetComponent<OrbitCameraRig>()) return rig;
    return nullptr;
}

float WrapAngle(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

Vec2 ScreenCentreOf(const char* name) {
    GameObject* g = GameObject::Find(name);
    if (!g) return {-1, -1};
    Vec3 p = ScreenPositionOf(g);
    return {p.x, p.y};
}
}  // namespace

std::string AutoPlayer::LevelText() const {
    return std::to_string(ThemeShown) + "-" + std::to_string(LevelShown);
}

void AutoPlayer::Start() {
    startTime_ = Time::time();
    nextAction_ = startTime_;
}

void AutoPlayer::Finish(int code, const std::string& line) {
    if (Result.done) return;
    Result = {true, code, line};
    Log::Line("autoplay: " + line);
}

void AutoPlayer::MoveTo(Vec2 at) {
    if (Pointer)
        Pointer->Move(at);
    else
        Input::PointerMove(at.x, at.y);
}

void AutoPlayer::PressAt(Vec2 at) {
    if (Pointer)
        Pointer->Press(at);
    else
        Input::PointerDown(at.x, at.y);
}

void AutoPlayer::ReleaseAt(Vec2 at) {
    if (Pointer)
        Pointer->Release(at);
    else
        Input::PointerUp(at.x, at.y);
}

void AutoPlayer::Tap(Vec2 at) {
    MoveTo(at);
    PressAt(at);
    pressPos_ = at;
    releasePending_ = true;
    releaseAt_ = Time::time() + PressLength;
}

namespace {
// The middle first, then points towards the corners: a tile half behind another can still be touched.
constexpr float kProbe = 0.28f;
const Vec3 kProbeOffsets[9] = {{0, 0, 0},
                               {kProbe, kProbe, -kProbe},
                               {-kProbe, kProbe, -kProbe},
                               {kProbe, -kProbe, -kProbe},
                               {-kProbe, -kProbe, -kProbe},
                               {kProbe, kProbe, kProbe},
                               {-kProbe, kProbe, kProbe},
                               {kProbe, -kProbe, kProbe},
                               {-kProbe, -kProbe, kProbe}};
}  // namespace

bool AutoPlayer::Visible(const PlayScript& play, const SeenTile& t, Vec2& screen) const {
    Camera* cam = play.ViewCamera.get();
    if (!cam) return false;
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    const Transform& tr = t.obj->transform();
    for (const Vec3& o : kProbeOffsets) {
        Vec3 aim = cam->WorldToScreenPoint(tr.TransformPoint(o));
        if (aim.z <= 0) continue;
        // The ray is checked where the pointer will really land.
        Vec2 s = Pointer ? Pointer->Landing({aim.x, aim.y}) : Vec2{aim.x, aim.y};
        if (s.x < 2 || s.y < 2 || s.x > w - 2 || s.y > h - 2) continue;
        if (!(s.y < play.HudEdge.y - 2)) continue;
        RaycastHit hit;
        if (!Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), hit, play.RayLength)) continue;
        if (hit.gameObject() != t.obj) continue;
        screen = {s.x, s.y};
        return true;
    }
    return false;
}

bool AutoPlayer::CurrentView(const PlayScript& play, View& v) const {
    Camera* cam = play.ViewCamera.get();
    if (!cam) return false;
    Vec3 f = cam->transform().rotation() * Vec3{0, 0, 1};
    v.yaw = std::atan2(f.x, f.z) * kRad2Deg;
    v.tilt = std::asin(std::clamp(-f.y, -1.0f, 1.0f)) * kRad2Deg;
    return true;
}

bool AutoPlayer::VisibleFrom(const PlayScript& play, View v, const GameObject* tile) const {
    Camera* cam = play.ViewCamera.get();
    const Transform* pivot = cam ? cam->transform().parent() : nullptr;
    if (!pivot) return false;
    Vec3 centre = pivot->position();
    float dist = Distance(cam->transform().position(), centre);
    Quat rot = Quat::Euler(v.tilt, v.yaw, 0);
    Vec3 eye = centre - (rot * Vec3{0, 0, 1}) * dist;
    float h = float(std::max(1, Device::screenHeight()));
    float aspect = float(Device::screenWidth()) / h;
    float t = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
    // Taps land below the strip and away from the screen's edges.
    float top = std::min(0.9f, (play.HudEdge.y / h) * 2 - 1.08f);
    Quat toLocal = rot.Inverse();
    for (const Vec3& o : kProbeOffsets) {
        Vec3 p = tile->transform().TransformPoint(o);
        Vec3 dir = Normalize(p - eye);
        Vec3 l = toLocal * dir;
        if (l.z <= 0.01f) continue;
        float sx = l.x / l.z / (t * aspect) + cam->lensShift.x, sy = l.y / l.z / t + cam->lensShift.y;
        if (std::fabs(sx) > 0.9f || sy < -0.9f || sy > top) continue;
        RaycastHit hit;
        if (!Physics::Raycast(Ray{eye, dir}, hit, play.RayLength)) continue;
        if (hit.gameObject() == tile) return true;
    }
    return false;
}

bool AutoPlayer::FindView(const PlayScript& play, const GameObject* a, const GameObject* b, View& out) const {
    View now;
    if (!CurrentView(play, now)) return false;
    Camera* cam = play.ViewCamera.get();
    const OrbitCameraRig* rig = RigOf(cam);
    float lo = rig ? -rig->TiltMin : -45, hi = rig ? rig->TiltMax : 75;
    std::vector<View> views;
    for (int k = 0; k < 12; ++k) {
        float yaw = now.yaw + float(k <= 6 ? k : k - 12) * 30.0f;
        for (float tilt : {now.tilt, lo + 3, (lo + hi) * 0.5f, hi - 3})
            views.push_back({yaw, std::clamp(tilt, lo, hi)});
    }
    // The smallest turn first, as a person would try.
    std::stable_sort(views.begin(), views.end(), [&](const View& x, const View& y) {
        return std::fabs(WrapAngle(x.yaw - now.yaw)) + std::fabs(x.tilt - now.tilt) <
               std::fabs(WrapAngle(y.yaw - now.yaw)) + std::fabs(y.tilt - now.tilt);
    });
    for (const View& v : views)
        if (VisibleFrom(play, v, a) && VisibleFrom(play, v, b)) {
            out = v;
            return true;
        }
    return false;
}

void AutoPlayer::Drag() {
    // Look from somewhere else: a turn and a tilt of varying size, from the shared (seeded) generator.
    ++drags_;
    if (!TurnBy(Random::Range(-60.0f, 60.0f), Random::Range(-25.0f, 25.0f))) TurnBy(45, 0);
}

bool AutoPlayer::TurnBy(float yaw, float tilt) {
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    PlayScript* play = nullptr;
    for (auto& r : Engine::Get().Roots())
        if (r->Alive() && (play = r->GetComponentInChildren<PlayScript>())) break;
    Camera* cam = play ? play->ViewCamera.get() : nullptr;
    const OrbitCameraRig* rig = cam ? RigOf(cam) : nullptr;
    float turnSpeed = rig ? rig->TurnSpeed : 1.5f;
    float axis = Engine::Get().input().axisScale;
    if (axis <= 0 || turnSpeed <= 0) return false;
    // A drag to the right turns the view one way, upwards tilts it lower; pixels per degree from the input's scale.
    float px = yaw / (axis * turnSpeed);
    float py = -tilt / (axis * 0.85f * turnSpeed);
    // The whole drag stays on the play area, below the strip.
    float limit = play ? std::min(play->HudEdge.y, h) : h;
    px = std::clamp(px, -0.8f * w, 0.8f * w);
    py = std::clamp(py, -0.7f * limit, 0.7f * limit);
    float longest = std::max(std::fabs(px), std::fabs(py));
    // Each step must be large enough to count as a drag and small enough not to be taken for a jump.
    if (longest < 12) return false;
    int steps = std::clamp(int(std::ceil(longest / 45.0f)), 1, std::max(1, int(longest / 12.0f)));
    dragStep_ = {px / float(steps), py / float(steps)};
    dragPos_ = {w * 0.5f - px * 0.5f, limit * 0.5f - py * 0.5f};
    dragMoves_ = steps;
    MoveTo(dragPos_);
    PressAt(dragPos_);
    dragFrames_ = 10 + steps;  // the first frames only wait out the press delay
    return true;
}

bool AutoPlayer::PressButton(const char* name, float wait) {
    Vec2 at = ScreenCentreOf(name);
    if (at.x < 0) return false;
    Tap(at);
    // A button's cool-down also keeps taps on tiles from counting; wait it out.
    releaseWait_ = wait;
    return true;
}

void AutoPlayer::LateUpdate() {
    if (Result.done) return;
    float now = Time::time();
    if (now - startTime_ > TimeLimit) {
        Finish(1, "lost " + LevelText() + " no win after " + std::to_string(int(TimeLimit / 60)) + " minutes");
        return;
    }
    PlayScript* play = FindPlay();
    if (exitPressed_ && !releasePending_) {
        // The exit asks for the next scene only after the board has saved the game.
        if (!play || play->ExitLoadAsked)
            Finish(0, "saved " + LevelText() + " pairs " + std::to_string(Pairs) + " slot " +
                          std::to_string(Progress::SaveSlotNumber(Game().choice.slot, Game().choice.newGameSlot)));
        return;
    }
    if (!play) return;

    if (dragFrames_ >= 0) {
        if (dragFrames_ > 0 && dragFrames_ <= dragMoves_) {
            dragPos_ = dragPos_ + dragStep_;
            MoveTo(dragPos_);
        }
        if (dragFrames_-- == 0) {
            ReleaseAt(dragPos_);
            nextAction_ = now + TapGap;
        }
        return;
    }
    if (releasePending_) {
        if (now >= releaseAt_) {
            ReleaseAt(pressPos_);
            releasePending_ = false;
            nextAction_ = now + std::max(TapGap, releaseWait_);
            releaseWait_ = 0;
        }
        return;
    }

    // A hint counts once the game has taken it, not when the button was pressed.
    if (Game().play.hintsLeft < hintSeen_ && hintSeen_ > 0) Hints += hintSeen_ - Game().play.hintsLeft;
    hintSeen_ = Game().play.hintsLeft;
    if (Game().play.gameOverType == 2) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "won %s time %.2f pairs %d hints %d", LevelText().c_str(),
                      double(Game().play.runTime), Pairs, Hints);
        Finish(0, buf);
        return;
    }
    if (cardsBefore_ >= 0 && Game().board.tilesLeft < cardsBefore_) {
        Pairs += (cardsBefore_ - Game().board.tilesLeft) / 2;
        cardsBefore_ = -1;
    }
    Camera* cam = play->ViewCamera.get();
    Vec3 camPos = cam ? cam->transform().position() : Vec3{};
    bool settled = Distance(camPos, lastCamPos_) < 0.01f && play->DistanceGlideTime <= 0;
    lastCamPos_ = camPos;
    if (now < nextAction_ || !play->PlayStarted || Game().play.gameOverType != 0) return;

    if (StopAfterPairs >= 0 && Pairs >= StopAfterPairs && cardsBefore_ < 0) {
        Vec2 exitAt = ScreenCentreOf("ButtonExit0");
        if (exitAt.x >= 0) {
            Tap(exitAt);
            exitPressed_ = true;
        }
        return;
    }
    if (!settled) return;
    if (!Decide(*play)) {
        ++stuck_;
        // First look again from elsewhere; every third time ask for a hint as well.
        if (stuck_ % 3 == 0 && Game().play.hintsLeft != 0 && PressButton("ButtonHint0", 1.9f)) return;
        // Close up, perspective hides more: now and then look from the other end of the zoom.
        if (stuck_ % 5 == 4 && PressButton("ButtonZoom0", 1.0f)) return;
        Drag();
    } else {
        stuck_ = 0;
    }
}

bool AutoPlayer::Decide(PlayScript& play) {
    // The second tile of a pair goes next, if it can still be seen.
    if (GameObject* second = secondPick_.get()) {
        secondPick_.reset();
        SeenTile t;
        t.obj = second;
        Vec2 at;
        if (TileName::IsTile(second->name) && Visible(play, t, at)) {
            Tap(at);
            return true;
        }
    }
    std::vector<GameObject*> objs;
    for (auto& r : Engine::Get().Roots())
        if (r->Alive() && r->activeSelf()) CollectTiles(r.get(), objs);
    std::vector<SeenTile> tiles;
    std::set<std::tuple<int, int, int>> occupied;
    for (GameObject* g : objs) {
        TileName tile;
        if (!TileName::Parse(g->name, tile)) continue;
        tiles.push_back({g, tile.shape, tile.x, tile.y, tile.z, ShownFace(g), {}});
        occupied.insert({tile.x, tile.y, tile.z});
    }
    if (tiles.empty()) return true;  // nothing left to do but wait for the end
    auto occ = [&](int x, int y, int z) { return occupied.count({x, y, z}) > 0; };
    int current = Game().board.currentShape;

    if (Game().board.tilesLeftInShape == 0) {
        // The current shape is done: touch a tile of another one, from further out if none is in sight.
        for (SeenTile& t : tiles)
            if (t.shape != current && Visible(play, t, t.screen)) {
                Tap(t.screen);
                return true;
            }
        if (Game().camera.closestDistance < 0.75f * play.FarDistance) return PressButton("ButtonZoom0", 1.0f);
        return false;
    }

    // Each tile's visibility is looked up once per decision.
    std::map<const SeenTile*, int> seen;
    auto visible = [&](SeenTile& t) {
        auto it = seen.find(&t);
        if (it == seen.end()) it = seen.emplace(&t, Visible(play, t, t.screen) ? 1 : 0).first;
        return it->second == 1;
    };
    std::map<std::string, std::vector<SeenTile*>> freeByFace;
    std::vector<SeenTile*> blocked;
    for (SeenTile& t : tiles) {
        if (t.shape != current || t.face.empty()) continue;
        if (Rules::FreeTile(occ, t.x, t.y, t.z) != 0)
            blocked.push_back(&t);
        else
            freeByFace[t.face].push_back(&t);
    }
    // Every pair the rules allow: two free tiles of one face, or a free tile and its blocked twin beside it when
    // the blocked one is open across the pair or on its far side.
    std::vector<std::pair<SeenTile*, SeenTile*>> pairs;
    // A hint lights up a pair: that one first.
    std::vector<SeenTile*> lit;
    for (SeenTile& t : tiles)
        if (t.shape == current && Hinted(t.obj)) lit.push_back(&t);
    if (lit.size() == 2) pairs.push_back({lit[0], lit[1]});
    for (auto& [face, list] : freeByFace)
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) pairs.push_back({list[i], list[j]});
    for (SeenTile* b : blocked) {
        auto it = freeByFace.find(b->face);
        if (it == freeByFace.end()) continue;
        for (SeenTile* f : it->second) {
            if (Rules::BesidePartnerAccepts(occ, f->x, f->y, f->z, b->x, b->y, b->z))
                pairs.push_back({f, b});  // the free one first: the blocked one is only taken as its partner
        }
    }
    if (pairs.empty()) return false;

    for (auto& [a, b] : pairs)
        if (visible(*a) && visible(*b)) {
            cardsBefore_ = Game().board.tilesLeft;
            secondPick_ = b->obj;
            turnsForPair_ = 0;
            Tap(a->screen);
            return true;
        }
    // No pair in sight: turn towards a view that shows both tiles of one, the smallest turn first.
    if (turnsForPair_ < 6) {
        View now, goal;
        CurrentView(play, now);
        size_t tried = 0;
        for (auto& [a, b] : pairs) {
            if (++tried > 24) break;
            if (!FindView(play, a->obj, b->obj, goal)) continue;
            ++turnsForPair_;
            if (TurnBy(WrapAngle(goal.yaw - now.yaw), goal.tilt - now.tilt)) return true;
        }
    }
    turnsForPair_ = 0;
    return false;
}

}  // namespace tessera
