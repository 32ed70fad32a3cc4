#pragma once
// Draws the engine's scene graph and interface with OpenGL 3.3 core (shaders also valid as OpenGL ES 3.0).
// Tiles are drawn instanced: renderers that share a mesh, a submesh and a picture size are one draw call, with
// colour, picture layer and look per instance.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/Gl.h"
#include "app/window/TextCache.h"
#include "app/window/Textures.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/Ui.h"

namespace tessera {

struct RenderStats {
    int drawCalls = 0;
    int meshDrawCalls = 0;    // of them, tiles and scenery in the cameras
    int shadowDrawCalls = 0;  // of them, the shadow map's (when it was drawn again)
    int instances = 0;        // world mesh instances drawn (all cameras, shadow pass excluded)
    long triangles = 0;       // world triangles sent (all cameras, shadow pass excluded), covered sides included
    int hiddenEnclosed = 0;   // cubes skipped because all six neighbours cover them
    int cameras = 0;
    bool shadowDrawn = false;  // the shadow map was rendered this frame (not reused)
    bool sceneKept = false;    // the cameras' picture was reused, only particles and interface drawn over it
    int partialRegions = -1;   // of the window, drawn over the last picture (-1: the whole window was drawn)
    float scale = 1;           // of the cameras' picture on screen
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    bool Init();

    // Collects what the frame shows. Returns false when it would look exactly like the picture drawn last, so the
    // caller may skip drawing and swapping (nothing moves: the machine stays cool).
    // dt: game seconds since the last Prepare (particles move by it).
    bool Prepare(float dt);
    // A look for the particles alone: they move on by dt and the rest of the frame is the one the last Prepare
    // collected (the caller knows nothing else is due to change). Returns false when that frame cannot stand
    // (no particles over a kept picture, or objects came, went or were switched on or off): Prepare then.
    bool PrepareParticles(float dt, bool& changed);
    // Seconds until the picture changes by itself (falling particles); very large when it will not.
    float wakeIn() const { return wakeIn_; }
    // The last Prepare found more than particles changed (something in the scene or interface moves).
    bool sceneChanged() const { return sceneChanged_; }
    // Seconds between pictures when only particles move; when all of them come from looping emitters (petals
    // drifting down, ever the same), a picture half as often shows them as well.
    static constexpr float kParticleStep = 1.0f / 20.0f;
    static constexpr float kAmbientParticleStep = 1.0f / 10.0f;
    // Takes the prepared frame as shown without drawing it (for tests of when pictures change).
    void MarkShown() {
        lastSignature_ = signature_;
        particleClock_ = 0;
    }
    // Draws the prepared frame into the default framebuffer of the given size (pixels).
    void Draw(int width, int height);
    // The next Prepare reports a change (window exposed, resized ...).
    void Invalidate() {
        lastSignature_ = 0;
        keptWorldSignature_ = 0;
        shownValid_ = false;
    }
    // The next Draw renders the shadow map again even if no caster moved.
    void InvalidateShadows() { shadowSignature_ = 0; }

    // Batching, ordering and enclosed-cube skipping; off draws one call per renderer and submesh in scene order.
    bool batching = true;
    bool shadows = true;
    // Keep the cameras' picture in a framebuffer of its own and copy it while only the interface changes; off
    // draws the whole frame every time.
    bool keepScene = true;
    // The kept picture reaches the window as a drawn quad, not a blit (WebGL: a blit into the canvas came out
    // black in headless Chromium).
    bool copyByDrawing = false;
    // Fraction of the window's size the cameras draw at while their picture changes every frame (1: always full
    // size). A still picture is always drawn at full size.
    float movingScale = 1.0f;
    // After a swap the back buffer still holds the picture just shown (the window checks when it opens; software
    // rasterisers copy). A frame that changes only interface or particles over a kept scene then redraws just
    // the regions that changed, and the rest of the window stays as it is.
    bool backBufferKept = false;
    // Where the mouse is (bottom-left pixels) for button hover; touch input clears it.
    void SetHover(bool on, Vec2 pos) {
        hoverOn_ = on;
        hoverPos_ = pos;
    }
    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        size_t vertexCount = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::vector<std::pair<size_t, GLsizei>> ranges;  // byte offset, index count per submesh
        // Box meshes: per submesh, the triangles on each of the six sides (-x, +x, -y, +y, -z, +z) and the rest.
        std::vector<std::array<std::pair<size_t, GLsizei>, 7>> sides;
        Vec3 boundsMin, boundsMax;
        float radius = 0;
        bool boxLike = false;
        // What was uploaded, kept for meshes that join the scenery batch (not boxes).
        std::vector<float> cpuVertices;  // 9 floats a vertex: position, normal, uv, side
        std::vector<unsigned> cpuIndices;
    };
    struct Object {
        GpuMesh* mesh;
        Mat4 world;
        Vec3 center;
        float radius;
        bool occluder;
        bool hidden = false;
        unsigned covered = 0;  // sides with a neighbour of the same size against them
    };
    struct Item {
        int object;
        int sub;
        int array;
        bool transparent;
        float color[4];
        float params[4];  // picture layer (-1 none), gloss, emission, glow
    };
    struct DrawCall {
        GpuMesh* mesh;
        int sub;
        int array;
        int side;       // 0-5 one side of a box, 6 the rest, -1 the whole submesh
        size_t offset;  // bytes into the instance buffer
        int count;
        bool transparent;
        bool background = false;  // the scenery batch's ground, hills and sky: drawn with the plain shader
    };
    struct Particle {
        Vec3 pos, vel;
        float age, life;
    };
    struct Emitter {
        Ref<ParticleEmitter> ref;
        Vec3 origin;  // where the last Prepare found it
        std::vector<Particle> particles;
        float elapsed = 0, carry = 0;
        long lastSeen = 0;
        bool burstDone = false;
    };
    struct UiQuad {
        Rect rect;  // bottom-left pixels
        Rect uv{0, 0, 1, 1};
        Color color;
        GLuint tex = 0;
        float radius = 0;
        Rect clip{-1, -1, -1, -1};  // none when width < 0
        unsigned texSerial = 0;     // of a text's picture: a dropped text's texture name may come back
    };
    // Window pixels x0 <= x < x1, y0 <= y < y1, bottom-left origin.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    struct WorldText {
        Mat4 model;
        Rect rect;  // local units, centred
        Color color;
        GLuint tex;
    };

    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    void BuildSceneryBatch();
    void CollectTree(GameObject* g);
    void HideEnclosed();
    void SimulateParticles(float dt);
    void Spawn(Emitter& e, const ParticleEmitter& pe, float dt);
    bool ParticlesDue(float dt);
    void CollectInterface();
    void CollectCanvas(GameObject* g, float scale, Rect clip);
    void CollectGui();
    void AddText(const std::string& text, int px, Rect box, TextAnchor anchor, Color color, Rect clip, bool wrap);
    void DrawCamera(Camera* cam, int width, int height);
    void DrawShadowMap();
    void DrawBatches(const std::vector<DrawCall>& draws, const std::vector<float>& data, bool shadowPass);
    void BuildDraws(const Mat4& viewProj, Vec3 camPos, Vec3 camFwd, bool transparent, bool shadowPass,
                    std::vector<DrawCall>& draws, std::vector<float>& data);
    void DrawParticles(const Mat4& viewProj, Vec3 right, Vec3 up, bool depthFromTexture);
    bool SceneTarget(int width, int height);
    void DrawWorldTexts(const Mat4& viewProj);
    // regions: only these parts of the window are drawn again (each quad in one draw of its parts in them).
    void DrawInterface(int width, int height, const std::vector<PixelBox>* regions = nullptr);
    PixelBox CameraBox(Camera* cam, int width, int height) const;
    // Where each particle covers the window.
    void ParticleBoxes(int width, int height, std::vector<PixelBox>& out) const;
    bool Damage(int width, int height, const std::vector<PixelBox>& particles, std::vector<PixelBox>& out) const;
    // Copies regions of the kept picture into the window: its colour (unless !color) and its depth (where the
    // window has a depth buffer).
    void RestoreScene(const std::vector<PixelBox>& regions, int width, int height, bool color);
    // depthUnder: where to copy the kept depth to first (the particles' boxes), when the window does not hold it.
    void DrawParticlesOver(int width, int height, const std::vector<PixelBox>* depthUnder);
    void Quad(const Mat4& mvp, Rect r, Rect uv, Color c, GLuint tex, float radius);

    // Lit: tiles and near scenery (picture, gloss, glow); the untextured background (ground, hills); a textured
    // background (the sky).
    GLuint meshProg_ = 0, backgroundProg_ = 0, skyProg_ = 0, shadowProg_ = 0, quadProg_ = 0, particleProg_ = 0;
    GLuint instanceVbo_ = 0;
    size_t instanceCap_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    // The interface's quads: one program, and the pieces of every quad of a frame in one buffer.
    GLuint uiProg_ = 0, uiVao_ = 0, uiVbo_ = 0;
    std::vector<float> uiPieces_;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    // Opaque untextured scenery (trees, rocks, ground, sky) in one mesh in world space with colour per vertex:
    // one draw call for all of it, the shadow casters first so the shadow pass draws just those.
    GLuint sceneryVao_ = 0, sceneryVbo_ = 0, sceneryIbo_ = 0;
    uint64_t scenerySignature_ = 0;
    GLsizei sceneryIndices_ = 0, sceneryCasterIndices_ = 0;
    std::vector<char> sceneryItem_;  // per item: drawn in the scenery batch
    // The picture of the cameras (particles excepted when there is one camera), kept while the world stays the
    // same: a change of the interface only (the clock's second) or of the particles redraws just those over it.
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    int keptW_ = 0, keptH_ = 0;  // the part of the scene target the kept picture fills
    float keptScale_ = 1, drawScale_ = 1;
    bool lastDrawMoved_ = false;
    bool sceneTargetFailed_ = false;
    bool particlesOver_ = false;  // particles are drawn over the kept picture, not inside the camera
    uint64_t worldSignature_ = 0, keptWorldSignature_ = 0;
    int shadowSize_ = 1024;
    Mat4 shadowViewProj_;
    bool shadowReady_ = false;
    std::map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    TextureStore textures_;
    std::unique_ptr<TextCache> text_;

    // The frame being drawn.
    std::vector<Object> objects_;
    std::vector<Item> items_;
    // What this collection already worked out for a mesh and for a material (an item without its object).
    std::unordered_map<const Mesh*, GpuMesh*> collectedMeshes_;
    std::unordered_map<const Material*, Item> collectedLooks_;
    std::vector<Camera*> cameras_;
    std::vector<Ref<Camera>> cameraRefs_;  // the same, to know they still live
    unsigned long long preparedHierarchy_ = 0;
    std::vector<UiQuad> ui_;
    std::vector<WorldText> worldTexts_;
    std::vector<float> particleData_;
    // What the back buffer shows (valid while backBufferKept and nothing invalidated it).
    bool shownValid_ = false;
    int shownW_ = 0, shownH_ = 0;
    std::vector<UiQuad> shownUi_;
    std::vector<PixelBox> shownParticles_;
    // Copies regions of the kept scene picture into the window in one draw.
    GLuint copyProg_ = 0, copyVao_ = 0, copyVbo_ = 0;
    // The window has a depth buffer: particles over the kept picture are depth-tested there, against its depth
    // copied in, not against its depth texture read in their shader. A software rasteriser (llvmpipe) ends its
    // scene, and wakes every thread once more, each time a texture once drawn into is bound after the first draw
    // of a scene; the copy is the first draw of a frame that redraws only what changed.
    bool windowDepth_ = false;
    std::map<const ParticleEmitter*, Emitter> emitters_;
    Vec3 lightDir_{0.35f, -0.8f, 0.45f};  // the way the light shines
    Color lightColor_{1, 0.98f, 0.94f, 1};
    bool haveLight_ = false;
    long frame_ = 0;
    float prepareDt_ = 0;
    bool sceneChanged_ = false;
    float wakeIn_ = 1e30f;
    float particleClock_ = 0;  // game seconds since particles were last drawn
    uint64_t signature_ = 0, lastSignature_ = 0;
    uint64_t layoutSignature_ = 0;
    std::vector<unsigned> lastCovered_;
    uint64_t casterSignature_ = 0, shadowSignature_ = 0;  // what the shadow map holds
    bool trimHeap_ = false;  // memory was let go of: return the free pages after the next picture
    std::string shownScene_;
    bool hoverOn_ = false;
    Vec2 hoverPos_;
    RenderStats stats_;
};

}  // namespace tessera
