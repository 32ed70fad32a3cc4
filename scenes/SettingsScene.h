#pragma once
// The settings page's scene.

namespace tessera {

void RegisterSettingsScene();

}  // namespace tessera
