#pragma once
// The scene the game opens in.

namespace tessera {

void RegisterStartScene();

}  // namespace tessera
