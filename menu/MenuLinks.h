#pragma once
// The menu screens' one door to the start scene's language flag and advert requests.

namespace tessera::MenuLinks {

bool LangZh();
void RequestInterstitialShow();
void RequestInterstitialReload();
void RequestBannerReload();

}  // namespace tessera::MenuLinks
