#include "menu/MenuLinks.h"

namespace tessera::MenuLinks {

namespace {
// Stand-ins for the start scene's request flags while that scene is not part of the build.
bool gLangZh = false;
bool gInterstitialShow = false;
bool gInterstitialReload = false;
bool gBannerReload = false;
}  // namespace

bool LangZh() {
    return gLangZh;
}
void RequestInterstitialShow() {
    gInterstitialShow = true;
}
void RequestInterstitialReload() {
    gInterstitialReload = true;
}
void RequestBannerReload() {
    gBannerReload = true;
}

}  // namespace tessera::MenuLinks
