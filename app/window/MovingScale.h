#pragma once
// The share of the window a moving scene is drawn at, chosen from how fast its pictures come: lowered a step while
// they come slower than wanted, raised a step while they come fast, between a floor and a ceiling. A step down that
// bought no speed is taken back for a while: then pixels are not what holds the pictures back.

#include <algorithm>

namespace tessera {

class MovingScale {
public:
    static constexpr double kWindow = 0.75;  // seconds of moving pictures per decision
    static constexpr double kSlow = 30;      // pictures a second below which the scale goes down
    static constexpr double kFast = 48;      // and above which it goes up again
    static constexpr double kHelped = 1.04;  // a step down must raise the rate by this much to stay
    static constexpr int kHold = 8;          // windows without a step down after one that did not help
    static constexpr float kStep = 0.05f;

    MovingScale(float ceiling, float floor) : ceiling_(ceiling), floor_(std::min(floor, ceiling)), scale_(ceiling) {}

    // A picture of the moving scene was shown this many seconds after the one before it, also a moving one.
    void Shown(double seconds) {
        // A stall (a hidden page, a slow load) says nothing about the drawing.
        if (!(seconds > 0) || seconds > 0.5) {
            Break();
            return;
        }
        time_ += seconds;
        ++pictures_;
        if (time_ < kWindow) return;
        Decide(double(pictures_) / time_);
        Break();
    }
    // A still picture, or none: the next moving picture starts a new measurement.
    void Break() {
        time_ = 0;
        pictures_ = 0;
    }
    float scale() const { return scale_; }

private:
    void Decide(double rate) {
        bool justStepped = steppedFrom_ > 0;
        double before = steppedFrom_;
        steppedFrom_ = 0;
        if (hold_ > 0) --hold_;
        if (rate > kFast) {
            scale_ = std::min(ceiling_, scale_ + kStep);
        } else if (rate < kSlow) {
            if (justStepped && rate < before * kHelped) {
                scale_ = std::min(ceiling_, scale_ + kStep);
                hold_ = kHold;
            } else if (hold_ == 0 && scale_ > floor_) {
                scale_ = std::max(floor_, scale_ - kStep);
                steppedFrom_ = rate;
            }
        }
    }

    float ceiling_, floor_, scale_;
    double time_ = 0;
    int pictures_ = 0;
    double steppedFrom_ = 0;  // the rate before the last step down, while its effect is measured
    int hold_ = 0;
};

}  // namespace tessera
