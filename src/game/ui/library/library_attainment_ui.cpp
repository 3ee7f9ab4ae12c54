/*
 * Shows the achievement list as rows and carries a claim from the tap to the refreshed page.
 * InitControl detaches the row template, builds the data and fills one row per entry. OnRowTapped
 * remembers the reward and sends the request; netAttainmentCallBack takes the reply, shows the
 * remembered reward and afterwards rebuilds the data and the rows. Rows know their entry only by
 * its position, so the two have to be rebuilt together. A set root is the sign that the page is
 * open.
 */
#include "game/ui/library/library_attainment_ui.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "game/common/module_registry.h"
#include "game/data/card_list_data.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/common/show_common_box_data.h"
#include "game/ui/library/library_attainment_data.h"
#include "game/ui/library/library_ui_ctl.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

constexpr const char* kRewardIcon = "rewardIcon";
constexpr int kCardCategory = 3;
constexpr int kGoldType = 1;

LibraryAttainmentData& List() { return LibraryAttainmentData::Instance(); }

template <typename T>
T* In(engine::Widget& parent, const std::string& name) {
    return engine::FindWidget<T>(parent, name, LibraryAttainmentUI::kLayoutFile);
}

}  // namespace

LibraryAttainmentUI& libraryAttainmentUI() { return ModuleRegistry::Get<LibraryAttainmentUI>(); }

const LayoutLookups& LibraryAttainmentUI::Layout() {
    static const LayoutLookups kLayout{"LibraryAttainmentUI", kLayoutFile, {
        {"lstvAchievemet", "ListView"}, {"slider", "Slider"}, {"childLstv", "Panel"},
        {"childLstv/lblAchieveName", "Label"}, {"childLstv/lblRewardNum", "Label"},
        {"childLstv/imgvReward", "ImageView"}, {"childLstv/lblAchieveRate", "Label"},
        {"childLstv/loadingBar", "LoadingBar"}, {"childLstv/imgvNotice", "ImageView"},
        {"childLstv/imgvCompleted", "ImageView"},
    }};
    return kLayout;
}

void LibraryAttainmentUI::InitControl() {
    list_ = In<engine::ListView>(*root, "lstvAchievemet");
    // The reference is taken before the template leaves the list, because from then on the tree no
    // longer holds it. Once detached it does not show as a row of its own.
    rowModel_ = engine::RefPtr<engine::Widget>(In<engine::Widget>(*list_, "childLstv"));
    rowModel_->RemoveFromParent(false);
    List().Init();
    LstvAttainmentList();
    Listen(true);
    if (gUtils != nullptr) gUtils->SetLabelFont(root.Get());
}

// A repeated call with the same value does nothing, so the handler is registered at most once.
// listening_ changes only when gEvent exists.
void LibraryAttainmentUI::Listen(bool on) {
    if (gEvent == nullptr || on == listening_) return;
    if (on) {
        gEvent->Reg(ProtoId::NE_ATTAINMENTAWARD_RESP, this, &LibraryAttainmentUI::netAttainmentCallBack,
                    "netAttainmentCallBack");
    } else {
        gEvent->Remove(ProtoId::NE_ATTAINMENTAWARD_RESP, this, &LibraryAttainmentUI::netAttainmentCallBack);
    }
    listening_ = on;
}

void LibraryAttainmentUI::LstvAttainmentList() {
    if (!root || list_ == nullptr) return;
    list_->SetItemModel(rowModel_);
    list_->RemoveAllItems();
    for (std::size_t i = 1; i <= List().GetAchievementListCount(); ++i) {
        list_->PushBackDefaultItem();
        FillRow(*list_->GetItem(static_cast<int>(i) - 1), i);
    }
    auto& scheduler = screen_kit::FrameScheduler();
    // A tie still pending from an earlier build is cancelled, so at most one is waiting.
    scheduler.Unschedule(sliderTie_);
    sliderTie_ = scheduler.ScheduleNextFrame(
        [this] {
            sliderTie_ = engine::kNoSchedule;
            if (gUtils != nullptr && root) gUtils->SetupScrollIndicator(list_, In<engine::Slider>(*root, "slider"));
        },
        "LibraryAttainmentUI:slider");
}

// A design row that lacks a field can still be shown: the description falls back to empty text and
// the reward to an empty array.
void LibraryAttainmentUI::FillRow(engine::Widget& row, std::size_t position) {
    const Value design = List().GetAchievementByIndex(position);
    const Value reward = engine::GetOr(design, "rewardValue", Value::array());
    row.SetTouchEnabled(true);
    // The listener keeps the position, not the entry, so whether the row is claimable is looked up
    // again at the time of the tap.
    row.AddTouchEventListener([this, position](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) OnRowTapped(position);
    });
    In<engine::Label>(row, "lblAchieveName")->SetTextDirect(engine::GetString(design, "description", ""));
    In<engine::Label>(row, "lblRewardNum")->SetVisible(false);
    auto* icon = In<engine::ImageView>(row, "imgvReward");
    // A picture left by an earlier fill is found by its name and removed, so pictures do not pile
    // up on the icon.
    if (engine::Node* old = icon->GetChildByName(kRewardIcon)) old->RemoveFromParent(true);
    if (auto pic = DataManager::GetPicWithCount(reward)) {
        engine::RefPtr<engine::Node> picture = common_ui::MakePictureNode(*pic);
        picture->SetName(kRewardIcon);
        picture->SetPosition(screen_kit::SlotCentre(*icon));
        icon->AddChild(picture);
    }
    icon->SetTouchEnabled(true);
    // The listener holds its own copy of reward, since the local is gone once FillRow returns.
    // ShowDescribe takes the first two elements, hence the size test.
    icon->AddTouchEventListener([icon, reward](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && gUIMgr != nullptr && reward.is_array() && reward.size() >= 2) {
            gUIMgr->ShowDescribe(reward[0], reward[1], icon->WorldAnchorPosition());
        }
    });
    const bool finished = List().CheckTypeIsAward(position);
    const std::int64_t progress = finished ? 100 : List().GetProgressValue(position);
    In<engine::Label>(row, "lblAchieveRate")->SetText(fmt::format("完成度:{}%", progress), Value(true));
    In<engine::LoadingBar>(row, "loadingBar")->SetPercent(static_cast<float>(progress));
    In<engine::ImageView>(row, "imgvNotice")->SetVisible(List().CheckIsAward(position));
    In<engine::ImageView>(row, "imgvCompleted")->SetVisible(finished);
}

void LibraryAttainmentUI::OnRowTapped(std::size_t position) {
    if (!List().CheckIsAward(position)) return;
    const Value reward = engine::GetOr(List().GetAchievementByIndex(position), "rewardValue", Value::array());
    const bool isCard = reward.is_array() && !reward.empty() && engine::AsInt(reward[0]) == kCardCategory;
    UserInfo* player = gDataMgr != nullptr ? &gDataMgr->GetUserinfo() : nullptr;
    // A card reward needs a free place: with 50 cards and a package size of 50 the request is not
    // sent. Other rewards skip this test.
    if (isCard && player != nullptr &&
        static_cast<std::int64_t>(cardlistData().GetCardCount()) >= player->cardPackageSize) {
        if (gUIMgr != nullptr) gUIMgr->ShowCommonBox(CommonBoxConfig::SHOW_FULL_CARD);
        return;
    }
    screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
    // Kept for the reply, whose handler shows this reward and takes only a type from the reply's
    // data.
    claimedReward_ = reward;
    // CheckIsAward has already proved the position to be in range. The server is sent the kind,
    // because positions shift when the list is sorted again.
    if (gNetReq != nullptr) gNetReq->AttainmentRewardReq(Value(List().achievementList[position - 1].kind));
}

void LibraryAttainmentUI::netAttainmentCallBack(const Value& reply) {
    const auto code = engine::GetInt(reply, "code");
    if (!code || *code != 1000) {
        data_links::ShowMessageBox(data_links::ErrorText(engine::GetOr(reply, "code", Value())));
        return;
    }
    const Value* data = engine::Find(reply, "data");
    const bool gold = data != nullptr && engine::GetInt(*data, "type") == kGoldType;
    screen_kit::PlaySound(gold ? SoundMgr::EFFECT_GET_GOLD : SoundMgr::EFFECT_GET_ITEM);
    const Value reward = claimedReward_;
    libraryUICtl().AddRedPoint();
    if (gUIMgr == nullptr) return;
    // The reward is wrapped as a list of one, so [3, 12, 1] is passed as [[3, 12, 1]]. In the
    // callback the data is rebuilt before the rows, which are filled from it.
    gUIMgr->RisingGetGoods(Value::array({reward}), [this] {
        if (!root) return;  // the data room closed meanwhile
        List().Init();
        LstvAttainmentList();
    });
}

// The root test makes a second call do nothing. list_ points into the tree that root holds, so it
// is cleared along with it, while the detached rowModel_ needs its own release.
void LibraryAttainmentUI::Destroy() {
    if (!root) return;
    Listen(false);
    screen_kit::FrameScheduler().Unschedule(sliderTie_);
    sliderTie_ = engine::kNoSchedule;
    root.Reset();
    list_ = nullptr;
    rowModel_.Reset();
    LibraryBaseUI::Destroy();
}
