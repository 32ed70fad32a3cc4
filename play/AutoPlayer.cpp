#include "play/AutoPlayer.h"

#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "play/BoardLink.h"
#include "play/PlayScript.h"
#include "play/ScreenPlace.h"
#include "settings/Progress.h"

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

// "MJ:" shape ":" index ":" face ":" x ":" y ":" z, as every tile is named.
bool ParseTile(const std::string& name, int out[6]) {
    if (name.rfind("MJ:", 0) != 0) return false;
    size_t pos = 3;
    for (int i = 0; i < 6; ++i) {
        size_t end = name.find(':', pos);
        std::string part = name.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (part.empty() || part.size() > 6) return false;
        int v = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        out[i] = v;
        if (i < 5 && end == std::string::npos) return false;
        pos = end + 1;
    }
    return true;
}

void CollectTiles(GameObject* g, std::vector<GameObject*>& out) {
    if (!g->activeSelf()) return;
    if (g->name.size() > 3 && g->name[0] == 'M' && g->name[1] == 'J' && g->name[2] == ':') out.push_back(g);
    for (int i = 0; i < g->transform().childCount(); ++i) CollectTiles(g->transform().GetChild(i)->gameObject(), out);
}

// The hint look is what a player sees of a hint: the face picture drawn in the hint material.
bool Hinted(const GameObject* g) {
    const auto* r = g->GetComponent<MeshRenderer>();
    if (!r || r->materials.empty() || !r->materials[0]) return false;
    return r->materials[0]->name.rfind("Cells/Materials/Hint/", 0) == 0;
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

bool AutoPlayer::Visible(const PlayScript& play, const SeenTile& t, Vec2& screen) const {
    Camera* cam = play._camPlayer.get();
    if (!cam) return false;
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    const Transform& tr = t.obj->transform();
    // The middle first, then points towards the corners: a tile half behind another can still be touched.
    const float k = 0.28f;
    const Vec3 offsets[9] = {{0, 0, 0}, {k, k, -k}, {-k, k, -k}, {k, -k, -k}, {-k, -k, -k},
                             {k, k, k}, {-k, k, k}, {k, -k, k},  {-k, -k, k}};
    for (const Vec3& o : offsets) {
        Vec3 aim = cam->WorldToScreenPoint(tr.TransformPoint(o));
        if (aim.z <= 0) continue;
        // The ray is checked where the pointer will really land.
        Vec2 s = Pointer ? Pointer->Landing({aim.x, aim.y}) : Vec2{aim.x, aim.y};
        if (s.x < 2 || s.y < 2 || s.x > w - 2 || s.y > h - 2) continue;
        if (!(s.y < play.PanelLimitPos.y - 2)) continue;
        RaycastHit hit;
        if (!Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), hit, play._fDistance)) continue;
        if (hit.gameObject() != t.obj) continue;
        screen = {s.x, s.y};
        return true;
    }
    return false;
}

void AutoPlayer::Drag() {
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    // Look from somewhere else: a turn and a tilt of varying size, from the shared (seeded) generator.
    dragStep_ = {Random::Range(-14.0f, 14.0f), Random::Range(-9.0f, 9.0f)};
    ++drags_;
    dragPos_ = {w * 0.5f - dragStep_.x * 13, h * 0.35f - dragStep_.y * 13};
    MoveTo(dragPos_);
    PressAt(dragPos_);
    dragFrames_ = 36;  // the first frames only wait out the press delay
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
                          std::to_string(Progress::SaveSlotNumber()));
        return;
    }
    if (!play) return;

    if (dragFrames_ >= 0) {
        if (dragFrames_ < 26) {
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
            nextAction_ = now + TapGap;
        }
        return;
    }

    // A hint counts once the game has taken it, not when the button was pressed.
    if (PlayScript::HintCount < hintSeen_ && hintSeen_ > 0) Hints += hintSeen_ - PlayScript::HintCount;
    hintSeen_ = PlayScript::HintCount;
    if (PlayScript::GameOverType == 2) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "won %s time %.2f pairs %d hints %d", LevelText().c_str(),
                      double(PlayScript::CurrentRunTime), Pairs, Hints);
        Finish(0, buf);
        return;
    }
    if (cardsBefore_ >= 0 && MakeCube::CardAmount < cardsBefore_) {
        Pairs += (cardsBefore_ - MakeCube::CardAmount) / 2;
        cardsBefore_ = -1;
    }
    Camera* cam = play->_camPlayer.get();
    Vec3 camPos = cam ? cam->transform().position() : Vec3{};
    bool settled = Distance(camPos, lastCamPos_) < 0.01f && play->CamOrgDisTime <= 0;
    lastCamPos_ = camPos;
    if (now < nextAction_ || !play->StartRunFlag || PlayScript::GameOverType != 0) return;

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
        if (stuck_ % 3 == 0 && PlayScript::HintCount != 0) {
            Vec2 hintAt = ScreenCentreOf("ButtonHint0");
            if (hintAt.x >= 0) {
                Tap(hintAt);
                return;
            }
        }
        Drag();
    } else {
        stuck_ = 0;
    }
}

bool AutoPlayer::Decide(PlayScript& play) {
    // The second tile of a pair goes next, if it can still be seen.
    if (GameObject* second = secondPick_.get()) {
        secondPick_.reset();
        int f[6];
        SeenTile t;
        Vec2 at;
        if (ParseTile(second->name, f)) {
            t.obj = second;
            if (Visible(play, t, at)) {
                Tap(at);
                return true;
            }
        }
    }
    std::vector<GameObject*> objs;
    for (auto& r : Engine::Get().Roots())
        if (r->Alive() && r->activeSelf()) CollectTiles(r.get(), objs);
    std::vector<SeenTile> tiles;
    std::set<std::tuple<int, int, int>> occupied;
    for (GameObject* g : objs) {
        int f[6];
        if (!ParseTile(g->name, f)) continue;
        tiles.push_back({g, f[0], f[2], f[3], f[4], f[5], {}});
        occupied.insert({f[3], f[4], f[5]});
    }
    if (tiles.empty()) return true;  // nothing left to do but wait for the end
    auto occ = [&](int x, int y, int z) { return occupied.count({x, y, z}) > 0; };
    int current = MakeCube::TouchLocShapeo;

    if (MakeCube::CardSeledAmount == 0) {
        // The current shape is done: touch a tile of another one.
        for (SeenTile& t : tiles)
            if (t.shape != current && Visible(play, t, t.screen)) {
                Tap(t.screen);
                return true;
            }
        return false;
    }
    std::map<int, std::vector<SeenTile>> freeByFace;
    std::vector<SeenTile*> blocked;
    for (SeenTile& t : tiles) {
        if (t.shape != current) continue;
        bool blockedZ = occ(t.x, t.y, t.z - 1) && occ(t.x, t.y, t.z + 1);
        bool blockedX = occ(t.x - 1, t.y, t.z) && occ(t.x + 1, t.y, t.z);
        if (blockedZ || blockedX)
            blocked.push_back(&t);
        else if (Visible(play, t, t.screen))
            freeByFace[t.face].push_back(t);
    }
    for (auto& [face, list] : freeByFace) {
        if (list.size() < 2) continue;
        cardsBefore_ = MakeCube::CardAmount;
        secondPick_ = list[1].obj;
        Tap(list[0].screen);
        return true;
    }
    // Two equal faces side by side go together when the blocked one is open across the pair or on its far side.
    for (SeenTile* b : blocked)
        for (SeenTile& f : freeByFace[b->face]) {
            if (f.y != b->y) continue;
            int dx = f.x - b->x, dz = f.z - b->z;
            bool ok = false;
            if (dz == 0 && (dx == 1 || dx == -1))
                ok = !occ(b->x, b->y, b->z - 1) || !occ(b->x, b->y, b->z + 1) || !occ(b->x - dx, b->y, b->z);
            else if (dx == 0 && (dz == 1 || dz == -1))
                ok = !occ(b->x + 1, b->y, b->z) || !occ(b->x - 1, b->y, b->z) || !occ(b->x, b->y, b->z - dz);
            if (!ok || !Visible(play, *b, b->screen)) continue;
            cardsBefore_ = MakeCube::CardAmount;
            secondPick_ = b->obj;
            Tap(f.screen);
            return true;
        }
    // A hint lights up a pair; take it when both lit tiles can be touched.
    std::vector<SeenTile*> lit;
    for (SeenTile& t : tiles)
        if (t.shape == current && Hinted(t.obj) && Visible(play, t, t.screen)) lit.push_back(&t);
    if (lit.size() == 2) {
        cardsBefore_ = MakeCube::CardAmount;
        secondPick_ = lit[1]->obj;
        Tap(lit[0]->screen);
        return true;
    }
    return false;
}

}  // namespace tessera
