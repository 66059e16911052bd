// sondeo-server: the game server, or one of its operator commands.
#include "server/server_app.h"

int main(int argc, char** argv) { return server::runCommandLine(argc, argv); }
