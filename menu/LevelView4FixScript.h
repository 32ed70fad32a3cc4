#pragma once
// Controller of the scrolling level list screen: theme title, records, the choice of a level and the way back.

#include <string_view>

#include "platform/Countdown.h"
#include "platform/Object.h"

namespace tessera {

class LevelView4FixScript : public Cloneable<LevelView4FixScript, Behaviour> {
public:
    static const int MaxLevel[4];
    static constexpr int kRecordLevels = 200;

    int SelPage = 0;
    int SelThemes = 0;
    Countdown BusyTime;
    Countdown StepCount;
    bool Online = false;  // InternetExistFlag
    Ref<GameObject> MenuNameObj;

    void Awake() override;
    void Start() override;
    void Update() override;
    bool HandleMessage(std::string_view name, const MessageArg& arg) override;

    void SelectItem(int rei);
    void OnButtomHome();
    void ReadRecord();
    void ShowMenuName();

private:
    void OnSelectItemMsg(const MessageArg& arg);
};

}  // namespace tessera
