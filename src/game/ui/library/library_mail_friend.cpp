// The mail box and the two friend lists.
#include <algorithm>
#include <optional>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/data_links.h"
#include "game/data/value_forms.h"
#include "game/net/net_reply_forms.h"
#include "game/net/proto_def.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_const_def.h"
#include "game/ui/library/library_net_data.h"

namespace {

using engine::Value;

// Replies the lists take from the bus.
constexpr int kFriendAddResp = 1803;
constexpr int kFriendDeleteResp = 1804;
constexpr int kFriendConfirmResp = 1805;
constexpr int kMailDetailResp = 1807;
constexpr int kMailSendResp = 1808;
constexpr int kMailRewardResp = 1809;
constexpr int kMailDeleteResp = 1811;
constexpr int kFlowerSendResp = 1824;
constexpr int kFriendDetailResp = 1825;
// Doubles as the callback key in OnFlowerSendersResp, so a page that wants the sender list has to
// file its callback under this number.
constexpr int kFlowerSendersResp = 1826;
constexpr int kFlowerRewardResp = 1827;

std::string SendTime(const Value& mail) { return user_forms::AsText(engine::GetOr(mail, "sendTime", Value(""))); }

// A friend reply says true or false; one that says neither is logged and changes nothing.
bool HasResult(const Value& reply) {
    // Callers go on to ResultIsFalse, which treats a missing or non-boolean result as not false.
    // Without this test such a reply would pass for a success.
    const Value* result = engine::Find(reply, "result");
    if (result != nullptr && result->is_boolean()) return true;
    engine::LogWarn("[friendList] reply {} has no true or false result; dropped", reply_forms::IdOf(reply));
    return false;
}

// A mail entry starts from the mail record's defaults; a member the server left out keeps them.
struct MailEntry {
    // With definitions at hand the entry starts as a filled record. Without them `record` stays
    // empty and the members are gathered in `plain`, so the mail still reaches the list but has no
    // defaults.
    MailEntry() {
        if (gProtoDef) {
            record = gProtoDef->New("MailListResp");
        } else {
            engine::LogError("[mail] no record definitions: a mail entry holds only the server's members");
        }
    }
    void Copy(const char* field, const Value& mail, const char* member) {
        // A member the server left out comes back as null, which Put ignores, so the default
        // survives.
        Put(field, engine::GetOr(mail, member, Value()));
    }
    // The one place that writes a field, whichever of the two stores is in use. Null never
    // overwrites a default.
    void Put(const char* field, Value value) {
        if (value.is_null()) return;
        if (record) {
            record->Set(field, std::move(value));
        } else {
            plain[field] = std::move(value);
        }
    }
    Value Take() const { return record ? record->Fields() : plain; }
    std::optional<ProtoRecord> record;
    Value plain = Value::object();
};

// Attachments arrive as a list of reward triples; none, an empty list or empty text mean none.
bool HoldsAttachments(const Value& rewards) {
    // The kinds are tested in turn: null, empty text and an empty list hold nothing, so [] gives
    // false and a list with one triple gives true. Any other value, such as a number, counts as an
    // attachment.
    if (rewards.is_null()) return false;
    if (rewards.is_string()) return !rewards.get_ref<const std::string&>().empty();
    if (rewards.is_array() || rewards.is_object()) return !rewards.empty();
    return true;
}

}  // namespace

// The mail box, both friend lists and the card collection are members of the one ClientLists
// module, so this accessor and its siblings reach into the same object.
MailList& mailList() { return ModuleRegistry::Get<ClientLists>().mail; }

// The push handler stays registered from here until clean. The reply handlers have a shorter span
// of their own, from RegNetEvent to Destroy.
void MailList::Init() {
    if (gEvent) gEvent->Reg(gEventId.E_MAIL_PUSH, this, &MailList::netMailUpdatePush, "netMailUpdatePush");
}

// Replaces the whole box rather than merging. Anything that is neither a list nor an object leaves
// it empty.
void MailList::ResetMailList(const Value& mails) {
    tMailList.clear();
    // Looping over a JSON object visits its values, so mails under keys are read just like mails
    // in an array.
    if (mails.is_array() || mails.is_object()) {
        for (const auto& m : mails) {
            // Only a number 0 means unread. A missing Is_Read yields no number, which compares
            // unequal to 0, so that mail counts as read.
            bool unread = user_forms::ReadNumber(engine::GetOr(m, "Is_Read", Value())) == 0;
            MailEntry entry;
            entry.Copy("mailId", m, "Mail_Id");
            entry.Copy("mailTitle", m, "Mail_Title");
            entry.Copy("mailType", m, "Type");
            entry.Copy("senderName", m, "Sender_Name");
            entry.Copy("sendTime", m, "Send_Time");
            entry.Copy("reward", m, "reward");
            entry.Put("isRead", !unread);
            tMailList.push_back(entry.Take());
        }
    }
    RankToList();
}

void MailList::RegNetEvent() {
    if (!gEvent) return;
    gEvent->Reg(kMailDetailResp, this, &MailList::OnDetailResp, "OnDetailResp");
    gEvent->Reg(kMailDeleteResp, this, &MailList::OnDeleteResp, "OnDeleteResp");
    gEvent->Reg(kMailRewardResp, this, &MailList::OnRewardResp, "OnRewardResp");
    gEvent->Reg(kMailSendResp, this, &MailList::OnSendResp, "OnSendResp");
}

// Takes off exactly the handlers that RegNetEvent put on, so a reply added there needs its line
// here too. The mails and the push handler stay.
void MailList::Destroy() {
    if (!gEvent) return;
    gEvent->Remove(kMailDetailResp, this, &MailList::OnDetailResp);
    gEvent->Remove(kMailDeleteResp, this, &MailList::OnDeleteResp);
    gEvent->Remove(kMailRewardResp, this, &MailList::OnRewardResp);
    gEvent->Remove(kMailSendResp, this, &MailList::OnSendResp);
}

// Hands back the removed entry, or nothing when no mail has that id. Only the first match goes.
std::optional<Value> MailList::DeleteMailByMailId(const Value& mailId) {
    auto id = user_forms::ReadNumber(mailId);
    for (auto it = tMailList.begin(); it != tMailList.end(); ++it) {
        const Value& own = engine::GetOr(*it, "mailId", Value());
        // Ids match as equal values or as the same number in different forms. The test of `id`
        // matters: two ids that are no numbers would both read as empty and compare equal, and the
        // wrong mail would be deleted.
        if (own == mailId || (id && user_forms::ReadNumber(own) == id)) {
            // Copied before the erase destroys the element; the loop is left at once because the
            // iterator is no longer valid after it.
            Value removed = *it;
            tMailList.erase(it);
            return removed;
        }
    }
    return std::nullopt;
}

// Positions count from 1, so 1 is the first mail in the list; 0 or a position past the end gives
// null. The pointer leads into the vector and must not be kept across a push, a deletion or a new
// sort.
const Value* MailList::GetMailInfoByIndex(std::size_t position) const {
    return position >= 1 && position <= tMailList.size() ? &tMailList[position - 1] : nullptr;
}

// A mail without an id adds a null, so the result has one entry for each mail, in list order.
std::vector<Value> MailList::GetMailIdList() const {
    std::vector<Value> ids;
    for (const auto& m : tMailList) ids.push_back(engine::GetOr(m, "mailId", Value()));
    return ids;
}

bool MailList::JudgeIsNewMail() const {
    // A mail without an isRead member counts as read, so it does not raise the new-mail sign by
    // itself.
    return std::any_of(tMailList.begin(), tMailList.end(),
                       [](const Value& m) { return m.value("isRead", true) == false; });
}

void MailList::netMailUpdatePush(const Value& message) {
    Value data = engine::GetOr(message, "data", Value());
    // The work is handed over with a delay of 1.0, when `message` may no longer exist, so the
    // payload is captured by value. `this` is captured as a bare pointer, so the box has to
    // outlive the delay.
    data_links::AfterOnRunningScene(1.0f, [this, data] {
        if (!data.is_array() && !data.is_object()) return;
        for (const auto& m : data) {
            MailEntry entry;
            entry.Copy("mailId", m, "Mail_Id");
            entry.Copy("mailTitle", m, "Mail_Title");
            entry.Copy("mailType", m, "Type");
            // A push carries the sender in Send_Name, while ResetMailList reads Sender_Name; both
            // end up in senderName.
            entry.Copy("senderName", m, "Send_Name");
            entry.Copy("sendTime", m, "Send_Time");
            entry.Put("isRead", false);
            entry.Copy("mailContent", m, "Mail_Content");
            entry.Copy("rewardContent", m, "Reward_Content");
            // The pushed attachments themselves go into rewardContent; `reward` holds just 1 or 0
            // for whether there are any.
            entry.Put("reward", HoldsAttachments(engine::GetOr(m, "Reward_Content", Value())) ? 1 : 0);
            tMailList.push_back(entry.Take());
        }
        // New mails were appended at the end, so the box is sorted again once the whole batch is
        // in.
        RankToList();
    });
}

// True when `a` is later than `b`. The fields are compared as text from year to second and the
// first difference decides, which needs padded digits: day "10" beats "09", but an unpadded "9"
// would beat "10". Equal times give false.
bool MailList::CompareTime(const std::string& a, const std::string& b) {
    // year 1-4, month 6-7, day 9-10, hour 12-13, minute 15-16, second 18-19
    static const std::pair<std::size_t, std::size_t> kFields[] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
    for (const auto& [start, len] : kFields) {
        // substr throws when it starts past the end, so a text that is too short gets an empty
        // field instead. An empty field ranks below any digits, which places such a time as the
        // older one.
        std::string fa = start < a.size() ? a.substr(start, len) : std::string();
        std::string fb = start < b.size() ? b.substr(start, len) : std::string();
        if (fa != fb) return fa > fb;
    }
    return false;
}

// Sorts the latest mail to the front by exchanging pairs. Send times 1, 3, 2 become 3, 1, 2 in the
// first round and 3, 2, 1 in the second. Mails with the same time are not swapped with each other,
// yet may still change order when a later one is pulled past them.
void MailList::RankToList() {
    // Written as `i + 1 < size` because `size() - 1` would wrap round to a huge number on an empty
    // list.
    for (std::size_t i = 0; i + 1 < tMailList.size(); ++i) {
        for (std::size_t j = i + 1; j < tMailList.size(); ++j) {
            if (CompareTime(SendTime(tMailList[j]), SendTime(tMailList[i]))) std::swap(tMailList[i], tMailList[j]);
        }
    }
}

void MailList::OnDetailResp(const Value& reply) {
    if (IsNetRespSuccess(reply, "邮件详情响应失败")) CallBack(library::tMailConfig.SHOW_REWARD, reply);
}

// The call is made for its message box on a failure. A success changes nothing here; entries leave
// the list through DeleteMailByMailId.
void MailList::OnDeleteResp(const Value& reply) { IsNetRespSuccess(reply, "删除邮件失败"); }

void MailList::OnRewardResp(const Value& reply) {
    // 1 stands for a single reward and passes the reply on; 0 stands for all of them and brings a
    // new mail list. A reply with neither value is ignored.
    auto kind = engine::GetInt(reply, "getreward");
    if (kind == 1) {
        CallBack(library::tMailConfig.GET_REWARD, reply);
    } else if (kind == 0) {
        const Value* outer = engine::Find(reply, "data");
        // The new list sits two levels deep, in `data` inside `data`. It is put in place before
        // the callback, so a page that redraws there already sees the new mails.
        ResetMailList(outer ? engine::GetOr(*outer, "data", Value()) : Value());
        CallBack(library::tMailConfig.GET_REWARD_ALL, Value());
    }
}

void MailList::OnSendResp(const Value&) {}

// Drops the mails and the push handler; the reply handlers are Destroy's business.
void MailList::clean() {
    tMailList.clear();
    tMailDetail = Value::object();
    if (gEvent) gEvent->Remove(gEventId.E_MAIL_PUSH, this, &MailList::netMailUpdatePush);
}

// Friends and friend requests are two objects of the same class. `isRequestList` decides which
// replies each of them listens to.
Friend& friendList() { return ModuleRegistry::Get<ClientLists>().friends; }

Friend& friendRequestList() { return ModuleRegistry::Get<ClientLists>().requests; }

void Friend::Init() {
    if (gEvent) gEvent->Reg(gEventId.E_FRIEND_UPDATE_PUSH, this, &Friend::netFriendUpdatePush, "netFriendUpdatePush");
}

void Friend::RegNetEvent() {
    if (!gEvent) return;
    // The request list waits for the confirm reply alone, and the friend list takes the other six.
    // Destroy branches on the same flag, so it has to hold the same value in both calls.
    if (isRequestList) {
        gEvent->Reg(kFriendConfirmResp, this, &Friend::OnResultResp, "OnResultResp");
        return;
    }
    gEvent->Reg(kFriendAddResp, this, &Friend::OnResultResp, "OnResultResp");
    gEvent->Reg(kFriendDeleteResp, this, &Friend::OnResultResp, "OnResultResp");
    gEvent->Reg(kFlowerSendResp, this, &Friend::OnBoxOrCallbackResp, "OnBoxOrCallbackResp");
    gEvent->Reg(kFlowerSendersResp, this, &Friend::OnFlowerSendersResp, "OnFlowerSendersResp");
    gEvent->Reg(kFriendDetailResp, this, &Friend::OnBoxOrCallbackResp, "OnBoxOrCallbackResp");
    gEvent->Reg(kFlowerRewardResp, this, &Friend::OnBoxOrCallbackResp, "OnBoxOrCallbackResp");
}

void Friend::Destroy() {
    if (!gEvent) return;
    if (isRequestList) {
        gEvent->Remove(kFriendConfirmResp, this, &Friend::OnResultResp);
        return;
    }
    gEvent->Remove(kFriendAddResp, this, &Friend::OnResultResp);
    gEvent->Remove(kFriendDeleteResp, this, &Friend::OnResultResp);
    gEvent->Remove(kFlowerSendResp, this, &Friend::OnBoxOrCallbackResp);
    gEvent->Remove(kFlowerSendersResp, this, &Friend::OnFlowerSendersResp);
    gEvent->Remove(kFriendDetailResp, this, &Friend::OnBoxOrCallbackResp);
    gEvent->Remove(kFlowerRewardResp, this, &Friend::OnBoxOrCallbackResp);
}

// Removes the first friend with that id, matched as a value or as a number; an unknown id changes
// nothing. As with mails, `id` is tested so that two unreadable ids do not count as equal.
void Friend::DeleteFriendData(const Value& zoneId) {
    auto id = user_forms::ReadNumber(zoneId);
    auto it = std::find_if(tFriendList.begin(), tFriendList.end(), [&](const Value& f) {
        const Value own = engine::GetOr(f, "friendId", Value());
        return own == zoneId || (id && user_forms::ReadNumber(own) == id);
    });
    if (it != tFriendList.end()) tFriendList.erase(it);
}

// Returns a copy, counting from 1. Out of range it gives an empty object rather than null, so the
// caller can read members with defaults.
Value Friend::GetFriendInfoByIndex(std::size_t position) const {
    return position >= 1 && position <= tFriendList.size() ? tFriendList[position - 1] : Value::object();
}

void Friend::sortFriendList() {
    // Numeric last-login times ascending; friends without one follow in list order.
    std::stable_sort(tFriendList.begin(), tFriendList.end(), [](const Value& a, const Value& b) {
        // Times 50, none and 20 end as 20, 50, none. Two friends without a time give false both
        // ways round, which the sort needs for a consistent order and which lets the stable sort
        // keep them as they were.
        auto ta = user_forms::ReadNumber(engine::GetOr(a, "loadTime", Value("")));
        auto tb = user_forms::ReadNumber(engine::GetOr(b, "loadTime", Value("")));
        if (ta && tb) return *ta < *tb;
        return ta.has_value() && !tb.has_value();
    });
}

void Friend::netFriendUpdatePush(const Value& message) {
    const Value* data = engine::Find(message, "data");
    if (!data || !data->is_object()) {
        engine::LogWarn("[friendList] friend push without a player record; dropped");
        return;
    }
    Value record = {{"friendId", engine::GetOr(*data, "User_Zone_Id", Value())},
                    {"userName", engine::GetOr(*data, "User_Name", Value(""))},
                    {"userLevel", engine::GetOr(*data, "Vip_Level", Value(0))},
                    {"heroId", engine::GetOr(*data, "Card_SerialId", Value(10191))},
                    {"loadTime", engine::GetOr(*data, "Last_Time", Value(""))},
                    {"unionName", engine::GetOr(*data, "Union_Name", Value(""))}};
    auto state = user_forms::ReadNumber(engine::GetOr(*data, "State", Value()));
    // A push without a readable state has no number, which is unequal to 1, 2 and 3, so it is
    // dropped here as well.
    if (state != 1 && state != 2 && state != 3) {
        engine::LogWarn("[friendList] friend push with state {}; dropped", engine::GetOr(*data, "State", Value()).dump());
        return;
    }
    if (!user_forms::ReadNumber(record["friendId"])) {
        engine::LogWarn("[friendList] friend push without a player id; dropped");
        return;
    }
    // State 1 adds a friend, 2 removes one and 3 adds a request. The list is chosen through the
    // accessors and not through `this`, so a single registered handler serves both lists.
    if (state == 1) friendList().InsertFriendData(record);
    else if (state == 2) friendList().DeleteFriendData(record["friendId"]);
    else friendRequestList().InsertFriendData(record);
}

void Friend::clean() {
    tFriendList.clear();
    // The push handler is taken off for the friend list only, the request list being fed through
    // that same handler.
    if (!isRequestList && gEvent) gEvent->Remove(gEventId.E_FRIEND_UPDATE_PUSH, this, &Friend::netFriendUpdatePush);
}

void Friend::OnResultResp(const Value& reply) {
    if (!HasResult(reply)) return;
    // A failure reaches the page too, with its error text and `result` false, so the page itself
    // has to look at `result`. The other reply handlers show a box instead.
    CallBack(reply_forms::IdOf(reply), {{"text", data_links::ErrorText(engine::GetOr(reply, "code", Value()))},
                              {"result", engine::GetOr(reply, "result", Value())}});
}

// A failure ends in a message box without a callback; only a success reaches the page, with the
// reply as it came.
void Friend::OnBoxOrCallbackResp(const Value& reply) {
    if (!HasResult(reply)) return;
    if (ResultIsFalse(reply)) {
        data_links::ShowMessageBox(data_links::ErrorText(engine::GetOr(reply, "code", Value())));
        return;
    }
    CallBack(reply_forms::IdOf(reply), reply);
}

void Friend::OnFlowerSendersResp(const Value& reply) {
    if (!HasResult(reply)) return;
    if (ResultIsFalse(reply)) {
        data_links::ShowMessageBox(data_links::ErrorText(engine::GetOr(reply, "code", Value())));
        return;
    }
    // Starts as an empty array, so a success with no data or null data still calls back, with an
    // empty list of senders.
    Value senders = Value::array();
    const Value* data = engine::Find(reply, "data");
    if (data != nullptr && !data->is_null() && !data->is_array() && !data->is_object()) {
        engine::LogWarn("[friendList] flower senders that are no list; dropped");
        return;
    }
    if (data && (data->is_array() || data->is_object())) {
        for (const auto& e : *data) {
            if (!e.is_object()) {
                engine::LogWarn("[friendList] a flower sender that is no record; the list is dropped");
                // One bad entry discards the senders gathered so far, and no callback follows: the
                // page gets a whole list or none.
                return;
            }
            senders.push_back({{"userId", engine::GetOr(e, "User_Zone_Id", Value())},
                               {"userName", engine::GetOr(e, "User_Name", Value(""))},
                               {"heroId", engine::GetOr(e, "Card_SerialId", Value(10031))}});
        }
    }
    CallBack(kFlowerSendersResp, senders);
}

// Empties the four lists, then runs the clean-up hooks of the chat and the system notices. Each
// hook may be unset, so it is tested before the call.
void LibraryNetDataMgr::clean() {
    cardAppreciationList().clean();
    mailList().clean();
    friendList().clean();
    friendRequestList().clean();
    const auto& n = data_links::GetNeighbours();
    if (n.chatDataClean) n.chatDataClean();
    if (n.systemNoticeDestroy) n.systemNoticeDestroy();
}

