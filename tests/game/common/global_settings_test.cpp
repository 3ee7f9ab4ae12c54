/*
 * Starts clients in different states and checks the global settings, screen scales, search paths
 * and singletons that result. With ClientStart::Nothing a test runs the Init steps itself and can
 * look at the state between them; the default start has them done already. The globals outlive a
 * single client, so several tests let one go out of scope and then check that its state is gone.
 * Where both are used, global_cfg::Init comes before global_ref::Init.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "game/ui/ui_manager.h"
#include "game/utils/utils.h"
#include "game/data/card_list_data.h"
#include "game/data/data_manager.h"
#include "game/data/msg_notice_data.h"
#include "game/data/prop_list_data.h"
#include "game/ui/library/library_attainment_data.h"
#include "game/ui/library/library_net_data.h"
#include "game/common/channel_cfg.h"
#include "game/common/global_cfg.h"
#include "game/common/global_const.h"
#include "game/common/global_ref.h"
#include "game/common/path_cfg.h"
#include "game/custom/statistics/game_analytics.h"
#include "game/media/sound_manager.h"
#include "game/sdk/sdk_manager.h"
#include "game/sdk/sdk_notice_config.h"
#include "game/system/event/event_system.h"
#include "game/utils/debug_util.h"
#include "game/utils/table_util.h"
#include "support/fresh_client.h"

namespace {

using test_support::ClientStart;
using test_support::FreshClient;

TEST(GlobalSettings, ReleaseBuildForcesSheetsOnAndTheGuideOn) {
    // One build kind per row: release is put into the configuration, the other two are what Init
    // must derive from it. A debug build runs without sheets and skips the guide; a release build
    // does the reverse.
    struct Row {
        const char* name;
        bool release;
        bool usePlist;
        bool skipGuide;
    };
    const Row rows[] = {{"Debug", false, false, true}, {"Release", true, true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FreshClient client({.start = ClientStart::Nothing, .config = {{"isRelease", r.release}}});
        gUIUsePlist = !r.usePlist;  // whatever came before, Init decides
        gIsSkipNewGuide = !r.skipGuide;
        global_cfg::Init();
        EXPECT_EQ(gIsRelease, r.release);
        EXPECT_EQ(gUIUsePlist, r.usePlist);
        EXPECT_EQ(gIsSkipNewGuide, r.skipGuide);
        EXPECT_EQ(gNetVersion, 1001);
    }
}

TEST(GlobalSettings, ServerEndpointsExistOnlyAfterInitAndAreLogged) {
    // The null loginPort still ends up as 11113, while the chatPort given here is used as it is.
    FreshClient client({.start = ClientStart::Nothing,
                        .config = {{"loginHost", "10.0.0.7"}, {"loginPort", nullptr}, {"chatPort", 4000}},
                        .language = engine::Language::Korean});
    // Before Init there is no address at all, so callers have to test the result before reading ip
    // or port.
    EXPECT_FALSE(global_cfg::GetLoginServerAddr());
    EXPECT_FALSE(global_cfg::GetChatServerAddr());
    // Capturing starts before Init, because the addresses are logged while it runs.
    engine::LogCapture log;
    global_cfg::Init();
    ASSERT_TRUE(global_cfg::GetLoginServerAddr());
    EXPECT_EQ(global_cfg::GetLoginServerAddr()->ip, "10.0.0.7");
    EXPECT_EQ(global_cfg::GetLoginServerAddr()->port, 11113);
    EXPECT_EQ(global_cfg::GetChatServerAddr()->port, 4000);
    EXPECT_TRUE(log.Contains("当前登录服 10.0.0.7:11113"));
    EXPECT_TRUE(log.Contains("当前聊天服"));
    EXPECT_EQ(gLlanguageType, engine::Language::Korean);
}

TEST(GlobalSettings, StartsInTheSameSecondDrawTheSameRandomSequence) {
    FreshClient client({.start = ClientStart::Nothing});
    // Runs Init again on each call, which seeds the generator from the clock. Two numbers are
    // drawn because a pair out of about a million values each is very unlikely to match by chance.
    auto draws = [] {
        global_cfg::Init();
        return std::vector<std::int64_t>{engine::Rng().Int(0, 1000000), engine::Rng().Int(0, 1000000)};
    };
    // The clock is fixed so that both calls fall in the same second; otherwise a tick between them
    // could change the seed. Moving it on by one second is enough for another sequence.
    engine::SetFixedNow(1'800'000'000);
    const auto first = draws();
    EXPECT_EQ(draws(), first);
    engine::AdvanceNow(1);
    EXPECT_NE(draws(), first);
}

TEST(GlobalSettings, ChannelIdComesFromTheBuildConfiguration) {
    FreshClient shipped({.start = ClientStart::Nothing});
    channel_cfg::Init();
    EXPECT_EQ(gChannelId, 1001);
}

TEST(ScreenMetrics, ScalesFollowTheLogicalHeight) {
    struct Row {
        int width, height;
        float scale, copyBgScale;
    };
    // The scale is height / 640, so 768 gives 1.2, and the background scale is 1.25 times that, so
    // 1.5. The 960 and 1136 rows share a height and therefore both scales: width plays no part.
    const Row rows[] = {{960, 640, 1.0f, 1.25f}, {1136, 640, 1.0f, 1.25f}, {1024, 768, 1.2f, 1.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.height);
        FreshClient client({.config = {{"logicalWidth", r.width}, {"logicalHeight", r.height}}});
        EXPECT_FLOAT_EQ(gScale, r.scale);
        EXPECT_FLOAT_EQ(gCopyBgScale, r.copyBgScale);
        EXPECT_EQ(gDeviceLogicResolutionSize, (engine::Size{float(r.width), float(r.height)}));
        // The design size and both margins are the same in every row; they do not follow the
        // device.
        EXPECT_EQ(gUIDesignResolutionSize, (engine::Size{960, 640}));
        EXPECT_FLOAT_EQ(gBottomMargin, 80);
        EXPECT_FLOAT_EQ(gRightMargin, 135);
    }
}

TEST(Paths, SearchListEndsWithTheUpdateCopiesThenTheShippedFolders) {
    FreshClient client;
    const auto& paths = engine::FileUtils::Shared().SearchPaths();
    // An ASSERT, because stepping back six entries from the end of a shorter list would be
    // undefined. Seven means that at least one other folder comes before these six.
    ASSERT_GE(paths.size(), 7u);
    const std::string update = client.Writable().Path().string() + "/updateData/";
    const std::vector<std::string> lastSix(paths.end() - 6, paths.end());
    // The update copies stand before the shipped folders, so a search from the front finds an
    // updated file first. Changing the order would let the shipped file hide it.
    EXPECT_EQ(lastSix, (std::vector<std::string>{update + "res/layout", update + "res/scenes", update + "res/effects",
                                                 "res/scenes", "res/layout", "res/effects"}));
    EXPECT_EQ(gLocalStringPath, "game/localizable/localize_strings_cn");
    EXPECT_EQ(gMapsPath, gCopysPath);
    EXPECT_EQ(gFontsPath, "res/layout/fonts");
}

TEST(Singletons, SetUpPublishesTheNamesInOrderAndTearDownClearsThem) {
    {
        // The client lives just inside this block, so the null checks after it see the state left
        // by its teardown.
        FreshClient client({.start = ClientStart::Nothing});
        EXPECT_EQ(gEvent, nullptr);
        global_ref::Init();
        // The trace fixes the order of creation. gTable, gDebug and gEvent are not in it but are
        // set as well, as the loop below shows.
        EXPECT_EQ(StartupTrace(),
                  (std::vector<std::string>{"gUIMgr:new", "gUIDef:new", "gMessageBox:new", "gUtils:new",
                                            "gDataMgr:new", "gCommonBoxConfig:new", "gConfigReader:new", "gAdditionMgr:new", "gSDKMgr:new",
                                            "gGameAnalyse:new", "gOrvelle:new"}));
        // The cast to a plain pointer lets singletons of unrelated types share one list.
        for (const void* name : {static_cast<const void*>(gUIMgr), static_cast<const void*>(gTable),
                                 static_cast<const void*>(gDebug), static_cast<const void*>(gEvent),
                                 static_cast<const void*>(gDataMgr), static_cast<const void*>(gSDKMgr),
                                 static_cast<const void*>(gOrvelle), static_cast<const void*>(gGameAnalyse)}) {
            EXPECT_NE(name, nullptr);
        }
        int owner = 0;
        // This listener is not removed by the test. The count of 0 in the next client proves that
        // registrations do not carry over.
        gEvent->Reg(1, &owner, "left over", [](const EventArg&) {});
    }
    EXPECT_EQ(gEvent, nullptr);
    EXPECT_EQ(gUIMgr, nullptr);
    EXPECT_EQ(gSoundMgr, nullptr);
    FreshClient next;
    ASSERT_NE(gEvent, nullptr);
    EXPECT_EQ(gEvent->ListenerCount(1), 0u) << "a new client starts with an empty bus";
}

TEST(Singletons, TearDownEmptiesThePlayersHolders) {
    {
        FreshClient client;
        // Each holder gets at least one entry. They are reached through functions and can still be
        // read after the client is gone, so teardown has to empty them one by one; a holder left
        // out would show its entry to the next player.
        CardInfoListResp card;
        card.userCardId = 9001;
        cardlistData().InsertCardData(card);
        proplistData().InsertPropData(91001, 3);
        teamlistData().SetUserCardId(1, 1, 9001);
        friendList().InsertFriendData({{"friendId", 1}});
        friendRequestList().InsertFriendData({{"friendId", 2}});
        mailList().InsertMail({{"mailId", 3}});
        cardAppreciationList().tIronCardIdArray.insert(10011);
        LibraryAttainmentData::Instance().achievementList.push_back({});
        gMsgNoticeData().sources.taskFinished = [] { return true; };
    }
    FreshClient next;
    EXPECT_EQ(cardlistData().GetCardCount(), 0u);
    EXPECT_EQ(proplistData().GetTotalPropCount(), 0u);
    EXPECT_FALSE(teamlistData().GetUserCardId(1, 1));
    EXPECT_EQ(friendList().GetFriendCount(), 0u);
    EXPECT_EQ(friendRequestList().GetFriendCount(), 0u);
    // The two friend lists are told apart by this flag, so it must still be right after both have
    // been emptied.
    EXPECT_TRUE(friendRequestList().isRequestList);
    EXPECT_FALSE(friendList().isRequestList);
    EXPECT_EQ(mailList().GetMailListCount(), 0u);
    EXPECT_TRUE(cardAppreciationList().tIronCardIdArray.empty());
    EXPECT_EQ(LibraryAttainmentData::Instance().GetAchievementListCount(), 0u);
    // An empty std::function tests as false, so the callback set above is gone.
    EXPECT_FALSE(gMsgNoticeData().sources.taskFinished);
}

TEST(Singletons, ReleaseStartSilencesPrintingOnlyFromTheUtilitiesOn) {
    FreshClient client({.start = ClientStart::Nothing, .config = {{"isRelease", true}}});
    global_cfg::Init();
    global_ref::Init();
    engine::LogCapture log;
    engine::LogInfo("before");
    // Printing is switched off here, not by the two Init calls before it, so messages logged
    // during those steps are still printed in a release build.
    gUtils->Init(gIsRelease);
    engine::LogInfo("after");
    std::vector<std::pair<std::string, bool>> printed;
    for (const auto& line : log.Lines()) {
        // The capture also records lines that are not printed and marks them through the printed
        // flag. Other lines may be logged in between, so just the two known texts are compared.
        if (line.text == "before" || line.text == "after") printed.emplace_back(line.text, line.printed);
    }
    EXPECT_EQ(printed, (std::vector<std::pair<std::string, bool>>{{"before", true}, {"after", false}}));
}

}  // namespace
