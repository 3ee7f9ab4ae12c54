// The card detail and the card sale through the screen driver, over loopback to the test server,
// whose card book answers the lock, sale, wear and take-off requests (a card-change push first).
#include <gtest/gtest.h>

#include "engine/log.h"

#include "cardlist_fixture.h"
#include "engine/anim/armature.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "game/data/reader/card_strategy_reader.h"
#include "engine/ui/image_widgets.h"
#include "game/common/global_ref.h"
#include "game/common/path_cfg.h"
#include "game/media/sound_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/team/cardinfo/cardinfo_const_def.h"
#include "game/ui/team/cardinfo/cardinfo_ui.h"
#include "game/ui/team/cardlist/delegate/card_sale.h"
#include "game/ui/team/cardlist/delegate/train_delegate.h"
#include "game/ui/team/team_const_def.h"
#include "game/ui/ui_ports.h"
#include "game/ui/message_box.h"
#include "engine/node_walk.h"
#include "support/geometry_check.h"
#include "support/kept_screens.h"
#include "support/net_client.h"
#include "support/screen_driver.h"

namespace cards_test {
namespace {

using testing_support::ScreenDriver;

// Filled by position in braces, so the field order is part of every test's data. {503, 10011, 6,
// 30, false, 0, 0, 10010, 10050, 10019} sets all of it, while {501, 10011, 2, 30} leaves the card
// unlocked, with no equipment and the default skills.
struct CardRow {
    std::int64_t id, cardId, quality, level;
    bool locked = false;
    std::int64_t arms1 = 0, arms2 = 0;
    std::int64_t skill1 = 10010, skill2 = 10012, skill3 = 10019;
};

// Builds the one JSON record that Add gives to both the client's store and the server's book, so
// the two sides start from the same card.
engine::Value Wire(const CardRow& s) {
    // IsLock travels as 1 or 0, and Arms always has two entries, with 0 for an empty slot. Entry 0
    // belongs to slot 1 on screen.
    return engine::Value{{"User_Card_Id", s.id}, {"Card_SerialId", s.cardId}, {"Quality", s.quality}, {"Level", s.level},
                         {"Skill_Ids", {{"skill1", s.skill1}, {"skill2", s.skill2}, {"skill3", s.skill3}}},
                         {"Experience", 0}, {"IsLock", s.locked ? 1 : 0}, {"Arms", engine::Value::array({s.arms1, s.arms2})},
                         {"Attack", 300}, {"Defence", 200}};
}

// Stands in for the equipment picker. It keeps the callback handed to Enter, and the test plays
// the player's choice later by calling Pick.
class RecordingEquipSelection : public EquipSelectionCtlPort {
public:
    engine::Node* GetViewNode() override { return node.Get(); }
    // Only detaches the layer. The node member still holds a reference, so the same layer can be
    // shown again.
    void Exit() override { node->RemoveFromParent(false); }
    void Destroy() override { ++destroyed; }
    void Enter(std::function<void(const engine::Value&)> fCallback) override {
        ++opened;
        pick = std::move(fCallback);
    }
    // As the picker does: it closes, then reports the piece.
    void Pick(std::int64_t userEquipId) {
        gUIMgr->CloseEquipSelection();
        // The callback runs from a copy. If it opened the picker again, Enter would assign to pick
        // while that same function was still running.
        auto cb = pick;
        cb(engine::Value(userEquipId));
    }
    engine::RefPtr<engine::Layer> node = engine::MakeRef<engine::Layer>();
    std::function<void(const engine::Value&)> pick;
    int opened = 0, destroyed = 0;
};

class CardScreenTest : public testsupport::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // The recording backend is chosen before the sound manager is created, and the pointer is
        // kept so that tests can read the list of calls.
        audio = &engine::AudioEngine::Shared().UseNullBackend();
        global_ref::CreateSoundMgr();
        gUIMgr->OpenUIScene();
        test_support::RegisterKept<MainSceneCtlPort>(gUIMgr->Catalogue(), main);
        // The equip pointer starts as null, and a test that never reaches the picker may still
        // find it null, so check it before use.
        test_support::RegisterKept<EquipSelectionCtlPort>(gUIMgr->Catalogue(), equip);
        gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
        UserInfo& user = gDataMgr->GetUserinfo();
        user.level = 60;
        user.cardPackageSize = 100;
        gDataMgr->GetCardListData().Init();
        // Each announced card id is appended. A payload that isn't a number is stored as 0, so a
        // wrong event shows up in the list instead of vanishing.
        gEvent->Reg(gEventId.E_CARD_LOCK, this, "lock-event",
                    [this](const EventArg& arg) { lockEvents.push_back(engine::AsInt(arg.Data()).value_or(0)); });
        ConnectGame();
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed with the same event, owner and name
        // it was registered under before the rest is torn down.
        gEvent->Remove(gEventId.E_CARD_LOCK, this, "lock-event");
        NetClientTest::TearDown();
    }
    // Both sides need the card: the screen reads the client's store, while the server answers
    // requests from its own book.
    void Add(const CardRow& s) {
        gDataMgr->GetCardListData().InsertCardData(CardInfoListResp::FromWire(Wire(s)));
        servers->Cards().Put(Wire(s));
    }
    CardInfoUI* Detail() const { return dynamic_cast<CardInfoUI*>(gUIMgr->Catalogue().Find<CardInfoUIPort>()); }
    // The callback only counts closings through closeCalls, which lets tests tell the back button
    // from the training markers, as the markers leave without calling it.
    void OpenDetail(std::int64_t id) {
        gUIMgr->OpenCardInfoUI(id, [this] { ++closeCalls; });
        Step(0);
    }
    // Makes a new driver from the current root at each call, so nothing stale is kept when the
    // detail closes and opens again. Detail() must not be null here.
    ScreenDriver Screen() const { return ScreenDriver(Detail()->GetRoot()); }
    // The detail object can outlive its closing, so being shown means that its layer still has a
    // parent.
    bool Shown() const { return Detail() && Detail()->GetUILayer()->GetParent() != nullptr; }
    // A message may stand in either of the box's two labels. The match is exact, and text left in
    // a closed box doesn't count.
    bool BoxSays(const std::string& text) const {
        return gMessageBox->isShown && (gMessageBox->lblMsg->GetText() == text || gMessageBox->lblContent->GetText() == text);
    }
    // Counts exact matches from index since onwards. Taking audio->Calls().size() as a mark before
    // an action leaves out everything played earlier.
    int Audio(const std::string& call, std::size_t since = 0) const {
        int n = 0;
        for (std::size_t i = since; i < audio->Calls().size(); ++i) n += audio->Calls()[i] == call ? 1 : 0;
        return n;
    }
    std::string SlotImage(int slot) const { return Screen().ImageOf("panelEquip/btn_" + std::to_string(slot) + "/imgv"); }
    // Returns the movement of the first armature directly under the holder, or an empty string if
    // there is none, which the marker test reads as no marker.
    std::string MarkerAnimation(const char* holder) const {
        engine::Widget* panel = Screen().Find(holder);
        for (const auto& child : panel->GetChildren()) {
            if (auto* a = dynamic_cast<engine::Armature*>(child.Get())) return a->GetAnimation().GetCurrentMovementID();
        }
        return "";
    }

    engine::NullAudioBackend* audio = nullptr;
    TouchMainScene* main = nullptr;
    RecordingEquipSelection* equip = nullptr;
    std::vector<std::int64_t> lockEvents;
    int closeCalls = 0;
};

TEST_F(CardScreenTest, TheDetailShowsLevelStarsSkillsAndStrategy) {
    Add({501, 10011, 2, 30});
    OpenDetail(501);
    ASSERT_TRUE(Shown());
    // A card of 2 stars has a level cap of 40, so level 30 reads as 30/40.
    EXPECT_EQ(Screen().TextOf("lblLevel"), "Lv.30/40");
    // Row 2 holds the default skill 10012, whose level is 3.
    EXPECT_EQ(Screen().TextOf("panel_2/lblSkillLevel"), "Lv3");
    EXPECT_EQ(Screen().TextOf("lblName"), "亚瑟");
    // The expected text is read from the strategy table, so a change of wording in the data
    // doesn't break the test.
    const auto& strategy = *CardStrategyReader::GetCardStrategy(engine::Value(10011));
    EXPECT_EQ(Screen().TextOf("lblGuideDes"), strategy["description"].get<std::string>());
    // The strategy's third skill is 0: a blank line in white.
    EXPECT_EQ(Screen().TextOf("lblGuideSkill_3"), " ");
    EXPECT_EQ(Screen().Get<engine::Label>("lblGuideSkill_3")->GetColor(), team_const_def::SkillColor(0));
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(Screen().TextOf("lblGuideSkill_1").rfind("【", 0), 0u);
    EXPECT_TRUE(Screen().IsVisible("panelSkillTab"));
    EXPECT_NE(Detail()->Model(), nullptr);
    EXPECT_EQ(Screen().ImageOf("imgvCamp").rfind(gRes_CSUIPath + "/images/common/pub_word_", 0), 0u)
        << "the camp word under the layout folder: " << Screen().ImageOf("imgvCamp");

    struct Case {
        std::int64_t stars;
        bool row1, row2, row3;
    };
    // Row k wakes at 2k stars, so the rows need 2, 4 and 6. One star leaves all three marks on, 4
    // stars leave only the mark of row 3, and 6 stars clear them all.
    for (const Case& c : {Case{1, true, true, true}, Case{2, false, true, true}, Case{4, false, false, true}, Case{6, false, false, false}}) {
        // Ids become 601, 602, 604 and 606, so each round opens a different card from the one
        // before.
        Add({600 + c.stars, 10011, c.stars, 1});
        // Closes the card of the previous round first. In the first round that is card 501 from
        // above.
        Screen().Tap("btnBack");
        OpenDetail(600 + c.stars);
        EXPECT_EQ(Screen().IsVisible("panel_1/imgvNoWake"), c.row1) << c.stars;
        EXPECT_EQ(Screen().IsVisible("panel_2/imgvNoWake"), c.row2) << c.stars;
        EXPECT_EQ(Screen().IsVisible("panel_3/imgvNoWake"), c.row3) << c.stars;
    }
}

// Where the detail draws: each value beside its caption, the skill rows one under another with
// the same left edge and their buttons apart, and everything on the screen.
TEST_F(CardScreenTest, ValuesStandBesideTheirCaptionsAndSkillRowsAreAlignedAndApart) {
    // skills whose names differ in length
    Add({503, 10011, 6, 30, false, 0, 0, 10010, 10050, 10019});
    OpenDetail(503);
    ASSERT_TRUE(Shown());
    using testing_support::TextRect;
    using testing_support::FormatRect;
    const std::pair<const char*, const char*> captions[] = {
        {"lblATKTitle", "lblATK"}, {"lblDEFTitle", "lblDEF"}, {"lblATKLiftTitle", "lblATKLift"}, {"lblDEFLiftTitle", "lblDEFLift"}};
    for (const auto& [caption, value] : captions) {
        const auto c = TextRect(*Screen().Find(caption));
        const auto v = TextRect(*Screen().Find(value));
        // The rectangles are optional and are dereferenced below, so a label without one has to
        // stop the test here.
        ASSERT_TRUE(c && v) << caption;
        EXPECT_FALSE(Screen().TextOf(caption).empty()) << caption;
        // On the value's line, ending before the value starts.
        EXPECT_LE(c->origin.x + c->size.width, v->origin.x) << caption << " " << FormatRect(*c) << " " << FormatRect(*v);
        // Cuts the value with a band as wide as the screen and as high as the caption. More than
        // half the value's height must remain: with both 20 high, a value 5 higher keeps 15 and
        // passes, one 12 higher keeps 8 and fails.
        EXPECT_GT(testing_support::Intersection({{0, c->origin.y}, {960, c->size.height}}, *v).size.height, v->size.height / 2) << caption;
    }
    std::vector<engine::Rect> rows;
    std::vector<float> nameLefts;
    for (int k = 1; k <= 3; ++k) {
        engine::Widget* row = Screen().Find("panel_" + std::to_string(k));
        ASSERT_NE(row, nullptr);
        rows.push_back(engine::WorldRect(*row));
        const engine::Rect detail = engine::WorldRect(*row->FindDescendant("btnSkill"));
        const engine::Rect marker = engine::WorldRect(*row->FindDescendant("btnHLSkill"));
        // The gap runs from the right edge of the detail button to the left edge of the marker, so
        // touching or overlapping buttons give 0 or less and fail.
        EXPECT_GE(marker.origin.x - (detail.origin.x + detail.size.width), 4.0f) << k << ": 详情 " << FormatRect(detail) << " marker " << FormatRect(marker);
        const auto name = TextRect(*row->FindDescendant("lblSkill"));
        const auto level = TextRect(*row->FindDescendant("lblSkillLevel"));
        ASSERT_TRUE(name && level) << k;
        EXPECT_LE(name->origin.x + name->size.width, level->origin.x) << k;
        EXPECT_LE(level->origin.x + level->size.width, detail.origin.x) << k;
        EXPECT_GE(name->origin.x, engine::WorldRect(*row->FindDescendant("imgvNoWake")).origin.x + 30) << k << ": the name clears the lock mark";
        nameLefts.push_back(name->origin.x);
    }
    // names of different lengths still start on one line down the rows
    ASSERT_NE(Screen().TextOf("panel_1/lblSkill").size(), Screen().TextOf("panel_2/lblSkill").size());
    for (int k = 1; k < 3; ++k) {
        EXPECT_NEAR(nameLefts[static_cast<std::size_t>(k)], nameLefts[0], 0.5f) << "the skill name of row " << k + 1;
        EXPECT_FLOAT_EQ(rows[k].origin.x, rows[0].origin.x) << "row " << k + 1;
        // World y grows upwards, so the top of a lower row may not pass the bottom of the row
        // above. If row 1 starts at y 300, a row 2 of height 80 must start at 220.5 or lower.
        EXPECT_LE(rows[k].origin.y + rows[k].size.height, rows[k - 1].origin.y + 0.5f) << "row " << k + 1 << " under row " << k;
    }
    // Nothing on show runs past the screen's edges.
    for (const auto& node : engine::NodesInDrawOrder(Detail()->GetRoot(), engine::HiddenNodes::Skip)) {
        // Nodes without width draw no box, and a node under a hidden parent isn't on show, so
        // neither is measured.
        if (!engine::ShownInTree(*node) || node->GetContentSize().width <= 0) continue;
        const engine::Rect box = engine::WorldRect(*node);
        EXPECT_TRUE(testing_support::Inside(box, testing_support::kDesignArea)) << testing_support::NodePath(*node) << " " << FormatRect(box);
    }
}

// A picker cell drawn before its card left the bag: the detail would read an empty record.
TEST_F(CardScreenTest, ACardNoLongerHeldOpensNothingAndSaysSoInTheLog) {
    engine::LogCapture log;
    Add({502, 10011, 2, 30});
    // Only the client's store loses the card. The server's book still has it, so the refusal to
    // open comes from the client alone.
    gDataMgr->GetCardListData().RemoveCardData(engine::Value(502));
    OpenDetail(502);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(log.Contains("card 502 is not held any more")) << log.Joined();
    Add({503, 10011, 2, 30});
    OpenDetail(503);
    EXPECT_TRUE(Shown()) << "a held card still opens";
}

TEST_F(CardScreenTest, TheSkillDialogShowsTheRowsSkill) {
    // Six stars wake all three rows, and skill 10010 now sits in row 2, so the dialog's text shows
    // which row it was opened from.
    Add({501, 10011, 6, 30, false, 0, 0, 10030, 10010, 10019});
    OpenDetail(501);
    EXPECT_FALSE(Screen().IsVisible("panelDialog"));
    Screen().Tap("panel_2/btnSkill");
    ASSERT_TRUE(Screen().IsVisible("panelDialog"));
    // Row 2 wakes at 2 x 2 = 4 stars. The same rule gives 2 stars for row 1 further down.
    EXPECT_EQ(Screen().TextOf("lblSkillWake"), "4星觉醒");
    EXPECT_EQ(Screen().TextOf("lblSkillPercent"), "技能发动率75%");
    EXPECT_EQ(Screen().TextOf("lblSkillTriggerStage"), "轮到自己时");
    for (const char* mark : {"imgvSkill_1", "imgvSkill_2", "imgvSkill_3"}) {
        EXPECT_EQ(Screen().ImageOf(mark).rfind(gRes_CSUIPath + "/images/cardinfo/cardinfo_mark_", 0), 0u)
            << mark << " under the layout folder: " << Screen().ImageOf(mark);
    }
    // The row's button takes no touches while the dialog is open. It gets them back when the
    // dialog hides.
    EXPECT_FALSE(Screen().Get<engine::Button>("panel_2/btnSkill")->IsTouchEnabled());
    // A tap on the open dialog inside row 1 switches to it.
    engine::Widget* row1 = Screen().Find("panel_1");
    // The point is local to the row, near its corner and not on its button, so it is the dialog
    // that has to work out which row was hit.
    Screen().TapAt(row1->ConvertToWorldSpace({20, 10}));
    // SkillPos counts from 1, matching the panel_1 to panel_3 names.
    EXPECT_EQ(Detail()->SkillPos(), 1);
    EXPECT_EQ(Screen().TextOf("lblSkillTriggerStage"), "战斗开始前");
    EXPECT_EQ(Screen().TextOf("lblSkillWake"), "2星觉醒");

    // A tap outside the rows and markers hides the dialog and frees the buttons.
    Screen().TapAt({100, 620});
    EXPECT_FALSE(Screen().IsVisible("panelDialog"));
    EXPECT_TRUE(Screen().Get<engine::Button>("panel_1/btnSkill")->IsTouchEnabled());

    // The strategy tab hides the skills; reopening shows the skill tab again.
    Screen().Tap("btnGuideTab");
    EXPECT_TRUE(Screen().IsVisible("panelGuideTab"));
    EXPECT_FALSE(Screen().IsVisible("panelSkillTab"));
    Screen().Tap("btnBack");
    // The tab chosen on the last visit is not remembered: the strategy tab was open when the
    // detail closed.
    OpenDetail(501);
    EXPECT_TRUE(Screen().IsVisible("panelSkillTab"));
}

TEST_F(CardScreenTest, TheLockChangesOnTheReplyAndIsAnnouncedOnClose) {
    Add({501, 10011, 2, 30});
    OpenDetail(501);
    EXPECT_EQ(Screen().TextOf("btnLock"), "未保护");
    Screen().Tap("btnLock");
    // Read again straight after the tap, before any reply can be handled. A title changed early on
    // the client would fail here.
    EXPECT_EQ(Screen().TextOf("btnLock"), "未保护");
    ASSERT_TRUE(StepUntil([&] { return Screen().TextOf("btnLock") == "已保护"; }));
    const auto sent = servers->game.ReceivedWith(1212);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the state wanted, 1 for locked, and not the state the card has now.
    EXPECT_EQ(engine::GetInt(sent[0].json, "IsLock"), 1);
    EXPECT_TRUE(gDataMgr->GetCardListData().GetCardList().at(501).bLock);
    Screen().Tap("btnBack");
    // The event carries the card's id and is counted once, after the detail has closed.
    EXPECT_EQ(lockEvents, std::vector<std::int64_t>{501});
    EXPECT_EQ(closeCalls, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Audio("playEffect res/sounds/back_click.mp3 once"), 1);

    // Locked, then unlocked again before leaving: nothing to announce.
    OpenDetail(501);
    Screen().Tap("btnLock");
    // Each tap waits for its reply before the next one, as the title moves only when the reply
    // arrives.
    ASSERT_TRUE(StepUntil([&] { return Screen().TextOf("btnLock") == "未保护"; }));
    Screen().Tap("btnLock");
    ASSERT_TRUE(StepUntil([&] { return Screen().TextOf("btnLock") == "已保护"; }));
    Screen().Tap("btnBack");
    // Still only the entry from the first visit. This visit began and ended locked, so there is no
    // net change to announce, although two requests went out.
    EXPECT_EQ(lockEvents, std::vector<std::int64_t>{501});
    EXPECT_EQ(closeCalls, 2);
}

TEST_F(CardScreenTest, ARefusedLockKeepsTheTitleAndSaysSo) {
    Add({501, 10011, 2, 30});
    OpenDetail(501);
    // Armed before the tap, so that the next lock request, number 1212, is answered with error
    // 1002.
    servers->Cards().FailNext(1212, 1002);
    Screen().Tap("btnLock");
    ASSERT_TRUE(StepUntil([&] { return gMessageBox->isShown; }));
    EXPECT_TRUE(BoxSays("卡牌保护失败"));
    EXPECT_EQ(Screen().TextOf("btnLock"), "未保护");
}

TEST_F(CardScreenTest, TheVoiceStopsTheMusicForThreeSeconds) {
    Add({501, 10011, 2, 30});
    const std::string music = "playMusic res/sounds/" + std::string(SoundMgr::MUSIC_COPY_BG) + " loop";
    gSoundMgr->PlayBackgroundMusic(SoundMgr::MUSIC_COPY_BG);
    OpenDetail(501);
    // Taken after the music has started, so the first playMusic call isn't mistaken for the
    // restart.
    std::size_t mark = audio->Calls().size();
    Screen().Tap("btnVoice");
    EXPECT_EQ(Audio("playEffect res/sounds/voice/arthur.mp3 once", mark), 1);
    EXPECT_GE(Audio("stopMusic res/sounds/" + std::string(SoundMgr::MUSIC_COPY_BG), mark), 1);
    // The two steps bracket the three seconds: at 2.5 s the music must still be silent, and at 3.5
    // s it must have started exactly once.
    Step(2.5f);
    EXPECT_EQ(Audio(music, mark), 0);
    Step(1.0f);
    EXPECT_EQ(Audio(music, mark), 1);

    gSoundMgr->SetBackgroundMusicMute(true);
    // A new mark leaves out whatever muting itself logged. The voice still plays, but the 4 s that
    // follow must not bring muted music back.
    mark = audio->Calls().size();
    Screen().Tap("btnVoice");
    Step(4.0f);
    EXPECT_EQ(Audio("playEffect res/sounds/voice/arthur.mp3 once", mark), 1);
    EXPECT_EQ(Audio(music, mark), 0);
}

TEST_F(CardScreenTest, TrainingMarkersFollowLevelStarsAndKind) {
    struct Case {
        std::int64_t cardId, quality, level;
        std::string hero;
    };
    std::int64_t id = 700;
    // With 2 stars the cap is 40: level 39 shows Animation1, and level 40, at the cap, shows
    // Animation2. The card with 6 stars at level 80 shows no hero marker.
    for (const Case& c : {Case{10011, 2, 39, "Animation1"}, Case{10011, 2, 40, "Animation2"}, Case{10011, 6, 80, ""},
                          Case{20001, 2, 39, ""}, Case{30001, 2, 39, ""}, Case{40000, 2, 39, ""}}) {
        Add({++id, c.cardId, c.quality, c.level});
        // Nothing is open in the first round. Later rounds must close the previous card before
        // opening the next.
        if (Shown()) Screen().Tap("btnBack");
        OpenDetail(id);
        EXPECT_EQ(Screen().IsVisible("btnHLHero"), !c.hero.empty()) << c.cardId << " " << c.level;
        EXPECT_EQ(MarkerAnimation("panelHLHero"), c.hero) << c.cardId << " " << c.level;
        const bool fighting = c.cardId == 10011;
        // Skills 10010 (level 1), 10012 (3), 10019 (10): row 3 never; rows need 2k stars.
        EXPECT_EQ(Screen().IsVisible("panel_1/btnHLSkill"), fighting && c.quality >= 2) << c.cardId;
        // Among these cases only the card with 6 stars reaches the 4 that row 2 needs.
        EXPECT_EQ(Screen().IsVisible("panel_2/btnHLSkill"), fighting && c.quality >= 4) << c.cardId;
        EXPECT_FALSE(Screen().IsVisible("panel_3/btnHLSkill")) << c.cardId;
    }
}

TEST_F(CardScreenTest, EquipmentSlotsWearAndTakeOffThroughTheServer) {
    Add({501, 10011, 2, 30});
    gDataMgr->GetEquipEntityMgr();  // present, even if empty
    OpenDetail(501);
    const std::string empty = gImagesPath + std::string(cardinfo_const_def::EMPTY_EQUIP_IMAGE);
    EXPECT_EQ(SlotImage(1), empty);
    // The colour of the attack value tells whether the card wears anything: the default colour for
    // none, EQUIP_CARD_COLOR once a piece is on.
    EXPECT_EQ(Screen().Get<engine::Label>("lblATK")->GetColor(), cardinfo_const_def::DEFAULT_COLOR);
    Screen().Tap("panelEquip/btn_1");
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->opened, 1);
    EXPECT_FALSE(Detail()->GetUILayer() && dynamic_cast<engine::TouchLayer*>(Detail()->GetUILayer())->IsTouchEnabled());
    equip->Pick(9001);
    // Touch returns as soon as the picker closes, before the server has answered the wear request.
    EXPECT_TRUE(dynamic_cast<engine::TouchLayer*>(Detail()->GetUILayer())->IsTouchEnabled());
    // The colour changes only when the server's answer is handled, so this wait also proves that
    // the card was updated.
    ASSERT_TRUE(StepUntil([&] { return Screen().Get<engine::Label>("lblATK")->GetColor() == team_const_def::EQUIP_CARD_COLOR; }));
    const auto sent = servers->game.ReceivedWith(2203);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(engine::GetInt(sent[0].json, "User_Arms_Id"), 9001);
    // Arms_Site counts from 1, while equipList counts from 0, so slot 1 is found at index 0 below.
    EXPECT_EQ(engine::GetInt(sent[0].json, "Arms_Site"), 1);
    EXPECT_EQ(engine::AsInt(gDataMgr->GetCardListData().GetCardList().at(501).equipList[0]), 9001);

    // A refused wear on slot 2: the slot follows the card again, and the box says so.
    Screen().Tap("panelEquip/btn_2");
    // The failure is armed before Pick, because Pick is what makes the screen send the wear
    // request.
    servers->Cards().FailNext(2203, 1002);
    equip->Pick(9002);
    ASSERT_TRUE(StepUntil([&] { return gMessageBox->isShown; }));
    EXPECT_TRUE(BoxSays("装备穿戴失败"));
    EXPECT_EQ(SlotImage(2), empty);
    gMessageBox->Close();
}

TEST_F(CardScreenTest, AnOccupiedSlotOffersItsListAndTakesOff) {
    // The card arrives already wearing piece 9001 in slot 1, so the equipped colour is there
    // without any wear request.
    Add({501, 10011, 2, 30, false, 9001, 0});
    OpenDetail(501);
    ASSERT_EQ(Screen().Get<engine::Label>("lblATK")->GetColor(), team_const_def::EQUIP_CARD_COLOR);
    Screen().Tap("panelEquip/btn_1");
    // An occupied slot must not go straight to the picker. The pointer may be null here, as
    // nothing has opened the picker yet.
    EXPECT_TRUE(equip == nullptr || equip->opened == 0);
    // The floating list: replace, take off, details.
    std::vector<engine::Button*> entries;
    // Searches the whole running scene by button title, since the floating list need not hang
    // under the detail's own root. Without a running scene it starts from the detail's layer.
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
        if (auto* b = dynamic_cast<engine::Button*>(&n)) {
            if (b->GetTitleText() == "替换" || b->GetTitleText() == "卸下" || b->GetTitleText() == "详情") entries.push_back(b);
        }
        for (const auto& child : n.GetChildren()) walk(*child);
    };
    walk(engine::Director::Get().GetRunningScene() ? *engine::Director::Get().GetRunningScene() : *Detail()->GetUILayer());
    ASSERT_GE(entries.size(), 3u);
    engine::Button* off = nullptr;
    for (engine::Button* b : entries) {
        if (b->GetTitleText() == "卸下") off = b;
    }
    // The driver is rooted at the button's parent, because Screen() only reaches widgets under the
    // detail.
    ScreenDriver top(off->GetParent());
    top.Tap(*off);
    ASSERT_TRUE(StepUntil([&] { return Screen().Get<engine::Label>("lblATK")->GetColor() == cardinfo_const_def::DEFAULT_COLOR; }));
    EXPECT_EQ(SlotImage(1), gImagesPath + std::string(cardinfo_const_def::EMPTY_EQUIP_IMAGE));
    ASSERT_EQ(servers->game.ReceivedWith(2206).size(), 1u);
}

// The training module as far as the links need it: a tab installs its main-card delegate.
class LinkedTrain : public TrainMainCtlPort {
public:
    void Init(int nUId, const engine::Value& optArg) override { opened.push_back({nUId, engine::AsInt(optArg).value_or(0)}); }
    engine::RefPtr<engine::Node> GetRoot() override { return engine::RefPtr<engine::Node>(root.Get()); }
    void Destroy() override {}
    // Tab 1 gives the upgrade page, tab 2 the improve page and any other tab, such as 5, the skill
    // page. The filter runs before the list opens, so the list opens on cards already filtered.
    void HypeLinkToCardList(int tab) override {
        tabs.push_back(tab);
        const int kind = tab == 1 ? UIDef::UI_ID_TRAIN_CARD_UPGRADE : tab == 2 ? UIDef::UI_ID_TRAIN_CARD_IMPROVE : UIDef::UI_ID_TRAIN_SKILL_UPGRADE;
        auto d = std::make_shared<TrainDelegate>(kind);
        d->FilterSubjectCard(kind);
        gUIMgr->OpenCardListUI(d);
        d->SetSubjectPanelLayout(kind);
    }
    engine::RefPtr<engine::Panel> root = engine::MakeRef<engine::Panel>();
    std::vector<int> tabs;
    std::vector<std::pair<int, std::int64_t>> opened;
};

TEST_F(CardScreenTest, MarkersCloseTheDetailAndOpenTheTrainingPage) {
    LinkedTrain* train = nullptr;
    // The factory hands ownership to the catalogue and leaves only a plain pointer here for
    // reading what was recorded. It stays null until the first marker is tapped.
    gUIMgr->Catalogue().Register<TrainMainCtlPort>([&train] {
        auto made = std::make_unique<LinkedTrain>();
        train = made.get();
        return made;
    });
    Add({501, 10011, 2, 39});
    OpenDetail(501);
    Screen().Tap("btnHLHero");
    EXPECT_FALSE(Shown());
    // Leaving through a marker skips the close callback, which the back button does call.
    EXPECT_EQ(closeCalls, 0);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->tabs, std::vector<int>{1});
    EXPECT_EQ(train->opened, (std::vector<std::pair<int, std::int64_t>>{{UIDef::UI_ID_TRAIN_CARD_UPGRADE, 501}}));

    OpenDetail(501);
    Screen().Tap("panel_1/btnHLSkill");
    EXPECT_FALSE(Shown());
    // Tab 5 is added to the earlier 1, so the second link reached the same training object.
    EXPECT_EQ(train->tabs, (std::vector<int>{1, 5}));
    EXPECT_EQ(train->opened.back(), (std::pair<int, std::int64_t>{UIDef::UI_ID_TRAIN_SKILL_UPGRADE, 501}));
    EXPECT_EQ(closeCalls, 0);
}

// --- sale -------------------------------------------------------------------------------------

class SaleTest : public CardScreenTest {
protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        // 500, 500 and 1000 gold; one more in a team and one locked.
        Add({801, 10011, 1, 5});
        Add({802, 10014, 1, 5});
        Add({803, 10012, 2, 5});
        Add({804, 10011, 1, 5});
        Add({805, 10011, 1, 5, true});
        gDataMgr->GetTeamListData().SetUserCardId(1, 1, 804);
        // The sale object is shared between tests, so each one starts with a new choice of 12
        // places.
        cardSaleInstance()->setAlreadySelectedCard(12);
        cardSaleInstance()->FilterSubjectCard(UIDef::UI_ID_TRAIN_CARD_SALE);
        cardSaleInstance()->SetOfferPanelLayout(UIDef::UI_ID_TRAIN_CARD_SALE);
        gUIMgr->OpenCardListUI(cardSaleInstance());
        Step(0);
    }
    CardListUI* Picker() const { return FindCardListUI(); }
    ScreenDriver List() const { return ScreenDriver(Picker()->root.Get()); }
    // Scrolls the card into view and taps 60 right and 40 up from its cell's corner. A failed
    // ASSERT_TRUE leaves only this helper, and the test itself goes on.
    void TapCard(std::int64_t userCardId) {
        auto at = Picker()->ScrollToCardLocation(userCardId);
        ASSERT_TRUE(at) << userCardId;
        List().TapAt({at->x + 60, at->y + 40});
    }
    // Null while no sale dialog is open, which the tests use to see that it closed.
    engine::Widget* Dialog() const { return cardSaleInstance()->Controller().View().GetRoot(); }
    const std::vector<std::int64_t>& Listed() const { return cardListData().GetLocalCardList().GetCardListArray(); }
};

TEST_F(SaleTest, TheDialogAddsUpThePricesAndSellsInTheOrderChosen) {
    // Card 804 is missing because it stands in a team. The locked 805 is listed, but can't be
    // chosen.
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{805, 803, 802, 801}));
    EXPECT_FALSE(List().IsVisible("panelConfirm/btnBack"));
    TapCard(805);  // locked: ignored
    TapCard(803);
    // Chosen as 803, 801, 802, which differs from the listed order, so the request below shows
    // which of the two orders is sent.
    TapCard(801);
    TapCard(802);
    EXPECT_EQ(List().TextOf("panelConfirm/lblCount"), "3/12");
    EXPECT_EQ(List().TextOf("panelConfirm/btnBack"), "确认");
    List().Tap("panelConfirm/btnBack");
    ASSERT_NE(Dialog(), nullptr);
    ScreenDriver dialog(Dialog());
    // 1000 for card 803 plus 500 each for 801 and 802.
    EXPECT_EQ(dialog.TextOf("lblGold"), "2000");
    EXPECT_EQ(dialog.TextOf("lblCount"), "共出售英雄：3");

    dialog.Tap("btnCancel");
    EXPECT_EQ(Dialog(), nullptr);
    // Cancel closes the dialog but keeps the three chosen cards, so confirming again goes on with
    // the same choice.
    EXPECT_EQ(cardSaleInstance()->getAlreadySelectedCard()->length(), 3);

    List().Tap("panelConfirm/btnBack");
    ScreenDriver(Dialog()).Tap("btnConfirm");
    // The dialog closes at once on confirm. The choice is emptied later, when the reply is
    // handled.
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return cardSaleInstance()->getAlreadySelectedCard()->isEmpty(); }));
    const auto sent = servers->game.ReceivedWith(1211);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json["User_Card_Id"], engine::Value::array({803, 801, 802}));
    EXPECT_EQ(cardSaleInstance()->getAlreadySelectedCard()->capacity(), 12);
    EXPECT_EQ(Listed(), std::vector<std::int64_t>{805});
    EXPECT_FALSE(List().IsVisible("panelConfirm/btnBack"));
}

TEST_F(SaleTest, ARefusedSaleSaysWhyAndStillClearsTheChoice) {
    TapCard(803);
    List().Tap("panelConfirm/btnBack");
    servers->Cards().FailNext(1211, 1002);
    ScreenDriver(Dialog()).Tap("btnConfirm");
    // A refusal empties the choice as well, so the wait ends in the same way as after a sale. Only
    // the box and the unchanged list tell the two apart.
    ASSERT_TRUE(StepUntil([&] { return cardSaleInstance()->getAlreadySelectedCard()->isEmpty(); }));
    EXPECT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(Listed(), (std::vector<std::int64_t>{805, 803, 802, 801}));
}

TEST_F(SaleTest, SellingTheLastCardsLeavesTheTitledBox) {
    for (std::int64_t id : {803, 802, 801}) TapCard(id);
    // The locked card can't be sold, so it is taken out of the client's store. Once the other
    // three are sold, nothing is left to list.
    gDataMgr->GetCardListData().RemoveCardData(engine::Value(805));
    servers->Cards().Put(Wire({805, 10011, 1, 5}));
    List().Tap("panelConfirm/btnBack");
    ScreenDriver(Dialog()).Tap("btnConfirm");
    // Listed() returns a reference to the live list and is called again at each step, so the wait
    // sees the refresh after the sale.
    ASSERT_TRUE(StepUntil([&] { return Listed().empty(); }));
    EXPECT_TRUE(gMessageBox->isShown);
    EXPECT_EQ(gMessageBox->lblTitle->GetText(), "没有符合条件的卡牌！");
}

}  // namespace
}  // namespace cards_test
