// Linked into every executable of the sanitizer build, so that every run of a test or of the program finds
// a leak of our own code and nothing else, with or without the test script's environment.
//
// LeakSanitizer reads the repository's suppressions of what system libraries leave behind at exit; the
// environment's LSAN_OPTIONS and ASAN_OPTIONS still override what is set here.
//
// AddressSanitizer does not record the thread-local blocks that libraries loaded at run time get from
// __tls_get_addr: LeakSanitizer scanned those records while their threads could still be changing them, now
// and then read a stale one and ended the process (about one exit in a hundred of a ride's window test).
// The blocks are heap blocks reachable from their thread's own storage, and are scanned as such.
//
// Libraries are never unloaded: Mesa's driver, unloaded at exit, leaves allocations whose call stacks lie in
// no module any more, which no suppression can name. Kept loaded, what they still hold stays reachable, and
// is no leak. Nothing in the program relies on a library's being unloaded.

extern "C" {

const char* __lsan_default_options() {
    return "suppressions=" TAVO_LSAN_SUPPRESSIONS;
}

const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int dlclose(void*) {
    return 0;
}
}
