#pragma once
// What a player sees, as plain data on scene objects. The game fills it; a backend in app/ draws it; headless runs
// ignore it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace tessera {

struct Texture {
    std::string path;  // resource path
    std::string file;  // file on disk, empty for a texture made in code
    int width = 0, height = 0;
};

struct Material {
    std::string name;  // the resource path it was loaded by
    std::shared_ptr<Texture> texture;
    Color color{};
    // Named look parameters (glow, gloss, emission ...), read by the renderer.
    std::map<std::string, float> params;
    bool transparent = false;
};

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    // One index list per material slot.
    std::vector<std::vector<unsigned>> submeshes;
};

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
};

class Camera : public Cloneable<Camera> {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Rect rect{0, 0, 1, 1};  // normalised viewport, origin bottom left
    // Moves the picture's centre off the middle of the viewport, in units of half its size (0.5 puts the point
    // straight ahead halfway to the top edge), without turning the camera.
    Vec2 lensShift{};
    float depth = 0;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    bool clearDepthOnly = false;

    // The active camera tagged "MainCamera".
    static Camera* main();
    Rect pixelRect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    struct Ray ScreenPointToRay(Vec2 screen) const;
    Vec3 ScreenToWorldPoint(Vec3 screenAndDepth) const;  // z = distance from the camera
    Vec3 WorldToScreenPoint(Vec3 world) const;           // z = distance along view direction

protected:
    unsigned EngineRoles() const override { return kCameraRole; }
};

class Light : public Cloneable<Light> {
public:
    enum class Kind { Directional, Point } kind = Kind::Directional;
    Color color{};
    float intensity = 1;
};

// A particle effect's settings; the backend simulates and draws it.
class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    float duration = 1;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 0.3f;
    float rate = 0;  // particles per second
    int burst = 30;  // particles at start
    Color startColor{};
    Color endColor{1, 1, 1, 0};
    float gravity = 0;
    std::shared_ptr<Texture> texture;
    bool loop = false;
};

// Text shown in the world.
class TextMesh : public Cloneable<TextMesh> {
public:
    std::string text;
    float characterSize = 1;
    int fontSize = 32;
    Color color{};
};

}  // namespace tessera
