#pragma once
// `gUnionWarsCurrent`: module 5 of the guild-war frame, the fighting over the city where the
// player's guild takes part. Before the fight start it counts down; then it asks for the outcome
// (2412) and plays it back: duel after duel of each guild battle, fighters leaving and entering,
// the guild battles' results and the end banner. The server decided everything; the screen only
// shows it. Built by the frame on the module's first opening (again after the player left it),
// closed by its return button or with the frame. Its only timer is the countdown; the playback is
// action sequences on widgets of its root, so removing the root ends it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include "engine/ui/image_widgets.h"
#include "engine/ui/label_widgets.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"
#include "engine/value.h"
#include "game/ui/layout_lookups.h"

class UnionWarsCurrent {
public:
    static constexpr const char* kLayoutFile = "unionWarsCurrent.json";
    static constexpr int MAX_WIN_NUMBER = 5;
    static constexpr int kSlots = 5;
    static constexpr float kHalfDesignWidth = 480;
    static constexpr float kBannerRise = 145;
    static const LayoutLookups& Layout();
    // The effects the screen loads, and which of them Init loads (the rest come with the widgets).
    static const std::vector<std::string>& Effects();

    using Piece = std::pair<std::string, engine::Color3>;

    ~UnionWarsCurrent() { CloseUi(); }
    void Init(const engine::Value& beginFight, const engine::Value& overFight);
    engine::Widget* GetRoot() const { return root.Get(); }
    void CloseUi();

    // The card list of a "|" text: at most five numbers, reversed, so slot 1 holds the last id.
    static engine::Value SubStringCardId(const engine::Value& text);
    // The clash list of a text of one to five characters, or false.
    static engine::Value SubString(const engine::Value& text);

    // What tests read back.
    engine::Widget& W(const std::string& path) const;
    bool IsCounting() const { return TimerFunc != engine::kNoSchedule; }
    const engine::Value& AllData() const { return allData; }
    int UnionFightIndex() const { return indexUnionFight; }
    int FightIndex() const { return fightIndex; }
    const std::vector<Piece>& EndPieces() const { return endPieces_; }
    engine::Node* PictureSprite(int side) const { return side == 1 ? attackImgPath.Get() : defentImgPath.Get(); }

private:
    struct Side {
        engine::Widget* general = nullptr;       // "attackPanel" / "defentPanel"
        engine::ImageView* body = nullptr;       // the general's large picture
        engine::Label* name = nullptr;
        engine::Label* lv = nullptr;
        engine::ImageView* win = nullptr;        // the streak banner
        engine::Widget* info = nullptr;          // the guild's information image
        engine::Label* unionName = nullptr;
        engine::BitmapLabel* count = nullptr;
        engine::Widget* countDown = nullptr;     // the marker that drops with the count
        engine::Widget* team = nullptr;          // the team strip
        engine::ImageView* result = nullptr;     // the guild-battle result mark
    };

    void InitUi();
    void InitTouch();
    void FindWidgets();
    void SetAtkAndDefInvisible();
    void AlignOnce(engine::Widget& w, engine::RelativeAlign align, engine::Margin margin);
    void LoadEffects(std::size_t from, std::size_t to);
    void FleshCutdownTime();
    void Tick();
    void StopCountdown();
    void ShowCountdown(bool shown);
    void alreadyInFight();
    void beforeFightReady();
    void getData(const engine::Value& reply);
    void flesh();
    std::optional<std::string> InitCurrentFightData(const engine::Value& data);

    // Playback of the duels.
    void BeginFight();
    void SetDataOfUiBeginFight();
    void PlayersEntry();
    void FightProcess();
    void StrikeOfFight(int clash);
    void ShowBattelOverEndImageAndFleshUi();
    void winImageAni(int side);
    void cutDownPlayerAni(int side);
    void SetUnionInforEnable(bool shown);
    static std::int64_t getMainRole(const engine::Value& cards);

    // What comes after each duel.
    void BeginNextBattle();
    void exchangePlayerProcess(int side, const engine::Value& fighter);
    void ReleseFightResult();
    void nextRoundExchangePlay();
    void nextRoundAction(const engine::Value& battle);
    void allStatusUIout();
    void callbackVisible();
    void setAllVisible(bool shown);
    void setUnionInfoUi();
    void FightEnd();

    engine::Value& Battle();
    engine::Value& Duel();
    Side& SideOf(int side) { return side == 1 ? attack_ : defent_; }
    engine::Widget& Slot(int side, int k) const;
    void SetPicture(int side, const engine::Value& cardId);
    void SetFighterLabels(int side, const engine::Value& fighter);
    // The guild's name and member count of `side` in `battle`, its win mark hidden.
    void SetGuildLabels(int side, const engine::Value& battle);
    // The small pictures of `side`'s cards in their slots; an empty slot shows none.
    void SetHeads(int side, const engine::Value& cards);
    void HideMarksAndBanners();
    engine::RefPtr<engine::Armature> PlayEffect(const std::string& name, engine::Widget& on, engine::Vec2 at,
                                                const std::string& movement = "Animation1", const char* endEvent = "aniFinish");
    void PlayAtRootCentre(const std::string& name, const char* endEvent, std::function<void()> then = {});

    engine::RefPtr<engine::Widget> root;
    engine::Panel* mainPanel = nullptr;
    engine::Panel* teamPanel = nullptr;
    std::int64_t beginFightT = 0;
    std::int64_t overFightT = 0;
    engine::ScheduleHandle TimerFunc = engine::kNoSchedule;
    std::int64_t timeSet = 0;
    engine::Value allData = engine::Value::object();
    int indexUnionFight = 0;
    int indexRound = 0;
    int fightIndex = 0;
    std::vector<engine::Widget*> attackCardArrs, defentCardArrs;
    std::vector<engine::Vec2> attackCardPosArrs, defentCardPosArrs;
    std::array<engine::RefPtr<engine::Node>, kSlots + 1> attackResult{}, defentResult{};
    bool attackHavenWin = false;
    bool defentHavenWin = false;
    engine::RefPtr<engine::Node> attackImgPath, defentImgPath;
    Side attack_, defent_;
    std::vector<Piece> endPieces_;
    std::vector<std::string> loaded_;
    std::uint64_t generation_ = 0;  // one per build: replies to an earlier build act on nothing
};

UnionWarsCurrent& gUnionWarsCurrent();
