/*
 * Checks a set of independent helpers for versions, colours, numbers, dates, Base64, JSON lists,
 * UI objects, sprites and generated ids. The conversions are checked by tables of inputs or by
 * direct calls. Tests that build game objects share a fixture whose scene is made current first.
 * The sprite and id tests first point the global resource root or preferences store at a folder of
 * their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utils/Utils.h"

namespace Plenth {
namespace {

using namespace std::chrono;

TEST(Utils, VersionsWeighThreePartsAndCompareByThatNumber) {
  struct Case {
    const char* version;
    int64_t value;
  };
  // The parts weigh 10000, 100 and 1, so 1.2.3 is 10000 + 200 + 3. Missing parts and parts that
  // are not numbers count as 0, and a fourth part is ignored.
  const Case cases[] = {{"1.2.3", 10203}, {"2", 20000},  {"1.10", 11000}, {"1.9", 10900},
                        {"0.0.1", 1},     {"10.0.0", 100000}, {"1.2.3.4", 10203}, {"1.x.3", 10003}};
  for (const Case& c : cases) EXPECT_EQ(Utils::VersionToInt(c.version), c.value) << c.version;
  EXPECT_GT(Utils::VersionCompare("1.10", "1.9"), 0);
  EXPECT_LT(Utils::VersionCompare("1.2.9", "1.3"), 0);
  EXPECT_EQ(Utils::VersionCompare("2.0", "2"), 0);
}

TEST(Utils, HexColoursReadWithOrWithoutPrefixesAndAlpha) {
  struct Case {
    const char* hex;
    std::optional<engine::Color> color;
  };
  // Six digits give an opaque colour and eight add alpha, where 80 is 128 / 255. Either prefix or
  // both may lead; other lengths, such as the short #FFF, give no colour.
  const Case cases[] = {
      {"#FF000080", engine::Color(1, 0, 0, 128 / 255.0f)},
      {"00FF00", engine::Color(0, 1, 0, 1)},
      {"0x00FF00", engine::Color(0, 1, 0, 1)},
      {"#0x1234ab", engine::Color(0x12 / 255.0f, 0x34 / 255.0f, 0xAB / 255.0f, 1)},
      {"#FFF", std::nullopt},
      {"GG0000", std::nullopt},
      {"FF00001", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<engine::Color> read = Utils::HexToColor(c.hex);
    // This must stop the test on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(read.has_value(), c.color.has_value()) << c.hex;
    if (!read) continue;
    EXPECT_FLOAT_EQ(read->r, c.color->r) << c.hex;
    EXPECT_FLOAT_EQ(read->g, c.color->g) << c.hex;
    EXPECT_FLOAT_EQ(read->b, c.color->b) << c.hex;
    EXPECT_FLOAT_EQ(read->a, c.color->a) << c.hex;
  }
  // Alpha is dropped from the text, so a translucent colour does not survive a round trip.
  EXPECT_EQ(Utils::ColorToHex(engine::Color::FromBytes(0x12, 0x34, 0xAB, 0x10)), "1234AB");
  // Channels are clamped to 0..1 first, then rounded: 0.5 * 255 = 127.5 becomes 128, which is 80
  // in hex.
  EXPECT_EQ(Utils::ColorToHex(engine::Color(2.0f, -1.0f, 0.5f)), "FF0080");
  EXPECT_EQ(Utils::ColorToHex(*Utils::HexToColor("#0A0B0C")), "0A0B0C");
}

TEST(Utils, ConvertIntTakesNumbersTextsAndFlags) {
  struct Case {
    nlohmann::json raw;
    int32_t value;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Text may have spaces
  // around it but must be a number as a whole. Null, unreadable text and values beyond 32 bits
  // give 0 instead of wrapping.
  const std::vector<Case> cases = {
      {42, 42},        {-7, -7},      {2.5, 2},          {3.5, 4},    {-2.5, -2},     {2.6, 3},
      {"123", 123},    {"-45", -45},  {" 17 ", 17},      {true, 1},   {false, 0},     {2147483647, 2147483647},
      {3e10, 0},       {"abc", 0},    {"12abc", 0},      {nullptr, 0}, {"", 0},       {4294967296u, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::ConvertInt(c.raw), c.value) << c.raw.dump();
}

TEST(Utils, WeeksOfTheYearStartOnSundayWithTheWeekOfTheFirstOfJanuary) {
  struct Case {
    year_month_day date;
    int week;
  };
  // Week 1 may be short: in 2026 it runs from Thursday 1 to Saturday 3 January, and Sunday the 4th
  // opens week 2. A date that does not exist gives week 0.
  const Case cases[] = {
      {2026y / January / 1, 1},   {2026y / January / 3, 1},  {2026y / January / 4, 2},  // 1 January a Thursday
      {2026y / December / 31, 53}, {2023y / January / 1, 1},  {2023y / January / 7, 1},  // 1 January a Sunday
      {2023y / January / 8, 2},   {2024y / December / 31, 53}, {2022y / December / 31, 53},
      {2023y / February / 29, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::GetWeekOfYear(c.date), c.week) << static_cast<int>(c.date.year());
}

TEST(Utils, UnixTimesTruncateAndReadBack) {
  const DateTime leapNoon = sys_days{2024y / February / 29} + 12h;
  EXPECT_EQ(Utils::ToUnixTimestamp(leapNoon), 1709208000);
  EXPECT_EQ(Utils::ToUnixTimestamp(leapNoon + milliseconds(1999)), 1709208001);
  // Rounding down would give -1 here.
  EXPECT_EQ(Utils::ToUnixTimestamp(DateTime{} - milliseconds(500)), 0);  // towards zero
  EXPECT_EQ(Utils::ToUnixTimestamp(system_clock::time_point{seconds(86400)}), 86400);
  EXPECT_EQ(Utils::ParseUnixTimestamp(1709208000), leapNoon);
  EXPECT_EQ(Utils::LongToDate(-86400), DateTime{sys_days{1969y / December / 31}});
  EXPECT_EQ(Utils::ParseUnixTimestamp(INT64_MAX), DateTime{});  // past year 9999: the epoch

  EXPECT_EQ(Utils::DateToString(leapNoon), "1709208000");
  EXPECT_EQ(Utils::StringToDate("1709208000"), leapNoon);
  // A letter o stands among the digits: the whole text is refused, not read up to 17092.
  EXPECT_EQ(Utils::StringToDate("17092o8000"), std::nullopt);
  EXPECT_EQ(Utils::StringToDate(""), std::nullopt);
}

TEST(Utils, MillisecondsCountFromTheFirstOfJanuaryOfYearOne) {
  EXPECT_EQ(Utils::MillisecondsToDate(int64_t{0}), DateTime{sys_days{1y / January / 1}});
  // This count is the distance from year one to the Unix epoch, which a default DateTime holds.
  EXPECT_EQ(Utils::MillisecondsToDate(int64_t{62135596800000}), DateTime{});
  EXPECT_EQ(Utils::MillisecondsToDate("62135596800001"), DateTime{} + milliseconds(1));
  EXPECT_EQ(Utils::MillisecondsToDate(int64_t{315537897599999}), DateTime{sys_days{10000y / January / 1}} - 1ms);
  // One millisecond more than the line above reaches year 10000, which is out of range.
  EXPECT_EQ(Utils::MillisecondsToDate(int64_t{315537897600000}), std::nullopt);
  EXPECT_EQ(Utils::MillisecondsToDate(int64_t{-1}), std::nullopt);
  EXPECT_EQ(Utils::MillisecondsToDate("soon"), std::nullopt);
}

TEST(Utils, Base64OfUtf8TextAndBack) {
  // The smiley takes three bytes in UTF-8, making 13 bytes in all. That is one more than a
  // multiple of three, hence the two padding signs.
  EXPECT_EQ(Utils::Base64Encode("Grindleby ☺"), "R3JpbmRsZWJ5IOKYug==");
  EXPECT_EQ(Utils::Base64Decode("R3JpbmRsZWJ5IOKYug=="), "Grindleby ☺");
  EXPECT_EQ(Utils::Base64Decode("not base64!"), std::nullopt);
}

// A key missing from the JSON falls back to an empty id or an amount of 0, which the second record
// of the list below relies on.
struct Reward : IFromJson, IToJson {
  std::string id;
  int amount = 0;
  void FromJson(const nlohmann::json& d) override {
    id = d.value("id", "");
    amount = d.value("amount", 0);
  }
  nlohmann::json ToJson() const override { return {{"id", id}, {"amount", amount}}; }
};

TEST(Utils, JsonListsBecomeRecordsAndRecordsBecomePlainValues) {
  const nlohmann::json list = nlohmann::json::parse(R"([{"id":"coin","amount":5},{"id":"skin"}])");
  const std::optional<std::vector<Reward>> rewards = Utils::ArrayFromJson<Reward>(list);
  ASSERT_TRUE(rewards.has_value());
  ASSERT_EQ(rewards->size(), 2u);
  EXPECT_EQ((*rewards)[0].id, "coin");
  EXPECT_EQ((*rewards)[0].amount, 5);
  EXPECT_EQ((*rewards)[1].id, "skin");
  EXPECT_EQ((*rewards)[1].amount, 0);
  // An empty list gives nullopt, just like null or a lone object, so a caller cannot tell these
  // apart by the result. The other direction differs: no records give an empty JSON array.
  EXPECT_EQ(Utils::ArrayFromJson<Reward>(nlohmann::json::array()), std::nullopt);
  EXPECT_EQ(Utils::ArrayFromJson<Reward>(nlohmann::json()), std::nullopt);
  EXPECT_EQ(Utils::ArrayFromJson<Reward>(nlohmann::json{{"id", "coin"}}), std::nullopt);

  EXPECT_EQ(Utils::ToListObject(*rewards),
            nlohmann::json::parse(R"([{"id":"coin","amount":5},{"id":"skin","amount":0}])"));
  EXPECT_EQ(Utils::ToListObject(std::vector<int>{3, 1}), nlohmann::json::parse("[3,1]"));
  // The element type is spelled out because nullptr gives the compiler nothing to deduce it from.
  EXPECT_EQ(Utils::ToListObject<int>(nullptr), nlohmann::json::array());
  EXPECT_EQ(Utils::ToListObject(std::vector<std::string>{}), nlohmann::json::array());
}

struct SceneUtilsTest : ::testing::Test {
  // The scene member is built before this body runs. Objects are created without naming a scene,
  // so it has to be current before a test creates one.
  SceneUtilsTest() { scene.MakeCurrent(); }
  engine::Scene scene;
};

// Notes the order in which its object goes.
class DestroyOrder : public engine::Component {
 public:
  // The vector is borrowed and must outlive the component, since OnDestroy writes to it.
  explicit DestroyOrder(std::vector<std::string>* order) : order_(order) {}
  void OnDestroy() override { order_->push_back(gameObject()->name()); }

 private:
  std::vector<std::string>* order_;
};

TEST_F(SceneUtilsTest, RemoveAllChildrenDestroysTheLastFirstAndKeepsTheParent) {
  std::vector<std::string> order;
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  for (const char* name : {"A", "B", "C"}) {
    engine::GameObject::Create(name, parent->transform())->AddComponent<DestroyOrder>(&order);
  }
  Utils::RemoveAllChildren(parent->transform());
  Utils::RemoveAllChildren(nullptr);
  // The order and the child count are read only after a scene step, by which time the removed
  // children must be gone.
  scene.Step();
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_FALSE(parent->IsDestroyQueued());
}

TEST_F(SceneUtilsTest, SetPivotKeepsTheRectangleInPlace) {
  engine::GameObject* parent = engine::GameObject::CreateWith<engine::RectTransform>("Parent");
  static_cast<engine::RectTransform*>(parent->transform())->SetSizeDelta({400, 300});
  engine::GameObject* child = engine::GameObject::CreateWith<engine::RectTransform>("Child", parent->transform());
  auto* rect = static_cast<engine::RectTransform*>(child->transform());
  rect->SetSizeDelta({80, 40});
  rect->SetAnchoredPosition({30, -10});
  // The depth of 7 shows whether a pivot change touches z while it moves x and y.
  child->transform()->SetLocalPosition({30, -10, 7});
  // Taken once, before the loop, so an error left by one pivot change would carry into the later
  // comparisons.
  const engine::Rect before = rect->WorldRect();
  // Going from pivot (0, 0) to (1, 0.25) on an 80 by 40 rectangle has to move its position by (80,
  // 10), or the rectangle would shift.
  for (engine::Vector2 pivot : {engine::Vector2{0, 0}, engine::Vector2{1, 0.25f}, engine::Vector2{0.5f, 1}}) {
    Utils::SetPivot(rect, pivot);
    EXPECT_EQ(rect->pivot(), pivot);
    EXPECT_EQ(rect->WorldRect(), before) << pivot.x << "," << pivot.y;
    EXPECT_EQ(rect->localPosition().z, 7.0f);
  }
  Utils::SetPivot(nullptr, {0, 0});
}

TEST_F(SceneUtilsTest, SpritesLoadWithOrWithoutTheirExtension) {
  engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
  const std::shared_ptr<engine::Sprite> plain = Utils::GetSpriteAt("Sprites/UI/Icon");
  ASSERT_NE(plain, nullptr);
  // The pointers are compared, so both spellings must give the same sprite object, not two equal
  // ones.
  EXPECT_EQ(Utils::GetSpriteAt("Sprites/UI/Icon.sprite"), plain);
  EXPECT_EQ(Utils::GetSpriteAt("Sprites/UI/NoSuchSprite.png"), nullptr);
}

TEST(Utils, GeneratedIdsNameThePlatformTheTimeTheJoinDateAndANumber) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("grindleby-uid-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // A new preferences folder holds no join date, and the manual clock fixes the time, so the first
  // three parts of the id are predictable.
  engine::PlayerPrefs::Open(folder);
  engine::ManualWallClock clock(int64_t{1767614400});
  // Decodes an id and splits it at the underscores. Text that does not decode becomes a single
  // empty part, which the size checks then report.
  const auto partsOf = [](const std::string& uid) {
    std::vector<std::string> parts;
    std::string text = Utils::Base64Decode(uid).value_or("");
    for (size_t at; (at = text.find('_')) != std::string::npos; text.erase(0, at + 1)) parts.push_back(text.substr(0, at));
    parts.push_back(text);
    return parts;
  };
  const std::vector<std::string> first = partsOf(Utils::GenerateUID());
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], "ios");
  EXPECT_EQ(first[1], "1767614400");
  // This is the join date used while none is stored; once the preference is set, its text is used
  // unchanged.
  EXPECT_EQ(first[2], "28071993");
  engine::PlayerPrefs::SetString("USER_PROPERTY_JOIN_DATE", "05012026");
  // Checks fifty ids, as a single one would say little about the number's range of 1 to 999998.
  for (int i = 0; i < 50; ++i) {
    const std::vector<std::string> parts = partsOf(Utils::GenerateUID());
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2], "05012026");
    const int number = std::stoi(parts[3]);
    EXPECT_GE(number, 1);
    EXPECT_LT(number, 999999);
  }
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Plenth
