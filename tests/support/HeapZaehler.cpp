/*
 * Replaces the global operator new and delete with versions built on malloc. They count requests
 * while a flag is on and always track the usable bytes that are held.
 */
#include "HeapZaehler.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

bool zaehlen = false;
long anforderungen = 0;
// Only the byte count is atomic; the flag and the request count are plain variables.
std::atomic<long> belegt = 0;

} // namespace

void* operator new(std::size_t groesse) {
    if (zaehlen)
        ++anforderungen;
    // A size of zero is asked of malloc as one byte, so new still returns a distinct pointer that
    // is not null.
    if (void* p = std::malloc(groesse != 0 ? groesse : 1)) {
        // malloc_usable_size can be more than was asked for; delete subtracts that same figure, so
        // the count goes back to where it started.
        belegt += static_cast<long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}

// The replaced operator new takes its memory from malloc, so free gives it back.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (p)
        belegt -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop

namespace tavo::testing {

void heapZaehlungAn() {
    zaehlen = true;
}
void heapZaehlungAus() {
    zaehlen = false;
}
long heapAnforderungen() {
    return anforderungen;
}
void heapAnforderungenLoeschen() {
    anforderungen = 0;
}
long heapBelegt() {
    return belegt;
}

} // namespace tavo::testing
