/*
 * Builds scenery and tile meshes from code: tiles, effects, trees, rocks, ground, water, sky,
 * hills, island and bridge. A public function fills a Builder through helpers such as Frustum,
 * Limb and Blob, takes the mesh from Done and keeps it in a function-local static, so later calls
 * hand out the same object. Submesh numbers separate the parts that take different materials, and
 * the triangle winding is settled in one place from an outward direction given by the shape code.
 * Irregular shapes draw from Jitter with fixed seeds, so the order of those draws is part of the
 * shape.
 */
#include "scenes/art/Meshes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessera::art {

namespace {

// Fixed-seed jitter, so every run builds the same shapes and the game's shared random sequence is left alone.
class Jitter {
public:
    // The multiplication spreads neighbouring seeds such as 501 and 502 far apart before the first
    // step. Unsigned overflow wraps around, which is relied on both here and in Next.
    explicit Jitter(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    // Steps the state and returns a value from 0 up to but not including 1. The low 8 bits are
    // dropped because they repeat soonest in this kind of generator, and the 24 bits left fit a
    // float exactly, so the largest result is (2^24 - 1) / 2^24.
    float Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return float(s_ >> 8) / float(1u << 24);
    }
    // Takes one step of the sequence per call. Adding, removing or reordering a call therefore
    // changes the values drawn after it from the same Jitter, and with them the rest of that
    // shape.
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t s_;
};

// Collects one mesh. Positions, normals and uvs are parallel arrays that grow together, and a
// submesh is a plain list of indices into them, three to a triangle. The number of submeshes is
// fixed in the constructor, and the sub arguments must stay below it since they are not checked.
class Builder {
public:
    Builder(std::string name, int submeshes) : m_(std::make_shared<Mesh>()) {
        m_->name = std::move(name);
        m_->submeshes.resize(size_t(submeshes));
    }
    // Returns the index to pass to Tri. The normal may have any length except zero, because it is
    // normalised here.
    unsigned V(Vec3 p, Vec3 n, Vec2 uv = {}) {
        m_->vertices.push_back(p);
        m_->normals.push_back(Normalize(n));
        m_->uvs.push_back(uv);
        return unsigned(m_->vertices.size() - 1);
    }
    // Returns a copy, so the value stays good when a following V call makes the vertex array
    // reallocate.
    Vec3 P(unsigned i) const { return m_->vertices[i]; }
    // Adds a triangle turned so that its front looks along out.
    void Tri(int sub, unsigned a, unsigned b, unsigned c, Vec3 out) {
        // Only the sign against out counts, so out needs neither unit length nor an exact
        // direction. For corners (0,0,0), (1,0,0), (0,1,0) the cross product is (0,0,1); with out
        // (0,0,-1) the dot product is -1 and b and c change places. The stored vertex normals are
        // not touched, so shading has to be given correctly by the caller of V.
        if (Dot(Cross(P(b) - P(a), P(c) - P(a)), out) < 0) std::swap(b, c);
        auto& list = m_->submeshes[size_t(sub)];
        list.insert(list.end(), {a, b, c});
    }
    // A flat-shaded triangle with vertices of its own; degenerate ones are dropped.
    void Flat(int sub, Vec3 a, Vec3 b, Vec3 c, Vec3 out, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {}) {
        // The shading normal comes from the corners themselves, and out merely picks which of its
        // two directions to use. That lets callers pass a rough direction, such as a radial one
        // for a sloping cone side.
        Vec3 n = Cross(b - a, c - a);
        // The length of the cross product is twice the triangle's area. The test has to come
        // before V, since a collapsed triangle has no direction to normalise.
        if (Length(n) < 1e-9f) return;
        if (Dot(n, out) < 0) n = -n;
        unsigned i = V(a, n, ua), j = V(b, n, ub), k = V(c, n, uc);
        Tri(sub, i, j, k, n);
    }
    // The corners must go round the quad in order, because it is split along a-c. The halves get
    // their own vertices and normals, so a quad that is not quite plane shows a crease along that
    // diagonal.
    void FlatQuad(int sub, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out) {
        Flat(sub, a, b, c, out, {0, 0}, {1, 0}, {1, 1});
        Flat(sub, a, c, d, out, {0, 0}, {1, 1}, {0, 1});
    }
    // Hands out the builder's own mesh rather than a copy, so further Builder calls would still
    // change it.
    std::shared_ptr<Mesh> Done() { return m_; }

private:
    std::shared_ptr<Mesh> m_;
};

// Two unit vectors at right angles to d.
void Basis(Vec3 d, Vec3& e1, Vec3& e2) {
    // A nearly vertical d would give a cross product with Up close to zero, so Right takes over
    // from 0.9 upwards: d (0,1,0) uses Right. The argument must have unit length, otherwise e2
    // would not be a unit vector.
    Vec3 ref = std::fabs(d.y) < 0.9f ? Vec3::Up() : Vec3::Right();
    e1 = Normalize(Cross(d, ref));
    e2 = Cross(d, e1);
}

// A faceted frustum from a (radius ra) to b (radius rb); rb 0 makes a cone. Caps are optional.
void Frustum(Builder& m, int sub, Vec3 a, Vec3 b, float ra, float rb, int segments, bool capA, bool capB) {
    // The two ends must differ, or the axis has no direction. At least three segments are needed
    // to enclose a volume.
    Vec3 d = Normalize(b - a), e1, e2;
    Basis(d, e1, e2);
    for (int i = 0; i < segments; ++i) {
        float t0 = 2 * kPi * float(i) / float(segments), t1 = 2 * kPi * float(i + 1) / float(segments);
        Vec3 r0 = e1 * std::cos(t0) + e2 * std::sin(t0), r1 = e1 * std::cos(t1) + e2 * std::sin(t1);
        // The radial direction at the middle of the facet ignores the slope from ra to rb. That is
        // enough, as Flat works out the true normal.
        Vec3 out = Normalize(r0 + r1);
        Vec3 a0 = a + r0 * ra, a1 = a + r1 * ra, b0 = b + r0 * rb, b1 = b + r1 * rb;
        m.Flat(sub, a0, a1, b1, out);
        // With rb 0 the points b0 and b1 coincide at the tip, so the first triangle is already the
        // whole facet and this one would have no area. The same holds for a cap at b.
        if (rb > 1e-4f) m.Flat(sub, a0, b1, b0, out);
        if (capA) m.Flat(sub, a, a1, a0, -d);
        if (capB && rb > 1e-4f) m.Flat(sub, b, b0, b1, d);
    }
}

// A trunk or branch through several points with tapering radii.
void Limb(Builder& m, int sub, const std::vector<Vec3>& pts, float r0, float r1, int segments) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Radii run evenly over the point index, not over the length of the pieces. With three
        // points, r0 0.2 and r1 0.12, the middle point has radius 0.16 however far it lies from
        // the others.
        float ta = float(i) / float(pts.size() - 1), tb = float(i + 1) / float(pts.size() - 1);
        // The last piece alone gets an end cap. Joints between pieces need none, and the start
        // stays open, so it should rest on or in something.
        Frustum(m, sub, pts[i], pts[i + 1], Lerp(r0, r1, ta), Lerp(r0, r1, tb), segments, false, i + 2 == pts.size());
    }
}

// A lumpy faceted ellipsoid: an icosahedron split once (80 faces), each corner pushed in or out a little.
void Blob(Builder& m, int sub, Vec3 center, Vec3 radii, uint32_t seed, float lumpiness, float flatBelow = -1e9f) {
    // Built from the golden ratio, the twelve corners below form a regular icosahedron once they
    // are normalised. Positions stay on the unit sphere until the split is done, and radii, centre
    // and lumps are applied afterwards.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<unsigned, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& p : v) p = Normalize(p);
    std::vector<std::array<unsigned, 3>> split;
    std::vector<std::pair<std::pair<unsigned, unsigned>, unsigned>> mids;
    // Returns the corner in the middle of an edge, creating it at the first request. The key is
    // ordered so that both faces on an edge find the same entry; separate midpoints would get
    // different jitter later and tear the surface open. The 30 edges add 30 corners to the 12,
    // giving 42.
    auto mid = [&](unsigned a, unsigned b) {
        std::pair<unsigned, unsigned> key{std::min(a, b), std::max(a, b)};
        for (auto& [k, idx] : mids)
            if (k == key) return idx;
        v.push_back(Normalize(v[a] + v[b]));
        mids.push_back({key, unsigned(v.size() - 1)});
        return unsigned(v.size() - 1);
    };
    for (auto& tri : f) {
        unsigned ab = mid(tri[0], tri[1]), bc = mid(tri[1], tri[2]), ca = mid(tri[2], tri[0]);
        split.push_back({tri[0], ab, ca});
        split.push_back({tri[1], bc, ab});
        split.push_back({tri[2], ca, bc});
        split.push_back({ab, bc, ca});
    }
    // The blob has a generator of its own, so a caller's Jitter is not advanced by building one.
    Jitter j(seed);
    std::vector<Vec3> w(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // One draw per shared corner scales it between 1 - lumpiness and 1 + lumpiness. Lumpiness
        // must stay below 1, or a corner could reach the centre or pass through it.
        float k = 1 + j.Range(-lumpiness, lumpiness);
        Vec3 p = Scale(v[i] * k, radii) + center;
        // Corners under flatBelow are lifted to it after the centre is added, so the limit is a
        // height in the mesh, not an offset from the centre. For the low shrub, centre 1.0 and
        // radius 0.75 with a lump of 1.18 would reach down to 0.115 and are lifted to 0.2. The
        // default is low enough to leave the blob alone.
        p.y = std::max(p.y, flatBelow);
        w[i] = p;
    }
    for (auto& tri : split) {
        Vec3 a = w[tri[0]], b = w[tri[1]], c = w[tri[2]];
        // From the centre to the middle of the face points outwards as long as the centre lies
        // inside the shape, so flatBelow has to stay below center.y.
        Vec3 out = (a + b + c) / 3 - center;
        m.Flat(sub, a, b, c, out);
    }
}

// A small eight-faced flower or petal cluster.
void Bud(Builder& m, int sub, Vec3 c, float r) {
    // An octahedron: taking one end from each of the three axis pairs gives 2 x 2 x 2 = 8 faces.
    const Vec3 axes[6] = {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    for (int sx : {0, 1})
        for (int sy : {2, 3})
            for (int sz : {4, 5}) {
                Vec3 a = c + axes[sx], b = c + axes[sy], d = c + axes[sz];
                m.Flat(sub, a, b, d, (a + b + d) / 3 - c);
            }
}

// A box with its own flat faces.
void Box(Builder& m, int sub, Vec3 center, Vec3 half, Quat rot) {
    // Half edges of the box after rotation. A face uses one of them as its normal and the next
    // two, counted round, as the directions across it, which covers the six faces with two signs
    // per axis. The mirrored order on the negative side is put right in Tri.
    Vec3 ax[3] = {rot * Vec3{half.x, 0, 0}, rot * Vec3{0, half.y, 0}, rot * Vec3{0, 0, half.z}};
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n = ax[a] * s, u = ax[(a + 1) % 3], v = ax[(a + 2) % 3];
            Vec3 c = center + n;
            m.FlatQuad(sub, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

// Rounded box of half size h and bevel radius r, built in the frame the tile is seen in and then turned back by
// the 270-degree x turn the board gives every tile, so the pictures end up upright.
// Box of half size h whose edges are cut at 45 degrees from r inside each side, shaded as if rounded (the
// normals turn smoothly across the cut): the look of a rounded tile with a third of its triangles.
std::shared_ptr<Mesh> ChamferedTile(const char* name, float h, float r) {
    Builder m(name, 2);
    // Corners of a side lie at inner along both of its directions, while the side itself lies at
    // h. A cut therefore runs from (h, inner) to (inner, h), which is 45 degrees. It takes r
    // between 0 and h, as the sign tests below need inner to be positive.
    const float inner = h - r;
    const Quat back = Quat::AngleAxis(90, Vec3::Right());
    struct Side {
        Vec3 n, u, v;
    };
    const Side sides[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                           {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    // Per side, its four corners (as body vertices) in the unturned frame.
    std::array<std::array<unsigned, 4>, 6> body{};
    // Kept unturned on purpose: the edge and corner searches compare these points with the normals
    // in sides, which are unturned too. Only what goes into the mesh, and the out directions given
    // to Tri, pass through back.
    std::array<std::array<Vec3, 4>, 6> at{};
    const int du[4] = {-1, 1, 1, -1}, dv[4] = {-1, -1, 1, 1};
    for (int s = 0; s < 6; ++s) {
        const Side& sd = sides[s];
        unsigned face[4];
        for (int k = 0; k < 4; ++k) {
            Vec3 p = sd.n * h + sd.u * (float(du[k]) * inner) + sd.v * (float(dv[k]) * inner);
            at[size_t(s)][size_t(k)] = p;
            // Keeps the cuts within a small patch around the middle of the picture, between 0.4
            // and 0.6 in both directions.
            Vec2 uvBody{0.5f + 0.1f * float(du[k]) * inner / h, 0.5f + 0.1f * float(dv[k]) * inner / h};
            body[size_t(s)][size_t(k)] = m.V(back * p, back * sd.n, uvBody);
            // A second vertex at the same place, because the face needs the full 0 to 1 picture
            // while the cuts use the small patch. Both have the side's normal, so the shading runs
            // on without a break at the border.
            face[k] = m.V(back * p, back * sd.n, {float(du[k] + 1) / 2, float(dv[k] + 1) / 2});
        }
        Vec3 out = back * sd.n;
        m.Tri(0, face[0], face[1], face[2], out);
        m.Tri(0, face[0], face[2], face[3], out);
    }
    // The cut along each edge: the two corners of one side next to the other, joined to the other's two.
    for (int s = 0; s < 6; ++s)
        for (int t = s + 1; t < 6; ++t) {
            if (std::fabs(Dot(sides[s].n, sides[t].n)) > 0.5f) continue;  // opposite sides share no edge
            std::vector<int> a, b;
            for (int k = 0; k < 4; ++k) {
                // A corner lies on the shared edge when it leans towards the other side: its
                // component along that normal is either +inner or -inner. Two of the four corners
                // pass on either side.
                if (Dot(at[size_t(s)][size_t(k)], sides[t].n) > 0) a.push_back(k);
                if (Dot(at[size_t(t)][size_t(k)], sides[s].n) > 0) b.push_back(k);
            }
            Vec3 w = Cross(sides[s].n, sides[t].n);
            auto along = [&](int side, int k) { return Dot(at[size_t(side)][size_t(k)], w); };
            // Puts both pairs in the same order along the edge, so that a0 faces b0 and a1 faces
            // b1. For front and right, w is (0,-1,0): the front pair {1,2} becomes {2,1} and the
            // right pair {0,3} becomes {3,0}, upper corner first in both. Without this the quad
            // could cross itself.
            if (along(s, a[0]) > along(s, a[1])) std::swap(a[0], a[1]);
            if (along(t, b[0]) > along(t, b[1])) std::swap(b[0], b[1]);
            unsigned a0 = body[size_t(s)][size_t(a[0])], a1 = body[size_t(s)][size_t(a[1])];
            unsigned b0 = body[size_t(t)][size_t(b[0])], b1 = body[size_t(t)][size_t(b[1])];
            Vec3 out = back * Normalize(sides[s].n + sides[t].n);
            m.Tri(1, a0, a1, b1, out);
            m.Tri(1, a0, b1, b0, out);
        }
    // The corners: one triangle between the three sides that meet there.
    for (int c = 0; c < 8; ++c) {
        // The bits of c choose the signs of x, y and z: c = 5 gives (1, -1, 1).
        Vec3 dir{c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f};
        unsigned tri[3];
        int found = 0;
        for (int s = 0; s < 6 && found < 3; ++s) {
            if (Dot(sides[s].n, dir) <= 0) continue;
            for (int k = 0; k < 4; ++k) {
                Vec3 p = at[size_t(s)][size_t(k)];
                // Three sides face a given corner direction, and one corner of each matches all
                // three signs, so tri is filled exactly. The triangle reuses the body vertices
                // with their three different normals, which makes the corner shade as round.
                if (p.x * dir.x > 0 && p.y * dir.y > 0 && p.z * dir.z > 0) tri[found++] = body[size_t(s)][size_t(k)];
            }
        }
        m.Tri(1, tri[0], tri[1], tri[2], back * Normalize(dir));
    }
    return m.Done();
}

std::shared_ptr<Mesh> RoundedTile(const char* name, float h, float r, int bevelSteps) {
    Builder m(name, 2);
    const float inner = h - r;
    // Grid lines across one side: evenly spaced bevel angles, then the flat middle.
    std::vector<float> lines;
    // A point at inner + r tan(angle) on the plane at h is seen from the inner edge at just that
    // angle, so equal steps of angle give equal facets. At 45 degrees the tangent is 1 and the
    // line lies at h, where the next side takes over. One step gives the lines -h, -inner, inner,
    // h.
    for (int k = bevelSteps; k >= 1; --k)
        lines.push_back(-(inner + r * std::tan(kPi / 4 * float(k) / float(bevelSteps))));
    lines.push_back(-inner);
    lines.push_back(inner);
    for (int k = 1; k <= bevelSteps; ++k) lines.push_back(inner + r * std::tan(kPi / 4 * float(k) / float(bevelSteps)));
    const Quat back = Quat::AngleAxis(90, Vec3::Right());
    struct Side {
        Vec3 n, u, v;  // outward normal and picture right and up, as seen from outside
    };
    // Front faces the default camera; the top reads upright from in front and above.
    const Side sides[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                           {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    const int n = int(lines.size());
    const int centre = bevelSteps;  // index of the cell between -inner and inner
    for (const Side& s : sides) {
        std::vector<unsigned> body(size_t(n * n));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                Vec3 p = s.n * h + s.u * lines[size_t(i)] + s.v * lines[size_t(j)];
                // The nearest point of the inner cube. Placing the vertex at distance r from it
                // rounds edges and corners alike, and leaves the flat middle where it was. With h
                // 0.5 and r 0.12, p (0.5, 0, 0.5) gives q (0.38, 0, 0.38), a diagonal normal, and
                // a position of about (0.465, 0, 0.465). A radius of 0 would leave no direction to
                // normalise.
                Vec3 q{Clamp(p.x, -inner, inner), Clamp(p.y, -inner, inner), Clamp(p.z, -inner, inner)};
                Vec3 nn = Normalize(p - q);
                Vec3 pos = q + nn * r;
                // Bevels take a small patch from the middle of the body picture.
                Vec2 uv{0.5f + 0.1f * lines[size_t(i)] / h, 0.5f + 0.1f * lines[size_t(j)] / h};
                body[size_t(i * n + j)] = m.V(back * pos, back * nn, uv);
            }
        for (int i = 0; i + 1 < n; ++i)
            for (int j = 0; j + 1 < n; ++j) {
                Vec3 out = back * s.n;
                if (i == centre && j == centre) {
                    // The picture gets vertices of its own: same places, its own uvs and flat normal.
                    const int du[4] = {0, 1, 1, 0}, dv[4] = {0, 0, 1, 1};
                    unsigned c[4];
                    for (int k = 0; k < 4; ++k) {
                        // Positions read back from the mesh are already turned, so back must not
                        // be applied a second time.
                        Vec3 p = m.P(body[size_t((i + du[k]) * n + j + dv[k])]);
                        c[k] = m.V(p, out, {float(du[k]), float(dv[k])});
                    }
                    m.Tri(0, c[0], c[1], c[2], out);
                    m.Tri(0, c[0], c[2], c[3], out);
                    continue;
                }
                unsigned a = body[size_t(i * n + j)], b = body[size_t((i + 1) * n + j)];
                unsigned c = body[size_t((i + 1) * n + j + 1)], d = body[size_t(i * n + j + 1)];
                // The side's own normal serves for the bevel cells as well, since they tilt well
                // under 90 degrees away from it.
                m.Tri(1, a, b, c, out);
                m.Tri(1, a, c, d, out);
            }
    }
    return m.Done();
}

}  // namespace

std::shared_ptr<Mesh> TileMesh() {
    // Built at the first call and shared by later callers, so a change made through the pointer
    // would show on every tile using it.
    static const auto mesh = ChamferedTile("MjCubeBox", kTileSize / 2, 0.05f);
    return mesh;
}

std::shared_ptr<Mesh> FruitTileMesh() {
    // One bevel step: two facets across each rounded edge, smooth normals; a second step doubled the triangles
    // for a difference of under a pixel.
    static const auto mesh = RoundedTile("FruitCube", kTileSize / 2, 0.12f, 1);
    return mesh;
}

std::shared_ptr<Mesh> RingMesh() {
    static const auto mesh = [] {
        Builder m("Ring", 1);
        const int seg = 40;
        const float inner = 0.72f, outer = 1.0f;
        // The ring lies in the xy plane and is wound to face -z, the direction of the tile's front
        // side before it is turned.
        const Vec3 out{0, 0, -1};
        for (int i = 0; i < seg; ++i) {
            float t0 = 2 * kPi * float(i) / seg, t1 = 2 * kPi * float(i + 1) / seg;
            float u0 = float(i) / seg, u1 = float(i + 1) / seg;
            // Segments do not share vertices. That lets u end at 1 in the last segment instead of
            // running back to 0, while v goes from 0 on the inner rim to 1 on the outer.
            unsigned a = m.V({std::cos(t0) * inner, std::sin(t0) * inner, 0}, out, {u0, 0});
            unsigned b = m.V({std::cos(t1) * inner, std::sin(t1) * inner, 0}, out, {u1, 0});
            unsigned c = m.V({std::cos(t1) * outer, std::sin(t1) * outer, 0}, out, {u1, 1});
            unsigned d = m.V({std::cos(t0) * outer, std::sin(t0) * outer, 0}, out, {u0, 1});
            m.Tri(0, a, b, c, out);
            m.Tri(0, a, c, d, out);
        }
        return m.Done();
    }();
    return mesh;
}

std::shared_ptr<Mesh> RocketMesh() {
    static const auto mesh = [] {
        Builder m("Rocket", 2);
        // The body has no caps because the wider nose and tail pieces cover its ends. The nose
        // closes its own underside, where it stands out 0.03 beyond the body.
        Frustum(m, 0, {0, -1.2f, 0}, {0, 1.2f, 0}, 0.35f, 0.35f, 8, false, false);
        Frustum(m, 1, {0, 1.2f, 0}, {0, 2.0f, 0}, 0.38f, 0, 8, true, false);
        Frustum(m, 1, {0, -1.35f, 0}, {0, -1.2f, 0}, 0.3f, 0.36f, 8, true, false);
        for (int k = 0; k < 3; ++k) {
            Quat q = Quat::AngleAxis(120.0f * float(k), Vec3::Up());
            Vec3 a = q * Vec3{0.35f, -1.2f, 0}, b = q * Vec3{0.8f, -1.4f, 0}, c = q * Vec3{0.35f, -0.4f, 0};
            Vec3 side = q * Vec3{0, 0, 1};
            // Fins are two thin sheets so they show from both sides.
            m.Flat(1, a + side * 0.03f, b + side * 0.03f, c + side * 0.03f, side);
            // The second sheet lies 0.06 behind the first with the opposite normal, so either side
            // is lit by its own direction.
            m.Flat(1, a - side * 0.03f, b - side * 0.03f, c - side * 0.03f, -side);
        }
        return m.Done();
    }();
    return mesh;
}

std::shared_ptr<Mesh> FirecrackerMesh() {
    static const auto mesh = [] {
        Builder m("Firecracker", 2);
        Frustum(m, 0, {0, -0.8f, 0}, {0, 0.8f, 0}, 0.3f, 0.3f, 8, false, false);
        Frustum(m, 1, {0, -0.9f, 0}, {0, -0.8f, 0}, 0.32f, 0.32f, 8, true, true);
        Frustum(m, 1, {0, 0.8f, 0}, {0, 0.9f, 0}, 0.32f, 0.32f, 8, true, true);
        // The fuse starts on the upper cap at 0.9, which hides its open end.
        Limb(m, 1, {{0, 0.9f, 0}, {0.08f, 1.2f, 0}, {0.02f, 1.45f, 0.05f}}, 0.04f, 0.02f, 4);
        return m.Done();
    }();
    return mesh;
}

// Must agree with the count given to Builder in the tree functions: 0 is wood, 1 is foliage, and
// Peach and Spring add 2 for flowers.
int TreeSubmeshCount(TreeKind kind) {
    return (kind == TreeKind::Peach || kind == TreeKind::Spring) ? 3 : 2;
}

namespace {

// Cloud-pruned pine: a leaning trunk with flat foliage pads on short branches.
std::shared_ptr<Mesh> AsianShaped(int variant) {
    struct Form {
        float height, lean, padSize;
        int pads;
    };
    const Form forms[kTreeVariants] = {{2.6f, 0.35f, 0.85f, 4},
                                       {3.0f, -0.45f, 0.75f, 5},
                                       {2.2f, 0.2f, 1.0f, 3},
                                       {3.3f, 0.55f, 0.7f, 5},
                                       {1.6f, 0.15f, 1.15f, 3}};
    // The index is not checked here; TreeMesh has already brought it into range.
    const Form& f = forms[variant];
    Builder m("AsianShaped" + std::to_string(variant), 2);
    Jitter j(uint32_t(101 + variant));
    std::vector<Vec3> trunk;
    for (int k = 0; k <= 4; ++k) {
        float t = float(k) / 4;
        // The sine runs past its peak to 1.3 pi, so the trunk bends out and then crosses back.
        // With lean 0.35 the top ends at about x = -0.28, on the other side of the root.
        trunk.push_back({f.lean * std::sin(t * kPi * 1.3f), f.height * t, 0.15f * std::sin(t * 5.0f + float(variant))});
    }
    Limb(m, 0, trunk, 0.22f, 0.08f, 6);
    Blob(m, 1, trunk.back() + Vec3{0, 0.15f, 0}, {f.padSize * 0.8f, f.padSize * 0.38f, f.padSize * 0.8f},
         uint32_t(variant * 7 + 1), 0.12f);
    for (int p = 0; p < f.pads - 1; ++p) {
        // One pad sits on the top, and the others spread between trunk points 1 and 3. With 4
        // pads, p is 0, 1, 2 and the divisor 2, so the fractions handed to Lerp are 0, 0.5 and 1.
        // The max keeps the divisor from being 0 with two pads.
        float t = 0.35f + 0.5f * float(p) / float(std::max(1, f.pads - 2));
        Vec3 base = Lerp(trunk[1], trunk[3], (t - 0.35f) / 0.5f);
        // A turn of 2.4 radians, about 137.5 degrees, keeps successive branches from standing
        // above each other; the jitter only loosens the pattern.
        float ang = float(p) * 2.4f + j.Range(-0.3f, 0.3f);
        float reach = f.padSize * j.Range(0.9f, 1.3f);
        Vec3 tip = base + Vec3{std::cos(ang) * reach, 0.25f, std::sin(ang) * reach};
        Limb(m, 0, {base, tip}, 0.08f, 0.05f, 5);
        float s = f.padSize * j.Range(0.8f, 1.0f);
        Blob(m, 1, tip + Vec3{0, 0.1f, 0}, {s, s * 0.33f, s * 0.85f}, uint32_t(variant * 7 + 2 + p), 0.12f);
    }
    return m.Done();
}

std::shared_ptr<Mesh> GreenTree(int variant) {
    Builder m("GreenTree" + std::to_string(variant), 2);
    // Steps of 5 leave room for the seed + 1 and seed + 2 used below, so no two variants share a
    // crown shape by seed.
    uint32_t seed = uint32_t(201 + variant * 5);
    switch (variant) {
        case 0:  // round broadleaf
            Limb(m, 0, {{0, 0, 0}, {0.05f, 1.0f, 0}, {0, 1.9f, 0.05f}}, 0.2f, 0.12f, 6);
            Blob(m, 1, {0, 2.6f, 0}, {1.25f, 1.1f, 1.2f}, seed, 0.14f);
            Blob(m, 1, {0.7f, 2.1f, 0.3f}, {0.8f, 0.7f, 0.8f}, seed + 1, 0.14f);
            Blob(m, 1, {-0.6f, 2.2f, -0.4f}, {0.8f, 0.7f, 0.8f}, seed + 2, 0.14f);
            break;
        case 1:  // tall poplar
            Limb(m, 0, {{0, 0, 0}, {0, 1.2f, 0}}, 0.16f, 0.12f, 6);
            Blob(m, 1, {0, 2.7f, 0}, {0.8f, 1.7f, 0.8f}, seed, 0.1f);
            break;
        case 2:  // fir: stacked cones
            Limb(m, 0, {{0, 0, 0}, {0, 0.8f, 0}}, 0.18f, 0.14f, 6);
            // Each cone starts 0.5 below the tip of the one under it, so no bare stem shows
            // between them. The bases are capped because they can be seen from below.
            Frustum(m, 1, {0, 0.6f, 0}, {0, 2.0f, 0}, 1.3f, 0, 8, true, false);
            Frustum(m, 1, {0, 1.5f, 0}, {0, 2.9f, 0}, 1.0f, 0, 8, true, false);
            Frustum(m, 1, {0, 2.4f, 0}, {0, 3.8f, 0}, 0.7f, 0, 8, true, false);
            break;
        case 3:  // two crowns on a forked trunk
            Limb(m, 0, {{0, 0, 0}, {0, 1.0f, 0}}, 0.22f, 0.15f, 6);
            Limb(m, 0, {{0, 1.0f, 0}, {0.6f, 1.9f, 0.1f}}, 0.13f, 0.08f, 5);
            Limb(m, 0, {{0, 1.0f, 0}, {-0.5f, 2.2f, -0.1f}}, 0.13f, 0.08f, 5);
            Blob(m, 1, {0.75f, 2.3f, 0.1f}, {0.9f, 0.8f, 0.9f}, seed, 0.15f);
            Blob(m, 1, {-0.6f, 2.7f, -0.1f}, {1.0f, 0.9f, 1.0f}, seed + 1, 0.15f);
            break;
        default:  // low shrub
            Limb(m, 0, {{0, 0, 0}, {0, 0.5f, 0}}, 0.14f, 0.1f, 5);
            Blob(m, 1, {0, 1.0f, 0}, {1.1f, 0.75f, 1.0f}, seed, 0.18f, 0.2f);
            break;
    }
    return m.Done();
}

// Gnarled peach: a short trunk forking into three branches, thick with blossom and a few leaves.
std::shared_ptr<Mesh> Peach(int variant) {
    Builder m("Peach" + std::to_string(variant), 3);
    Jitter j(uint32_t(301 + variant * 11));
    // Variants differ by remainders: height cycles through 1.1, 1.25 and 1.4, the fork leans left
    // or right by parity, and even variants have three branches while odd ones have four.
    const float height = 1.1f + 0.15f * float(variant % 3);
    Vec3 fork{0.15f * float(variant % 2 ? 1 : -1), height, 0.1f};
    Limb(m, 0, {{0, 0, 0}, {0.1f, height * 0.5f, -0.05f}, fork}, 0.24f, 0.14f, 6);
    const int branches = 3 + variant % 2;
    for (int b = 0; b < branches; ++b) {
        // Branches share the full circle evenly before jitter. With four of them the spacing is
        // 1.57 radians, and the jitter can take at most 0.8 of that, so two branches do not merge.
        // Adding the variant turns the whole crown.
        float ang = float(b) * 2 * kPi / float(branches) + j.Range(-0.4f, 0.4f) + float(variant);
        float reach = j.Range(0.9f, 1.3f);
        Vec3 mid = fork + Vec3{std::cos(ang) * reach * 0.5f, 0.6f, std::sin(ang) * reach * 0.5f};
        Vec3 tip = fork + Vec3{std::cos(ang) * reach, 1.2f + j.Range(0, 0.5f), std::sin(ang) * reach};
        Limb(m, 0, {fork, mid, tip}, 0.11f, 0.04f, 5);
        Blob(m, 2, tip, Vec3{0.75f, 0.6f, 0.75f} * j.Range(0.85f, 1.1f), uint32_t(variant * 13 + b), 0.2f);
        Blob(m, 2, Lerp(mid, tip, 0.4f) + Vec3{0, 0.1f, 0}, {0.45f, 0.4f, 0.45f}, uint32_t(variant * 13 + b + 50),
             0.2f);
        Vec3 leaf = Lerp(fork, mid, 0.7f) + Vec3{std::cos(ang + 1) * 0.3f, 0.1f, std::sin(ang + 1) * 0.3f};
        Blob(m, 1, leaf, {0.3f, 0.2f, 0.3f}, uint32_t(variant * 13 + b + 90), 0.2f);
    }
    return m.Done();
}

// Young spring tree: a slim trunk, a fresh round crown dotted with flowers.
std::shared_ptr<Mesh> Spring(int variant) {
    Builder m("Spring" + std::to_string(variant), 3);
    Jitter j(uint32_t(401 + variant * 17));
    const float trunkTop = 1.6f + 0.3f * float(variant % 3);
    Limb(m, 0, {{0, 0, 0}, {0.08f, trunkTop * 0.6f, 0}, {0, trunkTop, 0.05f}}, 0.15f, 0.09f, 6);
    const Vec3 crown{0, trunkTop + 0.7f, 0};
    const Vec3 radii = Vec3{1.0f, 0.95f, 1.0f} * (0.9f + 0.08f * float(variant));
    Blob(m, 1, crown, radii, uint32_t(variant * 19 + 1), 0.15f);
    Blob(m, 1, crown + Vec3{0.55f, -0.35f, 0.2f}, radii * 0.6f, uint32_t(variant * 19 + 2), 0.15f);
    for (int k = 0; k < 18; ++k) {
        // Flowers sit just outside the crown, mostly on its upper half.
        float az = j.Range(0, 2 * kPi), el = j.Range(-0.3f, 1.2f);
        Vec3 dir{std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az)};
        Bud(m, 2, crown + Scale(dir, radii) * 1.05f, 0.13f);
    }
    return m.Done();
}

std::shared_ptr<Mesh> MakeTree(TreeKind kind, int variant) {
    switch (kind) {
        case TreeKind::AsianShaped:
            return AsianShaped(variant);
        case TreeKind::GreenTree:
            return GreenTree(variant);
        case TreeKind::Peach:
            return Peach(variant);
        case TreeKind::Spring:
            return Spring(variant);
    }
    // Reached only by a kind outside the four cases, and gives the function a result on that path
    // too.
    return GreenTree(variant);
}

// Faces that look up take the second material (moss); the rock is sunk a little so it sits on the ground.
std::shared_ptr<Mesh> MossyRock(const char* name, Vec3 radii, uint32_t seed, float lumpiness) {
    Builder stone(name, 2);
    // The centre lies 0.8 of the height radius up and everything below 0 is flattened, which gives
    // the rock a level base. With radius 0.55 the centre is at 0.44, and an unjittered lowest
    // point at -0.11 is lifted to 0.
    Blob(stone, 0, {0, radii.y * 0.8f, 0}, radii, seed, lumpiness, 0);
    auto mesh = stone.Done();
    auto& all = mesh->submeshes[0];
    std::vector<unsigned> keep, moss;
    for (size_t t = 0; t + 2 < all.size(); t += 3) {
        // Blob gives a triangle three vertices with the same normal, so the first one speaks for
        // the whole face. Above 0.8 means a tilt of less than about 37 degrees from level. Only
        // the indices are sorted; the vertex arrays stay as they are.
        Vec3 n = mesh->normals[all[t]];
        auto& dst = n.y > 0.8f ? moss : keep;
        dst.insert(dst.end(), {all[t], all[t + 1], all[t + 2]});
    }
    // The list called all refers to this submesh, so it may be replaced only after the loop has
    // read it.
    mesh->submeshes[0] = std::move(keep);
    mesh->submeshes[1] = std::move(moss);
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> TreeMesh(TreeKind kind, int variant) {
    static std::shared_ptr<Mesh> made[4][kTreeVariants];
    // In C++ the remainder of a negative number is negative, so it is shifted and reduced again.
    // With five variants, -1 gives -1, then 4, and 7 gives 2.
    int v = ((variant % kTreeVariants) + kTreeVariants) % kTreeVariants;
    auto& slot = made[int(kind)][v];
    // Only the requested tree is built, and it stays in its slot for the next request.
    if (!slot) slot = MakeTree(kind, v);
    return slot;
}

std::shared_ptr<Mesh> RockMesh(RockKind kind) {
    // All four are built at the first call, whichever is asked for. The order here must follow the
    // values of RockKind, which index the array.
    static const std::shared_ptr<Mesh> rocks[4] = {
        MossyRock("Rock_Chunk1", {0.75f, 0.55f, 0.6f}, 501, 0.28f),
        MossyRock("Rock_Chunk3", {0.6f, 0.95f, 0.55f}, 502, 0.25f),
        [] {
            Builder m("Rock_Large_Flat_Dirt", 2);
            Blob(m, 0, {0, 0.2f, 0}, {1.5f, 0.4f, 1.1f}, 503, 0.18f, 0);
            // A patch of bare earth around the slab.
            Jitter j(504);
            const int seg = 14;
            std::vector<Vec3> rim;
            for (int i = 0; i < seg; ++i) {
                float a = 2 * kPi * float(i) / seg;
                // The smallest rim radius gives 1.98 in x and 1.53 in z, while the lumpy slab
                // reaches at most 1.77 and 1.30, so earth shows all the way round. The patch lies
                // at 0.02 to stay clear of a ground surface at height 0.
                float r = j.Range(1.8f, 2.3f);
                rim.push_back({std::cos(a) * r * 1.1f, 0.02f, std::sin(a) * r * 0.85f});
            }
            for (int i = 0; i < seg; ++i)
                m.Flat(1, {0, 0.02f, 0}, rim[size_t(i)], rim[size_t((i + 1) % seg)], Vec3::Up());
            return m.Done();
        }(),
        MossyRock("Rock_Medium", {0.85f, 0.7f, 0.8f}, 505, 0.18f),
    };
    return rocks[int(kind)];
}

std::shared_ptr<Mesh> GroundMesh() {
    static const auto mesh = [] {
        Builder m("Ground", 1);
        // Rings widen outwards, which spends the triangles near the middle. The first radius is 0
        // and gets a single vertex, so the innermost ring is joined as a fan.
        const float radii[] = {0, 12, 30, 60, 110, 200, kGroundRadius};
        const int seg = 32;
        std::vector<std::vector<unsigned>> ring;
        for (float r : radii) {
            std::vector<unsigned> row;
            for (int i = 0; i < (r == 0 ? 1 : seg); ++i) {
                float a = 2 * kPi * float(i) / seg;
                Vec3 p{std::cos(a) * r, 0, std::sin(a) * r};
                // The uv follows the position, one picture per 8 units. Neighbouring triangles can
                // therefore share vertices right round the circle, without a doubled column where
                // the angle closes.
                row.push_back(m.V(p, Vec3::Up(), {p.x / 8, p.z / 8}));
            }
            ring.push_back(row);
        }
        for (size_t k = 1; k < ring.size(); ++k)
            for (int i = 0; i < seg; ++i) {
                unsigned a = ring[k][size_t(i)], b = ring[k][size_t((i + 1) % seg)];
                if (k == 1) {
                    m.Tri(0, ring[0][0], a, b, Vec3::Up());
                    continue;
                }
                unsigned c = ring[k - 1][size_t((i + 1) % seg)], d = ring[k - 1][size_t(i)];
                m.Tri(0, a, b, c, Vec3::Up());
                m.Tri(0, a, c, d, Vec3::Up());
            }
        return m.Done();
    }();
    return mesh;
}

std::shared_ptr<Mesh> SkyDomeMesh() {
    static const auto mesh = [] {
        Builder m("SkyDome", 1);
        const int around = 24, rings = 8;
        std::vector<unsigned> grid;
        // Starts a little below the horizon so no gap shows behind distant hills.
        for (int r = 0; r <= rings; ++r) {
            // Runs from -8 to 90 degrees in equal steps of 12.25; r = 2 gives 16.5 degrees and v =
            // 0.18. Below the horizon v is held at 0, so the bottom colour simply continues.
            float el = -8 * kDeg2Rad + (90 + 8) * kDeg2Rad * float(r) / rings;
            // One column more than there are segments: the last repeats the first position with u
            // = 1, or the final strip would squeeze the whole picture in backwards.
            for (int i = 0; i <= around; ++i) {
                float a = 2 * kPi * float(i) / around;
                Vec3 dir{std::cos(el) * std::cos(a), std::sin(el), std::cos(el) * std::sin(a)};
                // The pole keeps one vertex per column, so u stays that of the column. The tiny
                // ring around it replaces the rounding error of cos at 90 degrees.
                if (r == rings) dir = {std::cos(a) * 1e-4f, 1, std::sin(a) * 1e-4f};
                float v = Clamp01(el / (kPi / 2));
                grid.push_back(m.V(dir * kSkyRadius, -dir, {float(i) / around, v}));
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int i = 0; i < around; ++i) {
                unsigned a = grid[size_t(r * (around + 1) + i)], b = grid[size_t(r * (around + 1) + i + 1)];
                unsigned c = grid[size_t((r + 1) * (around + 1) + i + 1)], d = grid[size_t((r + 1) * (around + 1) + i)];
                // The dome is seen from inside, so triangles are turned towards the centre,
                // matching the inward normals.
                Vec3 in = -Normalize(m.P(a) + m.P(c));
                m.Tri(0, a, b, c, in);
                // The top row closes on the pole: one triangle per step.
                if (r + 1 < rings) m.Tri(0, a, c, d, in);
            }
        return m.Done();
    }();
    return mesh;
}

std::shared_ptr<Mesh> HillsMesh(HillStyle style) {
    struct Form {
        const char* name;
        float radius, depth, low, high, jag, capLine;
        uint32_t seed;
    };
    static const Form forms[4] = {{"HillsRolling", 210, 60, 12, 34, 0.0f, 0.72f, 601},
                                  {"HillsMountains", 300, 90, 40, 150, 0.6f, 0.6f, 602},
                                  {"HillsFarShore", 220, 50, 6, 22, 0.1f, 0.75f, 603},
                                  {"HillsBlossom", 210, 60, 14, 38, 0.05f, 0.55f, 604}};
    static std::shared_ptr<Mesh> made[4];
    // The style's value indexes both this cache and the table of forms, so their order has to
    // follow HillStyle.
    auto& slot = made[int(style)];
    if (slot) return slot;
    const Form& f = forms[int(style)];
    Builder m(f.name, 2);
    Jitter j(f.seed);
    const int seg = 72;
    // Crest height around the ring: a few slow waves, plus sharp peaks for mountains.
    float p1 = j.Range(0, 6.3f), p2 = j.Range(0, 6.3f), p3 = j.Range(0, 6.3f);
    std::vector<float> crest(seg), push(seg);
    float top = 0;
    for (int i = 0; i < seg; ++i) {
        float a = 2 * kPi * float(i) / seg;
        // The three amplitudes add up to 0.5, which keeps the waves within 0 to 1. The factors 3,
        // 7 and 13 are whole numbers, so the crest closes on itself after a full turn.
        float w = 0.5f + 0.25f * std::sin(a * 3 + p1) + 0.15f * std::sin(a * 7 + p2) + 0.1f * std::sin(a * 13 + p3);
        // For mountains this adds up to 0.3 either way, hence the clamp in the next step. A
        // middling w of 0.5 then gives a crest of 40 + 110 x 0.5 = 95.
        w += f.jag * (j.Next() - 0.5f);
        crest[size_t(i)] = f.low + (f.high - f.low) * Clamp01(w);
        push[size_t(i)] = j.Range(-0.1f, 0.1f) * f.depth;
        top = std::max(top, crest[size_t(i)]);
    }
    // Measured from the highest crest actually drawn, so it has to wait until the loop is over.
    // Some part of the ring can thus reach the cap even when the waves stay low.
    const float cap = f.capLine * top;
    for (int i = 0; i < seg; ++i) {
        int k = (i + 1) % seg;
        float a0 = 2 * kPi * float(i) / seg, a1 = 2 * kPi * float(k == 0 ? seg : k) / seg;
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        // Profile: foot near the board side, a shoulder, the crest, and a back slope out of sight.
        auto at = [&](int idx, Vec3 d, float t) {
            float h = crest[size_t(idx)];
            float r = f.radius + push[size_t(idx)];
            if (t == 0) return d * r + Vec3{0, -2, 0};
            if (t == 1) return d * (r + f.depth * 0.45f) + Vec3{0, h * 0.62f, 0};
            if (t == 2) return d * (r + f.depth * 0.75f) + Vec3{0, h, 0};
            return d * (r + f.depth * 1.4f) + Vec3{0, -2, 0};
        };
        for (int t = 0; t < 3; ++t) {
            Vec3 a = at(i, d0, float(t)), b = at(k, d1, float(t)), c = at(k, d1, float(t + 1)),
                 dd = at(i, d0, float(t + 1));
            Vec3 inward = -(d0 + d1) + Vec3{0, 0.6f, 0};
            // The back slope looks away from the board, so its direction is reversed; the small
            // upward part is kept.
            if (t == 2) inward = (d0 + d1) + Vec3{0, 0.6f, 0};
            // The two halves of a quad are judged separately by their mean height, which makes the
            // border of the cap follow the facets instead of a straight line.
            int sub1 = (a.y + b.y + c.y) / 3 > cap ? 1 : 0;
            int sub2 = (a.y + c.y + dd.y) / 3 > cap ? 1 : 0;
            m.Flat(sub1, a, b, c, inward);
            m.Flat(sub2, a, c, dd, inward);
        }
    }
    slot = m.Done();
    return slot;
}

std::shared_ptr<Mesh> WaterMesh() {
    static const auto mesh = [] {
        Builder m("Water", 1);
        // The inner edge stays inside the shore line of IslandMesh, which wobbles between
        // kIslandRadius - 3.5 and kIslandRadius - 0.5, so no gap opens between land and lake.
        // Changing either set of radii means checking the other. The radii have to rise for the
        // rings not to overlap.
        const float radii[] = {kIslandRadius - 4, kIslandRadius + 20, 100, 200, kGroundRadius};
        const int seg = 48;
        std::vector<std::vector<unsigned>> ring;
        for (float r : radii) {
            std::vector<unsigned> row;
            for (int i = 0; i < seg; ++i) {
                float a = 2 * kPi * float(i) / seg;
                Vec3 p{std::cos(a) * r, 0, std::sin(a) * r};
                row.push_back(m.V(p, Vec3::Up(), {p.x / 16, p.z / 16}));
            }
            ring.push_back(row);
        }
        for (size_t k = 1; k < ring.size(); ++k)
            for (int i = 0; i < seg; ++i) {
                unsigned a = ring[k][size_t(i)], b = ring[k][size_t((i + 1) % seg)];
                unsigned c = ring[k - 1][size_t((i + 1) % seg)], d = ring[k - 1][size_t(i)];
                m.Tri(0, a, b, c, Vec3::Up());
                m.Tri(0, a, c, d, Vec3::Up());
            }
        return m.Done();
    }();
    return mesh;
}

std::shared_ptr<Mesh> IslandMesh() {
    static const auto mesh = [] {
        Builder m("Island", 2);
        const int seg = 48;
        Jitter j(701);
        std::vector<float> wobble(seg);
        for (auto& w : wobble) w = j.Range(-1.5f, 1.5f);
        // Rings: centre, the edge of the lawn, the shore line, the lake bed.
        const float radii[] = {0, kIslandRadius - 8, kIslandRadius - 2, kIslandRadius + 4};
        const float heights[] = {0, 0, -0.35f, -2.0f};
        std::vector<std::vector<Vec3>> ring;
        for (int k = 0; k < 4; ++k) {
            std::vector<Vec3> row;
            for (int i = 0; i < seg; ++i) {
                float a = 2 * kPi * float(i) / seg;
                // One wobble per spoke moves the three outer rings together, so they keep their
                // distances of 6 and cannot cross. The centre gets none, because its entries must
                // all be the same point.
                float r = radii[k] + (k == 0 ? 0 : wobble[size_t(i)]);
                row.push_back({std::cos(a) * r, heights[k], std::sin(a) * r});
            }
            ring.push_back(row);
        }
        for (int i = 0; i < seg; ++i) {
            size_t a = size_t(i), b = size_t((i + 1) % seg);
            m.Flat(0, ring[0][0], ring[1][a], ring[1][b], Vec3::Up());
            for (int k = 2; k < 4; ++k) {
                Vec3 out = Normalize(ring[size_t(k)][a] + ring[size_t(k)][b]) + Vec3{0, 2, 0};
                // The lawn and the slope to the shore are submesh 0, and the slope down to the
                // lake bed is submesh 1.
                int sub = k == 2 ? 0 : 1;
                m.Flat(sub, ring[size_t(k - 1)][a], ring[size_t(k)][a], ring[size_t(k)][b], out);
                m.Flat(sub, ring[size_t(k - 1)][a], ring[size_t(k)][b], ring[size_t(k - 1)][b], out);
            }
        }
        return m.Done();
    }();
    return mesh;
}

std::shared_ptr<Mesh> BridgeMesh() {
    static const auto mesh = [] {
        Builder m("Bridge", 2);
        const int seg = 8;
        const float len = 12, rise = 1.6f, halfWidth = 1.2f;
        // A parabola that is 1.6 high in the middle and 0 at x = -6 and x = 6.
        auto arch = [&](float x) {
            float t = x / (len / 2);
            return rise * (1 - t * t);
        };
        for (int i = 0; i < seg; ++i) {
            float x0 = -len / 2 + len * float(i) / seg, x1 = -len / 2 + len * float(i + 1) / seg;
            // Lowered by the half thickness of the deck, so that the upper face rather than the
            // middle of the box follows the arch.
            Vec3 a{x0, arch(x0) - 0.12f, 0}, b{x1, arch(x1) - 0.12f, 0};
            Vec3 c = (a + b) / 2, d = b - a;
            // The first piece runs from x = -6 to -4.5 and rises 0.7, which gives a turn of about
            // 25 degrees. The extra 0.02 of half length below lets neighbouring pieces overlap and
            // closes the wedge between their tilted ends.
            Quat q = Quat::AngleAxis(std::atan2(d.y, d.x) * kRad2Deg, {0, 0, 1});
            Box(m, 0, c, {Length(d) / 2 + 0.02f, 0.12f, halfWidth}, q);
            for (float side : {-1.0f, 1.0f}) {
                Vec3 off{0, 0.55f, side * (halfWidth - 0.08f)};
                Box(m, 1, c + off, {Length(d) / 2 + 0.02f, 0.05f, 0.06f}, q);  // handrail
            }
        }
        // Posts stand at every second joint, which gives five a side. The step of 2 has to hit seg
        // / 2 for the middle piers to appear. Posts stay upright, so they take no rotation from
        // the deck.
        for (int i = 0; i <= seg; i += 2) {
            float x = -len / 2 + len * float(i) / seg;
            for (float side : {-1.0f, 1.0f}) {
                Vec3 base{x, arch(x), side * (halfWidth - 0.08f)};
                Box(m, 1, base + Vec3{0, 0.3f, 0}, {0.08f, 0.35f, 0.08f}, Quat::Identity());
                // Piers down into the water at the ends and the middle.
                if (i == 0 || i == seg || i == seg / 2)
                    Box(m, 1, base + Vec3{0, -1.4f, 0}, {0.12f, 1.3f, 0.12f}, Quat::Identity());
            }
        }
        return m.Done();
    }();
    return mesh;
}

}  // namespace tessera::art
