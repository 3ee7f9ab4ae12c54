#pragma once
// Every protocol constant of the game, module by module, in definition order. A module opens
// with its base; each id is the base plus its sequence number. EARLIER rows are definitions that
// a later row of the same name overrides: they leave their id in the name record only.
//   PROTO_MODULE(symbol, name text, base)
//   PROTO_ID(symbol, constant, sequence)      // kind and message as a comment
//   PROTO_EARLIER(symbol, constant, sequence)
// clang-format off
#define PROTO_ID_TABLE(PROTO_MODULE, PROTO_ID, PROTO_EARLIER) \
    PROTO_MODULE(Account, "account", 1100) \
    PROTO_ID(Account, NE_LOGIN_REQ, 0) /* 1100 pair: login */ \
    PROTO_ID(Account, NE_LOGIN_RESP, 0) /* 1100 pair: login */ \
    PROTO_ID(Account, NE_CHOOSE_SERVER_REQ, 1) /* 1101 pair (one name): choose a server (the reply carries the server's information) */ \
    PROTO_EARLIER(Account, NE_CHOOSE_SERVER_REQ, 1) \
    PROTO_ID(Account, NE_RECONN_REQ, 2) /* 1102 pair: reconnect */ \
    PROTO_ID(Account, NE_RECONN_RESP, 2) /* 1102 pair: reconnect */ \
    PROTO_ID(Account, NE_REGISTER_REQ, 3) /* 1103 pair: register a role */ \
    PROTO_ID(Account, NE_REGISTER_RESP, 3) /* 1103 pair: register a role */ \
    PROTO_ID(Account, NE_USERINFO_REQ, 4) /* 1104 pair: player information */ \
    PROTO_ID(Account, NE_USERINFO_RESP, 4) /* 1104 pair: player information */ \
    PROTO_ID(Account, NE_CHANGEUSERINFO_REQ, 5) /* 1105 pair: change player information */ \
    PROTO_ID(Account, NE_CHANGEUSERINFO_RESP, 5) /* 1105 pair: change player information */ \
    PROTO_ID(Account, NE_USERINFOPUSH_RESP, 6) /* 1106 push: player information changed */ \
    PROTO_ID(Account, NE_NEWER_GUIDE_COMPLETE_REQ, 8) /* 1108 pair: beginner guide step done */ \
    PROTO_ID(Account, NE_NEWER_GUIDE_COMPLETE_RESP, 8) /* 1108 pair: beginner guide step done */ \
    PROTO_ID(Account, NE_AUTO_RESUME_POINT_REQ, 9) /* 1109 pair: automatic point recovery */ \
    PROTO_ID(Account, NE_AUTO_RESUME_POINT_RESP, 9) /* 1109 pair: automatic point recovery */ \
    PROTO_ID(Account, NE_FIGHT_REWARD_PUSH, 10) /* 1110 push: fight rewards */ \
    PROTO_ID(Account, NE_BUY_VIP_REQ, 11) /* 1111 pair: buy a VIP title */ \
    PROTO_ID(Account, NE_BUY_VIP_RESP, 11) /* 1111 pair: buy a VIP title */ \
    PROTO_ID(Account, NE_END_GUIDE_REQ, 12) /* 1112 pair: end the guide */ \
    PROTO_ID(Account, NE_END_GUIDE_RESP, 12) /* 1112 pair: end the guide */ \
    PROTO_ID(Account, NE_GET_DIAMOND_REQ, 13) /* 1113 request only: reward of the offer wall */ \
    PROTO_MODULE(Card, "card", 1201) \
    PROTO_ID(Card, NE_CARDLISTINFO_REQ, 0) /* 1201 pair: card list */ \
    PROTO_ID(Card, NE_CARDLISTINFO_RESP, 0) /* 1201 pair: card list */ \
    PROTO_ID(Card, NE_CARDINFO_REQ, 1) /* 1202 pair: one card */ \
    PROTO_ID(Card, NE_CARDINFO_RESP, 1) /* 1202 pair: one card */ \
    PROTO_EARLIER(Card, NE_SKILL_IMPROVE_REQ, 2) \
    PROTO_EARLIER(Card, NE_SKILL_IMPROVE_RESP, 2) \
    PROTO_ID(Card, NE_CARD_UPGRADE_REQ, 3) /* 1204 pair: strengthen a card */ \
    PROTO_ID(Card, NE_CARD_UPGRADE_RESP, 3) /* 1204 pair: strengthen a card */ \
    PROTO_ID(Card, NE_CARD_IMPROVE_REQ, 4) /* 1205 pair: advance a card */ \
    PROTO_ID(Card, NE_CARD_IMPROVE_RESP, 4) /* 1205 pair: advance a card */ \
    PROTO_ID(Card, NE_SKILL_IMPROVE_REQ, 5) /* 1206 pair: level a skill up */ \
    PROTO_ID(Card, NE_SKILL_IMPROVE_RESP, 5) /* 1206 pair: level a skill up */ \
    PROTO_ID(Card, NE_SKILL_INHERIT_REQ, 6) /* 1207 pair: inherit a skill */ \
    PROTO_ID(Card, NE_SKILL_INHERIT_RESP, 6) /* 1207 pair: inherit a skill */ \
    PROTO_ID(Card, NE_CARD_UPDATE_PUSH, 7) /* 1208 push: card list changed */ \
    PROTO_ID(Card, NE_CARDJIANLIST_REQ, 8) /* 1209 pair: card collection (every card id the player has owned) */ \
    PROTO_ID(Card, NE_CARDJIANLIST_RESP, 8) /* 1209 pair: card collection (every card id the player has owned) */ \
    PROTO_ID(Card, NE_CARDJIANINFO_REQ, 9) /* 1210 pair: the player's cards of one card id */ \
    PROTO_ID(Card, NE_CARDJIANINFO_RESP, 9) /* 1210 pair: the player's cards of one card id */ \
    PROTO_ID(Card, NE_CARD_SOLD_REQ, 10) /* 1211 pair: sell cards */ \
    PROTO_ID(Card, NE_CARD_SOLD_RESP, 10) /* 1211 pair: sell cards */ \
    PROTO_ID(Card, NE_CARD_LOCK_REQ, 11) /* 1212 pair: lock or unlock a card */ \
    PROTO_ID(Card, NE_CARD_LOCK_RESP, 11) /* 1212 pair: lock or unlock a card */ \
    PROTO_ID(Card, NE_ADD_STONE_REQ, 12) /* 1213 pair: add rune stones */ \
    PROTO_ID(Card, NE_ADD_STONE_RESP, 12) /* 1213 pair: add rune stones */ \
    PROTO_ID(Card, NE_REMOVE_STONE_REQ, 13) /* 1214 pair: remove rune stones */ \
    PROTO_ID(Card, NE_REMOVE_STONE_RESP, 13) /* 1214 pair: remove rune stones */ \
    PROTO_ID(Card, NE_CARD_PACKAGE_FULL, 14) /* 1215 reply only: card bag full */ \
    PROTO_ID(Card, NE_CARD_APPRECIATION_PUSH, 15) /* 1216 push: card collection changed */ \
    PROTO_ID(Card, NE_CARD_AWEAK_REQ, 16) /* 1217 pair: awaken a card */ \
    PROTO_ID(Card, NE_CARD_AWEAK_RESP, 16) /* 1217 pair: awaken a card */ \
    PROTO_ID(Card, NE_CARD_COL_REWARD_REQ, 17) /* 1218 pair: card-collection achievement reward */ \
    PROTO_ID(Card, NE_CARD_COL_REWARD_RESP, 17) /* 1218 pair: card-collection achievement reward */ \
    PROTO_MODULE(Fight, "fight", 1301) \
    PROTO_ID(Fight, NE_FIGHT_REQ, 0) /* 1301 pair: arena fight */ \
    PROTO_ID(Fight, NE_FIGHT_RESP, 0) /* 1301 pair: arena fight */ \
    PROTO_ID(Fight, NE_PVE_FIGHT_REQ, 2) /* 1303 pair: environment fight */ \
    PROTO_ID(Fight, NE_PVE_FIGHT_RESP, 2) /* 1303 pair: environment fight */ \
    PROTO_ID(Fight, NE_FIGHT_HISTORY_REQ, 3) /* 1304 pair: arena fight history */ \
    PROTO_ID(Fight, NE_FIGHT_HISTORY_RESP, 3) /* 1304 pair: arena fight history */ \
    PROTO_ID(Fight, NE_ENEMYLIST_REQ, 4) /* 1305 pair: opponent list */ \
    PROTO_ID(Fight, NE_ENEMYLIST_RESP, 4) /* 1305 pair: opponent list */ \
    PROTO_ID(Fight, NE_BOSS_HELP_REQ, 5) /* 1306 pair: ask friends for help against the daily boss */ \
    PROTO_ID(Fight, NE_BOSS_HELP_RESP, 5) /* 1306 pair: ask friends for help against the daily boss */ \
    PROTO_ID(Fight, NE_BOSS_HELP_LIST_REQ, 6) /* 1307 pair: help requests */ \
    PROTO_ID(Fight, NE_BOSS_HELP_LIST_RESP, 6) /* 1307 pair: help requests */ \
    PROTO_ID(Fight, NE_BOSS_HELP_FIGHT_REQ, 7) /* 1308 pair: help fight */ \
    PROTO_ID(Fight, NE_BOSS_HELP_FIGHT_RESP, 7) /* 1308 pair: help fight */ \
    PROTO_ID(Fight, NE_FIGHT_REPLAY_REQ, 8) /* 1309 pair: replay a fight */ \
    PROTO_ID(Fight, NE_FIGHT_REPLAY_RESP, 8) /* 1309 pair: replay a fight */ \
    PROTO_ID(Fight, NE_WORLD_BOSS_INFO_REQ, 9) /* 1310 pair: world boss information */ \
    PROTO_ID(Fight, NE_WORLD_BOSS_INFO_RESP, 9) /* 1310 pair: world boss information */ \
    PROTO_ID(Fight, NE_WORLD_BOSS_FIGHT_REQ, 10) /* 1311 pair: world boss fight */ \
    PROTO_ID(Fight, NE_WORLD_BOSS_FIGHT_RESP, 10) /* 1311 pair: world boss fight */ \
    PROTO_ID(Fight, NE_DAILY_BOSS_HELP_PUSH_REQ, 11) /* 1312 push: a friend asks for help against the boss */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_INFO_REQ, 12) /* 1313 pair: ranked-fight information */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_INFO_RESP, 12) /* 1313 pair: ranked-fight information */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_FIGHT_REQ, 13) /* 1314 pair: ranked fight */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_FIGHT_RESP, 13) /* 1314 pair: ranked fight */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_MATCH_REQ, 14) /* 1315 pair: match an opponent */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_MATCH_RESP, 14) /* 1315 pair: match an opponent */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_HISTORY_REQ, 15) /* 1316 pair: ranked-fight records */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_HISTORY_RESP, 15) /* 1316 pair: ranked-fight records */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_HISTORY_VIDEO_REQ, 16) /* 1317 pair: play a ranked-fight record */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_HISTORY_VIDEO_RESP, 16) /* 1317 pair: play a ranked-fight record */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_YESTERDAY_REWARD_REQ, 17) /* 1318 pair: collect yesterday's ranked reward */ \
    PROTO_ID(Fight, NE_RANK_FIGHT_YESTERDAY_REWARD_RESP, 17) /* 1318 pair: collect yesterday's ranked reward */ \
    PROTO_MODULE(Team, "team", 1401) \
    PROTO_ID(Team, NE_TEAMUPDATE_REQ, 0) /* 1401 pair: update a team */ \
    PROTO_ID(Team, NE_TEAMUPDATE_RESP, 0) /* 1401 pair: update a team */ \
    PROTO_ID(Team, NE_TEAMCREATE_REQ, 1) /* 1402 pair: create a team */ \
    PROTO_ID(Team, NE_TEAMCREATE_RESP, 1) /* 1402 pair: create a team */ \
    PROTO_ID(Team, NE_TEAMLIST_REQ, 2) /* 1403 pair: team list */ \
    PROTO_ID(Team, NE_TEAMLIST_RESP, 2) /* 1403 pair: team list */ \
    PROTO_ID(Team, NE_TEAMATKANDDEF_REQ, 3) /* 1404 pair: seven-day battle-strength target */ \
    PROTO_ID(Team, NE_TEAMATKANDDEF_RESP, 3) /* 1404 pair: seven-day battle-strength target */ \
    PROTO_MODULE(Store, "store", 1501) \
    PROTO_ID(Store, NE_STORELIST_REQ, 0) /* 1501 pair: goods list */ \
    PROTO_ID(Store, NE_STORELIST_RESP, 0) /* 1501 pair: goods list */ \
    PROTO_ID(Store, NE_STOREPROP_REQ, 1) /* 1502 pair: one goods item's details */ \
    PROTO_ID(Store, NE_STOREPROP_RESP, 1) /* 1502 pair: one goods item's details */ \
    PROTO_ID(Store, NE_BUYGOODS_REQ, 2) /* 1503 pair: order (buy goods) */ \
    PROTO_ID(Store, NE_BUYGOODS_RESP, 2) /* 1503 pair: order (buy goods) */ \
    PROTO_ID(Store, NE_REFRESH_BLACK_SHOP_REQ, 3) /* 1504 pair: refresh the merchant */ \
    PROTO_ID(Store, NE_REFRESH_BLACK_SHOP_RESP, 3) /* 1504 pair: refresh the merchant */ \
    PROTO_ID(Store, NE_XINGZUAN_BUY_REQ, 4) /* 1505 pair: buy with diamonds outside the store */ \
    PROTO_ID(Store, NE_XINGZUAN_BUY_RESP, 4) /* 1505 pair: buy with diamonds outside the store */ \
    PROTO_ID(Store, NE_RECHANGE_LIST_REQ, 5) /* 1506 pair: recharge list */ \
    PROTO_ID(Store, NE_RECHANGE_LIST_RESP, 5) /* 1506 pair: recharge list */ \
    PROTO_ID(Store, NE_RECHANGE_FINSH_REQ, 6) /* 1507 pair: recharge finished */ \
    PROTO_ID(Store, NE_RECHANGE_FINSH_RESP, 6) /* 1507 pair: recharge finished */ \
    PROTO_ID(Store, NE_RANDOMBUY_REFRESH_REQ, 7) /* 1508 pair: refresh the random-buy gift */ \
    PROTO_ID(Store, NE_RANDOMBUY_REFRESH_RESP, 7) /* 1508 pair: refresh the random-buy gift */ \
    PROTO_MODULE(Dungeon, "dungeon", 1600) \
    PROTO_ID(Dungeon, NE_FUBEN_ACTIVITY_INFO_REQ, 1) /* 1601 pair: activity dungeon information */ \
    PROTO_ID(Dungeon, NE_FUBEN_ACTIVITY_INFO_RESP, 1) /* 1601 pair: activity dungeon information */ \
    PROTO_ID(Dungeon, NE_FUBEN_EXPLORE_REQ, 2) /* 1602 pair: explore a dungeon */ \
    PROTO_ID(Dungeon, NE_FUBEN_EXPLORE_RESP, 2) /* 1602 pair: explore a dungeon */ \
    PROTO_ID(Dungeon, NE_FUBEN_PROGRESS_LIST_REQ, 3) /* 1603 pair: dungeon progress list */ \
    PROTO_ID(Dungeon, NE_FUBEN_PROGRESS_LIST_RESP, 3) /* 1603 pair: dungeon progress list */ \
    PROTO_ID(Dungeon, NE_COPY_MAINLY_FIGHT_REQ, 4) /* 1604 pair: main-story stage fight */ \
    PROTO_ID(Dungeon, NE_COPY_MAINLY_FIGHT_RESP, 4) /* 1604 pair: main-story stage fight */ \
    PROTO_ID(Dungeon, NE_TRAIN_TOWER_CHALLENGE_REQ, 5) /* 1605 pair: trial tower challenge */ \
    PROTO_ID(Dungeon, NE_TRAIN_TOWER_CHALLENGE_RESP, 5) /* 1605 pair: trial tower challenge */ \
    PROTO_ID(Dungeon, NE_TRAIN_TOWER_RESET_REQ, 6) /* 1606 pair: reset the trial tower */ \
    PROTO_ID(Dungeon, NE_TRAIN_TOWER_RESET_RESP, 6) /* 1606 pair: reset the trial tower */ \
    PROTO_ID(Dungeon, NE_MAIN_FUBEN_SWEEP_REQ, 7) /* 1607 pair: sweep a main-story stage */ \
    PROTO_ID(Dungeon, NE_MAIN_FUBEN_SWEEP_RESP, 7) /* 1607 pair: sweep a main-story stage */ \
    PROTO_ID(Dungeon, NE_TOWER_SWEEP_REQ, 8) /* 1608 pair: sweep the tower */ \
    PROTO_ID(Dungeon, NE_TOWER_SWEEP_RESP, 8) /* 1608 pair: sweep the tower */ \
    PROTO_ID(Dungeon, NE_COPY_SKY_REQ, 9) /* 1609 pair: expedition treasure hunt */ \
    PROTO_ID(Dungeon, NE_COPY_SKY_RESP, 9) /* 1609 pair: expedition treasure hunt */ \
    PROTO_MODULE(Item, "item", 1701) \
    PROTO_ID(Item, NE_PROP_LIST_REQ, 0) /* 1701 pair: item list */ \
    PROTO_ID(Item, NE_PROP_LIST_RESP, 0) /* 1701 pair: item list */ \
    PROTO_ID(Item, NE_PROP_USE_REQ, 1) /* 1702 pair: use an item */ \
    PROTO_ID(Item, NE_PROP_USE_RESP, 1) /* 1702 pair: use an item */ \
    PROTO_ID(Item, NE_CALLSPRITE_REQ, 2) /* 1703 pair: summon cards */ \
    PROTO_ID(Item, NE_CALLSPRITE_RESP, 2) /* 1703 pair: summon cards */ \
    PROTO_ID(Item, NE_GOODSPUSH_RESP, 3) /* 1704 push: the player's goods changed */ \
    PROTO_ID(Item, NE_ADD_CARD_LIMIT_REQ, 4) /* 1705 pair: raise the card limit */ \
    PROTO_ID(Item, NE_ADD_CARD_LIMIT_RESP, 4) /* 1705 pair: raise the card limit */ \
    PROTO_MODULE(Friend, "friend", 1801) \
    PROTO_ID(Friend, NE_FRIENDLIST_REQ, 0) /* 1801 pair: friend list */ \
    PROTO_ID(Friend, NE_FRIENDLIST_RESP, 0) /* 1801 pair: friend list */ \
    PROTO_ID(Friend, NE_USERFIND_REQ, 1) /* 1802 pair: find a player */ \
    PROTO_ID(Friend, NE_USERFIND_RESP, 1) /* 1802 pair: find a player */ \
    PROTO_ID(Friend, NE_ADDFRIEND_REQ, 2) /* 1803 pair: add a friend */ \
    PROTO_ID(Friend, NE_ADDFRIEND_RESP, 2) /* 1803 pair: add a friend */ \
    PROTO_ID(Friend, NE_DELETEFRIEND_REQ, 3) /* 1804 pair: delete a friend */ \
    PROTO_ID(Friend, NE_DELETEFRIEND_RESP, 3) /* 1804 pair: delete a friend */ \
    PROTO_ID(Friend, NE_AFFIRMADDFRIEND_REQ, 4) /* 1805 pair: answer a friend request */ \
    PROTO_ID(Friend, NE_AFFIRMADDFRIEND_RESP, 4) /* 1805 pair: answer a friend request */ \
    PROTO_ID(Friend, NE_MAILLIST_REQ, 5) /* 1806 pair: mail list */ \
    PROTO_ID(Friend, NE_MAILLIST_RESP, 5) /* 1806 pair: mail list */ \
    PROTO_ID(Friend, NE_MAILINFO_REQ, 6) /* 1807 pair: mail content */ \
    PROTO_ID(Friend, NE_MAILINFO_RESP, 6) /* 1807 pair: mail content */ \
    PROTO_ID(Friend, NE_MAILSEND_REQ, 7) /* 1808 pair: send mail */ \
    PROTO_ID(Friend, NE_MAILSEND_RESP, 7) /* 1808 pair: send mail */ \
    PROTO_ID(Friend, NE_MAILAWARD_REQ, 8) /* 1809 pair: collect a mail's reward */ \
    PROTO_ID(Friend, NE_MAILAWARD_RESP, 8) /* 1809 pair: collect a mail's reward */ \
    PROTO_ID(Friend, NE_ATTAINMENTAWARD_REQ, 9) /* 1810 pair: collect an achievement reward */ \
    PROTO_ID(Friend, NE_ATTAINMENTAWARD_RESP, 9) /* 1810 pair: collect an achievement reward */ \
    PROTO_ID(Friend, NE_MAILDELETE_REQ, 10) /* 1811 pair: delete mail */ \
    PROTO_ID(Friend, NE_MAILDELETE_RESP, 10) /* 1811 pair: delete mail */ \
    PROTO_ID(Friend, NE_FRIENDASKFOR_REQ, 12) /* 1813 pair: friend requests */ \
    PROTO_ID(Friend, NE_FRIENDASKFOR_RESP, 12) /* 1813 pair: friend requests */ \
    PROTO_ID(Friend, NE_FRIEND_HELP_REQ, 13) /* 1814 pair: friends who can help in battle */ \
    PROTO_ID(Friend, NE_FRIEND_HELP_RESP, 13) /* 1814 pair: friends who can help in battle */ \
    PROTO_ID(Friend, NE_MAIL_PUSH, 14) /* 1815 push: mail arrived */ \
    PROTO_ID(Friend, NE_FRIEND_UPDATE_PUSH, 15) /* 1816 push: friends changed */ \
    PROTO_ID(Friend, NE_CHAT_SEND_REQ, 16) /* 1817 pair: send a public chat message */ \
    PROTO_ID(Friend, NE_CHAT_SEND_RESP, 16) /* 1817 pair: send a public chat message */ \
    PROTO_ID(Friend, NE_CHAT_UPDATE_PUSH, 17) /* 1818 push: public chat */ \
    PROTO_ID(Friend, NE_GET_RANK_REQ, 18) /* 1819 pair: rankings */ \
    PROTO_ID(Friend, NE_GET_RANK_RESP, 18) /* 1819 pair: rankings */ \
    PROTO_ID(Friend, NE_FRIEND_INVITE_REQ, 19) /* 1820 pair: invite a friend */ \
    PROTO_ID(Friend, NE_FRIEND_INVITE_RESP, 19) /* 1820 pair: invite a friend */ \
    PROTO_ID(Friend, NE_COMMEND_FRIEND_REQ, 20) /* 1821 pair: recommended friends */ \
    PROTO_ID(Friend, NE_COMMEND_FRIEND_RESP, 20) /* 1821 pair: recommended friends */ \
    PROTO_ID(Friend, NE_GET_CHAT_ADDRESS_REQ, 21) /* 1822 pair: chat server address */ \
    PROTO_ID(Friend, NE_GET_CHAT_ADDRESS_RESP, 21) /* 1822 pair: chat server address */ \
    PROTO_ID(Friend, NE_LOGIN_TO_CHAT_REQ, 22) /* 1823 pair: log in to the chat server */ \
    PROTO_ID(Friend, NE_LOGIN_TO_CHAT_RESP, 22) /* 1823 pair: log in to the chat server */ \
    PROTO_ID(Friend, NE_SEND_FLOWER_REQ, 23) /* 1824 pair: send a friend flowers */ \
    PROTO_ID(Friend, NE_SEND_FLOWER_RESP, 23) /* 1824 pair: send a friend flowers */ \
    PROTO_ID(Friend, NE_GET_FRIEND_INFO_REQ, 24) /* 1825 pair: a friend's details */ \
    PROTO_ID(Friend, NE_GET_FRIEND_INFO_RESP, 24) /* 1825 pair: a friend's details */ \
    PROTO_ID(Friend, NE_GET_SENDER_REQ, 25) /* 1826 pair: who sent the player flowers */ \
    PROTO_ID(Friend, NE_GET_SENDER_RESP, 25) /* 1826 pair: who sent the player flowers */ \
    PROTO_ID(Friend, NE_GET_FLOWER_REWARD_REQ, 26) /* 1827 pair: collect the friends' blessing reward */ \
    PROTO_ID(Friend, NE_GET_FLOWER_REWARD_RESP, 26) /* 1827 pair: collect the friends' blessing reward */ \
    PROTO_MODULE(System, "system", 1900) \
    PROTO_ID(System, NE_RANDOM_NAME_REQ, 1) /* 1901 pair: random role name */ \
    PROTO_ID(System, NE_RANDOM_NAME_RESP, 1) /* 1901 pair: random role name */ \
    PROTO_ID(System, NE_HEARTBEAT_PUSH, 2) /* 1902 push: heartbeat (the client's heartbeat request uses the same id) */ \
    PROTO_ID(System, NE_HEARTBEAT_REQ, 2) /* 1902 push: heartbeat (the client's heartbeat request uses the same id) */ \
    PROTO_ID(System, NE_SYSTEM_NOTICE_PUSH, 91) /* 1991 push: system notice */ \
    PROTO_ID(System, NE_SYSTEM_NOTICE_REQ, 92) /* 1992 pair: system notices */ \
    PROTO_ID(System, NE_SYSTEM_NOTICE_RESP, 92) /* 1992 pair: system notices */ \
    PROTO_ID(System, NE_PARSE_SYSTEM_PUSH, 93) /* 1993 push: several pushes combined in one */ \
    PROTO_ID(System, NE_PING_EXTENED_REQ, 94) /* 1994 request only: extended heartbeat */ \
    PROTO_MODULE(Activity, "activity", 2001) \
    PROTO_ID(Activity, NE_GOD_WISH_REQ, 0) /* 2001 pair: ask for a blessing */ \
    PROTO_ID(Activity, NE_GOD_WISH_RESP, 0) /* 2001 pair: ask for a blessing */ \
    PROTO_ID(Activity, NE_LUCK_PLATE_REQ, 1) /* 2002 pair: lucky wheel */ \
    PROTO_ID(Activity, NE_LUCK_PLATE_RESP, 1) /* 2002 pair: lucky wheel */ \
    PROTO_ID(Activity, NE_BLACK_MARKETER_REQ, 3) /* 2004 pair: merchant */ \
    PROTO_ID(Activity, NE_BLACK_MARKETER_RESP, 3) /* 2004 pair: merchant */ \
    PROTO_ID(Activity, NE_HUOYUE_REWARD_REQ, 4) /* 2005 pair: collect an activity-points reward */ \
    PROTO_ID(Activity, NE_HUOYUE_REWARD_RESP, 4) /* 2005 pair: collect an activity-points reward */ \
    PROTO_ID(Activity, NE_CDKEY_REWARD_REQ, 5) /* 2006 pair: exchange a gift code */ \
    PROTO_ID(Activity, NE_CDKEY_REWARD_RESP, 5) /* 2006 pair: exchange a gift code */ \
    PROTO_ID(Activity, NE_WELFARE_GET_REWARD_REQ, 6) /* 2007 pair: collect a welfare-centre reward */ \
    PROTO_ID(Activity, NE_WELFARE_GET_REWARD_RESP, 6) /* 2007 pair: collect a welfare-centre reward */ \
    PROTO_ID(Activity, NE_OL_REWARD_REQ, 7) /* 2008 pair: timed reward */ \
    PROTO_ID(Activity, NE_OL_REWARD_RESP, 7) /* 2008 pair: timed reward */ \
    PROTO_MODULE(Task, "task", 2100) \
    PROTO_ID(Task, NE_TASK_LIST_PUSH, 1) /* 2101 push: task list */ \
    PROTO_ID(Task, NE_FINISH_TASK_REQ, 2) /* 2102 pair: complete a task */ \
    PROTO_ID(Task, NE_FINISH_TASK_RESP, 2) /* 2102 pair: complete a task */ \
    PROTO_MODULE(Equip, "equip", 2200) \
    PROTO_ID(Equip, NE_EQUIP_LIST_RESP, 1) /* 2201 reply only: equipment list */ \
    PROTO_ID(Equip, NE_EQUIP_INFO_REQ, 2) /* 2202 pair: one piece of equipment */ \
    PROTO_ID(Equip, NE_EQUIP_INFO_RESP, 2) /* 2202 pair: one piece of equipment */ \
    PROTO_ID(Equip, NE_EQUIP_REQ, 3) /* 2203 pair: put equipment on */ \
    PROTO_ID(Equip, NE_EQUIP_RESP, 3) /* 2203 pair: put equipment on */ \
    PROTO_ID(Equip, NE_EQUIP_STRENGTHEN_REQ, 4) /* 2204 pair: strengthen equipment */ \
    PROTO_ID(Equip, NE_EQUIP_STRENGTHEN_RESP, 4) /* 2204 pair: strengthen equipment */ \
    PROTO_ID(Equip, NE_EQUIP_ADVANCE_REQ, 5) /* 2205 pair: advance equipment */ \
    PROTO_ID(Equip, NE_EQUIP_ADVANCE_RESP, 5) /* 2205 pair: advance equipment */ \
    PROTO_ID(Equip, NE_EQUIP_REMOVE_REQ, 6) /* 2206 pair: take equipment off */ \
    PROTO_ID(Equip, NE_EQUIP_REMOVE_RESP, 6) /* 2206 pair: take equipment off */ \
    PROTO_ID(Equip, NE_EQUIP_SALE_REQ, 8) /* 2208 pair: sell equipment */ \
    PROTO_ID(Equip, NE_EQUIP_SALE_RESP, 8) /* 2208 pair: sell equipment */ \
    PROTO_ID(Equip, NE_EQUIP_PUSH, 9) /* 2209 push: equipment changed */ \
    PROTO_MODULE(Union, "union", 2300) \
    PROTO_ID(Union, NE_GET_UNION_INFO_REQ, 1) /* 2301 pair: guild information */ \
    PROTO_ID(Union, NE_GET_UNION_INFO_RESP, 1) /* 2301 pair: guild information */ \
    PROTO_ID(Union, NE_CREATE_UNION_REQ, 2) /* 2302 pair: create a guild */ \
    PROTO_ID(Union, NE_CREATE_UNION_RESP, 2) /* 2302 pair: create a guild */ \
    PROTO_ID(Union, NE_FIND_UNION_REQ, 3) /* 2303 pair: find a guild */ \
    PROTO_ID(Union, NE_FIND_UNION_RESP, 3) /* 2303 pair: find a guild */ \
    PROTO_ID(Union, NE_GET_UNION_LIST_REQ, 4) /* 2304 pair: guild list */ \
    PROTO_ID(Union, NE_GET_UNION_LIST_RESP, 4) /* 2304 pair: guild list */ \
    PROTO_ID(Union, NE_JOIN_UNION_REQ, 5) /* 2305 pair: apply to join a guild */ \
    PROTO_ID(Union, NE_JOIN_UNION_RESP, 5) /* 2305 pair: apply to join a guild */ \
    PROTO_ID(Union, NE_GET_JOIN_UNION_LIST_REQ, 6) /* 2306 pair: applications to join */ \
    PROTO_ID(Union, NE_GET_JOIN_UNION_LIST_RESP, 6) /* 2306 pair: applications to join */ \
    PROTO_ID(Union, NE_JOIN_UNION_CTL_REQ, 7) /* 2307 pair: accept or refuse an application */ \
    PROTO_ID(Union, NE_JOIN_UNION_CTL_RESP, 7) /* 2307 pair: accept or refuse an application */ \
    PROTO_ID(Union, NE_DEL_UNION_MEMBER_REQ, 8) /* 2308 pair: remove a member */ \
    PROTO_ID(Union, NE_DEL_UNION_MEMBER_RESP, 8) /* 2308 pair: remove a member */ \
    PROTO_ID(Union, NE_EXIT_UNION_REQ, 9) /* 2309 pair: leave the guild */ \
    PROTO_ID(Union, NE_EXIT_UNION_RESP, 9) /* 2309 pair: leave the guild */ \
    PROTO_ID(Union, NE_DEL_UNION_REQ, 10) /* 2310 pair: dissolve the guild */ \
    PROTO_ID(Union, NE_DEL_UNION_RESP, 10) /* 2310 pair: dissolve the guild */ \
    PROTO_ID(Union, NE_CHANGE_USER_UNION_LEVEL_REQ, 11) /* 2311 pair: change a member's rank */ \
    PROTO_ID(Union, NE_CHANGE_USER_UNION_LEVEL_RESP, 11) /* 2311 pair: change a member's rank */ \
    PROTO_ID(Union, NE_UPGRADE_UNION_REQ, 12) /* 2312 pair: raise the guild's level */ \
    PROTO_ID(Union, NE_UPGRADE_UNION_RESP, 12) /* 2312 pair: raise the guild's level */ \
    PROTO_ID(Union, NE_GET_UNION_MEMBER_LIST_REQ, 13) /* 2313 pair: member list */ \
    PROTO_ID(Union, NE_GET_UNION_MEMBER_LIST_RESP, 13) /* 2313 pair: member list */ \
    PROTO_ID(Union, NE_SET_UNION_NOTICE_REQ, 14) /* 2314 pair: set the guild notice */ \
    PROTO_ID(Union, NE_SET_UNION_NOTICE_RESP, 14) /* 2314 pair: set the guild notice */ \
    PROTO_ID(Union, NE_TRANSFER_UNION_REQ, 15) /* 2315 pair: hand the guild over */ \
    PROTO_ID(Union, NE_TRANSFER_UNION_RESP, 15) /* 2315 pair: hand the guild over */ \
    PROTO_ID(Union, NE_UNION_SIGN_REQ, 16) /* 2316 pair: guild sign-in */ \
    PROTO_ID(Union, NE_UNION_SIGN_RESP, 16) /* 2316 pair: guild sign-in */ \
    PROTO_ID(Union, NE_UNION_GONGXUNSHOP_REQ, 17) /* 2317 pair: merit shop */ \
    PROTO_ID(Union, NE_UNION_GONGXUNSHOP_RESP, 17) /* 2317 pair: merit shop */ \
    PROTO_ID(Union, NE_UNION_GONGXUNBUYGOODS_REQ, 18) /* 2318 pair: buy in the merit shop */ \
    PROTO_ID(Union, NE_UNION_GONGXUNBUYGOODS_RESP, 18) /* 2318 pair: buy in the merit shop */ \
    PROTO_ID(Union, NE_UNION_GONGXUNREFRESH_REQ, 19) /* 2319 pair: refresh the merit shop */ \
    PROTO_ID(Union, NE_UNION_GONGXUNREFRESH_RESP, 19) /* 2319 pair: refresh the merit shop */ \
    PROTO_ID(Union, NE_UNION_SKILL_REQ, 20) /* 2320 pair: guild skills */ \
    PROTO_ID(Union, NE_UNION_SKILL_RESP, 20) /* 2320 pair: guild skills */ \
    PROTO_ID(Union, NE_UNION_SKILL_UPGRADE_REQ, 21) /* 2321 pair: raise a guild skill */ \
    PROTO_ID(Union, NE_UNION_SKILL_UPGRADE_RESP, 21) /* 2321 pair: raise a guild skill */ \
    PROTO_ID(Union, NE_UNION_SKILL_EXTIME_REQ, 22) /* 2322 pair: extend a guild skill's time */ \
    PROTO_ID(Union, NE_UNION_SKILL_EXTIME_RESP, 22) /* 2322 pair: extend a guild skill's time */ \
    PROTO_MODULE(UnionWars, "unionWars", 2400) \
    PROTO_ID(UnionWars, NE_UNIONWARS_STATUS_REQ, 1) /* 2401 pair: whether the player may take part */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_STATUS_RESP, 1) /* 2401 pair: whether the player may take part */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_ALLCITYINFO_REQ, 2) /* 2402 pair: all cities and the own state */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_ALLCITYINFO_RESP, 2) /* 2402 pair: all cities and the own state */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_CITYINFO_BYCITYID_REQ, 3) /* 2403 pair: one city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_CITYINFO_BYCITYID_RESP, 3) /* 2403 pair: one city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_PRESIDENT_APPLYCITY_REQ, 4) /* 2404 pair: the leader applies to attack or defend a city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_PRESIDENT_APPLYCITY_RESP, 4) /* 2404 pair: the leader applies to attack or defend a city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_SELFUNION_CITYINFO_REQ, 5) /* 2405 pair: the own guild's attacked and defended cities */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_SELFUNION_CITYINFO_RESP, 5) /* 2405 pair: the own guild's attacked and defended cities */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_GETALLFIGHTERS_BYCITYID_REQ, 6) /* 2406 pair: the own fighters of a city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_GETALLFIGHTERS_BYCITYID_RESP, 6) /* 2406 pair: the own fighters of a city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_MOFIDY_FIGHTERS_LIST_REQ, 7) /* 2407 pair: change the fighting order */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_MOFIDY_FIGHTERS_LIST_RESP, 7) /* 2407 pair: change the fighting order */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_USER_GOTOWARS_REQ, 8) /* 2408 pair: a member enlists */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_USER_GOTOWARS_RESP, 8) /* 2408 pair: a member enlists */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_EXITWARS_REQ, 9) /* 2409 pair: leave a city's fight */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_EXITWARS_RESP, 9) /* 2409 pair: leave a city's fight */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_ONECITYRECORD_REQ, 10) /* 2410 pair: records of one city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_ONECITYRECORD_RESP, 10) /* 2410 pair: records of one city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_ALLCITYRECORD_REQ, 11) /* 2411 pair: records of all the guild's cities */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_ALLCITYRECORD_RESP, 11) /* 2411 pair: records of all the guild's cities */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_CURRENTFIGHT_REQ, 12) /* 2412 pair: the fight going on in the player's city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_CURRENTFIGHT_RESP, 12) /* 2412 pair: the fight going on in the player's city */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_GETFIGHTREPLAY_REQ, 13) /* 2413 pair: a fight's course by its path */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_GETFIGHTREPLAY_RESP, 13) /* 2413 pair: a fight's course by its path */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_GETWORLDNOTICE_REQ, 14) /* 2414 pair: war-report notice */ \
    PROTO_ID(UnionWars, NE_UNIONWARS_GETWORLDNOTICE_RESP, 14) /* 2414 pair: war-report notice */ \
    PROTO_ID(UnionWars, NE_GET_UNION_OCCUPYCITIES_REQ, 15) /* 2415 pair: ids of the cities the guild holds */ \
    PROTO_ID(UnionWars, NE_GET_UNION_OCCUPYCITIES_RESP, 15) /* 2415 pair: ids of the cities the guild holds */
// clang-format on
