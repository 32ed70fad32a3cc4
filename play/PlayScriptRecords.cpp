// The level's records and the continued slot, read and written through the stored settings.

#include "board/MakeCube.h"
#include "board/SavedGame.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "play/PlayScript.h"
#include "settings/Progress.h"
#include "settings/Records.h"
#include "settings/SettingsKeys.h"
#include "state/GameState.h"

namespace tessera {

void PlayScript::ReadRecord(int ret, int rel) {
    LevelRecord r = Records::ReadRecord(Settings::Store(), ret, rel);
    RecordTime = r.RecordTime;
    RecordTimeFormatted = r.RecordTimeFormatted;
    RecordCount = r.RecordCount;
    RecordFinalAllCount = r.RecordFinalAllCount;
}

// RecordTime, RecordTimeFormatted and RecordCount stay as they were before the call, even after a
// successful write; only RecordFinalAllCount is taken back from held.
void PlayScript::WriteRecord(int ret, int rel, float val) {
    LevelRecord held;
    held.RecordTime = RecordTime;
    held.RecordTimeFormatted = RecordTimeFormatted;
    held.RecordCount = RecordCount;
    held.RecordFinalAllCount = RecordFinalAllCount;
    // Has to be read before the write, which may replace the stored time and leave nothing to
    // compare with.
    const float bestBefore = Get(Settings::Store(), Keys::RecordTime(ret, rel));
    const bool written = Records::WriteRecord(Settings::Store(), ret, rel, val, held);
    // An exact comparison is enough, since both numbers come from the same stored key: 90 before
    // and 84.5 after gives true, 90 and 90 gives false, and so does a call that wrote nothing.
    NewBestTime = written && Get(Settings::Store(), Keys::RecordTime(ret, rel)) != bestBefore;
    if (written)
        Log::Line("Write b " + std::to_string(rel) + " " + FloatText(val) + " " +
                  std::to_string(Game().choice.challengeMaxLevel));
    RecordFinalAllCount = held.RecordFinalAllCount;
}

int PlayScript::ReadProgress() {
    return RestoreRunningGame(Settings::Store(), Game().board.existence, RecordLastTime);
}

void PlayScript::ClearProgress() {
    ClearRunningGame(Settings::Store());
}

}  // namespace tessera
