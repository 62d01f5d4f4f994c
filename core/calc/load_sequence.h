#pragma once

namespace talmora {

// Brings the catalogue into memory at start: clears the loaded flags, loads the
// characters, weapons and artifact sets (raising one flag after each), then the buff
// list, and notifies once more. The stat engine runs when the third flag is raised
// and again at the end. A failing buff list ends the sequence with its error after
// the three flags are set.
void initData();

}  // namespace talmora
