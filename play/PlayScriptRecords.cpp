// The level's records and the continued slot, read and written through the stored settings.

#include "menu/MenuScript.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "play/BoardLink.h"
#include "play/PlayScript.h"

namespace tessera {

namespace {
std::string Lv(int t, int l) {
    return std::to_string(t) + "_" + std::to_string(l);
}
}  // namespace

void PlayScript::ReadRecord(int ret, int rel) {
    RecordFinalAllCount = Settings::GetInt("RecordFinalAllCount_" + std::to_string(ret));
    RecordCount = Settings::GetInt("RecordCount" + Lv(ret, rel));
    RecordTime = Settings::GetFloat("RecordTime" + Lv(ret, rel));
    RecordTimeFormatted = FormatMinSec(RecordTime) + "(" + std::to_string(RecordCount) + ")";
}

void PlayScript::WriteRecord(int ret, int rel, float val) {
    if (val < 5.0f) return;
    ++RecordFinalAllCount;
    Settings::SetInt("RecordFinalAllCount_" + std::to_string(ret), RecordFinalAllCount);
    float best = Settings::GetFloat("RecordTime" + Lv(ret, rel));
    if (best < 2.0f || val < best) Settings::SetFloat("RecordTime" + Lv(ret, rel), val);
    int count = Settings::GetInt("RecordCount" + Lv(ret, rel));
    if (count <= 999998) Settings::SetInt("RecordCount" + Lv(ret, rel), count + 1);
    Log::Line("Write b " + std::to_string(rel) + " " + FloatText(val) + " " +
              std::to_string(MenuScript::RunMaxSubLevelB));
}

int PlayScript::ReadProgress() {
    if (Settings::GetInt("RecordLastCheck") < 90) return 0;
    std::string s = std::to_string(MenuScript::SelProgress);
    float last = Settings::GetFloat("RecordLastTime" + s);
    RecordLastTime = last > 0 ? last : 0;
    std::string val = Settings::GetString("RecordProgressVal" + s);
    HintCount = Settings::GetInt("RecordHintCount" + s);
    ReshuffleCount = Settings::GetInt("RecordReshuffleCount" + s);
    MenuScript::SelLevelB = Settings::GetInt("RecordSelLevel" + s);
    MenuScript::SelThemes = Settings::GetInt("RecordSelThemes" + s);
    for (size_t i = 0; i < val.size() && i < size_t(MakeCube::DefChildCubeObjectsObjMax); ++i)
        MakeCube::RemarkCubeExistVal[i] = val[i];
    return 1;
}

void PlayScript::ClearProgress() {
    if (MenuScript::SelProgress >= 0) Settings::SetInt("RecordDateYY" + std::to_string(MenuScript::SelProgress), 0);
}

}  // namespace tessera
