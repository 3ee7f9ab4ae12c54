/*
 * Runs the VIP popup: Init loads the layout, copies the VIP table, fills the widgets, binds the
 * buttons and only then listens for the purchase reply. The selected tier in currentPage drives
 * everything shown; a tab tap changes it and goes through JudgeShouldChangeList, which picks the
 * list cells and then calls RefreshUI to fill them. The three cells are held by the popup itself,
 * so they can leave and rejoin the list as tiers change. Buying sends a request, and the reply
 * redraws the same tier. Destroy undoes Init and leaves the table in place for the next opening.
 */
#include "game/ui/userinfo/VIP_ui.h"
#include "game/ui/screen_kit.h"

#include "engine/log.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/vip_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/common/picture_node.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"

namespace {

constexpr const char* kFile = VIPUI::kLayoutFile;
constexpr const char* kBigPic = "/large_photo/arthur_1_l.png";
constexpr const char* kRewardIcon = "rewardIcon";

template <typename T>
T* In(engine::Widget& parent, std::string_view path) {
    return engine::FindWidget<T>(parent, path, kFile);
}

// Any index past the end, or a value that is not an array, yields a shared null, so callers need
// no bounds checks. A found entry is a reference into the list passed in, so that list must
// outlive its use.
const engine::Value& At(const engine::Value& list, std::size_t i) {
    static const engine::Value kNone;
    return list.is_array() && i < list.size() ? list[i] : kNone;
}

std::size_t Count(const engine::Value& list) { return list.is_array() ? list.size() : 0; }

// 2 for more than five first rewards, 1 for one to five, 0 for none.
int CellMark(const engine::Value& tier) {
    // Five rewards still fit one panel and give 1; the sixth needs the second panel and gives 2. A
    // missing or non-array firstReward counts as empty. RefreshUI tests the same limits, so the
    // two must change together.
    const std::size_t n = Count(engine::GetOr(tier, "firstReward"));
    return n > 5 ? 2 : n > 0 ? 1 : 0;
}

}  // namespace

const LayoutLookups& VIPUI::Layout() {
    static const LayoutLookups kLayout{"VIPUI", kFile, {
        {"ListView", "ListView"}, {"ListView/panelCell_1/panelFirstReward", "Panel"},
        {"ListView/panelCell_2/panelFirstReward_1", "Panel"}, {"ListView/panelCell_2/panelFirstReward_2", "Panel"},
        {"ListView/panelCell/panelDailyReward", "Panel"}, {"ListView/panelCell_1/panelFirstReward/child_1", "ImageView"},
        {"ListView/panelCell_1/panelFirstReward/child_5", "ImageView"}, {"ListView/panelCell_2/panelFirstReward_2/child_5", "ImageView"},
        {"ListView/panelCell/panelDailyReward/child_5", "ImageView"},
        {"lstvLabelList", "ListView"}, {"lstvLabelList/panelLabelCell/lblLeft", "Label"},
        {"lstvLabelList/panelLabelCell/lblRight", "Label"}, {"slider", "Slider"}, {"imgvBigPic", "ImageView"},
        {"lblCostGold", "Label"}, {"lblCostSilver", "Label"}, {"lblCostIron", "Label"}, {"lblFirstReward", "Label"},
        {"lblDailyReward", "Label"}, {"lblNotice", "Label"}, {"imgvMyLevel", "ImageView"}, {"btnGold", "Button"},
        {"btnSilver", "Button"}, {"btnIron", "Button"}, {"btnBuy", "Button"}, {"btnCancel", "Button"},
    }};
    return kLayout;
}

VIPUI::~VIPUI() { Destroy(); }

// The order matters: InitUI reads prices and rewards from the table, and InitEvent disables the
// tab of currentPage, so both must already be set. The reply handler is registered last, so a
// layout that fails to load throws before anything is listening.
void VIPUI::Init() {
    // opened again without a close: the old popup goes first
    Destroy();
    root = engine::LoadLayout(kFile);
    if (!root) throw engine::ScriptError(std::string("VIPUI: ") + kFile + " did not load");
    uiLayer = engine::MakeRef<engine::TouchGroup>();
    uiLayer->AddWidget(root);
    currentPage = kGold;
    GetDataConfige();
    InitUI();
    InitEvent();
    gEvent->Reg(ProtoId::NE_BUY_VIP_RESP, this, &VIPUI::BuyVipResp);
    listening_ = true;
}

void VIPUI::GetDataConfige() {
    // A filled table is kept for later openings. If the config reader is not there yet, the table
    // stays empty and the next opening tries again.
    if (!data.empty() || gConfigReader == nullptr) return;
    for (const auto& [level, row] : gConfigReader->GetTable("VIP_config").GetRows()) data[level] = row;
}

// A tier without a table row reads as an empty object, so the popup then shows no rewards or
// privileges instead of failing.
const engine::Value& VIPUI::Tier() const {
    static const engine::Value kNone = engine::Value::object();
    auto it = data.find(currentPage);
    return it == data.end() ? kNone : it->second;
}

engine::RefPtr<engine::Widget> VIPUI::RemoveWidgetWithRetain(const char* name) {
    // The reference is taken before the cell is detached; the other way round, the list could drop
    // the last reference and free the cell.
    engine::RefPtr<engine::Widget> kept(In<engine::Widget>(*lstvList, name));
    kept->RemoveFromParent(false);
    return kept;
}

void VIPUI::InitUI() {
    lstvList = In<engine::ListView>(*root, "ListView");
    lstvLabelList = In<engine::ListView>(*root, "lstvLabelList");
    engine::RefPtr<engine::Widget> labelCell(In<engine::Widget>(*lstvLabelList, "panelLabelCell"));
    labelCell->RemoveFromParent(false);
    // The label cell from the layout becomes the model for the privilege rows, and RefreshUI adds
    // one default item for each privilege.
    lstvLabelList->SetItemModel(labelCell);
    // The cells are taken out before JudgeShouldChangeList runs, because it looks for a cell by
    // name to decide whether the list needs rebuilding.
    panelCell_1 = RemoveWidgetWithRetain("panelCell_1");
    panelCell_2 = RemoveWidgetWithRetain("panelCell_2");
    panelCell = RemoveWidgetWithRetain("panelCell");
    JudgeShouldChangeList();
    In<engine::ImageView>(*root, "imgvBigPic")->LoadTexture(gCardsPath + kBigPic);
    const std::pair<const char*, std::int64_t> prices[] = {{"lblCostGold", kGold}, {"lblCostSilver", kSilver}, {"lblCostIron", kIron}};
    for (const auto& [label, tier] : prices) {
        // Prices are set once here, since all three tiers are shown together and do not depend on
        // the chosen tab.
        auto it = data.find(tier);
        const engine::Value price = it == data.end() ? engine::Value() : engine::GetOr(it->second, "price");
        In<engine::Label>(*root, label)->SetText("￥" + user_forms::AsText(price));
    }
}

// Chooses the cells for the current tier, then refills them. The list is rebuilt only when the
// needed first-reward cell is not in it: going from a tier with seven rewards to one with eight
// keeps panelCell_2. With no first rewards the name sought is panelCell_0, which none of the three
// cells is put in under, so the list is rebuilt with the daily cell alone.
void VIPUI::JudgeShouldChangeList() {
    const int mark = CellMark(Tier());
    if (lstvList->GetChildByName("panelCell_" + std::to_string(mark)) == nullptr) {
        lstvList->RemoveAllItems();
        if (mark == 1) lstvList->PushBackCustomItem(panelCell_1);
        if (mark == 2) lstvList->PushBackCustomItem(panelCell_2);
        lstvList->PushBackCustomItem(panelCell);
    }
    RefreshUI();
    // the list lays its cells out first: the indicator is tied on the next frame
    engine::Scheduler& sched = screen_kit::FrameScheduler();
    // Quick tab changes could queue several calls in one frame; dropping the pending one leaves a
    // single call.
    if (initHandlerSilder != engine::kNoSchedule) sched.Unschedule(initHandlerSilder);
    std::weak_ptr<void> alive = alive_;
    initHandlerSilder = sched.ScheduleNextFrame(
        [this, alive] {
            // The token expires only with the object, not when the popup closes, so the root is
            // tested separately below.
            if (alive.expired()) return;
            initHandlerSilder = engine::kNoSchedule;
            if (gUtils != nullptr && root) gUtils->SetupScrollIndicator(lstvList, In<engine::Slider>(*root, "slider"));
        },
        "VIPUI slider");
}

// Redraws the current tier without touching which cells the list holds. It relies on the first
// item already matching the tier's reward count, which JudgeShouldChangeList arranges; the
// purchase reply may call it directly because the tier has not changed since.
void VIPUI::RefreshUI() {
    const engine::Value& tier = Tier();
    const engine::Value first = engine::GetOr(tier, "firstReward");
    if (engine::Widget* cell = lstvList->GetItem(0)) {
        if (Count(first) > 5) {
            SetReward(*In<engine::Widget>(*cell, "panelFirstReward_1"), first, 0);
            SetReward(*In<engine::Widget>(*cell, "panelFirstReward_2"), first, kSlots);
        } else if (Count(first) > 0) {
            SetReward(*In<engine::Widget>(*cell, "panelFirstReward"), first, 0);
        }
    }
    // The daily panel is reached through the held cell, so its position in the list, first or
    // second, does not matter.
    SetReward(*In<engine::Widget>(*panelCell, "panelDailyReward"), engine::GetOr(tier, "dailyReward"), 0);
    lstvLabelList->RemoveAllItems();
    const engine::Value privileges = engine::GetOr(tier, "previlege");
    for (std::size_t i = 0; i < Count(privileges); ++i) {
        lstvLabelList->PushBackDefaultItem();
        // The row just added is the last one, hence the count minus one.
        engine::Widget* item = lstvLabelList->GetItem(lstvLabelList->GetItemCount() - 1);
        const engine::Value& p = privileges[i];
        In<engine::Label>(*item, "lblLeft")->SetText(std::to_string(i + 1) + "、" + user_forms::AsText(At(p, 0)));
        In<engine::Label>(*item, "lblRight")->SetText(" " + user_forms::AsText(At(p, 1)));
    }
    // firstRewardtitle carries two texts: entry 0 heads the first rewards and entry 1 is the
    // notice.
    const engine::Value firstTitle = engine::GetOr(tier, "firstRewardtitle");
    In<engine::Label>(*root, "lblFirstReward")->SetText(user_forms::AsText(At(firstTitle, 0)));
    In<engine::Label>(*root, "lblDailyReward")->SetText(user_forms::AsText(At(engine::GetOr(tier, "dailyRewardtitle"), 0)));
    In<engine::Label>(*root, "lblNotice")->SetText(user_forms::AsText(At(firstTitle, 1)));
    const std::int64_t vip = gDataMgr->GetUserinfo().vip;
    // badges exist for no VIP and the three tiers; a higher value keeps the last badge
    std::optional<std::string> badge;
    if (vip >= VIPReader::NON_VIP && vip <= VIPReader::GOLD_VIP) badge = VIPReader::GetPathById(engine::Value(vip));
    if (badge) {
        In<engine::ImageView>(*root, "imgvMyLevel")->LoadTexture(*badge);
    }
    auto* buy = In<engine::Button>(*root, "btnBuy");
    // Only a tier above the player's own can be bought. With vip 2 the button shows for gold (2 <
    // 3) but not for silver or iron.
    const bool canBuy = vip < currentPage;
    buy->SetVisible(canBuy);
    buy->SetTouchEnabled(canBuy);
}

// Fills the five slots of one panel from the rewards starting at offset. With seven rewards, the
// first panel shows indexes 0 to 4; the second, at offset 5, shows 5 and 6 and hides its last
// three slots.
void VIPUI::SetReward(engine::Widget& panel, const engine::Value& rewards, int offset) {
    for (int k = 1; k <= kSlots; ++k) {
        auto* view = In<engine::ImageView>(panel, "child_" + std::to_string(k));
        const engine::Value& reward = At(rewards, static_cast<std::size_t>(k - 1 + offset));
        std::optional<table::PictureSpec> picture = reward.is_null() ? std::nullopt : DataManager::GetPicWithCount(reward);
        // A missing reward and one without a picture are treated alike. Touch is switched off too,
        // since the slot may still carry the listener of an earlier tier.
        if (!picture) {
            view->SetVisible(false);
            view->SetTouchEnabled(false);
            continue;
        }
        view->SetVisible(true);
        // Slots are reused across tiers and refreshes, so the old icon must go or the new one
        // would be stacked on it.
        view->RemoveAllChildren(true);
        engine::RefPtr<engine::Node> icon = common_ui::MakePictureNode(*picture);
        icon->SetName(kRewardIcon);
        icon->SetPosition(screen_kit::SlotCentre(*view));
        view->AddChild(icon);
        view->SetTag(k + offset);
        view->SetTouchEnabled(true);
        // Category and id are copied for the listener, which runs long after the local rewards
        // list is gone.
        const engine::Value category = At(reward, 0), id = At(reward, 1);
        view->AddTouchEventListener([category, id](engine::Widget* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) gUIMgr->ShowDescribe(category, id, sender->GetTouchEndPosition());
        });
    }
}

void VIPUI::SetBtnEnabled(engine::Button* button, bool enabled) {
    // The highlight marks the chosen tab, and with touch off a second tap on it does nothing.
    button->SetHighlighted(!enabled);
    button->SetTouchEnabled(enabled);
}

void VIPUI::InitEvent() {
    tObjList = {{kGold, In<engine::Button>(*root, "btnGold")},
                {kSilver, In<engine::Button>(*root, "btnSilver")},
                {kIron, In<engine::Button>(*root, "btnIron")}};
    SetBtnEnabled(tObjList.at(currentPage), false);
    std::weak_ptr<void> alive = alive_;
    for (const auto& [tier, button] : tObjList) {
        // The capture makes its own copy of the tier, because the loop variable is gone by the
        // time the button is tapped.
        screen_kit::OnTouchEnded(button, alive, [this, tier = tier] { ChooseTier(tier); });
    }
    screen_kit::OnTouchEnded(In<engine::Button>(*root, "btnCancel"), alive, [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        Destroy();
    });
    screen_kit::OnTouchEnded(In<engine::Button>(*root, "btnBuy"), alive, [this] { Buy(); });
}

void VIPUI::ChooseTier(int tier) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // The old tab must be released before currentPage changes, as that is the only record of which
    // tab was chosen.
    SetBtnEnabled(tObjList.at(currentPage), true);
    currentPage = tier;
    SetBtnEnabled(tObjList.at(currentPage), false);
    JudgeShouldChangeList();
}

// The request goes straight to the game server: the popup starts no payment of its own.
void VIPUI::Buy() {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    // The tier is copied so that the answer to the question applies to the tier it was asked
    // about, whatever currentPage is by then.
    const int tier = currentPage;
    // Without a current VIP there is nothing to overwrite, so the request goes out without a
    // question.
    if (gDataMgr->GetUserinfo().vip <= 0) {
        gNetReq->BuyVipReq(engine::Value(tier));
        return;
    }
    std::weak_ptr<void> alive = alive_;
    screen_kit::AskSure("当前已购买VIP,继续操作将会覆盖当前VIP，是否继续操作？", [alive, tier] {
        if (!alive.expired() && gNetReq != nullptr) gNetReq->BuyVipReq(engine::Value(tier));
    });
}

void VIPUI::BuyVipResp(const EventArg&) {
    screen_kit::ShowBox("购买成功，快去邮件领礼包去吧~");
    RefreshUI();
}

void VIPUI::ReleseWidget() {
    panelCell_1.Reset();
    panelCell_2.Reset();
    panelCell.Reset();
}

void VIPUI::Destroy() {
    // The root doubles as the open flag. Init, the cancel button and the destructor all call this,
    // and a repeated call ends here.
    if (!root) return;
    ReleseWidget();
    if (initHandlerSilder != engine::kNoSchedule) {
        screen_kit::FrameScheduler().Unschedule(initHandlerSilder);
        initHandlerSilder = engine::kNoSchedule;
    }
    if (uiLayer) uiLayer->RemoveFromParent(true);
    root.Reset();
    uiLayer.Reset();
    // These are plain pointers into the widget tree just released, so they are cleared along with
    // it.
    lstvList = lstvLabelList = nullptr;
    tObjList.clear();
    // The flag pairs this with the registration in Init; if Init stopped earlier, there is no
    // handler to remove.
    if (listening_ && gEvent != nullptr) gEvent->Remove(ProtoId::NE_BUY_VIP_RESP, this, &VIPUI::BuyVipResp);
    listening_ = false;
}

void RegisterVIPScreen(UIMgr& mgr) {
    mgr.Catalogue().Register<VIPUIPort>([] { return std::make_unique<VIPUI>(); });
    mgr.DeclareLayout(VIPUI::Layout());
}
