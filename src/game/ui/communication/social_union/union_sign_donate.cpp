// The my-guild page's daily sign-in and gold donation pop-ups.
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/path_cfg.h"
#include "game/data/reader/union_sign_reader.h"
#include "game/net/proto_id.h"
#include "game/ui/communication/social_union/join_union_ui.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"

namespace {

using engine::Value;
using namespace union_ui;

// Tab ids passed to UnionSignReader: this one selects the rewards by guild level, the next one the
// chests by days signed.
constexpr int kLevelRewards = 4;
constexpr int kDayRewards = 5;
// Equals the number of child_ cells in the sign layout. Raising it needs matching cells there, or
// FillSign would look for a widget that does not exist.
constexpr int kDayChests = 5;

// Levels count from 1, so level 1 reads rows[0]. A level outside the table gives an empty string,
// which FillSign takes as the sign that no higher level exists: with 10 rows, level 10 still has a
// text and level 11 has none.
std::string DescriptionAt(const std::vector<const Value*>& rows, std::int64_t level) {
    if (level < 1 || level > static_cast<std::int64_t>(rows.size())) return {};
    return engine::GetString(*rows[static_cast<std::size_t>(level - 1)], "description", "");
}

}  // namespace

const LayoutLookups& JoinUnionUI::SignLayout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kSignFile, {
        {"btnCancel", "Button"}, {"btnSign", "Button"}, {"lblUnionLevel", "Label"}, {"lblSignReward", "Label"},
        {"lblNextReward", "Label"}, {"lblTotalSign", "Label"}, {"child_1/lblDay", "Label"},
        {"child_1/imgvTreture", "ImageView"}, {"child_2/lblDay", "Label"}, {"child_2/imgvTreture", "ImageView"},
        {"child_3/lblDay", "Label"}, {"child_3/imgvTreture", "ImageView"}, {"child_4/lblDay", "Label"},
        {"child_4/imgvTreture", "ImageView"}, {"child_5/lblDay", "Label"}, {"child_5/imgvTreture", "ImageView"},
    }};
    return kLayout;
}

const LayoutLookups& JoinUnionUI::DonateLayout() {
    static const LayoutLookups kLayout{"JoinUnionUI", kDonateFile, {
        {"btnCancel", "Button"}, {"btnPlus", "Button"}, {"btnMinus", "Button"}, {"btnMax", "Button"},
        {"btnDonate", "Button"}, {"lblCost", "Label"}, {"lblUnionLevel", "Label"}, {"lblExp", "Label"},
        {"lblRemainCount", "Label"}, {"barExp", "LoadingBar"},
    }};
    return kLayout;
}

// --- sign-in -----------------------------------------------------------------------------------------

void JoinUnionUI::OpenSignLayer() {
    sign_.Open(kSignFile);
    screen_kit::OnTouchEnded(sign_.Find<engine::Widget>("btnCancel"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        sign_.Close();
    });
    screen_kit::OnTouchEnded(sign_.Find<engine::Widget>("btnSign"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        // A signState of 0 means today's sign-in is done. It is read at the tap rather than at
        // opening, so the answer follows the model's current state.
        if (gUnionData().signData.signState == 0) {
            screen_kit::ShowBox("今日已签到");
            return;
        }
        gUnionData().RegNetCallback(ProtoId::NE_UNION_SIGN_RESP, [this](const UnionReply& told) {
            // The player may close the pop-up before the reply comes; the reward is then not
            // shown.
            if (!sign_.IsOpen() || gUIMgr == nullptr) return;
            // A reply without a reward entry falls back to an empty array. The pop-up stays open
            // until the reward display calls back, and only then closes.
            gUIMgr->RisingGetGoods(engine::GetOr(engine::GetOr(told.reply, "data"), "reward", Value::array()), [this] {
                sign_.Close();
            });
        });
        if (gNetReq != nullptr) gNetReq->UnionSignReq();
    });
    FillSign();
}

void JoinUnionUI::FillSign() {
    const UnionData& model = gUnionData();
    const std::int64_t level = model.unionInfo.unionLevel;
    const auto levels = UnionSignReader::GetTabById(Value(kLevelRewards));
    sign_.Find<engine::Label>("lblUnionLevel")->SetText("当前公会等级: " + std::to_string(level), Value(true));
    sign_.Find<engine::Label>("lblSignReward")->SetTextDirect(DescriptionAt(levels, level));
    // Asks for the row one level up. At the top level the text comes back empty and the label says
    // the maximum is reached.
    const std::string next = DescriptionAt(levels, level + 1);
    if (next.empty()) sign_.Find<engine::Label>("lblNextReward")->SetText("已达到最大公会等级");
    else sign_.Find<engine::Label>("lblNextReward")->SetTextDirect(next);
    const std::int64_t days = model.signData.signCount.value_or(0);
    sign_.Find<engine::Label>("lblTotalSign")->SetTextDirect(std::to_string(days));
    const auto chests = UnionSignReader::GetTabById(Value(kDayRewards));
    // Bounded by both the table and the layout: a shorter table leaves the remaining cells
    // untouched, and rows past the fifth are ignored.
    for (std::size_t i = 1; i <= chests.size() && i <= kDayChests; ++i) {
        const Value& row = *chests[i - 1];
        const std::int64_t condition = engine::GetInt(row, "condition", 0);
        auto* child = sign_.Find<engine::Widget>("child_" + std::to_string(i));
        engine::FindWidget<engine::Label>(*child, "lblDay", kSignFile)
            ->SetText("第" + std::to_string(condition) + "天", Value(true));
        engine::FindWidget<engine::ImageView>(*child, "imgvTreture", kSignFile)
            ->LoadTexture(gImagesPath + (days >= condition ? "/welfare/guild_finish.png" : "/welfare/guild_unfinish.png"));
        child->SetTouchEnabled(true);
        child->SetTag(static_cast<int>(i));
        // The handler keeps its own copy of the reward, so a later tap does not depend on the
        // table row.
        const Value reward = engine::GetOr(row, "reward");
        screen_kit::OnTouchEnded(child, [reward](engine::Widget* sender) {
            if (gUIMgr != nullptr) gUIMgr->ShowDescribeWithItem(reward, sender->WorldAnchorPosition());
        });
    }
}

// --- donation ----------------------------------------------------------------------------------------

void JoinUnionUI::OpenDonateLayer() {
    donate_.Open(kDonateFile);
    // Each opening starts again at one step, whatever amount was chosen before.
    donateAmount_ = kDonateStep;
    FillDonate();
    screen_kit::OnTouchEnded(donate_.Find<engine::Widget>("btnCancel"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        donate_.Close();
    });
    screen_kit::OnTouchEnded(donate_.Find<engine::Widget>("btnPlus"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        // The new amount is tested before it is set, so plus never goes beyond kDonateMax; a tap
        // that would do so changes nothing.
        if (donateAmount_ + kDonateStep <= kDonateMax) SetDonateAmount(donateAmount_ + kDonateStep);
    });
    screen_kit::OnTouchEnded(donate_.Find<engine::Widget>("btnMinus"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        // Requiring two steps before taking one away keeps at least one step, so minus cannot
        // bring the donation down to zero.
        if (donateAmount_ >= 2 * kDonateStep) SetDonateAmount(donateAmount_ - kDonateStep);
    });
    screen_kit::OnTouchEnded(donate_.Find<engine::Widget>("btnMax"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        SetDonateAmount(kDonateMax);
    });
    screen_kit::OnTouchEnded(donate_.Find<engine::Widget>("btnDonate"), [this](engine::Widget*) {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        gUnionData().RegNetCallback(ProtoId::NE_UPGRADE_UNION_RESP, [this](const UnionReply&) {
            screen_kit::ShowBox("捐献成功");
            // The page behind is refreshed even if the pop-up has been closed, because the guild's
            // figures have changed either way. An open pop-up stays open and is refilled, ready
            // for another donation.
            RefreshUIById(currentPage);
            if (donate_.IsOpen()) FillDonate();
        });
        if (gNetReq != nullptr) gNetReq->UpgradeUnionReq(Value(donateAmount_));
    });
}

// Does no range check of its own; the button handlers keep the amount within its limits. Changing
// the amount through here keeps the label equal to the donateAmount_ that btnDonate sends.
void JoinUnionUI::SetDonateAmount(int amount) {
    donateAmount_ = amount;
    donate_.Find<engine::Label>("lblCost")->SetTextDirect(std::to_string(amount));
}

void JoinUnionUI::FillDonate() {
    // Reads the shared model each time, so the same method serves the opening and the refill after
    // a successful donation.
    const UnionData& model = gUnionData();
    const UnionRecord& g = model.unionInfo;
    donate_.Find<engine::Label>("lblUnionLevel")->SetText("公会等级: " + std::to_string(g.unionLevel), Value(true));
    donate_.Find<engine::Label>("lblExp")->SetTextDirect(Pair(g.unionExp, g.unionMaxExp));
    // The number left is the daily limit minus the donations already made, so with a limit of 5
    // and 2 made it reads 3/5. The "/5" is fixed text and must be changed together with
    // kDonatesADay.
    donate_.Find<engine::Label>("lblRemainCount")
        ->SetText("今日剩余捐献次数: " + std::to_string(kDonatesADay - model.currentDonateCount) + "/5", Value(true));
    // Takes the same two values as lblExp above, so bar and text agree.
    donate_.Find<engine::LoadingBar>("barExp")->SetPercent(BarPercent(g.unionExp, g.unionMaxExp));
}
