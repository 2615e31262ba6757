#pragma once

// Counts the requests an executable makes to the heap while counting is on, and the bytes it holds. It
// replaces the global operator new, so an executable that uses it links HeapZaehler.cpp among its own
// sources.
namespace tavo::testing {

void heapZaehlungAn();
void heapZaehlungAus();
long heapAnforderungen();
void heapAnforderungenLoeschen();
// The bytes held by everything allocated with operator new and not yet freed, counted always.
long heapBelegt();

} // namespace tavo::testing
