#pragma once
// Diagnostic lines: to the log file and, when verbose, to standard error. Lines carry no behaviour.

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

struct Log {
    static void Line(std::string_view text);
    static void Error(std::string_view text);  // also always on standard error
    static void SetVerbose(bool v);
    static bool SetFile(const std::string& path);  // empty: no file; false when the file cannot be written
    // Tests read back what was logged.
    static void SetCapture(bool on);
    static const std::vector<std::string>& Captured();
    static void ClearCaptured();
    static bool Contains(std::string_view needle);
};

}  // namespace tessera
