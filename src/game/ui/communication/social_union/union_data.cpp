/*
 * Registers with the event bus for a run of guild replies and turns each into changes of the
 * in-memory model. A reply enters at OnReply, which sends refusals back out as an event, lets
 * Handle or HandleUnionInfo parse the payload, and then runs the registered callback. Handlers
 * parse into locals first and write to the members last, so a payload that fails halfway leaves
 * the model as it stood. Optional values tell "key absent, keep the old value" apart from a real
 * 0. Row positions taken from the screens count from 1, while the vectors behind them count from
 * 0.
 */
#include "game/ui/communication/social_union/union_data.h"

#include <algorithm>
#include <string_view>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/system/event/event_id.h"
#include "game/system/event/event_system.h"

namespace {

using engine::Value;

// The handler names the bus logs; one per reply id from 2301.
constexpr std::string_view kHandlerNames[] = {
    "GetUnionInfoResp",  "CreateUnionResp",    "FindUnionResp",       "GetUnionListResp",     "JoinUnionReq",
    "GetJoinUnionList",  "JoinUnionCtlResp",   "DelUnionMemberResp",  "ExitUnionResp",        "DelUnionResp",
    "ChangeUserLevelResp", "UpgradeUnionResp", "GetUnionMemberListResp", "SetUnionNoticeResp", "TransferUnionResp",
    "UnionSignResp",     "UnionShopResp",      "UnionShopBuyResp",    "UnionShopRefreshResp", "UnionSkillResp",
    "UnionSkillUpgradeResp", "UnionSkillEXTimeResp",
};
// The table is indexed by id - kFirstId, so 2301 uses entry 0 and 2322 uses entry 21. Raising
// kLastId without adding a name would make Init and Destroy read past the end; this stops the
// build instead.
static_assert(std::size(kHandlerNames) == UnionData::kLastId - UnionData::kFirstId + 1);

// Reads the numbers and texts of one outside object: a missing key keeps its default, a key of
// the wrong kind marks the object malformed.
class Reader {
public:
    // Keeps a reference, not a copy: the object read must outlive the Reader. That is why
    // HandleShop and HandleSkill give their fallback object a name before reading it.
    explicit Reader(const Value& obj) : obj_(obj) {}
    // JSON null counts as missing. `out` is written on success alone, so whatever the caller put
    // there beforehand serves as the default.
    void Number(std::string_view key, std::int64_t& out) {
        const Value* v = engine::Find(obj_, key);
        if (v == nullptr || v->is_null()) return;
        if (auto n = engine::AsInt(*v)) out = *n;
        else Fail(key);
    }
    // A number is accepted as text in its JSON spelling, so a name sent as 42 reads as "42".
    void Text(std::string_view key, std::string& out) {
        const Value* v = engine::Find(obj_, key);
        if (v == nullptr || v->is_null()) return;
        if (v->is_string()) out = v->get<std::string>();
        else if (v->is_number()) out = v->dump();
        else Fail(key);
    }
    // Leaves `out` as it was when the key is absent, which lets callers see whether a value was
    // sent. The kind check is left to the plain overload; once any key has failed on this Reader,
    // nothing more is stored through this one.
    void Number(std::string_view key, std::optional<std::int64_t>& out) {
        std::int64_t n = 0;
        const Value* v = engine::Find(obj_, key);
        if (v == nullptr || v->is_null()) return;
        Number(key, n);
        if (bad_.empty()) out = n;
    }
    // Meant to be asked once after all reads; the reads themselves carry on past a bad key.
    bool Ok(std::string* why) const {
        if (!bad_.empty() && why != nullptr) *why = "'" + bad_ + "' is not a number or text";
        return bad_.empty();
    }

private:
    // The first bad key is kept, so the logged reason names the earliest failure in reading order.
    void Fail(std::string_view key) {
        if (bad_.empty()) bad_ = key;
    }
    const Value& obj_;
    std::string bad_;
};

// True means the caller must give up; `why` is filled in at the same time and may be null.
bool NotObject(const Value& v, std::string* why) {
    if (v.is_object()) return false;
    if (why != nullptr) *why = "not an object";
    return true;
}

// Returns a reference into `reply`, or a shared null value when there is no "data" key, so the
// result must not be kept beyond the reply.
const Value& Data(const Value& reply) {
    const Value* d = engine::Find(reply, "data");
    return d != nullptr ? *d : EventArg::NullValue();
}

}  // namespace

UnionData& gUnionData() { return ModuleRegistry::Get<UnionData>(); }

// Temporary objects made just to check a payload never listened, so destroying them returns early
// and removes no handlers.
UnionData::~UnionData() { Destroy(); }

// A second call does nothing, which prevents double registration. Without an event bus the object
// stays not listening, and a later call can still register.
void UnionData::Init() {
    if (gEvent == nullptr || listening_) return;
    for (int id = kFirstId; id <= kLastId; ++id) {
        gEvent->Reg(id, this, kHandlerNames[id - kFirstId], [this, id](const EventArg& arg) { OnReply(id, arg.Data()); });
    }
    listening_ = true;
}

void UnionData::Destroy() {
    if (gEvent == nullptr || !listening_) return;
    // Removal names the same id, owner and handler name that Init registered. The handlers capture
    // `this`, so they must be gone before the object is.
    for (int id = kFirstId; id <= kLastId; ++id) gEvent->Remove(id, this, kHandlerNames[id - kFirstId]);
    listening_ = false;
}

// Searches myApplyUnionList, the guild ids this player has applied to. The similarly named
// myUnionApplyList holds the people applying to the player's own guild.
bool UnionData::JudgeUnionIsInApplyList(std::int64_t nUnionId) const {
    return std::find(myApplyUnionList.begin(), myApplyUnionList.end(), nUnionId) != myApplyUnionList.end();
}

// Skipping duplicates matters because CanJoinUnion compares the size of this list with the limit
// of 5; an id stored twice would use up two places.
void UnionData::AddDataToApplyList(std::int64_t nUnionId) {
    if (!JudgeUnionIsInApplyList(nUnionId)) myApplyUnionList.push_back(nUnionId);
}

// `nIndex` counts from 1: 3 erases element 2. 0 and anything beyond the size are ignored. The list
// here is the applicants, not the player's own applications.
void UnionData::DeleteCellInApplyList(std::size_t nIndex) {
    if (nIndex >= 1 && nIndex <= myUnionApplyList.size()) myUnionApplyList.erase(myUnionApplyList.begin() + (nIndex - 1));
}

void UnionData::DeleteCellInMemberList(std::size_t nIndex) {
    if (nIndex >= 1 && nIndex <= memberList.size()) memberList.erase(memberList.begin() + (nIndex - 1));
}

bool UnionData::ChangeCellMemberList(std::size_t nIndex, const Value& tData) {
    if (nIndex < 1 || nIndex > memberList.size()) return false;
    std::string why;
    auto member = ParseMemberData(tData, &why);
    if (!member) {
        engine::LogWarn("[gUnionData] changed member not taken: {}", why);
        return false;
    }
    // The row is replaced in place without sorting again, so the positions of the other rows stay
    // valid even when the post changed.
    memberList[nIndex - 1] = std::move(*member);
    return true;
}

// Sorts the given vector itself and returns it. A lower post number comes first, then the higher
// contribution: (post 3, 50), (post 1, 10), (post 3, 80) becomes (1, 10), (3, 80), (3, 50). Full
// ties keep the order they arrived in.
std::vector<MemberRecord>& UnionData::ResetMemberRank(std::vector<MemberRecord>& tMemberList) {
    std::stable_sort(tMemberList.begin(), tMemberList.end(), [](const MemberRecord& a, const MemberRecord& b) {
        if (a.post != b.post) return a.post < b.post;
        return a.contribute > b.contribute;
    });
    return tMemberList;
}

std::optional<UnionRecord> UnionData::ParseUnionData(const Value& tData, std::string* why) {
    if (NotObject(tData, why)) return std::nullopt;
    UnionRecord r;
    Reader read(tData);
    read.Number("Union_Id", r.unionId);
    read.Text("name", r.unionName);
    read.Number("level", r.unionLevel);
    read.Text("notice", r.unionNotice);
    read.Number("c_count", r.currentPerson);
    read.Number("max", r.totalPerson);
    read.Number("exp", r.unionExp);
    read.Number("max_exp", r.unionMaxExp);
    // A "master" that is absent or not an object is skipped, leaving an empty name and icon 0, but
    // a wrong kind of value inside it rejects the whole record.
    if (const Value* master = engine::Find(tData, "master"); master != nullptr && master->is_object()) {
        Reader m(*master);
        m.Text("name", r.charmanName);
        m.Number("icon", r.charmanPic);
        if (!m.Ok(why)) return std::nullopt;
    }
    if (!read.Ok(why)) return std::nullopt;
    // A missing or empty notice becomes a single space, so code that tests for an empty notice
    // will not match a parsed record.
    if (r.unionNotice.empty()) r.unionNotice = " ";
    return r;
}

std::optional<MemberRecord> UnionData::ParseMemberData(const Value& tData, std::string* why) {
    if (NotObject(tData, why)) return std::nullopt;
    MemberRecord r;
    Reader read(tData);
    read.Text("name", r.name);
    read.Number("level", r.level);
    read.Number("Union_Level", r.post);
    read.Number("Cur_Value", r.contribute);
    read.Number("User_Zone_Id", r.userId);
    if (!read.Ok(why)) return std::nullopt;
    return r;
}

// Null means an empty shop and succeeds. One malformed entry rejects the whole list, so a partly
// read shop is never returned.
std::optional<std::vector<GoodsRecord>> UnionData::ParseUnionShopData(const Value& tData, std::string* why) {
    std::vector<GoodsRecord> out;
    if (tData.is_null()) return out;
    if (!tData.is_array()) {
        if (why != nullptr) *why = "the goods are not a list";
        return std::nullopt;
    }
    for (const Value& g : tData) {
        if (NotObject(g, why)) return std::nullopt;
        GoodsRecord r;
        Reader read(g);
        read.Number("Coin_Type", r.coinType);
        read.Number("Goods_SerialId", r.goodsId);
        read.Number("Count", r.count);
        read.Number("Surplus_Count", r.surPlusCount);
        read.Number("Feats", r.feats);
        if (!read.Ok(why)) return std::nullopt;
        out.push_back(r);
    }
    return out;
}

bool UnionData::ParseUserData(const Value& tData, std::string* why) {
    if (NotObject(tData, why)) return false;
    // Stays unset when "requests" is absent or null, which keeps the current list; an empty array
    // sets it and so clears the list.
    std::optional<std::vector<std::int64_t>> requests;
    if (const Value* list = engine::Find(tData, "requests"); list != nullptr && !list->is_null()) {
        if (!list->is_array()) {
            if (why != nullptr) *why = "'requests' is not a list";
            return false;
        }
        requests.emplace();
        for (const Value& id : *list) {
            auto n = engine::AsInt(id);
            if (!n) {
                if (why != nullptr) *why = "'requests' holds a guild id that is not a number";
                return false;
            }
            requests->push_back(*n);
        }
    }
    // Read into copies first: a malformed key leaves the model as it was.
    std::int64_t post = myUnionPrivilege, donations = currentDonateCount, owned = feats, value = contribute;
    // Starting from the present sign values keeps them when a reply says nothing about signing in.
    std::optional<std::int64_t> state = signData.signState, count = signData.signCount;
    Reader read(tData);
    read.Number("Union_Level", post);
    read.Number("Cur_Count", donations);
    read.Number("Sign_State", state);
    read.Number("All_Sign", count);
    read.Number("Feats", owned);
    read.Number("Cur_Value", value);
    if (!read.Ok(why)) return false;
    if (requests) myApplyUnionList = std::move(*requests);
    myUnionPrivilege = post;
    currentDonateCount = donations;
    signData.signState = state;
    signData.signCount = count;
    feats = owned;
    contribute = value;
    return true;
}

void UnionData::CallBack(int protoId, const UnionReply& told) const {
    auto it = tCallBackFunc.find(protoId);
    // Having no callback, or an empty one, is normal: the model has already taken the reply by
    // now.
    if (it == tCallBackFunc.end() || !it->second) return;
    auto fn = it->second;  // the callback may register another for its own id
    fn(told);
}

void UnionData::AnnounceRefusal(int protoId, const Value& reply) {
    if (gEvent != nullptr) gEvent->Send(gEventId.E_UNION_REFUSED, Value{{"protocolId", protoId}, {"code", engine::GetOr(reply, "code")}});
}

void UnionData::OnReply(int protoId, const Value& reply) {
    // The first id takes a path of its own because a true "result" is not enough for it: the
    // "user" part must be there too. Its callback sees code 0, whatever the reply said.
    if (protoId == kFirstId) {
        if (HandleUnionInfo(reply)) CallBack(protoId, UnionReply(reply));
        return;
    }
    // Anything but a true "result", a missing one included, counts as a refusal and reaches
    // neither the model nor the callback.
    if (engine::GetBool(reply, "result") != true) {
        AnnounceRefusal(protoId, reply);
        return;
    }
    // Holds a reference to `reply`, so a callback that needs the reply later has to copy out what
    // it wants.
    UnionReply told(reply, engine::GetInt(reply, "code", 0));
    std::string why;
    // A reply marked successful but malformed is logged only: no refusal event is sent and the
    // callback does not run.
    if (!Handle(protoId, reply, told, why)) {
        engine::LogWarn("[gUnionData] reply {} not taken: {}", protoId, why);
        return;
    }
    CallBack(protoId, told);
}

// A failed guild information, or one without the player's guild state, is shown as the error it
// reports; the model and the guild tab keep what they had.
bool UnionData::HandleUnionInfo(const Value& reply) {
    const Value& data = Data(reply);
    const Value* user = engine::Find(data, "user");
    if (engine::GetBool(reply, "result") != true || user == nullptr) {
        AnnounceRefusal(kFirstId, reply);
        return false;
    }
    // Parsed before the player's state is looked at, but committed after it, so that a fault in
    // either part leaves both unwritten.
    std::optional<UnionRecord> own;
    std::string why;
    if (const Value* u = engine::Find(data, "union"); u != nullptr && !u->is_null()) {
        own = ParseUnionData(*u, &why);
        if (!own) {
            engine::LogWarn("[gUnionData] reply 2301 not taken: union {}", why);
            return false;
        }
    }
    UnionData probe;  // the player state is checked before anything is written
    if (!probe.ParseUserData(*user, &why)) {
        engine::LogWarn("[gUnionData] reply 2301 not taken: user {}", why);
        return false;
    }
    // Whether parsing succeeds depends on the input alone, so after the trial on `probe` this
    // second pass succeeds too and its result can be ignored.
    ParseUserData(*user);
    // No "union" in a good reply means the player is in no guild. unionInfo then keeps the former
    // record, so check this flag before relying on it.
    bJoinUnion = own.has_value();
    if (own) unionInfo = std::move(*own);
    return true;
}

namespace {

// A guild record under `data` that a reply may carry: absent is fine, malformed is not.
bool OptionalUnion(const Value& data, std::optional<UnionRecord>& out, std::string& why) {
    // An empty object counts as absent as well; parsed, it would give a record of zeros that could
    // replace a real one. `out` stays unset in both cases.
    if (data.is_null() || (data.is_object() && data.empty())) return true;
    out = UnionData::ParseUnionData(data, &why);
    return out.has_value();
}

// On failure `out` may hold the members read so far, so callers pass a local vector and drop it.
bool Members(const Value& data, std::vector<MemberRecord>& out, std::string& why) {
    if (data.is_null()) return true;
    if (!data.is_array()) {
        why = "the members are not a list";
        return false;
    }
    for (const Value& m : data) {
        auto member = UnionData::ParseMemberData(m, &why);
        if (!member) return false;
        out.push_back(std::move(*member));
    }
    return true;
}

}  // namespace

// Parses and commits the reply of one id. What the callback needs beyond the model goes into
// `told`; false stops OnReply from calling back.
bool UnionData::Handle(int protoId, const Value& reply, UnionReply& told, std::string& why) {
    const Value& data = Data(reply);
    switch (protoId) {
        case 2302: {
            auto made = ParseUnionData(data, &why);
            if (!made) return false;
            unionInfo = std::move(*made);
            // The founder leads the new guild: 1 is the post that PostName in union_members.cpp
            // shows as 会长. It is set here because nothing else in this case reads a post.
            myUnionPrivilege = 1;
            return true;
        }
        case 2303:
            // a successful "no such guild" (2201) need not carry a record
            if (told.code == 2201 && !data.is_object()) return true;
            return OptionalUnion(data, told.found, why);
        // Appends the page to unionList and keeps it alone in addUnionList. The insert copies and
        // must come before the move, which empties `page`. Null data is an empty page. Guilds
        // already listed are not filtered out.
        case 2304: {
            std::vector<UnionRecord> page;
            if (!data.is_null() && !data.is_array()) {
                why = "the page is not a list";
                return false;
            }
            for (const Value& g : data.is_array() ? data : Value::array()) {
                auto record = ParseUnionData(g, &why);
                if (!record) return false;
                page.push_back(std::move(*record));
            }
            unionList.insert(unionList.end(), page.begin(), page.end());
            addUnionList = std::move(page);
            return true;
        }
        case 2306: {
            std::vector<MemberRecord> applicants;
            if (!Members(data, applicants, why)) return false;
            myUnionApplyList = std::move(applicants);
            return true;
        }
        case 2307: case 2308: case 2315: {
            std::optional<UnionRecord> record;
            if (!OptionalUnion(data, record, why)) return false;
            if (record) unionInfo = std::move(*record);
            return true;
        }
        case 2312: {
            // A donation reply without the guild keeps the record the page shows: a blank one
            // would read as a guild of no members, and leaving would then dissolve it.
            std::optional<UnionRecord> record;
            // Both parts are checked before either is written. The user part is tried on a
            // throwaway object, and a missing one reads as an empty object that changes nothing.
            if (!OptionalUnion(engine::GetOr(data, "union"), record, why)) return false;
            if (!UnionData().ParseUserData(engine::GetOr(data, "user", Value::object()), &why)) return false;
            ParseUserData(engine::GetOr(data, "user", Value::object()));
            if (record) unionInfo = std::move(*record);
            else engine::LogWarn("[gUnionData] reply 2312 carries no union; the guild record is kept");
            return true;
        }
        case 2313: {
            std::vector<MemberRecord> members;
            if (!Members(data, members, why)) return false;
            // Sorted before it is stored, because the member screen addresses rows by their
            // position in this list.
            memberList = std::move(ResetMemberRank(members));
            return true;
        }
        case 2316: {
            const Value state = engine::GetOr(data, "union_user", Value::object());
            if (!UnionData().ParseUserData(state, &why)) return false;
            ParseUserData(state);
            return true;
        }
        case 2317: case 2318: case 2319: return HandleShop(protoId, data, told, why);
        case 2320: case 2321: return HandleSkill(protoId, data, why);
        // Clears the value that GetUnionSkillColdTime returns, without reading the payload.
        case 2322: Endtime = 0; return true;
        // Returning true still lets the callback run; for these ids the callback does the work.
        default: return true;  // 2305, 2309, 2310, 2311, 2314: nothing is read
    }
}

// One reader for three replies: 2317 brings goods and feats, 2318 feats, 2319 goods with the
// refresh count. All parsing ends before `feats` is written.
bool UnionData::HandleShop(int protoId, const Value& data, UnionReply& told, std::string& why) {
    const Value obj = data.is_object() ? data : Value::object();
    Reader read(obj);
    std::optional<std::int64_t> owned, refreshes;
    read.Number("Feats", owned);
    read.Number("refresh_count", refreshes);
    if (!read.Ok(&why)) return false;
    if (protoId != 2318) {
        auto goods = ParseUnionShopData(engine::GetOr(data, "list_goods"), &why);
        if (!goods) return false;
        told.goods = std::move(*goods);
        told.refreshCount = refreshes.value_or(0);
    }
    if (protoId != 2319) {
        // With no "Feats" in the reply the model keeps its number, and `told` passes that number
        // on rather than 0.
        if (owned) feats = *owned;
        told.feats = feats;
    }
    return true;
}

bool UnionData::HandleSkill(int protoId, const Value& data, std::string& why) {
    const Value obj = data.is_object() ? data : Value::object();
    Reader read(obj);
    // The first three start from the model, so absent keys change nothing. Type 0 stands for "no
    // skill named" and fails the range test further down.
    std::int64_t cur = contribute, used = Use_Value, left = Endtime, type = 0, level = 0;
    read.Number("Cur_Value", cur);
    read.Number("Use_Value", used);
    read.Number("Endtime", left);
    read.Number("Type", type);
    read.Number("Level", level);
    if (!read.Ok(&why)) return false;
    // Edited as a copy, so a bad entry halfway through the map leaves the model's table untouched.
    std::array<std::int64_t, 7> skills = SkillInfo;
    if (protoId == 2320) {
        if (const Value* map = engine::Find(data, "SkillInfo"); map != nullptr && map->is_object()) {
            for (const auto& [key, lv] : map->items()) {
                // Object keys are text in JSON; wrapping the key in a Value lets AsInt read it as
                // a number.
                auto index = engine::AsInt(Value(key));
                auto n = engine::AsInt(lv);
                if (!index || !n) {
                    why = "'SkillInfo' holds a key or level that is not a number";
                    return false;
                }
                // A numeric key outside 1 to 6 is ignored, unlike a non-numeric one, which rejects
                // the reply.
                if (*index >= 1 && *index <= 6) skills[static_cast<std::size_t>(*index)] = *n;
            }
        }
        // Entry 6 follows from the guild level and replaces whatever the map held for it. The
        // division drops the remainder: level 2 gives 1, level 3 gives 2, level 7 gives 3.
        // unionInfo must therefore be current when this reply arrives.
        skills[6] = 1 + unionInfo.unionLevel / 3;
    } else if (type >= 1 && type <= 6) {
        // An upgrade reply names one skill, so a single entry changes and the others stay.
        skills[static_cast<std::size_t>(type)] = level;
    }
    contribute = cur;
    Use_Value = used;
    Endtime = left;
    SkillInfo = skills;
    return true;
}
