#pragma once
// The network client's real reaches, built here above every layer they reach (the data manager,
// the readers, the channel settings, the account bridge, the chat and guild models and the screen
// frame's ports), so the network layer itself depends on none of them.
#include "game/net/net_neighbours.h"

namespace init_game {

// The reaches as the running client has them.
NetNeighbours NetWiring();

// Installs NetWiring as the network client's wiring: the program's start and every test client
// call it, so a reset of the reaches (the network client's destruction) restores the real ones.
void InstallNetWiring();

}  // namespace init_game
