// The current battle's playback: the fighters' entry, each duel's five clashes and result, the
// fighters who leave and enter, the change from guild battle to guild battle and the end banner.
// Every step is an action sequence on a widget of the screen's root.
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/ease.h"
#include "engine/progress_timer.h"
#include "game/common/color_label.h"
#include "game/common/global_const.h"
#include "game/common/path_cfg.h"
#include "game/data/data_manager.h"
#include "game/data/value_forms.h"
#include "game/ui/screen_kit.h"
#include "game/ui/unionWars/union_wars_current.h"

namespace {

using engine::MakeRef;
using engine::Value;

constexpr float kEntryTime = 0.3f;
constexpr float kStartDelay = 1.5f;
constexpr float kClashStep = 1.05f;
constexpr float kResultAt = 6.10f;
constexpr float kNextAt = 7.05f;
constexpr float kNextDuelDelay = 1.5f;
constexpr float kFadeTime = 1.7f;
constexpr float kCountDrop = 35;
constexpr engine::Vec2 kCountMarkerHome{67, 0};
constexpr engine::Color3 kGold{249, 206, 4};
constexpr engine::Color3 kWhite{255, 255, 255};

using Actions = engine::TimedActions;

engine::RefPtr<engine::TimedAction> Delay(float s) { return MakeRef<engine::DelayTime>(s); }
engine::RefPtr<engine::TimedAction> Call(std::function<void()> fn, const char* what) { return MakeRef<engine::CallFunc>(std::move(fn), what); }
engine::RefPtr<engine::TimedAction> Seq(Actions steps) { return MakeRef<engine::Sequence>(std::move(steps)); }
engine::RefPtr<engine::TimedAction> Move(float s, engine::Vec2 by) { return MakeRef<engine::MoveBy>(s, by); }
engine::RefPtr<engine::TimedAction> OutExpo(engine::RefPtr<engine::TimedAction> a) { return MakeRef<engine::EaseExponentialOut>(std::move(a)); }
engine::RefPtr<engine::TimedAction> InExpo(engine::RefPtr<engine::TimedAction> a) { return MakeRef<engine::EaseExponentialIn>(std::move(a)); }

// Position k (1-based) of a card list; 0 where the list is short.
std::int64_t CardAt(const Value& cards, int k) {
    if (!cards.is_array() || k < 1 || static_cast<std::size_t>(k) > cards.size()) return 0;
    return user_forms::ReadNumber(cards[static_cast<std::size_t>(k - 1)]).value_or(0);
}

std::string CardPicture(std::int64_t id, const char* kind) { return DataManager::GetCardPath(Value(id), Value(1), kind); }

std::string BannerImage(std::int64_t wins) {
    static const char* const kBanners[] = {"guild_victory.png", "guild_twovictory.png", "guild_threevictory.png",
                                           "guild_fourvictory.png", "guild_fivevictor.png"};
    if (wins < 1 || wins > 5) return {};
    return gImagesPath + "/fight_common/" + kBanners[wins - 1];
}

std::string UnionImage(const char* name) { return gImagesPath + "/union/" + name; }

const char* SideName(int side) { return side == 1 ? "attackInfo" : "defentInfo"; }

}  // namespace

Value& UnionWarsCurrent::Battle() { return allData["rs"][static_cast<std::size_t>(indexUnionFight - 1)]; }

Value& UnionWarsCurrent::Duel() { return Battle()["fightData"][static_cast<std::size_t>(fightIndex - 1)]; }

engine::Widget& UnionWarsCurrent::Slot(int side, int k) const {
    return *(side == 1 ? attackCardArrs : defentCardArrs)[static_cast<std::size_t>(k - 1)];
}

std::int64_t UnionWarsCurrent::getMainRole(const Value& cards) {
    for (int k = 1; k <= kSlots; ++k)
        if (const std::int64_t id = CardAt(cards, k); id != 0) return id;
    return 0;
}

// The large picture of a card replaces what the general shows and becomes the side's sprite.
void UnionWarsCurrent::SetPicture(int side, const Value& cardId) {
    Side& s = SideOf(side);
    s.body->RemoveAllNodes();
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::Create(DataManager::GetCardPath(cardId, Value(1), "largeImageId"));
    picture->SetPosition(screen_kit::SlotCentre(*s.body));
    s.body->AddNode(picture);
    s.body->SetScale(gScale);
    (side == 1 ? attackImgPath : defentImgPath) = picture;
}

void UnionWarsCurrent::SetFighterLabels(int side, const Value& fighter) {
    SideOf(side).name->SetTextDirect(user_forms::AsText(engine::GetOr(fighter, "name", "")));
    SideOf(side).lv->SetTextDirect(user_forms::AsText(engine::GetOr(fighter, "LV", "")));
}

void UnionWarsCurrent::SetGuildLabels(int side, const Value& battle) {
    Side& s = SideOf(side);
    const Value& guild = battle[side == 1 ? "attackUnionInfo" : "defentUnionInfo"];
    s.unionName->SetTextDirect(user_forms::AsText(engine::GetOr(guild, "name", "")));
    s.count->SetText(user_forms::AsText(engine::GetOr(guild, "players", 0)));
    s.win->SetVisible(false);
}

void UnionWarsCurrent::SetHeads(int side, const Value& cards) {
    for (int k = 1; k <= kSlots; ++k) {
        auto* head = engine::FindWidget<engine::Widget>(Slot(side, k), "headImage", kLayoutFile);
        head->RemoveAllNodes();
        if (const std::int64_t id = CardAt(cards, k); id != 0) {
            engine::RefPtr<engine::Sprite> small = engine::Sprite::Create(CardPicture(id, "smallImageId"));
            small->SetPosition(screen_kit::SlotCentre(*head));
            head->AddNode(small);
        }
    }
}

void UnionWarsCurrent::HideMarksAndBanners() {
    for (int side = 1; side <= 2; ++side) {
        for (int k = 1; k <= kSlots; ++k) engine::FindWidget<engine::Widget>(Slot(side, k), "winOrFIrImage", kLayoutFile)->SetVisible(false);
        SideOf(side).win->SetVisible(false);
    }
}

// --- the first duel ------------------------------------------------------------------------------------

void UnionWarsCurrent::BeginFight() {
    fightIndex = 1;
    SetUnionInforEnable(true);
    SetDataOfUiBeginFight();
    PlayersEntry();
    mainPanel->RunAction(Seq({Delay(kStartDelay), Call([this] {
        PlayAtRootCentre("start_fade", "finish");
        FightProcess();
    }, "guild-war first duel")}));
}

void UnionWarsCurrent::SetDataOfUiBeginFight() {
    teamPanel->SetVisible(true);
    const Value& battle = Battle();
    const Value& duel = Duel();
    for (int side = 1; side <= 2; ++side) {
        SetGuildLabels(side, battle);
        const Value& fighter = duel[SideName(side)];
        SetFighterLabels(side, fighter);
        const Value& cards = fighter["cardId"];
        if (const std::int64_t main = getMainRole(cards); main != 0) {
            SetPicture(side, Value(main));
        } else {
            SideOf(side).body->RemoveAllNodes();
            (side == 1 ? attackImgPath : defentImgPath).Reset();
        }
        SetHeads(side, cards);
    }
}

void UnionWarsCurrent::PlayersEntry() {
    const float general = attack_.general->GetContentSize().width;
    const float strip = attack_.team->GetContentSize().width;
    for (int side = 1; side <= 2; ++side) {
        const float dir = side == 1 ? 1.0f : -1.0f;
        SideOf(side).general->RunAction(Seq({MakeRef<engine::EaseOut>(Move(kEntryTime, {dir * general, 0}), 3.0f), Call([this, side, dir] {
            for (int k = 1; k <= kSlots; ++k)
                Slot(side, k).RunAction(Seq({Delay(0.1f * static_cast<float>(k)), OutExpo(Move(kEntryTime, {dir * kHalfDesignWidth, 0}))}));
        }, "guild-war cards enter")}));
        SideOf(side).team->RunAction(MakeRef<engine::EaseOut>(Move(kEntryTime, {dir * strip, 0}), 3.0f));
    }
}

// --- one duel ------------------------------------------------------------------------------------------

void UnionWarsCurrent::FightProcess() {
    Actions steps;
    for (int clash = 1; clash <= kSlots; ++clash) {
        steps.push_back(Delay(kClashStep));
        steps.push_back(Call([this, clash] { StrikeOfFight(clash); }, "guild-war clash"));
    }
    steps.push_back(Delay(kResultAt - kClashStep * kSlots));
    steps.push_back(Call([this] { ShowBattelOverEndImageAndFleshUi(); }, "guild-war duel result"));
    steps.push_back(Delay(kNextAt - kResultAt));
    steps.push_back(Call([this] { BeginNextBattle(); }, "guild-war next step"));
    teamPanel->RunAction(Seq(std::move(steps)));
}

void UnionWarsCurrent::StrikeOfFight(int clash) {
    const float d = (mainPanel->GetContentSize().width - 2 * attack_.general->GetContentSize().width) / 2;
    mainPanel->RunAction(Seq({Call([this, d] {
        attack_.body->RunAction(OutExpo(Move(0.7f, {d, 0})));
        defent_.body->RunAction(OutExpo(Move(0.7f, {-d, 0})));
        auto& strike = W("strickBlackImage");
        for (const char* impact : {"impact0408", "impact0513"}) PlayEffect(impact, strike, screen_kit::SlotCentre(strike));
    }, "guild-war clash approach"), Delay(0.75f), Call([this, d, clash] {
        attack_.body->RunAction(InExpo(Move(0.5f, {-d, 0})));
        defent_.body->RunAction(InExpo(Move(0.5f, {d, 0})));
        const Value& clashes = Duel()["process"];
        const auto i = static_cast<std::size_t>(clash);
        const bool attackerWon = clashes.is_array() && i <= clashes.size() && clashes[i - 1] == 1;
        const int slot = kSlots + 1 - clash;
        for (int side = 1; side <= 2; ++side) {
            auto* mark = engine::FindWidget<engine::Widget>(Slot(side, slot), "winOrFIrImage", kLayoutFile);
            mark->SetVisible(true);
            const bool won = (side == 1) == attackerWon;
            (side == 1 ? attackResult : defentResult)[static_cast<std::size_t>(slot)] =
                PlayEffect("result_single", *mark, screen_kit::SlotCentre(*mark), won ? "Animation1" : "Animation2", nullptr);
        }
    }, "guild-war clash marks")}));
}

void UnionWarsCurrent::ShowBattelOverEndImageAndFleshUi() {
    attack_.win->SetVisible(false);
    defent_.win->SetVisible(false);
    Value& duel = Duel();
    const int winner = duel["attackInfo"]["winNumber"] == 0 ? 2 : 1;
    Value& fighter = duel[SideName(winner)];
    Side& w = SideOf(winner);
    bool& raised = winner == 1 ? attackHavenWin : defentHavenWin;
    if (raised) w.win->RunAction(Move(0.05f, {0, -kBannerRise}));
    const std::int64_t wins = user_forms::ReadNumber(fighter["winNumber"]).value_or(0);
    if (const std::string image = BannerImage(wins); !image.empty()) w.win->LoadTexture(image);
    if (wins == MAX_WIN_NUMBER) fighter["winNumber"] = 0;
    winImageAni(winner);
    for (int side = 1; side <= 2; ++side) {
        if (duel[SideName(side)]["winNumber"] != 0) continue;
        Value& guild = Battle()[side == 1 ? "attackUnionInfo" : "defentUnionInfo"];
        guild["players"] = user_forms::ReadNumber(guild["players"]).value_or(0) - 1;
        Side& s = SideOf(side);
        s.count->SetText(user_forms::AsText(guild["players"]));
        PlayEffect("down2", *s.count, screen_kit::SlotCentre(*s.count));
        cutDownPlayerAni(side);
    }
}

void UnionWarsCurrent::winImageAni(int side) {
    (side == 1 ? attackHavenWin : defentHavenWin) = true;
    SideOf(side).win->RunAction(Seq({Delay(0.1f), MakeRef<engine::Show>(), OutExpo(Move(0.7f, {0, kBannerRise}))}));
}

void UnionWarsCurrent::cutDownPlayerAni(int side) {
    engine::Widget* marker = SideOf(side).countDown;
    marker->SetVisible(true);
    marker->RunAction(Seq({Move(0.7f, {0, -kCountDrop}), Call([marker] {
        marker->SetVisible(false);
        marker->SetPosition(kCountMarkerHome);
    }, "guild-war count marker home")}));
}

// --- after a duel --------------------------------------------------------------------------------------

void UnionWarsCurrent::BeginNextBattle() {
    Value previous = Duel();
    ++fightIndex;
    const Value& duels = Battle()["fightData"];
    if (static_cast<std::size_t>(fightIndex) <= duels.size()) {
        for (int side = 1; side <= 2; ++side) {
            const Value wins = previous[SideName(side)]["winNumber"];
            if (wins == 0 || wins == MAX_WIN_NUMBER) exchangePlayerProcess(side, Duel()[SideName(side)]);
        }
        ReleseFightResult();
        mainPanel->RunAction(Seq({Delay(kNextDuelDelay), Call([this] { FightProcess(); }, "guild-war next duel")}));
        return;
    }
    if (indexUnionFight < indexRound) {
        const Value ended = Battle();
        ++indexUnionFight;
        fightIndex = 1;
        ReleseFightResult();
        mainPanel->RunAction(Seq({Call([this, ended] { nextRoundAction(ended); }, "guild-war battle result"), Delay(3.5f),
                                  Call([this] { allStatusUIout(); }, "guild-war clear away"), Delay(1.5f),
                                  Call([this] { callbackVisible(); }, "guild-war next battle shows"), Delay(0.5f),
                                  Call([this] { FightProcess(); }, "guild-war next battle")}));
        return;
    }
    FightEnd();
}

void UnionWarsCurrent::ReleseFightResult() {
    for (auto* marks : {&attackResult, &defentResult}) {
        for (auto& mark : *marks) {
            if (mark) mark->RemoveFromParent(true);
            mark.Reset();
        }
    }
}

// The old picture fades out while the particles play; the new fighter's picture, labels and cards
// come in its place. A side that shows no picture waits the same time on its body image.
void UnionWarsCurrent::exchangePlayerProcess(int side, const Value& fighter) {
    Side& s = SideOf(side);
    engine::Node* picture = PictureSprite(side);
    PlayEffect("fade1116_parti", *s.general, s.body->GetPosition());
    auto swap = Call([this, side, fighter] {
        const Value& cards = fighter["cardId"];
        SetPicture(side, Value(CardAt(cards, 1)));
        SetFighterLabels(side, fighter);
        const float wipe = side == 1 ? 0.7f : 0.2f;
        for (int k = 1; k <= kSlots; ++k) {
            auto* head = engine::FindWidget<engine::Widget>(Slot(side, k), "headImage", kLayoutFile);
            head->RemoveAllNodes();
            const std::int64_t id = CardAt(cards, k);
            if (id == 0) continue;
            auto timer = MakeRef<engine::ProgressTimer>(engine::Sprite::Create(CardPicture(id, "smallImageId")));
            timer->SetPosition(screen_kit::SlotCentre(*head));
            timer->SetPercentage(1);
            head->AddNode(timer);
            auto* slot = dynamic_cast<engine::Panel*>(&Slot(side, k));
            timer->RunAction(Seq({MakeRef<engine::ProgressFromTo>(wipe, 1.0f, 100.0f), Call([slot] {
                if (slot != nullptr) slot->DoLayout();
            }, "guild-war card wiped in")}));
        }
        HideMarksAndBanners();
    }, "guild-war fighter swap");
    if (picture != nullptr) picture->RunAction(Seq({MakeRef<engine::FadeOut>(kFadeTime), swap}));
    else s.body->RunAction(Seq({Delay(kFadeTime), swap}));
}

// --- from guild battle to guild battle -----------------------------------------------------------------

void UnionWarsCurrent::nextRoundAction(const Value& battle) {
    const bool attackerWon = battle["winner"] == 1;
    attack_.result->SetVisible(true);
    defent_.result->SetVisible(true);
    attack_.result->LoadTexture(UnionImage(attackerWon ? "guild_win.png" : "guild_fail.png"));
    defent_.result->LoadTexture(UnionImage(attackerWon ? "guild_fail.png" : "guild_win.png"));
    for (engine::ImageView* mark : {attack_.result, defent_.result}) mark->RunAction(InExpo(MakeRef<engine::ScaleTo>(1.0f, 0.5f)));
}

void UnionWarsCurrent::allStatusUIout() {
    setAllVisible(false);
    for (engine::ImageView* mark : {attack_.result, defent_.result}) {
        mark->LoadTexture("");
        mark->SetVisible(false);
        mark->RunAction(MakeRef<engine::ScaleBy>(0.1f, 2.0f));
    }
    PlayAtRootCentre("effect0521_nextwar", "aniFinish");
}

void UnionWarsCurrent::callbackVisible() {
    nextRoundExchangePlay();
    setAllVisible(true);
    setUnionInfoUi();
}

void UnionWarsCurrent::nextRoundExchangePlay() {
    const Value& duel = Duel();
    for (int side = 1; side <= 2; ++side) {
        const Value& fighter = duel[SideName(side)];
        const Value& cards = fighter["cardId"];
        SetPicture(side, Value(CardAt(cards, 1)));
        SetFighterLabels(side, fighter);
        SetHeads(side, cards);
    }
    HideMarksAndBanners();
}

void UnionWarsCurrent::setAllVisible(bool shown) {
    SetUnionInforEnable(shown);
    attack_.general->SetVisible(shown);
    defent_.general->SetVisible(shown);
    teamPanel->SetVisible(shown);
}

void UnionWarsCurrent::setUnionInfoUi() {
    const Value& battle = Battle();
    for (int side = 1; side <= 2; ++side) {
        SetGuildLabels(side, battle);
        SideOf(side).win->LoadTexture("");
    }
}

// --- the end -------------------------------------------------------------------------------------------

void UnionWarsCurrent::FightEnd() {
    W("VSImage").SetVisible(false);
    auto& end = dynamic_cast<engine::ImageView&>(W("endImage"));
    end.SetVisible(true);
    end.RemoveAllNodes();
    auto& area = W("endImage/Panel_101");
    area.RemoveAllNodes();
    const Value& battle = Battle();
    const std::string a = user_forms::AsText(battle["attackUnionInfo"]["name"]);
    const std::string d = user_forms::AsText(battle["defentUnionInfo"]["name"]);
    const bool attackerWon = battle["winner"] == 1;
    endPieces_ = attackerWon ? std::vector<Piece>{{"【" + a + "】", kGold}, {"击败", kWhite}, {"【" + d + "】", kGold}, {"，占领了城池。", kWhite}}
                             : std::vector<Piece>{{"【" + d + "】", kGold}, {"击败", kWhite}, {"【" + a + "】", kGold}, {"，成功保卫了城池。", kWhite}};
    const engine::Size size = area.GetContentSize();
    std::unique_ptr<ColorLabel> label = ColorLabel::create(size.width, size.height, 24);
    for (const auto& [text, colour] : endPieces_) label->AddString(Value(text), "Arial", colour);
    engine::RefPtr<engine::Layer> layer(label->GetLayer());
    layer->SetPosition(area.FromCorner({0, 0}));
    area.AddNode(layer);

    const float height = root->GetContentSize().height;
    engine::RefPtr<engine::Sprite> finish = engine::Sprite::Create(UnionImage("guild_word_finish.png"));
    finish->SetPosition(mainPanel->FromCorner({mainPanel->GetContentSize().width / 2, 1.2f * height}));
    mainPanel->AddNode(finish);
    finish->RunAction(InExpo(Move(3.5f, {0, -0.6f * height})));
    const Value last = battle;
    end.RunAction(Seq({Delay(0.5f), Call([this, last] { nextRoundAction(last); }, "guild-war last battle result"),
                       OutExpo(Move(0.7f, {0, 150}))}));
}
