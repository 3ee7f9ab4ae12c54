// The current battle over loopback: the countdown to the fight start, the outcome's request and
// its payload, the duels played back on the test clock, fighters leaving and entering, the
// change of guild battle and the end banner.
#include "engine/anim/armature.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "support/drawn_text.h"
#include "game/data/data_links.h"
#include "game/data/data_manager.h"
#include "game/ui/unionWars/union_wars_current.h"
#include "game/ui/unionWars/union_wars_fixture.h"
#include "testserver/lib/game_servers.h"

namespace wars_test {
namespace {

// Drives the current battle panel against a loopback game server and checks what its widgets show.
// A test hands the server a reply with Answer, opens the panel with OpenCurrent, then advances
// frames with Until or RunSeconds and reads labels, images and effects back. The order matters:
// from the fight start on, the panel asks for the outcome as it opens, so the reply must be in
// place before that. Panel and parent screen are reached through globals, so a test that opens
// them again first leaves or destroys the earlier one. Expected times are sums of playback steps,
// such as 1.5 s before a duel plus 1.05 s to its first clash.
constexpr const char* kCards = "10011|10012|10013|10021|10031";
constexpr float kNear = 0.06f;  // a few frames of 10 ms: nested steps start on the next frame

// Adds two kinds of helper to the shared fixture: builders that nest into a reply (Fighter in
// DuelOf in BattleOf in Reply) and readers that look widgets up by path. The side argument is the
// path prefix "attack" or "defent", spelled as the widget names have it.
class UnionWarsCurrentTest : public UnionWarsTest {
protected:
    static Value Fighter(const std::string& name, int wins, const std::string& cards = kCards, int lv = 20) {
        return {{"name", name}, {"LV", lv}, {"winNumber", wins}, {"cardId", cards}};
    }
    // The duel's winner follows from the attacker's streak: winNumber 0 gives 0, anything else
    // gives 1. The process text holds one digit per clash, 1 where the attacker wins it.
    static Value DuelOf(const Value& a, const Value& d, const std::string& process = "10110") {
        return {{"order", 1}, {"winner", a["winNumber"] == 0 ? 0 : 1}, {"process", process}, {"attackInfo", a}, {"defentInfo", d}};
    }
    // A null duels value leaves the fightData key out altogether, while an empty array is sent as
    // an empty list. Tests use both forms of a guild battle without duels.
    static Value BattleOf(const std::string& a, int ap, const std::string& d, int dp, int winner, const Value& duels) {
        Value b{{"attackUnionInfo", {{"name", a}, {"players", ap}}}, {"defentUnionInfo", {{"name", d}, {"players", dp}}}, {"winner", winner}};
        if (!duels.is_null()) b["fightData"] = duels;
        return b;
    }
    // The report part names the city and its holder, and rs is the list of guild battles. The
    // defaults are city 5 held by 青云, which the box text test relies on.
    static Value Reply(const Value& rs, int city = 5, const std::string& holder = "青云") {
        return {{"result", true}, {"code", 1000}, {"message", ""}, {"data", {{"report", {{"City_Id", city}, {"Union_Name", holder}}}, {"rs", rs}}}};
    }
    void Answer(const Value& reply) { servers->game.OnReply(2412, reply); }
    Value Body(const std::string& name) { return testserver::UnionWarsReply(testserver::DefaultFixtureDir(), name); }

    // The frame at the fight start (or `start` seconds before it), then the current battle.
    void OpenCurrent(std::int64_t start = 0) {
        // The first time is already past, so the fight start is the one that decides: 0 puts it at
        // this moment and the panel asks at once, while 1 leaves a countdown to run first.
        AnswerCities(Cities(Now() - 600, Now() + start, Now() + 1800));
        OpenWars();
        Menu(5);
        ASSERT_NE(Cur().GetRoot(), nullptr);
    }
    static UnionWarsCurrent& Cur() { return gUnionWarsCurrent(); }
    static engine::Widget& C(const std::string& path) { return Cur().W(path); }
    static std::string LabelOf(const std::string& path) { return TextOf(C(path)); }
    static std::string Count(const char* side) {
        // The cast is to a reference, so a widget of another type throws here instead of yielding
        // an empty count.
        return dynamic_cast<engine::BitmapLabel&>(C(std::string(side) + "unionInforImage/numberImage/BitmapLabel")).GetText();
    }
    static std::string ImageOf(const std::string& path) { return dynamic_cast<engine::ImageView&>(C(path)).GetImage().name; }
    // Looks through the nodes attached to this very widget and returns the first armature of that
    // name. A null result is a normal answer, used to check that an effect has gone or has not
    // begun.
    static engine::Armature* Effect(const engine::Widget& w, const std::string& name) {
        for (engine::Node* n : w.GetNodes())
            if (auto* a = dynamic_cast<engine::Armature*>(n); a != nullptr && a->GetArmatureName() == name) return a;
        return nullptr;
    }
    static engine::Widget& Mark(const char* side, int slot) { return C(std::string("teamPanel/") + side + "PosPanel_" + std::to_string(slot) + "/winOrFIrImage"); }
    static engine::Widget& Head(const char* side, int slot) { return C(std::string("teamPanel/") + side + "PosPanel_" + std::to_string(slot) + "/headImage"); }
    // A card picture is a plain sprite or, when it wipes in, a progress timer wrapping one, so
    // both are looked for. Empty text means the slot shows no picture.
    static std::string HeadImage(const char* side, int slot) {
        for (engine::Node* n : Head(side, slot).GetNodes()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(n)) return s->GetImageName();
            if (auto* t = dynamic_cast<engine::ProgressTimer*>(n)) return t->GetSprite()->GetImageName();
        }
        return "";
    }
    // Builds the expected name through the same card table lookup and sprite creation, so the
    // tests compare pictures without spelling out image paths.
    static std::string Small(std::int64_t id) {
        return engine::Sprite::Create(DataManager::GetCardPath(Value(id), Value(1), "smallImageId"))->GetImageName();
    }
    static bool Clashing() { return Effect(C("strickBlackImage"), "impact0408") != nullptr; }
    // Slot 5 carries the mark of the first clash, so this turns true at the first result and not
    // when all five are in.
    static bool Marked() { return Effect(Mark("attack", 5), "result_single") != nullptr; }
    // Frames of 10 ms until `done` holds; the time they took, or -1 after `limit` seconds.
    float Until(const std::function<bool()>& done, float limit = 30) {
        float t = 0;
        // The condition is tested before any frame is run, so one that already holds returns 0
        // without moving the clock. That is why callers accept 0 as success.
        while (!done()) {
            // The result is negative so that a timeout fails the "at least 0" checks.
            if (t > limit) return -1;
            Step(0.01f);
            t += 0.01f;
        }
        return t;
    }
};

// --- the countdown and the request ---------------------------------------------------------------------

TEST_F(UnionWarsCurrentTest, FromTheFightStartOnTheOutcomeIsAskedAtOnceWithoutTheNumberEffect) {
    // Both times are offsets in seconds from now: -1200 and -60 mean the fight began twenty
    // minutes ago and ended a minute ago.
    struct Case {
        const char* name;
        std::int64_t fight, over;
    };
    for (const Case& c : {Case{"AtTheStart", 0, 1800}, Case{"AfterTheEnd", -1200, -60}}) {
        SCOPED_TRACE(c.name);
        AnswerCities(Cities(Now() - 1800, Now() + c.fight, Now() + c.over));
        OpenWars();
        // The server's count runs on through both rows, so the check compares against the count
        // just before the tap instead of a fixed 1.
        const std::size_t asked = Got(servers->game, 2412);
        Tap(gUnionWars().W("Button_5"));
        Settle();
        EXPECT_EQ(Got(servers->game, 2412), asked + 1);
        EXPECT_FALSE(C("cutTimeLabel").IsVisible());
        EXPECT_FALSE(C("cutDownpanel").IsVisible());
        EXPECT_FALSE(Cur().IsCounting());
        EXPECT_EQ(Effect(*Cur().GetRoot(), "effect0516_num"), nullptr);
        EXPECT_TRUE(C("teamPanel").IsVisible()) << "the playback has begun";
        EXPECT_EQ(gUnionWars().W("currentFightPanel").GetLocalZOrder(), 4);
        // Takes the whole screen down so that the next row opens with its own city times.
        gUnionWars().Destroy();
    }
}

TEST_F(UnionWarsCurrentTest, OneSecondBeforeTheStartItCountsSixFiveFourThenTheNumberEffectLeadsIn) {
    // With the start one second away the label reads 6, so the count runs five seconds past the
    // fight start. It reads 5 at the start, 4 a second later, and closes at the step that would
    // read 3.
    OpenCurrent(1);
    EXPECT_TRUE(C("cutTimeLabel").IsVisible());
    EXPECT_EQ(LabelOf("cutDownpanel/countdownLabel"), "00:00:06");
    RunSeconds(1);
    EXPECT_EQ(LabelOf("cutDownpanel/countdownLabel"), "00:00:05");
    RunSeconds(1);
    EXPECT_EQ(LabelOf("cutDownpanel/countdownLabel"), "00:00:04");
    EXPECT_TRUE(C("cutDownpanel").IsVisible());
    // While the count is visible no outcome has been asked for; the single request goes out once
    // the count closes.
    EXPECT_EQ(Got(servers->game, 2412), 0u);
    RunSeconds(1);
    EXPECT_FALSE(C("cutDownpanel").IsVisible());
    EXPECT_FALSE(Cur().IsCounting());
    Settle();
    EXPECT_EQ(Got(servers->game, 2412), 1u);
    ASSERT_NE(Effect(*Cur().GetRoot(), "effect0516_num"), nullptr) << "the number effect plays before the outcome";
    // The request has been sent and the frames settled, yet the team panel stays hidden: the
    // playback waits for the number effect's 1.5 s, not just for the reply.
    EXPECT_FALSE(C("teamPanel").IsVisible());
    EXPECT_NEAR(Until([] { return C("teamPanel").IsVisible(); }), 1.5f, kNear) << "the outcome comes at the effect's end";
    EXPECT_EQ(Effect(*Cur().GetRoot(), "effect0516_num"), nullptr);
}

TEST_F(UnionWarsCurrentTest, CardTextsAndClashTextsBecomeSlotAndClashLists) {
    EXPECT_EQ(UnionWarsCurrent::SubStringCardId("11|12|13|14|15"), Value::array({15, 14, 13, 12, 11}));
    // The dropped piece leaves no gap: 13 and 11 close up, so the cards around it move to
    // neighbouring slots. A zero, by contrast, keeps its place.
    EXPECT_EQ(UnionWarsCurrent::SubStringCardId("11|x|13"), Value::array({13, 11})) << "a piece that is no number is left out";
    // The cut comes before the reversal: pieces 1 to 5 are kept and turned round, so the sixth
    // never reaches slot 1.
    EXPECT_EQ(UnionWarsCurrent::SubStringCardId("1|2|3|4|5|6"), Value::array({5, 4, 3, 2, 1})) << "past the fifth nothing";
    EXPECT_EQ(UnionWarsCurrent::SubString("10110"), Value::array({1, 0, 1, 1, 0}));
    EXPECT_EQ(UnionWarsCurrent::SubString("1a0"), Value::array({1, 0}));
    // An empty text, or one longer than five characters, gives the value false and not an empty
    // list, so a caller can tell a bad clash text from a short one.
    EXPECT_EQ(UnionWarsCurrent::SubString(""), Value(false));
    EXPECT_EQ(UnionWarsCurrent::SubString("101101"), Value(false));

    // If both cards had the same picture, the slot checks below would pass in either order.
    ASSERT_NE(Small(10031), Small(10011));
    // The defender's "0|0|10013|0|10021" turns into 10021, 0, 10013, 0, 0 for slots 1 to 5, so
    // slot 2 is empty and slot 1 supplies the general.
    Answer(Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({DuelOf(Fighter("甲", 1), Fighter("乙", 0, "0|0|10013|0|10021"))}))})));
    OpenCurrent();
    EXPECT_EQ(HeadImage("attack", 1), Small(10031)) << "slot 1 holds the last id";
    EXPECT_EQ(HeadImage("attack", 5), Small(10011));
    EXPECT_EQ(HeadImage("defent", 1), Small(10021));
    EXPECT_EQ(HeadImage("defent", 2), "") << "a zero shows no picture";
    // PictureSprite takes 1 for the attacking general and 2 for the defending one. Generals use
    // the large image of the card and the slots the small one.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(Cur().PictureSprite(2))->GetImageName(),
              engine::Sprite::Create(DataManager::GetCardPath(Value(10021), Value(1), "largeImageId"))->GetImageName())
        << "the general is the first non-zero id from slot 1 on";
    // Clash n is marked on slot 6 - n, so slot 1 gets the fifth and last mark, and waiting for it
    // means the other four are there.
    ASSERT_GE(Until([] { return Effect(Mark("attack", 1), "result_single") != nullptr; }), 0) << "all five clashes marked";
    // "10110": the attacker wins clashes 1, 3 and 4, marked on slots 5, 3 and 2.
    for (const auto& [slot, won] : {std::pair{5, true}, std::pair{4, false}, std::pair{3, true}, std::pair{2, true}, std::pair{1, false}}) {
        SCOPED_TRACE(slot);
        // Animation1 marks the side that won the clash and Animation2 the one that lost it, so the
        // two sides of a slot carry opposite animations.
        EXPECT_EQ(Effect(Mark("attack", slot), "result_single")->GetAnimation().GetCurrentMovementID(), won ? "Animation1" : "Animation2");
        EXPECT_EQ(Effect(Mark("defent", slot), "result_single")->GetAnimation().GetCurrentMovementID(), won ? "Animation2" : "Animation1");
    }
}

TEST_F(UnionWarsCurrentTest, WithoutAFoughtGuildBattleTheBoxSaysWhoHoldsTheCity) {
    struct Case {
        const char* name;
        Value reply;
        const char* box;
    };
    // The first row has two guild battles without a duel, one lacking fightData and one with an
    // empty list. Neither counts as fought, so it ends in the box just like a reply with no guild
    // battle.
    const Case cases[] = {
        {"AHolder", Reply(Value::array({BattleOf("玄武", 1, "青云", 3, 2, nullptr), BattleOf("赤焰", 1, "青云", 3, 2, Value::array())})),
         "青云占领了长安"},
        {"TheNpcLegion", Body("2412_npc"), "NPC军团占领了斯巴达"},
        {"NoGuildBattle", Body("2412_empty"), "青云占领了古罗马"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.reply);
        OpenCurrent();
        EXPECT_EQ(Box(), c.box);
        CloseBox();
        EXPECT_FALSE(C("attackunionInforImage").IsVisible());
        EXPECT_FALSE(C("defentunionInforImage").IsVisible());
        EXPECT_FALSE(C("teamPanel").IsVisible()) << "nothing plays";
        gUnionWars().Destroy();
    }
}

TEST_F(UnionWarsCurrentTest, TheServersBattlesWithoutDuelsAreDroppedAndAFailureShowsItsCode) {
    // No reply is prepared here, so the test server's own battles are the ones played.
    OpenCurrent();
    const Value& rs = Cur().AllData()["rs"];
    ASSERT_EQ(rs.size(), 3u) << "the guild battle without duels is dropped";
    EXPECT_EQ(rs[2]["attackUnionInfo"]["name"], "白鹿");
    // The stored duel already holds the clash list: the text "10110" was converted when the reply
    // was taken, and the playback works on the converted data.
    EXPECT_EQ(rs[0]["fightData"][0]["process"], Value::array({1, 0, 1, 1, 0}));
    gUnionWars().Destroy();

    Answer(Body("2412_failed"));
    OpenCurrent();
    EXPECT_EQ(Box(), data_links::ErrorText(Value(1003)));
    CloseBox();
    EXPECT_FALSE(C("teamPanel").IsVisible());
    // The default makes a missing rs and an empty one equal here; what matters is that no battle
    // is left from a failed reply.
    EXPECT_TRUE(engine::GetOr(Cur().AllData(), "rs", Value::array()).empty());
}

// --- duels ---------------------------------------------------------------------------------------------

TEST_F(UnionWarsCurrentTest, TheFirstClashComesTwoAndAHalfSecondsInAndADuelTakesSevenSecondsToItsNextStep) {
    Answer(Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1,
                                        Value::array({DuelOf(Fighter("甲", 1), Fighter("乙", 0)), DuelOf(Fighter("甲", 2), Fighter("丙", 0))}))})));
    OpenCurrent();
    // Read right after opening, before the general moves, so that the later check can measure the
    // whole entrance: one panel width to the right.
    const float entered = C("attackPanel").GetPosition().x;
    const float clash = Until(Clashing);
    // 2.55 s is the 1.5 s wait before the first duel plus 1.05 s from a duel's start to its first
    // clash.
    EXPECT_NEAR(clash, 2.55f, kNear);
    EXPECT_NEAR(entered + C("attackPanel").GetContentSize().width, C("attackPanel").GetPosition().x, 0.01) << "the general has entered";
    const float marked = clash + Until(Marked);
    EXPECT_NEAR(marked, 2.55f + 0.75f, kNear);
    // Measured from the opening: 1.5 s lead plus 7.05 s for the duel, 8.55 s in all. The tolerance
    // is doubled because more nested steps, each starting a frame late, add up.
    EXPECT_NEAR(marked + Until([] { return !Marked(); }), 1.5f + 7.05f, 2 * kNear) << "the marks go at the next step";
    // The index counts from 1 and moves on at the step itself, 1.5 s before the next duel begins
    // to play.
    EXPECT_EQ(Cur().FightIndex(), 2);
    EXPECT_NEAR(Until(Clashing), 1.5f + 1.05f, kNear) << "the next duel starts 1.5 s after the step";
}

TEST_F(UnionWarsCurrentTest, AFifthWinTakesAFighterOffBothGuilds) {
    Answer(Reply(Value::array({BattleOf("青云", 3, "白鹿", 4, 1,
                                        Value::array({DuelOf(Fighter("甲", 5), Fighter("乙", 0)), DuelOf(Fighter("甲", 1), Fighter("丙", 0))}))})));
    OpenCurrent();
    EXPECT_EQ(Count("attack"), "3");
    EXPECT_EQ(Count("defent"), "4");
    // Waits for the first change of the attacker's count, when both counts have dropped: the loser
    // leaves its guild, and the winner leaves too because five wins is the limit.
    ASSERT_GE(Until([] { return Count("attack") != "3"; }), 0);
    EXPECT_EQ(Count("attack"), "2");
    EXPECT_EQ(Count("defent"), "3");
    EXPECT_NE(ImageOf("attackPanel/winImage").find("fight_common/guild_fivevictor.png"), std::string::npos);
    // The streak in the stored record is set back to 0 after the fifth win, so the data no longer
    // holds the 5 the server sent.
    EXPECT_EQ(Cur().AllData()["rs"][0]["fightData"][0]["attackInfo"]["winNumber"], 0) << "the fighter leaves with five wins";
    for (const char* side : {"attack", "defent"}) {
        SCOPED_TRACE(side);
        EXPECT_NE(Effect(C(std::string(side) + "unionInforImage/numberImage/BitmapLabel"), "down2"), nullptr);
        EXPECT_TRUE(C(std::string(side) + "unionInforImage/numberImage/BitmapLabelDown").IsVisible());
    }
    ASSERT_GE(Until([] { return Cur().FightIndex() == 2; }), 0);
    // The name proves nothing about the exchange: the new name only appears 1.7 s after the step,
    // and the second record names 甲 as well. The effects below are what show it.
    EXPECT_TRUE(TextOf(C("attackPanel/nameImage/nameLabel")) == "甲");
    EXPECT_NE(Effect(C("attackPanel"), "fade1116_parti"), nullptr) << "the five-time winner is exchanged, though the record names it again";
    EXPECT_NE(Effect(C("defentPanel"), "fade1116_parti"), nullptr);
}

TEST_F(UnionWarsCurrentTest, WhenBothStreaksReadZeroTheDefenderWins) {
    Answer(Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 2, Value::array({DuelOf(Fighter("甲", 0), Fighter("乙", 0))}))})));
    OpenCurrent();
    // Position and image are taken before the duel is decided, as the banner later moves up and a
    // streak would change its image.
    const float rest = C("defentPanel/winImage").GetPosition().y;
    const std::string image = ImageOf("defentPanel/winImage");
    ASSERT_GE(Until([] { return C("defentPanel/winImage").IsVisible(); }), 0);
    EXPECT_FALSE(C("attackPanel/winImage").IsVisible());
    EXPECT_EQ(ImageOf("defentPanel/winImage"), image) << "no streak image for no win";
    // Long enough for the banner to finish its rise, so the full height can be compared.
    RunSeconds(0.8f);
    EXPECT_NEAR(C("defentPanel/winImage").GetPosition().y, rest + UnionWarsCurrent::kBannerRise, 0.01);
    // Both counts fall from 3 to 2: a winner whose streak reads zero is taken off along with the
    // loser.
    EXPECT_EQ(Count("attack"), "2");
    EXPECT_EQ(Count("defent"), "2");
}

// --- fighter changes, guild battles and the end --------------------------------------------------------

TEST_F(UnionWarsCurrentTest, LosersAreSwappedAtOneSevenSecondsAndTheirCardsWipeIn) {
    // The three duels cover both rules. In the first both streaks are zero, so both fighters are
    // replaced; in the second 丁 wins with a streak of 1 and stays, so 庚 in the third record is
    // never shown.
    Answer(Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({
        DuelOf(Fighter("甲", 0), Fighter("乙", 0)),
        DuelOf(Fighter("丁", 1, "10021|10031|0|10011|10012"), Fighter("戊", 0, "10013|10012|10011|0|0")),
        DuelOf(Fighter("庚", 2), Fighter("己", 0))}))})));
    OpenCurrent();
    ASSERT_GE(Until(Marked), 0);
    ASSERT_GE(Until([] { return !Marked(); }), 0) << "the next step";
    // At the step only the exchange effect has started; the old name stands for another 1.7 s
    // until the new fighter's data is put in.
    EXPECT_EQ(TextOf(C("attackPanel/nameImage/nameLabel")), "甲");
    EXPECT_NE(Effect(C("attackPanel"), "fade1116_parti"), nullptr);
    EXPECT_NEAR(Until([] { return TextOf(C("attackPanel/nameImage/nameLabel")) == "丁"; }), 1.7f, kNear);
    EXPECT_EQ(TextOf(C("defentPanel/nameImage/nameLabel")), "戊");
    EXPECT_EQ(Cur().PictureSprite(1)->GetOpacity(), 255) << "the new picture shows at once";
    // 丁's list "10021|10031|0|10011|10012" is reversed, so slot 1 shows 10012 and the zero in the
    // middle keeps slot 3 empty.
    EXPECT_EQ(HeadImage("attack", 1), Small(10012));
    EXPECT_EQ(HeadImage("attack", 3), "");
    auto percent = [](const char* side, int slot) {
        for (engine::Node* n : Head(side, slot).GetNodes())
            if (auto* t = dynamic_cast<engine::ProgressTimer*>(n)) return t->GetPercentage();
        // A slot without a timer gives -1, which cannot be mistaken for a finished wipe or for one
        // still at 0.
        return -1.0f;
    };
    // The defender's list reversed puts its first card in slot 3.
    EXPECT_EQ(HeadImage("defent", 1), "");
    // 戊's "10013|10012|10011|0|0" becomes 0, 0, 10011, 10012, 10013, so slots 1 and 2 stay empty.
    const float defence = Until([&] { return percent("defent", 3) >= 100; });
    EXPECT_NEAR(defence, 0.2f, kNear);
    // The second wait starts where the first ended, so the two are added to measure 0.7 s from the
    // moment of the swap.
    EXPECT_NEAR(defence + Until([&] { return percent("attack", 1) >= 100; }), 0.7f, kNear);

    // The winner below five keeps what it shows, whatever the next duel's record says.
    ASSERT_GE(Until([] { return Cur().FightIndex() == 3; }), 0);
    // Two seconds outlast the 1.7 s swap, so a wrongly exchanged attacker would show its new name
    // by now.
    RunSeconds(2);
    EXPECT_EQ(TextOf(C("attackPanel/nameImage/nameLabel")), "丁");
    EXPECT_EQ(TextOf(C("defentPanel/nameImage/nameLabel")), "己");
}

TEST_F(UnionWarsCurrentTest, ANewGuildBattleShowsTheResultClearsAwayAndComesInOnItsSteps) {
    Answer(Reply(Value::array({
        BattleOf("青云", 2, "白鹿", 1, 1, Value::array({DuelOf(Fighter("甲", 1), Fighter("乙", 0))})),
        BattleOf("赤焰", 2, "青云", 2, 2, Value::array({DuelOf(Fighter("丁", 0, "10011|10012|10013|10021|0"), Fighter("甲", 1))}))})));
    OpenCurrent();
    ASSERT_GE(Until(Marked), 0);
    ASSERT_GE(Until([] { return C("attackSImage").IsVisible(); }), 0);
    EXPECT_NE(ImageOf("attackSImage").find("union/guild_win.png"), std::string::npos);
    EXPECT_NE(ImageOf("defentSImage").find("union/guild_fail.png"), std::string::npos);
    // The index already points at the second guild battle while the first one's result is still on
    // show.
    EXPECT_EQ(Cur().UnionFightIndex(), 2);
    // This wait and the next run from the moment the result appears: cleared at 3.5 s, shown again
    // 1.5 s later at 5 s, and playing from 5.5 s.
    EXPECT_NEAR(Until([] { return !C("attackPanel").IsVisible(); }), 3.5f, kNear) << "cleared away";
    EXPECT_FALSE(C("attackSImage").IsVisible());
    EXPECT_NE(Effect(*Cur().GetRoot(), "effect0521_nextwar"), nullptr);
    EXPECT_NEAR(Until([] { return C("attackPanel").IsVisible(); }), 1.5f, kNear) << "shown at 5 s";
    EXPECT_EQ(LabelOf("attackunionInforImage/unionNameLabel"), "赤焰");
    EXPECT_EQ(Count("defent"), "2");
    EXPECT_EQ(TextOf(C("attackPanel/nameImage/nameLabel")), "丁");
    // This differs from the opening, where zeros are passed over: 丁's list ends in 0, so position
    // 1 is 0 and the picture is the one for card 0, not the 10021 in slot 2.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(Cur().PictureSprite(1))->GetImageName(),
              engine::Sprite::Create(DataManager::GetCardPath(Value(0), Value(1), "largeImageId"))->GetImageName())
        << "position 1 is taken as it stands, zero or not";
    EXPECT_EQ(HeadImage("attack", 1), "");
    EXPECT_EQ(HeadImage("attack", 2), Small(10021));
    EXPECT_NEAR(Until(Clashing), 0.5f + 1.05f, 2 * kNear) << "played at 5.5 s";

    // With no third guild battle, the playback goes to the end banner instead of another change,
    // and the result images follow after it.
    ASSERT_GE(Until([] { return C("endImage").IsVisible(); }), 0);
    EXPECT_FALSE(C("VSImage").IsVisible());
    ASSERT_GE(Until([] { return C("attackSImage").IsVisible(); }), 0) << "the last guild battle's result";
    EXPECT_NE(ImageOf("attackSImage").find("union/guild_fail.png"), std::string::npos);
    using P = UnionWarsCurrent::Piece;
    // The winning guild is named first, whichever side it fought on. Here the defender won, so 青云
    // leads and the last piece speaks of the city being held.
    EXPECT_EQ(Cur().EndPieces(), (std::vector<P>{{"【青云】", {249, 206, 4}}, {"击败", {255, 255, 255}}, {"【赤焰】", {249, 206, 4}},
                                                  {"，成功保卫了城池。", {255, 255, 255}}}));
    EXPECT_TRUE(Marked()) << "the last duel's marks stay";
}

TEST_F(UnionWarsCurrentTest, AnAttackersLastWinEndsWithTheCityTaken) {
    Answer(Reply(Value::array({BattleOf("青云", 1, "白鹿", 1, 1, Value::array({DuelOf(Fighter("甲", 1), Fighter("乙", 0))}))})));
    OpenCurrent();
    // Taken while the banner is still hidden, as the start of its 150 unit rise.
    const float y = C("endImage").GetPosition().y;
    EXPECT_NEAR(Until([] { return C("endImage").IsVisible(); }), 1.5f + 7.05f, 2 * kNear) << "no next step after the last duel";
    using P = UnionWarsCurrent::Piece;
    EXPECT_EQ(Cur().EndPieces(), (std::vector<P>{{"【青云】", {249, 206, 4}}, {"击败", {255, 255, 255}}, {"【白鹿】", {249, 206, 4}},
                                                  {"，占领了城池。", {255, 255, 255}}}));
    const engine::Widget& area = C("endImage/Panel_101");
    std::string drawn;
    // The pieces are drawn as separate texts, so they are joined in drawing order to check the
    // sentence, and each one is tested against the banner's area to catch an overflow.
    for (const auto& d : testing_support::DrawnTextBelow(area)) {
        drawn += d.text;
        EXPECT_TRUE(testing_support::Inside(d.world, testing_support::WorldBox(area))) << d.text << " drawn outside the banner";
    }
    EXPECT_EQ(drawn, "【青云】击败【白鹿】，占领了城池。");
    RunSeconds(1.5f);
    EXPECT_NEAR(C("endImage").GetPosition().y, y + 150, 0.01);
    EXPECT_NE(ImageOf("attackSImage").find("union/guild_win.png"), std::string::npos);
}

// --- leaving ---------------------------------------------------------------------------------------------

TEST_F(UnionWarsCurrentTest, LeavingReturnsToTheMapAndALateReplyActsOnNothing) {
    OpenCurrent();
    // Three seconds in, the first clash has struck but its mark is not due until 3.3 s, so the
    // screen is left with playback steps still ahead.
    RunSeconds(3);
    const std::size_t maps = Got(servers->game, 2402);
    Tap(C("returnButton"));
    Settle();
    EXPECT_EQ(Cur().GetRoot(), nullptr);
    EXPECT_EQ(gUnionWars().RunningModel(), 1);
    EXPECT_EQ(gUnionWars().Panel(5), nullptr);
    EXPECT_EQ(gUnionWars().W("currentFightPanel").GetLocalZOrder(), 0);
    // Returning asks for the city map again instead of showing the one loaded earlier.
    EXPECT_EQ(Got(servers->game, 2402), maps + 1);
    // Sends the request directly with the panel closed, so its reply arrives when nothing is there
    // to take it.
    gNetReq->UnionWarsCurrentFightInfoReq();
    Settle();
    RunSeconds(1);
    EXPECT_EQ(Box(), "") << "the closed screen took no reply";

    Menu(5);
    // The three requests are the first opening, the direct one sent while closed, and this
    // reopening.
    EXPECT_EQ(Got(servers->game, 2412), 3u);
    EXPECT_EQ(Cur().UnionFightIndex(), 1) << "played from its beginning";
    EXPECT_EQ(Cur().FightIndex(), 1);
    // Destroying the parent screen takes the open panel with it, without the return button. The
    // second that follows would bring out a step that still ran on the removed widgets.
    gUnionWars().Destroy();
    EXPECT_EQ(Cur().GetRoot(), nullptr);
    RunSeconds(1);
}

// --- replies that break their shape --------------------------------------------------------------------

TEST_F(UnionWarsCurrentTest, MalformedCurrentBattlesAreLoggedAndPlayNothing) {
    const Value duel = DuelOf(Fighter("甲", 1), Fighter("乙", 0));
    // Replaces one field of an otherwise good duel, so a row can fail only on that field. The copy
    // leaves the shared duel untouched for the next row.
    auto with = [&](const char* key, const Value& v) {
        Value d = duel;
        d[key] = v;
        return Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({d}))}));
    };
    auto fighter = [&](const char* key, const Value& v) {
        Value d = duel;
        // Null means the key is removed, not sent as null; the StreakMissing row needs this to
        // test an absent field.
        if (v.is_null()) d["attackInfo"].erase(key);
        else d["attackInfo"][key] = v;
        return Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({d}))}));
    };
    Value noData{{"result", true}, {"code", 1000}, {"message", ""}};
    Value textData = noData;
    textData["data"] = "none";
    Value noReport = Reply(Value::array());
    noReport["data"].erase("report");
    Value cityWord = Reply(Value::array());
    cityWord["data"]["report"]["City_Id"] = "five";
    Value battlesObject = Reply(Value::object());
    battlesObject["data"]["rs"] = {{"1", 2}};
    Value playersWord = Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({duel}))}));
    playersWord["data"]["rs"][0]["attackUnionInfo"]["players"] = "four";
    Value winnerWord = Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({duel}))}));
    winnerWord["data"]["rs"][0]["winner"] = "yes";
    Value duelsText = Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, "1,2")}));
    Value guildMissing = Reply(Value::array({BattleOf("青云", 3, "白鹿", 3, 1, Value::array({duel}))}));
    guildMissing["data"]["rs"][0].erase("defentUnionInfo");
    const std::vector<std::pair<const char*, Value>> cases = {
        {"NoData", noData},
        {"DataAsAText", textData},
        {"NoReport", noReport},
        {"CityAsAWord", cityWord},
        {"BattlesAsAnObject", battlesObject},
        {"PlayersAsAWord", playersWord},
        {"WinnerAsAWord", winnerWord},
        {"DuelsAsAText", duelsText},
        {"DefendingGuildMissing", guildMissing},
        {"FighterAsAText", with("attackInfo", "甲")},
        {"ProcessAsAnObject", with("process", Value::object())},
        {"StreakMissing", fighter("winNumber", nullptr)},
        {"StreakAsAWord", fighter("winNumber", "two")},
        {"LevelAsAWord", fighter("LV", "高")},
        {"CardsAsAList", fighter("cardId", Value::array({1, 2}))},
    };
    // The screen opens once on the server's own reply; each row then leaves the panel and enters
    // it again, so the parent screen stays up throughout.
    OpenCurrent();
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        Tap(C("returnButton"));
        Settle();
        // Without clearing, the message logged for the row before would satisfy the check for this
        // one.
        log.Clear();
        Answer(reply);
        Menu(5);
        EXPECT_TRUE(log.Contains("current battle not taken")) << log.Joined();
        // A malformed reply is only logged, unlike a refused one or one without a fought battle,
        // which both open a box.
        EXPECT_EQ(Box(), "");
        EXPECT_FALSE(C("teamPanel").IsVisible()) << "nothing plays";
        EXPECT_FALSE(C("attackunionInforImage").IsVisible());
        RunSeconds(1);
    }
}

}  // namespace
}  // namespace wars_test
