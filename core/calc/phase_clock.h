#pragma once

// Thread CPU time spent in the engine and in the panel models, summed while a
// measurement is on. Off (the default) a scope costs one branch.

namespace talmora::phase {

enum class Phase { engine, models };

// Turns the sums on or off; turning on clears them.
void setMeasuring(bool on);
bool measuring();
// Milliseconds of this thread's CPU time summed in `p` since measuring was turned on.
double totalMs(Phase p);
void clear();
// Milliseconds of CPU time of the calling thread.
double threadCpuMs();

// Adds the time from construction to destruction to `p`; a scope inside another
// scope of either phase adds nothing, so nothing counts twice.
class Scope {
public:
  explicit Scope(Phase p);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

private:
  Phase phase_;
  double start_ = -1;
};

}  // namespace talmora::phase
