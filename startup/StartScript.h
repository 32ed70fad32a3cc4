#pragma once
// The start scene's script. Only the statics the play scene reads and raises are here so far.

namespace tessera {

class StartScript {
public:
    inline static bool LangZhFlag = false;
    inline static bool BannerViewCloseFlag = false;
    inline static bool BannerViewReloadFlag = false;
};

}  // namespace tessera
