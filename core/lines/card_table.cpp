/*
 * Finds a character's damage-card section by id in a table built once, on the first call, from one
 * card function per character.
 */
#include "lines/card_table.h"

namespace talmora::lines {

const CardSection* findCardSection(std::string_view id) {
  static const std::vector<CardSection> all = [] {
    return std::vector<CardSection>{
        ganyuCard(),     yoimiyaCard(),     ayakaCard(),     raidenCard(), eulaCard(),     hutaoCard(),
        ittoCard(),      xiaoCard(),        zhongliCard(),   yaeCard(),    ayatoCard(),    xingqiuCard(),
        xianglingCard(), yelanCard(),       tartagliaCard(), kokomiCard(), tighnariCard(), cynoCard(),
        nilouCard(),     nahidaCard(),      keqingCard(),    fischlCard(), wandererCard(), alhaithamCard(),
        dehyaCard(),     baizhuCard(),      jeanCard(),      lyneyCard(),  noelleCard(),   neuvilletteCard(),
        furinaCard(),    wriothesleyCard(),
    };
  }();
  // The scan compares ids exactly and returns the first match. The pointer refers into the static
  // vector, so it stays valid for the rest of the program.
  for (const CardSection& s : all)
    if (s.id == id) return &s;
  // Ids without a section, such as "diy", yield nullptr.
  return nullptr;
}

}  // namespace talmora::lines
