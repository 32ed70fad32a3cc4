#pragma once
// Sets up the engine from the command line and runs the game headless; the window backend has its own loop.

#include "app/core/Cli.h"

namespace tessera {

// Applies the options to the engine (log, random seed, resources, settings, language, adverts) and registers the game.
void ConfigureEngine(const Options& o);
// Sets the menu statics as the level selection (--play) or the slot panel (--continue) would; returns an error
// text when the level or slot cannot be played, else "".
std::string PrepareStart(const Options& o);
// The scene a run starts in.
std::string StartSceneName(const Options& o);
// Loads the scene a run starts in; an unknown --scene name is reported with the names there are.
bool LoadStartScene(const Options& o);
// With --autoplay or --autoplay-pairs, puts the built-in player into the running scene (after the play scene loaded).
void AttachAutoPlayer(const Options& o);
// Runs without a window at a fixed frame time; returns the process exit code.
int RunHeadless(const Options& o);

}  // namespace tessera
