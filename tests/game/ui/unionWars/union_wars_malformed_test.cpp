// Guild-war replies that break their shape: each is logged or shown, changes nothing and
// crashes nothing.
#include "game/ui/unionWars/union_wars_fixture.h"
#include <functional>

#include "game/ui/unionWars/union_wars_record.h"

namespace wars_test {
namespace {

// One row is one bad reply. The envelope around `data` is always a success with code 1000, so only
// the shape of the payload can make the frame refuse it. `id` is the request being answered, and
// `module` is the menu entry whose opening sends that request.
struct MalformedCase {
    const char* name;
    std::uint32_t id;
    Value data;
    int module;  // the menu module that asks for it
};

class UnionWarsMalformedTest : public UnionWarsTest {};

TEST_F(UnionWarsMalformedTest, MalformedRepliesAreLoggedAndLeaveTheScreensAsTheyWere) {
    const std::vector<MalformedCase> cases = {
        {"CityTimesAsWords", 2402, {{"cutdownApply", "soon"}, {"City", Value::object()}}, 1},
        {"CitiesAsAList", 2402, {{"City", Value::array({"青云"})}}, 1},
        {"AppliedCitiesAsAText", 2402, {{"attCityId", "5"}}, 1},
        {"CityDataAsANumber", 2402, 7, 1},
        {"AttackAsAText", 2405, {{"Attack", "five"}, {"MyApplyCityId", 5}}, 2},
        {"RecordsAsAnObject", 2411, {{"round", 1}}, 4},
    };
    // Each module is opened once with good data, so the row counts read below come from filled
    // screens and there is something to preserve. The map comes last, which leaves module 1
    // selected for the first case.
    OpenWars();
    Menu(2);
    Menu(4);
    Menu(1);
    const Value cities = gUnionWars().Data();
    const int applyRows = gUnionWarsApply().ApplyList().GetItemCount();
    const int recordRows = gUnionWarsRecord().RecordList().GetItemCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        servers->game.OnReply(c.id, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", c.data}});
        // Tapping the selected module sends nothing, so the test steps to another one first.
        // Module 1 is left through 6, the rules page, which makes no request. Modules 2 and 4 are
        // reached from the map.
        Menu(c.module == 1 ? 6 : 1);
        Menu(c.module);
        // The log was cleared at the start of the case, so these words can only come from this
        // case's replies.
        EXPECT_TRUE(log.Contains("not taken")) << log.Joined();
        EXPECT_EQ(MapText("mainBlackImage1/city_3/nameImage/nameLabel"), "青") << "the map keeps its holders";
        EXPECT_EQ(gUnionWarsApply().ApplyList().GetItemCount(), applyRows);
        EXPECT_EQ(gUnionWarsRecord().RecordList().GetItemCount(), recordRows);
        // Puts the good city data back as the answer to 2402. A later case that passes through the
        // map then gets valid cities, and its "not taken" line stems from its own payload.
        servers->game.OnReply(2402, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", cities}});
    }
    // The last case leaves the records selected, so the map has to be brought back before a city
    // can be tapped. A single bad value is treated more gently than a bad list: the count falls
    // back to 0 and is still shown against the limit of 5.
    Menu(1);
    servers->game.OnReply(2403, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", "many"}});
    Tap(Map("mainBlackImage1/city_2"));
    Settle();
    EXPECT_EQ(MapText("cityInforPanel/canApplicationLab"), "0/5") << "a count that is no number reads 0";
}

// Lists that a tap or a panel asks for: a reply whose list is something else is logged and
// opens nothing, where an absent list would open an empty one.
TEST_F(UnionWarsMalformedTest, ListsThatAreNoListsOpenNothing) {
    // `ask` performs the taps that send the request, and `opened` tells whether the panel or the
    // lines it should fill have appeared. Both are called after the frame has been opened, because
    // they look the widgets up afresh.
    struct Case {
        const char* name;
        std::uint32_t id;
        Value data;
        std::function<void()> ask;
        std::function<bool()> opened;
    };
    // Returns the touchable part of the first application row. The list must hold at least one
    // row, since the item is dereferenced unchecked.
    auto entry = [](engine::ListView& list) {
        return engine::FindWidget<engine::Widget>(*list.GetItem(0), "touchPanel", UnionWarsApply::kLayoutFile);
    };
    const std::vector<Case> cases = {
        {"FightersAsAText", 2406, "甲,乙",
         [&] {
             Menu(2);
             Tap(*entry(gUnionWarsApply().ApplyList()));
         },
         [] { return gUnionWarsApply().W("orderPanel").IsVisible(); }},
        {"FightersAsAnObject", 2406, {{"User_Zone_Id", 20005}},
         [&] {
             Menu(2);
             Tap(*entry(gUnionWarsApply().ApplyList()));
         },
         [] { return gUnionWarsApply().W("orderPanel").IsVisible(); }},
        {"CityRecordAsAnObject", 2410, {{"winner", 1}},
         [&] {
             Menu(4);
             Tap(*gUnionWarsRecord().RecordList().GetItem(0));
         },
         [] { return gUnionWarsRecord().W("tipsPanel").IsVisible(); }},
        {"CityRecordAsANumber", 2410, 3,
         [&] {
             Menu(4);
             Tap(*gUnionWarsRecord().RecordList().GetItem(0));
         },
         [] { return gUnionWarsRecord().W("tipsPanel").IsVisible(); }},
        {"ReportsAsAText", 2414, "青云占领了古罗马",
         [&] {
             Tap(gUnionWars().W("fightNotificationPanel/openButton"));
             // 0.3 seconds is enough for the report panel to finish sliding out.
             RunSeconds(0.3f);
         },
         [] { return !gUnionWars().ReportLines().empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case opens its own frame and destroys it at the end, so a panel left open by one
        // case cannot satisfy or spoil the next. The log is cleared after the opening, so that
        // only what `ask` brings is judged.
        OpenWars();
        log.Clear();
        servers->game.OnReply(c.id, {{"result", true}, {"code", 1000}, {"message", ""}, {"data", c.data}});
        c.ask();
        Settle();
        EXPECT_TRUE(log.Contains("not taken")) << log.Joined();
        EXPECT_FALSE(c.opened());
        // The player gets no message box for such a reply; the log line is the sole trace.
        EXPECT_EQ(Box(), "");
        gUnionWars().Destroy();
    }
}

}  // namespace
}  // namespace wars_test
