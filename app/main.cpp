// tessera: the game, and the options to test it.

#include <iostream>

#include "app/core/Cli.h"
#include "app/core/ResourceDirs.h"
#include "app/core/Run.h"
#include "board/LevelDump.h"

#ifdef TESSERA_HAVE_WINDOW
#include "app/window/Window.h"
#endif

// Takes the command line through its checks to a run, and returns the exit code. Errors, --help
// and --version are settled before anything is set up. Resources are located before
// ConfigureEngine, which logs their folder, and PrepareStart comes after it because it reads the
// settings store installed there.
int main(int argc, char** argv) {
    using namespace tessera;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult pr = ParseCommandLine(args);
    if (!pr.error.empty()) {
        std::cerr << "tessera: " << pr.error << "\n" << UsageText();
        return 2;
    }
    const Options& o = pr.options;
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    if (o.version) {
        std::cout << "tessera " << TESSERA_VERSION_STRING << "\n";
        return 0;
    }
    CatchExitSignals();
    if (std::string err = LocateResources(o.resources, argc > 0 ? argv[0] : nullptr); !err.empty()) {
        std::cerr << "tessera: " << err << "\n";
        return 2;
    }
    if (std::string err = ConfigureEngine(o); !err.empty()) {
        // Already said by the store; the run would lose everything it stores.
        return 2;
    }
    // Needs the resources and the engine setup but no start scene, so it leaves before
    // PrepareStart; DumpLevel's result becomes the exit code.
    if (o.dumpTheme > 0) return DumpLevel(o.dumpTheme, o.dumpLevel, o.style, std::cout);
    if (std::string err = PrepareStart(o); !err.empty()) {
        std::cerr << "tessera: " << err << "\n";
        return 2;
    }
    if (o.headless) return RunHeadless(o);
#ifdef TESSERA_HAVE_WINDOW
    return RunWindow(o);
#else
    std::cerr << "tessera: the window is not available in this build yet; use --headless\n";
    return 1;
#endif
}
