// The desktop host program `orvanta`: the game in a window, or headless for tests and demos.
#include "hosts/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    return DesktopHost::main(argc, argv);
}
