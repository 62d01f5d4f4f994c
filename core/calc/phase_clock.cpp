/*
 * Sums CPU time per phase in file-level state shared by every Scope; only the outermost live scope
 * reads the clock.
 */
#include "calc/phase_clock.h"

#include <ctime>

namespace talmora::phase {

namespace {
bool on = false;
int depth = 0;
double totals[2] = {0, 0};
}  // namespace

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void setMeasuring(bool value) {
  on = value;
  clear();
}

bool measuring() { return on; }

double totalMs(Phase p) { return totals[static_cast<int>(p)]; }

void clear() {
  totals[0] = totals[1] = 0;
  depth = 0;
}

Scope::Scope(Phase p) : phase_(p) {
  if (!on) return;
  if (depth++ == 0) start_ = threadCpuMs();
}

Scope::~Scope() {
  if (!on || depth == 0) return;
  // clear() zeroes depth, so scopes still alive at that moment add nothing when they end.
  if (--depth == 0 && start_ >= 0) totals[static_cast<int>(phase_)] += threadCpuMs() - start_;
}

}  // namespace talmora::phase
