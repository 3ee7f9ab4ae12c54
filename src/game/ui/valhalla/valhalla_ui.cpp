/*
 * Runs the door page of the summon screen, from the first build of its widget tree to its
 * teardown. tCurrentPage decides what the page shows: opening, tapping a door or following a link
 * sets or keeps it, then InitUI refills the page and SetTVAction starts the card carousel for that
 * door. A draw passes the bag check, registers its callback, sends the request and continues in
 * CallReqcallback. The widget members are raw pointers into the tree held by root, so they are
 * good only while that tree lives. The carousel runs as actions on root, but the countdown sits in
 * the frame scheduler and has to be stopped separately. Deferred callbacks hold a weak copy of
 * alive_ and do nothing once the object is gone.
 */
#include "game/ui/valhalla/valhalla_ui.h"
#include "game/ui/screen_kit.h"

#include <fmt/format.h>

#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/card_reader.h"
#include "game/data/reader/card_res_reader.h"
#include "game/data/reader/cardpackge_reader.h"
#include "game/media/sound_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_request.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_ports.h"
#include "game/ui/userinfo/user_money_ui.h"
#include "game/utils/utils.h"

namespace {

// button is the widget name that FindWidgets looks up. icon appears three times on the page:
// beside the held count and beside both prices. heldName fills lblFragName, which ShowPage hides
// at door 4.
struct Door {
    const char* button;
    const char* icon;
    int priceOne, priceTen;
    const char* heldName;
};

// Doors 1 to 4; index 0 unused. The prices are shown only: the server charges and refuses.
constexpr std::array<Door, 5> kDoors{{
    {"", "", 0, 0, ""},
    {"btnXiangMo", "/common/pub_stone_red.png", 100, 1000, "降魔魂石"},
    {"btnShaLu", "/common/pub_stone_blue.png", 100, 1000, "众生魂石"},
    {"btnRongYao", "/common/pub_stone_yellow.png", 100, 1000, "荣耀魂石"},
    {"btnXingZhuan", "/common/pub_diamond.png", 100, 888, ""},
}};

constexpr int kSummonFullCardBox = 1002;  // the common box of a full card bag
// In seconds. The gap equals the flip time, so the second panel starts to turn as the first one
// comes to rest.
constexpr float kCarouselWait = 5.0f, kFlipGap = 0.5f, kFlipTime = 0.5f;
// Repeats the value of ValhallaUI::kFreeSummonRedPointGroup; a change to one needs the same change
// to the other.
constexpr int kFreeDrawRedPoint = 25;

// Doors 1 to 4 map to card package ids 11 to 14.
int PackageOf(int door) { return 10 + door; }

bool GuideShowing() { return gUIMgr != nullptr && gUIMgr->IsShowNewUserGuide(); }

void SendGuideNext() {
    if (gEvent != nullptr) gEvent->Send(gEventId.E_NEWER_GUIDE_NEXT_STEP, engine::Value{{"nextStep", true}});
}

// Adds no separator: the paths passed in bring their own leading slash.
std::string ImagePath(std::string_view image) { return std::string(gImagesPath) + std::string(image); }

// May return null, so callers test the row and fall back to empty text, an empty card list or the
// computed package id.
const engine::Value* PackageRow(int door) {
    return gCardpackge::Get(engine::Value(PackageOf(door)));
}

}  // namespace

// These paths and types are the ones FindWidgets asks for, so a widget renamed in the layout must
// change in both places, and in kDoors too if it is a door button.
const LayoutLookups& ValhallaUI::Layout() {
    static const LayoutLookups kLayout{"ValhallaUI", "ValhallaMain.json", {
        {"imgvBg", "ImageView"}, {"panelMoney", "Panel"},
        {"btnXiangMo", "Button"}, {"btnShaLu", "Button"}, {"btnRongYao", "Button"}, {"btnXingZhuan", "Button"},
        {"imgvSelect_1", "ImageView"}, {"imgvSelect_2", "ImageView"}, {"imgvSelect_3", "ImageView"},
        {"imgvSelect_4", "ImageView"}, {"lblSummonInfo", "Label"},
        {"panelFragNum", "Panel"}, {"panelFragNum/imgvFrag", "ImageView"},
        {"panelFragNum/lblFragName", "Label"}, {"panelFragNum/lblFragNum", "Label"},
        {"imgvFrag_1", "ImageView"}, {"lblFrag_1", "Label"}, {"imgvFrag_2", "ImageView"}, {"lblFrag_2", "Label"},
        {"lblCardNum", "Label"}, {"btnAddCard", "Button"}, {"btnSummonOnce", "Button"},
        {"btnSummonTenth", "Button"}, {"lblFreeSummon", "Label"}, {"imgvGoldCard", "ImageView"},
        {"panel", "Panel"}, {"panel/panelHeroLeft", "Panel"}, {"panel/panelHeroRight", "Panel"},
        {"panel/panelHeroLeft/imgvHeroPic_1", "ImageView"}, {"panel/panelHeroLeft/lblHeroName_1", "Label"},
        {"panel/panelHeroLeft/lblHeroType_1", "Label"}, {"panel/panelHeroRight/imgvHeroPic_2", "ImageView"},
        {"panel/panelHeroRight/lblHeroName_2", "Label"}, {"panel/panelHeroRight/lblHeroType_2", "Label"},
    }};
    return kLayout;
}

ValhallaUI::ValhallaUI() = default;

// The scheduler and the user info both hold on to this object: the countdown through its captured
// pointer, the user info through the observer entry. Both are withdrawn here, because neither ends
// with the widget tree.
ValhallaUI::~ValhallaUI() {
    StopCount();
    RemoveRevealTimer();
    if (observing_ && gDataMgr != nullptr) gDataMgr->GetUserinfo().RemoveObserverForKey("cardPackageSize", this);
}

// --- build and life cycle ------------------------------------------------------------------------

engine::Node* ValhallaUI::GetRoot() {
    if (!root) BuildRoot();
    return root.Get();
}

void ValhallaUI::BuildRoot() {
    engine::RefPtr<engine::Widget> nullPanel = engine::LoadLayout("NullPanel.json");
    engine::RefPtr<engine::Widget> page = engine::LoadLayout("ValhallaMain.json");
    // Thrown before any member is set, so a failed load leaves root null and the next GetRoot
    // tries the build again.
    if (!nullPanel || !page) throw engine::ScriptError("ValhallaUI: NullPanel.json or ValhallaMain.json did not load");
    nullPanel->AddChild(page);
    // Raw pointer: the page is owned by nullPanel as its child, and nullPanel by root. FindWidgets
    // searches from page_, so this must come first.
    page_ = page.Get();
    tCurrentPage = 1;
    FindWidgets();
    auto* bg = engine::FindWidget<engine::ImageView>(*page_, "imgvBg", "ValhallaMain.json");
    bg->LoadTexture(ImagePath("/common_bg/bg_commom.png"));
    bg->SetScale(gScale);
    // observing_ keeps the registration single. Destroy clears it, so a rebuild after Destroy
    // registers again.
    if (gDataMgr != nullptr && !observing_) {
        gDataMgr->GetUserinfo().AddObserverForKey("cardPackageSize", this);
        observing_ = true;
    }
    root = nullPanel;
}

void ValhallaUI::FindWidgets() {
    // T is deduced from the member that receives the result, so the declared type of the member is
    // also the widget type asked for.
    auto find = [this]<typename T>(std::string_view path, T*& out) {
        out = engine::FindWidget<T>(*page_, path, "ValhallaMain.json");
    };
    // Doors and sides count from 1, in step with the widget names, and slot 0 of each array stays
    // null.
    for (int door = 1; door <= 4; ++door) {
        find(kDoors[static_cast<std::size_t>(door)].button, btnObjList[static_cast<std::size_t>(door)]);
        find("imgvSelect_" + std::to_string(door), imgvSelect_[static_cast<std::size_t>(door)]);
    }
    find("lblSummonInfo", lblSummonInfo_);
    find("panelFragNum", panelFragNum_);
    find("panelFragNum/imgvFrag", imgvFrag_);
    find("panelFragNum/lblFragName", lblFragName_);
    find("panelFragNum/lblFragNum", lblFragNum_);
    find("imgvFrag_1", imgvFrag1_);
    find("lblFrag_1", lblFrag1_);
    find("imgvFrag_2", imgvFrag2_);
    find("lblFrag_2", lblFrag2_);
    find("lblCardNum", lblCardNum_);
    find("btnAddCard", btnAddCard_);
    find("btnSummonOnce", btnSummonOnce_);
    find("btnSummonTenth", btnSummonTenth_);
    find("lblFreeSummon", lblFreeSummon_);
    find("imgvGoldCard", imgvGoldCard_);
    find("panel", panel_);
    find("panel/panelHeroLeft", panelHero_[1]);
    find("panel/panelHeroRight", panelHero_[2]);
    for (std::size_t side = 1; side <= 2; ++side) {
        const std::string n = std::to_string(side);
        find(std::string(side == 1 ? "panel/panelHeroLeft/" : "panel/panelHeroRight/") + "imgvHeroPic_" + n, imgvHeroPic_[side]);
        find(std::string(side == 1 ? "panel/panelHeroLeft/" : "panel/panelHeroRight/") + "lblHeroName_" + n, lblHeroName_[side]);
        find(std::string(side == 1 ? "panel/panelHeroLeft/" : "panel/panelHeroRight/") + "lblHeroType_" + n, lblHeroType_[side]);
    }
}

// GetRoot comes first because InitUI and SetTVAction write straight to the widgets. The guide is
// told last, when the page is already filled.
void ValhallaUI::WillOpen() {
    GetRoot();
    gvalhalladata.Init();
    InitUI();
    SetTVAction();
    EmbedMoneyBar();
    if (GuideShowing()) gUIMgr->DidOpenUI(UIDef::UI_ID_VALHALLA, dynamic_cast<engine::Widget*>(root.Get()));
}

void ValhallaUI::DidHide() {
    if (gUIMgr != nullptr) gUIMgr->CloseStoreUI();
    RemoveSceondPanel();
    // The tree outlives the visit and the next WillOpen adds a new endless carousel cycle, so the
    // old cycle has to end here or two would run together.
    if (root) root->StopAllActions();
    StopCount();
    gvalhalladata.Destroy();
    gUserMoneyUI().Destroy();
    ReleaseAllRes();
}

// Refills the page for the door already selected; tCurrentPage is not reset. The root actions stop
// before SetTVAction for the same reason as in DidHide, and the money bar is destroyed before it
// is embedded anew.
void ValhallaUI::ResetToOriginal() {
    if (gUIMgr != nullptr) gUIMgr->CloseStoreUI();
    if (root) root->StopAllActions();
    RemoveSceondPanel();
    SetTVAction();
    InitUI();
    gUserMoneyUI().Destroy();
    EmbedMoneyBar();
    if (gUIMgr != nullptr) {
        if (MainSceneCtlPort* main = gUIMgr->GetMainSceneCtl()) main->RemoveAllSecondPanel();
    }
}

void ValhallaUI::RemoveEvents() {
    RemoveSceondPanel();
    StopCount();
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

void ValhallaUI::Destroy() {
    RemoveSceondPanel();
    StopCount();
    gUserMoneyUI().Destroy();
    if (observing_ && gDataMgr != nullptr) gDataMgr->GetUserinfo().RemoveObserverForKey("cardPackageSize", this);
    observing_ = false;
    // ReleaseAllRes writes through the hero picture pointers, so it must run while the tree still
    // exists, and not at all when there is none. The other widget pointers keep their old values
    // until BuildRoot finds the widgets again.
    if (root) {
        ReleaseAllRes();
        root->StopAllActions();
        root->RemoveFromParent(true);
    }
    UICtlBase::Destroy();
    page_ = nullptr;
    tCurrentPage = 1;
}

void ValhallaUI::EmbedMoneyBar() {
    gUserMoneyUI().Init();
    engine::Widget* holder = page_ != nullptr ? page_->FindDescendant("panelMoney") : nullptr;
    if (holder != nullptr && gUserMoneyUI().GetRoot() != nullptr) holder->AddChild(engine::RefPtr<engine::Node>(gUserMoneyUI().GetRoot()));
}

void ValhallaUI::ReleaseAllRes() {
    // Lets the first draw of the next visit set the flag again.
    isAddParticle = false;
    for (std::size_t side = 1; side <= 2; ++side) {
        if (imgvHeroPic_[side] != nullptr) imgvHeroPic_[side]->LoadTexture("");
    }
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
}

void ValhallaUI::HypeLinkToSummon(int page) {
    if (page < 1 || page > 4) return;
    // A link can arrive before the screen was ever opened; this builds the tree that the lines
    // below use. Pages outside 1 to 4 have already been refused, since the number indexes the door
    // arrays.
    GetRoot();
    tCurrentPage = page;
    root->StopAllActions();
    InitUI();
    SetTVAction();
}

// Only the bag limit is observed; the card count is read afresh whenever ShowCardNum runs. page_
// is null before the build and after Destroy, when lblCardNum_ must not be touched.
void ValhallaUI::ObservedKeyChange(const std::string& key, const engine::Value&) {
    if (key == "cardPackageSize" && page_ != nullptr) ShowCardNum();
}

// --- door page -----------------------------------------------------------------------------------

void ValhallaUI::InitUI() {
    ShowPage();
    WireControls();
    UpdateRedPoint();
}

void ValhallaUI::WireControls() {
    std::weak_ptr<void> alive = alive_;
    // Wraps an action so that it runs only when the touch ends, and only while this object still
    // exists.
    auto onEnded = [alive](std::function<void()> fn) {
        return [alive, fn = std::move(fn)](engine::Widget*, engine::TouchEventType t) {
            if (t == engine::TouchEventType::Ended && !alive.expired()) fn();
        };
    };
    for (int door = 1; door <= 4; ++door) {
        engine::Button* b = btnObjList[static_cast<std::size_t>(door)];
        // The tag carries the door number and is read back at the tap.
        b->SetTag(door);
        b->AddTouchEventListener(onEnded([this, b] { OnDoorTapped(b->GetTag()); }));
    }
    btnAddCard_->AddTouchEventListener(onEnded([] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
        if (gUIMgr != nullptr) gUIMgr->OpenAddCardUI();
    }));
    btnSummonOnce_->AddTouchEventListener(onEnded([this] { OnSummon(1); }));
    btnSummonTenth_->AddTouchEventListener(onEnded([this] { OnSummon(10); }));
}

void ValhallaUI::ShowPage() {
    const auto door = static_cast<std::size_t>(tCurrentPage);
    for (std::size_t d = 1; d <= 4; ++d) imgvSelect_[d]->SetVisible(d == door);
    const engine::Value* row = PackageRow(tCurrentPage);
    lblSummonInfo_->SetText(row != nullptr ? engine::GetString(*row, "description", "") : "");
    lblFragNum_->SetText(std::to_string(ValhallaData::Getpiece(tCurrentPage)));
    ShowCardNum();
    const bool diamonds = tCurrentPage == BTN_XINGZUAN;
    lblFragName_->SetVisible(!diamonds);
    panelFragNum_->SetVisible(!diamonds);
    const Door& d = kDoors[door];
    for (engine::ImageView* img : {imgvFrag_, imgvFrag1_, imgvFrag2_}) img->LoadTexture(ImagePath(d.icon));
    lblFrag1_->SetText(std::to_string(d.priceOne));
    lblFrag2_->SetText(std::to_string(d.priceTen));
    lblFragName_->SetText(d.heldName);
    ShowFreeLine();
}

// Door 4 alone has a free draw; for the others the line is hidden and the countdown stopped, as it
// would go on writing to the label. With isFree 0 the draw is offered at once, with 1 the
// countdown to nextFreeTime supplies the text.
void ValhallaUI::ShowFreeLine() {
    if (tCurrentPage != BTN_XINGZUAN) {
        lblFreeSummon_->SetVisible(false);
        imgvGoldCard_->SetVisible(false);
        StopCount();
        return;
    }
    const FreeSummon& free = gDataMgr->GetUserinfo().freeSummon;
    if (free.isFree == 0) {
        lblFreeSummon_->SetText(kFreeNowText);
    } else if (free.isFree == 1) {
        StartCount(engine::AsInt(free.nextFreeTime).value_or(0));
    }
    lblFreeSummon_->SetVisible(true);
    imgvGoldCard_->SetVisible(true);
}

void ValhallaUI::UpdateRedPoint() {
    // group 25: a free diamond draw is due
    if (gUIMgr != nullptr) gUIMgr->AddRedPointOnBtn(btnObjList[BTN_XINGZUAN], kFreeDrawRedPoint, 1, -0.4f, -0.4f);
}

void ValhallaUI::ShowCardNum() {
    const auto count = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    lblCardNum_->SetText(fmt::format("{}/{}", count, gDataMgr->GetUserinfo().cardPackageSize));
}

// --- countdown -----------------------------------------------------------------------------------

void ValhallaUI::StartCount(std::int64_t target) {
    // One entry at a time: while it runs, a further call changes nothing, so a new target takes
    // effect only after StopCount.
    if (countHandle_ != engine::kNoSchedule) return;
    // The first tick runs directly, so the label has its text now and not a second later.
    if (!CountTick(target)) return;  // already due: no entry is needed
    std::weak_ptr<void> alive = alive_;
    countHandle_ = screen_kit::FrameScheduler().Schedule(
        [this, alive, target](float) {
            if (!alive.expired()) CountTick(target);
        },
        1.0f, false, "valhalla free-draw countdown");
}

bool ValhallaUI::CountTick(std::int64_t target) {
    const std::int64_t remaining = target - gDataMgr->GetServerTime();
    // The due second itself still counts as waiting. With a target of 1000, server time 940 shows
    // 60 seconds left, 1000 shows 0, and 1001 gives -1, which offers the free draw and ends the
    // entry.
    if (remaining < 0) {
        lblFreeSummon_->SetText(kFreeNowText);
        StopCount();
        return false;
    }
    const std::string text = Utils::util_CoolingTime_To_String(static_cast<double>(remaining)) + kFreeLaterText;
    lblFreeSummon_->SetText(text, engine::Value(1));
    return true;
}

// Can be called at any time: without a running entry it does nothing, and clearing the handle lets
// StartCount schedule again.
void ValhallaUI::StopCount() {
    if (countHandle_ == engine::kNoSchedule) return;
    screen_kit::FrameScheduler().Unschedule(countHandle_);
    countHandle_ = engine::kNoSchedule;
}

// --- taps ----------------------------------------------------------------------------------------

void ValhallaUI::OnDoorTapped(int door) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    if (GuideShowing()) SendGuideNext();
    if (gUIMgr != nullptr) gUIMgr->ReleaseUnusedResourcesOnTheNextFrame();
    // Tapping the selected door still plays the sound, moves the guide on and asks for the
    // resource release, but leaves the page and its running carousel as they are.
    if (door == tCurrentPage || door < 1 || door > 4) return;
    tCurrentPage = door;
    // SetTVAction below adds a new endless cycle on root and does not remove the old one.
    root->StopAllActions();
    curShowPic = 1;
    InitUI();
    SetTVAction();
}

void ValhallaUI::ShouldAddParticle() {
    if (isAddParticle) return;
    // The draw effects are large; they are described once per visit, at the first draw tap.
    isAddParticle = true;
}

void ValhallaUI::OnSummon(int times) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    ShouldAddParticle();
    if (times == 10 || GuideShowing()) SendGuideNext();
    const engine::Value* row = PackageRow(tCurrentPage);
    // The row's own id wins; without a row or an id the computed one is sent, for example 12 for
    // door 2.
    const engine::Value package = row != nullptr ? engine::GetOr(*row, "id", PackageOf(tCurrentPage)) : engine::Value(PackageOf(tCurrentPage));
    const auto count = static_cast<std::int64_t>(gDataMgr->GetCardListData().GetCardCount());
    // Asks for one free place, whatever the number of draws: at 99 of 100 a draw of ten is still
    // sent, at 100 not even a single one. The return comes before the callback is registered, so a
    // full bag leaves no callback behind.
    if (count >= gDataMgr->GetUserinfo().cardPackageSize) {
        Neighbours().ShowCommonBox(kSummonFullCardBox);
        return;
    }
    std::weak_ptr<void> alive = alive_;
    // Registered before the request goes out, so the handler is in place for the reply.
    // CallReqcallback runs on success and failure alike; bCallResultBox is set only for a failed
    // draw of ten and is cleared by any other result.
    gvalhalladata.RegNetCallback(1, [this, alive, times](int code) {
        if (alive.expired()) return;
        bCallResultBox = times == 10 && code != ValhallaData::kCodeSuccess;
        CallReqcallback();
    });
    gNetReq->CallSpriteReq({{"packgeid", package}, {"numbers", times}});
}

// --- carousel ------------------------------------------------------------------------------------

std::vector<std::int64_t> ValhallaUI::ExampleCards() const {
    std::vector<std::int64_t> out;
    const engine::Value* row = PackageRow(tCurrentPage);
    const engine::Value* list = row != nullptr ? engine::Find(*row, "exampleCard") : nullptr;
    if (list != nullptr && list->is_array()) {
        for (const engine::Value& id : *list) {
            if (auto v = engine::AsInt(id)) out.push_back(*v);
        }
    }
    return out;
}

void ValhallaUI::ShowExample(int side, std::size_t index) {
    const std::vector<std::int64_t> cards = ExampleCards();
    // index counts from 1. Beyond the list the side keeps what it showed before, as the right side
    // does when a door has only one example card.
    if (index < 1 || index > cards.size()) return;
    const engine::Value id(cards[index - 1]);
    const auto s = static_cast<std::size_t>(side);
    const table::PictureSpec pic = CardResReader::GetMiddleCard(id, engine::Value(1));
    imgvHeroPic_[s]->LoadTexture(pic.file);
    const engine::Value* row = CardReader::Get(id);
    lblHeroName_[s]->SetText(row != nullptr ? engine::GetString(*row, "name", "") : "");
    lblHeroType_[s]->SetText(row != nullptr ? engine::GetString(*row, "title", "") : "");
}

// Shows cards 1 and 2, then starts an endless cycle on root: wait 5 s, flip one side, wait 0.5 s,
// flip the other. Callers that may have a cycle running must stop the root actions first.
void ValhallaUI::SetTVAction() {
    curShowPic = 1;
    for (int side = 1; side <= 2; ++side) {
        ShowExample(side, static_cast<std::size_t>(side));
        imgvHeroPic_[static_cast<std::size_t>(side)]->RunAction(engine::MakeRef<engine::FadeIn>(0.5f));
    }
    // Cards 1 and 2 are already on show, so the first flip brings card 3.
    curShowPic = 3;
    std::weak_ptr<void> alive = alive_;
    auto flip = [this, alive] {
        if (!alive.expired()) FlipNext();
    };
    auto cycle = engine::MakeRef<engine::Sequence>(
        engine::TimedActions{engine::MakeRef<engine::DelayTime>(kCarouselWait), engine::MakeRef<engine::CallFunc>(flip),
                             engine::MakeRef<engine::DelayTime>(kFlipGap), engine::MakeRef<engine::CallFunc>(flip)});
    root->RunAction(engine::MakeRef<engine::RepeatForever>(cycle));
}

void ValhallaUI::FlipNext() {
    const std::size_t total = ExampleCards().size();
    if (total < 2) return;
    // Odd card numbers go to the left side (1), even ones to the right (2): 3 gives 2 - 1 = 1, and
    // 4 gives 2 - 0 = 2.
    const int side = 2 - (curShowPic % 2);
    engine::Widget* panel = panelHero_[static_cast<std::size_t>(side)];
    const engine::Size ps = panel_->GetContentSize();
    panel->SetAnchorPoint({0.5f, 0.5f});
    // Puts the centre at 0.27 of the width for the left side and 0.73 for the right, so in a panel
    // 600 wide at 162 and 438. The position is computed from the parent size each time, so
    // repeated flips do not drift.
    panel->SetPosition({ps.width * (0.46f * static_cast<float>(side) - 0.19f), ps.height * 0.5f});
    // Copied before the counter moves on, because the picture changes only later, inside the turn.
    // With four cards the counter runs 3, 4, 1, 2 and then 3 again.
    const int card = curShowPic;
    curShowPic = curShowPic >= static_cast<int>(total) ? 1 : curShowPic + 1;
    std::weak_ptr<void> alive = alive_;
    auto turn = [this, alive, side, card] {
        if (!alive.expired()) ShowExample(side, static_cast<std::size_t>(card));
    };
    panel->RunAction(engine::MakeRef<engine::OrbitCamera>(kFlipTime, engine::OrbitCamera::Params{1, 0, 180, 180, 0, 0}));
    // Runs beside the turn and swaps the card after 0.25 s, halfway through the half circle, when
    // the panel stands edge-on and the change is not seen.
    panel->RunAction(engine::MakeRef<engine::Sequence>(engine::TimedActions{
        engine::MakeRef<engine::DelayTime>(kFlipTime / 2), engine::MakeRef<engine::CallFunc>(turn)}));
}
