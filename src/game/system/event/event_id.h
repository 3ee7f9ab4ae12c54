#pragma once
// `gEventId`: the named keys of the events that are not protocol replies. Each group has a base;
// ids follow it. Readers use the names, never the numbers. Protocol ids (1100 to 2415) and these
// ids (from 0x4010 upwards) never meet, so both share the one bus.

struct EventId {
    // Connection events; argument {serverType} unless noted.
    static constexpr int E_CONN_FAIL = 0x4010;
    static constexpr int E_CONN_SUCCEED = 0x4011;
    static constexpr int E_DISCONN = 0x4012;
    static constexpr int E_LOST_CONNECT = 0x4013;   // {serverType, isChangeAccount}
    static constexpr int E_SERVER_INFO = 0x4014;    // the server-choice reply
    static constexpr int E_RELOGIN = 0x4015;        // {needLogin}
    static constexpr int E_REQ_TIMEOUT = 0x4016;    // {protocolId}
    static constexpr int E_RECONNECT_SUCC = 0x4017;
    static constexpr int E_LOGIN_SUCC = 0x4018;
    static constexpr int E_SHOW_LOGIN = 0x4019;
    static constexpr int E_REGISTER_SUCC = 0x401A;
    static constexpr int E_REPLY_REFUSED = 0x401B;  // {protocolId, code}: a refusal its listeners do not hear

    // Login events.
    static constexpr int E_RANDOM_NAME = 0x4020;

    // Fight events; the battle records travel as the argument's typed object.
    static constexpr int FIGHT_START_PVP = 0x4100;
    static constexpr int FIGHT_ENEMY_LIST = 0x4101;  // {restRefreshCount, enemyList}
    static constexpr int FIGHT_START_PVE = 0x4102;
    static constexpr int E_RESET_TOWER_RESP = 0x4103;
    static constexpr int E_FIGHT_HISTORY_RESP = 0x4104;
    static constexpr int E_WORLD_BOSS_RESP = 0x4105;
    static constexpr int E_FIGHT_RANK_RESP = 0x4106;
    static constexpr int E_RANK_FIGHT_INFO_RESP = 0x4107;
    static constexpr int E_RANK_FIGHT_MATCH_RESP = 0x4108;
    static constexpr int E_RANK_FIGHT_FIGHT_RESP = 0x4109;

    // Training-hall prompts; argument {enabled} unless noted.
    static constexpr int E_TRAIN_CARD_UPGRADE_SHOW_RESULT = 0x5001;
    static constexpr int E_TRAIN_CARD_UPGRADE_SHOW_RESULT_END = 0x5002;
    static constexpr int E_TRAIN_CARD_IMPROVE_ADD_STONE = 0x5003;
    static constexpr int E_TRAIN_CARD_IMPROVE_CONFIRM = 0x5004;
    static constexpr int E_TRAIN_CARD_IMPROVE_SHOW_RESULT = 0x5005;  // none
    static constexpr int E_TRAIN_CARD_IMPROVE_RESULT_CONFIRM = 0x5006;
    static constexpr int E_TRAIN_SKILL_INHERIT_ADD_STONE = 0x5007;
    static constexpr int E_TRAIN_SKILL_INHERIT_CONFIRM = 0x5008;
    static constexpr int E_TRAIN_SKILL_INHERIT_SHOW_RESULT = 0x5009;  // none
    static constexpr int E_TRAIN_SKILL_INHERIT_RESULT_CONFIRM = 0x500A;
    static constexpr int E_TRAIN_SKILL_IMPROVE_SHOW_RESULT = 0x500B;  // none
    static constexpr int E_TRAIN_SKILL_IMPROVE_RESULT_CONFIRM = 0x500C;
    static constexpr int E_TRAIN_EQUIP_IMPROVE_TAKEOFF_CONFIRM = 0x500D;

    // Observer events between modules.
    static constexpr int E_CARD_LOCK = 0x5101;  // the user card id
    static constexpr int E_TRAIN_CLOSE = 0x5102;
    static constexpr int E_COVER_FLOW = 0x5103;
    static constexpr int E_CARDINFO_HYPE_LINK = 0x5104;

    // Push events; argument: the push.
    static constexpr int E_USER_INFO_UPDATE = 0x6001;
    static constexpr int E_CARD_LIST_CHANGE = 0x6002;
    static constexpr int E_USER_GOODS_UPDATE = 0x6003;
    static constexpr int E_MAIL_PUSH = 0x6004;
    static constexpr int E_FRIEND_UPDATE_PUSH = 0x6005;
    static constexpr int E_CARD_APPRECIATION_PUSH = 0x6006;
    static constexpr int E_CHAT_UPDATE_PUSH = 0x6007;
    static constexpr int E_FIGHT_REWARD_PUSH = 0x6008;  // {rewardType, data}
    static constexpr int E_SYSTEM_NOTICE_PUSH = 0x6009;
    static constexpr int E_TASK_LIST_PUSH = 0x600A;
    static constexpr int E_EQUIP_PUSH = 0x600B;

    // Task events.
    static constexpr int E_TASK_FINISH_CONFIRM = 0x6101;  // the reply's result flag

    // What the data holders announce: a holder keeps its data and says what changed; the screen
    // that hears it shows, plays and redraws.
    static constexpr int E_CHAT_NOTICE_CHANGED = 0x6201;  // none: the home ticker has a new line
    static constexpr int E_CHAT_DATA_CLEAN = 0x6202;      // none: the chat data is about to empty
    static constexpr int E_HELP_REQUESTS_CHANGED = 0x6203;  // none: a help push changed the friends' requests
    static constexpr int E_UNION_REFUSED = 0x6204;  // {protocolId, code}: a guild reply refused or unreadable

    // Analytics events.
    static constexpr int E_ANALYSE_USER_INFO = 0xA001;       // {userId, userName, level, serverId}
    static constexpr int E_ANALYSE_CHARGE_START = 0xA002;    // {orderId, iapId, currencyAmount, ...}
    static constexpr int E_ANALYSE_CHARGE_SUCCESS = 0xA003;  // {orderId}
    static constexpr int E_ANALYSE_REWARD = 0xA004;          // {virtualCurrencyAmount, reason}
    static constexpr int E_ANALYSE_PURCHASE = 0xA005;        // {item, itemNumber, priceInVirtualCurrency}
    static constexpr int E_ANALYSE_USE = 0xA006;             // {item, itemNumber}
    static constexpr int E_ANALYSE_BEGIN = 0xA007;           // {missionId}
    static constexpr int E_ANALYSE_COMPLETE = 0xA008;        // {missionId}
    static constexpr int E_ANALYSE_FAILD = 0xA009;           // {missionId, cause}
    static constexpr int E_ANALYSE_CUSTOM_EVENT = 0xA00A;    // {eventId}
    static constexpr int E_ANALYSE_LEVEL_UP = 0xA00B;        // {level}

    // Beginner-guide events.
    static constexpr int E_NEWER_GUIDE_NEXT_STEP = 0xB001;  // {nextStep = true}
};

// Read as gEventId.E_LOGIN_SUCC, as the rest of the client names it.
inline constexpr EventId gEventId{};
