#pragma once
// Sets up the engine from the command line and runs the game headless; the window backend has its own loop.

#include "app/core/Cli.h"

namespace tessera {

// Applies the options to the engine (log, random seed, resources, settings, language, adverts) and registers the game.
void ConfigureEngine(const Options& o);
// The scene a run starts in.
std::string StartSceneName(const Options& o);
// Runs without a window at a fixed frame time; returns the process exit code.
int RunHeadless(const Options& o);

}  // namespace tessera
