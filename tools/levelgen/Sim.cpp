/*
 * Estimates how often a shape jams by playing it out with random choices. SimulateShape lists the
 * filled cells once, then for each play deals shuffled faces onto a fresh padded board and removes
 * pairs offered by FindPairs until no tile is left. When no pair is offered, the remaining faces
 * are redistributed over the remaining cells. One generator runs through all plays, so the same
 * shape, play count and seed give the same result.
 */
#include "Sim.h"

#include <utility>
#include <vector>

#include "Rng.h"

namespace levelgen {
namespace {

// Empty cells around x and z let neighbour tests on edge tiles read -1 without a bounds check. Y
// has no padding, so callers must pass a layer from 0 to 15.
constexpr int kPad = 2;
constexpr int kW = Voxels::X + 2 * kPad, kD = Voxels::Z + 2 * kPad;

struct Board {
    std::vector<int> face = std::vector<int>(static_cast<size_t>(kW * Voxels::Y * kD), -1);
    int& At(int x, int y, int z) { return face[static_cast<size_t>((y * kD + z + kPad) * kW + x + kPad)]; }
    bool Occ(int x, int y, int z) { return At(x, y, z) >= 0; }
    // A tile needs an open side on both axes: two filled z neighbours block it even at the end of
    // its x row. Layers above and below play no part.
    bool Free(int x, int y, int z) {
        if (Occ(x, y, z - 1) && Occ(x, y, z + 1)) return false;
        return !(Occ(x - 1, y, z) && Occ(x + 1, y, z));
    }
};

struct Tile {
    int x, y, z;
};

// Every face is dealt an even number of times, so none is left over without a partner. 62 tiles
// give 15 faces four times plus face 15 twice; 138 give 34 faces four times plus face 0 twice
// more. Odd counts and counts above 272 return a list of another length, which the caller has to
// check.
std::vector<int> Deal(int n, Rng& rng) {
    std::vector<int> faces;
    auto add = [&](int face, int times) {
        for (int i = 0; i < times; ++i) faces.push_back(face);
    };
    if (n >= 2 && n <= 60) {
        for (int f = 0; f < n / 2; ++f) add(f, 2);
    } else if (n <= 136) {
        for (int f = 0; f < n / 4; ++f) add(f, 4);
        if (n % 4) add(n / 4, 2);
    } else if (n <= 204) {
        for (int f = 0; f < 34; ++f) add(f, 4);
        for (int f = 0; f < (n - 135) / 2; ++f) add(f, 2);
    } else if (n <= 272) {
        for (int f = 0; f < 34; ++f) add(f, 6);
        for (int f = 0; f < (n - 203) / 2; ++f) add(f, 2);
    }
    for (size_t i = faces.size(); i > 1; --i)
        std::swap(faces[i - 1], faces[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
    return faces;
}

// Pairs the board's pair search would offer: free pairs first, else side-by-side ones.
std::vector<std::pair<int, int>> FindPairs(Board& b, const std::vector<Tile>& tiles, const std::vector<char>& alive) {
    std::vector<int> freeIdx;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (alive[i] && b.Free(tiles[i].x, tiles[i].y, tiles[i].z)) freeIdx.push_back(static_cast<int>(i));
    std::vector<std::pair<int, int>> pairs;
    for (size_t a = 0; a < freeIdx.size(); ++a)
        for (size_t c = a + 1; c < freeIdx.size(); ++c) {
            const Tile &p = tiles[static_cast<size_t>(freeIdx[a])], &q = tiles[static_cast<size_t>(freeIdx[c])];
            if (b.At(p.x, p.y, p.z) == b.At(q.x, q.y, q.z)) pairs.push_back({freeIdx[a], freeIdx[c]});
        }
    if (!pairs.empty()) return pairs;
    // Reached only when no two free tiles match, so the neighbour found here is itself blocked and
    // no pair is listed twice. It needs an open side other than the one facing the free tile: with
    // t at x = 3 and u at x = 4, that is z - 1, z + 1 or x = 5.
    for (int i : freeIdx) {
        const Tile& t = tiles[static_cast<size_t>(i)];
        const int f = b.At(t.x, t.y, t.z);
        for (size_t j = 0; j < tiles.size(); ++j) {
            if (!alive[j] || static_cast<int>(j) == i) continue;
            const Tile& u = tiles[j];
            if (u.y != t.y || b.At(u.x, u.y, u.z) != f) continue;
            const int dx = u.x - t.x, dz = u.z - t.z;
            bool ok = false;
            if (dz == 0 && (dx == 1 || dx == -1))
                ok = !b.Occ(u.x, u.y, u.z - 1) || !b.Occ(u.x, u.y, u.z + 1) || !b.Occ(u.x + dx, u.y, u.z);
            else if (dx == 0 && (dz == 1 || dz == -1))
                ok = !b.Occ(u.x - 1, u.y, u.z) || !b.Occ(u.x + 1, u.y, u.z) || !b.Occ(u.x, u.y, u.z + dz);
            if (ok) pairs.push_back({i, static_cast<int>(j)});
        }
    }
    return pairs;
}

}  // namespace

SimResult SimulateShape(const Voxels& v, int plays, uint64_t seed) {
    SimResult res;
    std::vector<Tile> tiles;
    for (int y = 0; y < Voxels::Y; ++y)
        for (int z = 0; z < Voxels::Z; ++z)
            for (int x = 0; x < Voxels::X; ++x)
                if (v.Get(x, y, z)) tiles.push_back({x, y, z});
    Rng rng(seed);
    for (int play = 0; play < plays; ++play) {
        ++res.plays;
        Board b;
        const std::vector<int> faces = Deal(static_cast<int>(tiles.size()), rng);
        // An odd or too large tile count fails every play here. Getting past this line also proves
        // the count even, which the countdown by two relies on: left is unsigned and would wrap
        // past zero.
        if (faces.size() != tiles.size()) {
            ++res.failures;
            continue;
        }
        for (size_t i = 0; i < tiles.size(); ++i) b.At(tiles[i].x, tiles[i].y, tiles[i].z) = faces[i];
        std::vector<char> alive(tiles.size(), 1);
        // Freedom depends on filled cells, not on faces, so the first play speaks for all.
        if (play == 0)
            for (const Tile& t : tiles) res.freeAtStart += b.Free(t.x, t.y, t.z);
        size_t left = tiles.size();
        while (left > 0) {
            auto pairs = FindPairs(b, tiles, alive);
            // Permuting only the remaining faces keeps each face's count even. The loop stops at
            // the first arrangement with a pair, so one jam adds at most one reshuffle.
            for (int attempt = 0; pairs.empty() && attempt < 20; ++attempt) {
                std::vector<int> idx;
                std::vector<int> fs;
                for (size_t i = 0; i < tiles.size(); ++i)
                    if (alive[i]) {
                        idx.push_back(static_cast<int>(i));
                        fs.push_back(b.At(tiles[i].x, tiles[i].y, tiles[i].z));
                    }
                for (size_t i = fs.size(); i > 1; --i)
                    std::swap(fs[i - 1], fs[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
                for (size_t k = 0; k < idx.size(); ++k) {
                    const Tile& t = tiles[static_cast<size_t>(idx[k])];
                    b.At(t.x, t.y, t.z) = fs[k];
                }
                pairs = FindPairs(b, tiles, alive);
                if (!pairs.empty()) ++res.reshuffles;
            }
            if (pairs.empty()) {
                ++res.failures;
                break;
            }
            const auto [p, q] = pairs[static_cast<size_t>(rng.Range(0, static_cast<int>(pairs.size())))];
            for (int k : {p, q}) {
                const Tile& t = tiles[static_cast<size_t>(k)];
                b.At(t.x, t.y, t.z) = -1;
                alive[static_cast<size_t>(k)] = 0;
            }
            left -= 2;
        }
    }
    return res;
}

}  // namespace levelgen
