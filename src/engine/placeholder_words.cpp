#include "engine/placeholder_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/figure_parts.h"
#include "engine/label_node.h"
#include "engine/missing_picture.h"
#include "engine/node.h"
#include "engine/node_walk.h"
#include "engine/text_metrics.h"
#include "engine/ui/label_widgets.h"

namespace engine {
namespace {

// The words pictures and effects carry in their art, by lower-case base name.
struct Words {
    std::string_view name, words;
};
constexpr Words kPictureWords[] = {
    // the task list's categories (主线剧情, 探索副本, 育成培养, 竞技挑战, 世界BOSS)
    {"task_pic_mainline", "主线"},
    {"task_pic_copy", "副本"},
    {"task_pic_bred", "育成"},
    {"task_pic_pk", "竞技"},
    {"task_pic_boss", "BOSS"},
    // the battle's result (effects)
    {"war_win", "胜利"},
    {"war_fail", "失败"},
    {"war_fail_1", "败"},
    // the team set's position marks
    {"card_position_forward", "前锋"},
    {"card_position_half_forwards", "次锋"},
    {"card_position_elite", "中坚"},
    {"card_position_lieutenant", "副将"},
    {"card_position_general", "大将"},
    // the battle's position condition: the acting fighter's place, 1 to 5 from the front
    {"war_position_01", "前锋"},
    {"war_position_02", "次锋"},
    {"war_position_03", "中坚"},
    {"war_position_04", "副将"},
    {"war_position_05", "大将"},
    // currencies on costs and rewards: the reward icons of the props folder, the money bar's and
    // the store's icons, the black market's prices and the recharge prices
    {"gold", "金币"},
    {"xingzuan", "星钻"},
    {"exp", "经验"},
    {"xiangmosuipian", "降魔碎片"},
    {"shalusuipian", "众生碎片"},
    {"rongyaosuipian", "荣耀碎片"},
    {"icon_gold", "金币"},
    {"icon_diamond", "星钻"},
    {"pub_gold", "金币"},
    {"pub_diamond", "星钻"},
    {"icon_rmb", "¥"},
    // the recharge products
    {"xingzuan1", "星钻"},
    {"xingzuan4", "星钻"},
    {"xingzuan5", "星钻"},
    {"xingzuan6", "星钻"},
    {"xingzuan7", "星钻"},
    {"xingzuan8", "星钻"},
    {"yueka1", "月卡"},
    // the summon's soul-stone costs
    {"pub_stone_red", "降魔"},
    {"pub_stone_blue", "众生"},
    {"pub_stone_yellow", "荣耀"},
    // the VIP tiers' badges, their rims in the tier's colour
    {"vip_grey", "VIP"},
    {"vip_iron", "VIP"},
    {"vip_silver", "VIP"},
    {"vip_gold", "VIP"},
    // a ranking's first three places
    {"pub_order_1", "1"},
    {"pub_order_2", "2"},
    {"pub_order_3", "3"},
    // a task category's new and finished marks
    {"task_new", "新"},
    {"task_mark", "完成"},
    // a mail's new and attachment marks; the server list's mark of the last server signed in to
    {"mail_new", "新"},
    {"mail_fujian", "附件"},
    {"enter_sign_select", "√"},
    // a guild sign-in day's chest, before and once the days are reached
    {"guild_unfinish", "宝箱"},
    {"guild_finish", "已达成"},
    // the battle's speed button
    {"war_x1", "x1"},
    {"war_x2", "x2"},
    {"war_x4", "x4"},
    {"war_x8", "x8"},
    // the server list's state tags
    {"enter_sign_full", "爆满"},
    {"enter_sign_new", "新服"},
    // the naming step's random-name dice
    {"random_name_dice", "随机"},
    // the training results: the strengthening's three grades, the other pages' effects
    {"breed_word_intensify_success", "强化成功"},
    {"breed_word_intensify_bigger_suc", "大成功"},
    {"breed_word_intensify_biggest_suc", "超级成功"},
    {"sucess1011", "成功"},
    {"failed1011", "失败"},
    // a claimed login day (the login reward's stamp, the seven-day welfare's mark)
    {"library_word_award", "已领取"},
    {"welfare_word_get", "已领取"},
    // the home page's side-bar handle, by the way its arrow points
    {"mainpage_expand_red", "◀"},
    {"mainpage_expand_yellow", "▶"},
    // the training pages' arrows between a value now and after
    {"breed_arrow_right", "→"},
    {"breed_arrow_up", "↑"},
    {"pub_arrow_green", "→"},
    // the training slots' signs: remove the offering, a skill slot that can be chosen and the
    // one chosen, a skill that cannot be handed on
    {"breed_remove", "×"},
    {"breed_skill_can_select", "○"},
    {"breed_skill_selected", "√"},
    {"breed_no_inherit", "禁"},
    // the chapter map's page indicators
    {"copy_page_backward", "◀"},
    {"copy_page_forward", "▶"},
    // an achievement's claimable and finished marks; a growth-plan step reached without the plan
    {"library_can_get", "领取"},
    {"library_completed", "已完成"},
    {"not_participate", "未参加"},
    // a battle record's outcome, and each position's
    {"competitive_word_win", "胜"},
    {"competitive_word_fail", "负"},
    {"icon_o", "○"},
    {"icon_x", "×"},
    // a duel's win and loss marks on its fighters' avatars
    {"fight_mark_win", "胜"},
    {"fight_mark_fail", "负"},
    // the call to tap that starts a battle; the result panel's heading
    {"war_touch_start", "点击开始"},
    {"war_result_win", "胜利"},
    {"war_result_fail", "失败"},
    // the VIP badge beside a player's level (the digits beside it give the tier)
    {"welfare_vip", "VIP"},
    {"welfare_vip_grey", "VIP"},
    // a card's team sign in the card columns: exploring, attacking, defending
    {"card_sign_explore", "探"},
    {"card_sign_atk", "攻"},
    {"card_sign_def", "防"},
    // a card's awakening stage, the card details' skill tabs
    {"cardinfo_wake0", "未觉醒"},
    {"cardinfo_wake1", "一觉"},
    {"cardinfo_wake2", "二觉"},
    {"cardinfo_mark_yellow", "技"},
    {"cardinfo_mark_grey", "技"},
    // a reward chest: the tower's every fifth floor, the ranked fights' daily chest
    {"icon_box", "宝箱"},
    // a card column's button to its card's details
    {"card_btn_info", "详情"},
    {"card_btn_info_01", "详情"},
    // a level's or quality's stars
    {"pub_level_star", "★"},
    {"pub_level_star_1", "★"},
    {"pub_level_star_3", "★"},
    // a card's camp: lawful or chaotic
    {"card_sign_law", "守序"},
    {"card_sign_chaos", "混沌"},
    {"law", "守序"},
    {"chaos", "混沌"},
    {"pub_word_law", "守序"},
    {"pub_word_chaos", "混沌"},
    {"cardinfo_icon_law", "守序"},
    {"cardinfo_icon_chaos", "混沌"},
    // a card's attack and defence values, its equipment, lock and choice marks
    {"pub_icon_atk", "攻"},
    {"pub_icon_def", "防"},
    {"card_sign_equip", "装"},
    {"card_sign_lock", "锁"},
    {"cardinfo_mark_lock", "锁"},
    {"card_sign_choose", "√"},
    {"pub_tick", "√"},
    // a gift on top of a reward, a friend's id, the memory game's silver card back, a soul
    {"store_word_give", "赠"},
    {"friend_id", "ID"},
    {"library_who_silver", "银卡"},
    {"library_bg_soulhead", "魂"},
    // the ranked fights' medals, the quiz and memory game's mystery coins, the lucky plate's pointer
    {"competitive_gold_big", "金牌"},
    {"competitive_gold", "金牌"},
    {"icon_mystery_coin", "神秘币"},
    {"plate_pointer", "▼"},
    // the chapter map's stage pictures, by the place each shows
    {"main_desert", "沙漠"},
    {"main_city", "城市"},
    {"main_battlefield", "战场"},
    {"main_castle", "城堡"},
    // the portraits of the players' own figures and of the hosts no card row names: the lucky
    // plate's, the blessing's and the memory game's hosts, the guild shop's keeper
    {"playermale_1_l", "男主角"},
    {"daji_1_l", "妲己"},
    {"playerfemale_1_l", "女主角"},
    {"zhenji_3_l", "甄姬"},
    {"helen_3_l", "海伦"},
    {"lvzhi_3_l", "吕雉"},
    {"geirskogul_3_l", "店主"},
    // the battle statistics' attack and defence headings
    {"pub_font_gong", "攻"},
    {"pub_font_fang", "防"},
};


constexpr std::string_view kEllipsis = "…";

// The words the tables gave, by lower-case base name (a node-based map: the views handed out stay valid).
std::map<std::string, std::string, std::less<>>& TableWords() {
    static std::map<std::string, std::string, std::less<>> words;
    return words;
}

// The box less `points` design points on each side (never less than nothing).
Rect InsetBy(Rect box, float points, float unitPoints) {
    const float d = points / std::max(unitPoints, 1e-3f);
    const float dx = std::min(d, box.size.width / 2), dy = std::min(d, box.size.height / 2);
    return {{box.origin.x + dx, box.origin.y + dy}, {box.size.width - 2 * dx, box.size.height - 2 * dy}};
}

// The largest size up to `fontSize` at which `text` spans no more than `room`.
float SizeThatFits(std::string_view text, float fontSize, float room) {
    const float natural = TextWidth(text, fontSize);
    if (natural <= room) return fontSize;
    if (room <= 0 || natural <= 0) return 0;
    // widths grow in whole steps (a narrow character is half the size, rounded up): step down
    // from the proportional guess until the text is inside
    float size = fontSize * room / natural;
    for (int i = 0; i < 200 && size > 0 && TextWidth(text, size) > room; ++i) size -= 0.25f;
    return std::max(size, 0.0f);
}

// An item's id after the name of its kind ("special_40017"): the number, else nothing.
std::string_view IdNumber(std::string_view words) {
    const auto cut = words.rfind('_');
    if (cut == std::string_view::npos || cut == 0) return {};
    const std::string_view number = words.substr(cut + 1);
    if (number.size() < 3 || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    return number;
}

PlacedWords Placed(std::string text, Rect band, float size, bool centred, bool whole) {
    const float width = TextWidth(text, size);
    const float left = centred ? (band.size.width - width) / 2 : 1;
    return {std::move(text), {{band.origin.x + left, band.origin.y + (band.size.height - size) / 2}, {width, size}}, size, whole};
}

// The text of a label that shows one; nothing otherwise.
const std::string* ShownText(const Node& node) {
    const std::string* text = nullptr;
    if (auto* widget = dynamic_cast<const Label*>(&node)) text = &widget->GetText();
    else if (auto* made = dynamic_cast<const TextLabel*>(&node)) text = &made->GetString();
    if (text == nullptr || !node.IsVisible() || node.GetOpacity() == 0) return nullptr;
    return text->find_first_not_of(' ') == std::string::npos ? nullptr : text;
}

}  // namespace

void SetPictureWords(std::string_view name, std::string_view words) {
    const std::string base = ReadPictureName(name).base;
    if (base.empty()) return;
    auto& table = TableWords();
    if (words.empty()) {
        table.erase(base);
        return;
    }
    auto [it, added] = table.try_emplace(base, words);
    if (!added && it->second != words) it->second = std::string(words);
}

std::string_view PictureWords(std::string_view name) {
    const std::string base = ReadPictureName(name).base;
    if (auto it = TableWords().find(base); it != TableWords().end()) return it->second;
    for (const Words& w : kPictureWords) {
        if (w.name == base) return w.words;
    }
    return {};
}

std::string IconCaption(std::string_view name) {
    const PictureName n = ReadPictureName(name);
    if (!n.base.empty() && std::all_of(n.base.begin(), n.base.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return n.base;
    if (!NameHas(n.folder, "small_photo/")) return {};
    std::string caption = n.base;
    if (caption.size() > 2 && caption.ends_with("_s")) caption.resize(caption.size() - 2);
    return caption;
}

PlacedWords FitWords(std::string_view words, Rect band, float fontSize, float unitPoints, bool centred) {
    const float room = band.size.width - 2;
    const float least = kLeastWordsSize / std::max(unitPoints, 1e-3f);
    auto fits = [&](std::string_view text) { return SizeThatFits(text, fontSize, room); };
    if (const float size = fits(words); size >= least) return Placed(std::string(words), band, size, centred, true);
    // an id keeps its number whole
    if (const std::string_view number = IdNumber(words); !number.empty()) {
        if (const float size = fits(number); size >= least) return Placed(std::string(number), band, size, centred, true);
    }
    // anything else shows its start, closed with an ellipsis, at the least size
    const float size = std::min(fontSize, least);
    std::string kept;
    for (std::string_view ch : SplitUtf8(words)) {
        std::string next = kept + std::string(ch);
        if (TextWidth(next + std::string(kEllipsis), size) > room) break;
        kept = std::move(next);
    }
    if (kept.empty()) return Placed({}, band, size, centred, false);
    return Placed(kept + std::string(kEllipsis), band, size, centred, false);
}

std::optional<PlacedWords> WordsOfArt(std::string_view name, ArtUse use, Rect box, bool labelled, float unitPoints,
                                      std::string_view own, bool alongTop) {
    auto wordsOf = [&](std::string_view file) { return own.empty() ? PictureWords(file) : own; };
    if (box.size.width <= 0 || box.size.height <= 0) return std::nullopt;
    switch (use) {
        case ArtUse::Nothing:
        case ArtUse::Switch: return std::nullopt;
        case ArtUse::Plate: {
            const std::string_view words = wordsOf(name);
            if (words.empty() || labelled) return std::nullopt;
            return FitWords(words, InsetBy(box, 6, unitPoints), std::min(box.size.height * 0.5f, 32.0f), unitPoints);
        }
        case ArtUse::Icon: {
            // what the tile stands for, small along its top (its foot carries a count strip and stars)
            const std::string id = IconCaption(name);
            if (id.empty()) break;
            const float rim = std::clamp(std::min(box.size.width, box.size.height) * unitPoints * 0.05f, 1.5f, 3.0f);
            const Rect inner = InsetBy(box, rim, unitPoints);
            const float size = std::min(14.0f, inner.size.height * 0.24f);
            if (size * unitPoints < kLeastWordsSize) return std::nullopt;  // no room to read one
            const float pad = 2 / std::max(unitPoints, 1e-3f);
            const Rect band{{inner.origin.x + pad, inner.origin.y + inner.size.height - size - 2 * pad},
                            {inner.size.width - 2 * pad, size + pad}};
            // the name the tables give it where it fits, else its id
            if (const std::string_view named = wordsOf(name); !named.empty()) {
                PlacedWords words = FitWords(named, band, size, unitPoints);
                if (words.whole) return words;
                if (PlacedWords byId = FitWords(id, band, size, unitPoints); byId.whole) return byId;
                return words;
            }
            return FitWords(id, band, size, unitPoints);
        }
        default: break;
    }
    const std::string_view words = wordsOf(name);
    if (words.empty() || labelled) return std::nullopt;
    // a small sign's words fill most of it, so that a lone mark (a cross, a tick) reads; other
    // pictures keep a margin inside their rim
    const bool mark = use == ArtUse::Mark;
    const float margin = mark ? 2 : std::max(2.0f, std::min(box.size.width, box.size.height) * unitPoints * 0.1f);
    const Rect inner = InsetBy(box, margin, unitPoints);
    const float size = std::min(box.size.height * (mark ? 0.75f : 0.5f), 24.0f);
    if (alongTop && inner.size.height > 1.5f * size) {
        const float line = 1.5f * size;
        return FitWords(words, {{inner.origin.x, inner.origin.y + inner.size.height - line}, {inner.size.width, line}}, size,
                        unitPoints);
    }
    return FitWords(words, inner, size, unitPoints);
}

bool LabelStandsOn(const Node& node, Rect box) {
    const Vec2 middle = node.ConvertToWorldSpace({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    auto covers = [&](const Node& other) {
        return &other != &node && ShownText(other) != nullptr && WorldRect(other).Contains(middle);
    };
    for (const auto& child : node.GetChildren()) {
        if (covers(*child)) return true;
    }
    if (const Node* parent = node.GetParent()) {
        for (const auto& sibling : parent->GetChildren()) {
            if (covers(*sibling)) return true;
        }
    }
    return false;
}

PlacedWords FigureNameWords(std::string_view name, Rect plate, float unitPoints) {
    return FitWords(name, plate, kFigureNameSize, unitPoints);
}

}  // namespace engine
