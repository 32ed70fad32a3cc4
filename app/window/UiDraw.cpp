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
// A negative width means no clip, so the other rectangle wins whole. Rectangles that do not meet
// give width or height 0, not a negative: spans 0 to 100 and 150 to 200 give x 150, width 0. That
// keeps "clips everything away" apart from "no clip".
Rect Intersect(Rect a, Rect b) {
    if (a.width < 0) return b;
    if (b.width < 0) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

GLint U(GLuint prog, const char* name) {
    return glGetUniformLocation(prog, name);
}

Color Tint(Color c, float k, float alpha = 1) {
    return {c.r * k, c.g * k, c.b * k, c.a * alpha};
}
}  // namespace

// Queues one text as a quad in screen pixels with y pointing up. Nothing is queued for empty text,
// a size of 0 or less, or a text that could not be rendered.
void Renderer::AddText(const std::string& text, int px, Rect box, TextAnchor anchor, Color color, Rect clip,
                       bool wrap) {
    if (text.empty() || !text_ || px <= 0) return;
    // The anchor counts along rows of three: 5 gives h = 2 and v = 1, right and middle. h is also
    // the align value the text cache expects.
    int a = int(anchor);
    int h = a % 3;  // 0 left, 1 centre, 2 right
    int v = a / 3;  // 0 upper, 1 middle, 2 lower
    int wrapWidth = 0;
    // Wrapping is asked for only when the text is too wide on one line. A text that fits keeps
    // wrapWidth 0, so boxes of different widths share one cached texture.
    if (wrap && box.width > 4 && text_->MeasureWidth(text, px) > int(box.width)) wrapWidth = int(box.width);
    TextTexture t = text_->Get(text, px, wrapWidth, h);
    if (!t.id) return;
    float tw = float(t.width), th = float(t.height);
    float x = h == 0 ? box.x : (h == 1 ? box.x + (box.width - tw) * 0.5f : box.x + box.width - tw);
    // With y upward, the upper anchor sets the text's top edge on the box's top: a box at y 100,
    // 50 high, puts a 20 high text at y 130.
    float y = v == 0 ? box.y + box.height - th : (v == 1 ? box.y + (box.height - th) * 0.5f : box.y);
    UiQuad q;
    // Whole pixels keep the texture's texels on screen pixels; at a half pixel linear filtering
    // would blur the letters.
    q.rect = Rect(std::round(x), std::round(y), tw, th);
    q.color = color;
    q.tex = t.id;
    q.texSerial = t.serial;
    q.clip = clip;
    ui_.push_back(q);
}

// Walks the tree depth first, queuing an object's image, then its text, then its children, so
// children are drawn over their parent. An inactive object hides its whole subtree. scale and clip
// are passed by value, so what one branch changes does not reach its siblings.
void Renderer::CollectCanvas(GameObject* g, float scale, Rect clip) {
    if (!g->Alive() || !g->activeSelf()) return;
    scale *= g->transform().localScale().y;
    auto* rt = g->GetComponent<RectTransform>();
    Rect r = rt ? rt->ScreenRect() : Rect(0, 0, float(Device::screenWidth()), float(Device::screenHeight()));
    auto* button = g->GetComponent<UiButton>();
    if (button && button->enabled()) {
        // A button scrolled out of its clip must not light up, although its own rectangle still
        // contains the pointer.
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
        // The rectangle and the uv are cut by the same share, so the picture is cropped from the
        // right, not squeezed: at 0.25 a 200 pixel wide image shows its left quarter in 50 pixels.
        q.rect.width *= fill;
        q.uv = Rect(0, 0, fill, 1);
        q.color = c;
        // Without a sprite the texture stays 0, which DrawInterface replaces with the white one,
        // giving a plain coloured box.
        q.tex = img->sprite ? textures_.Get2D(img->sprite.get()).id : 0;
        q.clip = clip;
        if (c.a > 0 && q.rect.width > 0) ui_.push_back(q);
    }
    if (auto* txt = g->GetComponent<UiText>(); txt && txt->enabled()) {
        FittedText fitted = txt->Fitted(float(txt->fontSize) * scale, r);
        AddText(fitted.text, fitted.px, r, txt->alignment, txt->color, clip, txt->wrap);
    }
    // Narrowed only after the object's own image and text are queued, so the scroll area clips its
    // children and not itself. Nested areas intersect.
    if (auto* sr = g->GetComponent<ScrollRect>(); sr && sr->enabled()) clip = Intersect(clip, r);
    for (int i = 0; i < g->transform().childCount(); ++i)
        CollectCanvas(g->transform().GetChild(i)->gameObject(), scale, clip);
}

void Renderer::CollectGui() {
    float screenH = float(Device::screenHeight());
    for (const GuiCommand& c : Gui::Commands()) {
        // GUI rectangles measure y down from the top and quads measure up from the bottom. On a
        // 1080 high screen, y 100 with height 50 becomes 930.
        Rect r(c.rect.x, screenH - c.rect.y - c.rect.height, c.rect.width, c.rect.height);
        const GuiStyle& st = c.style;
        // The negative width tells AddText's quads that there is no clip.
        Rect none(-1, -1, -1, -1);
        auto picture = [&](const std::shared_ptr<Texture>& t, Rect at, Color col, bool fit) {
            Texture2D tex = textures_.Get2D(t.get());
            // A picture that is absent or unreadable is dropped here; with texture 0 it would be
            // drawn as a white box.
            if (!tex.id) return;
            UiQuad q;
            q.rect = at;
            if (fit && tex.width > 0 && tex.height > 0) {
                // The smaller ratio keeps the whole picture inside without distortion: 200 by 100
                // in a 100 by 100 box gives k = 0.5, so 100 by 50, moved up 25 to sit in the
                // middle.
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
                    // A quarter of the shorter side, at most 12: a 200 by 40 button gets 10, a 200
                    // by 60 one gets 12.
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
        // CollectCanvas multiplies by the root's own scale first, so it is divided out here:
        // factor 2 with a root scale of 4 passes 0.5 and comes back to 2. The lower bound avoids
        // dividing by zero.
        CollectCanvas(c.object, s / std::max(1e-6f, c.object->transform().localScale().y), Rect(-1, -1, -1, -1));
    };
    size_t i = 0;
    // Stops at the first canvas meant to lie over the GUI; the last loop continues from the same
    // i. This depends on the list being ordered by sortingOrder.
    for (; i < canvases.size() && canvases[i].canvas->sortingOrder < Canvas::kOverGuiOrder; ++i) collect(canvases[i]);
    CollectGui();
    for (; i < canvases.size(); ++i) collect(canvases[i]);
}

// Draws the queued quads in list order, over the whole target or, when regions is given, only
// inside those boxes. Regions must not overlap: a translucent quad would be blended twice where
// they do. Depth test and face culling are left off on return.
void Renderer::DrawInterface(int width, int height, const std::vector<PixelBox>* regions) {
    if (ui_.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage: alpha 0.5 over an opaque
    // pixel stays 1, where the colour factors would give 0.75.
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
    // Scale applies first, from engine pixels to drawable pixels, then ortho maps 0 to width onto
    // -1 to 1.
    Mat4 mvp = ortho * scale;
    // Each quad's pieces: all of it, or its parts in the regions redrawn. A piece's edges are the quad's own or a
    // region's (whole pixels), so it covers the pixels a scissor to that region would leave.
    struct Pieces {
        GLint first = 0;
        GLsizei count = 0;
        PixelBox scissor;
        bool scissored = false;
    };
    std::vector<Pieces> pieces(ui_.size());
    uiPieces_.clear();
    auto piece = [&](float x0, float y0, float x1, float y1) {
        uiPieces_.insert(uiPieces_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    };
    for (size_t i = 0; i < ui_.size(); ++i) {
        const UiQuad& q = ui_[i];
        Pieces& p = pieces[i];
        // Counted in vertices of two floats each. A piece is two triangles, 12 floats, so it adds
        // 6 vertices.
        p.first = GLint(uiPieces_.size() / 2);
        p.scissored = q.clip.width >= 0;
        if (p.scissored) {
            p.scissor.x0 = int(q.clip.x * sx);
            p.scissor.y0 = int(q.clip.y * sy);
            // At sx 1, a clip at x 10.6 with width 20.2 runs from pixel 10 to 31: the start is cut
            // down and the width rounded up.
            p.scissor.x1 = p.scissor.x0 + int(std::ceil(q.clip.width * sx));
            p.scissor.y1 = p.scissor.y0 + int(std::ceil(q.clip.height * sy));
        }
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
        if (!regions) {
            piece(x0, y0, x1, y1);
        } else {
            for (const PixelBox& b : *regions) {
                // Quads away from the region are left out, the rest cut to it.
                if (x0 * sx > float(b.x1 + 1) || x1 * sx < float(b.x0 - 1) || y0 * sy > float(b.y1 + 1) ||
                    y1 * sy < float(b.y0 - 1))
                    continue;
                float px0 = std::max(x0, float(b.x0) / sx), py0 = std::max(y0, float(b.y0) / sy);
                float px1 = std::min(x1, float(b.x1) / sx), py1 = std::min(y1, float(b.y1) / sy);
                if (px1 > px0 && py1 > py0) piece(px0, py0, px1, py1);
            }
        }
        p.count = GLsizei(uiPieces_.size() / 2) - p.first;
    }
    if (uiPieces_.empty()) {
        glDisable(GL_BLEND);
        return;
    }
    glUseProgram(uiProg_);
    glUniformMatrix4fv(U(uiProg_, "uMvp"), 1, GL_FALSE, mvp.m);
    glUniform2f(U(uiProg_, "uUnitsPerPixel"), 1.0f / sx, 1.0f / sy);
    glUniform1i(U(uiProg_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiPieces_.size() * sizeof(float)), uiPieces_.data(), GL_STREAM_DRAW);
    for (size_t i = 0; i < ui_.size(); ++i) {
        const UiQuad& q = ui_[i];
        const Pieces& p = pieces[i];
        if (p.count == 0) continue;
        if (p.scissored) {
            if (p.scissor.empty()) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(p.scissor.x0, p.scissor.y0, p.scissor.x1 - p.scissor.x0, p.scissor.y1 - p.scissor.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The uniforms describe the whole quad while the vertices cover only its pieces, so a cut
        // quad keeps its full rectangle, uv range and corner radius.
        glUniform4f(U(uiProg_, "uRect"), q.rect.x, q.rect.y, q.rect.width, q.rect.height);
        glUniform4f(U(uiProg_, "uUvRect"), q.uv.x, q.uv.y, q.uv.width, q.uv.height);
        glUniform4f(U(uiProg_, "uColor"), q.color.r, q.color.g, q.color.b, q.color.a);
        glUniform1f(U(uiProg_, "uRadius"), q.radius);
        glBindTexture(GL_TEXTURE_2D, q.tex ? q.tex : textures_.White2D());
        // One call covers all of this quad's pieces, however many regions it crosses. Quads are
        // not batched, since texture, colour and scissor can change between them.
        glDrawArrays(GL_TRIANGLES, p.first, p.count);
        ++stats_.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace tessera
