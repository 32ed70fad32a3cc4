// Interface drawing: the canvas trees and the immediate GUI pass, as textured quads in screen pixels.
#include <algorithm>
#include <cmath>

#include "app/window/Renderer.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Gui.h"

namespace tessera {

using namespace gl;

namespace {
Rect Intersect(Rect a, Rect b) {
    if (a.width < 0) return b;
    if (b.width < 0) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Color Tint(Color c, float k, float alpha = 1) {
    return {c.r * k, c.g * k, c.b * k, c.a * alpha};
}
}  // namespace

void Renderer::AddText(const std::string& text, int px, Rect box, TextAnchor anchor, Color color, Rect clip,
                       bool wrap) {
    if (text.empty() || !text_ || px <= 0) return;
    int a = int(anchor);
    int h = a % 3;  // 0 left, 1 centre, 2 right
    int v = a / 3;  // 0 upper, 1 middle, 2 lower
    int wrapWidth = 0;
    if (wrap && box.width > 4 && text_->MeasureWidth(text, px) > int(box.width)) wrapWidth = int(box.width);
    TextTexture t = text_->Get(text, px, wrapWidth, h);
    if (!t.id) return;
    float tw = float(t.width), th = float(t.height);
    float x = h == 0 ? box.x : (h == 1 ? box.x + (box.width - tw) * 0.5f : box.x + box.width - tw);
    float y = v == 0 ? box.y + box.height - th : (v == 1 ? box.y + (box.height - th) * 0.5f : box.y);
    UiQuad q;
    q.rect = Rect(std::round(x), std::round(y), tw, th);
    q.color = color;
    q.tex = t.id;
    q.texSerial = t.serial;
    q.clip = clip;
    ui_.push_back(q);
}

void Renderer::CollectCanvas(GameObject* g, float scale, Rect clip) {
    if (!g->Alive() || !g->activeSelf()) return;
    scale *= g->transform().localScale().y;
    auto* rt = g->GetComponent<RectTransform>();
    Rect r = rt ? rt->ScreenRect() : Rect(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
    auto* button = g->GetComponent<UiButton>();
    if (button && button->enabled()) {
        bool visible = clip.width < 0 || clip.Contains(hoverPos_);
        button->hover = hoverOn_ && visible && r.Contains(hoverPos_);
    }
    if (auto* img = g->GetComponent<UiImage>(); img && img->enabled()) {
        Color c = img->color;
        if (button && button->enabled()) {
            if (!button->interactable)
                c = Tint(c, 0.78f, 0.5f);
            else if (button->pressed)
                c = Tint(c, 0.78f);
            else if (button->hover)
                c = Tint(c, 0.94f);
        }
        UiQuad q;
        q.rect = r;
        float fill = Clamp01(img->fillAmount);
        q.rect.width *= fill;
        q.uv = Rect(0, 0, fill, 1);
        q.color = c;
        q.tex = img->sprite ? textures_.Get2D(img->sprite.get()).id : 0;
        q.clip = clip;
        if (c.a > 0 && q.rect.width > 0) ui_.push_back(q);
    }
    if (auto* txt = g->GetComponent<UiText>(); txt && txt->enabled()) {
        FittedText fitted = txt->Fitted(float(txt->fontSize) * scale, r);
        AddText(fitted.text, fitted.px, r, txt->alignment, txt->color, clip, txt->wrap);
    }
    if (auto* sr = g->GetComponent<ScrollRect>(); sr && sr->enabled()) clip = Intersect(clip, r);
    for (int i = 0; i < g->transform().childCount(); ++i)
        CollectCanvas(g->transform().GetChild(i)->gameObject(), scale, clip);
}

void Renderer::CollectGui() {
    float screenH = float(Device::screenHeight());
    for (const GuiCommand& c : Gui::Commands()) {
        Rect r(c.rect.x, screenH - c.rect.y - c.rect.height, c.rect.width, c.rect.height);
        const GuiStyle& st = c.style;
        Rect none(-1, -1, -1, -1);
        auto picture = [&](const std::shared_ptr<Texture>& t, Rect at, Color col, bool fit) {
            Texture2D tex = textures_.Get2D(t.get());
            if (!tex.id) return;
            UiQuad q;
            q.rect = at;
            if (fit && tex.width > 0 && tex.height > 0) {
                float k = std::min(at.width / float(tex.width), at.height / float(tex.height));
                float w = float(tex.width) * k, h = float(tex.height) * k;
                q.rect = Rect(at.x + (at.width - w) * 0.5f, at.y + (at.height - h) * 0.5f, w, h);
            }
            q.color = col;
            q.tex = tex.id;
            ui_.push_back(q);
        };
        switch (c.kind) {
            case GuiCommand::Kind::Label:
                // Immediate labels overflow their rectangle on one line, centred as their anchor says.
                if (st.background) picture(st.background, r, Color{}, false);
                AddText(c.text, st.fontSize, r, st.alignment, st.textColor, none, false);
                break;
            case GuiCommand::Kind::Button: {
                float k = c.hot ? 0.75f : 1.0f;
                if (st.background) {
                    picture(st.background, r, Tint(Color{}, k), false);
                } else if (!c.texture) {
                    UiQuad q;
                    q.rect = r;
                    q.color = c.hot ? Color{0.18f, 0.18f, 0.2f, 0.92f} : Color{0.3f, 0.3f, 0.33f, 0.85f};
                    q.radius = std::min(12.0f, std::min(r.width, r.height) * 0.25f);
                    ui_.push_back(q);
                }
                if (c.texture) picture(c.texture, r, Tint(Color{}, k), true);
                AddText(c.text, st.fontSize, r, st.alignment, st.textColor, none, true);
                break;
            }
            case GuiCommand::Kind::Texture:
                picture(c.texture, r, Color{}, false);
                break;
        }
    }
}

void Renderer::CollectInterface() {
    ui_.clear();
    // The same order the pointer is routed by: whatever is drawn on top takes the tap.
    std::vector<CanvasRoot> canvases = CanvasesInDrawOrder();
    auto collect = [&](const CanvasRoot& c) {
        float s = c.canvas->scaleFactor > 0 ? c.canvas->scaleFactor : 1.0f;
        CollectCanvas(c.object, s / std::max(1e-6f, c.object->transform().localScale().y), Rect(-1, -1, -1, -1));
    };
    size_t i = 0;
    for (; i < canvases.size() && canvases[i].canvas->sortingOrder < Canvas::kOverGuiOrder; ++i) collect(canvases[i]);
    CollectGui();
    for (; i < canvases.size(); ++i) collect(canvases[i]);
}

void Renderer::DrawInterface(int width, int height) {
    if (ui_.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 ortho;
    ortho.At(0, 0) = 2.0f / float(width);
    ortho.At(1, 1) = 2.0f / float(height);
    ortho.At(0, 3) = -1;
    ortho.At(1, 3) = -1;
    // Pixels of the engine's screen; the drawable may differ for a frame while the window is resized.
    float sx = float(width) / float(Device::screenWidth()), sy = float(height) / float(Device::screenHeight());
    Mat4 scale;
    scale.At(0, 0) = sx;
    scale.At(1, 1) = sy;
    Mat4 mvp = ortho * scale;
    const bool limited = uiLimit_.x1 >= 0;
    for (auto& q : ui_) {
        PixelBox s;
        bool scissor = q.clip.width >= 0;
        if (scissor) {
            s.x0 = int(q.clip.x * sx);
            s.y0 = int(q.clip.y * sy);
            s.x1 = s.x0 + int(std::ceil(q.clip.width * sx));
            s.y1 = s.y0 + int(std::ceil(q.clip.height * sy));
        }
        if (limited) {
            // Redrawing a part of the window: quads away from it are left out, the rest cut to it.
            if (q.rect.x * sx > float(uiLimit_.x1 + 1) || (q.rect.x + q.rect.width) * sx < float(uiLimit_.x0 - 1) ||
                q.rect.y * sy > float(uiLimit_.y1 + 1) || (q.rect.y + q.rect.height) * sy < float(uiLimit_.y0 - 1))
                continue;
            if (!scissor) s = uiLimit_;
            scissor = true;
            s = {std::max(s.x0, uiLimit_.x0), std::max(s.y0, uiLimit_.y0), std::min(s.x1, uiLimit_.x1),
                 std::min(s.y1, uiLimit_.y1)};
            if (s.empty()) continue;
        }
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(s.x0, s.y0, std::max(0, s.x1 - s.x0), std::max(0, s.y1 - s.y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        Quad(mvp, q.rect, q.uv, q.color, q.tex, q.radius);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace tessera
