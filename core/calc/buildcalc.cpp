#include "calc/buildcalc.h"

#include <exception>
#include <string>

#include "calc/bonuses.h"
#include "calc/enemy_resistance.h"
#include "calc/proc_hits.h"
#include "calc/reactions.h"
#include "calc/stat_totals.h"
#include "calc/talent_chain.h"
#include "catalogue/logging.h"

namespace talmora {

namespace {

// Runs one section; a failure is logged and the run goes on with the next section, so
// nothing escapes into the notifying caller.
template <typename Section>
void runSection(const char* name, Section section) noexcept {
  try {
    section();
  } catch (const std::exception& error) {
    try {
      logging::logger().error(std::string("buildcalc ") + name + ": " + error.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      logging::logger().error(std::string("buildcalc ") + name + ": unknown error");
    } catch (...) {
    }
  }
}

}  // namespace

void buildcalc() noexcept {
  runSection("enemy resistance", applyEnemyResistance);
  runSection("stat totals", applyStatTotals);
  runSection("bonuses", applyBonuses);
  runSection("talent chain", [] { applyTalentChain(); });
  runSection("reactions", applyReactions);
  runSection("proc hits", [] { applyProcHits(); });
}

}  // namespace talmora
