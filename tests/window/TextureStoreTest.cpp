// World pictures live only on the GPU once uploaded: an array that grows must carry its layers over by a GPU copy,
// and plain textures and texts of a screen left behind are let go of.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/window/Gl.h"
#include "app/window/Picture.h"
#include "app/window/TextCache.h"
#include "app/window/Textures.h"
#include "app/window/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {
namespace {

using namespace gl;

struct TextureStoreTest : ::testing::Test {
    AppWindow win;
    void SetUp() override {
        Engine::Reset();
        Log::SetCapture(true);
        ASSERT_TRUE(win.Open(64, 64));
    }
    void TearDown() override {
        Engine::Reset();
        Log::SetCapture(false);
    }

    // Level 0 of one layer, as the GPU holds it.
    std::vector<unsigned char> Layer(GLuint array, int layer, int w, int h) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, array, 0, layer);
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        return px;
    }
};

TEST_F(TextureStoreTest, LayersKeepTheirPicturesWhenTheArrayGrows) {
    const char* paths[] = {"Mahjong/mjpng_c1", "Mahjong/mjpng_c2", "Mahjong/mjpng_bb"};
    std::vector<std::shared_ptr<Texture>> textures;
    for (const char* p : paths) {
        textures.push_back(Resources::LoadTexture(p));
        ASSERT_TRUE(textures.back()) << p;
    }
    TextureStore store;
    ArraySlot first = store.Slot(textures[0].get()), second = store.Slot(textures[1].get());
    store.Flush(0);
    // A picture asked for later (a new level's face): the array grows by one layer.
    ArraySlot third = store.Slot(textures[2].get());
    store.Flush(0);
    ASSERT_GE(first.array, 0);
    EXPECT_EQ(second.array, first.array);
    EXPECT_EQ(third.array, first.array);
    EXPECT_EQ(first.layer, 0);
    EXPECT_EQ(second.layer, 1);
    EXPECT_EQ(third.layer, 2);
    int at = 0;
    for (const ArraySlot& s : {first, second, third}) {
        Picture want;
        ASSERT_TRUE(ReadPicture(textures[size_t(at)]->file, 1024, want));
        EXPECT_TRUE(Layer(store.ArrayId(s.array), s.layer, want.w, want.h) == want.rgba) << "layer " << s.layer;
        ++at;
    }
    EXPECT_EQ(CheckErrors("texture store"), 0);
}

TEST_F(TextureStoreTest, PlainTexturesNotAskedForAreLetGo) {
    auto button = Resources::LoadTexture("Ui/Buttons/pause");
    ASSERT_TRUE(button);
    TextureStore store;
    Texture2D t = store.Get2D(button.get());
    ASSERT_NE(t.id, 0u);
    EXPECT_FALSE(store.Flush(1));
    // Still on screen: asked for again each frame, it stays.
    store.Get2D(button.get());
    EXPECT_FALSE(store.Flush(1 + TextureStore::kUnusedSeconds));
    // The screen was left: gone after a while, and read again should it come back.
    EXPECT_TRUE(store.Flush(2 + 2 * TextureStore::kUnusedSeconds));
    Texture2D again = store.Get2D(button.get());
    EXPECT_NE(again.id, 0u);
    EXPECT_EQ(again.width, t.width);
    EXPECT_EQ(CheckErrors("texture store"), 0);
}

// An untouched level draws about one frame a second (its clock): each second's text must still go within seconds,
// not after as many frames as five seconds would hold at full rate.
TEST_F(TextureStoreTest, TextsNotDrawnForFiveSecondsAreLetGoHoweverFewFramesWereDrawn) {
    TextCache cache;
    if (!cache.ok()) GTEST_SKIP() << "no font";
    TextTexture clock = cache.Get("00:01", 24, 0, 0), title = cache.Get("L1-45", 24, 0, 0);
    ASSERT_NE(clock.id, 0u);
    cache.EndFrame(0);
    // One frame a second, the title drawn in each: it stays; the clock's old second goes.
    for (int second = 1; second <= 7; ++second) {
        EXPECT_EQ(cache.Get("L1-45", 24, 0, 0).serial, title.serial) << "second " << second;
        cache.EndFrame(float(second));
    }
    EXPECT_NE(cache.Get("00:01", 24, 0, 0).serial, clock.serial);
    EXPECT_EQ(cache.Get("L1-45", 24, 0, 0).serial, title.serial);
    // A minute without a frame, then one that draws the title: it was just drawn, so it stays.
    cache.EndFrame(70);
    EXPECT_EQ(cache.Get("L1-45", 24, 0, 0).serial, title.serial);
    EXPECT_EQ(CheckErrors("text cache"), 0);
}

}  // namespace
}  // namespace tessera
