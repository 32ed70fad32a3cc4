// The kept picture of the cameras reaches the window by a blit, or (the browser, where a blit into the canvas came
// out black) by a drawn quad. Both must put the same picture on the screen, at full size and scaled up from the
// smaller picture of a turning camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/Cli.h"
#include "app/core/Run.h"
#include "app/window/Gl.h"
#include "app/window/Renderer.h"
#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/AutoPlayer.h"
#include "scenes/Game.h"
#include "state/GameState.h"
#include "tests/window/GameWindowTest.h"

namespace tessera {
namespace {

using namespace gl;

struct SceneCopy : GameWindowTest {
    std::vector<unsigned char> Shown() {
        int w = win.drawableWidth(), h = win.drawableHeight();
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // The prepared frame drawn as the picture of a moving world (scaled when the scale is below 1).
    std::vector<unsigned char> Drawn(bool byDrawing, float scale) {
        Renderer& r = win.renderer();
        r.copyByDrawing = byDrawing;
        r.movingScale = scale;
        // Two pictures of a changed world in a row: the second is drawn at the moving scale.
        for (int i = 0; i < 2; ++i) {
            r.Invalidate();
            r.Draw(win.drawableWidth(), win.drawableHeight());
        }
        EXPECT_FLOAT_EQ(r.stats().scale, scale);
        std::vector<unsigned char> px = Shown();
        win.Swap();
        return px;
    }
};

TEST_F(SceneCopy, DrawnCopyShowsWhatTheBlitShows) {
    ParseResult pr = ParseCommandLine({"--play", "1-1", "--seed", "1"});
    ASSERT_EQ(pr.error, "");
    ASSERT_EQ(PrepareStart(pr.options), "");
    ASSERT_TRUE(LoadStartScene(pr.options));
    Engine& e = Engine::Get();
    for (int i = 0; i < 240; ++i) e.Frame(1.0f / 60.0f);
    Renderer& r = win.renderer();
    r.Prepare(1.0f / 60.0f);
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::vector<unsigned char> blit = Drawn(false, scale), drawn = Drawn(true, scale);
        ASSERT_EQ(blit.size(), drawn.size());
        // The scene is there (not one flat colour), and the copies agree: exactly at full size; scaled up, the two
        // ways of filtering may round apart by a level or two.
        size_t different = 0, far = 0, bright = 0;
        for (size_t i = 0; i < blit.size(); i += 4) {
            int d = 0;
            for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(blit[i + c]) - int(drawn[i + c])));
            if (d > 0) ++different;
            if (d > 8) ++far;
            if (blit[i] + blit[i + 1] + blit[i + 2] > 3 * 40) ++bright;
        }
        size_t pixels = blit.size() / 4;
        EXPECT_GT(bright, pixels / 2);
        if (scale == 1.0f)
            EXPECT_EQ(different, 0u);
        else
            EXPECT_LT(far, pixels / 200);
    }
}

}  // namespace
}  // namespace tessera
