/*
 * Tests the character, weapon and artifact managers, which fill process-wide catalogues from a
 * list file and per-entry detail files read through a swappable asset reader. Each test resets all
 * three catalogues, installs a reader and captures log lines. The reader is either the fixture
 * directory on disk or an in-memory map of path to text. TearDown resets the catalogues again and
 * clears the reader, sink and debug printer, so nothing carries into the next test. The cases
 * cover list order, when details are read and replaced, lookups by id and short name, and custom
 * "diy" entries. They also check that malformed or missing files are logged and reported as asset
 * faults without escaping init.
 */
#include "catalogue/managers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/buff.h"
#include "catalogue/asset_faults.h"
#include "catalogue/logging.h"

namespace talmora {
namespace {

// Resets the catalogue and captures log lines (debug included, to see that the
// debug lines are written at debug level only).
class ManagersTest : public ::testing::Test {
protected:
  void SetUp() override {
    reset();
    logging::logger().setSink([this](const std::string& line) { lines.push_back(line); });
    // Installs a printer that discards its text, so JSON debug output stays out of the test run;
    // TearDown restores the default by passing an empty function.
    JsonConvert::setDebugPrinter([](const std::string&) {});
  }
  void TearDown() override {
    reset();
    setAssetReader(nullptr);
    logging::logger().setSink({});
    JsonConvert::setDebugPrinter({});
  }
  // The catalogues are static, so this runs both before and after each test; leftovers from one
  // test would otherwise change the keys and lookups of the next.
  static void reset() {
    CharacterManager::reset();
    WeaponManager::reset();
    ArtifactManager::reset();
  }
  void useFixture() {
    // TALMORA_TEST_DATA is supplied by the build; paths such as "assets/weaponlist.json" are
    // resolved under its catalogue subdirectory.
    setAssetReader(std::make_shared<FileAssetReader>(std::string(TALMORA_TEST_DATA) + "/catalogue"));
  }
  void useMemory(std::map<std::string, std::string> files) {
    setAssetReader(std::make_shared<MemoryAssetReader>(std::move(files)));
  }
  // Substring match over every captured line, so a caller can pass just the level tag and message
  // without the timestamp.
  bool logged(const std::string& text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

// Collects keys in the map's own iteration order. The expected lists (for example "10000037"
// before "10000002") therefore check that the managers keep list order rather than sorting by id.
std::vector<std::string> keys(const auto& map) {
  std::vector<std::string> out;
  for (const auto& [k, v] : map) out.push_back(k);
  return out;
}

TEST_F(ManagersTest, CharacterInitKeepsFirstEntryAsListRecord) {
  useFixture();
  CharacterManager::init();
  const auto all = CharacterManager::getCharacters();
  EXPECT_EQ(keys(all), (std::vector<std::string>{"10000037", "10000002", "10000099", "10000042"}));
  // The detail read during init was replaced by the list record.
  EXPECT_FALSE(all.at("10000037")->detailLoaded);
  // The list record carries no level rows, which confirms it is the list entry and not the detail
  // read earlier.
  EXPECT_TRUE(all.at("10000037")->entity.leveldata.empty());
  EXPECT_TRUE(logged("\t[INFO]\tloaded character: 10000037"));
  EXPECT_FALSE(logged("loaded characters:"));  // debug: not printed
}

TEST_F(ManagersTest, CharacterLookups) {
  useFixture();
  CharacterManager::init();
  // A short name resolves to the very same shared record as its id, not to a copy.
  EXPECT_EQ(CharacterManager::getCharacter("ganyu"), CharacterManager::getCharacter("10000037"));
  const auto diy1 = CharacterManager::getCharacter("diy");
  const auto diy2 = CharacterManager::getCharacter("diy");
  // Each "diy" lookup builds a fresh custom record, so two lookups give different pointers.
  EXPECT_NE(diy1, diy2);
  EXPECT_EQ(diy1->entity.id, "diy");
  EXPECT_THROW(CharacterManager::getCharacter("10000000"), CatalogueError);
  // A short name whose id the catalogue lacks fails too.
  EXPECT_THROW(CharacterManager::getCharacter("yoimiya"), CatalogueError);
  // findCharacter reports the same miss as null instead of throwing CatalogueError.
  EXPECT_EQ(CharacterManager::findCharacter("yoimiya"), nullptr);
  EXPECT_EQ(CharacterManager::findCharacter("ganyu"), CharacterManager::getCharacter("10000037"));
  // Passing true appends the custom "diy" entry after the listed ones.
  EXPECT_EQ(keys(CharacterManager::getCharacters(true)).back(), "diy");
  EXPECT_EQ(characterIdByShortName().size(), 29u);
}

TEST_F(ManagersTest, LoadFromRemoteReplacesEntry) {
  useFixture();
  CharacterManager::init();
  const auto listed = CharacterManager::getCharacter("10000037");
  // loadFromRemote builds a new record from the detail file and leaves the record it was given
  // untouched.
  const auto detailed = CharacterManager::loadFromRemote(listed);
  EXPECT_NE(listed, detailed);
  EXPECT_FALSE(listed->detailLoaded);
  EXPECT_TRUE(detailed->detailLoaded);
  // Order and supported come from the list record and are carried onto the detailed one.
  EXPECT_EQ(detailed->order, listed->order);
  EXPECT_EQ(detailed->supported, listed->supported);
  EXPECT_EQ(detailed->getBaseAtk(80), 334);
  EXPECT_EQ(CharacterManager::getCharacter("10000037"), detailed);
  // The catalogue entry is replaced where it stands, so the first key stays "10000037".
  EXPECT_EQ(keys(CharacterManager::getCharacters()).front(), "10000037");  // position kept
  // Already detailed: the same record, nothing read or logged.
  lines.clear();
  EXPECT_EQ(CharacterManager::loadFromRemote(detailed), detailed);
  EXPECT_TRUE(lines.empty());
  // No detail file: the failure reaches the caller, the entry stays.
  const auto delta = CharacterManager::getCharacter("10000042");
  // 10000042 is listed but has no detail file, so the read fails and the catalogue keeps the list
  // record.
  EXPECT_ANY_THROW(CharacterManager::loadFromRemote(delta));
  EXPECT_EQ(CharacterManager::getCharacter("10000042"), delta);
}

TEST_F(ManagersTest, FirstCharacterDetailFollowsItsFile) {
  // init() reads the first character's detail; its first load gives what the file says then.
  const std::string list = R"({"data":[{"id":"10000037","spoiler":false,"supported":true,"order":2}]})";
  const auto detail = [](const char* name) {
    return std::string(R"({"id":"10000037","ENname":")") + name + R"(","birthday":[1,1]})";
  };
  struct Case {
    const char* name;
    const char* atLoad;  // the detail's name when loaded; nullptr: the file is gone
    const char* expected;
  };
  const Case cases[] = {
      {"unchanged file", "First", "First"},
      {"changed file", "Second", "Second"},
      {"removed file", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // Each case starts from empty catalogues and a reader holding the "First" detail, so init sees
    // the same files every time.
    reset();
    useMemory({{"assets/characterlist.json", list}, {"assets/character/10000037.json", detail("First")}});
    CharacterManager::init();
    const auto listed = CharacterManager::getCharacter("10000037");
    EXPECT_FALSE(listed->detailLoaded) << c.name;
    std::map<std::string, std::string> files{{"assets/characterlist.json", list}};
    if (c.atLoad) files["assets/character/10000037.json"] = detail(c.atLoad);
    // The reader is swapped after init, so the name checked below shows that loadFromRemote reads
    // the detail again from the current reader rather than reusing what init read.
    useMemory(files);
    if (!c.expected) {
      // With the detail file gone the load throws; the later checks are skipped for this case.
      EXPECT_ANY_THROW(CharacterManager::loadFromRemote(listed)) << c.name;
      continue;
    }
    const auto loaded = CharacterManager::loadFromRemote(listed);
    EXPECT_TRUE(loaded->detailLoaded) << c.name;
    EXPECT_EQ(loaded->getName("en"), c.expected) << c.name;
    EXPECT_EQ(loaded->order, 2) << c.name;  // the list's fields stay
  }
}

TEST_F(ManagersTest, SortedCharacters) {
  useFixture();
  CharacterManager::init();
  // Orders: 37 -> 2, 02 -> 1, 99 -> 0 (unsupported), 42 -> 2, diy -> 998.
  EXPECT_EQ(keys(CharacterManager::getSortedCharacters()),
            (std::vector<std::string>{"10000002", "10000037", "10000042", "diy"}));
}

TEST_F(ManagersTest, CustomCharacterLevelRows) {
  // Empty catalogue: no rows.
  EXPECT_TRUE(CharacterManager::getCharacter("diy")->entity.leveldata.empty());
  useFixture();
  CharacterManager::init();
  CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
  const auto diy = CharacterManager::getCharacter("diy");
  // After the first character's detail is loaded, the custom character has four level rows, the
  // second of them labelled "80".
  ASSERT_EQ(diy->entity.leveldata.size(), 4u);
  EXPECT_EQ(diy->entity.leveldata[1].level, "80");
  EXPECT_EQ(diy->getBaseHp(80), 0);
  EXPECT_EQ(diy->getChargeEfficiency(90), 100);
}

TEST_F(ManagersTest, WeaponsLoadWithDetails) {
  useFixture();
  WeaponManager::init();
  const auto all = WeaponManager::getWeapons();
  EXPECT_EQ(keys(all), (std::vector<std::string>{"15502", "11509", "13501"}));
  // getWeapons reads every detail still missing before returning (see
  // DetailsAreReadOnFirstLookup), so every entry comes back detailed.
  for (const auto& [id, w] : all) EXPECT_TRUE(w->detailLoaded) << id;
  EXPECT_TRUE(all.at("13501")->spoiler);
  EXPECT_EQ(WeaponManager::getWeapon("amos"), WeaponManager::getWeapon("15502"));
  EXPECT_EQ(WeaponManager::getWeapon("amos")->getAtk(90), 608);
  EXPECT_EQ(WeaponManager::getWeapon("homa")->getElementMastery(90), 165);
  EXPECT_EQ(weaponIdByShortName().size(), 76u);
  EXPECT_TRUE(logged("\t[INFO]\tloaded weapon: 11509"));
}

TEST_F(ManagersTest, CustomWeapons) {
  // No init runs here: a weapon type name yields a custom "diy" weapon even with an empty
  // catalogue.
  const auto bow = WeaponManager::getWeapon("bow");
  EXPECT_EQ(bow->entity.id, "diy");
  EXPECT_EQ(bow->entity.imageurl, "images/weapon/Icon_Bow.png");
  EXPECT_EQ(bow->entity.type, "bow");
  EXPECT_EQ(bow->weaponType, WeaponType::bow);
  EXPECT_TRUE(bow->detailLoaded);
  EXPECT_EQ(bow->getAtk(90), 0);
  EXPECT_EQ(bow->getChargeEfficiency(90), 0);
  // Like the custom character, each lookup builds a new record.
  EXPECT_NE(WeaponManager::getWeapon("bow"), bow);
  // The custom weapon is already marked as detailed, so loadFromRemote returns it unchanged.
  EXPECT_EQ(WeaponManager::loadFromRemote(bow), bow);
  // The id of a custom weapon is not itself a valid lookup, and "polearm" is not accepted as a
  // type name either.
  EXPECT_THROW(WeaponManager::getWeapon("diy"), CatalogueError);
  EXPECT_EQ(WeaponManager::findWeapon("diy"), nullptr);
  EXPECT_EQ(WeaponManager::findWeapon("amos"), nullptr);  // empty catalogue
  EXPECT_THROW(WeaponManager::getWeapon("polearm"), CatalogueError);
}

TEST_F(ManagersTest, ArtifactSets) {
  useFixture();
  ArtifactManager::init();
  EXPECT_EQ(keys(ArtifactManager::getArtifacts()), (std::vector<std::string>{"blizzard", "witch"}));
  const auto set = ArtifactManager::getArtifact("witch");
  EXPECT_TRUE(set->detailLoaded);
  EXPECT_EQ(set->entity.suit.get().suitProp.size(), 2u);
  EXPECT_THROW(ArtifactManager::getArtifact("nope"), CatalogueError);
  EXPECT_EQ(ArtifactManager::findArtifact("nope"), nullptr);
  EXPECT_TRUE(logged("loaded artifact: blizzard"));
}

// A minimal detail for the first character, which init reads before the list.
const char* kDetail37 = R"({"id":"10000037","birthday":[1,1]})";

TEST_F(ManagersTest, MalformedCharacterLists) {
  struct Case {
    std::string name;
    std::string list;
    std::vector<std::string> kept;
  };
  // 10000037 survives every case because init adds it from its detail before parsing the list. The
  // list then adds entries until the first bad one: in the first case 10000002 stays, while
  // 10000042 (no order) and everything after it are lost.
  const Case cases[] = {
      {"missing order stops the load at that entry",
       R"({"data":[{"id":"10000002","spoiler":false,"supported":true,"order":1},
                   {"id":"10000042","spoiler":false,"supported":true},
                   {"id":"10000046","spoiler":false,"supported":true,"order":3}]})",
       {"10000037", "10000002"}},
      {"not JSON", "{data:", {"10000037"}},
      {"data is not a list", R"({"data":{}})", {"10000037"}},
      {"no data", R"({"items":[]})", {"10000037"}},
      {"numeric id", R"({"data":[{"id":10000002,"spoiler":false,"supported":true,"order":1}]})", {"10000037"}},
      {"element not an object", R"({"data":[5]})", {"10000037"}},
  };
  for (const Case& c : cases) {
    reset();
    lines.clear();
    useMemory({{"assets/character/10000037.json", kDetail37}, {"assets/characterlist.json", c.list}});
    // Every parse failure is caught and logged inside init; none reaches the test.
    EXPECT_NO_THROW(CharacterManager::init()) << c.name;
    EXPECT_EQ(keys(CharacterManager::getCharacters()), c.kept) << c.name;
    EXPECT_TRUE(logged("\t[ERROR]\tload characters exception: ")) << c.name;
  }
  // Without the first character's detail the list is read all the same.
  reset();
  lines.clear();
  useMemory(
      {{"assets/characterlist.json", R"({"data":[{"id":"10000002","spoiler":false,"supported":true,"order":1}]})"}});
  CharacterManager::init();
  EXPECT_EQ(keys(CharacterManager::getCharacters()), std::vector<std::string>{"10000002"});
  EXPECT_TRUE(logged("load characters exception: "));
}

TEST_F(ManagersTest, MalformedWeaponFiles) {
  // 15502's detail is a valid object; 11509's detail is an array, not an object. The path-like id
  // is listed without a detail file, 11510 has a text spoiler flag, and 11511 comes after it.
  useMemory({
      {"assets/weapon/15502.json", R"({"id":"15502","type":"bow","refinement":{}})"},
      {"assets/weaponlist.json", R"({"data":[{"id":"15502","type":"bow","spoiler":false},
          {"id":"11509","type":"sword","spoiler":false},
          {"id":"../../etc/passwd","type":"sword","spoiler":false},
          {"id":"11510","type":"sword","spoiler":"no"},
          {"id":"11511","type":"sword","spoiler":false}]})"},
      {"assets/weapon/11509.json", "[1,2]"},
  });
  EXPECT_NO_THROW(WeaponManager::init());
  // The list stops at the bad flag; failed details keep the list records.
  const auto all = WeaponManager::getWeapons();
  // Parsing stops at 11510's non-boolean spoiler flag, dropping it and 11511. The path-like id is
  // still listed, but its detail is never read.
  EXPECT_EQ(keys(all), (std::vector<std::string>{"15502", "11509", "../../etc/passwd"}));
  EXPECT_TRUE(all.at("15502")->detailLoaded);
  EXPECT_FALSE(all.at("11509")->detailLoaded);
  EXPECT_FALSE(all.at("../../etc/passwd")->detailLoaded);
  EXPECT_TRUE(logged("load weapons exception: "));
  // The id is rejected before any read, and the log names the id in quotes.
  EXPECT_TRUE(logged("invalid weapon id: \"../../etc/passwd\""));
}

// A shipped file that cannot be read or used is reported by its path, once per failed read;
// the managers still catch and log; a missing default weapon leaves the rest of the list.
TEST_F(ManagersTest, FilesThatFailAreReportedByPath) {
  std::vector<AssetFault> faults;
  // The listener captures faults by reference; it is cleared at the end, because the vector does
  // not outlive the test.
  setAssetFaultListener([&faults](const AssetFault& f) { faults.push_back(f); });
  // A consistent set of files; each case damages or removes exactly one of them, so every fault
  // must name that one path.
  const std::map<std::string, std::string> whole = {
      {"assets/character/10000037.json", kDetail37},
      {"assets/characterlist.json", R"({"data":[{"id":"10000037","spoiler":false,"supported":true,"order":1}]})"},
      {"assets/weapon/15502.json", R"({"id":"15502","type":"bow"})"},
      {"assets/weapon/13509.json", R"({"id":"13509","type":"pole"})"},
      {"assets/weaponlist.json",
       R"({"data":[{"id":"15502","type":"bow","spoiler":false},{"id":"13509","type":"pole","spoiler":false}]})"},
      {"assets/artifactlist.json", R"({"data":[]})"},
  };
  struct Case {
    const char* name;
    std::string path;
    std::optional<std::string> text;  // nothing: the file is missing
    std::vector<std::string> weapons;
  };
  // When the weapon list is damaged, only 15502 remains: the default weapon is loaded from its own
  // detail before the list is parsed.
  const Case cases[] = {
      {"default weapon missing", "assets/weapon/15502.json", std::nullopt, {"15502", "13509"}},
      {"default weapon damaged", "assets/weapon/15502.json", "[1,2", {"15502", "13509"}},
      {"other weapon damaged", "assets/weapon/13509.json", "{\"id\":", {"15502", "13509"}},
      {"weapon list damaged", "assets/weaponlist.json", "{\"data\":[", {"15502"}},
      {"character list missing", "assets/characterlist.json", std::nullopt, {"15502", "13509"}},
      {"first character damaged", "assets/character/10000037.json", "[]", {"15502", "13509"}},
      {"artifact list damaged", "assets/artifactlist.json", "{}", {"15502", "13509"}},
  };
  for (const Case& c : cases) {
    reset();
    faults.clear();
    auto files = whole;
    // Text given replaces the file's contents; nullopt removes the file so the reader reports it
    // as missing.
    if (c.text)
      files[c.path] = *c.text;
    else
      files.erase(c.path);
    useMemory(files);
    CharacterManager::init();
    WeaponManager::init();
    ArtifactManager::init();
    EXPECT_EQ(keys(WeaponManager::getWeapons()), c.weapons) << c.name;
    ASSERT_FALSE(faults.empty()) << c.name;
    // Every fault of the run must point at the broken file, with missing set only when the file
    // was removed.
    for (const AssetFault& f : faults) {
      EXPECT_EQ(f.path, c.path) << c.name;
      EXPECT_EQ(f.missing, !c.text) << c.name;
    }
  }
  // The buff list, and a lookup that names no file, which is no fault of a file.
  faults.clear();
  useMemory({{"assets/bufflist.json", "[1,2"}});
  EXPECT_ANY_THROW(BuffPool::init());
  // An id containing ".." fails the id check before any path is built, so it raises CatalogueError
  // but adds no fault; the single fault left is the buff list's.
  auto evil = std::make_shared<Weapon>();
  evil->entity.id = "../x";
  EXPECT_THROW(WeaponManager::loadFromRemote(evil), CatalogueError);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].path, "assets/bufflist.json");
  EXPECT_FALSE(faults[0].missing);
  setAssetFaultListener({});
}

TEST_F(ManagersTest, UnsafeIdsNeverReachThePath) {
  // Rejected ids include ones with a slash, a dot, a space, a percent sign and the empty string.
  for (const char* id : {"../x", "a/b", "", "a b", "x.json", "%2e%2e"}) {
    EXPECT_FALSE(isValidCatalogueId(id)) << id;
  }
  // Accepted ids in this set are digits, lower-case letters and a hyphen.
  for (const char* id : {"10000037", "diy", "blizzard", "a-b"}) EXPECT_TRUE(isValidCatalogueId(id)) << id;

  // A reader that records every path asked for.
  struct Recorder : AssetReader {
    // Mutable because readText is const yet must record each call.
    mutable std::vector<std::string> paths;
    std::string readText(const std::string& path) const override {
      paths.push_back(path);
      // Every read fails, so any path reaching the reader would be recorded; an empty list proves
      // the id check runs first.
      throw AssetError("not here");
    }
  };
  auto recorder = std::make_shared<Recorder>();
  setAssetReader(recorder);
  auto evil = std::make_shared<Artifact>();
  evil->entity.id = "../../secret";
  EXPECT_THROW(ArtifactManager::loadFromRemote(evil), CatalogueError);
  EXPECT_TRUE(recorder->paths.empty());
  EXPECT_TRUE(logged("invalid artifact id"));
}

TEST_F(ManagersTest, DetailsAreReadOnFirstLookup) {
  // The fixture's files, recording every path read.
  struct Recorder : FileAssetReader {
    using FileAssetReader::FileAssetReader;
    // Records each path, then delegates to the fixture files, so reads behave as normal.
    mutable std::vector<std::string> paths;
    std::string readText(const std::string& path) const override {
      paths.push_back(path);
      return FileAssetReader::readText(path);
    }
  };
  struct Case {
    const char* name;
    std::function<void()> init;
    std::vector<std::string> readByInit;
    std::function<bool()> lookUp;  // true when the record found has its detail
    std::string lookedUp;
    std::function<std::vector<std::string>()> listAll;  // ids whose record lacks its detail
    std::vector<std::string> rest;
  };
  // For weapons, init reads the default weapon's detail and then the list. Looking up homa reads
  // only 13501. Listing all then reads 15502 and 11509 in list order: 15502 again, because the
  // detail read during init gave way to the list record.
  const Case cases[] = {
      {"weapons",
       WeaponManager::init,
       {"assets/weapon/15502.json", "assets/weaponlist.json"},
       [] { return WeaponManager::getWeapon("homa")->detailLoaded; },
       "assets/weapon/13501.json",
       [] {
         std::vector<std::string> bare;
         for (const auto& [id, w] : WeaponManager::getWeapons())
           if (!w->detailLoaded) bare.push_back(id);
         return bare;
       },
       {"assets/weapon/15502.json", "assets/weapon/11509.json"}},
      {"artifact sets",
       ArtifactManager::init,
       {"assets/artifactlist.json"},
       [] { return ArtifactManager::getArtifact("witch")->detailLoaded; },
       "assets/artifact/witch.json",
       [] {
         std::vector<std::string> bare;
         for (const auto& [id, a] : ArtifactManager::getArtifacts())
           if (!a->detailLoaded) bare.push_back(id);
         return bare;
       },
       {"assets/artifact/blizzard.json"}},
  };
  for (const Case& c : cases) {
    reset();
    auto recorder = std::make_shared<Recorder>(std::string(TALMORA_TEST_DATA) + "/catalogue");
    setAssetReader(recorder);
    c.init();
    EXPECT_EQ(recorder->paths, c.readByInit) << c.name;
    recorder->paths.clear();
    // One lookup reads that entry's detail, once.
    EXPECT_TRUE(c.lookUp()) << c.name;
    // The second lookup must not read again; the check below expects exactly one path.
    EXPECT_TRUE(c.lookUp()) << c.name;
    EXPECT_EQ(recorder->paths, std::vector<std::string>{c.lookedUp}) << c.name;
    recorder->paths.clear();
    // The whole list comes with every detail, read in list order, then never again.
    EXPECT_TRUE(c.listAll().empty()) << c.name;
    EXPECT_EQ(recorder->paths, c.rest) << c.name;
    recorder->paths.clear();
    // Once every detail is loaded, listing again reads nothing.
    EXPECT_TRUE(c.listAll().empty()) << c.name;
    EXPECT_TRUE(recorder->paths.empty()) << c.name;
  }
}

TEST_F(ManagersTest, MissingListFilesAreLogged) {
  // An empty in-memory reader makes both list reads fail; init logs and leaves each catalogue
  // empty.
  useMemory({});
  WeaponManager::init();
  ArtifactManager::init();
  EXPECT_TRUE(WeaponManager::getWeapons().empty());
  EXPECT_TRUE(ArtifactManager::getArtifacts().empty());
  EXPECT_TRUE(logged("load weapons exception: "));
  EXPECT_TRUE(logged("load artifacts exception: "));
}

TEST(AssetReaders, FileAndMemory) {
  // The reader is rooted at the fixture directory; it refuses a relative path that climbs out of
  // the root and an absolute path, both with AssetError.
  const FileAssetReader files(std::string(TALMORA_TEST_DATA) + "/catalogue");
  EXPECT_NE(files.readText("assets/weaponlist.json").find("15502"), std::string::npos);
  EXPECT_THROW(files.readText("assets/none.json"), AssetError);
  EXPECT_THROW(files.readText("../catalogue/assets/weaponlist.json"), AssetError);
  EXPECT_THROW(files.readText("/etc/hostname"), AssetError);
  // The in-memory reader fails with the same AssetError as the file reader for any path never set.
  MemoryAssetReader memory;
  memory.set("a", "text");
  EXPECT_EQ(memory.readText("a"), "text");
  EXPECT_THROW(memory.readText("b"), AssetError);
}

}  // namespace
}  // namespace talmora
