#pragma once
// Root of the client's mirror of the player's state: the player record, the card, prop and team
// lists, the serial id the login server issued and the address of the server connected last. It
// also computes the server time and chat room ids, maps reward triples to item ids, and clears the
// player's lists on every relogin and logout. One instance, gDataMgr, made by the singleton
// set-up; Init runs once at start-up after the network client.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/value.h"
#include "game/data/reader/picture_spec.h"
#include "game/data/card_list_data.h"
#include "game/data/data_holder.h"
#include "game/data/prop_list_data.h"
#include "game/data/user_info.h"


class EquipEntityMgr;

// The holders' places, in the order Init starts them.
enum class HolderSlot { RankData, TeamSetNetData, EquipNetMgr, TaskNetData };

// Address of a login or game server; the login controller fills one per server.
struct ServerAddr {
    std::string serverIp;
    std::int64_t serverPort = 0;
    bool isGameServer = false;
    bool isConnected = false;
    std::function<void()> funcConnSuccessCallback;
};

// A reward mapped to the item table: item id and count (the count may be absent). Reward records
// from the server keep the id of a card, item or equipment and every count as they arrived.
struct RewardItem {
    engine::Value rewardId = 0;
    engine::Value rewardCount;
};

class DataManager {
public:
    DataManager();
    ~DataManager();

    void Init();
    UserInfo& GetUserinfo() { return *userInfo; }
    CardStore& GetCardListData() { return cardlistData(); }
    TeamListData& GetTeamListData() { return teamlistData(); }
    PropListData& GetPropListdata() { return proplistData(); }
    // The equipment model.
    EquipEntityMgr& GetEquipEntityMgr();
    // The ranking data holder; none until the ranking screens' module hands it over.
    DataHolder* GetRankData() const { return GetHolder(HolderSlot::RankData); }

    // A module hands its holder over (none takes it back, as the holder goes). After Init has
    // run, a holder handed over later is started at once, so its pushes reach it from then on.
    void SetHolder(HolderSlot slot, DataHolder* holder);
    DataHolder* GetHolder(HolderSlot slot) const { return holders_[static_cast<std::size_t>(slot)]; }

    std::int64_t GetSerialId() const { return nSerialId; }
    void SetSerialId(const engine::Value& id);
    void SetServerInfo(std::shared_ptr<ServerAddr> addr) { oCurrentGameServer = std::move(addr); }
    std::shared_ptr<ServerAddr> GetServerInfo() const { return oCurrentGameServer; }

    // Device clock plus the player record's offset from the server's clock, in whole seconds.
    std::int64_t GetServerTime() const;

    // Reward records {result_type, id, count} to {rewardId, rewardCount}; unknown categories
    // are dropped, and so is an entry whose id cannot take its category's offset.
    static std::vector<RewardItem> ParseReward(const engine::Value& list);
    // A triple as a list {category, id, count}; empty for a category the client does not show.
    static std::optional<RewardItem> ChargeRewardType(const engine::Value& triple);
    // The same for a record with result_type, id and count.
    static std::optional<RewardItem> ChargeRewardTypeAndParse(const engine::Value& record);

    // The item's small picture with its count strip (none without a count); nothing for a
    // category the client does not show.
    static std::optional<table::PictureSpec> GetPicWithCount(const engine::Value& triple);
    static std::optional<table::PictureSpec> GetPicWithCountAndParse(const engine::Value& record);
    // Card-art path: the cards folder, "small_photo" / "mid_photo" / "large_photo" by the image
    // key, and the file named under that key in the card-art row of the card and quality.
    static std::string GetCardPath(const engine::Value& cardId, const engine::Value& quality, const std::string& imageKey);
    // The quality stars of the card's wake stage on a transparent base, right to left.
    static engine::RefPtr<engine::Sprite> GetQualityAndWake(const engine::Value& cardId, std::int64_t quality);
    // The adviser's animated model ("idle" looping), or on channel 1019 a still image of the
    // adviser's large card art standing on its bottom centre; nothing for an adviser without a
    // model.
    static engine::RefPtr<engine::Node> GetAdviserSkeletonNode(const engine::Value& adviserId);
    // Whether a notice of that kind is due (red points).
    bool GetNoticeDataById(int kind) const;

    // Chat room ids: a kind prefix, the server id and a third number, as decimal texts.
    std::optional<std::string> GetRoomIdByUserId(const engine::Value& userId) const;
    std::string GetUnionRoomId() const;
    // The rooms a chat login enters: the world room, the player's own room and, while the player is
    // in a guild, the guild's.
    engine::Value ChatLoginRooms() const;
    // The player as a chat message shows them, taken when the message is made: zone id, name,
    // server, the design card of the exploration team's leader (0 while that place is empty) and
    // the VIP title.
    engine::Value ChatSender();

    // Clears the player's lists for a relogin, in the fixed order.
    void CleanupData();
    void Destroy() { nSerialId = 0; }

    std::int64_t nSerialId = 0;
    std::unique_ptr<UserInfo> userInfo;
    std::shared_ptr<ServerAddr> oCurrentGameServer;

    // Clean-up of the holders outside the data model that CleanupData reaches; each is installed
    // by its own module and may be empty until that module exists.
    struct CleanupHooks {
        std::function<void()> equipmentReset;
        std::function<void()> clientListsClean;
        std::function<void()> taskDataDestroy;
        std::function<void()> helpFriendRemove;
    } cleanupHooks;

private:
    static constexpr std::size_t kHolderSlots = 4;
    std::array<DataHolder*, kHolderSlots> holders_{};
    bool initialised_ = false;
};

inline constexpr std::int64_t MY_CHAT_ROOM = 2001;
inline constexpr std::int64_t UNION_CHAT_ROOM = 1002;
inline constexpr std::int64_t WORLD_CHAT_ROOM = 1001;

extern DataManager* gDataMgr;

