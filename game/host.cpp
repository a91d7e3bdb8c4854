/*
 * Holds the one GameHost every engine call goes through, kept in a platform::Seam.
 */
#include "game/host.h"

#include "platform/seam.h"

namespace {
platform::Seam<GameHost> current("the game engine's host (SetGameHost)");
}

void SetGameHost(GameHost* host) { current.Set(host); }

GameHost& Host() { return *current; }
