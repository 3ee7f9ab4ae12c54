/*
 * Leads from the wait for a guild battle to the start of its replay. Init loads the layout and the
 * effects, and FleshCutdownTime then either asks for the battle at once or counts down first; both
 * ways end in getData, which checks and converts the reply before flesh begins the fight or tells
 * who holds the city. Callbacks remember the generation_ they were made in, and CloseUi raises it,
 * so a late reply is dropped. The Side records and card arrays hold plain pointers into the root's
 * tree and are valid only while root is held.
 */
#include "game/ui/unionWars/union_wars_current.h"
#include "game/ui/screen_kit.h"

#include <algorithm>

#include "engine/anim/armature_data.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "game/common/global_const.h"
#include "game/common/module_registry.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/reader/language_reader.h"
#include "game/data/value_forms.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/ui/team/team_utils.h"
#include "game/ui/unionWars/union_wars_data.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"
#include "game/utils/utils.h"

namespace {

using engine::Value;

constexpr std::size_t kInitEffects = 6;  // the first six of Effects(); the widget set-up loads the rest
constexpr float kGeneralTop = 135;
constexpr float kCardBottom = 5;

// Server time comes first because the result is compared with the begin time given to Init; the
// local clock serves only without a data manager.
std::int64_t Now() { return gDataMgr != nullptr ? gDataMgr->GetServerTime() : engine::Now(); }

// Folder and file share the effect's name: "down2" gives gEffectPath/down2/down2.ExportJson.
std::string EffectFile(const std::string& name) { return gEffectPath + "/" + name + "/" + name + ".ExportJson"; }

// The characters of a text by the UTF-8 first-byte rule.
std::size_t CharCount(const std::string& s) {
    // Continuation bytes have the form 10xxxxxx and are left out: "A" followed by one three-byte
    // character is four bytes but counts 2.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Returns nothing on success and the reason on failure. The number read is written back, so a
// count sent as the text "12" is a plain 12 for the code after it. obj has to be an object, which
// the callers check first.
std::optional<std::string> NumberField(Value& obj, const char* key, const char* what) {
    const Value* v = engine::Find(obj, key);
    const auto n = v != nullptr ? user_forms::ReadNumber(*v) : std::nullopt;
    if (!n) return std::string("'") + key + "' of " + what + (v == nullptr ? " is missing" : " is not a number");
    obj[key] = *n;
    return std::nullopt;
}

// The name is optional and becomes a text, empty when missing; the player count is required.
std::optional<std::string> ConvertGuild(Value& guild, const char* what) {
    if (!guild.is_object()) return std::string(what) + " is not an object";
    guild["name"] = user_forms::AsText(engine::GetOr(guild, "name", ""));
    return NumberField(guild, "players", what);
}

// Level and win count are required, the name is not. On success cardId no longer holds the text of
// the reply but a list of ids.
std::optional<std::string> ConvertFighter(Value& fighter, const char* what) {
    if (!fighter.is_object()) return std::string(what) + " is not an object";
    fighter["name"] = user_forms::AsText(engine::GetOr(fighter, "name", ""));
    for (const char* key : {"LV", "winNumber"})
        if (auto bad = NumberField(fighter, key, what)) return bad;
    const Value cards = engine::GetOr(fighter, "cardId");
    // A bare number passes as well and is read like a text with a single id.
    if (!cards.is_string() && !cards.is_number()) return std::string("'cardId' of ") + what + " is not a text";
    fighter["cardId"] = UnionWarsCurrent::SubStringCardId(cards);
    return std::nullopt;
}

// Order and winner fall back to 0 when unreadable, while a bad fighter refuses the duel, and with
// it the whole reply.
std::optional<std::string> ConvertDuel(Value& duel) {
    if (!duel.is_object()) return "a duel is not an object";
    for (const char* key : {"order", "winner"}) duel[key] = user_forms::ReadNumber(engine::GetOr(duel, key)).value_or(0);
    if (auto bad = ConvertFighter(duel["attackInfo"], "the attacker")) return bad;
    if (auto bad = ConvertFighter(duel["defentInfo"], "the defender")) return bad;
    const Value process = engine::GetOr(duel, "process");
    if (!process.is_string() && !process.is_number()) return "'process' is not a text";
    // Holds either a list of digits or false afterwards, so a reader has to tell the two apart
    // before iterating.
    duel["process"] = UnionWarsCurrent::SubString(process);
    return std::nullopt;
}

}  // namespace

UnionWarsCurrent& gUnionWarsCurrent() { return ModuleRegistry::Get<UnionWarsCurrent>(); }

// Built once, on the first call. Of the numbered slot panels it names 1 and 5 for each side;
// FindWidgets puts the paths together from the side's prefix and a number up to kSlots.
const LayoutLookups& UnionWarsCurrent::Layout() {
    static const LayoutLookups kLayout{"UnionWarsCurrent", kLayoutFile, {
        {"Panel", "Panel"}, {"blackImage", "ImageView"},
        {"attackunionInforImage", "ImageView"}, {"attackunionInforImage/unionNameLabel", "Label"},
        {"attackunionInforImage/numberImage", "ImageView"}, {"attackunionInforImage/numberImage/BitmapLabel", "LabelBMFont"},
        {"attackunionInforImage/numberImage/BitmapLabelDown", "ImageView"},
        {"defentunionInforImage", "ImageView"}, {"defentunionInforImage/unionNameLabel", "Label"},
        {"defentunionInforImage/numberImage", "ImageView"}, {"defentunionInforImage/numberImage/BitmapLabel", "LabelBMFont"},
        {"defentunionInforImage/numberImage/BitmapLabelDown", "ImageView"},
        {"cutTimeLabel", "Label"}, {"cutDownpanel", "Panel"}, {"cutDownpanel/countdownLabel", "Label"}, {"VSImage", "ImageView"},
        {"attackPanel", "Panel"}, {"attackPanel/attackBodyImage", "ImageView"}, {"attackPanel/nameImage", "ImageView"},
        {"attackPanel/nameImage/nameLabel", "Label"}, {"attackPanel/nameImage/lvLabel", "Label"}, {"attackPanel/winImage", "ImageView"},
        {"defentPanel", "Panel"}, {"defentPanel/defentBodyImage", "ImageView"}, {"defentPanel/nameImage", "ImageView"},
        {"defentPanel/nameImage/nameLabel", "Label"}, {"defentPanel/nameImage/lvLabel", "Label"}, {"defentPanel/winImage", "ImageView"},
        {"teamPanel", "Panel"}, {"teamPanel/attackTeamPanel", "Panel"}, {"teamPanel/defentTeamPanel", "Panel"},
        {"teamPanel/attackPosPanel_1", "Panel"}, {"teamPanel/attackPosPanel_5", "Panel"},
        {"teamPanel/defentPosPanel_1", "Panel"}, {"teamPanel/defentPosPanel_5", "Panel"},
        {"attackPosPanel_1/headImage", "ImageView"}, {"attackPosPanel_1/winOrFIrImage", "ImageView"},
        {"defentPosPanel_5/headImage", "ImageView"}, {"defentPosPanel_5/winOrFIrImage", "ImageView"},
        {"strickBlackImage", "ImageView"}, {"attackSImage", "ImageView"}, {"defentSImage", "ImageView"},
        {"endImage", "ImageView"}, {"endImage/Panel_101", "Panel"}, {"returnButton", "Button"},
    }};
    return kLayout;
}

// The sequence matters, because LoadEffects takes index ranges: Init loads entries 0 to 5 and
// InitUi the remaining three, from "down2" on.
const std::vector<std::string>& UnionWarsCurrent::Effects() {
    static const std::vector<std::string> kEffects = {"effect0516_num", "start_fade", "effect0521_nextwar", "fight_start",
                                                      "impact0513", "fade1116_parti", "down2", "result_single", "impact0408"};
    return kEffects;
}

// A module not built (never opened, or closed) has no widgets: asking for one is a caller's
// error, reported rather than read through an empty root.
engine::Widget& UnionWarsCurrent::W(const std::string& path) const {
    if (!root) throw engine::ScriptError("UnionWarsCurrent: '" + path + "' asked while the module is not built");
    return *engine::FindWidget<engine::Widget>(*root, path, kLayoutFile);
}

// Turns "11|12|13" into the list 13, 12, 11. The cut to kSlots comes before the reversal, so the
// first pieces of the text are the ones kept; pieces that are not numbers drop out without leaving
// a gap.
Value UnionWarsCurrent::SubStringCardId(const Value& text) {
    std::vector<std::string> pieces = user_forms::Split(user_forms::AsText(text), '|');
    if (pieces.size() > kSlots) pieces.resize(kSlots);
    Value cards = Value::array();
    for (const std::string& piece : pieces)
        if (const auto id = user_forms::ReadNumber(Value(piece))) cards.push_back(*id);
    std::reverse(cards.begin(), cards.end());
    return cards;
}

// Turns "102" into the list 1, 0, 2. An empty text, or one of more than kSlots characters, gives
// false instead of a list. Other characters count towards the length but are skipped, and the
// bytes of multi-byte characters cannot be mistaken for digits, as they are all 0x80 or higher.
Value UnionWarsCurrent::SubString(const Value& text) {
    const std::string s = user_forms::AsText(text);
    const std::size_t n = CharCount(s);
    if (n == 0 || n > kSlots) return false;
    Value clashes = Value::array();
    for (char c : s)
        if (c >= '0' && c <= '9') clashes.push_back(c - '0');
    return clashes;
}

// May run again while built: the layout is kept, and the times, widgets and countdown are set up
// anew.
void UnionWarsCurrent::Init(const Value& beginFight, const Value& overFight) {
    if (!root) {
        root = engine::LoadLayout(kLayoutFile);
        if (!root) throw engine::ScriptError("UnionWarsCurrent: unionWarsCurrent.json did not load");
    }
    // An unreadable begin time becomes 0, which lies in the past, so the battle counts as already
    // begun.
    beginFightT = user_forms::ReadNumber(beginFight).value_or(0);
    overFightT = user_forms::ReadNumber(overFight).value_or(0);
    LoadEffects(0, kInitEffects);
    InitUi();
}

// Loads the entries from `from` up to but not including `to`.
void UnionWarsCurrent::LoadEffects(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const std::string file = EffectFile(Effects()[i]);
        engine::ArmatureCache::Instance().AddArmatureFileInfo(file);
        // Each file is noted once, however often Init runs, so CloseUi releases it once.
        if (std::find(loaded_.begin(), loaded_.end(), file) == loaded_.end()) loaded_.push_back(file);
    }
}

// Fills both Side records with the same code; only the prefix differs, so side 1 with slot 3 gives
// "attackPosPanel_3". Has to run before the other set-up steps, which use these pointers.
void UnionWarsCurrent::FindWidgets() {
    mainPanel = engine::FindWidget<engine::Panel>(*root, "Panel", kLayoutFile);
    teamPanel = engine::FindWidget<engine::Panel>(*root, "teamPanel", kLayoutFile);
    for (int side = 1; side <= 2; ++side) {
        const std::string s = side == 1 ? "attack" : "defent";
        Side& f = SideOf(side);
        // The name, level and win widgets are searched from the side's own panel, because both
        // sides use the same names for them.
        f.general = &W(s + "Panel");
        f.body = engine::FindWidget<engine::ImageView>(*f.general, s + "BodyImage", kLayoutFile);
        f.name = engine::FindWidget<engine::Label>(*f.general, "nameImage/nameLabel", kLayoutFile);
        f.lv = engine::FindWidget<engine::Label>(*f.general, "nameImage/lvLabel", kLayoutFile);
        f.win = engine::FindWidget<engine::ImageView>(*f.general, "winImage", kLayoutFile);
        f.info = &W(s + "unionInforImage");
        f.unionName = engine::FindWidget<engine::Label>(*f.info, "unionNameLabel", kLayoutFile);
        f.count = engine::FindWidget<engine::BitmapLabel>(*f.info, "numberImage/BitmapLabel", kLayoutFile);
        f.countDown = engine::FindWidget<engine::Widget>(*f.info, "numberImage/BitmapLabelDown", kLayoutFile);
        f.team = engine::FindWidget<engine::Widget>(*teamPanel, s + "TeamPanel", kLayoutFile);
        f.result = engine::FindWidget<engine::ImageView>(*root, s + "SImage", kLayoutFile);
        auto& cards = side == 1 ? attackCardArrs : defentCardArrs;
        auto& positions = side == 1 ? attackCardPosArrs : defentCardPosArrs;
        // Emptied first, or a second Init would append another set of slots behind the old one.
        cards.clear();
        positions.clear();
        for (int k = 1; k <= kSlots; ++k) {
            engine::Widget* slot = engine::FindWidget<engine::Widget>(*teamPanel, s + "PosPanel_" + std::to_string(k), kLayoutFile);
            cards.push_back(slot);
            // Taken before SetAtkAndDefInvisible moves the slots, as that method works out its
            // margins from these positions.
            positions.push_back(slot->GetPosition());
        }
    }
}

// FindWidgets comes first because the later steps use its pointers. The countdown comes last: it
// may send the request straight away, and by then all effects are loaded and the panels are in
// their starting places.
void UnionWarsCurrent::InitUi() {
    FindWidgets();
    auto& backdrop = dynamic_cast<engine::ImageView&>(W("blackImage"));
    backdrop.LoadTexture(gMapsPath + "/battle_scene_bg_pvp.pvr.ccz");
    backdrop.SetScale(gScale);
    attack_.general->SetVisible(true);
    defent_.general->SetVisible(true);
    LoadEffects(kInitEffects, Effects().size());
    InitTouch();
    SetAtkAndDefInvisible();
    SetUnionInforEnable(false);
    FleshCutdownTime();
}

void UnionWarsCurrent::InitTouch() {
    screen_kit::OnTouchEnded(&W("returnButton"), [this] {
        // Closing takes down the tree that this button belongs to; after it only the global gUIMgr
        // is used and nothing of the screen.
        CloseUi();
        if (gUIMgr != nullptr) gUIMgr->exitFormCurrentWars();
    });
}

// Aligned once, as the layout function places it: the entering moves are relative and would be
// undone if the panel laid its children out again when one of them is shown or hidden.
void UnionWarsCurrent::AlignOnce(engine::Widget& w, engine::RelativeAlign align, engine::Margin margin) {
    // The alignment is carried out by the parent's layout pass, so a parent that is no panel is
    // reported as an error.
    auto* parent = dynamic_cast<engine::Panel*>(w.GetParent());
    if (parent == nullptr) throw engine::ScriptError("UnionWarsCurrent: '" + w.GetName() + "' does not lie in a panel");
    w.SetLayoutParameter(team_utils::SetRelativeLayoutParamter(align, margin));
    // The panel becomes relative for a single pass and then gets its own layout type back.
    const engine::LayoutType kept = parent->GetLayoutType();
    parent->SetLayoutType(engine::LayoutType::Relative);
    parent->DoLayout();
    parent->SetLayoutType(kept);
    // Without its parameter the widget is not placed again when AlignOnce runs the pass for a
    // sibling in the same panel.
    w.SetLayoutParameter(nullptr);
}

// Puts the generals and teams just outside their parents' edges, from where they can move in. A
// negative margin of the widget's own width does it: a general 200 wide gets a left margin of
// -200, so its right edge touches the parent's left edge.
void UnionWarsCurrent::SetAtkAndDefInvisible() {
    using engine::RelativeAlign;
    teamPanel->SetVisible(false);
    const float attackWidth = attack_.general->GetContentSize().width;
    const float defentWidth = defent_.general->GetContentSize().width;
    AlignOnce(*attack_.general, RelativeAlign::TopLeft, {-attackWidth, kGeneralTop, 0, 0});
    AlignOnce(*defent_.general, RelativeAlign::TopRight, {0, kGeneralTop, -defentWidth, 0});
    AlignOnce(*attack_.team, RelativeAlign::BottomLeft, {-attack_.team->GetContentSize().width, 0, 0, 0});
    AlignOnce(*defent_.team, RelativeAlign::BottomRight, {0, 0, -defent_.team->GetContentSize().width, 0});
    for (int k = 0; k < kSlots; ++k) {
        // The attackers' slot positions serve both sides: a slot at kHalfDesignWidth + 60 gives
        // 60, used as left margin for the attacker and as right margin for the defender, which
        // mirrors the two rows.
        const float x = attackCardPosArrs[static_cast<std::size_t>(k)].x - kHalfDesignWidth;
        AlignOnce(*attackCardArrs[static_cast<std::size_t>(k)], RelativeAlign::BottomLeft, {x, 0, 0, kCardBottom});
        AlignOnce(*defentCardArrs[static_cast<std::size_t>(k)], RelativeAlign::BottomRight, {0, 0, x, kCardBottom});
    }
}

void UnionWarsCurrent::SetUnionInforEnable(bool shown) {
    attack_.info->SetVisible(shown);
    defent_.info->SetVisible(shown);
    W("VSImage").SetVisible(shown);
}

// --- the countdown -------------------------------------------------------------------------------------

void UnionWarsCurrent::ShowCountdown(bool shown) {
    W("cutTimeLabel").SetVisible(shown);
    W("cutDownpanel").SetVisible(shown);
}

// Decides between waiting and asking at once. A begin 10 seconds away gives 15, and Tick stops at
// 3 after 12 ticks, about 2 seconds past the begin.
void UnionWarsCurrent::FleshCutdownTime() {
    const std::int64_t now = Now();
    // A wait gives at least 1 + 5 = 6, so the value 4 cannot come from one and marks a battle that
    // has begun.
    timeSet = now < beginFightT ? beginFightT - now + 5 : 4;
    if (timeSet == 4) {
        ShowCountdown(false);
        alreadyInFight();
        return;
    }
    ShowCountdown(true);
    dynamic_cast<engine::Label&>(W("cutDownpanel/countdownLabel")).SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(timeSet)));
    // A countdown still running from an earlier Init is kept and goes on with the new timeSet; a
    // second one would take two off each second.
    if (TimerFunc == engine::kNoSchedule) TimerFunc = screen_kit::FrameScheduler().Schedule([this](float) { Tick(); }, 1.0f, false, "guild-war battle countdown");
}

void UnionWarsCurrent::Tick() {
    if (!root) return;
    --timeSet;
    dynamic_cast<engine::Label&>(W("cutDownpanel/countdownLabel")).SetTextDirect(Utils::util_CoolingTime_To_String(static_cast<double>(timeSet)));
    if (timeSet > 3) return;
    ShowCountdown(false);
    // Stopped before the request, or the next tick would find timeSet below 3 and ask again.
    StopCountdown();
    beforeFightReady();
}

// Clearing the handle allows repeated calls and lets FleshCutdownTime schedule a new countdown.
void UnionWarsCurrent::StopCountdown() {
    if (TimerFunc != engine::kNoSchedule) screen_kit::FrameScheduler().Unschedule(TimerFunc);
    TimerFunc = engine::kNoSchedule;
}

// --- the outcome ---------------------------------------------------------------------------------------

// The router keeps the callback after the screen closed: a reply then finds no root of its own.
void UnionWarsCurrent::alreadyInFight() {
    // Testing root alone would not do: after closing and opening again there is a new root. With
    // built at 3, CloseUi raises generation_ to 4, and the old reply is dropped.
    const std::uint64_t built = generation_;
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_CURRENTFIGHT_RESP, [this, built](const Value& reply) {
        if (!root || built != generation_) return;
        getData(reply);
    });
    if (gNetReq != nullptr) gNetReq->UnionWarsCurrentFightInfoReq();
}

// Sends the same request as alreadyInFight, but the reply first plays the "effect0516_num" effect
// and is evaluated at its "aniFinish" event.
void UnionWarsCurrent::beforeFightReady() {
    const std::uint64_t built = generation_;
    unionwarsBeforeFight().RegNetCallback(ProtoId::NE_UNIONWARS_CURRENTFIGHT_RESP, [this, built](const Value& reply) {
        if (!root || built != generation_) return;
        // The reply is captured by value, since the reference belongs to the network callback and
        // the effect ends later.
        PlayAtRootCentre("effect0516_num", "aniFinish", [this, reply] { getData(reply); });
    });
    if (gNetReq != nullptr) gNetReq->UnionWarsCurrentFightInfoReq();
}

// Both request paths meet here. A refused reply shows its error box, a malformed one only logs a
// warning; neither touches allData or starts a fight.
void UnionWarsCurrent::getData(const Value& reply) {
    if (engine::GetBool(reply, "result") != true) {
        screen_kit::ShowErrorBox(reply);
        return;
    }
    if (auto bad = InitCurrentFightData(engine::GetOr(reply, "data"))) {
        engine::LogWarn("[gUnionWarsCurrent] current battle not taken: {}", *bad);
        return;
    }
    indexUnionFight = 1;
    flesh();
}

// Converts into a new payload and takes it only whole: a reply that breaks its shape leaves the
// screen as it was.
std::optional<std::string> UnionWarsCurrent::InitCurrentFightData(const Value& data) {
    if (!data.is_object()) return std::string("the data is not an object");
    Value report = engine::GetOr(data, "report");
    if (!report.is_object()) return std::string("'report' is not an object");
    // Required, because flesh looks up the city's name with it; the guild name may be missing and
    // is then empty.
    if (auto bad = NumberField(report, "City_Id", "the report")) return bad;
    report["Union_Name"] = user_forms::AsText(engine::GetOr(report, "Union_Name", ""));
    // A missing list counts as empty, which leads flesh to its message about the city's holder.
    const Value rs = engine::GetOr(data, "rs", Value::array());
    if (!rs.is_array()) return std::string("'rs' is not a list");
    Value battles = Value::array();
    // Each battle is a copy, so it can be converted in place and moved into the result while the
    // reply stays unchanged.
    for (Value battle : rs) {
        if (!battle.is_object()) return std::string("a guild battle is not an object");
        if (auto bad = ConvertGuild(battle["attackUnionInfo"], "the attacking guild")) return bad;
        if (auto bad = ConvertGuild(battle["defentUnionInfo"], "the defending guild")) return bad;
        const Value* winner = engine::Find(battle, "winner");
        // A missing winner counts as 0, but one that is present and unreadable refuses the reply.
        const auto won = winner != nullptr ? user_forms::ReadNumber(*winner) : std::optional<std::int64_t>(0);
        if (!won) return std::string("'winner' of a guild battle is not a number");
        battle["winner"] = *won;
        const Value* duels = engine::Find(battle, "fightData");
        if (duels == nullptr || duels->is_null()) continue;  // nothing fought here: not shown
        if (!duels->is_array()) return std::string("'fightData' is not a list");
        if (duels->empty()) continue;
        // Goes through the battle itself instead of the const pointer above, because ConvertDuel
        // rewrites the duels in place.
        for (Value& duel : battle["fightData"])
            if (auto bad = ConvertDuel(duel)) return bad;
        battles.push_back(std::move(battle));
    }
    // Here "rs" holds just the battles with at least one duel: of three battles, one with an empty
    // fightData, two remain, and flesh sets indexRound to 2.
    allData = Value{{"rs", std::move(battles)}, {"report", std::move(report)}};
    return std::nullopt;
}

void UnionWarsCurrent::flesh() {
    const Value& battles = allData["rs"];
    // Without a battle to show, a box names the city's holder instead: the guild of the report, or
    // the NPC text when its name is empty. An unknown city leaves the city's name out of the
    // sentence.
    if (battles.empty()) {
        attack_.info->SetVisible(false);
        defent_.info->SetVisible(false);
        const Value& report = allData["report"];
        const Value* row = UnionWarsCity(engine::GetOr(report, "City_Id"));
        const std::string city = row != nullptr ? engine::GetString(*row, "city", "") : "";
        const std::string holder = engine::GetString(report, "Union_Name", "");
        const std::string text = holder.empty() ? LanguageReader::GetString("NPC军团占领了") + city
                                                : holder + LanguageReader::GetString("占领了") + city;
        screen_kit::ShowBox(text);
        return;
    }
    indexRound = static_cast<int>(battles.size());
    BeginFight();
}

// --- effects and closing -------------------------------------------------------------------------------

engine::RefPtr<engine::Armature> UnionWarsCurrent::PlayEffect(const std::string& name, engine::Widget& on, engine::Vec2 at,
                                                              const std::string& movement, const char* endEvent) {
    engine::RefPtr<engine::Armature> effect = engine::Armature::Create(name);
    effect->SetPosition(at);
    on.AddNode(effect);
    // Without an end event the effect stays on the widget, and removing it is up to the caller.
    if (endEvent != nullptr) {
        // A plain pointer, because a counted one inside the effect's own callback would keep the
        // effect alive through itself.
        engine::Armature* raw = effect.Get();
        // Copied into a string of its own, as the callback runs long after the caller's pointer
        // was passed in.
        const std::string end = endEvent;
        effect->GetAnimation().SetFrameEventCallFunc([raw, end](const std::string& ev, int) {
            if (ev == end) raw->RemoveFromParent(true);
        });
    }
    effect->GetAnimation().Play(movement);
    return effect;
}

void UnionWarsCurrent::PlayAtRootCentre(const std::string& name, const char* endEvent, std::function<void()> then) {
    // Passes no end event, so PlayEffect sets no callback and the one below, which also runs the
    // continuation, is the effect's only one.
    engine::RefPtr<engine::Armature> effect = PlayEffect(name, *root, screen_kit::SlotCentre(*root), "Animation1", nullptr);
    engine::Armature* raw = effect.Get();
    const std::string end = endEvent;
    effect->GetAnimation().SetFrameEventCallFunc([raw, end, then = std::move(then)](const std::string& ev, int) {
        if (ev != end) return;
        auto next = then;  // the removal below ends this callback's owner
        raw->RemoveFromParent(true);
        if (next) next();
    });
}

// Can also be called with nothing built: the root and the timer are checked, and the rest only
// resets values.
void UnionWarsCurrent::CloseUi() {
    // Makes the callbacks of requests still under way stale, even if the screen is opened again
    // before their replies come.
    ++generation_;
    // The scheduler holds the timer, not the root, so removing the tree would not end it.
    StopCountdown();
    if (root) root->RemoveFromParent(true);
    root.Reset();
    // Comes after the root is gone, so the effect data is released once the effects placed on the
    // screen have been taken down with it.
    for (const std::string& file : loaded_) engine::ArmatureCache::Instance().RemoveArmatureFileInfo(file);
    loaded_.clear();
    attackHavenWin = defentHavenWin = false;
    allData = Value::object();
    indexUnionFight = indexRound = fightIndex = 0;
    beginFightT = overFightT = 0;
    attackCardArrs.clear();
    defentCardArrs.clear();
    attackCardPosArrs.clear();
    defentCardPosArrs.clear();
    attackResult = {};
    defentResult = {};
    attackImgPath.Reset();
    defentImgPath.Reset();
    // Fresh records drop the widget pointers that became invalid with the root; the card arrays
    // and the two panel pointers are cleared for the same reason.
    attack_ = Side{};
    defent_ = Side{};
    mainPanel = teamPanel = nullptr;
    endPieces_.clear();
}
