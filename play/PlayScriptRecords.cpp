// The level's records and the continued slot, read and written through the stored settings.

#include "platform/Settings.h"
#include "play/BoardLink.h"
#include "play/PlayScript.h"
#include "settings/Progress.h"
#include "settings/Records.h"

namespace tessera {

void PlayScript::ReadRecord(int ret, int rel) {
    LevelRecord r = Records::ReadRecord(Settings::Store(), ret, rel);
    RecordTime = r.RecordTime;
    RecordTimeFormatted = r.RecordTimeFormatted;
    RecordCount = r.RecordCount;
    RecordFinalAllCount = r.RecordFinalAllCount;
}

void PlayScript::WriteRecord(int ret, int rel, float val) {
    LevelRecord held;
    held.RecordTime = RecordTime;
    held.RecordTimeFormatted = RecordTimeFormatted;
    held.RecordCount = RecordCount;
    held.RecordFinalAllCount = RecordFinalAllCount;
    Records::WriteRecord(Settings::Store(), ret, rel, val, held);
    RecordFinalAllCount = held.RecordFinalAllCount;
}

int PlayScript::ReadProgress() {
    return Progress::ReadProgress(Settings::Store(), MakeCube::RemarkCubeExistVal, RecordLastTime);
}

void PlayScript::ClearProgress() {
    Progress::ClearProgress(Settings::Store());
}

}  // namespace tessera
