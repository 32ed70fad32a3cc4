// Engine costs that every play frame pays: the frame loop over many scripts, and a tap's ray through 2,000 tiles.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Physics.h"

using namespace tessera;

namespace {

class Spinner : public Cloneable<Spinner, Behaviour> {
public:
    // Moves the tile up by 0.001 a frame, so each script costs a transform read and write as well
    // as the call.
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3{0, 0.001f, 0}); }
};

void BuildGrid(int n, bool withScripts) {
    Engine::Reset();
    GameObject* root = GameObject::Create("Root");
    for (int i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("Tile", &root->transform());
        // Fills 20 along x, then 20 along z, then the next layer up: tile 1210 sits at x 8.0, y
        // 2.4, z 0. The step equals the box size, so neighbours touch.
        g->transform().SetLocalPosition({float(i % 20) * 0.8f, float(i / 400) * 0.8f, float((i / 20) % 20) * 0.8f});
        g->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
        if (withScripts) g->AddComponent<Spinner>();
    }
}

void BM_FrameWith2000Scripts(benchmark::State& state) {
    // Built ahead of the loop, which times the frames alone.
    BuildGrid(2000, true);
    for (auto _ : state) Engine::Get().Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith2000Scripts)->Unit(benchmark::kMicrosecond);

void BM_RaycastThrough2000Boxes(benchmark::State& state) {
    BuildGrid(2000, false);
    // Starts in front of the grid, whose lowest z is 0, and leans slightly so it doesn't run along
    // the box faces at x 7.6 and y 2.0.
    Ray ray{{7.6f, 2.0f, -10}, Normalize(Vec3{0.01f, 0.02f, 1})};
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 200));
}
BENCHMARK(BM_RaycastThrough2000Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
