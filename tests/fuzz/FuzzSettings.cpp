// The bytes of a settings file, as a crash, a full disk or another program could leave it: opened, read, written,
// and opened again. Whatever the bytes, the store must not crash, and once it said the file is ours and stored a
// write, the next open must read that write back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace tessera;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::ScratchDir() / "settings";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "settings.db").string();
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    bool stored = false;
    {
        SqliteSettings s(file);
        for (const char* key : {"RecordDateYY0", "RecordLastTime0", "RecordProgressVal0", "SelStyle"}) {
            (void)s.GetInt(key);
            (void)s.GetFloat(key);
            (void)s.GetString(key);
        }
        s.SetInt("RecordDateYY0", int(size));
        s.SetString("RecordProgressVal0", std::string(2570, '0'));
        s.SetFloat("RecordLastTime0", 83.5f);
        s.DeleteKey("SelStyle");
        stored = s.refusal().empty() && s.Commit();
    }
    SqliteSettings again(file);
    if (stored && (again.GetInt("RecordDateYY0") != int(size) || again.GetFloat("RecordLastTime0") != 83.5f ||
                   again.GetString("RecordProgressVal0").size() != 2570 || again.HasKey("SelStyle"))) {
        Log::Error("a stored write was not read back");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store tells standard error of every file it moves aside or refuses: thousands of lines a second. The
    // sanitizers write to the descriptor itself and are still heard.
    std::cerr.rdbuf(nullptr);
    return 0;
}
