/*
 * Finds the main camera and converts between world space and screen pixels. WorldToScreenPoint
 * goes through the view and projection matrices, while the two screen-to-world methods undo the
 * same steps by hand. Both directions must therefore agree on aspect, lens shift and viewport: a
 * change to one needs its counterpart in the other.
 */
#include "platform/Render.h"

#include <cmath>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Physics.h"

namespace tessera {

Camera* Camera::main() {
    for (Camera* c : Engine::Get().Cameras())
        if (c->Alive() && c->enabled() && c->gameObject()->tag() == "MainCamera" &&
            c->gameObject()->activeInHierarchy())
            return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    float w = float(Device::screenWidth()), h = float(Device::screenHeight());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Built with unit scale, so scaling the camera's object does not resize the view.
    return Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
    Rect pr = pixelRect();
    float aspect = pr.height > 0 ? pr.width / pr.height : 1.0f;
    Mat4 m = orthographic ? Mat4::Orthographic(orthographicSize, aspect, nearClipPlane, farClipPlane)
                          : Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
    // The shift is added after the divide: w is the view depth in perspective and 1 in orthographic.
    int w = orthographic ? 3 : 2;
    // A shift of 1 moves the image by half the viewport, as normalised coordinates run from -1 to
    // 1.
    m.At(0, w) += lensShift.x;
    m.At(1, w) += lensShift.y;
    return m;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Rect pr = pixelRect();
    float aspect = pr.height > 0 ? pr.width / pr.height : 1.0f;
    // Maps pixels to -1..1, then removes the shift: x = 600 in an 800-wide viewport at 0 gives
    // 0.5. An empty viewport counts as its centre.
    float nx = (pr.width > 0 ? (screen.x - pr.x) / pr.width * 2 - 1 : 0) - lensShift.x;
    float ny = (pr.height > 0 ? (screen.y - pr.y) / pr.height * 2 - 1 : 0) - lensShift.y;
    const Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 pos = t.position();
    if (orthographic) {
        Vec3 o = pos + rot * Vec3{nx * orthographicSize * aspect, ny * orthographicSize, nearClipPlane};
        return {o, rot * Vec3::Forward()};
    }
    float th = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // Depth is 1 here, so scaling by nearClipPlane lands on the near plane; the normalised dir
    // would not.
    Vec3 dv{nx * th * aspect, ny * th, 1};
    Vec3 dir = Normalize(rot * dv);
    // Starts on the near plane.
    return {pos + rot * (dv * nearClipPlane), dir};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    Rect pr = pixelRect();
    float aspect = pr.height > 0 ? pr.width / pr.height : 1.0f;
    float nx = (pr.width > 0 ? (s.x - pr.x) / pr.width * 2 - 1 : 0) - lensShift.x;
    float ny = (pr.height > 0 ? (s.y - pr.y) / pr.height * 2 - 1 : 0) - lensShift.y;
    const Transform& t = transform();
    if (orthographic)
        return t.position() + t.rotation() * Vec3{nx * orthographicSize * aspect, ny * orthographicSize, s.z};
    float th = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    // s.z is depth along the camera's forward axis, not distance along the ray, matching the z
    // that WorldToScreenPoint returns.
    return t.position() + t.rotation() * Vec3{nx * th * aspect * s.z, ny * th * s.z, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 v = ViewMatrix().MultiplyPoint3x4(w);
    Vec3 ndc = ProjectionMatrix().MultiplyPoint(v);
    Rect pr = pixelRect();
    return {pr.x + (ndc.x + 1) * 0.5f * pr.width, pr.y + (ndc.y + 1) * 0.5f * pr.height, v.z};
}

}  // namespace tessera
