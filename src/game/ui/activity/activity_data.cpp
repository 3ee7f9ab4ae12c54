/*
 * Keeps the server data behind the activity screens and hands replies on to them. Holders register
 * handlers on gEvent; a handler stores or checks the reply, then calls a function that a screen
 * has set. Notices are also parsed from their markup, sorted and followed by a run of the marquee.
 * Registration and removal come in pairs that must name the same id, object and method. The
 * accessors at the end reach the holders through one shared ActivityHolders object.
 */
#include "game/ui/activity/activity_data.h"

#include <charconv>
#include <regex>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/net/net_request.h"
#include "game/net/proto_id.h"
#include "game/net/request_owners.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {

using engine::Value;

// Several of these ids serve twice: for the registration on gEvent and as the key a screen uses in
// tCallBackFunc.
constexpr int kGodWishResp = 2001;
constexpr int kLuckPlateResp = 2002;
constexpr int kBlackMarketerResp = 2004;
constexpr int kRefreshBlackShopResp = 1504;
constexpr int kBuyGoodsResp = 1503;
constexpr int kWelfareRewardResp = 2007;
constexpr int kNoticeResp = 1992;

// The records of a list that came as an array or as an object of records.
template <typename Fn>
void EachRecord(const Value& list, Fn fn) {
    // A value that is neither an array nor an object visits nothing.
    if (list.is_array()) {
        for (const auto& n : list) fn(n);
    } else if (list.is_object()) {
        for (auto it = list.begin(); it != list.end(); ++it) fn(it.value());
    }
}

// No value for a record that is no object or has no numeric type, so comparing the result with a
// notice type is simply false.
std::optional<std::int64_t> NoticeType(const Value& record) {
    return record.is_object() ? engine::GetInt(record, "Notice_Type") : std::nullopt;
}

// From the first opening tag to the last closing tag; at least one character, or none.
std::optional<std::string> Section(const std::string& text, const std::string& tag) {
    const std::string open = "[" + tag + "]";
    const std::string close = "[/" + tag + "]";
    const std::size_t start = text.find(open);
    const std::size_t end = text.rfind(close);
    if (start == std::string::npos || end == std::string::npos) return std::nullopt;
    const std::size_t from = start + open.size();
    // In "[Time]May[/Time]" the text runs from 6 to 9 and gives "May". With "[Time][/Time]" both
    // are 6, which gives none, as does a closing tag that stands before the opening one.
    if (end <= from) return std::nullopt;
    return text.substr(from, end - from);
}

std::optional<std::int64_t> Digits(const std::string& s) {
    std::int64_t n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole string must be used up and must fit: "12" gives 12, while "12a", an empty string
    // and a number beyond 64 bits give none.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return n;
}

}  // namespace

// --- the common part ---------------------------------------------------------------------------

ActivityData::~ActivityData() = default;

void ActivityData::CallBack(int protoId, const Value& arg) const {
    // Looks up with find, so an id without a callback adds no entry; a missing or empty function
    // means nobody is waiting, and the reply is dropped.
    auto it = tCallBackFunc.find(protoId);
    if (it != tCallBackFunc.end() && it->second) it->second(arg);
}

void ActivityData::Refuse(const Value& reply) const {
    if (onRefused) onRefused(reply);
    else engine::LogInfo("[activity] a refused reply (code {}) with no screen to say it", engine::GetOr(reply, "code").dump());
}

// A missing or non-boolean result counts as a refusal.
bool ActivityData::Succeeded(const Value& reply) { return engine::GetBool(reply, "result") == true; }

// --- daily events ------------------------------------------------------------------------------

void DailyLifeData::RegNetEvent() {
    gEvent->Reg(kGodWishResp, this, &DailyLifeData::GodWishResp, "GodWishResp");
    gEvent->Reg(kLuckPlateResp, this, &DailyLifeData::LuckPlateResp, "LuckPlateResp");
}

// The event system may already be gone at shutdown, and then there is nothing to remove from.
void DailyLifeData::Destroy() {
    if (gEvent == nullptr) return;
    gEvent->Remove(kGodWishResp, this, &DailyLifeData::GodWishResp);
    gEvent->Remove(kLuckPlateResp, this, &DailyLifeData::LuckPlateResp);
}

void DailyLifeData::GodWishResp(const EventArg& arg) {
    // Passes granted and refused blessings alike; the receiver judges the result. With no callback
    // set the reply is ignored.
    if (onBlessing) onBlessing(arg.Data());
}

void DailyLifeData::LuckPlateResp(const EventArg& arg) {
    // Stored before the callback, which is given a null value and has to read the reward from
    // here. The reply is kept whole, whatever its result says.
    tPlateReward = arg.Data();
    CallBack(kLuckPlateResp, Value());
}

// --- black market ------------------------------------------------------------------------------

void BlackShopData::RegNetEvent() {
    gEvent->Reg(kBlackMarketerResp, this, &BlackShopData::BlackMarketerResp, "BlackMarketerResp");
    gEvent->Reg(kRefreshBlackShopResp, this, &BlackShopData::RefrshBlackMarketerResp, "RefrshBlackMarketerResp");
    gEvent->Reg(kBuyGoodsResp, this, &BlackShopData::BlackMarketerBuyResp, "BlackMarketerBuyResp");
}

void BlackShopData::Destroy() {
    if (gEvent == nullptr) return;
    gEvent->Remove(kBlackMarketerResp, this, &BlackShopData::BlackMarketerResp);
    gEvent->Remove(kRefreshBlackShopResp, this, &BlackShopData::RefrshBlackMarketerResp);
    gEvent->Remove(kBuyGoodsResp, this, &BlackShopData::BlackMarketerBuyResp);
}

// Takes a purchase off the local stock, with nIndex counting from 1. With 5 left, buying 2 leaves
// 3, while a count of 6 changes nothing, so the stock never drops below zero through a purchase.
// Goods without a numeric remainCount stay as they are.
void BlackShopData::RefreshDataById(std::size_t nIndex, std::int64_t propCount) {
    if (!tPorpList.is_array() || nIndex < 1 || nIndex > tPorpList.size()) return;
    Value& goods = tPorpList[nIndex - 1];
    const std::optional<std::int64_t> left = engine::GetInt(goods, "remainCount");
    if (left && *left >= propCount) goods["remainCount"] = *left - propCount;
}

void BlackShopData::BlackMarketerResp(const EventArg& arg) {
    // Anything but an array becomes an empty one, so the readers always have a list.
    tPorpList = arg.Data().is_array() ? arg.Data() : Value::array();
    CallBack(kBlackMarketerResp, Value());
}

void BlackShopData::RefrshBlackMarketerResp(const EventArg& arg) {
    tPorpList = arg.Data().is_array() ? arg.Data() : Value::array();
    // The same data as in the handler above, but under its own id, so a screen can treat a refresh
    // differently from the first listing.
    CallBack(kRefreshBlackShopResp, Value());
}

void BlackShopData::BlackMarketerBuyResp(const EventArg& arg) {
    // the store, the energy tip and the training share the purchase reply: only our own counts
    if (!gRequestOwners().IsOwnReply(kBuyGoodsResp, this)) return;
    const Value& reply = arg.Data();
    if (!Succeeded(reply)) {
        Refuse(reply);
        return;
    }
    // The stock is not touched here; lowering it is left to RefreshDataById.
    CallBack(kBuyGoodsResp, Value());
}

// --- gift codes and the random gift ---------------------------------------------------------------

void DataReplyHolder::Init() { gEvent->Reg(protoId_, this, &DataReplyHolder::OnReply, "OnReply"); }

void DataReplyHolder::Destroy() {
    if (gEvent != nullptr) gEvent->Remove(protoId_, this, &DataReplyHolder::OnReply);
}

// One class serves several replies: protoId_ picks both the event it listens to and the callback.
// The callback gets the data part, not the whole reply.
void DataReplyHolder::OnReply(const EventArg& arg) {
    const Value& reply = arg.Data();
    if (!Succeeded(reply)) {
        Refuse(reply);
        return;
    }
    CallBack(protoId_, engine::GetOr(reply, "data"));
}

// --- mini-games --------------------------------------------------------------------------------

void LittleGameNetData::Init() {
    // An empty or false isExist means not registered, so a repeated Init does not add a second
    // handler.
    if (isExist.value_or(false)) return;
    gEvent->Reg(kWelfareRewardResp, this, &LittleGameNetData::HandleLGameInfoResp, "HandleLGameInfoResp");
    isExist = true;
}

void LittleGameNetData::Destroy() {
    if (!isExist.value_or(false)) return;
    if (gEvent != nullptr) gEvent->Remove(kWelfareRewardResp, this, &LittleGameNetData::HandleLGameInfoResp);
    // Lets a later Init register again.
    isExist.reset();
}

void LittleGameNetData::Claim(const std::string& key, std::int64_t rewardId) {
    // The holder passes itself along with the request, and HandleLGameInfoResp checks the
    // ownership of the reply by the same pointer.
    if (gNetReq != nullptr) gNetReq->WelfareGetRewardReq(Value{{"key", key}, {"rewardType", rewardId}}, this);
}

void LittleGameNetData::HandleLGameInfoResp(const EventArg& arg) {
    // the welfare tabs claim on 2007 too: only the answer to a game's own claim counts here
    if (!gRequestOwners().IsOwnReply(kWelfareRewardResp, this)) return;
    const Value& reply = arg.Data();
    if (!Succeeded(reply)) {
        Refuse(reply);
        return;
    }
    CallBack(kWelfareRewardResp, reply);
}

// --- notices -----------------------------------------------------------------------------------

void SystemNoticeQueue::ReplaceFrom(const Value& list) {
    // list must not be the queue's own records, as they are gone before it is read.
    notices.clear();
    AppendFrom(list);
}

void SystemNoticeQueue::AppendFrom(const Value& list) {
    EachRecord(list, [this](const Value& n) {
        // Records of another type, or without a readable one, are passed over.
        if (NoticeType(n) != ActiveNoticeData::kSystemNotice) return;
        // The input is const, so a copy is changed: the type is written back as the constant, and
        // stored records carry it in one form.
        Value record = n;
        record["Notice_Type"] = ActiveNoticeData::kSystemNotice;
        notices.push_back(std::move(record));
    });
}

// Splits a notice into time, content and rewards; a section that is absent leaves its field empty.
NoticeMarkup ReadNoticeMarkup(const std::string& text) {
    NoticeMarkup markup;
    markup.time = Section(text, "Time");
    if (auto body = Section(text, "Content")) {
        for (char& c : *body) {
            // The hash sign stands for a line break: "Day 1#Day 2" becomes two lines.
            if (c == '#') c = '\n';
        }
        markup.content = std::move(*body);
    }
    if (auto rewards = Section(text, "Reward")) {
        // The pattern wants a bar after each triple and the last one may lack it: "3,12,1|4,7,2"
        // gains a bar and gives two triples. The string is a named local because the regex
        // iterators point into it during the loop.
        const std::string scan = *rewards + "|";
        static const std::regex kTriple(R"((\d+),(\d+),(\d+)\|)");
        for (auto it = std::sregex_iterator(scan.begin(), scan.end(), kTriple); it != std::sregex_iterator(); ++it) {
            // The pattern limits the characters but not the length, so a long run of digits can
            // still overflow in Digits.
            auto type = Digits((*it)[1].str());
            auto id = Digits((*it)[2].str());
            auto count = Digits((*it)[3].str());
            if (!type || !id || !count) {
                engine::LogWarn("[activeNoticeData] a reward number is out of range, the triple is skipped");
                continue;
            }
            markup.reward.push_back({*type, *id, *count});
        }
    }
    return markup;
}

void ActiveNoticeData::Init(std::function<void()> runMarquee) {
    // Stored before the handlers are registered, so that a notice arriving right after finds it.
    runMarquee_ = std::move(runMarquee);
    gEvent->Reg(gEventId.E_SYSTEM_NOTICE_PUSH, this, &ActiveNoticeData::SystemNoticePush, "SystemNoticePush");
    gEvent->Reg(kNoticeResp, this, &ActiveNoticeData::SystemNoticeResp, "SystemNoticeResp");
}

void ActiveNoticeData::Destroy() {
    if (gEvent == nullptr) return;
    gEvent->Remove(gEventId.E_SYSTEM_NOTICE_PUSH, this, &ActiveNoticeData::SystemNoticePush);
    gEvent->Remove(kNoticeResp, this, &ActiveNoticeData::SystemNoticeResp);
}

void ActiveNoticeData::SystemNoticeResp(const EventArg& arg) {
    const Value& list = arg.Data();
    // An empty list or another kind of value leaves the notices as they were; otherwise both lists
    // are replaced as a whole.
    if (!(list.is_array() || list.is_object()) || list.empty()) return;
    tActiveNotice.clear();
    tSystemNotice.Clear();
    EachRecord(list, [this](const Value& n) {
        const std::optional<std::int64_t> type = NoticeType(n);
        if (type == kActiveNotice) {
            InsertActiveNotice(n);
        } else if (type == kSystemNotice) {
            Value record = n;
            record["Notice_Type"] = kSystemNotice;
            tSystemNotice.InsertSystemNotice(std::move(record));
        }
    });
    // Sorted once, after all records are in, and before the marquee starts.
    ReOrderList();
    if (runMarquee_) runMarquee_();
}

void ActiveNoticeData::SystemNoticePush(const EventArg& arg) {
    // The push may wrap its list in a data field or be the list itself. It adds to the queue
    // without clearing it, and AppendFrom drops records that are not system notices.
    const Value* list = engine::Find(arg.Data(), "data");
    tSystemNotice.AppendFrom(list != nullptr ? *list : arg.Data());
    if (runMarquee_) runMarquee_();
}

void ActiveNoticeData::InsertActiveNotice(const Value& tData) {
    const std::optional<std::int64_t> serial = engine::GetInt(tData, "Notice_SerialId");
    // The serial id is the key for both replacing and sorting, so a notice without one has no
    // place in the list.
    if (!serial) {
        engine::LogWarn("[activeNoticeData] an activity notice without a numeric serial id is dropped");
        return;
    }
    const std::optional<std::string> content = engine::GetString(tData, "Notice_Content");
    const NoticeMarkup markup = ReadNoticeMarkup(content.value_or(""));
    ActiveNoticeEntry entry;
    entry.eventTitle = engine::GetOr(tData, "Notice_Title", Value(""));
    if (markup.time) entry.eventTime = *markup.time;
    if (markup.content) entry.eventContent = *markup.content;
    entry.reward = markup.reward;
    entry.Notice_SerialId = *serial;
    // A second notice with serial 8 overwrites the first in its place; a new serial goes to the
    // end.
    if (auto at = JudgeShouldInsert(*serial)) {
        tActiveNotice[*at] = std::move(entry);
    } else {
        tActiveNotice.push_back(std::move(entry));
    }
}

// Despite the name it answers with the index of the entry to replace, or none when the notice is
// to be appended.
std::optional<std::size_t> ActiveNoticeData::JudgeShouldInsert(std::int64_t serialId) const {
    for (std::size_t i = 0; i < tActiveNotice.size(); ++i) {
        if (tActiveNotice[i].Notice_SerialId == serialId) return i;
    }
    return std::nullopt;
}

void ActiveNoticeData::ReOrderList() {
    // Sorts by rising serial id through swaps: 9, 4, 7 becomes 4, 9, 7 and then 4, 7, 9. Writing i
    // + 1 < size, rather than i < size - 1, keeps the unsigned arithmetic from wrapping on an
    // empty list.
    for (std::size_t i = 0; i + 1 < tActiveNotice.size(); ++i) {
        for (std::size_t j = i + 1; j < tActiveNotice.size(); ++j) {
            if (tActiveNotice[j].Notice_SerialId < tActiveNotice[i].Notice_SerialId) std::swap(tActiveNotice[i], tActiveNotice[j]);
        }
    }
}

// These accessors return references into the one registry object, so callers share the state and
// must not keep copies. activeRewardData and randomBuyRefreshData are separate objects of the same
// class.
DailyLifeData& activityDailyLifeData() { return ModuleRegistry::Get<ActivityHolders>().dailyLife; }
BlackShopData& activityBlackShopData() { return ModuleRegistry::Get<ActivityHolders>().blackShop; }
DataReplyHolder& activeRewardData() { return ModuleRegistry::Get<ActivityHolders>().activeReward; }
ActiveNoticeData& activeNoticeData() { return ModuleRegistry::Get<ActivityHolders>().notice; }
DataReplyHolder& randomBuyRefreshData() { return ModuleRegistry::Get<ActivityHolders>().randomBuyRefresh; }
LittleGameNetData& littleGameNetData() { return ModuleRegistry::Get<ActivityHolders>().littleGame; }
