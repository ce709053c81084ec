// Under the leak checker, graphics and sound drivers that SDL loads at run time must stay loaded until the
// process ends: once unloaded, their allocations show up as leaks from an unknown module that no
// suppression can name. Keeping them mapped lets tests/lsan.supp match them by library name.
#ifdef ORVANTA_SANITIZE_BUILD

extern "C" int dlclose(void*) {
    return 0;
}

#endif
