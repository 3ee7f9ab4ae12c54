/*
 * Fills the reward popup from one server record. The layout's single reward row is repeated to
 * give two rows of four cells, and the record's entries are written into them in order. A tap on a
 * filled cell asks gUIMgr to describe the item whose id is the cell's tag. Init runs the steps in
 * a fixed order, since SetupReward needs the rows that InitUI makes. The close button ends in
 * OnResultOk, which closes the popup and then runs the caller's callback.
 */
#include "game/ui/fight/fight_class_reward.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/narrow.h"
#include "game/data/reader/item_prop_reader.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/fight/fight_ui.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr const char* kLayoutFile = "FightClassReward.json";

}  // namespace

const LayoutLookups& FightClassReward::Layout() {
    static const LayoutLookups kLayout = [] {
        LayoutLookups l{"FightClassReward", kLayoutFile, {
            {"lblTitle", "Label"},
            {"listReward", "ListView"},
            {"listReward/panelReward", "Panel"},
            {"btnResultOk", "Button"},
        }};
        // Each row holds four numbered cells, named by parent and child: i = 1 gives
        // "panelReward/imgIcon1Bg", "imgIcon1Bg/panelMask" and "panelReward/lblName1".
        for (int i = 1; i <= 4; ++i) {
            l.widgets.push_back({fmt::format("panelReward/imgIcon{}Bg", i), "ImageView"});
            l.widgets.push_back({fmt::format("imgIcon{}Bg/panelMask", i), "Panel"});
            l.widgets.push_back({fmt::format("panelReward/lblName{}", i), "Label"});
        }
        return l;
    }();
    return kLayout;
}

std::string_view FightClassReward::TitleOf(const engine::Value& rewardType) {
    // A type that doesn't read as an integer counts as 0 and takes the default title.
    switch (engine::AsInt(rewardType).value_or(0)) {
        case REWARD_TYPE_WORLD_BOSS:
            return "当前贡献值奖励";
        case REWARD_TYPE_PVP:
            return "当前胜利点数奖励";
        case REWARD_TYPE_EXPLORE_BOSS:
        default:
            return "当前积分奖励";
    }
}

FightClassReward::FightClassReward() : UIBase("FightClassReward") {}

FightClassReward* FightClassReward::Init(engine::RefPtr<engine::Widget> rootPanel, const engine::Value& rewardData,
                                         std::function<void()> closeCallback) {
    UIBase::Init(std::move(rootPanel));
    uiLayer->SetTouchPriority(UIMgr::POP_WINDOW_TOUCH_PRIORITY);
    InitUI(rewardData);
    InitEvents();
    funcCloseCallback = std::move(closeCallback);
    SetupReward(rewardData);
    return this;
}

void FightClassReward::InitUI(const engine::Value& rewardData) {
    listReward = Find<engine::ListView>("listReward");
    listReward->SetItemModel(engine::RefPtr<engine::Widget>(Find<engine::Widget>("listReward/panelReward")));
    // Adds the second row from the model; Cells() throws if either row is missing.
    listReward->PushBackDefaultItem();
    const engine::Value* type = engine::Find(rewardData, "rewardType");
    // A record without "rewardType" passes an empty value, so the popup still gets the default
    // title.
    Find<engine::Label>("lblTitle")->SetTextDirect(TitleOf(type ? *type : engine::Value()));
}

void FightClassReward::InitEvents() {
    // The listener holds a bare `this`, so it tests the token before touching the popup.
    std::weak_ptr<void> alive = AliveToken();
    Find<engine::Widget>("btnResultOk")->AddTouchEventListener([this, alive](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && !alive.expired()) OnResultOk();
    });
}

void FightClassReward::OnResultOk() {
    // Closing releases this popup: the callback is taken out first and runs at most once.
    std::function<void()> done = std::move(funcCloseCallback);
    // A moved-from std::function has an unspecified state; clearing it makes a second tap find
    // nothing to run.
    funcCloseCallback = nullptr;
    if (gUIMgr) gUIMgr->CloseFightReward();
    // Only the local copy is used from here on, because the members may have gone with the popup.
    if (done) done();
}

// Looks the cells up afresh at each call, and gives an empty list before InitUI has run. The cell
// of row r and number j lands at r * 4 + j - 1, so r = 1, j = 3 is [6].
std::vector<FightClassReward::Cell> FightClassReward::Cells() const {
    std::vector<Cell> cells;
    if (!listReward) return cells;
    for (int r = 0; r < 2; ++r) {
        engine::Widget* row = listReward->GetItem(r);
        if (!row) throw engine::ScriptError("FightClassReward: no reward row " + std::to_string(r + 1));
        for (int j = 1; j <= 4; ++j) {
            Cell cell;
            cell.iconBg = engine::FindWidget<engine::ImageView>(*row, fmt::format("imgIcon{}Bg", j), GetScreenName());
            cell.countLabel = engine::FindWidget<engine::Label>(*row, fmt::format("lblName{}", j), GetScreenName());
            cells.push_back(cell);
        }
    }
    return cells;
}

void FightClassReward::SetupReward(const engine::Value& rewardData) {
    engine::LogInfo("FightClassReward: {}", rewardData.dump());
    std::vector<Cell> cells = Cells();
    std::weak_ptr<void> alive = AliveToken();
    for (Cell& cell : cells) {
        engine::ImageView* bg = cell.iconBg;
        // The tag is read at the moment of the tap, so the listener can be attached before the
        // rewards are written. `bg` is a bare pointer, covered by the same token test.
        bg->AddTouchEventListener([alive, bg](engine::Widget*, engine::TouchEventType type) {
            if (type != engine::TouchEventType::Ended || alive.expired() || !gUIMgr) return;
            gUIMgr->ShowDescribeWithItem(bg->GetTag(), bg->WorldAnchorPosition());
        });
        bg->SetTouchEnabled(true);
        cell.countLabel->SetTextDirect("");
    }
    // Counts cells written, not entries read: a skipped entry leaves no gap, and the next good one
    // takes its cell.
    std::size_t filled = 0;
    const engine::Value* list = engine::Find(rewardData, "data");
    if (list && list->is_array()) {
        for (const engine::Value& reward : *list) {
            if (filled == cells.size()) break;
            // A malformed entry is shown as nothing rather than stopping the popup.
            const engine::Value* id = reward.is_object() ? engine::Find(reward, "rewardId") : nullptr;
            const std::optional<std::int64_t> whole = id != nullptr ? engine::AsInt(*id) : std::nullopt;
            // the id becomes the cell's tag, which its tap shows: one no int holds is malformed too
            const std::optional<int> tag = whole ? engine::NarrowToInt(*whole) : std::nullopt;
            if (!tag) {
                engine::LogError("FightClassReward: a reward without an item id is left out: {}", reward.dump());
                continue;
            }
            Cell& cell = cells[filled++];
            cell.iconBg->AddNode(common_ui::MakePictureNode(ItemPropReader::GetSmallPic(*id)));
            cell.iconBg->SetTag(*tag);
            // An entry without "rewardCount" is still shown, with a count of 0.
            const engine::Value* count = engine::Find(reward, "rewardCount");
            cell.countLabel->SetTextDirect("X" + ValueText(count ? *count : engine::Value(0)));
            if (filled == cells.size()) {
                engine::LogInfo("奖励数量超过8 +++++");
                break;
            }
        }
    }
    // Cells left over lose their mask and their touch; with three rewards these are [3] to [7].
    // Their labels were already emptied above.
    for (std::size_t i = filled; i < cells.size(); ++i) {
        engine::FindWidget<engine::Widget>(*cells[i].iconBg, "panelMask", GetScreenName())->SetVisible(false);
        cells[i].iconBg->SetTouchEnabled(false);
    }
}
