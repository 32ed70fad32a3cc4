#pragma once
// Sets up the engine from the command line and runs the game headless; the window backend has its own loop.

#include "app/core/Cli.h"

namespace tessera {

// Applies the options to the engine (log, random seed, resources, settings, language, adverts) and registers the game.
// Returns an error text when the run cannot go on (a settings file that must be left alone), else "". Options
// that cannot be honoured but leave a useful run (a log file that cannot be written, a missing resource folder)
// are warned about on standard error.
std::string ConfigureEngine(const Options& o);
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
// SIGTERM and SIGINT end the run as closing the window does, through FinishRun.
void CatchExitSignals();
bool ExitSignalled();
// Every way out of a run ends here: the game is stored as a pause stores it, the quit hooks run and the settings
// get a last commit. Prints the built-in player's line, "saved" ones only once the save is really stored; a save
// that failed makes the exit code non-zero. status is the run's own exit code.
int FinishRun(int status);

}  // namespace tessera
