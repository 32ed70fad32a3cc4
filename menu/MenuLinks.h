#pragma once
// The menu screens' one door to the stored settings and to the start scene's advert requests, so that the key
// names and the request flags are spelled in a single file.

namespace tessera::MenuLinks {

struct SlotStamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

SlotStamp ReadSlotStamp(int slot);
int ReadSlotTheme(int slot);
int ReadSlotLevel(int slot);

int ReadSelStyle();
void WriteSelStyle(int style);
int ReadSelPage(int theme);
void WriteSelPage(int theme, int page);
int ReadRunMaxLevel();
int ReadRankAccountEnable();
float ReadRecordTime(int theme, int level);
int ReadRecordCount(int theme, int level);

bool LangZh();
void RequestInterstitialShow();
void RequestInterstitialReload();
void RequestBannerReload();

}  // namespace tessera::MenuLinks
