/*
 * Fans each diagnostic line out to an in-memory list, an append-mode file and standard error. Each
 * destination has its own switch, except that errors reach standard error regardless. The switches
 * and the list are global and unlocked, so calls from several threads must not overlap.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace tessera {

namespace {
bool gVerbose = false;
bool gCapture = false;
std::ofstream gFile;
std::vector<std::string> gLines;
}  // namespace

void Log::Line(std::string_view text) {
    if (gCapture) gLines.emplace_back(text);
    if (gFile.is_open()) gFile << text << '\n' << std::flush;
    if (gVerbose) std::cerr << text << '\n';
}

void Log::Error(std::string_view text) {
    if (gCapture) gLines.emplace_back(text);
    if (gFile.is_open()) gFile << "error: " << text << '\n' << std::flush;
    std::cerr << "tessera: " << text << '\n';
}

void Log::SetVerbose(bool v) {
    gVerbose = v;
}

// Closes the previous file first, so an empty path just turns file logging off and counts as
// success.
bool Log::SetFile(const std::string& path) {
    if (gFile.is_open()) gFile.close();
    if (path.empty()) return true;
    gFile.open(path, std::ios::app);
    return gFile.is_open();
}

void Log::SetCapture(bool on) {
    gCapture = on;
}
const std::vector<std::string>& Log::Captured() {
    return gLines;
}
void Log::ClearCaptured() {
    gLines.clear();
}
bool Log::Contains(std::string_view needle) {
    for (auto& l : gLines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace tessera
