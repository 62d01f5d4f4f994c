#include "lines/tables.h"

namespace talmora::lines {

namespace {

const std::vector<CharacterLines>& allCharacterLines() {
    static const std::vector<CharacterLines> all = [] {
        std::vector<CharacterLines> v;
        v.push_back(ganyuLines());
        v.push_back(yoimiyaLines());
        v.push_back(ayakaLines());
        v.push_back(diyLines());
        return v;
    }();
    return all;
}

}  // namespace

const CharacterLines* findCharacterLines(std::string_view id) {
    for (const CharacterLines& c : allCharacterLines()) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

}  // namespace talmora::lines
