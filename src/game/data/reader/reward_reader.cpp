/*
 * Maps a reward type from 1 to 8 to its name, tips id and picture through one fixed table. Each
 * public function first passes the type through CheckedType, which logs and returns null for a bad
 * one, and then reads the entry it points to. Only GetNode goes further and asks the card or item
 * reader for types 4 and 3.
 */
#include "game/data/reader/reward_reader.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/log.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/reader_seams.h"
#include "game/data/reader/reader_support.h"

namespace RewardConfigReader {

namespace {

// Types 3 and 4 draw the item's or the card's own picture, so they have no props icon.
struct RewardType {
    std::string_view name;
    std::string_view icon;
    std::int64_t tipsType;
};

// The position is the type: type n stands at index n - 1, so entries must not be reordered, and
// kItemType and kCardType must keep pointing at the two without an icon.
constexpr std::array<RewardType, 8> kTypes = {{
    {"金币", "gold", 101},
    {"钻石", "xingzuan", 102},
    {"道具", "", 0},
    {"卡牌", "", 0},
    {"降魔碎片", "xiangmosuipian", 103},
    {"众生碎片", "shalusuipian", 104},
    {"荣耀碎片", "rongyaosuipian", 105},
    {"经验", "exp", 106},
}};

constexpr std::int64_t kItemType = 3;
constexpr std::int64_t kCardType = 4;

table::PictureSpec Sprite(std::string file) {
    table::PictureSpec s;
    s.file = std::move(file);
    return s;
}

const RewardType* CheckedType(const engine::Value& type) {
    // Numeric texts count too: "4" is taken as 4, while 2.5 and 9 are refused.
    std::optional<std::int64_t> t = table::ConvertedKey(type);
    if (!t || *t < 1 || *t > static_cast<std::int64_t>(kTypes.size())) {
        engine::LogWarn("参数不合法 rewardType illegal\nstack traceback: (reward reader)");
        return nullptr;
    }
    return &kTypes[*t - 1];
}

}  // namespace

std::optional<std::string> GetName(const engine::Value& type) {
    const RewardType* t = CheckedType(type);
    if (!t) return std::nullopt;
    return std::string(t->name);
}

std::optional<std::int64_t> GetTipsType(const engine::Value& type) {
    const RewardType* t = CheckedType(type);
    if (!t) return std::nullopt;
    return t->tipsType;
}

std::optional<table::PictureSpec> GetNode(const engine::Value& type, const engine::Value& id) {
    const RewardType* t = CheckedType(type);
    if (!t) return std::nullopt;
    // CheckedType returns a pointer into kTypes, so comparing addresses tells which type it is.
    bool needsId = t == &kTypes[kItemType - 1] || t == &kTypes[kCardType - 1];
    if (needsId && id.is_null()) {
        engine::LogWarn("需要参入额外的参数 extArgs == nil\nstack traceback: (reward reader)");
        return std::nullopt;
    }
    if (t == &kTypes[kCardType - 1]) return Sprite(CardResReader::GetAvatarPathByCardId(id));
    if (t == &kTypes[kItemType - 1]) return ItemPropReader::GetSmallPic(id);
    // With the default paths, type 1 gives "res/props/gold.png".
    return Sprite(fmt::format("{}/{}.png", table::seams::Paths().props, t->icon));
}

}  // namespace RewardConfigReader
