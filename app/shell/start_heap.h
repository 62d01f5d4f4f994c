#pragma once

// The heap's settings while the window is built, and their end once it has loaded.

namespace talmora {

class MainWindow;

// Building the window touches tens of megabytes of fresh heap, a page fault for every
// 4 KB page. For the start, the heap grows once by a large step backed by 2 MB pages
// where the system allows them, and keeps it; large blocks come from it too: a few
// hundred faults instead of thousands. Does nothing off glibc.
void beginStartHeap();

// After the start the heap hands out and gives back memory in the usual steps again.
void endStartHeap();

// Calls endStartHeap() a second after the window's panels have loaded.
void endStartHeapAfterLoad(MainWindow& window);

}  // namespace talmora
