// The software rasteriser's thread count: capped on big machines, never more than the cores, and whatever the user
// set is left alone.

#include <gtest/gtest.h>

#include "app/window/Window.h"

namespace tessera {
namespace {

TEST(RasteriserThreads, CappedByCoresAndLeftToTheUser) {
    struct Case {
        const char* userSet;
        unsigned cores, threads;
    } cases[] = {
        {nullptr, 15, 8},
        {nullptr, 64, 8},
        {nullptr, 8, 8},
        {nullptr, 2, 2},
        {nullptr, 1, 1},
        // Unknown core count: the driver's own choice.
        {nullptr, 0, 0},
        // An empty value counts as not set.
        {"", 15, 8},
        {"15", 15, 0},
        {"0", 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasteriserThreads(c.userSet, c.cores), c.threads)
            << (c.userSet ? c.userSet : "(unset)") << ", " << c.cores << " cores";
}

}  // namespace
}  // namespace tessera
