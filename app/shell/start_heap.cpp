/*
 * Widens glibc's heap while the window is built and restores the usual settings afterwards.
 * beginStartHeap must run before the build; endStartHeap undoes its settings, and
 * endStartHeapAfterLoad schedules that.
 */
#include "shell/start_heap.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include "components/main_frame.h"
#include "shell/main_window.h"

namespace talmora {

namespace {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr int kUsualHeapStep = 128 * 1024;  // the library's own value for each setting below
#endif

}  // namespace

void beginStartHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr int kStep = 64 << 20;
  constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;
  // Blocks under 32 MB now come from the heap, each growth adds 64 MB, and a 128 MB trim threshold
  // keeps that after free.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 2 * kStep);
  mallopt(M_TOP_PAD, kStep);
  // Small blocks until the heap grows once, then the new range is marked.
  char* const start = static_cast<char*>(sbrk(0));
  std::vector<void*> blocks;
  while (static_cast<char*>(sbrk(0)) == start && blocks.size() < 64) blocks.push_back(std::malloc(64 << 10));
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  for (void* b : blocks) std::free(b);
  mallopt(M_TOP_PAD, kUsualHeapStep);
  // Start rounds up and end rounds down to 2 MB, so only whole huge pages are marked.
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t to = end & ~(kPage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

void endStartHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  mallopt(M_MMAP_THRESHOLD, kUsualHeapStep);
  mallopt(M_TRIM_THRESHOLD, kUsualHeapStep);
  // Hands the unused top of the heap back to the system.
  malloc_trim(0);
#endif
}

void endStartHeapAfterLoad(MainWindow& window) {
  QObject::connect(window.homePage()->mainFrame(), &MainFrame::loadedChanged, qApp, [](bool loaded) {
    // Each time loaded turns true, another end is scheduled.
    if (loaded) QTimer::singleShot(1000, qApp, [] { endStartHeap(); });
  });
}

}  // namespace talmora
