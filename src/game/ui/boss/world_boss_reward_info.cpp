/*
 * Fills a tabbed popup with reward rows from the design table. RankRewardInfoEntry loads the
 * layout and starts the popup; setup then finds the widgets, adapts the tabs to the category and
 * opens the first one. From there a tab press runs OnTab, ShowReward and FillRow, which rebuild
 * the list from the rows of the category and tab chosen. Closing removes the panel and then runs
 * the owner's callback.
 */
#include "game/ui/boss/world_boss_reward_info.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/reader/pvp_boss_reward_reader.h"
#include "game/media/sound_manager.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kLayout = "WorldBossRewardInfo.json";
// In tab order: index 0 is tab 1, so OnTab subtracts one to find its button.
constexpr const char* kTabNames[3] = {"btnScoreReward", "btnRankReward", "btnOneHitReward"};
constexpr int kCountOnTop = 10;

// The rewards of one table column: {id or kind, count, ...} pairs; malformed ones are skipped.
std::vector<std::pair<std::int64_t, std::int64_t>> Pairs(const engine::Value& config, const char* column) {
    // A missing column gives an empty list, so callers loop without checking. [[1, 500], [2]]
    // yields the single pair (1, 500).
    std::vector<std::pair<std::int64_t, std::int64_t>> out;
    const engine::Value* list = engine::Find(config, column);
    if (list == nullptr || !list->is_array()) return out;
    for (const engine::Value& pair : *list) {
        if (!pair.is_array() || pair.size() < 2) continue;
        auto id = engine::AsInt(pair[0]);
        auto count = engine::AsInt(pair[1]);
        if (id && count) out.emplace_back(*id, *count);
    }
    return out;
}

}  // namespace

const LayoutLookups& WorldBossRewardInfo::Layout() {
    static const LayoutLookups kLookups = [] {
        LayoutLookups l{"WorldBossRewardInfo", kLayout, {
            {"listReward", "ListView"},
            {"listReward/panelRewardRow", "Panel"},
            {"panelRewardRow/lblTitle", "Label"},
            {"btnScoreReward", "Button"},
            {"btnRankReward", "Button"},
            {"btnOneHitReward", "Button"},
            {"btnOk", "Button"},
            {"Label_35", "Label"},
        }};
        // Adds two entries for each slot; img1 is looked up under the row, and its lblCount under
        // img1, the same two steps FillRow takes.
        for (int i = 1; i <= kSlots; ++i) {
            l.widgets.push_back({"panelRewardRow/img" + std::to_string(i), "ImageView"});
            l.widgets.push_back({"img" + std::to_string(i) + "/lblCount", "Label"});
        }
        return l;
    }();
    return kLookups;
}

int WorldBossRewardInfo::TableType(int category, int tab) {
    // Ranked fights, tab 2, give 42; category 7 falls back to 10 and gives 12 for the same tab.
    const int base = category >= REWARD_CATEGORY_WORLD_BOSS && category <= REWARD_CATEGORY_RANK_FIGHT ? 10 * category : 10;
    return base + tab;
}

void WorldBossRewardInfo::Init(engine::RefPtr<engine::Widget> panel, int category) {
    BasicUI::Init(std::move(panel));
    // Set before the two steps below, since both choose their tabs by it. InitUI must come first:
    // InitEvents uses the buttons it finds and ends by filling the list.
    nRewardCategory = category;
    InitUI();
    InitEvents();
}

void WorldBossRewardInfo::InitUI() {
    listReward = engine::FindWidget<engine::ListView>(*rootPanel, "listReward", kLayout);
    // The row drawn in the layout serves as the pattern for every later row. The reference held
    // here keeps it alive when RemoveAllItems takes it out of the list.
    rowModel_ = engine::RefPtr<engine::Widget>(engine::FindWidget<engine::Widget>(*listReward, "panelRewardRow", kLayout));
    listReward->SetItemModel(rowModel_);
    listReward->RemoveAllItems();
    for (int i = 0; i < 3; ++i) tabs_[i] = engine::FindWidget<engine::Button>(*rootPanel, kTabNames[i], kLayout);
    // The score arena shows two tabs only; touch is switched off together with visibility.
    if (nRewardCategory == REWARD_CATEGORY_PVP) {
        tabs_[2]->SetVisible(false);
        tabs_[2]->SetTouchEnabled(false);
    }
}

void WorldBossRewardInfo::InitEvents() {
    // Ranked fights also drop the third tab, and the other two are retitled as daily and weekly
    // ranking rewards.
    if (nRewardCategory == REWARD_CATEGORY_RANK_FIGHT) {
        tabs_[2]->SetVisible(false);
        tabs_[2]->SetTouchEnabled(false);
        tabs_[0]->SetTitleText("日排名奖励");
        tabs_[1]->SetTitleText("周排名奖励");
    }
    for (int i = 0; i < 3; ++i) {
        // The tab number is captured by value, because the loop counter is gone by the time a
        // press arrives.
        tabs_[i]->AddTouchEventListener([this, tab = i + 1](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) OnTab(tab);
        });
    }
    engine::FindWidget<engine::Button>(*rootPanel, "btnOk", kLayout)
        ->AddTouchEventListener([this](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended) OnClose();
        });
    // Opens the first tab by the same path as a press, so the highlight and the rows agree from
    // the start; the click sound plays too.
    OnTab(REWARD_TYPE_SCORE);
}

void WorldBossRewardInfo::OnTab(int tab) {
    for (engine::Button* b : tabs_) b->SetHighlighted(false);
    tabs_[tab - 1]->SetHighlighted(true);
    ShowReward(tab);
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
}

void WorldBossRewardInfo::OnClose() {
    // the callback may release this popup: everything it needs is taken first
    std::function<void()> done = nCloseCallback;
    // This reference keeps the widget tree, with the pressed button inside it, alive until the
    // method returns, even if the callback lets go of the popup.
    engine::RefPtr<engine::Widget> panel = rootPanel;
    if (panel) panel->RemoveFromParent(true);
    if (done) done();
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
}

void WorldBossRewardInfo::ShowReward(int tab) {
    const int type = TableType(nRewardCategory, tab);
    // Every tab but the first says its rewards are mailed on Sundays. The first explains the
    // weekly score, except for ranked fights, where it is a daily ranking and the note is blanked.
    const char* note = tab != REWARD_TYPE_SCORE            ? "此奖励每周周日随邮件发放"
                       : nRewardCategory == REWARD_CATEGORY_RANK_FIGHT ? " "
                                                               : "达到积分即可获得奖励，积分每周清零";
    engine::FindWidget<engine::Label>(*rootPanel, "Label_35", kLayout)->SetText(note);
    std::vector<const engine::Value*> rows =
        gPvpBossReward != nullptr ? gPvpBossReward->GetByRewardType(engine::Value(type)) : std::vector<const engine::Value*>{};
    // Lowest "integration" first; a row without one counts as 0, and equal rows keep their table
    // order. Only the pointers move, the table itself stays as it was.
    std::stable_sort(rows.begin(), rows.end(), [](const engine::Value* a, const engine::Value* b) {
        return engine::GetInt(*a, "integration", 0) < engine::GetInt(*b, "integration", 0);
    });
    listReward->RemoveAllItems();
    for (const engine::Value* row : rows) {
        listReward->PushBackDefaultItem();
        FillRow(*listReward->GetItem(listReward->GetItemCount() - 1), *row);
    }
}

void WorldBossRewardInfo::FillRow(engine::Widget& row, const engine::Value& config) {
    engine::FindWidget<engine::Label>(row, "lblTitle", kLayout)->SetTextDirect(engine::GetString(config, "title", ""));
    // One counter runs through all four reward groups, so they fill the slots without gaps: two
    // coin rewards and one piece reward take slots 1 to 3, and the first card goes to slot 4.
    int slot = 1;
    auto place = [&row](int n, std::int64_t count, std::int64_t tag) {
        auto* img = engine::FindWidget<engine::ImageView>(row, "img" + std::to_string(n), kLayout);
        engine::FindWidget<engine::Label>(*img, "lblCount", kLayout)->SetTextDirect("X" + std::to_string(count));
        img->SetVisible(true);
        img->SetTouchEnabled(true);
        // The tag carries the id that the description popup is asked for. Coins use 100 + kind and
        // pieces 102 + kind, so gold is 101, gems 102 and piece kind 1 is 103; cards and items use
        // their own ids.
        img->SetTag(static_cast<int>(tag));
        // The raw pointer is sound here because the listener belongs to the image it points to.
        img->AddTouchEventListener([img](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended && gUIMgr != nullptr)
                gUIMgr->ShowDescribeWithItem(engine::Value(img->GetTag()), img->WorldAnchorPosition());
        });
        return img;
    };
    // Once slot has passed the sixth, the calling group stops; the counter stays there, so a later
    // group that asks is refused as well.
    auto overflow = [&slot](const char* what) {
        if (slot <= kSlots) return false;
        engine::LogInfo("WorldBossRewardInfo: a {} reward beyond the sixth slot is not shown", what);
        return true;
    };
    for (auto [kind, count] : Pairs(config, "coinReward")) {
        if (overflow("coin")) break;
        engine::ImageView* img = place(slot++, count, 100 + kind);
        img->LoadTexture(gDataMgr->GetPropListdata().GetPropIconPath(engine::Value(kind == COIN_TYPE_GEM ? "xingzuan" : "gold")));
    }
    for (auto [kind, count] : Pairs(config, "pieceReward")) {
        if (overflow("soul-stone")) break;
        engine::ImageView* img = place(slot++, count, 102 + kind);
        if (auto path = ItemPropReader::GetPieceIconPathById(engine::Value(kind))) img->LoadTexture(*path);
    }
    for (auto [cardId, count] : Pairs(config, "cardReward")) {
        // Cards differ from the other groups: one beyond the end is put into the sixth slot over
        // what was there, so the last card of the column is the one seen.
        if (slot > kSlots) {
            engine::LogDebug("超出显示范围");
            slot = kSlots;
        }
        engine::ImageView* img = place(slot++, count, cardId);
        img->LoadTexture(CardResReader::GetAvatarPathByCardId(engine::Value(cardId)));
    }
    for (auto [itemId, count] : Pairs(config, "itemReward")) {
        if (overflow("item")) break;
        engine::ImageView* img = place(slot++, count, itemId);
        // The picture is added as a child of the slot image, beside the count label, so the
        // label's order is raised to keep the number above it.
        img->AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPic(engine::Value(itemId))));
        engine::FindWidget<engine::Label>(*img, "lblCount", kLayout)->SetLocalZOrder(kCountOnTop);
    }
}

void RankRewardInfoEntry::Init(const std::string& layout, int nType) {
    engine::RefPtr<engine::Widget> tree = engine::LoadLayout(layout);
    if (!tree) {
        engine::LogError("WorldBossRewardInfo: layout {} did not load", layout);
        // The popup's Init is not run in this case, so its widget pointers stay null.
        return;
    }
    info_.Init(std::move(tree), nType);
}
