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
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "play/BoardLink.h"
#include "play/PlayScript.h"
#include "play/ScreenPlace.h"
#include "settings/Progress.h"

namespace tessera {

AutoPlayer::Outcome AutoPlayer::Result;

void AutoPlayer::ResetStatics() {
    Result = Outcome{};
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

void AutoPlayer::Tap(Vec2 at) {
    Input::PointerMove(at.x, at.y);
    Input::PointerDown(at.x, at.y);
    pressPos_ = at;
    releasePending_ = true;
    releaseAt_ = Time::time() + PressLength;
}

bool AutoPlayer::Visible(const PlayScript& play, const SeenTile& t, Vec2& screen) const {
    Camera* cam = play._camPlayer.get();
    if (!cam) return false;
    Vec3 s = cam->WorldToScreenPoint(t.obj->transform().position());
    if (s.z <= 0) return false;
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    if (s.x < 2 || s.y < 2 || s.x > w - 2 || s.y > h - 2) return false;
    if (!(s.y < play.PanelLimitPos.y - 2)) return false;
    // Some other tile may stand in front of it.
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), hit, play._fDistance)) return false;
    if (hit.gameObject() != t.obj) return false;
    screen = {s.x, s.y};
    return true;
}

void AutoPlayer::Drag() {
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    dragPos_ = {w * 0.3f, h * 0.35f};
    Input::PointerMove(dragPos_.x, dragPos_.y);
    Input::PointerDown(dragPos_.x, dragPos_.y);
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
            dragPos_.x += 12;
            Input::PointerMove(dragPos_.x, dragPos_.y);
        }
        if (dragFrames_-- == 0) {
            Input::PointerUp(dragPos_.x, dragPos_.y);
            nextAction_ = now + TapGap;
        }
        return;
    }
    if (releasePending_) {
        if (now >= releaseAt_) {
            Input::PointerUp(pressPos_.x, pressPos_.y);
            releasePending_ = false;
            nextAction_ = now + TapGap;
        }
        return;
    }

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
                ++Hints;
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
    for (SeenTile& t : tiles) {
        if (t.shape != current) continue;
        bool blockedZ = occ(t.x, t.y, t.z - 1) && occ(t.x, t.y, t.z + 1);
        bool blockedX = occ(t.x - 1, t.y, t.z) && occ(t.x + 1, t.y, t.z);
        if (blockedZ || blockedX) continue;
        if (Visible(play, t, t.screen)) freeByFace[t.face].push_back(t);
    }
    for (auto& [face, list] : freeByFace) {
        if (list.size() < 2) continue;
        cardsBefore_ = MakeCube::CardAmount;
        secondPick_ = list[1].obj;
        Tap(list[0].screen);
        return true;
    }
    return false;
}

}  // namespace tessera
