// The browser build's entry: the page passes the flags it read from its address.
#include "hosts/web/WebHost.h"

int main(int argc, char** argv) {
    return WebHost::main(argc, argv);
}
