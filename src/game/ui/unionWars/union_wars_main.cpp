/*
 * Runs the guild-war city map: a countdown to the next phase, a status picture, the holder of each
 * city and a window for applying to attack one. GetData checks and stores the server's data in
 * `nData`, and InitUi redraws the map from it. When the countdown runs out, Tick asks for fresh
 * city data, whose reply goes through GetData and starts the next countdown. A tap on a city asks
 * for its application count and opens the window when the reply comes; Apply sends the application
 * for the selected city.
 */
#include "game/ui/unionWars/union_wars_main.h"
#include "game/ui/screen_kit.h"

#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/layout_reader.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/unionWars/union_wars_data.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
constexpr int kOfficerLimitPost = 3;

std::string GuildImage(const std::string& name) { return gImagesPath + "/guild/" + name; }

// Absent times read as 0, so with no city data PhaseAt returns 0 and no countdown starts.
std::int64_t Num(const Value& obj, const char* key) { return user_forms::ReadNumber(engine::GetOr(obj, key)).value_or(0); }

// The phase times are compared with server time; the local clock serves only when there is no data
// manager.
std::int64_t Now() { return gDataMgr != nullptr ? gDataMgr->GetServerTime() : engine::Now(); }

}  // namespace

UnionWarsMain& gUnionWarsMain() { return ModuleRegistry::Get<UnionWarsMain>(); }

const LayoutLookups& UnionWarsMain::Layout() {
    static const LayoutLookups kLayout{"UnionWarsMain", kLayoutFile, {
        {"mainBlackImage1", "ImageView"}, {"mainBlackImage1/city_1", "Panel"}, {"mainBlackImage1/city_8", "Panel"},
        {"city_1/cityImage", "ImageView"}, {"city_1/cityImage/RedImage", "ImageView"}, {"city_1/nameImage", "ImageView"},
        {"city_1/nameImage/nameLabel", "Label"}, {"city_8/nameImage/nameLabel", "Label"},
        {"countDownPanel", "Panel"}, {"countDownPanel/titleLabel", "Label"}, {"countDownPanel/countTimeLabel", "Label"},
        {"blackPanel", "Panel"}, {"statusImage", "ImageView"}, {"returnButton", "Button"},
        {"cityInforPanel", "Panel"}, {"cityInforPanel/CityImage", "ImageView"}, {"cityInforPanel/cityNameLabel", "Label"},
        {"cityInforPanel/occupiedNameLab", "Label"}, {"cityInforPanel/canFightNumberLab", "Label"},
        {"cityInforPanel/canApplicationLab", "Label"}, {"cityInforPanel/rewardLab", "Label"},
        {"cityInforPanel/funcButton", "Button"},
    }};
    return kLayout;
}

// Each limit belongs to the phase it ends. With limits 100, 200 and 300, the time 100 gives phase
// 1, 101 gives 2, 300 gives 3 and 301 gives 0. The tests rely on the limits being in rising order.
int UnionWarsMain::PhaseAt(std::int64_t now, std::int64_t apply, std::int64_t fight, std::int64_t over) {
    if (now <= apply) return 1;
    if (now <= fight) return 2;
    if (now <= over) return 3;
    return 0;
}

// Orange stands for the time between apply and fight, red for the time between fight and over.
// Both ends are excluded, so a time exactly on a limit gets yellow, as do the times before and
// after.
const char* UnionWarsMain::StatusImageAt(std::int64_t now, std::int64_t apply, std::int64_t fight, std::int64_t over) {
    if (apply < now && now < fight) return "guild_word_orange.png";
    if (fight < now && now < over) return "guild_word_red.png";
    return "guild_word_yellow.png";
}

// Cuts the name to its first UTF-8 character, for the small label on the map.
std::string UnionWarsMain::CheakCityName(const std::string& name) {
    if (name.empty()) return {};
    const auto lead = static_cast<unsigned char>(name[0]);
    // The lead byte tells how many bytes the character takes: 北 starts with 0xE5, which is at
    // least 0xE0 and below 0xF0, so three bytes are kept. A stray continuation byte counts as one.
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A name cut off in the middle of a character gives fewer bytes than its lead byte promises,
    // hence the limit.
    return name.substr(0, std::min(len, name.size()));
}

// A module not built (never opened, or closed) has no widgets: asking for one is a caller's
// error, reported rather than read through an empty root.
engine::Widget& UnionWarsMain::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("UnionWarsMain: '" + path + "' asked while the module is not built");
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

engine::Widget* UnionWarsMain::GetRoot() {
    Init();
    return root.Get();
}

void UnionWarsMain::Init() {
    if (!root) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("UnionWarsMain: unionWarsMain.json did not load");
    }
    InitTouchEvent();
    InitAllCityPos();
}

// City data whose times are no numbers, or whose cities are no table, is not taken: the map is
// laid out again from what it held.
void UnionWarsMain::GetData(const Value& data) {
    // Holds the first problem found; later tests are skipped once it is set, so the log names one
    // cause. Absent keys are no problem, only present ones of the wrong kind.
    std::string bad;
    if (!data.is_null() && !data.is_object()) bad = "the data is not an object";
    for (const char* key : {"cutdownApply", "cutdownFight", "overFight", "MyUnion_level"}) {
        const Value* v = engine::Find(data, key);
        if (bad.empty() && v != nullptr && !user_forms::ReadNumber(*v)) bad = std::string("'") + key + "' is not a number";
    }
    const Value* cities = engine::Find(data, "City");
    if (bad.empty() && cities != nullptr && !cities->is_object()) bad = "'City' is not a table";
    const Value* attacked = engine::Find(data, "attCityId");
    if (bad.empty() && attacked != nullptr && !attacked->is_array()) bad = "'attCityId' is not a list";
    if (!bad.empty()) engine::LogWarn("[gUnionWarsMain] city data not taken: {}", bad);
    else if (!data.is_null()) nData = data;
    // Runs whether or not the data was taken, so the countdown and the marks are rebuilt in either
    // case.
    InitUi();
}

void UnionWarsMain::CloseUi() {
    // This has to come while `root` still exists, because W throws without it.
    if (root) ShowCityInforOfSelectCity(false);
    selectIndex = 0;
    // The scheduled function holds `this` and would go on ticking after the close if it were not
    // removed.
    StopCountdown();
    if (root) root->RemoveFromParent(true);
    root.Reset();
    nData = Value::object();
    currApplyCount = 0;
}

void UnionWarsMain::InitUi() {
    if (!root) return;
    // RefreshCountdownTime overwrites `TimerFunc`, so an older timer must be stopped first;
    // otherwise it would keep running with no handle left to stop it.
    StopCountdown();
    RefreshCountdownTime();
    setStatusUi();
    InitAllCity();
}

void UnionWarsMain::InitTouchEvent() {
    screen_kit::OnTouchEnded(&W("returnButton"), [](engine::Widget*) {
        if (gUIMgr != nullptr) gUIMgr->CloseUnionWars();
    });
    screen_kit::OnTouchEnded(&W("cityInforPanel/funcButton"), [this](engine::Widget*) { Apply(); });
    // A tap on the window itself closes it, while its button has its own handler.
    screen_kit::OnTouchEnded(&W("cityInforPanel"), [this](engine::Widget*) { ShowCityInforOfSelectCity(false); });
}

void UnionWarsMain::InitAllCityPos() {
    const engine::Size screen = engine::Director::Get().LogicalSize();
    const float sx = screen.width / kDesignWidth;
    const float sy = screen.height / kDesignHeight;
    for (int id = 1; id <= kCities; ++id) {
        engine::Widget& city = W("mainBlackImage1/city_" + std::to_string(id));
        const engine::Vec2 p = city.GetPosition();
        city.SetPosition({p.x * sx, p.y * sy});
    }
}

void UnionWarsMain::StopCountdown() {
    if (TimerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(TimerFunc);
    // Resetting the handle makes a second call do nothing, so callers need not know whether a
    // timer is running.
    TimerFunc = engine::kNoSchedule;
}

void UnionWarsMain::RefreshCountdownTime() {
    static const char* const kTitles[] = {"", "准备倒计时", "战斗开始倒计时", "战斗结束倒计时"};
    W("countDownPanel/titleLabel").SetVisible(true);
    const std::int64_t now = Now();
    const std::int64_t a = Num(nData, "cutdownApply"), f = Num(nData, "cutdownFight"), o = Num(nData, "overFight");
    const int phase = PhaseAt(now, a, f, o);
    if (phase == 0) return;  // past the fight's end: nothing to count until the map is asked again
    const std::int64_t target = phase == 1 ? a : phase == 2 ? f : o;
    // The extra second carries the countdown past the limit, which PhaseAt still counts to the old
    // phase. With now 100 and target 110 it starts at 11 and reaches 0 about 11 seconds later, at
    // 111, when the next phase holds.
    cutdowntime = target - now + 1;
    const int weekday = engine::BreakDownLocal(engine::Now()).weekday;
    const std::string day = weekday >= 5 ? "周日" : "周四";
    W("blackPanel").SetLocalZOrder(phase == 2 ? 0 : 2);
    auto& title = dynamic_cast<engine::Label&>(W("countDownPanel/titleLabel"));
    // For a weekday below 5, round 2 and phase 1 the title reads 周四第2回合准备倒计时.
    title.SetText(day + "第" + user_forms::AsText(engine::GetOr(nData, "round", "")) + "回合" + kTitles[phase], Value(true));
    TimerFunc = screen_kit::FrameScheduler().Schedule([this](float) { Tick(); }, 1.0f, false, "guild-war countdown");
}

void UnionWarsMain::Tick() {
    if (!root) return;
    // The count drops before it is shown, so a start value of 11 first appears as 10.
    --cutdowntime;
    dynamic_cast<engine::Label&>(W("countDownPanel/countTimeLabel"))
        .SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(std::max<std::int64_t>(cutdowntime, 0))));
    if (cutdowntime > 0) return;
    // Stopping first means one request is sent, not another each second until the reply arrives.
    StopCountdown();
    // The callback is set before the request so that the reply finds it. It takes `data` out of
    // the reply itself, and the InitUi call at the end of GetData starts the next timer.
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_ALLCITYINFO_RESP,
                                          [this](const Value& reply) { GetData(engine::GetOr(reply, "data")); });
    if (gNetReq != nullptr) gNetReq->GetUnionWarsAllCityInfoReq();
}

void UnionWarsMain::setStatusUi() {
    const std::int64_t a = Num(nData, "cutdownApply"), f = Num(nData, "cutdownFight"), o = Num(nData, "overFight");
    dynamic_cast<engine::ImageView&>(W("statusImage")).LoadTexture(GuildImage(StatusImageAt(Now(), a, f, o)));
}

// The `City` table is keyed by the id as text, so city 3 is looked up under "3". An empty result
// means that no holder is known.
std::string UnionWarsMain::HolderOf(int cityId) const {
    const Value cities = engine::GetOr(nData, "City", Value::object());
    return user_forms::AsText(engine::GetOr(cities, std::to_string(cityId), ""));
}

void UnionWarsMain::InitAllCity() {
    for (int id = 1; id <= kCities; ++id) {
        const std::string city = "mainBlackImage1/city_" + std::to_string(id);
        const std::string holder = HolderOf(id);
        if (!holder.empty()) dynamic_cast<engine::Label&>(W(city + "/nameImage/nameLabel")).SetTextDirect(CheakCityName(holder));
        // Each mark is cleared before the attacked list is read, so a city that has left the list
        // loses its mark.
        engine::Widget& mark = W(city + "/cityImage/RedImage");
        mark.RemoveAllNodes();
        mark.SetVisible(false);
        W(city).SetTouchEnabled(true);
        screen_kit::OnTouchEnded(&W(city), [this, id](engine::Widget*) { TapCity(id); });
    }
    const Value attacked = engine::GetOr(nData, "attCityId", Value::array());
    if (attacked.is_array()) {
        for (const Value& id : attacked) {
            const auto n = user_forms::ReadNumber(id);
            // Ids come from the server, and only 1 to `kCities` have a widget on the map.
            if (n && *n >= 1 && *n <= kCities) MarkCity(static_cast<int>(*n));
        }
    }
}

// Serves both the full redraw and a successful application; marking a city twice leaves one mark.
void UnionWarsMain::MarkCity(int cityId) {
    auto& mark = dynamic_cast<engine::ImageView&>(W("mainBlackImage1/city_" + std::to_string(cityId) + "/cityImage/RedImage"));
    mark.RemoveAllNodes();
    mark.SetVisible(true);
    mark.LoadTexture(GuildImage("guild_point.png"));
}

void UnionWarsMain::TapCity(int cityId) {
    // ShowCityInforOfSelectCity picks its configuration row by this index, so it is set before the
    // reply can open the window.
    selectIndex = cityId;
    engine::Widget& image = W("mainBlackImage1/city_" + std::to_string(cityId) + "/cityImage");
    // The picture swells to 1.25 and returns to 1 within a tenth of a second, as an answer to the
    // tap while the reply is awaited.
    image.RunAction(engine::MakeRef<engine::Sequence>(engine::MakeRef<engine::ScaleTo>(0.05f, 1.25f),
                                                      engine::MakeRef<engine::ScaleTo>(0.05f, 1.0f)));
    const std::string holder = HolderOf(cityId);
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_CITYINFO_BYCITYID_RESP, [this, cityId, holder](const Value& data) {
        // The map may have been closed while the request was under way, and W would then throw.
        if (!root) return;
        const Value* row = UnionWarsCity(Value(cityId));
        limitCount = row != nullptr ? engine::GetInt(*row, "applyLimit", kDefaultLimit) : kDefaultLimit;
        const std::int64_t count = user_forms::ReadNumber(data).value_or(0);
        // A count outside the range is shown as full: with a limit of 5, both 7 and -1 become 5,
        // while 3 stays 3.
        currApplyCount = count > limitCount || count < 0 ? limitCount : count;
        ShowCityInforOfSelectCity(true, holder);
    });
    if (gNetReq != nullptr) gNetReq->GetUnionWarOneCityInfoReq(Value(cityId));
}

// Hiding needs no holder and stops after the four panel settings; showing goes on to fill the
// labels from the selected city's row.
void UnionWarsMain::ShowCityInforOfSelectCity(bool show, const std::string& holder) {
    engine::Widget& panel = W("cityInforPanel");
    panel.SetVisible(show);
    panel.SetTouchEnabled(show);
    panel.SetEnabled(show);  // the layout leaves the window disabled until it shows
    panel.SetLocalZOrder(show ? 2 : 0);
    if (!show) return;
    const Value* row = UnionWarsCity(Value(selectIndex));
    if (row == nullptr) return;
    auto label = [&](const char* name) -> engine::Label& { return dynamic_cast<engine::Label&>(W(std::string("cityInforPanel/") + name)); };
    dynamic_cast<engine::ImageView&>(W("cityInforPanel/CityImage")).LoadTexture(GuildImage(engine::GetString(*row, "cityIcon", "") + ".png"));
    label("cityNameLabel").SetTextDirect(engine::GetString(*row, "city", ""));
    // A city without a holder is shown as held by the NPC army.
    label("occupiedNameLab").SetTextDirect(holder.empty() ? "NPC军团" : holder);
    label("canFightNumberLab").SetTextDirect(std::to_string(engine::GetInt(*row, "memberLimit", 0)));
    label("canApplicationLab").SetTextDirect(std::to_string(currApplyCount) + "/" + std::to_string(engine::GetInt(*row, "applyLimit", 0)));
    label("rewardLab").SetText(std::to_string(engine::GetInt(*row, "occupation", 0)) + "功勋", Value(true));
    auto& button = dynamic_cast<engine::Button&>(W("cityInforPanel/funcButton"));
    // Any post other than 3 may apply, and an absent post reads as 0 and so counts as allowed. The
    // button also stays hidden on a city the player's own guild holds.
    const bool officer = Num(nData, "MyUnion_level") != kOfficerLimitPost;
    const bool own = holder == user_forms::AsText(engine::GetOr(nData, "MyUnion_Name", ""));
    const bool shown = officer && !own;
    button.SetVisible(shown);
    button.SetTouchEnabled(shown);
    if (shown) button.SetTitleText("攻占");
}

void UnionWarsMain::Apply() {
    // The id is copied now because `selectIndex` can change before the reply arrives, and the mark
    // must go on the city that was applied for.
    const int city = selectIndex;
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_PRESIDENT_APPLYCITY_RESP, [this, city](const Value& code) {
        // 1000 is the only code taken as success; with any other, the count and the marks stay as
        // they are.
        if (!root || code != 1000) return;
        screen_kit::ShowBox("申请成功！");
        // The count is raised here without asking the server again and stops at the limit: with 5,
        // a 4 becomes 5 and a 5 stays.
        if (currApplyCount < limitCount) {
            ++currApplyCount;
            dynamic_cast<engine::Label&>(W("cityInforPanel/canApplicationLab"))
                .SetTextDirect(std::to_string(currApplyCount) + "/" + std::to_string(limitCount));
        }
        MarkCity(city);
    });
    if (gNetReq != nullptr) gNetReq->UnionWarApplyCityReq(Value(city));
}
