// Records of the card module (1201). `main` and `expend` hold objects with `User_Card_Id`
// (skill level-up: also `Position`, the skill position 1 to 3). Reply records of the training
// replies: `successed` is the reply's `result`, `errorCode` its `code`.
#include "game/net/proto_def.h"
#include "game/net/proto_id.h"

namespace {

using V = engine::Value;
using P = ProtoId;

// The outcome pair shared by the training replies. errorCode starts at -1 and not 0, so a record
// that has not been filled yet can be told from one that got code 0. Each call builds a new
// vector, which With can then move from freely.
std::vector<FieldDef> TrainingResult() { return {{"successed", 0}, {"errorCode", -1}}; }

// Joins two lists with head first and both orders kept. At least one argument must be a real
// vector: a braced list alone gives the compiler nothing to deduce T from, so two braced lists
// would not compile.
template <typename T>
std::vector<T> With(std::vector<T> head, std::vector<T> tail) {
    // Both parameters are by value, so moving out of tail empties only this function's copy; a
    // named vector passed in by a caller stays intact.
    for (auto& f : tail) head.push_back(std::move(f));
    return head;
}

std::vector<RecordDef> CardRequestDefs() {
    // A source marker in place of a default: the value is taken from FieldSource, whereas a
    // literal such as 0 is a fixed starting value.
    constexpr auto kSerial = FieldSource::SerialId;
    constexpr auto kZone = FieldSource::UserZoneId;
    // The default also sets the JSON shape. expend is an array where several cards can be consumed
    // (upgrade, skill improve) and an object where one is (improve, inherit); likewise
    // User_Card_Id is an array only in CardSoldReq.
    return {
        {"CardInfoListReq",
         {{"protoId", P::NE_CARDLISTINFO_REQ}, {"serial_id", kSerial}, {"Server_Id", FieldSource::ServerId},
          {"User_Zone_Id", kZone}}},
        {"CardInfoReq", {{"protoId", P::NE_CARDINFO_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}, {"Server_Id", 0}}},
        {"CardUpgradeReq",
         {{"protoId", P::NE_CARD_UPGRADE_REQ}, {"serial_id", kSerial}, {"main", V::object()}, {"expend", V::array()}}},
        // IsProtect: whether an advance protection charm is used
        {"CardImproveReq",
         {{"protoId", P::NE_CARD_IMPROVE_REQ}, {"serial_id", kSerial}, {"main", V::object()}, {"expend", V::object()},
          {"IsProtect", 0}}},
        // coin_type: 1 gold coins, 2 diamonds
        {"SkillImproveReq",
         {{"protoId", P::NE_SKILL_IMPROVE_REQ}, {"serial_id", kSerial}, {"main", V::object()}, {"expend", V::array()},
          {"coin_type", 0}}},
        {"SkillInheritReq",
         {{"protoId", P::NE_SKILL_INHERIT_REQ}, {"serial_id", kSerial}, {"main", V::object()}, {"expend", V::object()},
          {"Position", 0}, {"IsProtect", 0}}},
        {"CardJianListReq", {{"protoId", P::NE_CARDJIANLIST_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}}},
        {"CardJianInfoReq",
         {{"protoId", P::NE_CARDJIANINFO_REQ}, {"serial_id", kSerial}, {"User_Zone_Id", kZone}, {"Card_SerialId", 0}}},
        {"CardSoldReq", {{"protoId", P::NE_CARD_SOLD_REQ}, {"serial_id", kSerial}, {"User_Card_Id", V::array()}}},
        // IsLock: 1 lock, 0 unlock
        {"CardLockReq", {{"protoId", P::NE_CARD_LOCK_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}, {"IsLock", 0}}},
        // up_type: 1 attack, 2 defence
        {"AddStoneReq",
         {{"protoId", P::NE_ADD_STONE_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}, {"Item_SerialId", 0},
          {"count", 0}, {"up_type", 0}}},
        {"RemoveStoneReq", {{"protoId", P::NE_REMOVE_STONE_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}}},
        {"CardAwakeReq", {{"protoId", P::NE_CARD_AWEAK_REQ}, {"serial_id", kSerial}, {"User_Card_Id", 0}}},
        // Type: 1 iron, 2 silver, 3 gold, 4 all cards
        {"CardColRewardReq", {{"protoId", P::NE_CARD_COL_REWARD_REQ}, {"serial_id", kSerial}, {"Type", 0}}},
    };
}

std::vector<RecordDef> CardReplyDefs() {
    // Used by two replies below; With copies it each time, so the second still gets both fields.
    const std::vector<FieldDef> skills = {{"userCardId", 0}, {"netSkillIds", V::object()}};
    // The nested With calls fix the field order. CardUpgradeResp becomes protoId, userCardId,
    // successed, errorCode, upgradeType, level, exp, attack, defence; CardImproveResp instead has
    // userCardId last, after errorCode.
    return {
        // upgradeType: 1 success, 2 great success, 3 huge success
        {"CardUpgradeResp", With({{"protoId", P::NE_CARD_UPGRADE_RESP}, {"userCardId", 0}},
                                 With(TrainingResult(), {{"upgradeType", 0}, {"level", 0}, {"exp", 0},
                                                         {"attack", 0}, {"defence", 0}}))},
        {"CardImproveResp", With({{"protoId", P::NE_CARD_IMPROVE_RESP}}, With(TrainingResult(), {{"userCardId", 0}}))},
        {"SkillInheritResp", With({{"protoId", P::NE_SKILL_INHERIT_RESP}}, With(TrainingResult(), skills))},
        {"SkillImproveResp", With({{"protoId", P::NE_SKILL_IMPROVE_RESP}}, With(TrainingResult(), skills))},
        {"AddStoneResp", With({{"protoId", P::NE_ADD_STONE_RESP}}, TrainingResult())},
        {"RemoveStoneResp", With({{"protoId", P::NE_REMOVE_STONE_RESP}}, With(TrainingResult(), {{"data", V::object()}}))},
        // Declared; nothing creates it.
        {"CardInfoResp",
         {{"userCardId", 0}, {"userZoneId", 0}, {"userId", 0}, {"cardId", 0}, {"cardName", ""}, {"serialNumber", 0},
          {"sex", 0}, {"imgId", 0}, {"rarity", 0}, {"quality", 0}, {"level", 0}, {"attack", 0}, {"attackGrow", 0},
          {"defence", 0}, {"defenceGrow", 0}, {"advanceId", 0}, {"source", ""}, {"description", ""},
          {"bIsLock", false}}},
    };
}

}  // namespace

// Here With joins whole records, not fields: requests first, then replies, in a new vector per
// call.
std::vector<RecordDef> CardRecordDefs() { return With(CardRequestDefs(), CardReplyDefs()); }
