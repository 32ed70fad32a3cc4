/*
 * Turns the live scene into OpenGL draw calls while avoiding work for whatever has not changed.
 * Prepare walks the object tree into flat lists, works out which box sides are covered, and hashes
 * the lists into signatures; its result tells whether a new picture is due. Draw compares those
 * signatures with the last ones to decide whether the shadow map, the kept scene picture and the
 * window are drawn again, reused or patched in regions. PrepareParticles is a shorter path for
 * frames in which only particles move. Draw uses the lists and raw camera pointers that Prepare
 * left, so Prepare has to come first.
 */
#include "app/window/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/window/Shaders.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace tessera {

using namespace gl;

namespace {
// 12 + 4 + 4 + 1 = 21 floats, or 84 bytes. The push lambda in BuildDraws writes them in this
// order, and DrawBatches reads attributes 3 to 7 from bytes 0 to 79 and attribute 9 from byte 80,
// so the three places must change together.
constexpr int kInstanceFloats = 21;  // 3 matrix rows, colour, look, covered sides

// FNV-1a over the bytes that make up a frame's picture.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    // Takes eight bytes at a time and the rest singly. The way the data is split counts: 12 bytes
    // in one call are one word and four single bytes, while two calls of 6 are twelve single
    // bytes. Two hashes can be compared only if both were built by the same sequence of calls.
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            // memcpy, because b + i need not be aligned for a 64-bit read.
            std::memcpy(&w, b + i, 8);
            h = (h ^ w) * 1099511628211ull;
            // Multiplication carries changes only towards the high bits; the shift brings them
            // back down so that the next word meets a fully mixed value.
            h ^= h >> 29;
        }
        for (; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        // Hashes the raw bytes of v: a pointer counts as its address and not as what it points at,
        // and 0.0f differs from -0.0f.
        Bytes(&v, sizeof v);
    }
};

// defines: lines put after the version header, choosing a variant of a shared body.
GLuint Compile(GLenum kind, const char* body, const char* name, const char* defines) {
    // GLSL wants the version directive before anything else, so the bodies come without one and it
    // is put in front here. ES has no default precision for floats in fragment shaders nor for
    // these two sampler types, and would refuse to compile them without the precision lines.
    std::string src = IsEs() ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2DArray;\n"
                               "precision mediump sampler2DShadow;\n"
                             : "#version 330 core\n";
    src += defines;
    src += body;
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL error: shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both stages get the same defines, so a variant stays consistent between its vertex outputs and
// fragment inputs. A failure to compile or link is logged and gives 0, which Init tests for.
GLuint Program(const char* vs, const char* fs, const char* name, const char* defines = "") {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, name, defines), f = Compile(GL_FRAGMENT_SHADER, fs, name, defines);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Detached, the shaders' compiled forms go (a deleted shader still attached lives as long as its program).
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL error: program ") + name + " does not link: " + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Gives -1 for a uniform the program does not use, and GL ignores a glUniform call on -1. That
// lets DrawCamera set one list of uniforms on all the lit variants.
GLint U(GLuint prog, const char* name) {
    return glGetUniformLocation(prog, name);
}

// The six planes of a view-projection's frustum (a x + b y + c z + d >= 0 inside).
struct Frustum {
    float p[6][4];
    // Each plane is the matrix's last row plus or minus one of the first three. With an identity
    // matrix, i = 0 gives (1, 0, 0, 1), meaning x >= -1, and then (-1, 0, 0, 1), meaning x <= 1.
    // Dividing by the normal's length turns the plane's value into a true distance, which Sphere
    // needs to compare it with a radius; a zero normal is left as it is.
    explicit Frustum(const Mat4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float sign = s ? -1.0f : 1.0f;
                float* pl = p[i * 2 + s];
                for (int c = 0; c < 4; ++c) pl[c] = m.At(3, c) + sign * m.At(i, c);
                float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
                if (len > 0)
                    for (int c = 0; c < 4; ++c) pl[c] /= len;
            }
    }
    // Rejects a sphere only when it lies wholly behind one plane: at distance -2 a radius of 3
    // stays and a radius of 1 goes. A sphere past a corner of the frustum may still pass, which
    // costs a draw but loses nothing visible.
    bool Sphere(Vec3 c, float r) const {
        for (auto& pl : p)
            if (pl[0] * c.x + pl[1] * c.y + pl[2] * c.z + pl[3] < -r) return false;
        return true;
    }
};

// For c below 3 this is where the matrix sends that local axis, so its length is the world scale
// along the axis.
Vec3 Column(const Mat4& m, int c) {
    return {m.At(0, c), m.At(1, c), m.At(2, c)};
}

// The names are in order of preference: the outer loop runs over them, so an entry under the first
// name wins over one under a later name wherever the two stand in params.
float Param(const Material& m, std::initializer_list<const char*> names, float fallback) {
    // A few entries at most: a walk without making key strings.
    for (const char* n : names)
        for (const auto& [k, v] : m.params)
            if (k == n) return v;
    return fallback;
}
}  // namespace

Renderer::Renderer() = default;

// The context that made these objects must still be current. Handles that were not created yet are
// skipped, so a renderer whose Init stopped half way can be destroyed too.
Renderer::~Renderer() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
    for (GLuint p : {meshProg_, backgroundProg_, skyProg_, shadowProg_, quadProg_, particleProg_, uiProg_})
        if (p) glDeleteProgram(p);
    for (GLuint b : {instanceVbo_, quadVbo_, particleVbo_, uiVbo_})
        if (b) glDeleteBuffers(1, &b);
    for (GLuint a : {quadVao_, particleVao_, uiVao_})
        if (a) glDeleteVertexArrays(1, &a);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (copyProg_) glDeleteProgram(copyProg_);
    if (copyVbo_) glDeleteBuffers(1, &copyVbo_);
    if (copyVao_) glDeleteVertexArrays(1, &copyVao_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneryVao_) glDeleteVertexArrays(1, &sceneryVao_);
    for (GLuint b : {sceneryVbo_, sceneryIbo_})
        if (b) glDeleteBuffers(1, &b);
    for (GLuint t : {sceneColor_, sceneDepth_})
        if (t) glDeleteTextures(1, &t);
}

// Needs a current context. Gives false when a program fails to build or GL has reported an error
// by the end; an incomplete shadow framebuffer is no failure and just turns shadows off.
bool Renderer::Init() {
#ifndef __EMSCRIPTEN__
    // Particles over the kept picture are tested against its depth copied into the window's depth buffer. (The
    // browser's canvas never redraws just a part; its particles read the depth texture in their shader.)
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    // Reading the error also clears it, so a driver that refuses the query is taken as having no
    // window depth and does not make CheckErrors fail the whole set-up below.
    if (glGetError() != GL_NO_ERROR) depthBits = 0;
    windowDepth_ = depthBits >= 16;
#endif
    // One lit body in three variants, so that large background areas do not pay for features they
    // lack. DrawBatches takes meshProg_ for ordinary items, skyProg_ for background pieces with a
    // picture array and backgroundProg_ for background without one.
    meshProg_ = Program(shaders::kMeshVs, shaders::kLitFs, "mesh",
                        "#define TEXTURED 1\n#define GLOSSY 1\n#define SOFT_SHADOW 1\n");
    backgroundProg_ = Program(shaders::kMeshVs, shaders::kLitFs, "background", "#define SOFT_SHADOW 1\n");
    skyProg_ = Program(shaders::kMeshVs, shaders::kLitFs, "textured background", "#define TEXTURED 1\n");
    shadowProg_ = Program(shaders::kShadowVs, shaders::kShadowFs, "shadow");
    quadProg_ = Program(shaders::kQuadVs, shaders::kQuadFs, "quad", shaders::kCornerCover);
    uiProg_ = Program(shaders::kUiVs, shaders::kUiFs, "interface", shaders::kCornerCover);
    particleProg_ = Program(shaders::kParticleVs, shaders::kParticleFs, "particle");
    if (!meshProg_ || !backgroundProg_ || !skyProg_ || !shadowProg_ || !quadProg_ || !particleProg_ || !uiProg_)
        return false;

    glGenBuffers(1, &instanceVbo_);
    // Corners in triangle-strip order, as Quad draws them. A vertex array remembers the buffer
    // that is bound when glVertexAttribPointer is called, so here and below each buffer is bound
    // before its pointer is set.
    const float quad[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);

    // A quad of side 1 around the particle's centre. ParticleBoxes works out the same corners on
    // the CPU, so a change here must be made there too, or the redrawn regions would miss pixels.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    GLuint cornerVbo = 0;
    glGenBuffers(1, &cornerVbo);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glGenBuffers(1, &particleVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // One particle is 32 bytes, as SimulateParticles packs it: location 1 reads position and size
    // from byte 0, location 2 the colour from byte 16. The divisor of 1 moves on once for each
    // particle, while the corner in location 0 moves on with each vertex.
    for (GLuint loc = 1; loc <= 2; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(size_t(loc - 1) * 16));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);

    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // 16 bits are plenty across the light's box around the casters, and half the memory of 24 (stored in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the compare mode on, a shadow sampler returns the outcome of comparing a reference
    // depth with the stored one, and linear filtering can blend neighbouring outcomes into a
    // softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // This framebuffer has a depth attachment and no colour, so colour output is switched off
    // before the completeness check.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Line("Shadow framebuffer incomplete; drawing without shadows");
        shadows = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    text_ = std::make_unique<TextCache>();
    return CheckErrors("renderer set-up") == 0;
}

// Returns the GPU copy of the mesh, made at first use. The map owns it, and the pointer holds
// until the copy at this address is replaced. Expects at least one vertex, because indices out of
// range fall back to vertex 0; CollectTree leaves out empty meshes before calling.
Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // A different mesh at a reused address, or a mesh that was changed in place, is uploaded again.
    if (slot && (slot->source.lock() != mesh || slot->vertexCount != mesh->vertices.size())) {
        glDeleteVertexArrays(1, &slot->vao);
        glDeleteBuffers(1, &slot->vbo);
        glDeleteBuffers(1, &slot->ibo);
        slot.reset();
    }
    if (slot) return slot.get();
    auto g = std::make_unique<GpuMesh>();
    g->source = mesh;
    const Mesh& m = *mesh;
    size_t n = m.vertices.size();
    g->vertexCount = n;
    std::vector<Vec3> normals = m.normals;
    if (normals.size() != n) {
        // Normals from the triangles when the mesh brings none.
        normals.assign(n, Vec3{});
        for (auto& sub : m.submeshes)
            for (size_t i = 0; i + 2 < sub.size(); i += 3) {
                unsigned a = sub[i], b = sub[i + 1], c = sub[i + 2];
                if (a >= n || b >= n || c >= n) continue;
                // The cross product is twice as long as the triangle's area, so larger triangles
                // weigh more in a shared vertex's normal. Corners (0,0,0), (2,0,0) and (0,2,0)
                // have an area of 2 and add a vector of length 4. The sums are brought to length 1
                // after the loop.
                Vec3 fn = Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
                normals[a] += fn;
                normals[b] += fn;
                normals[c] += fn;
            }
        for (auto& v : normals) v = Normalize(v);
    }
    // Starting beyond any sensible coordinate lets the first vertex replace both limits; a mesh
    // without vertices gets zero bounds afterwards.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < n; ++i) {
        Vec3 p = m.vertices[i];
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    if (n == 0) lo = hi = Vec3{};
    g->boundsMin = lo;
    g->boundsMax = hi;
    // Half the diagonal, the radius of a sphere around the middle of the bounds that holds every
    // vertex: a 2 x 2 x 1 box gives sqrt(9) / 2 = 1.5.
    g->radius = Length(hi - lo) * 0.5f;
    // A box: every vertex on the surface of its bounds (tiles may be bevelled a little).
    Vec3 ext = hi - lo;
    // A flat mesh has an extent of 0 and does not count as a box. Otherwise a single vertex away
    // from every face rules it out. The tolerance is 2% of the extent: with a side of 1, a vertex
    // 0.015 inside a face still counts as on it.
    g->boxLike = n > 0 && ext.x > 0 && ext.y > 0 && ext.z > 0;
    for (size_t i = 0; i < n && g->boxLike; ++i) {
        Vec3 p = m.vertices[i];
        bool onFace = false;
        for (int k = 0; k < 3; ++k)
            if (std::fabs(p[k] - lo[k]) < ext[k] * 0.02f || std::fabs(p[k] - hi[k]) < ext[k] * 0.02f) onFace = true;
        g->boxLike = onFace;
    }
    std::vector<unsigned> ib;
    // The key is the vertex number shifted by three bits plus the side, 0 to 6; vertex 5 on side 2
    // gives 42. A cube with 8 shared corners becomes 24 vertices, as each corner lies on three
    // sides. sourceOf and sideOf tell where each new vertex came from.
    std::unordered_map<uint64_t, unsigned> vertexOfSide;
    std::vector<unsigned> sourceOf;
    std::vector<int> sideOf;
    for (auto& sub : m.submeshes) {
        size_t start = ib.size();
        // Leaves out an incomplete last triangle: 8 indices count as 6.
        size_t count = sub.size() - sub.size() % 3;
        std::array<std::vector<unsigned>, 7> bySide;
        for (size_t i = 0; i < count; i += 3) {
            // Sides are numbered axis * 2, plus 1 for the high end: 0 is low x, 1 is high x, 5 is
            // high z, and 6 means no side. HideEnclosed uses the same numbers as bit positions in
            // its covered mask, so the two must agree.
            int side = 6;
            if (g->boxLike) {
                // The side all three corners lie on, if any.
                for (int k = 0; k < 3 && side == 6; ++k)
                    for (int hiSide = 0; hiSide < 2 && side == 6; ++hiSide) {
                        float plane = hiSide ? hi[k] : lo[k];
                        bool all = true;
                        for (size_t c = 0; c < 3; ++c) {
                            unsigned idx = sub[i + c] < n ? sub[i + c] : 0;
                            if (std::fabs(m.vertices[idx][k] - plane) > ext[k] * 0.02f) all = false;
                        }
                        if (all) side = k * 2 + hiSide;
                    }
            }
            for (size_t c = 0; c < 3; ++c) {
                // A corner shared by two sides becomes one vertex per side, each knowing its side.
                unsigned v = sub[i + c] < n ? sub[i + c] : 0;
                auto [it, fresh] =
                    vertexOfSide.try_emplace((uint64_t(v) << 3) | uint64_t(side), unsigned(sourceOf.size()));
                if (fresh) {
                    sourceOf.push_back(v);
                    sideOf.push_back(side);
                }
                bySide[size_t(side)].push_back(it->second);
            }
        }
        // Each side's triangles are written one after another, so a side is one unbroken range of
        // the index buffer and the submesh is the whole run. For a cube with 6 indices a side,
        // side 2 starts at index 12, byte 48, and the submesh has 36. Offsets are in bytes because
        // glDrawElements takes them so.
        std::array<std::pair<size_t, GLsizei>, 7> sides;
        for (size_t sd = 0; sd < 7; ++sd) {
            sides[sd] = {ib.size() * sizeof(unsigned), GLsizei(bySide[sd].size())};
            ib.insert(ib.end(), bySide[sd].begin(), bySide[sd].end());
        }
        g->sides.push_back(sides);
        g->ranges.push_back({start * sizeof(unsigned), GLsizei(count)});
    }
    std::vector<float> vb;
    // Nine floats a vertex: position, normal, uv and side, which makes the 36-byte stride below. A
    // vertex without a uv gets zeros.
    vb.reserve(sourceOf.size() * 9);
    for (size_t k = 0; k < sourceOf.size(); ++k) {
        size_t i = sourceOf[k];
        Vec3 p = m.vertices[i];
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        vb.insert(vb.end(), {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y, float(sideOf[k])});
    }
    // BuildSceneryBatch turns these copies into world space on the CPU. It leaves boxes out, so
    // they need no copy in main memory.
    if (!g->boxLike) {
        g->cpuVertices = vb;
        g->cpuIndices = ib;
    }
    glGenVertexArrays(1, &g->vao);
    glBindVertexArray(g->vao);
    glGenBuffers(1, &g->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vb.size() * sizeof(float)), vb.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g->ibo);
    // The index buffer binding belongs to the vertex array, so it is made while g->vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ib.size() * sizeof(unsigned)), ib.data(), GL_STATIC_DRAW);
    for (GLuint loc : {0u, 1u, 2u, 8u}) glEnableVertexAttribArray(loc);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(24));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(32));
    // Locations 3 to 7 and 9 carry the per-instance data. They are switched on here without a
    // pointer, because each draw call starts at a different offset in the instance buffer;
    // DrawBatches sets the pointers before drawing.
    for (GLuint loc = 3; loc < 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribDivisor(9, 1);
    glBindVertexArray(0);
    slot = std::move(g);
    return slot.get();
}

// Goes depth first and adds to the lists that Prepare has just emptied. An inactive or dead object
// returns before the recursion at the end, so its whole subtree stays out of the picture.
void Renderer::CollectTree(GameObject* g) {
    if (!g->activeSelf() || !g->Alive()) return;
    // Kept by the transform and made the same way as composing the chain here, so it is the same to the bit.
    const Mat4& world = g->transform().WorldMatrix();
    for (auto& c : g->Components()) {
        if (!c->Alive() || !c->enabled()) continue;
        Component* comp = c.get();
        // Scripts, colliders, bodies and canvases (most of a tile's parts) draw nothing: no type tests for them.
        if (comp->Roles() &
            (Component::kBehaviourRole | Component::kColliderRole | Component::kBodyRole | Component::kCanvasRole))
            continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
            if (!mr->mesh || mr->mesh->vertices.empty()) continue;
            // Thousands of tiles share a few meshes and materials, which cannot change during one collection.
            auto [known, fresh] = collectedMeshes_.try_emplace(mr->mesh.get(), nullptr);
            if (fresh) known->second = Upload(mr->mesh);
            GpuMesh* gm = known->second;
            Object o;
            o.mesh = gm;
            o.world = world;
            o.center = world.MultiplyPoint3x4((gm->boundsMin + gm->boundsMax) * 0.5f);
            // The largest axis scale keeps the sphere big enough under uneven scaling: scales of
            // 1, 2 and 3 turn a mesh radius of 0.5 into 1.5.
            float s = std::max({Length(Column(world, 0)), Length(Column(world, 1)), Length(Column(world, 2))});
            o.radius = gm->radius * s;
            // A box may cover its neighbours' sides only if nothing shows through it. It needs a
            // material for every submesh, and the loop below withdraws the flag for an empty slot
            // or a transparent material.
            o.occluder = gm->boxLike && mr->materials.size() >= gm->ranges.size();
            // The object itself is pushed after the loop, once occluder is settled. Nothing may be
            // added to objects_ in between, or the items would point at the wrong object.
            int index = int(objects_.size());
            for (size_t sub = 0; sub < gm->ranges.size(); ++sub) {
                const Material* mat = sub < mr->materials.size() ? mr->materials[sub].get() : nullptr;
                if (!mat) {
                    o.occluder = false;
                    continue;  // an empty slot draws nothing
                }
                // The first use of a material fills a template item; later uses copy it and change
                // just the object and the submesh. Prepare empties this map each time, so an
                // edited material shows up at the next Prepare.
                auto [look, firstUse] = collectedLooks_.try_emplace(mat);
                Item& it = look->second;
                if (firstUse) {
                    ArraySlot slot = textures_.Slot(mat->texture.get());
                    it.array = slot.array;
                    // An alpha a hair under 1 still counts as opaque, so rounding does not send an
                    // item to the sorted, blended pass.
                    it.transparent = mat->transparent || mat->color.a < 0.999f;
                    Color col = mat->color;
                    it.color[0] = col.r;
                    it.color[1] = col.g;
                    it.color[2] = col.b;
                    it.color[3] = col.a;
                    it.params[0] = float(slot.layer);
                    it.params[1] = Param(*mat, {"gloss", "glossiness", "smoothness"}, 0.25f);
                    it.params[2] = Param(*mat, {"emission", "emissive"}, 0.0f);
                    it.params[3] = Param(*mat, {"glow", "rim"}, 0.0f);
                }
                if (it.transparent) o.occluder = false;
                it.object = index;
                it.sub = int(sub);
                items_.push_back(it);
            }
            objects_.push_back(o);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            cameras_.push_back(cam);
        } else if (auto* light = dynamic_cast<Light*>(comp)) {
            // The first directional light met in tree order wins and later ones are ignored.
            // Without one, the defaults set in Prepare stay.
            if (light->kind == Light::Kind::Directional && !haveLight_) {
                haveLight_ = true;
                // Points from the light towards the scene; DrawCamera turns it round for the
                // shaders.
                lightDir_ = Normalize(world.MultiplyVector(Vec3::Forward()));
                float k = light->intensity;
                lightColor_ = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
            }
        } else if (auto* pe = dynamic_cast<ParticleEmitter*>(comp)) {
            Emitter& e = emitters_[pe];
            // An emitter seen again after an absence (or a new one at a reused address) starts over.
            if (e.ref.get() != pe || e.lastSeen != frame_ - 1) {
                e = Emitter{};
                e.ref = pe;
            }
            // Together with the test above this makes absence visible: an emitter missed for one
            // frame no longer has frame_ - 1 here. PrepareParticles also counts frame_ up, so it
            // has to refresh this value too.
            e.lastSeen = frame_;
            e.origin = world.MultiplyPoint3x4(Vec3{});
            Spawn(e, *pe, prepareDt_);
        } else if (auto* tm = dynamic_cast<TextMesh*>(comp)) {
            if (tm->text.empty() || !text_) continue;
            // The size asked for is clamped to 8..128 and doubled, while the quad's height below
            // uses the plain fontSize, so the clamp does not alter the text's size in the world.
            // With characterSize 1 and fontSize 20 the quad is 2 units high, and a 300 x 100
            // texture makes it 6 wide.
            TextTexture t = text_->Get(tm->text, std::clamp(tm->fontSize, 8, 128) * 2, 0, 1);
            if (!t.id) continue;
            float h = tm->characterSize * float(tm->fontSize) * 0.1f;
            float w = h * float(t.width) / float(std::max(1, t.height));
            worldTexts_.push_back({world, Rect(-w / 2, -h / 2, w, h), tm->color, t.id});
        }
    }
    for (int i = 0; i < g->transform().childCount(); ++i) CollectTree(g->transform().GetChild(i)->gameObject());
}

// Marks, for each solid box, the sides a touching box of the same mesh, size and turn lies
// against. BuildDraws passes the mask on with each instance and skips boxes covered on all six
// sides. Works on objects_, so it runs after CollectTree.
void Renderer::HideEnclosed() {
    // The same objects in the same places as last frame: the same sides are covered.
    Hasher layout;
    for (auto& o : objects_) {
        layout.Add(o.mesh);
        layout.Add(o.world);
        layout.Add(o.occluder);
    }
    // The size test keeps the index into lastCovered_ in range even if two different layouts
    // should hash alike.
    if (layout.h == layoutSignature_ && lastCovered_.size() == objects_.size()) {
        for (size_t i = 0; i < objects_.size(); ++i) {
            objects_[i].covered = lastCovered_[i];
            // 63 is six set bits, one for each side.
            objects_[i].hidden = lastCovered_[i] == 63;
            if (objects_[i].hidden) ++stats_.hiddenEnclosed;
        }
        return;
    }
    layoutSignature_ = layout.h;
    struct Key {
        const GpuMesh* mesh;
        long long x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = reinterpret_cast<uintptr_t>(k.mesh);
            for (long long v : {k.x, k.y, k.z}) h = h * 1000003u ^ uint64_t(v);
            return size_t(h);
        }
    };
    std::unordered_map<Key, int, KeyHash> cells;
    // Centres are rounded to a grid, so a neighbour is found in one lookup despite small rounding
    // errors. With unit cubes q is 0.25, and a centre at x = 2 falls in cell 8. The mesh is part
    // of the key, so boxes of different meshes do not cover each other. The cell offers just a
    // candidate; the exact test below decides.
    auto keyOf = [](const GpuMesh* m, Vec3 p, float q) {
        return Key{m, std::llround(p.x / q), std::llround(p.y / q), std::llround(p.z / q)};
    };
    auto quantum = [](const Object& o) {
        Vec3 ext = o.mesh->boundsMax - o.mesh->boundsMin;
        return 0.25f * std::min({Length(Column(o.world, 0)) * ext.x, Length(Column(o.world, 1)) * ext.y,
                                 Length(Column(o.world, 2)) * ext.z});
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        const Object& o = objects_[i];
        if (!o.occluder) continue;
        float q = quantum(o);
        // A box squashed flat by its world scale gives 0, which would be a division by zero in
        // keyOf.
        if (q <= 0) continue;
        cells[keyOf(o.mesh, o.center, q)] = int(i);
    }
    for (auto& o : objects_) {
        if (!o.occluder) continue;
        float q = quantum(o);
        if (q <= 0) continue;
        Vec3 ext = o.mesh->boundsMax - o.mesh->boundsMin;
        o.covered = 0;
        for (int axis = 0; axis < 3; ++axis)
            for (int hiSide = 0; hiSide < 2; ++hiSide) {
                // From this centre to where a touching twin's centre would be: the box's full
                // extent along one axis, in world space. A unit cube at (2,0,0) with axis 0 and
                // the high side looks at (3,0,0), and a match sets bit 1.
                Vec3 step = Column(o.world, axis) * (ext[axis] * (hiSide ? 1.0f : -1.0f));
                auto it = cells.find(keyOf(o.mesh, o.center + step, q));
                if (it == cells.end()) continue;
                // The neighbour must touch (a gap, however narrow, lets the sides be seen), be the same size and
                // be turned the same way (a shrinking tile uncovers).
                const Object& nb = objects_[size_t(it->second)];
                // The tolerance, a thousandth of the step, absorbs rounding: 0.001 for a unit
                // cube. The columns are compared below because equal centres say nothing about
                // scale or rotation.
                bool same = Length(nb.center - (o.center + step)) <= 1e-3f * Length(step);
                for (int c = 0; c < 3 && same; ++c)
                    if (Length(Column(nb.world, c) - Column(o.world, c)) > 1e-3f * (1 + Length(Column(o.world, c))))
                        same = false;
                if (same) o.covered |= 1u << (axis * 2 + hiSide);
            }
        o.hidden = o.covered == 63;
        if (o.hidden) ++stats_.hiddenEnclosed;
    }
    // Kept in the order of objects_, which the layout hash also follows, so index i means the same
    // object when the hash matches next time.
    lastCovered_.resize(objects_.size());
    for (size_t i = 0; i < objects_.size(); ++i) lastCovered_[i] = objects_[i].covered;
}

// Adds the burst once, on the first call after the emitter appears, and then particles by rate.
// The fraction left over is carried on: with a rate of 10 and a dt of 0.25, the first call makes 2
// and keeps 0.5, the second reaches 3.0 and makes 3. An emitter that does not loop stops once
// elapsed passes its duration.
void Renderer::Spawn(Emitter& e, const ParticleEmitter& pe, float dt) {
    e.elapsed += dt;
    int spawn = 0;
    if (!e.burstDone) {
        spawn += std::max(0, pe.burst);
        e.burstDone = true;
    }
    if (pe.rate > 0 && (pe.loop || e.elapsed <= pe.duration)) {
        e.carry += pe.rate * dt;
        spawn += int(e.carry);
        e.carry -= float(int(e.carry));
    }
    // No emitter holds more than 2000 live particles. What goes beyond that is dropped, not made
    // up for later.
    spawn = std::min(spawn, 2000 - int(e.particles.size()));
    for (int i = 0; i < spawn; ++i) {
        // A random direction on the sphere; the renderer's own generator keeps the game's sequence intact.
        float u = float(std::rand()) / float(RAND_MAX) * 2 - 1;
        float a = float(std::rand()) / float(RAND_MAX) * 2 * kPi;
        // A height spread evenly over -1..1 with an even angle gives directions spread evenly over
        // the sphere; choosing two even angles would crowd them at the poles. The max keeps
        // rounding from putting a negative number under the root.
        float r = std::sqrt(std::max(0.0f, 1 - u * u));
        // Between 60% and 100% of startSpeed, so a burst does not fly out as a thin shell.
        float sp = pe.startSpeed * (0.6f + 0.4f * float(std::rand()) / float(RAND_MAX));
        e.particles.push_back({e.origin, Vec3{r * std::cos(a), u, r * std::sin(a)} * sp, 0, pe.startLifetime});
    }
}

// Moves every particle one step, removes those whose life is over, drops emitters not seen this
// frame and packs the rest into particleData_. Spawn has run before it in the same frame, so new
// particles take their first step here.
void Renderer::SimulateParticles(float dt) {
    particleData_.clear();
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        Emitter& e = it->second;
        ParticleEmitter* pe = e.ref.get();
        bool seen = e.lastSeen == frame_;
        for (auto& p : e.particles) {
            p.age += dt;
            // The speed changes before the position and the move uses the new speed. With gravity
            // 1 and dt 0.1, vel.y loses 0.981.
            if (pe) p.vel.y -= pe->gravity * 9.81f * dt;
            p.pos += p.vel * dt;
        }
        std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
        if (!pe || !seen) {
            // A destroyed or hidden emitter takes its particles with it.
            it = emitters_.erase(it);
            continue;
        }
        for (auto& p : e.particles) {
            float t = p.life > 0 ? Clamp01(p.age / p.life) : 1;
            Color a = pe->startColor, b = pe->endColor;
            // Eight floats a particle: position, size, colour. Init's attribute pointers,
            // DrawParticles and ParticleBoxes all count on that. The size falls to half over the
            // life: a startSize of 0.4 is 0.3 at t = 0.5.
            particleData_.insert(particleData_.end(),
                                 {p.pos.x, p.pos.y, p.pos.z, pe->startSize * (1 - 0.5f * t), Lerp(a.r, b.r, t),
                                  Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)});
        }
        ++it;
    }
}

// The order of the steps matters: CollectTree fills the lists, HideEnclosed needs its objects,
// BuildSceneryBatch its items, and SimulateParticles removes emitters the walk did not meet. Gives
// true when a picture is due, be it for particles alone; sceneChanged_ tells whether anything else
// calls for it.
bool Renderer::Prepare(float dt) {
    ++frame_;
    prepareDt_ = dt;
    objects_.clear();
    items_.clear();
    cameras_.clear();
    worldTexts_.clear();
    haveLight_ = false;
    // Light used when the scene has no directional light of its own.
    lightDir_ = Normalize(Vec3{0.35f, -0.8f, 0.45f});
    lightColor_ = {1, 0.98f, 0.94f, 1};
    stats_ = {};
    // Remembered so that PrepareParticles can tell whether the tree has changed since these lists
    // were made.
    preparedHierarchy_ = GameObject::HierarchyStamp();
    collectedMeshes_.clear();
    collectedLooks_.clear();
    for (auto& r : Engine::Get().Roots()) CollectTree(r.get());
    // The sorted list below holds raw pointers; these references let PrepareParticles notice that
    // a camera was destroyed before it relies on them.
    cameraRefs_.assign(cameras_.begin(), cameras_.end());
    if (batching) HideEnclosed();
    BuildSceneryBatch();
    SimulateParticles(dt);
    CollectInterface();
    if (textures_.Flush(Time::realtimeSinceStartup())) trimHeap_ = true;
    // A new scene: the last one's objects are gone.
    if (Engine::Get().ActiveSceneName() != shownScene_) {
        shownScene_ = Engine::Get().ActiveSceneName();
        trimHeap_ = true;
    }
    if (text_) text_->EndFrame(Time::realtimeSinceStartup());
    // Lower depth is drawn first, so higher ones lie on top. The stable sort keeps cameras of
    // equal depth in tree order, without which they could swap from frame to frame.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    // Gathers what decides the world's pixels. Anything new that affects them has to be added
    // here, or Draw would go on showing the kept picture after it changed.
    Hasher h;
    h.Add(Device::screenWidth());
    h.Add(Device::screenHeight());
    h.Add(batching);
    for (Camera* c : cameras_) {
        Mat4 v = c->ViewMatrix(), p = c->ProjectionMatrix();
        h.Add(v);
        h.Add(p);
        h.Add(c->rect);
        h.Add(c->backgroundColor);
        h.Add(c->clearDepthOnly);
    }
    for (auto& o : objects_) {
        h.Add(o.mesh);
        h.Add(o.world);
        h.Add(o.covered);
    }
    for (auto& it : items_) {
        h.Add(it.color);
        h.Add(it.params);
        h.Add(it.array);
    }
    h.Add(lightDir_);
    h.Add(lightColor_);
    for (auto& t : worldTexts_) h.Add(t);
    // With a single camera the particles go over the finished scene, so their movement leaves the
    // kept picture valid. With several, a later camera may have to cover an earlier one's
    // particles, so they are drawn as part of the world and have to count in its hash.
    particlesOver_ = cameras_.size() == 1;
    if (!particlesOver_) h.Bytes(particleData_.data(), particleData_.size() * sizeof(float));
    // Taken half way through: the interface quads added below change signature_ but not this
    // value, so a changed button does not make Draw render the world again.
    worldSignature_ = h.h;
    // The shadow map depends on the casters and the light only: a camera turn reuses it.
    {
        Hasher c;
        for (auto& o : objects_) {
            c.Add(o.mesh);
            c.Add(o.world);
            c.Add(o.covered);
        }
        c.Add(lightDir_);
        c.Add(shadows);
        c.Add(batching);
        casterSignature_ = c.h;
    }
    for (auto& q : ui_) h.Add(q);
    // ParticlesDue gives false once there are no particles, so this flag is what calls for the one
    // further picture that wipes the last of them off the screen.
    h.Add(particleData_.empty());
    signature_ = h.h;
    // lastSignature_ is set in Draw, so a change that was prepared but not drawn still counts as a
    // change next time.
    sceneChanged_ = signature_ != lastSignature_;
    // The world stopped moving while its picture was drawn small: it is drawn again at full size.
    if (keptScale_ < 1.0f && worldSignature_ == keptWorldSignature_) sceneChanged_ = true;
    // Live particles move all the time; they are drawn at a lower rate of their own, which is plenty for drifting
    // petals and sparks and keeps a level with them from redrawing everything 60 times a second.
    return ParticlesDue(dt) || sceneChanged_;
}

// Adds dt to the particle clock and tells whether the particles' next picture is due. Draw resets
// the clock, not this method, so once due it stays due until something is drawn. wakeIn_ gets the
// seconds to wait: with a step of 0.05 and the clock at 0.03 it is 0.02. Without particles it is
// 1e30, meaning no need to wake.
bool Renderer::ParticlesDue(float dt) {
    wakeIn_ = 1e30f;
    if (particleData_.empty()) {
        particleClock_ = 0;
        return false;
    }
    float step = kAmbientParticleStep;
    // One emitter that does not loop, or is already gone, with particles still alive is enough to
    // switch from the ambient step to kParticleStep.
    for (auto& [pe, e] : emitters_)
        if (!e.particles.empty() && !(e.ref && e.ref->loop)) step = kParticleStep;
    particleClock_ += dt;
    // The small allowance keeps rounding in the summed dt from putting a due picture off by a
    // whole frame.
    bool particlesDue = particleClock_ >= step - 1e-4f;
    wakeIn_ = particlesDue ? step : step - particleClock_;
    return particlesDue;
}

// Advances the particles without walking the tree. A false result means the cached lists cannot be
// relied on and the caller has to run Prepare; the tests come before any change, so nothing but
// changed has been touched by then. Emitters go on from the origin found at the last full Prepare.
bool Renderer::PrepareParticles(float dt, bool& changed) {
    changed = false;
    if (!particlesOver_ || particleData_.empty() || cameras_.empty() ||
        GameObject::HierarchyStamp() != preparedHierarchy_)
        return false;
    for (const Ref<Camera>& c : cameraRefs_)
        if (!c) return false;
    for (auto& [pe, e] : emitters_)
        if (!e.ref || !e.ref->enabled() || e.lastSeen != frame_) return false;
    // A new frame number needs lastSeen refreshed on each emitter, as below; SimulateParticles
    // would otherwise take them all for hidden and erase them.
    ++frame_;
    // Carried over the reset because HideEnclosed does not run on this path.
    const int hidden = stats_.hiddenEnclosed;
    stats_ = {};
    stats_.hiddenEnclosed = hidden;
    for (auto& [pe, e] : emitters_) {
        e.lastSeen = frame_;
        Spawn(e, *e.ref.get(), dt);
    }
    SimulateParticles(dt);
    sceneChanged_ = false;
    changed = ParticlesDue(dt);
    return true;
}

// Melts the opaque, untextured pieces that are not boxes into one vertex buffer in world space, so
// many small meshes cost one draw call. The first pass picks the items and hashes them; the second
// rebuilds the buffers if the hash has changed. sceneryItem_ tells BuildDraws which items are
// already taken care of.
void Renderer::BuildSceneryBatch() {
    sceneryItem_.assign(items_.size(), 0);
    if (!batching) {
        sceneryIndices_ = 0;
        return;
    }
    Hasher h;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const Object& o = objects_[size_t(it.object)];
        // The batch is drawn with one blend state and one white picture array, so transparent and
        // textured items cannot join. Boxes stay out because they are instanced, with a covered
        // mask of their own.
        if (it.transparent || it.array >= 0 || o.mesh->boxLike || o.mesh->cpuIndices.empty()) continue;
        sceneryItem_[i] = 1;
        h.Add(o.mesh);
        h.Add(it.sub);
        h.Add(o.world);
        h.Add(it.color);
        h.Add(it.params);
    }
    if (h.h == scenerySignature_ && sceneryVao_) return;
    scenerySignature_ = h.h;
    // 17 floats a vertex: position, normal, uv, side (none), colour, look.
    std::vector<float> vb;
    std::vector<unsigned> casters, others;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!sceneryItem_[i]) continue;
        const Item& it = items_[i];
        const Object& o = objects_[size_t(it.object)];
        const GpuMesh& gm = *o.mesh;
        auto [byteOffset, count] = gm.ranges[size_t(it.sub)];
        size_t first = byteOffset / sizeof(unsigned);
        const Mat4& m = o.world;
        // The normal as the shader turns it: each column divided by its squared length.
        Vec3 col[3] = {Column(m, 0), Column(m, 1), Column(m, 2)};
        Vec3 s2;
        // Dividing by the squared length and then multiplying by the column leaves the normal
        // divided by the scale, which keeps it upright under uneven scaling. On an axis scaled by
        // 2, n.x is divided by 4 and multiplied by a column of length 2, so it ends up halved. The
        // floor avoids dividing by zero when an axis is squashed to nothing.
        for (int c = 0; c < 3; ++c) s2[c] = std::max(Dot(col[c], col[c]), 1e-8f);
        // One map for each item: two items may share a mesh vertex, but its world position and
        // colour differ between them.
        std::unordered_map<unsigned, unsigned> remap;
        // Radius 20 parts near pieces from background, the same limit as in BuildDraws and
        // DrawShadowMap; the three must stay equal.
        std::vector<unsigned>& out = o.radius > 20 ? others : casters;
        for (size_t k = first; k < first + size_t(count) && k < gm.cpuIndices.size(); ++k) {
            unsigned v = gm.cpuIndices[k];
            // The new vertex's number is the count of those already written: 34 floats mean two
            // vertices, so the next is number 2.
            auto [at, fresh] = remap.try_emplace(v, unsigned(vb.size() / 17));
            if (fresh) {
                const float* src = &gm.cpuVertices[size_t(v) * 9];
                Vec3 p = m.MultiplyPoint3x4({src[0], src[1], src[2]});
                Vec3 n{src[3] / s2.x, src[4] / s2.y, src[5] / s2.z};
                n = Normalize(col[0] * n.x + col[1] * n.y + col[2] * n.z);
                // 6 is the number for no side, so no bit of the covered mask refers to this
                // vertex.
                vb.insert(vb.end(), {p.x, p.y, p.z, n.x, n.y, n.z, src[6], src[7], 6.0f});
                vb.insert(vb.end(), std::begin(it.color), std::end(it.color));
                vb.insert(vb.end(), std::begin(it.params), std::end(it.params));
            }
            out.push_back(at->second);
        }
    }
    // Casters go first and background second in one index buffer, so each is a single range. With
    // 300 caster indices out of 900, the near pieces are 0 to 299 and the background is the 600
    // from byte 1200.
    sceneryCasterIndices_ = GLsizei(casters.size());
    casters.insert(casters.end(), others.begin(), others.end());
    sceneryIndices_ = GLsizei(casters.size());
    if (!sceneryVao_) {
        glGenVertexArrays(1, &sceneryVao_);
        glGenBuffers(1, &sceneryVbo_);
        glGenBuffers(1, &sceneryIbo_);
        glBindVertexArray(sceneryVao_);
        glBindBuffer(GL_ARRAY_BUFFER, sceneryVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sceneryIbo_);
        // 68 bytes a vertex. Colour and look use the same locations as in the instanced meshes but
        // come per vertex here. Locations 3, 4, 5 and 9 stay off in this vertex array; DrawBatches
        // gives them constant values.
        const GLsizei stride = 17 * 4;
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(32));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(36));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(52));
        for (GLuint loc : {0u, 1u, 2u, 6u, 7u, 8u}) glEnableVertexAttribArray(loc);
        glBindVertexArray(0);
    }
    glBindVertexArray(sceneryVao_);
    glBindBuffer(GL_ARRAY_BUFFER, sceneryVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vb.size() * sizeof(float)), vb.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sceneryIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(casters.size() * sizeof(unsigned)), casters.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Lists the draw calls of one pass and the instance data they read. A call with a mesh holds a
// byte offset into data; a call with a null mesh is the scenery batch and its offset goes into the
// index buffer. Both vectors have to be empty on entry, since DrawBatches draws and uploads them
// whole.
void Renderer::BuildDraws(const Mat4& viewProj, Vec3 camPos, Vec3 camFwd, bool transparent, bool shadowPass,
                          std::vector<DrawCall>& draws, std::vector<float>& data) {
    Frustum fr(viewProj);
    struct Entry {
        int item;
        float depth;
    };
    auto push = [&](const Item& it) {
        const Object& o = objects_[size_t(it.object)];
        const Mat4& m = o.world;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) data.push_back(m.At(r, c));
        data.insert(data.end(), std::begin(it.color), std::end(it.color));
        data.insert(data.end(), std::begin(it.params), std::end(it.params));
        // A mask of 0 leaves every side to be drawn, which is what the plain path without batching
        // needs.
        data.push_back(batching ? float(o.covered) : 0.0f);
    };
    // Without batching each item is a call of its own, in the order collected, with no culling and
    // no sorting.
    if (!batching) {
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            if (it.transparent != transparent) continue;
            if (shadowPass && it.transparent) continue;
            size_t offset = data.size() * sizeof(float);
            push(it);
            draws.push_back({objects_[size_t(it.object)].mesh, it.sub, it.array, -1, offset, 1, it.transparent});
        }
        return;
    }
    // Group by what a draw call can share, ordered by the nearest (opaque) or farthest (transparent) member.
    // Sides of boxes against a neighbour are left out by the vertex shader (the covered mask of each instance),
    // sides turned away by back-face culling, so each mesh, submesh and picture array is one call. Opaque
    // background pieces (the sky) come last, after everything that can hide them.
    using Key = std::tuple<GpuMesh*, int, int, bool>;  // mesh, submesh, picture array, background
    std::map<Key, std::vector<Entry>> groups;
    float sceneryNearest = 1e30f;
    bool anyScenery = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (it.transparent != transparent) continue;
        const Object& o = objects_[size_t(it.object)];
        if (i < sceneryItem_.size() && sceneryItem_[i]) {
            if (o.radius > 20) continue;  // the background, drawn last
            anyScenery = true;
            // Depth of the piece's nearest point along the view. The batch is drawn whole or not
            // at all, so the nearest of its members decides its place among the groups.
            sceneryNearest = std::min(sceneryNearest, Dot(o.center - camPos, camFwd) - o.radius);
            continue;
        }
        if (o.hidden) continue;
        if (shadowPass && o.radius > 20) continue;  // scenery receives shadows but does not cast them
        if (!fr.Sphere(o.center, o.radius)) continue;
        // Depth along the view direction rather than distance to the camera.
        float depth = Dot(o.center - camPos, camFwd);
        groups[{o.mesh, it.sub, it.array, !transparent && o.radius > 20}].push_back({int(i), depth});
    }
    struct Group {
        Key key;
        std::vector<Entry>* entries;
        float order;
    };
    std::vector<Group> order;
    for (auto& [k, v] : groups) {
        // The shadow pass writes depth alone, so the order of instances cannot change its result
        // and the sort is saved.
        if (!shadowPass) {
            if (transparent)
                std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.depth > b.depth; });
            else
                std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.depth < b.depth; });
        }
        // After the sort the first entry is the nearest, or for transparent items the farthest. A
        // group is created by adding to it, so there is always a first one.
        order.push_back({k, &v, v.front().depth});
    }
    std::vector<Entry> sceneryEntries;
    // The null mesh is the mark by which the loop below and DrawBatches recognise the scenery
    // batch.
    if (anyScenery && !transparent) order.push_back({Key{nullptr, 0, -1, false}, &sceneryEntries, sceneryNearest});
    std::sort(order.begin(), order.end(), [&](auto& a, auto& b) {
        // When just one of the two is background, the other one goes first, whatever their depths.
        if (std::get<3>(a.key) != std::get<3>(b.key)) return std::get<3>(b.key);
        return transparent ? a.order > b.order : a.order < b.order;
    });
    for (auto& g : order) {
        if (!std::get<0>(g.key)) {
            draws.push_back({nullptr, 0, -1, -1, 0, sceneryCasterIndices_, false});
            continue;
        }
        size_t offset = data.size() * sizeof(float);
        for (auto& e : *g.entries) push(items_[size_t(e.item)]);
        draws.push_back({std::get<0>(g.key), std::get<1>(g.key), std::get<2>(g.key), -1, offset, int(g.entries->size()),
                         transparent, std::get<3>(g.key)});
    }
    // The ground, hills and sky last: whatever stands in front of them is already in the depth buffer, so the
    // rasteriser skips shading most of the screen twice. They cast no shadow.
    if (!transparent && !shadowPass && sceneryIndices_ > sceneryCasterIndices_)
        draws.push_back({nullptr, 0, -1, -1, size_t(sceneryCasterIndices_) * sizeof(unsigned),
                         sceneryIndices_ - sceneryCasterIndices_, false, true});
}

// Uploads the instance data once and then issues the calls in the given order. Outside the shadow
// pass meshProg_ must already be in use, since useProgram skips the switch when it believes the
// program is current; in the shadow pass the caller's program is left alone.
void Renderer::DrawBatches(const std::vector<DrawCall>& draws, const std::vector<float>& data, bool shadowPass) {
    if (draws.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = data.size() * sizeof(float);
    if (bytes > instanceCap_) {
        // Grows to at least double so that a slowly growing scene does not get a new size each
        // frame: from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. Passing
        // no data in either branch hands out fresh storage, so the GPU can go on reading the old
        // one without a wait.
        instanceCap_ = std::max(bytes, instanceCap_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCap_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCap_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    // WebGL 2 reads a length of 0 as "the whole source", here all of the program's memory.
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data.data());
    // -2 matches no draw, since -1 already stands for the white array, so the first one is sure to
    // bind its texture.
    int boundArray = -2;
    // The lit programs share their uniforms (set in DrawCamera); the pass starts and ends with the tiles' one.
    GLuint program = meshProg_;
    auto useProgram = [&](GLuint p) {
        if (p == program) return;
        glUseProgram(p);
        program = p;
    };
    for (auto& d : draws) {
        if (!d.mesh) {
            // The scenery batch: already in world space, one placement for all of it, no side covered. Offset is
            // into its index buffer.
            if (d.count <= 0) continue;
            // Locations 3, 4, 5 and 9 are off in this vertex array, so the constants below apply
            // to every vertex: the three rows of an identity matrix and an empty covered mask.
            glBindVertexArray(sceneryVao_);
            glVertexAttrib4f(3, 1, 0, 0, 0);
            glVertexAttrib4f(4, 0, 1, 0, 0);
            glVertexAttrib4f(5, 0, 0, 1, 0);
            glVertexAttrib4f(9, 0, 0, 0, 0);
            if (!shadowPass && boundArray != -1) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.WhiteArray());
                boundArray = -1;
            }
            if (!shadowPass) useProgram(d.background ? backgroundProg_ : meshProg_);
            glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(d.offset));
            if (!shadowPass) stats_.triangles += d.count / 3;
            ++stats_.drawCalls;
            ++(shadowPass ? stats_.shadowDrawCalls : stats_.meshDrawCalls);
            continue;
        }
        glBindVertexArray(d.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // GL 3.3 and ES 3 cannot start at a given instance, so the pointers are moved for each
        // call. With two instances ahead the offset is 168, and location 4 reads from byte 184.
        for (GLuint loc = 3; loc < 8; ++loc)
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                                  reinterpret_cast<void*>(d.offset + size_t(loc - 3) * 16));
        glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, kInstanceFloats * 4, reinterpret_cast<void*>(d.offset + 80));
        if (!shadowPass && d.array != boundArray) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D_ARRAY, d.array >= 0 ? textures_.ArrayId(d.array) : textures_.WhiteArray());
            boundArray = d.array;
        }
        // A side of -1, which BuildDraws uses throughout, means the submesh's whole range; 0 to 6
        // would pick one side's triangles.
        auto [off, count] = d.side < 0 ? d.mesh->ranges[size_t(d.sub)] : d.mesh->sides[size_t(d.sub)][size_t(d.side)];
        if (count <= 0) continue;
        if (!shadowPass) useProgram(!d.background ? meshProg_ : d.array >= 0 ? skyProg_ : backgroundProg_);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(off), d.count);
        ++stats_.drawCalls;
        ++(shadowPass ? stats_.shadowDrawCalls : stats_.meshDrawCalls);
        if (!shadowPass) {
            stats_.instances += d.count;
            stats_.triangles += long(count / 3) * d.count;
        }
    }
    if (!shadowPass) useProgram(meshProg_);
    glBindVertexArray(0);
}

// Draws the casters' depth as the light sees them, and only again when the casters, the light or
// the switches in casterSignature_ changed.
void Renderer::DrawShadowMap() {
    if (shadowReady_ && shadowSignature_ == casterSignature_) return;
    // Cleared first, so that each early return below leaves shadows off in the shaders. It also
    // means the next call tries again even with the same signature.
    shadowReady_ = false;
    shadowSignature_ = casterSignature_;
    if (!shadows || objects_.empty()) return;
    stats_.shadowDrawn = true;
    // Fit the light's box around the casters (large scenery excluded).
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    int casters = 0;
    for (auto& o : objects_) {
        // Background pieces are left out as in BuildDraws, or one hill would stretch the box and
        // leave few texels for the tiles. Enclosed boxes lie within the boxes around them and add
        // nothing.
        if (o.radius > 20 || o.hidden) continue;
        ++casters;
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], o.center[k] - o.radius);
            hi[k] = std::max(hi[k], o.center[k] + o.radius);
        }
    }
    if (casters == 0) return;
    Vec3 center = (lo + hi) * 0.5f;
    // Half the diagonal reaches every corner of the casters' box from any light direction; the
    // lower limit keeps a tiny scene from giving a degenerate projection.
    float radius = std::max(0.5f, Length(hi - lo) * 0.5f);
    Vec3 dir = Normalize(lightDir_);
    // A light shining almost straight down would be parallel to the usual up vector and leave the
    // view's roll undefined.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    // The eye stands two radii before the centre, so the casters lie between one and three radii
    // away, within the near and far planes at 0.5 and 3.5. With a radius of 10 they span 10 to 30
    // and the planes are at 5 and 35.
    Mat4 view = Mat4::TRS(center - dir * (radius * 2), Quat::LookRotation(dir, up), Vec3::One()).Inverse();
    Mat4 proj = Mat4::Orthographic(radius, 1, radius * 0.5f, radius * 3.5f);
    shadowViewProj_ = proj * view;

    std::vector<DrawCall> draws;
    std::vector<float> data;
    BuildDraws(shadowViewProj_, center - dir * (radius * 2), dir, false, true, draws, data);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    // A clear obeys the depth mask and the scissor, so both are set beforehand.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes, so that a lit
    // surface does not shade itself in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProg_);
    glUniformMatrix4fv(U(shadowProg_, "uViewProj"), 1, GL_FALSE, shadowViewProj_.m);
    DrawBatches(draws, data, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowReady_ = true;
}

// Draws one camera's view into the framebuffer bound by Draw, whose size is width x height, at the
// current drawScale_. Opaque items go first, then transparent ones, then texts, then particles if
// they belong to the world.
void Renderer::DrawCamera(Camera* cam, int width, int height) {
    Rect pr = cam->pixelRect();
    pr = Rect(pr.x * drawScale_, pr.y * drawScale_, pr.width * drawScale_, pr.height * drawScale_);
    int x = int(std::floor(pr.x)), y = int(std::floor(pr.y));
    // Rounded outwards, so a scaled area leaves no uncovered edge. At scale 0.5, an x of 3 and a
    // width of 5 cover 1.5 to 4, which becomes x = 1 and w = 3.
    int w = int(std::ceil(pr.x + pr.width)) - x, h = int(std::ceil(pr.y + pr.height)) - y;
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    w = std::clamp(w, 0, width - x);
    h = std::clamp(h, 0, height - y);
    if (w <= 0 || h <= 0) return;
    ++stats_.cameras;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // The viewport does not limit glClear but the scissor does; without it a small camera would
    // wipe the ones drawn before.
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // Keeping the colour lets this camera draw over the picture of the earlier ones, while fresh
    // depth stops their geometry from hiding it.
    if (cam->clearDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        Color b = cam->backgroundColor;
        glClearColor(b.r, b.g, b.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Mat4 view = cam->ViewMatrix();
    Mat4 viewProj = cam->ProjectionMatrix() * view;
    const Transform& t = cam->transform();
    Vec3 camPos = t.position();
    Quat rot = t.rotation();
    Vec3 fwd = rot * Vec3::Forward();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise fronts: the left-handed frame maps to the screen without a mirror.
    glFrontFace(GL_CW);
    // Shadow coordinates in 0..1.
    Mat4 bias;
    // Scales by a half and moves by a half, taking -1..1 to 0..1: -1 becomes 0 and 0.5 becomes
    // 0.75, as texture coordinates and stored depth need.
    bias.At(0, 0) = bias.At(1, 1) = bias.At(2, 2) = 0.5f;
    bias.At(0, 3) = bias.At(1, 3) = bias.At(2, 3) = 0.5f;
    Mat4 shadowMatrix = bias * shadowViewProj_;
    Vec3 toLight = -Normalize(lightDir_);
    // meshProg_ stands last so that it is the program in use when DrawBatches starts.
    for (GLuint prog : {backgroundProg_, skyProg_, meshProg_}) {
        glUseProgram(prog);
        glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, viewProj.m);
        glUniformMatrix4fv(U(prog, "uShadowMatrix"), 1, GL_FALSE, shadowMatrix.m);
        glUniform1f(U(prog, "uNormalBias"), 0.02f);
        glUniform3f(U(prog, "uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(U(prog, "uLightColor"), lightColor_.r, lightColor_.g, lightColor_.b);
        glUniform3f(U(prog, "uSky"), 0.52f, 0.52f, 0.54f);
        glUniform3f(U(prog, "uGround"), 0.38f, 0.36f, 0.35f);
        glUniform3f(U(prog, "uCamPos"), camPos.x, camPos.y, camPos.z);
        // When off, the shaders are told so, as the shadow texture may then hold nothing or an old
        // picture.
        glUniform1f(U(prog, "uShadowOn"), shadowReady_ ? 1.0f : 0.0f);
        glUniform1f(U(prog, "uShadowTexel"), 1.0f / float(shadowSize_));
        glUniform1i(U(prog, "uTex"), 0);
        glUniform1i(U(prog, "uShadowMap"), 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);

    std::vector<DrawCall> draws;
    std::vector<float> data;
    glDisable(GL_BLEND);
    BuildDraws(viewProj, camPos, fwd, false, false, draws, data);
    DrawBatches(draws, data, false);
    draws.clear();
    data.clear();
    BuildDraws(viewProj, camPos, fwd, true, false, draws, data);
    if (!draws.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against the depth but do not write it, so one cannot cut
        // away another behind it. The mask goes back on afterwards, as later clears and opaque
        // draws need it.
        glDepthMask(GL_FALSE);
        DrawBatches(draws, data, false);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);

    // Texts and particles are flat and may be seen from behind, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    DrawWorldTexts(viewProj);
    if (!particlesOver_) DrawParticles(viewProj, rot * Vec3::Right(), rot * Vec3::Up(), false);
    glDisable(GL_SCISSOR_TEST);
}

// Draws all particles as camera-facing quads in one instanced call. Viewport and scissor are the
// caller's, and so is the depth test unless depthFromTexture is set; in that case the test is off
// and the kept depth is bound to unit 1 for the shader.
void Renderer::DrawParticles(const Mat4& viewProj, Vec3 right, Vec3 up, bool depthFromTexture) {
    if (particleData_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(particleProg_);
    glUniformMatrix4fv(U(particleProg_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    glUniform3f(U(particleProg_, "uRight"), right.x, right.y, right.z);
    glUniform3f(U(particleProg_, "uUp"), up.x, up.y, up.z);
    glUniform1i(U(particleProg_, "uTex"), 0);
    glUniform1f(U(particleProg_, "uTextured"), 0.0f);
    glUniform1i(U(particleProg_, "uSceneDepth"), 1);
    glUniform1f(U(particleProg_, "uDepthFromTexture"), depthFromTexture ? 1.0f : 0.0f);
    glUniform1f(U(particleProg_, "uDepthScale"), keptScale_);
    if (depthFromTexture) {
        glDisable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.White2D());
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleData_.size() * sizeof(float)), particleData_.data(),
                 GL_STREAM_DRAW);
    // Four strip corners for each particle and eight floats of data: 80 floats are 10 particles.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(particleData_.size() / 8));
    ++stats_.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (depthFromTexture) {
        glActiveTexture(GL_TEXTURE1);
        // The kept depth is also what the next scene pass writes to, and a texture must not be
        // bound for reading while it is drawn into.
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
}

// Texts are hidden by nearer geometry but write no depth, so the empty parts of a text's quad do
// not cut a hole into what is drawn after it.
void Renderer::DrawWorldTexts(const Mat4& viewProj) {
    if (worldTexts_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (auto& t : worldTexts_) Quad(viewProj * t.model, t.rect, Rect(0, 0, 1, 1), t.color, t.tex, 0);
    glDepthMask(GL_TRUE);
}

// Draws one textured rectangle. A texture of 0 stands for plain white, which leaves just the
// colour. Blending, depth test and culling are the caller's, and quadProg_ stays in use
// afterwards.
void Renderer::Quad(const Mat4& mvp, Rect r, Rect uv, Color c, GLuint tex, float radius) {
    glUseProgram(quadProg_);
    glUniformMatrix4fv(U(quadProg_, "uMvp"), 1, GL_FALSE, mvp.m);
    glUniform4f(U(quadProg_, "uRect"), r.x, r.y, r.width, r.height);
    glUniform4f(U(quadProg_, "uUvRect"), uv.x, uv.y, uv.width, uv.height);
    glUniform4f(U(quadProg_, "uColor"), c.r, c.g, c.b, c.a);
    glUniform1f(U(quadProg_, "uRadius"), radius);
    glUniform1i(U(quadProg_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : textures_.White2D());
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
}

// Makes sure there is an offscreen picture of this size to keep the scene in, and tells whether it
// can be used. A failure is remembered, so later frames go straight to the window without trying
// again.
bool Renderer::SceneTarget(int width, int height) {
    if (sceneTargetFailed_ || !keepScene) return false;
    if (!sceneFbo_) {
        // OpenGL ES cannot blit into a multisampled window (a browser canvas with antialiasing).
        GLint samples = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples > 0) {
            Log::Line("Multisampled window; every frame draws the whole scene");
            sceneTargetFailed_ = true;
            return false;
        }
    }
    if (sceneFbo_ && sceneW_ == width && sceneH_ == height) return true;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenTextures(1, &sceneDepth_);
    }
    sceneW_ = width;
    trimHeap_ = true;
    sceneH_ = height;
    // New storage holds nothing yet; clearing the signature makes Draw render the scene into it
    // instead of showing it as it is.
    keptWorldSignature_ = 0;
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete and could not be sampled. Nearest copies pixel for pixel at full size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Line("Scene framebuffer incomplete; every frame draws the whole scene");
        sceneTargetFailed_ = true;
    }
    return ok;
}

// Shows what Prepare left, with as little drawing as possible. The world is rendered again if its
// signature or scale changed; then either the changed regions of the window are patched, or the
// kept picture is copied whole with particles and interface on top. Without a kept picture
// everything is drawn straight into the window.
void Renderer::Draw(int width, int height) {
    lastSignature_ = signature_;
    particleClock_ = 0;
    DrawShadowMap();
    bool kept = SceneTarget(width, height);
    bool worldChanged = keptWorldSignature_ != worldSignature_;
    // The second picture in a row of a moving world (the camera turns) draws at the moving scale; a still one
    // at full size, so what stays on screen always has every pixel.
    float scale = kept && worldChanged && lastDrawMoved_ ? std::clamp(movingScale, 0.25f, 1.0f) : 1.0f;
    // With a movingScale of 0.5, two changed frames followed by a still one are drawn at 1, 0.5
    // and 1. The third is rendered because its scale differs from the kept one, though the world
    // is the same.
    lastDrawMoved_ = worldChanged;
    if (!kept || worldChanged || scale != keptScale_) {
        drawScale_ = kept ? scale : 1.0f;
        // Never below one pixel. 801 at scale 0.5 is 400.5 and rounds to 401. The texture keeps
        // its full size and just its lower left part is used.
        int sw = std::max(1, int(std::lround(float(width) * drawScale_)));
        int sh = std::max(1, int(std::lround(float(height) * drawScale_)));
        glBindFramebuffer(GL_FRAMEBUFFER, kept ? sceneFbo_ : 0);
        glViewport(0, 0, sw, sh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, sw, sh);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        // There is no kept picture to put particles over, so DrawCamera has to draw them with the
        // world. The next Prepare decides anew.
        if (!kept) particlesOver_ = false;
        for (Camera* c : cameras_) DrawCamera(c, sw, sh);
        keptWorldSignature_ = kept ? worldSignature_ : 0;
        keptScale_ = drawScale_;
        keptW_ = sw;
        keptH_ = sh;
        drawScale_ = 1.0f;
    } else {
        stats_.sceneKept = true;
    }
    // After both branches, so it also reports the scale of a picture that was reused.
    stats_.scale = keptScale_;
    std::vector<PixelBox> particles;
    // Needed for two things: telling which pixels old and new particles touch, and limiting how
    // much depth is copied under them.
    if (kept) ParticleBoxes(width, height, particles);
    std::vector<PixelBox> damage;
    // Only the interface or the particles changed over a kept full-size scene: the back buffer still shows the
    // rest of the last picture, so only the regions that changed are drawn again.
    bool partial = stats_.sceneKept && backBufferKept && shownValid_ && shownW_ == width && shownH_ == height &&
                   keptScale_ == 1.0f && keptW_ == width && keptH_ == height && Device::screenWidth() == width &&
                   Device::screenHeight() == height && Damage(width, height, particles, damage);
    // -1 tells that the whole window was drawn; 0 or more counts the regions.
    stats_.partialRegions = partial ? int(damage.size()) : -1;
    if (partial) {
        // Every particle lies inside the regions, so all of them are drawn once the scene is back under them;
        // the interface over them is drawn again inside the regions only.
        RestoreScene(damage, width, height, true);
        if (particlesOver_ && !particleData_.empty()) DrawParticlesOver(width, height, nullptr);
        DrawInterface(width, height, &damage);
    } else {
        if (kept) {
            // Pixel for pixel at full size, smoothed when a smaller picture is enlarged.
            GLint filter = keptScale_ < 1.0f ? GL_LINEAR : GL_NEAREST;
            glDisable(GL_SCISSOR_TEST);
            if (copyByDrawing) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glViewport(0, 0, width, height);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glDisable(GL_BLEND);
                glBindTexture(GL_TEXTURE_2D, sceneColor_);
                // The filter stays with the texture, so it is set each time; a full-size picture
                // after a small one needs nearest again.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
                Mat4 ortho;
                // Takes window pixels to -1..1: in a window 800 wide, x = 400 gives 400 * 2 / 800
                // - 1 = 0. The uv rectangle below picks out the part of the texture that was
                // drawn, which is smaller than the whole at a reduced scale.
                ortho.At(0, 0) = 2.0f / float(width);
                ortho.At(1, 1) = 2.0f / float(height);
                ortho.At(0, 3) = -1;
                ortho.At(1, 3) = -1;
                Quad(ortho, Rect(0, 0, float(width), float(height)),
                     Rect(0, 0, float(keptW_) / float(sceneW_), float(keptH_) / float(sceneH_)), Color{}, sceneColor_,
                     0);
            } else {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                glBlitFramebuffer(0, 0, keptW_, keptH_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            if (particlesOver_ && !particleData_.empty()) DrawParticlesOver(width, height, &particles);
        }
        DrawInterface(width, height);
    }
    // From here on the window's contents are described by the shown values, which Damage compares
    // with the next frame. If the back buffer does not survive, they must not be used for
    // patching.
    shownValid_ = backBufferKept;
    shownW_ = width;
    shownH_ = height;
    shownUi_ = ui_;
    // Moved from, so this has to stay after the last use of particles above.
    shownParticles_ = std::move(particles);
    if (trimHeap_) {
        trimHeap_ = false;
#if defined(__GLIBC__)
        // Pictures decoded for upload, a screen's textures and its objects were let go of: give the free pages
        // back, which glibc keeps otherwise (most of it in the middle of the heap, where it never trims by itself).
        malloc_trim(0);
#endif
    }
}

// The camera's area in window pixels, rounded outwards and cut to the window. x1 and y1 lie just
// past the last pixel. drawScale_ plays no part, because particles over the scene are drawn at the
// window's full size.
Renderer::PixelBox Renderer::CameraBox(Camera* cam, int width, int height) const {
    Rect pr = cam->pixelRect();
    int x = std::clamp(int(std::floor(pr.x)), 0, width), y = std::clamp(int(std::floor(pr.y)), 0, height);
    int w = std::clamp(int(std::ceil(pr.x + pr.width)) - x, 0, width - x);
    int h = std::clamp(int(std::ceil(pr.y + pr.height)) - y, 0, height - y);
    return {x, y, x + w, y + h};
}

// Puts the particles over the scene already in the window. It is called only with particlesOver_
// set, which means exactly one camera. A null depthUnder says the kept depth was restored along
// with the colour just before.
void Renderer::DrawParticlesOver(int width, int height, const std::vector<PixelBox>* depthUnder) {
    Camera* cam = cameras_.front();
    PixelBox view = CameraBox(cam, width, height);
    if (view.empty()) return;
    // The kept depth goes under the particles first, unless the regions restored just now brought it.
    if (windowDepth_ && depthUnder) RestoreScene(*depthUnder, width, height, false);
    glViewport(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    if (windowDepth_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    Quat rot = cam->transform().rotation();
    // Without window depth the shader tests against the kept depth texture instead.
    DrawParticles(cam->ProjectionMatrix() * cam->ViewMatrix(), rot * Vec3::Right(), rot * Vec3::Up(), !windowDepth_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// Copies the given boxes of the kept picture into the window, with depth when the window has
// enough of it. With color false just the depth goes over, which is what particles need on top of
// a picture that was copied by colour alone. The program is built at first use.
void Renderer::RestoreScene(const std::vector<PixelBox>& regions, int width, int height, bool color) {
    if (!copyProg_) {
        copyProg_ = Program(R"(
layout(location = 0) in vec2 aPos;
uniform vec2 uSize;
void main() { gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0); }
)",
                            R"(
uniform highp sampler2D uScene;
uniform highp sampler2D uSceneDepth;
uniform float uScale;  // of the kept picture against the window
layout(location = 0) out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy * uScale);
    fragColor = texelFetch(uScene, at, 0);
    gl_FragDepth = texelFetch(uSceneDepth, at, 0).r;
}
)",
                            "copy");
        glGenVertexArrays(1, &copyVao_);
        glGenBuffers(1, &copyVbo_);
        glBindVertexArray(copyVao_);
        glBindBuffer(GL_ARRAY_BUFFER, copyVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        glBindVertexArray(0);
    }
    std::vector<float> v;
    v.reserve(regions.size() * 12);
    for (const PixelBox& b : regions) {
        float x0 = float(b.x0), y0 = float(b.y0), x1 = float(b.x1), y1 = float(b.y1);
        // Two triangles a box: six corners of two floats, which is the 12 reserved above.
        v.insert(v.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    if (v.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (windowDepth_) {
        // The depth test must be on for depth to be written.
        glEnable(GL_DEPTH_TEST);
        // The copied depth has to replace whatever the window holds, nearer or farther.
        glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // The shader writes colour regardless and the mask drops it. It is lifted again below, since
    // it would also hold back later clears and draws.
    if (!color) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(copyProg_);
    glUniform2f(U(copyProg_, "uSize"), float(width), float(height));
    glUniform1f(U(copyProg_, "uScale"), keptScale_);
    glUniform1i(U(copyProg_, "uScene"), 0);
    glUniform1i(U(copyProg_, "uSceneDepth"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glBindVertexArray(copyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, copyVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size() / 2));
    ++stats_.drawCalls;
    glBindVertexArray(0);
    // Left bound, the kept picture would be read by the next program that samples unit 1 too; a software
    // rasteriser then ends its scene there (the textures were drawn into).
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    if (!color) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
}

// Finds the window rectangle each particle can touch, by doing the vertex shader's corner sums on
// the CPU. Leaves the list empty when particles are part of the world picture.
void Renderer::ParticleBoxes(int width, int height, std::vector<PixelBox>& out) const {
    out.clear();
    if (!particlesOver_ || cameras_.empty()) return;
    Camera* cam = cameras_.front();
    PixelBox view = CameraBox(cam, width, height);
    Mat4 viewProj = cam->ProjectionMatrix() * cam->ViewMatrix();
    Quat rot = cam->transform().rotation();
    Vec3 right = rot * Vec3::Right(), up = rot * Vec3::Up();
    const float vw = float(view.x1 - view.x0), vh = float(view.y1 - view.y0);
    const float* m = viewProj.m;
    for (size_t i = 0; i + 8 <= particleData_.size(); i += 8) {
        const float* d = &particleData_[i];
        Vec3 p{d[0], d[1], d[2]};
        // The corners the particle shader makes, in clip space, around the quad; cut at the near plane
        // (z + w >= 0) as the rasteriser cuts them, so a petal beside the camera covers only what it shows.
        struct ClipPoint {
            float x, y, w, d;
        };
        ClipPoint quad[4];
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int k = 0; k < 4; ++k) {
            Vec3 c = p + (right * corners[k][0] + up * corners[k][1]) * d[3];
            // The matrix is stored by columns, so a row takes every fourth number: m[2], m[6],
            // m[10], m[14] make z. Adding w to it gives d, which is 0 on the near plane and
            // positive in front of it.
            float z = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
            quad[k].x = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12];
            quad[k].y = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
            quad[k].w = m[3] * c.x + m[7] * c.y + m[11] * c.z + m[15];
            quad[k].d = z + quad[k].w;
        }
        // Each of the four edges adds two points at most, so eight slots are enough.
        ClipPoint kept[8];
        int n = 0;
        // Walks the edges, keeping corners in front of the plane and adding a point wherever an
        // edge crosses it. From d = 1 to d = -3, t is 1 / 4, a quarter of the way along. The
        // division is never by zero, as the two signs differ.
        for (int k = 0; k < 4; ++k) {
            const ClipPoint &a = quad[k], &e = quad[(k + 1) % 4];
            if (a.d >= 0) kept[n++] = a;
            if ((a.d >= 0) != (e.d >= 0)) {
                float t = a.d / (a.d - e.d);
                kept[n++] = {a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.w + (e.w - a.w) * t, 0};
            }
        }
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        bool anywhere = false;
        for (int k = 0; k < n; ++k) {
            // On the near plane of a perspective camera w is its distance, above 0; anything else (an
            // orthographic camera's plane through the eye) may cover the whole view.
            if (!(kept[k].w > 1e-6f)) {
                anywhere = true;
                break;
            }
            // Dividing by w gives -1..1, which is spread over the camera's area: 0.5 in a view 800
            // wide from 0 is (0.25 + 0.5) * 800 = 600.
            float px = float(view.x0) + (kept[k].x / kept[k].w * 0.5f + 0.5f) * vw;
            float py = float(view.y0) + (kept[k].y / kept[k].w * 0.5f + 0.5f) * vh;
            lo[0] = std::min(lo[0], px);
            lo[1] = std::min(lo[1], py);
            hi[0] = std::max(hi[0], px);
            hi[1] = std::max(hi[1], py);
        }
        // No sound rectangle can be worked out, so the whole view counts as touched; too large a
        // region costs time, too small a one leaves stale pixels.
        if (anywhere) {
            out.push_back(view);
            continue;
        }
        if (n == 0) continue;  // wholly behind the near plane: not drawn
        // A margin for rasterisation and rounding.
        auto px = [](float v, int lo, int hi) { return int(std::clamp(v, float(lo), float(hi))); };
        // Clamped while still a float, as a far-off value might not fit an int. A particle beyond
        // the left edge has both x limits clamped to view.x0, so its box is empty and is dropped.
        PixelBox b{px(std::floor(lo[0]) - 2, view.x0, view.x1), px(std::floor(lo[1]) - 2, view.y0, view.y1),
                   px(std::ceil(hi[0]) + 2, view.x0, view.x1), px(std::ceil(hi[1]) + 2, view.y0, view.y1)};
        if (!b.empty()) out.push_back(b);
    }
}

// Works out which parts of the window differ from what is shown, as rectangles in out. False means
// so much changed that a full draw is as good, and out is then empty. True with an empty out means
// nothing visible changed. Relies on the shown values describing the back buffer, which Draw
// checks first.
bool Renderer::Damage(int width, int height, const std::vector<PixelBox>& particles, std::vector<PixelBox>& out) const {
    out.clear();
    // Changed pixels are gathered in cells; each row's runs of changed cells, joined with the run below when
    // they span the same columns, are the regions drawn again. Small cells fit petals closely; under the
    // interface, whose quads are drawn again once for each region, they are taken in blocks of kBlock.
    constexpr int kCell = 8, kBlock = 1;
    // Rounded up so the last cells reach the edge: 1001 pixels need 126 cells, the last of them
    // partly outside the window.
    const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<unsigned char> cells(size_t(cols) * size_t(rows), 0);
    // Cuts the box to the window first, which keeps the cell indices in range, and then marks each
    // cell it touches. The box's end is exclusive, hence the - 1: pixels 6 to 16 (x1 = 17) mark
    // cells 0 to 2.
    auto mark = [&](PixelBox b) {
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (b.empty()) return;
        for (int cy = b.y0 / kCell; cy <= (b.y1 - 1) / kCell; ++cy)
            for (int cx = b.x0 / kCell; cx <= (b.x1 - 1) / kCell; ++cx)
                cells[size_t(cy) * size_t(cols) + size_t(cx)] = 1;
    };
    // An interface quad covers its rectangle, cut by its clip; a margin for rounding.
    auto quadBox = [](const UiQuad& q) {
        float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
        // A negative clip width means the quad is not clipped.
        if (q.clip.width >= 0) {
            x0 = std::max(x0, q.clip.x);
            y0 = std::max(y0, q.clip.y);
            x1 = std::min(x1, q.clip.x + q.clip.width);
            y1 = std::min(y1, q.clip.y + q.clip.height);
        }
        return PixelBox{int(std::floor(x0)) - 2, int(std::floor(y0)) - 2, int(std::ceil(x1)) + 2,
                        int(std::ceil(y1)) + 2};
    };
    // Compares everything a quad is drawn with. The serial is checked besides the texture name, so
    // a quad with the same name but another serial counts as changed.
    auto same = [](const UiQuad& a, const UiQuad& b) {
        return a.rect == b.rect && a.uv == b.uv && a.color == b.color && a.tex == b.tex && a.radius == b.radius &&
               a.clip == b.clip && a.texSerial == b.texSerial;
    };
    // Quads are drawn in order: a quad anywhere in the list that differs, or a list grown or shrunk, changes
    // the pixels of both the old quad and the new one.
    for (size_t i = 0; i < std::max(ui_.size(), shownUi_.size()); ++i) {
        bool now = i < ui_.size(), before = i < shownUi_.size();
        // Compared by position in the list, so a quad put in at the front shifts the later ones
        // and marks all those that no longer match.
        if (now && before && same(ui_[i], shownUi_[i])) continue;
        if (now) mark(quadBox(ui_[i]));
        if (before) mark(quadBox(shownUi_[i]));
    }
    for (const PixelBox& b : particles) mark(b);
    // Where a particle was must be drawn again as well as where it is now, or it would leave a
    // trail.
    for (const PixelBox& b : shownParticles_) mark(b);
    const int blockCols = (cols + kBlock - 1) / kBlock, blockRows = (rows + kBlock - 1) / kBlock;
    std::vector<unsigned char> underUi(size_t(blockCols) * size_t(blockRows), 0);
    const int blockPx = kCell * kBlock;
    for (const UiQuad& q : ui_) {
        PixelBox b = quadBox(q);
        b = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width), std::min(b.y1, height)};
        if (b.empty()) continue;
        for (int by = b.y0 / blockPx; by <= (b.y1 - 1) / blockPx; ++by)
            for (int bx = b.x0 / blockPx; bx <= (b.x1 - 1) / blockPx; ++bx)
                underUi[size_t(by) * size_t(blockCols) + size_t(bx)] = 1;
    }
    for (int by = 0; by < blockRows; ++by)
        for (int bx = 0; bx < blockCols; ++bx) {
            if (!underUi[size_t(by) * size_t(blockCols) + size_t(bx)]) continue;
            const int cx0 = bx * kBlock, cy0 = by * kBlock;
            const int cx1 = std::min(cols, cx0 + kBlock), cy1 = std::min(rows, cy0 + kBlock);
            bool any = false;
            for (int cy = cy0; cy < cy1 && !any; ++cy)
                for (int cx = cx0; cx < cx1 && !any; ++cx) any = cells[size_t(cy) * size_t(cols) + size_t(cx)];
            if (!any) continue;
            for (int cy = cy0; cy < cy1; ++cy)
                for (int cx = cx0; cx < cx1; ++cx) cells[size_t(cy) * size_t(cols) + size_t(cx)] = 1;
        }
    long marked = 0;
    // Cells hold 0 or 1, so the sum is their count. In a grid of 100 x 60, up to 3000 marked cells
    // are patched and 3001 lead to a full draw.
    for (unsigned char c : cells) marked += c;
    // Most of the window changed: drawing all of it is no dearer.
    if (marked * 2 > long(cols) * long(rows)) return false;
    // A row's unbroken stretch of marked cells, from c0 up to but not including c1, and the index
    // in out of the region it belongs to.
    struct Run {
        int c0, c1;
        size_t region;
    };
    std::vector<Run> below, here;
    // Each marked cell ends up in exactly one region, so regions do not overlap. That matters for
    // the interface, which is blended: a pixel in two regions would get its quads twice.
    for (int cy = 0; cy < rows; ++cy) {
        here.clear();
        for (int cx = 0; cx < cols;) {
            if (!cells[size_t(cy) * size_t(cols) + size_t(cx)]) {
                ++cx;
                continue;
            }
            int c0 = cx;
            while (cx < cols && cells[size_t(cy) * size_t(cols) + size_t(cx)]) ++cx;
            // The last row may reach past the window, so its end is cut to the height, as the
            // columns are to the width below.
            const int y1 = std::min(height, (cy + 1) * kCell);
            // out.size() is no valid index yet and so stands for no match. A run with the same
            // ends in the row below hands over its region, which then just grows upwards: cells 2
            // to 4 in rows 3 and 4 become one region of x 16..40 and y 24..40.
            size_t region = out.size();
            for (const Run& r : below)
                if (r.c0 == c0 && r.c1 == cx) region = r.region;
            if (region < out.size())
                out[region].y1 = y1;
            else
                out.push_back({c0 * kCell, cy * kCell, std::min(width, cx * kCell), y1});
            here.push_back({c0, cx, region});
        }
        // This row becomes the one below for the next; the old list is emptied at the top of the
        // loop and its memory reused.
        std::swap(below, here);
    }
    return true;
}

}  // namespace tessera
