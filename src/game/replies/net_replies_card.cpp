// Replies of the card module (1201). The card list fills the card store and the collection reply
// the card-collection list; the six training replies become reply records; the rest go on the
// bus as received.
#include <fmt/format.h>

#include "game/data/data_manager.h"
#include "game/net/net_neighbours.h"
#include "game/net/net_reply_forms.h"
#include "game/net/proto_dispatch.h"
#include "game/net/proto_id.h"
#include "game/replies/net_replies.h"
#include "game/system/event/event_system.h"
#include "game/ui/library/library_net_data.h"
#include "game/utils/debug_util.h"

using namespace reply_forms;

std::vector<RespRow> CardRespRows() {
    using P = ProtoId;
    using R = NetReplies;
    return {
        {P::NE_CARDLISTINFO_RESP, "HandleCardListResp", &R::HandleCardListResp},
        {P::NE_CARDINFO_RESP, "HandleCardInfoResp", &R::HandleCardInfoResp},
        {P::NE_CARD_UPGRADE_RESP, "HandleCardUpgradeResp", &R::HandleCardUpgradeResp},
        {P::NE_CARD_IMPROVE_RESP, "HandleCardImproveResp", &R::HandleCardImproveResp},
        {P::NE_SKILL_IMPROVE_RESP, "HandleSkillImproveResp", &R::HandleSkillImproveResp},
        {P::NE_SKILL_INHERIT_RESP, "HandleSkillInheritResp", &R::HandleSkillInheritResp},
        {P::NE_CARDJIANLIST_RESP, "HandleCardJianListResp", &R::HandleCardJianListResp},
        {P::NE_CARDJIANINFO_RESP, "HandleCardJianInfoResp", &R::HandleCardJianInfoResp},
        {P::NE_CARD_SOLD_RESP, "HandleCardSoldResp", &R::HandleCardSoldResp},
        {P::NE_CARD_LOCK_RESP, "HandleCardLockResp", &R::HandleCardLockResp},
        {P::NE_ADD_STONE_RESP, "HandleAddStoneResp", &R::HandleAddStoneResp},
        {P::NE_REMOVE_STONE_RESP, "HandleRemoveStoneResp", &R::HandleRemoveStoneResp},
        {P::NE_CARD_PACKAGE_FULL, "HandleCardPackageFull", &R::HandleCardPackageFull},
        {P::NE_CARD_AWEAK_RESP, "HandleCardAwakeResp", &R::HandleCardAwakeResp},
        {P::NE_CARD_COL_REWARD_RESP, "HandleCardColReward", &R::HandleCardColReward},
    };
}

namespace {

// A training reply record: outcome always, the reply's fields (record field <- data member) only
// when the training succeeded.
struct Copy {
    // The pair {"level", "Level"} sets the record's level from the Level member of the reply's
    // data.
    const char* field;
    const char* member;
};

// Builds a record of the named type, fills it and sends it under the id which that type carries.
// The id is not read from the reply, so a wrong type name here would reach the wrong listeners.
void SendTrainingRecord(const engine::Value& reply, const char* type, std::initializer_list<Copy> copies) {
    ProtoRecord record = gProtoDef->New(type);
    // Outcome and code are set only when the reply has them; otherwise the record keeps what New
    // gave it.
    if (const engine::Value* result = engine::Find(reply, "result")) record.Set("successed", *result);
    if (const engine::Value* code = engine::Find(reply, "code")) record.Set("errorCode", *code);
    // After a failed training the copied fields stay as New made them, so a listener has to check
    // successed before it reads them.
    if (IsTrue(reply)) {
        const engine::Value data = engine::GetOr(reply, "data");
        // Unlike the two fields above, a listed field is set even when data lacks the member, to
        // the fallback of GetOr.
        for (const Copy& c : copies) record.Set(c.field, engine::GetOr(data, c.member));
    }
    gEvent->Send(record.ProtocolId(), RecordValue(record));
}

}  // namespace

void NetReplies::HandleCardListResp(engine::Value& r) {
    CardStore& store = gDataMgr->GetCardListData();
    store.Init();  // listens for card pushes from the first list on, whatever the outcome
    if (IsFalse(r)) {
        // The box says in Chinese that the card list reply failed, followed by the error text of
        // the reply.
        Neighbours().ShowMessageBox(fmt::format("卡牌列表数据响应失败, {}", ErrorText(r)));
        return;
    }
    const engine::Value* data = engine::Find(r, "data");
    // An object is accepted as well as a list; its values are then walked and its keys ignored.
    // Any other data leaves the store without new cards.
    if (data == nullptr || !(data->is_array() || data->is_object())) return;
    for (const auto& entry : *data) {
        // An entry without Card_SerialId reads as 0 and fails this check.
        Debug::AssertStack(engine::GetInt(entry, "Card_SerialId", 0) > 0, "card list: Card_SerialId must be above 0");
        // Cards go in one by one, and this handler sends no event of its own once the last is in.
        store.InsertCardData(CardInfoListResp::FromWire(entry));
    }
}

void NetReplies::HandleCardUpgradeResp(engine::Value& r) {
    // A successful reply with Type 1 and Level 12 in data gives a record with upgradeType 1 and
    // level 12.
    SendTrainingRecord(r, "CardUpgradeResp",
                       {{"upgradeType", "Type"}, {"userCardId", "User_Card_Id"}, {"attack", "Attack"},
                        {"defence", "Defence"}, {"level", "Level"}, {"exp", "Experience"}});
}

void NetReplies::HandleCardImproveResp(engine::Value& r) {
    SendTrainingRecord(r, "CardImproveResp", {{"userCardId", "User_Card_Id"}});
}

void NetReplies::HandleSkillImproveResp(engine::Value& r) {
    SendTrainingRecord(r, "SkillImproveResp", {{"userCardId", "User_Card_Id"}, {"netSkillIds", "Skill_Ids"}});
}

void NetReplies::HandleSkillInheritResp(engine::Value& r) {
    SendTrainingRecord(r, "SkillInheritResp", {{"userCardId", "User_Card_Id"}, {"netSkillIds", "Skill_Ids"}});
}

// With no pairs to copy, listeners learn only the outcome and the code, here and for the removal
// below.
void NetReplies::HandleAddStoneResp(engine::Value& r) { SendTrainingRecord(r, "AddStoneResp", {}); }

void NetReplies::HandleRemoveStoneResp(engine::Value& r) { SendTrainingRecord(r, "RemoveStoneResp", {}); }

void NetReplies::HandleCardJianListResp(engine::Value& r) {
    CardAppreciationList& list = cardAppreciationList();
    // Runs before the outcome is checked, as Init does for the card store, so a failed first reply
    // does not skip it.
    list.InitNetPush();
    // A failed reply leaves the present id array untouched and shows no box from here.
    if (!LibraryBaseNetData::IsNetRespSuccess(r)) return;
    list.SetCardIdArray(engine::GetOr(r, "data"));
}

// Passed on whatever the outcome, like the other plain replies below, so each listener has to
// check the result itself.
void NetReplies::HandleCardInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleCardJianInfoResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleCardSoldResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleCardLockResp(engine::Value& r) { PassOnReply(r); }
// The id has a row, but its message changes no data and reaches no listener.
void NetReplies::HandleCardPackageFull(engine::Value&) {}
void NetReplies::HandleCardAwakeResp(engine::Value& r) { PassOnReply(r); }
void NetReplies::HandleCardColReward(engine::Value& r) { PassOnReply(r); }
