/*
 * Fills the welfare tabs from design tables and the player's record, and handles the purchases,
 * codes and claims made on them. A Refresh finds its widgets by name under the root it is given,
 * writes texts and button states, and binds touch handlers. Pages that talk to the server register
 * a handler before sending and remove it once their answer arrives or the page is destroyed. Work
 * put off to the next frame goes through NextFrame, whose handle is a member of the page; the
 * destructor cancels it because the stored closure points back into the page.
 */
#include "game/ui/welfareCenter/welfare_pages.h"
#include "game/ui/screen_kit.h"

#include <ctime>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/config_reader.h"
#include "game/data/reader/language_reader.h"
#include "game/data/value_forms.h"
#include "game/media/sound_manager.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_ctl.h"
#include "game/ui/ui_manager.h"
#include "game/ui/welfareCenter/welfare_center_define.h"
#include "game/utils/utils.h"

namespace welfare_ui {

using engine::Value;

namespace {

constexpr int kCdkeyResp = 2006;
constexpr int kXingZuanResp = 1505;
constexpr int kWelfareResp = 2007;
constexpr int SHOW_CDKEY_REWARD = 1003;
constexpr int kInviteEvent = 10122;
// Highest page VipPage shows; it bounds the page number, the right arrow and the progress bar's
// search for a next level.
constexpr int kVipLevels = 10;
constexpr int kGrowPlanType = 2;

template <typename T>
T* Find(engine::Widget& root, std::string_view path) {
    return engine::FindWidget<T>(root, path, "welfare page");
}

// Dereferences gDataMgr without a check, so the data manager must exist before a page is
// refreshed.
const UserInfo& Player() { return gDataMgr->GetUserinfo(); }

// Takes the list's template out of the tree the first time in an opening, then empties the list.
void ResetList(engine::ListView& list, std::string_view templateName) {
    // The item model doubles as the marker that this list has been prepared. A freshly loaded list
    // has none, so the template is taken out once and later refreshes go straight to emptying the
    // rows.
    if (list.GetItemModel() == nullptr) {
        engine::Widget* model = list.FindDescendant(templateName);
        if (model == nullptr) throw engine::ScriptError("welfare page: no row template " + std::string(templateName));
        // This reference keeps the template alive between its removal from the list and
        // SetItemModel. Without it, removal could drop the last reference and leave a dangling
        // pointer.
        engine::RefPtr<engine::Widget> held(model);
        const int at = list.GetIndex(model);
        // A template that is a direct item leaves through the list, so the list's own item
        // bookkeeping stays right; one nested deeper is detached from its parent instead.
        if (at >= 0) {
            list.RemoveItem(at);
        } else {
            model->RemoveFromParent(false);
        }
        list.SetItemModel(held);
    }
    // Has to come after the template is rescued, since emptying the list first would remove the
    // template along with the rows.
    list.RemoveAllItems();
}

// Clones the item model to the end and returns that new row. The list must have been given its
// template first, by ResetList or by the VIP page's own preparation.
engine::Widget& AppendRow(engine::ListView& list) {
    list.PushBackDefaultItem();
    return *list.GetItem(list.GetItemCount() - 1);
}

// Ties a slider to a scroll view one frame later, then runs the optional follow-up in that same
// step. The slider is looked up at once, so a layout without it fails during the refresh and not
// in the deferred step.
void BindSlider(engine::ScheduleHandle& handle, engine::Widget& root, engine::ScrollView* view, const char* sliderName,
                std::function<void()> after = {}) {
    auto* slider = engine::FindWidget<engine::Slider>(root, sliderName, "welfare page");
    // held: the centre may close before the next frame
    NextFrame(handle, [view = engine::RefPtr<engine::ScrollView>(view), slider = engine::RefPtr<engine::Slider>(slider),
                       after = std::move(after)] {
        if (gUtils != nullptr) gUtils->SetupScrollIndicator(view.Get(), slider.Get());
        // Runs even when gUtils is null, so a caller's scroll jump doesn't depend on the indicator
        // being set up.
        if (after) after();
    }, "welfare list indicator");
}

// Disabling touch is what stops a greyed button from acting: callers may bind a handler to it
// before or after this call, and the handler stays bound.
void Grey(engine::Button& btn, const std::string& title) {
    btn.SetTitleText(title);
    btn.SetTouchEnabled(false);
    btn.SetBright(false);
}

}  // namespace

// --- shared steps -------------------------------------------------------------------------------

std::vector<Value> Rows(std::string_view module, std::string_view published) {
    // A null reader or a ScriptError gives back what was collected so far, normally an empty
    // vector, so callers have to cope with no rows. The rows are copies, which lets pages keep
    // them without holding on to the table.
    std::vector<Value> rows;
    if (gConfigReader == nullptr) return rows;
    try {
        for (const auto& [key, row] : gConfigReader->GetTable(module, published).GetRows()) rows.push_back(row);
    } catch (const engine::ScriptError& e) {
        engine::LogError("[gWelfareCenterUI] {}", e.what());
    }
    return rows;
}

std::string ModuleText(std::string_view module, std::string_view name) {
    const Value* v = gConfigReader != nullptr ? gConfigReader->GetValue(module, name) : nullptr;
    // A value that exists but isn't a string also yields the empty text, because get<std::string>
    // would throw on a number or an array.
    return v != nullptr && v->is_string() ? v->get<std::string>() : std::string();
}

void NextFrame(engine::ScheduleHandle& handle, std::function<void()> fn, const char* name) {
    // One handle stands for one pending step. Refreshing twice within a frame therefore runs the
    // later step alone, with the earlier one unscheduled here.
    Cancel(handle);
    // The closure writes through this address when it fires, so the handle must outlive the
    // pending step. The pages ensure that by keeping it as a member and calling Cancel in their
    // destructors.
    engine::ScheduleHandle* slot = &handle;
    handle = screen_kit::FrameScheduler().ScheduleNextFrame([slot, fn = std::move(fn)] {
        *slot = engine::kNoSchedule;
        // The slot is cleared before this call, so fn may schedule a new step on the same handle
        // without its new value being overwritten afterwards.
        fn();
    }, name);
}

// Can be called repeatedly: the handle is reset after unscheduling, so a second call finds
// kNoSchedule and does nothing.
void Cancel(engine::ScheduleHandle& handle) {
    if (handle != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(handle);
    handle = engine::kNoSchedule;
}

// A reply whose code is absent or not convertible to a number is shown as code 0.
void ShowCodeText(const Value& reply) { screen_kit::ShowErrorBox(engine::AsInt(engine::GetOr(reply, "code", 0)).value_or(0)); }

engine::RefPtr<engine::EditBox> CreateEditBox(const char* placeholder, engine::Size size) {
    auto box = engine::MakeRef<engine::EditBox>(size, gImagesPath + "/common/pub_bg_window_inside.png", -1,
                                                engine::Rect{{16, 14}, {25, 21}});
    box->SetAnchorPoint({0, 0});
    box->SetMaxLength(15);
    box->SetFontName(gFontsPath + "/fzctjs.ttf");
    box->SetFontSize(25);
    box->SetFontColor({0, 0, 0});
    box->SetPlaceHolder(LanguageReader::GetString(placeholder));
    box->SetReturnTypeDone();
    return box;
}

// --- seven-day login and level gifts --------------------------------------------------------------

LadderPage::~LadderPage() { Cancel(step_); }

// One routine serves both ladders; byLevel_ picks the table, the title and the test for a reached
// row. It also works out how far to scroll, so the list opens near the player's current rung.
void LadderPage::Refresh(engine::Widget& root) {
    auto* list = Find<engine::ListView>(root, "lstvLogin");
    ResetList(*list, "panelCell");
    const std::vector<Value> rows = Rows(byLevel_ ? "huodong_djlb" : "huodong_7days");
    const UserInfo& u = Player();
    const auto n = static_cast<float>(rows.size());
    float percent = 100;
    bool positioned = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Value& row = rows[i];
        engine::Widget& item = AppendRow(*list);
        auto* title = Find<engine::Label>(item, "lblTitle");
        bool reached = false;
        if (byLevel_) {
            const std::int64_t level = engine::GetInt(row, "level", 0);
            title->SetText(std::to_string(level) + "级奖励", Value(true));
            reached = level <= u.level;
            // The first unreached level sets the scroll position, counted with that row included.
            // With 8 rows and the third one unreached, i is 2 and percent is 100 * 3 / 8 = 37.5.
            // If the player has reached them all, percent keeps its initial 100.
            if (!reached && !positioned) {
                positioned = true;
                percent = 100.0f * static_cast<float>(i + 1) / n;
            }
        } else {
            title->SetText(engine::GetString(row, "day", ""));
            // Rows are matched to login days by position and not by their day text: with curDays
            // at 3, indexes 0, 1 and 2 count as reached.
            reached = static_cast<std::int64_t>(i) < u.loginDays.curDays;
        }
        WelfareCenterUI::SetReward(*Find<engine::Widget>(item, "panelReward"), engine::GetOr(row, "reward", Value::array()));
        Find<engine::Widget>(item, "imgvReward")->SetVisible(reached);
    }
    if (!byLevel_) {
        // Three login days of seven give 100 * 3 / 7, about 42.9. The test for empty rows comes
        // first and prevents a division by zero; more login days than rows are held at 100.
        percent = rows.empty() || u.loginDays.curDays > static_cast<std::int64_t>(rows.size())
                      ? 100.0f
                      : 100.0f * static_cast<float>(u.loginDays.curDays) / n;
    }
    scrollPercent_ = percent;
    // The jump is passed as the follow-up so that it happens next frame, after the indicator is
    // set up. The closure holds its own reference to the list, which may have left the screen by
    // then.
    BindSlider(step_, root, list, "slider",
               [list = engine::RefPtr<engine::ListView>(list), percent] { list->JumpToPercentVertical(percent); });
}

// --- month card and growth plan ----------------------------------------------------------------------

void MonthCardPage::Refresh(engine::Widget& root) {
    screen_kit::OnTouchEnded(Find<engine::Button>(root, "btnBuy"), [] { WelfareCenterUI::GoToPayAndCloseMe(); });
    Find<engine::Label>(root, "lblRemainTime")->SetText(std::to_string(Player().monthCardRemainDay) + "天", Value(true));
}

GrowPlanPage::~GrowPlanPage() {
    if (gEvent != nullptr) gEvent->Remove(kXingZuanResp, this, &GrowPlanPage::HandleXingZuanBuy);
}

// The first row of the table carries the terms for the whole plan: content1 holds the price and
// title, content2 the level limit and notice. The content3 of each row, the first included,
// describes one step of the plan as a level and a text.
void GrowPlanPage::Refresh(engine::Widget& root) {
    const std::vector<Value> rows = Rows("huodong_czjh");
    const Value first = rows.empty() ? Value::object() : rows.front();
    const Value terms = engine::GetOr(first, "content1", Value::array());
    const Value limit = engine::GetOr(first, "content2", Value::array());
    // A missing or malformed cell gives 0 here, and the same holds for the join limit below, so a
    // broken table doesn't throw while the page is drawn.
    const std::int64_t price = terms.is_array() && !terms.empty() ? engine::AsInt(terms[0]).value_or(0) : 0;
    const std::int64_t joinLimit = limit.is_array() && !limit.empty() ? engine::AsInt(limit[0]).value_or(0) : 0;
    Find<engine::Label>(root, "lblTitle")->SetText(terms.is_array() && terms.size() > 1 ? user_forms::AsText(terms[1]) : "");
    Find<engine::Label>(root, "lblNotice")->SetText(limit.is_array() && limit.size() > 1 ? user_forms::AsText(limit[1]) : "");
    auto* list = Find<engine::ListView>(root, "lstvStruct");
    ResetList(*list, "child_1");
    const UserInfo& u = Player();
    for (const Value& row : rows) {
        const Value step = engine::GetOr(row, "content3", Value::array());
        const std::int64_t level = step.is_array() && !step.empty() ? engine::AsInt(step[0]).value_or(0) : 0;
        engine::Widget& item = AppendRow(*list);
        auto* text = Find<engine::Label>(item, "lblStruct");
        text->SetText(step.is_array() && step.size() > 1 ? user_forms::AsText(step[1]) : "");
        const bool reached = u.level >= level;
        Find<engine::Widget>(item, "lblLackLevel")->SetVisible(!reached);
        Find<engine::Widget>(item, "panelIsGet")->SetVisible(reached);
        text->SetColor(reached ? engine::Color3{67, 35, 28} : engine::Color3{255, 236, 139});
        // the light highlight on the light row reads only with a dark rim
        if (!reached) text->EnableOutline({67, 35, 28, 255}, 2);
        if (reached) {
            // Reached steps show one of two pictures, depending on whether the player joined the
            // plan. The picture sits in panelIsGet's state of the row, so unreached rows keep the
            // template's image untouched.
            Find<engine::ImageView>(item, "imgvAlreadyGet")
                ->LoadTexture(u.isJoinGrowPlan == 0 ? gImagesPath + "/welfare/not_participate.png"
                                                    : gImagesPath + "/library/library_word_award.png");
        }
    }
    auto* join = Find<engine::Button>(root, "btnJoinPlan");
    screen_kit::OnTouchEnded(join, [this, price, joinLimit] {
        // The level is read when the button is touched, not when the page was filled, so levelling
        // up while the page is open counts. Price and limit are the values captured at the
        // refresh.
        if (Player().level > joinLimit) {
            screen_kit::ShowBox("超过20级无法再参与活动");
            return;
        }
        screen_kit::AskSure("你确认要花费1000星钻参与成长计划吗?", [this, price] {
            // Registered after the player confirms and before the request goes out, so cancelling
            // the question leaves no handler behind and the answer can't arrive unheard.
            gEvent->Reg(kXingZuanResp, this, &GrowPlanPage::HandleXingZuanBuy, "HandleXingZuanBuy");
            if (gNetReq != nullptr) {
                gNetReq->XingZuanBuyReq({{"recharge_type", kGrowPlanType}, {"Order_Count", price}}, this);
            }
        });
    });
    // Comes after the binding above, so a player who has joined still has a handler on the button
    // but can't trigger it.
    if (u.isJoinGrowPlan > 0) Grey(*join, "已参加");
}

void GrowPlanPage::HandleXingZuanBuy(const EventArg& arg) {
    // the ranked tab buys with the same reply: only the answer to our purchase counts
    if (!gRequestOwners().IsOwnReply(kXingZuanResp, this)) return;
    // Listening ends on the first answer of our own, refusal or success; another attempt registers
    // again from the confirmation.
    gEvent->Remove(kXingZuanResp, this, &GrowPlanPage::HandleXingZuanBuy);
    if (engine::GetBool(arg.Data(), "result") != true) {
        ShowCodeText(arg.Data());
        return;
    }
    screen_kit::ShowBox("购买成功");
}

// --- VIP ---------------------------------------------------------------------------------------

VipPage::~VipPage() { Cancel(step_); }

// Draws one VIP level's page, or the player's own level when no page is given. The header and
// progress bar describe the player, while the arrows, daily reward and privilege list describe the
// page being viewed.
void VipPage::refreshVIP(engine::Widget& root, std::optional<int> page) {
    const UserInfo& u = Player();
    // The clamp gives a player at VIP 0 page 1 and keeps the page within 1 to 10, so page_ always
    // names a displayable level.
    const int p = std::clamp(page.value_or(static_cast<int>(u.vip)), 1, kVipLevels);
    page_ = p;
    const std::vector<Value> rows = Rows("VIP_config");
    // Finds a row by its id, so the table's order doesn't matter. A level without a row gives an
    // empty object, which the reads below turn into price 0 and empty reward and privilege lists.
    const auto rowOf = [&rows](std::int64_t level) -> Value {
        for (const Value& r : rows) {
            if (engine::GetInt(r, "id", 0) == level) return r;
        }
        return Value::object();
    };
    const Value row = rowOf(p);
    auto* levelDigit = Find<engine::Widget>(root, "lblVIPLevel");
    if (u.vip <= 0) {
        Find<engine::ImageView>(root, "imgvVIP")->LoadTexture(gImagesPath + "/welfare/welfare_vip_grey.png");
        levelDigit->SetVisible(false);
    } else {
        Find<engine::ImageView>(root, "imgvVIP")->LoadTexture(gImagesPath + "/welfare/welfare_vip.png");
        levelDigit->SetVisible(true);
        Find<engine::AtlasLabel>(root, "lblVIPLevel")->SetStringValue(std::to_string(u.vip));
    }
    auto* bar = Find<engine::LoadingBar>(root, "barExp");
    // At the top level there is no next price to measure against, so the label shows a dash and
    // the bar stays empty.
    if (u.vip >= kVipLevels) {
        Find<engine::Label>(root, "lblExp")->SetText(std::to_string(u.totalPay) + "/-");
        bar->SetPercent(0);
    } else {
        const std::int64_t next = engine::GetInt(rowOf(u.vip + 1), "price", 0);
        Find<engine::Label>(root, "lblExp")->SetText(std::to_string(u.totalPay) + "/" + std::to_string(next));
        // A total of 150 against a next price of 600 gives 25 percent. A missing or zero price
        // gives 0 instead of dividing by zero, and the clamp holds totals above the price at 100.
        const double rate = next > 0 ? 100.0 * static_cast<double>(u.totalPay) / static_cast<double>(next) : 0.0;
        bar->SetPercent(static_cast<float>(std::clamp(rate, 0.0, 100.0)));
    }
    Find<engine::AtlasLabel>(root, "lblNextVIPLevel")->SetStringValue(std::to_string(p + 1));
    Find<engine::AtlasLabel>(root, "lblCurrentVIPLevel")->SetStringValue(std::to_string(p));
    Find<engine::AtlasLabel>(root, "lblLastVIPLevel")->SetStringValue(std::to_string(p - 1));
    Find<engine::AtlasLabel>(root, "lblVIPLevel_2")->SetStringValue(std::to_string(p));
    Find<engine::Widget>(root, "Panel_142_0")->SetVisible(p != 1);
    Find<engine::Widget>(root, "Panel_142_2")->SetVisible(p != kVipLevels);
    // A plain pointer is enough here: the two arrow buttons are found under this root, so they are
    // touched while it still exists.
    engine::Widget* at = &root;
    screen_kit::OnTouchEnded(Find<engine::Button>(root, "btnLeft"), [this, at, p] {
        // Each turn of the page runs the whole refresh and rebinds both arrows with the new p, so
        // the captured number matches the page on screen. The bounds are tested again here besides
        // hiding the panels above.
        if (p > 1) refreshVIP(*at, p - 1);
    });
    screen_kit::OnTouchEnded(Find<engine::Button>(root, "btnRight"), [this, at, p] {
        if (p < kVipLevels) refreshVIP(*at, p + 1);
    });
    screen_kit::OnTouchEnded(Find<engine::Button>(root, "btnGoToPay"), [] { WelfareCenterUI::GoToPayAndCloseMe(); });
    WelfareCenterUI::SetReward(*Find<engine::Widget>(root, "panelDailyReward"), engine::GetOr(row, "firstReward", Value::array()));
    auto* list = Find<engine::ListView>(root, "ListView");
    // No model yet means this is the first fill of an opening, which is also when the host's
    // firstOpenVip flag is raised. Turning pages later skips this block.
    if (list->GetItemModel() == nullptr) {
        engine::Widget* model = list->FindDescendant("panelLabelCell");
        if (model == nullptr) throw engine::ScriptError("welfare VIP page: no panelLabelCell");
        engine::RefPtr<engine::Widget> held(model);
        list->RemoveItem(list->GetIndex(model));
        list->SetItemModel(held);
        host_.firstOpenVip = true;
    }
    // Item 0 is kept, so it stays above the privileges and ResetList can't be used here. Going
    // from the end downwards keeps the remaining indexes valid while items are removed.
    for (int i = list->GetItemCount() - 1; i >= 1; --i) list->RemoveItem(i);
    const Value privileges = engine::GetOr(row, "previlege", Value::array());
    int i = 0;
    for (const Value& entry : privileges.is_array() ? privileges : Value::array()) {
        // Counted before the entry is read, so a malformed entry still takes a number and appears
        // with blank text.
        ++i;
        engine::Widget& item = AppendRow(*list);
        const std::string text = entry.is_array() && !entry.empty() ? user_forms::AsText(entry[0]) : "";
        const std::string second = entry.is_array() && entry.size() > 1 ? user_forms::AsText(entry[1]) : "";
        Find<engine::Label>(item, "lblLeft")->SetText(std::to_string(i) + "、" + text);
        Find<engine::Label>(item, "lblRight")->SetText(" " + second);
    }
    BindSlider(step_, root, list, "slider");
}

// --- gift code and friend invitation --------------------------------------------------------------

CdkPage::~CdkPage() {
    Cancel(step_);
    if (gEvent != nullptr) gEvent->Remove(kCdkeyResp, this, &CdkPage::CDKEYRewardResp);
}

void CdkPage::Refresh(engine::Widget& root) {
    // The box is created a frame later, and the closure holds a reference to the root so the panel
    // can still be searched if the tab has gone. The page itself is captured plainly and relies on
    // the destructor's Cancel.
    NextFrame(step_, [this, at = engine::RefPtr<engine::Widget>(&root)] {
        auto* panel = Find<engine::Widget>(*at, "editBox");
        // Clears the box of an earlier refresh, which would otherwise stay beneath the new one.
        panel->RemoveAllChildren(true);
        box_ = CreateEditBox("请输入激活码", {245, 47});
        panel->AddChild(box_);
    }, "welfare gift code box");
    screen_kit::OnTouchEnded(Find<engine::Button>(root, "btnGetReward"), [this] {
        screen_kit::PlaySound(SoundMgr::EFFECT_CONFIRM);
        // box_ is null until the deferred step has run; a touch before that is treated like an
        // empty field and prompts for a code.
        const std::string code = box_ ? box_->GetText() : std::string();
        if (code.empty()) {
            screen_kit::ShowBox("请输入激活码");
            return;
        }
        gEvent->Reg(kCdkeyResp, this, &CdkPage::CDKEYRewardResp, "CDKEYRewardResp");
        // sent as typed; the request's JSON body escapes it and nothing logs it
        if (gNetReq != nullptr) gNetReq->CDKEYRewardReq(code);
        box_->SetText("");
    });
}

void CdkPage::CDKEYRewardResp(const EventArg& arg) {
    // Removed before the result is looked at, so one submission handles one answer whether the
    // code is accepted or refused.
    gEvent->Remove(kCdkeyResp, this, &CdkPage::CDKEYRewardResp);
    const Value& reply = arg.Data();
    if (engine::GetBool(reply, "result") != true) {
        ShowCodeText(reply);
        return;
    }
    if (gUIMgr != nullptr) {
        gUIMgr->ShowCommonBox(SHOW_CDKEY_REWARD, Value{{"title", "兑换奖励"}, {"data", engine::GetOr(reply, "data", Value::array())}});
    }
}

FriendInvitePage::~FriendInvitePage() {
    Cancel(step_);
    popup_.Close();
}

void FriendInvitePage::Refresh(engine::Widget& root) {
    const InviteReward& invite = Player().inviteReward;
    Find<engine::Label>(root, "lblIdNumber")->SetText(invite.myCDK);
    auto* btn = Find<engine::Button>(root, "btnFriendInvit");
    // Both an empty text and "0" count as not having used a friend's code, and then the input is
    // offered. Otherwise the button is hidden and the used code is displayed.
    if (invite.usedCDK.empty() || invite.usedCDK == "0") {
        NextFrame(step_, [this, at = engine::RefPtr<engine::Widget>(&root)] {
            auto* panel = Find<engine::Widget>(*at, "panelEditBox");
            panel->RemoveAllChildren(true);
            FriendEditBox = CreateEditBox("请输入好友ID", {242, 45});
            panel->AddChild(FriendEditBox);
        }, "welfare friend code box");
        // The box is fetched when the button is touched, since at binding time the deferred step
        // hasn't created it yet.
        screen_kit::OnTouchEnded(btn, [this] { friend_invite::LookUp(FriendEditBox.Get(), friendCode); });
    } else {
        btn->SetVisible(false);
        Find<engine::Widget>(root, "panelIsInvited")->SetVisible(true);
        Find<engine::ImageView>(root, "imgvFrindID")->LoadTexture(gImagesPath + "/activity/friend_id.png");
        Find<engine::Label>(root, "lblFriendID")->SetText(invite.usedCDK);
    }
    const std::vector<Value> tiers = Rows("huodong_hyyq");
    // The layout is addressed as panel_1 to panel_3, so a fourth tier in the table is ignored and
    // a shorter table leaves the remaining panels as they were.
    for (std::size_t i = 0; i < tiers.size() && i < 3; ++i) {
        auto* panel = Find<engine::Widget>(root, "panel_" + std::to_string(i + 1));
        Find<engine::Label>(*panel, "lblLevel")->SetText("Lv." + user_forms::AsText(engine::GetOr(tiers[i], "level", Value(""))));
        WelfareCenterUI::SetRewardWithOutAuto(*Find<engine::Widget>(*panel, "panelReward"),
                                              engine::GetOr(tiers[i], "reward", Value::array()), false);
    }
}

void FriendInvitePage::OnUserFind(const Value& found) { popup_.Open(found, friendCode); }

void FriendInvitePage::OnFriendInvite(const Value& reply) {
    if (engine::GetBool(reply, "result") != true) {
        ShowCodeText(reply);
        return;
    }
    // Sent before the page is looked up, so the accepted invitation is reported even if the centre
    // has been closed meanwhile.
    if (gEvent != nullptr) gEvent->Send(gEventId.E_ANALYSE_CUSTOM_EVENT, Value{{"eventId", kInviteEvent}});
    screen_kit::ShowBox("受邀成功！快达到指定等级领取奖励吧~");
    // The reply can arrive after the page is gone, so the root is asked for anew and not
    // remembered from the refresh.
    engine::Widget* root = gWelfareCenterUI().RootOf(welfare::FRIEND_INVITE_VIEW);
    if (root == nullptr) return;
    Find<engine::Button>(*root, "btnFriendInvit")->SetTouchEnabled(false);
    if (FriendEditBox) FriendEditBox->SetVisible(false);
    Refresh(*root);
}

// --- first and total recharge ------------------------------------------------------------------------

void FirstPayPage::Refresh(engine::Widget& root) {
    const std::vector<Value> rows = Rows("huodong_scjl");
    // The reward slots are searched from the page root itself, as this page shows a single reward;
    // an empty table shows none.
    WelfareCenterUI::SetRewardWithOutAuto(root, rows.empty() ? Value::array() : engine::GetOr(rows.front(), "reward", Value::array()), true);
    auto* btn = Find<engine::Button>(root, "btnGoToPay");
    screen_kit::OnTouchEnded(btn, [] { WelfareCenterUI::GoToPayAndCloseMe(); });
    if (Player().totalPay > 0) Grey(*btn, "已参加");
}

TotalPayPage::~TotalPayPage() {
    Cancel(step_);
    if (gEvent != nullptr) gEvent->Remove(kWelfareResp, this, &TotalPayPage::HandleTotalPayResp);
}

std::string TotalPayPage::WindowText(std::int64_t st, std::int64_t et) {
    // tm_mon counts from 0, hence the added 1: tm_mon 4 with tm_mday 9 reads "5月9日". The year is
    // left out of the text.
    const auto monthDay = [](std::int64_t seconds) {
        const std::time_t t = static_cast<std::time_t>(seconds);
        std::tm local{};
        localtime_r(&t, &local);
        return std::to_string(local.tm_mon + 1) + "月" + std::to_string(local.tm_mday) + "日";
    };
    return monthDay(st) + " ~ " + monthDay(et);
}

void TotalPayPage::Refresh(engine::Widget& root) {
    auto* list = Find<engine::ListView>(root, "ListView");
    ResetList(*list, "panelCell");
    const UserInfo& u = Player();
    // Element 0 is the amount paid, and element i + 1 is the claim state of row i. An empty
    // vector, as before any data has come, counts as nothing paid.
    const std::int64_t paid = u.activeTotalPay.empty() ? 0 : u.activeTotalPay.front();
    const std::vector<Value> rows = Rows("huodong_ljcz");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Value& row = rows[i];
        engine::Widget& item = AppendRow(*list);
        const std::int64_t need = engine::GetInt(row, "payCount", 0);
        Find<engine::Label>(item, "lblTitle")->SetText("累积充值" + std::to_string(need) + "星钻", Value(true));
        WelfareCenterUI::SetRewardWithOutAuto(*Find<engine::Widget>(item, "panelReward"),
                                              engine::GetOr(row, "reward", Value::array()), true);
        auto* btn = Find<engine::Button>(item, "btnBuy");
        // With {500, 1, 0} and needs of 100, 300 and 1000, the first row is claimed, the second
        // can be claimed and the third is not reached. A state missing from the vector reads as 0,
        // so a paid row without one can be claimed.
        const std::int64_t state = i + 1 < u.activeTotalPay.size() ? u.activeTotalPay[i + 1] : 0;
        if (paid >= need && state == 0) {
            btn->SetTitleText("领取奖励");
            btn->SetTouchEnabled(true);
            btn->SetBright(true);
        } else {
            Grey(*btn, paid >= need ? "已领取" : "未达成");
        }
        const int step = static_cast<int>(i) + 1;
        screen_kit::OnTouchEnded(btn, [this, step] { Claim(step); });
    }
    const Value& window = u.welfareActiveData.totalPay;
    // Both ends must be present for the period to be shown; with either missing the label is
    // blank.
    const auto st = engine::GetInt(window, "st");
    const auto et = engine::GetInt(window, "et");
    Find<engine::Label>(root, "lblActiveTime")->SetText(st && et ? WindowText(*st, *et) : std::string());
    Find<engine::Label>(root, "lblCurrentPay")->SetText(std::to_string(paid));
    BindSlider(step_, root, list, "slider");
}

// Steps count from 1, and the reward type sent is 10000 plus the step, so the third row sends
// 10003. The table is read again here and the step checked against it before it is used as an
// index.
void TotalPayPage::Claim(int step) {
    screen_kit::PlaySound(SoundMgr::EFFECT_CLICK);
    const std::vector<Value> rows = Rows("huodong_ljcz");
    if (step < 1 || step > static_cast<int>(rows.size())) return;
    gEvent->Reg(kWelfareResp, this, &TotalPayPage::HandleTotalPayResp, "HandleTotalPayResp");
    // The reward is remembered from the design table, because the handler shows these goods on
    // success and reads none from the reply.
    pending_ = engine::GetOr(rows[static_cast<std::size_t>(step - 1)], "reward", Value::array());
    if (gNetReq != nullptr) gNetReq->WelfareGetRewardReq({{"key", "Accumulative_Recharge"}, {"rewardType", 10000 + step}}, this);
}

void TotalPayPage::HandleTotalPayResp(const EventArg& arg) {
    // every claimant hears each 2007: only the answer to our own claim counts
    if (!gRequestOwners().IsOwnReply(kWelfareResp, this)) return;
    gEvent->Remove(kWelfareResp, this, &TotalPayPage::HandleTotalPayResp);
    if (engine::GetBool(arg.Data(), "result") != true) {
        screen_kit::ShowBox("有问题");
        return;
    }
    if (pending_.is_null() || gUIMgr == nullptr) return;
    // A separate copy is handed over, since the callback below resets pending_ and must not empty
    // the goods being shown.
    const Value goods = pending_;
    gUIMgr->RisingGetGoods(goods, [this] {
        pending_ = Value();
        if (engine::Widget* root = gWelfareCenterUI().RootOf(welfare::TOTAL_PAY_VIEW)) Refresh(*root);
    });
}

}  // namespace welfare_ui
