/*
 * Holds a fixed table of enemy base resistances and turns the selected enemy plus the active
 * reductions into the calculation state's eight per-element resistances. findEnemy and
 * enemyRowOrLower map an enemy type number to a table row, and EnemyRow::resistance reads one
 * element's column. calResistance does the writing: it takes the enemy type and skill level from
 * GlobalState and the toggles from vals(), subtracts each element's own list of reductions from
 * the row's base value, and stores the results with setEnemyResistance. Each call recomputes all
 * eight from the table, so results do not build up across calls, but vals() must already hold the
 * current toggles.
 */
#include "calc/enemy_resistance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/talent_tables.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "text/trunc_int.h"

namespace talmora {

namespace {

// Resistances in the order physical, pyro, hydro, dendro, electro, anemo, cryo, geo.
constexpr std::array<EnemyRow, 186> kEnemies{{
    {1, "Hilichurl", 10, 10, 10, 10, 10, 10, 10, 10},
    {2, "Ruin Guard", 70, 10, 10, 10, 10, 10, 10, 10},
    {3, "Treasure Hoarder", -20, 10, 10, 10, 10, 10, 10, 10},
    {4, "Andrius, Dominator of Wolves", 10, 10, 10, 10, 10, 999, 999, 10},
    {5, "Pyro Slime", 10, 999, 10, 10, 10, 10, 10, 10},
    {6, "Hydro Slime", 10, 10, 999, 10, 10, 10, 10, 10},
    {7, "Dendro Slime", 10, 10, 10, 999, 10, 10, 10, 10},
    {8, "Electro Slime", 10, 10, 10, 10, 999, 10, 10, 10},
    {9, "Anemo Slime", 10, 10, 10, 10, 10, 999, 10, 10},
    {10, "Cryo Slime", 10, 10, 10, 10, 10, 10, 999, 10},
    {11, "Geo Slime", 10, 10, 10, 10, 10, 10, 10, 999},
    {12, "Mitachurl", 30, 10, 10, 10, 10, 10, 10, 10},
    {13, "Pyro Samachurl", 10, 50, 10, 10, 10, 10, 10, 10},
    {14, "Hydro Samachurl", 10, 10, 50, 10, 10, 10, 10, 10},
    {15, "Dendro Samachurl", 10, 10, 10, 50, 10, 10, 10, 10},
    {16, "Anemo Samachurl", 10, 10, 10, 10, 10, 50, 10, 10},
    {17, "Geo Samachurl", 10, 10, 10, 10, 10, 10, 10, 50},
    {18, "Stonehide Lawachurl", 50, 10, 10, 10, 10, 10, 10, 70},
    {19, "Ruin Hunter", 50, 10, 10, 10, 10, 10, 10, 10},
    {20, "Pyro Whopperflower", 35, 75, 35, 35, 35, 35, 35, 35},
    {21, "Cryo Whopperflower", 35, 35, 35, 35, 35, 35, 75, 35},
    {22, "Pyro Whopperflower(Stunned)", 10, 50, 10, 10, 10, 10, 10, 10},
    {23, "Cryo Whopperflower(Stunned)", 10, 10, 10, 10, 10, 10, 50, 10},
    {24, "Fatui Skirmisher", -20, 10, 10, 10, 10, 10, 10, 10},
    {25, "Fatui Skirmisher(Shielded)", 80, 110, 110, 110, 110, 110, 110, 110},
    {26, "Fatui Pyro Agent", -20, 50, 10, 10, 10, 10, 10, 10},
    {27, "Fatui Electro Cicin Mage", -20, 10, 10, 10, 50, 10, 10, 10},
    {28, "Geovishap Hatchling", 30, 10, 10, 10, 10, 10, 10, 50},
    {29, "Abyss Mage", 10, 10, 10, 10, 10, 10, 10, 10},
    {30, "Electro Hypostasis", 10, 10, 10, 10, 999, 10, 10, 10},
    {31, "Anemo Hypostasis", 10, 10, 10, 10, 10, 999, 10, 10},
    {32, "Geo Hypostasis", 10, 10, 10, 10, 10, 10, 10, 999},
    {33, "Pyro Regisvine", 130, 170, 110, 110, 110, 110, 110, 110},
    {34, "Cryo Regisvine", 130, 110, 110, 110, 110, 110, 170, 110},
    {35, "Pyro Regisvine(Stunned)", 30, 70, 10, 10, 10, 10, 10, 10},
    {36, "Cryo Regisvine(Stunned)", 30, 10, 10, 10, 10, 10, 70, 10},
    {37, "Dvalin", 10, 10, 10, 10, 10, 10, 10, 10},
    {38, "Electro Whopperflower", 35, 35, 35, 35, 75, 35, 35, 35},
    {39, "Electro Whopperflower(Stunned)", 10, 10, 10, 10, 50, 10, 10, 10},
    {40, "Fatui Cryo Cicin Mage", -20, 10, 10, 10, 10, 10, 50, 10},
    {41, "Abyss Heralds", 10, 10, 10, 10, 10, 10, 10, 10},
    {42, "Abyss Lectors", 10, 10, 10, 10, 10, 10, 10, 10},
    {43, "Eye of the Storm", 10, 10, 10, 10, 10, 999, 10, 10},
    {44, "Electro Cicin", -50, 10, 10, 10, 50, 10, 10, 10},
    {45, "Hydro Cicin", -50, 10, 50, 10, 10, 10, 10, 10},
    {46, "Cryo Cicin", -50, 10, 10, 10, 10, 10, 50, 10},
    {47, "Primo Geovishap", 30, 10, 10, 10, 10, 10, 10, 50},
    {48, "The Great Snowboar King", 50, 10, 10, 10, 10, 10, 30, 10},
    {49, "Cryo Hypostasis", 10, 10, 10, 10, 10, 10, 999, 10},
    {50, "Hydro Hypostasis", 10, 10, 999, 10, 10, 10, 10, 10},
    {51, "Pyro Hypostasis", 10, 999, 10, 10, 10, 10, 10, 10},
    {52, "Rhodeia of Loch", 15, 10, 999, 10, 10, 10, 10, 10},
    {53, "Maguu Kenki", 10, 10, 10, 10, 10, 10, 10, 10},
    {54, "Ruin Cruiser", 30, 10, 10, 10, 10, 10, 10, 10},
    {55, "Ruin Destroyer", 30, 10, 10, 10, 10, 10, 10, 10},
    {56, "Ruin Defender", 50, 10, 10, 10, 10, 10, 10, 10},
    {57, "Ruin Scout", 50, 10, 10, 10, 10, 10, 10, 10},
    {58, "Perpetual Mechanical Array", 70, 10, 10, 10, 10, 10, 10, 10},
    {59, "Perpetual Mechanical Array(Stunned)", 20, -40, -40, -40, -40, -40, -40, -40},
    {60, "Nobushi", -20, 10, 10, 10, 10, 10, 10, 10},
    {61, "Kairagi", -20, 10, 10, 10, 10, 10, 10, 10},
    {62, "Fatui Mirror Maiden", -20, 10, 50, 10, 10, 10, 10, 10},
    {63, "Anemo Specter", 10, 10, 10, 10, 10, 999, 10, 10},
    {64, "Geo Specter", 10, 10, 10, 10, 10, 10, 10, 999},
    {65, "Hydro Specter", 10, 10, 999, 10, 10, 10, 10, 10},
    {66, "Hydro Mimic Boar", 15, -40, 999, 15, 15, 15, 15, 15},
    {67, "Hydro Mimic Crane", 15, 15, 999, 15, -40, 15, 15, 15},
    {68, "Hydro Mimic Crab", 15, 15, 999, 15, 15, 15, -40, 15},
    {69, "Hydro Mimic Ferret", 15, -40, 999, 15, 15, 15, 15, 15},
    {70, "Hydro Mimic Finch", 15, 15, 999, 15, 15, 15, 15, -40},
    {71, "Hydro Mimic Frog", 15, 15, 999, 15, 15, 15, 15, -40},
    {72, "Hydro Mimic Mallard", 15, 15, 999, 15, 15, 15, -40, 15},
    {73, "Hydro Mimic Raptor", 15, 15, 999, 15, -40, 15, 15, 15},
    {74, "Ruin Grader", 70, 10, 10, 10, 10, 10, 10, 10},
    {75, "Large Pyro Slime", 10, 999, 10, 10, 10, 10, 10, 10},
    {76, "Large Hydro Slime", 10, 10, 999, 10, 10, 10, 10, 10},
    {77, "Large Dendro Slime", 10, 10, 10, 999, 10, 10, 10, 10},
    {78, "Large Electro Slime", 10, 10, 10, 10, 999, 10, 10, 10},
    {79, "Large Anemo Slime", 10, 10, 10, 10, 10, 999, 10, 10},
    {80, "Large Cryo Slime", 10, 10, 10, 10, 10, 10, 999, 10},
    {81, "Large Geo Slime", 10, 10, 10, 10, 10, 10, 10, 999},
    {82, "Mutant Electro Slime", 10, 10, 10, 10, 999, 10, 10, 10},
    {83, "Primordial Bathysmal Vishap", 30, 10, 30, 10, 10, 10, 10, 10},
    {84, "Bolteater Bathysmal Vishap", 30, 10, 10, 10, 30, 10, 10, 10},
    {85, "Rimebiter Bathysmal Vishap", 30, 10, 10, 10, 10, 10, 30, 10},
    {86, "Thunder Manifestation", 10, 10, 10, 10, 999, 10, 10, 10},
    {87, "Golden Wolflord(Normal)", 25, 25, 25, 25, 25, 25, 25, 25},
    {88, "Golden Wolflord(Elemental Devourer)", 25, 25, 25, 25, 25, 25, 25, -20},
    {89, "Rockfond Rifthound Whelp(Normal)", 20, 20, 20, 20, 20, 20, 20, 20},
    {90, "Rockfond Rifthound Whelp(Elemental Devourer)", 20, 20, 20, 20, 20, 20, 20, -10},
    {91, "Rockfond Rifthound(Normal)", 25, 25, 25, 25, 25, 25, 25, 25},
    {92, "Rockfond Rifthound(Elemental Devourer)", 25, 25, 25, 25, 25, 25, 25, -40},
    {93, "Thundercraven Rifthound Whelp(Normal)", 20, 20, 20, 20, 20, 20, 20, 20},
    {94, "Thundercraven Rifthound Whelp(Elemental Devourer)", 20, 20, 20, 20, -10, 20, 20, 20},
    {95, "Thundercraven Rifthound(Normal)", 25, 25, 25, 25, 25, 25, 25, 25},
    {96, "Thundercraven Rifthound(Elemental Devourer)", 25, 25, 25, 25, -40, 25, 25, 25},
    {97, "Childe Phase1(Normal)", 0, 0, 50, 0, 0, 0, 0, 0},
    {98, "Childe Phase1(Stunned)", -30, -30, 20, -30, -30, -30, -30, -30},
    {99, "Childe Phase2(Normal)", 0, 0, 0, 0, 50, 0, 0, 0},
    {100, "Childe Phase2(Stunned)", -50, -50, -50, -50, 0, -50, -50, -50},
    {101, "Childe Phase3", 0, 0, 70, 0, 70, 0, 0, 0},
    {102, "La Signora Phase1", 10, 10, 10, 10, 10, 10, 50, 10},
    {103, "La Signora Phase2", 10, 70, 10, 10, 10, 10, 10, 10},
    {104, "Magatsu Mitake Narukami no Mikoto(Normal)", 10, 10, 10, 10, 10, 10, 10, 10},
    {105, "Magatsu Mitake Narukami no Mikoto(Baleful Shadowlord)", 210, 210, 210, 210, 210, 210, 210, 210},
    {106, "Magatsu Mitake Narukami no Mikoto(Stunned)", -50, -50, -50, -50, -50, -50, -50, -50},
    {107, "Azhdaha", 40, 10, 10, 10, 10, 10, 10, 70},
    {108, "Primordial Bathysmal Vishap Hatchling", 30, 10, 20, 10, 10, 10, 10, 10},
    {109, "Bolteater Bathysmal Vishap Hatchling", 30, 10, 10, 10, 20, 10, 10, 10},
    {110, "Rimebiter Bathysmal Vishap Hatchling", 30, 10, 10, 10, 10, 10, 20, 10},
    {111, "Shadowy Husk: Line Breaker", 30, 10, 30, 10, 10, 10, 10, 10},
    {112, "Shadowy Husk: Defender", 30, 10, 10, 10, 10, 10, 30, 10},
    {113, "Shadowy Husk: Standard Bearer", 30, 30, 10, 10, 10, 10, 10, 10},
    {114, "Black Serpent Knight: Windcutter", 30, 10, 10, 10, 10, 50, 10, 10},
    {115, "Electro Specter", 10, 10, 10, 10, 999, 10, 10, 10},
    {116, "Dendro Specter", 10, 10, 10, 999, 10, 10, 10, 10},
    {117, "Pyro Specter", 10, 999, 10, 10, 10, 10, 10, 10},
    {118, "Cryo Specter", 10, 10, 10, 10, 10, 10, 999, 10},
    {119, "Grounded Hydroshroom", 10, 10, 30, 30, 10, 10, 10, 10},
    {120, "Grounded Geoshroom", 10, 10, 10, 30, 10, 10, 10, 30},
    {121, "Jadeplume Terrorshroom", 25, 25, 25, 80, 25, 25, 25, 25},
    {122, "Jadeplume Terrorshroom(Stunned)", 0, 0, 0, 55, 0, 0, 0, 0},
    {123, "Floating Dendro Fungus", 10, 10, 10, 25, 10, 10, 10, 10},
    {124, "Floating Hydro Fungus", 10, 10, 20, 20, 10, 10, 10, 10},
    {125, "Winged Dendroshroom", 10, 10, 10, 40, 10, 10, 10, 10},
    {126, "Winged Cryoshroom", 10, 10, 10, 30, 10, 10, 30, 10},
    {127, "Whirling Electro Fungus", 10, 10, 10, 20, 20, 10, 10, 10},
    {128, "Whirling Pyro Fungus", 10, 20, 10, 20, 10, 10, 10, 10},
    {129, "Whirling Cyro Fungus", 10, 10, 10, 20, 10, 10, 20, 10},
    {130, "Stretchy Anemo Fungus", 10, 10, 10, 20, 10, 20, 10, 10},
    {131, "Stretchy Electro Fungus", 10, 10, 10, 20, 20, 10, 10, 10},
    {132, "Stretchy Pyro Fungus", 10, 20, 10, 20, 10, 10, 10, 10},
    {133, "Stretchy Geo Fungus", 10, 10, 10, 20, 10, 10, 10, 20},
    {134, "Aeonblight Drake", 70, 10, 10, 10, 10, 10, 10, 10},
    {135, "Aeonblight Drake(Beginning of Fight)", 170, 110, 110, 110, 110, 110, 110, 110},
    {136, "Algorithm of Semi-Intransient Matrix of Overseer Network", 10, 10, 10, 10, 10, 10, 10, 10},
    {137, "Algorithm of Semi-Intransient Matrix of Overseer Network(Invisible)", 210, 210, 210, 210, 210, 210, 210,
     210},
    {138, "Algorithm of Semi-Intransient Matrix of Overseer Network(Beginning of Fight)", 110, 110, 110, 110, 110, 110,
     110, 110},
    {139, "Consecrated Red Vulture(Base)", 10, 10, 10, 10, 10, 10, 10, 10},
    {140, "Consecrated Red Vulture(Phagocytic Form)", 40, 70, 40, 40, 40, 40, 40, 40},
    {141, "Consecrated Scorpion(Base)", 10, 10, 10, 10, 10, 10, 10, 10},
    {142, "Consecrated Scorpion(Phagocytic Form)", 40, 40, 40, 40, 70, 40, 40, 40},
    {143, "Consecrated Flying Serpent(Base)", 10, 10, 10, 10, 10, 10, 10, 10},
    {144, "Consecrated Flying Serpent(Phagocytic Form)", 40, 40, 40, 40, 40, 70, 40, 40},
    {145, "Dendro Hypostasis", 10, 10, 10, 999, 10, 10, 10, 10},
    {146, "Everlasting Lord of Arcane Wisdom(Phase 1)", 10, 10, 10, 10, 50, 10, 10, 10},
    {147, "Everlasting Lord of Arcane Wisdom(Phase 2 Base)", 30, 30, 30, 30, 90, 30, 30, 30},
    {148, "Everlasting Lord of Arcane Wisdom(Phase 2 Shielded)", 230, 230, 230, 230, 290, 230, 230, 230},
    {149, "Everlasting Lord of Arcane Wisdom(Phase 2 Paralyzed)", -140, -140, -140, -140, -80, -140, -140, -140},
    {150, "Setekh Wenut", 25, 25, 25, 25, 25, 60, 25, 25},
    {151, "Hunter's Ray", 10, 10, 10, 10, 10, 10, 10, 10},
    {152, "Armored Crab", 10, 10, 10, 10, 10, 10, 10, 10},
    {153, "Blubberbeast", 10, 10, 10, 10, 10, 10, 10, 10},
    {154, "Hat Jellyfish", 10, 10, 10, 10, 10, 10, 10, 10},
    {155, "Bubbly Seahorse", 10, 10, 10, 10, 10, 10, 10, 10},
    {156, "Ball Octopus", 10, 10, 10, 10, 10, 10, 10, 10},
    {157, "Angelic Sea Hare", 10, 10, 10, 10, 10, 10, 10, 10},
    {158, "Sternshield Crab", 10, 10, 10, 10, 10, 10, 10, 10},
    {159, "Sternshield Crab(Shielded)", 70, 70, 70, 70, 70, 70, 70, 70},
    {160, "Bubbler Seahorse", 10, 10, 10, 10, 10, 10, 10, 10},
    {161, "Bubbler Seahorse(Shielded)", 70, 70, 70, 70, 70, 70, 70, 70},
    {162, "Cherubic Sea Hare", 10, 10, 10, 10, 10, 10, 10, 10},
    {163, "Cherubic Sea Hare(Shielded)", 70, 70, 70, 70, 70, 70, 70, 70},
    {164, "Area Alert Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {165, "Arithmetic Enhancer Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {166, "Geological Survey Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {167, "Nimble Harvester Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {168, "Recon Log Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {169, "Underwater Patrol Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {170, "Underwater Survey Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {171, "Annihilation Specialist Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {172, "Assault Specialist Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {173, "Construction Specialist Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {174, "Suppression Specialist Mek", 10, 10, 10, 10, 10, 10, 10, 10},
    {175, "Overgrown Breacher Primus", 10, 10, 10, 10, 10, 10, 10, 10},
    {176, "Shatterstone Breacher Primus", 10, 10, 10, 10, 10, 10, 10, 10},
    {177, "Large Overgrown Breacher Primus", 10, 10, 10, 10, 10, 10, 10, 10},
    {178, "Large Shatterstone Breacher Primus", 10, 10, 10, 10, 10, 10, 10, 10},
    {179, "Icewind Suite", 10, 10, 10, 10, 10, 70, 70, 10},
    {180, "Icewind Suite(Beginning of Fight)", 310, 310, 310, 310, 310, 370, 370, 310},
    {181, "Icewind Suite(Coppelia's Climax)", 35, 35, 35, 35, 35, 95, 95, 35},
    {182, "Emperor of Fire and Iron", 10, 60, 10, 10, 10, 10, 10, 10},
    {183, "Emperor of Fire and Iron(Horns Intact)", 70, 120, 70, 70, 70, 70, 70, 70},
    {184, "Emperor of Fire and Iron(Horns Intact (Spiral Abyss))", 90, 140, 90, 90, 90, 90, 90, 90},
    {185, "Tainted Water-Splitting Phantasm", 10, 10, 999, 10, 10, 10, 10, 10},
    {186, "Tainted Water-Spouting Phantasm", 10, 10, 999, 10, 10, 10, 10, 10},
}};

using Int = std::int64_t;

// a − b, held at the ends of the range instead of overflowing.
Int minus(Int a, Int b) {
  Int out = 0;
  // On overflow, the sign of b shows which end was passed. Subtracting a negative can only
  // overshoot upward, giving INT64_MAX, and subtracting a positive can only overshoot downward,
  // giving INT64_MIN. For example, minus(INT64_MIN + 5, 10) gives INT64_MIN.
  if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? INT64_MAX : INT64_MIN;
  return out;
}

// Eula's "Icetide RES Decrease" at a skill level: levels above 15 read 15, below 1 read 0.
double eulaIcetideResDecreaseAt(Int eskillLv) {
  // A level below kMinLevel returns 0 without a table lookup, so level 0 or a negative level gives
  // no reduction. Every other level goes through the table's at.
  if (eskillLv < TalentTable::kMinLevel) return 0.0;
  return eulaTalentTable.at("Icetide RES Decrease", eskillLv);
}

}  // namespace

// Maps the state's element names onto the table's columns: fire is pyro, water hydro, grass
// dendro, electric electro, wind anemo, ice cryo, and rock geo. diy has no column and reads 0.
int EnemyRow::resistance(ElementType element) const {
  switch (element) {
    case ElementType::physical: return physical;
    case ElementType::fire: return pyro;
    case ElementType::water: return hydro;
    case ElementType::grass: return dendro;
    case ElementType::electric: return electro;
    case ElementType::wind: return anemo;
    case ElementType::ice: return cryo;
    case ElementType::rock: return geo;
    case ElementType::diy: return 0;
  }
  // Reached only for a value outside the listed enumerators, which also reads 0.
  return 0;
}

// The rows in stored order, where each row's type number is its position plus one, from 1 to 186.
std::span<const EnemyRow> enemyTable() { return kEnemies; }

const EnemyRow* findEnemy(Int enemyType) {
  // Relies on row position equalling type number minus one, so type 1 is row 0. Any type outside
  // 1..186 gives nullptr rather than a row.
  if (enemyType < 1 || enemyType > static_cast<Int>(kEnemies.size())) return nullptr;
  return &kEnemies[static_cast<std::size_t>(enemyType - 1)];
}

const EnemyRow* enemyRowOrLower(Int enemyType) {
  // Unlike findEnemy, a type past the end is clamped to the last row, so type 500 reads type 186's
  // row. Zero and negative types still give nullptr.
  if (enemyType < 1) return nullptr;
  return findEnemy(std::min<Int>(enemyType, static_cast<Int>(kEnemies.size())));
}

void calResistance() {
  GlobalState& gs = GlobalState::instance();
  const Values& v = vals();
  // All-zero row used when no enemy row is found, so every resistance becomes 0 minus that
  // element's reductions.
  static constexpr EnemyRow kNone{0, "", 0, 0, 0, 0, 0, 0, 0, 0};
  const EnemyRow* found = enemyRowOrLower(gs.enemyType());
  const EnemyRow& row = found ? *found : kNone;
  const std::string& character = v.currentcharacter;

  // Eula's Icetide: taken from her talent table in this run while she is current,
  // else the value her block stored last.
  const double icetideDecrease =
      character == kEula ? eulaIcetideResDecreaseAt(gs.eskillLv()) : v.eulaIcetideResDecrease;

  // Each toggle adds a fixed number of resistance points or 0, and these points are subtracted
  // directly with no halving or scaling. For example, vsetOn's 40 on a base of 10 gives −30.
  const Int zhongli = v.zhonglieOn ? 20 : 0;
  // The manual amount is used as entered, with no range check. A negative entry raises every
  // resistance, and an extreme entry is saturated by minus rather than overflowing.
  const Int manual = v.manualresdebuffOn ? v.manualresdebuff : 0;
  const Int viridescent = v.vsetOn ? 40 : 0;
  const Int superconduct = v.superconductOn ? 40 : 0;
  const Int geoResonance = v.geo2On ? 20 : 0;
  const Int deepwood = v.deepwood4On ? 30 : 0;
  const Int faruzan = v.faruzanqOn ? 30 : 0;
  const Int jean = v.jeanC4On ? 40 : 0;
  // Read from the state's buff list by id, not from a vals() toggle, and applied to cryo only.
  const Int buff40001 = gs.hasBuffById("40001") ? 15 : 0;
  // eulaGrimheart1On applies whether or not Eula is current; only the source of the amount depends
  // on that. Both this amount and Shenhe's, which is the table value at or below shenheqlv, are
  // cut to integers by truncInt before subtraction.
  const Int eula = v.eulaGrimheart1On ? truncInt(icetideDecrease, Infinite::zero) : 0;
  const Int shenhe = v.shenheqOn ? truncInt(shenheqlvtoratio.atOrBelow(v.shenheqlv), Infinite::zero) : 0;
  // These four apply only while the matching character is current, so a toggle left on after
  // switching characters changes nothing.
  const Int xiangling = v.xianglingC1On && character == kXiangling ? 15 : 0;
  const Int lyney = v.lyneyC4On && character == kLyney ? 20 : 0;
  const Int xingqiu = v.xingqiuC2On && character == kXingqiu ? 15 : 0;
  const Int nilou = v.nilouC2On && character == kNilou ? 35 : 0;

  // Applies the reductions one by one through the saturating minus, so a list of extreme amounts
  // stays within the Int range.
  const auto less = [](Int value, std::initializer_list<Int> reductions) {
    for (const Int x : reductions) value = minus(value, x);
    return value;
  };

  // Physical takes Eula, Zhongli, manual, superconduct and Shenhe, but not vsetOn. For example,
  // Hilichurl (type 1, physical 10) with zhonglieOn and superconductOn reads 10 − 20 − 40 = −30.
  gs.setEnemyResistance(ElementType::physical, less(row.physical, {eula, zhongli, manual, superconduct, shenhe}));
  // For example, Pyro Slime (type 5, pyro 999) with vsetOn reads 959, and Pyro Samachurl (type 13,
  // pyro 50) with zhonglieOn and vsetOn reads 50 − 20 − 40 = −10.
  gs.setEnemyResistance(ElementType::fire, less(row.pyro, {zhongli, viridescent, xiangling, lyney, manual}));
  // Nilou's 35 lowers both hydro and dendro. Xingqiu's 15 lowers only hydro.
  gs.setEnemyResistance(ElementType::water, less(row.hydro, {zhongli, viridescent, xingqiu, nilou, manual}));
  // Dendro takes deepwood but not vsetOn, so Dendro Slime (type 7, dendro 999) with both toggles
  // on reads 969.
  gs.setEnemyResistance(ElementType::grass, less(row.dendro, {zhongli, deepwood, nilou, manual}));
  gs.setEnemyResistance(ElementType::electric, less(row.electro, {zhongli, viridescent, manual}));
  // faruzan and jean lower only anemo. For example, Anemo Samachurl (type 16, anemo 50) with both
  // on reads 50 − 30 − 40 = −20.
  gs.setEnemyResistance(ElementType::wind, less(row.anemo, {zhongli, faruzan, jean, manual}));
  // Cryo has the longest list. Eula and Shenhe lower both physical and cryo, so with both on, Cryo
  // Regisvine (type 34, cryo 170) loses their sum here as well as in physical.
  gs.setEnemyResistance(ElementType::ice, less(row.cryo, {buff40001, eula, viridescent, zhongli, manual, shenhe}));
  // geoResonance lowers only geo. Geo Slime (type 11, geo 999) with geo2On and zhonglieOn reads
  // 959.
  gs.setEnemyResistance(ElementType::rock, less(row.geo, {zhongli, manual, geoResonance}));
}

}  // namespace talmora
