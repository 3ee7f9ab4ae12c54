/*
 * Sets up a signed-in style client with known cards and teams for the team set tests, and reads
 * back what the screen did. Set-up fills the global data first and connects to the game server
 * last; the tests then open the screen and step frames. Results are read from two sides: TeamOf
 * reads the client's own team list, while Sent rebuilds the teams from the messages that reached
 * the server. Because the network needs time, tests call WaitForSent before they compare Sent.
 */
#include "support/kept_screens.h"
#include "teamset_fixture.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/audio.h"
#include "game/common/global_ref.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_manager.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/ui_def.h"
#include "game/ui/ui_manager.h"
#include "game/ui/message_box.h"

namespace teamset_test {

// Empty positions are left out of the map rather than stored as 0, so comparing two maps also
// checks which positions are empty.
Members TeamOf(int type) {
    Members m;
    for (int p = 1; p <= 5; ++p) {
        if (auto id = gDataMgr->GetTeamListData().GetUserCardId(type, p)) m[p] = *id;
    }
    return m;
}

// GoogleTest prints with this operator when a comparison of sent teams fails.
std::ostream& operator<<(std::ostream& os, const SentTeam& t) {
    os << "team " << t.type << " {";
    for (const auto& [pos, id] : t.members) os << " " << pos << ":" << id;
    return os << " }";
}

void TeamSetTest::SetUp() {
    NetClientTest::SetUp();
    gDataMgr->Init();  // as the game start does: the team-update route among others
    engine::AudioEngine::Shared().UseNullBackend();
    global_ref::CreateSoundMgr();
    gUIMgr->OpenUIScene();
    // The three recording ports must be in the catalogue before the main scene and the guide are
    // asked for below, since that is when they are made and the fixture's pointers to them are
    // filled.
    test_support::RegisterKept<MainSceneCtlPort>(gUIMgr->Catalogue(), mainScene);
    test_support::RegisterKept<BeginnerGuidePort>(gUIMgr->Catalogue(), guide);
    test_support::RegisterKept<CardInfoUIPort>(gUIMgr->Catalogue(), cardInfo);
    gUIMgr->OpenMainScene(UIDef::UI_ID_MIAN_PAGE);
    gUIMgr->IsShowNewUserGuide();  // makes the recording guide
    UserInfo& user = gDataMgr->GetUserinfo();
    user.level = 30;
    user.cardPackageSize = 100;
    // Equipment piece 7001 gives 50 attack and 30 defence.
    gAdditionMgr->EquipAddtionMgr.lookup = [](std::int64_t id) -> std::optional<EquipAdditions::Piece> {
        if (id == 7001) return EquipAdditions::Piece{kEquipAttack, kEquipDefence};
        return std::nullopt;
    };
    AddCard(kArthur, 10011, 500, 300);
    // The only card with equipment: its stored 400 and 450 would be 450 and 480 with piece 7001,
    // which lets a test tell the two ways of counting apart.
    AddCard(kLancelot, 10021, 400, 450, true);
    AddCard(kGawain, 10031, 300, 200);
    AddCard(kTristan, 10041, 250, 260);
    AddCard(kJeanne, 10051, 600, 100);
    AddCard(kLvbu, 10061, 700, 700);
    AddCard(kArthur2, 10012, 550, 150);
    AddCard(kExpCard, 20001, 9000, 9000);
    AddCard(kGuanyu, 10071, 350, 500);
    AddCard(kZhangfei, 10081, 200, 600);
    // Six of the ten cards are placed. Jeanne, Arthur2, Guanyu and the experience card stay in no
    // team, and each team keeps at least two empty positions.
    Teams().SetUserCardId(1, 5, kArthur);
    Teams().SetUserCardId(1, 4, kLancelot);
    Teams().SetUserCardId(1, 3, kGawain);
    Teams().SetUserCardId(2, 5, kLvbu);
    Teams().SetUserCardId(2, 1, kTristan);
    Teams().SetUserCardId(3, 5, kZhangfei);
    gEvent->Reg(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, "guide-next", [this](const EventArg&) { ++guideNext; });
    ConnectGame();
}

// The listener captures this fixture, so it is removed, by the same owner and name, before the
// rest is taken down. An open message box is closed because it is reached through a global and not
// owned by the test.
void TeamSetTest::TearDown() {
    gEvent->Remove(gEventId.E_NEWER_GUIDE_NEXT_STEP, this, "guide-next");
    if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    NetClientTest::TearDown();
}

void TeamSetTest::AddCard(std::int64_t userCardId, std::int64_t cardId, std::int64_t attack, std::int64_t defence,
                          bool equipped) {
    CardInfoListResp c;
    c.userCardId = userCardId;
    c.cardId = cardId;
    c.quality = 3;
    c.level = 10;
    c.attack = attack;
    c.defence = defence;
    c.skillIds = {10010, 10019, 0};
    c.equipList = equipped ? engine::Value::array({0, 7001}) : engine::Value::array({0, 0});
    gDataMgr->GetCardListData().InsertCardData(c);
}

TeamListData& TeamSetTest::Teams() { return gDataMgr->GetTeamListData(); }

// The screen does not close itself: it runs this callback, which counts the request and then
// closes it through the manager. The two frames are needed because the screen's buttons answer
// only from the frame after the build.
void TeamSetTest::Open(int teamType) {
    gUIMgr->OpenTeamSetUI({[this] {
                               ++closes;
                               gUIMgr->CloseTeamSetUI();
                           },
                           teamType});
    Frames(2);
}

// A missing field reads as 0, so an incomplete message shows up as a wrong team or position in the
// comparison. If a position came twice, the later entry would win.
std::vector<SentTeam> TeamSetTest::Sent() const {
    std::vector<SentTeam> out;
    for (const auto& m : servers->game.ReceivedWith(1401)) {
        SentTeam t;
        t.type = engine::GetInt(m.json, "Team_Type").value_or(0);
        if (const engine::Value* list = engine::Find(m.json, "data"); list != nullptr && list->is_array()) {
            for (const auto& e : *list) {
                t.members[static_cast<int>(engine::GetInt(e, "Position").value_or(0))] =
                    engine::GetInt(e, "User_Card_Id").value_or(0);
            }
        }
        out.push_back(t);
    }
    return out;
}

// Reaching n means at least n. The extra wait lets a surplus update arrive too, so that a
// following comparison with Sent catches it.
bool TeamSetTest::WaitForSent(std::size_t n) {
    const bool reached = StepUntil([&] { return servers->game.ReceivedWith(1401).size() >= n; });
    Settle();
    return reached;
}

// The condition is never true, so the stepping goes on until its limit and the client keeps
// running meanwhile.
void TeamSetTest::Settle() { StepUntil([] { return false; }, 150); }

// The text may stand in either label, and it counts only while the box is shown, so words left
// from an earlier message do not match.
bool TeamSetTest::BoxShows(const std::string& text) const {
    return gMessageBox != nullptr && gMessageBox->isShown &&
           ((gMessageBox->lblMsg != nullptr && gMessageBox->lblMsg->GetText() == text) ||
            (gMessageBox->lblContent != nullptr && gMessageBox->lblContent->GetText() == text));
}

void TeamSetTest::CloseBox() {
    if (gMessageBox != nullptr && gMessageBox->isShown) gMessageBox->Close();
    Frames(2);
}

}  // namespace teamset_test
