#pragma once
// A client over loopback with the team set screen as the team controller builds it: a main
// scene whose second-level container sits in a touch group, a recording guide and card detail,
// a player with ten cards of known strength (one hero twice, one experience card, one card
// wearing equipment) in three partly filled teams, and readers for the team updates (1401)
// the server received.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/panel.h"
#include "engine/ui/touch_group.h"
#include "game/data/card_list_data.h"
#include "game/data/prop_list_data.h"
#include "game/ui/team/teamset/teamset_ui.h"
#include "game/ui/ui_ports.h"
#include "support/net_client.h"
#include "support/screen_driver.h"
#include "../recording_ports.h"

namespace teamset_test {

using framework_test::OpenedCardInfo;
using framework_test::TouchMainScene;

class RecordingGuide : public BeginnerGuidePort {
public:
    void DidOpenUI(int id, engine::Widget*) override { opened.push_back(id); }
    void Init() override {}
    void ShowModuleGuide(int) override {}
    bool IsShowGuideNow() override { return showing; }
    int GetNowStep() override { return 0; }
    int GetNowModel() override { return -1; }
    std::vector<int> opened;
    bool showing = false;
};

// A team's members: position -> user card id.
using Members = std::map<int, std::int64_t>;
// The members of a team as the team list holds them now.
Members TeamOf(int type);

// One team update as the server received it.
struct SentTeam {
    std::int64_t type = 0;
    std::map<int, std::int64_t> members;  // position -> user card id
    friend bool operator==(const SentTeam&, const SentTeam&) = default;
};
std::ostream& operator<<(std::ostream& os, const SentTeam& t);

class TeamSetTest : public testsupport::NetClientTest {
protected:
    // User card ids of the player's cards.
    static constexpr std::int64_t kArthur = 1001, kLancelot = 1002, kGawain = 1003, kTristan = 1004, kJeanne = 1005,
                                  kLvbu = 1006, kArthur2 = 1007, kExpCard = 1008, kGuanyu = 1009, kZhangfei = 1010;
    static constexpr std::int64_t kEquipAttack = 50, kEquipDefence = 30;

    void SetUp() override;
    void TearDown() override;

    static void AddCard(std::int64_t userCardId, std::int64_t cardId, std::int64_t attack, std::int64_t defence,
                        bool equipped = false);
    static TeamListData& Teams();
    static std::optional<std::int64_t> At(int type, int position) { return Teams().GetUserCardId(type, position); }

    // Opens the screen as a caller does: with a close callback and a team type.
    void Open(int teamType);
    TeamSetUI* Screen() const { return FindTeamSetUI(); }
    engine::Widget* Root() const { return Screen() != nullptr ? Screen()->GetRoot() : nullptr; }
    engine::Vec2 CellCentre(int position) const { return driver.CentreOf(*Screen()->Cell(position)); }
    void Frames(int n) { driver.Step(1.0f / 60, n); }

    std::vector<SentTeam> Sent() const;
    // Waits until the server holds n team updates; then a short while for any more.
    bool WaitForSent(std::size_t n);
    // The network's quiet time: a little while in which nothing more should arrive.
    void Settle();

    bool BoxShows(const std::string& text) const;
    void CloseBox();

    TouchMainScene* mainScene = nullptr;
    RecordingGuide* guide = nullptr;
    OpenedCardInfo* cardInfo = nullptr;
    testing_support::ScreenDriver driver;
    int guideNext = 0;
    int closes = 0;
};

}  // namespace teamset_test
