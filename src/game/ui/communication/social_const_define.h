#pragma once
// The constants of the whole social subsystem: tab ids (also the hyperlink's tab numbers), the
// chat, friend and guild page ids, guild posts and the chat room prefixes.
namespace social {

inline constexpr int BTN_CHAT = 1;
inline constexpr int BTN_FRIEND = 2;
inline constexpr int BTN_UNION = 3;

struct ChatConfig {
    static constexpr int SHOW_PUBLIC_CHAT = 1;
    static constexpr int SHOW_PRIVATE_CHAT = 2;
    static constexpr int SHOW_UNION_CHAT = 3;
    static constexpr int MAX_NUMBER_OF_CHAT_LIST = 20;
    static constexpr int DELETE_CHAT_LIST = 101;  // callback id: a world message was dropped
};
inline constexpr ChatConfig tChatConfig{};

struct FriendConfig {
    static constexpr int SHOW_FRIEND_LIST = 1;
    static constexpr int SHOW_ADD_FRIEND = 2;
    static constexpr int SHOW_FRIEND_APPLY_LIST = 3;
};
inline constexpr FriendConfig tFriendConfig{};

struct UnionConfig {
    static constexpr int SHOW_UNION_LIST = 1;
    static constexpr int SHOW_FIND_UNION = 2;
    static constexpr int SHOW_CREATE_UNION = 3;
    static constexpr int SHOW_MY_UNION = 4;
    static constexpr int JOIN_UNION = 11;
    static constexpr int NOR_UNION = 12;
    static constexpr int UNION_CHAR_MAN = 1;
    static constexpr int UNION_VICE_CHAR_MAN = 2;
    static constexpr int UNION_MEMBER = 3;
};
inline constexpr UnionConfig tUnionConfig{};

struct PublicRoom {
    static constexpr int WORLD_CHAT_ROOM = 1001;
    static constexpr int UNION_CHAT_ROOM = 1002;
    static constexpr int MY_CHAT_ROOM = 2001;
};
inline constexpr PublicRoom tPublicRoom{};

}  // namespace social
