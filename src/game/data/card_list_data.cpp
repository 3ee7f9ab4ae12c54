/*
 * Keeps the player's cards in a map by user card id, with tCardListArray listing the ids in order
 * of arrival. Init registers the store for card changes, and netCardListChange turns each entry of
 * a message into a removal, a replacement or an insert. Stored cards hold the attack and defence
 * as received; GetCardInfo adds the equipment bonuses to the copy it returns. Inserts and removals
 * must touch both the map and the list to keep them in step.
 */
#include "game/data/card_list_data.h"

#include <algorithm>

#include "engine/log.h"
#include "game/common/module_registry.h"
#include "game/data/addition/addition_mgr.h"
#include "game/data/data_links.h"
#include "game/data/value_forms.h"

namespace {

using engine::Value;

// A missing or unreadable field reads as 0.
std::int64_t Num(const Value& entry, const char* key) {
    const Value* v = engine::Find(entry, key);
    return v ? user_forms::ReadNumber(*v).value_or(0) : 0;
}

}  // namespace

CardInfoListResp CardInfoListResp::FromWire(const Value& entry) {
    CardInfoListResp card;
    card.userCardId = Num(entry, "User_Card_Id");
    card.cardId = Num(entry, "Card_SerialId");
    card.quality = Num(entry, "Quality");
    card.level = Num(entry, "Level");
    if (const Value* s = engine::Find(entry, "Skill_Ids")) {
        // A missing skill leaves a 0 in its place, so the other two keep their positions.
        card.skillIds = {Num(*s, "skill1"), Num(*s, "skill2"), Num(*s, "skill3")};
    }
    card.exp = Num(entry, "Experience");
    card.bLock = Num(entry, "IsLock") == 1;
    if (const Value* arms = engine::Find(entry, "Arms")) card.equipList = *arms;
    card.attack = Num(entry, "Attack");
    card.defence = Num(entry, "Defence");
    return card;
}

// The registry owns the store and creates it on the first call. ModuleRegistry::Clear destroys it,
// so a reference must not be held across the tear-down.
CardStore& cardlistData() { return ModuleRegistry::Get<CardStore>(); }

void CardStore::Init() { data_links::RegisterCardListChange(this); }

// The id travels as a double and is printed without decimals; callers pass 0 when it could not be
// read.
void CardStore::ReportNotFound(double id) const {
    data_links::ShowMessageBox(fmt::format("not Found nUserCardId = {:.0f}", id));
    data_links::Assert("[card_list_data] GetCardInfo args error:arg nUserCardId not Found");
}

std::optional<CardInfoListResp> CardStore::GetCardInfo(const Value& userCardId) const {
    if (userCardId.is_null()) {
        data_links::Assert("[card_list_data] GetCardInfo args error:arg nUserCardId == nil");
        return std::nullopt;
    }
    auto id = user_forms::ReadNumber(userCardId);
    auto it = id ? cards_.find(*id) : cards_.end();
    if (it == cards_.end()) {
        ReportNotFound(id ? static_cast<double>(*id) : 0.0);
        return std::nullopt;
    }
    // The bonuses go onto a copy, since adding them to the stored card would count them again on
    // each call. With a stored attack of 100 and equipment worth 20, every call gives 120. Passing
    // such a result to AlterCardData would store the 120 as the new base.
    CardInfoListResp copy = it->second;
    if (gAdditionMgr) {
        const EquipAdditions& equip = gAdditionMgr->EquipAddtionMgr;
        copy.attack = user_forms::SaturatingAdd(copy.attack, equip.GetEquipAttack(copy.equipList));
        copy.defence = user_forms::SaturatingAdd(copy.defence, equip.GetEquipDefence(copy.equipList));
    }
    return copy;
}

void CardStore::InsertCardData(const CardInfoListResp& card) {
    cards_[card.userCardId] = card;
    // A repeated insert of the same card must not list it twice.
    if (std::find(tCardListArray.begin(), tCardListArray.end(), card.userCardId) == tCardListArray.end()) {
        tCardListArray.push_back(card.userCardId);
    }
}

void CardStore::RemoveCardData(const Value& userCardId) {
    auto id = user_forms::ReadNumber(userCardId);
    // The map decides whether the card exists; an unknown id is reported and the list stays
    // untouched.
    if (!id || cards_.erase(*id) == 0) {
        ReportNotFound(id ? static_cast<double>(*id) : 0.0);
        return;
    }
    auto pos = std::find(tCardListArray.begin(), tCardListArray.end(), *id);
    if (pos != tCardListArray.end()) tCardListArray.erase(pos);
}

void CardStore::AlterCardData(const CardInfoListResp& card) {
    auto it = cards_.find(card.userCardId);
    if (it == cards_.end()) {
        ReportNotFound(static_cast<double>(card.userCardId));
        return;
    }
    // Replaces the whole record without merging, so number fields missing from the message become
    // 0. The id stays the same, so the list needs no change.
    it->second = card;
}

void CardStore::netCardListChange(const Value& message) {
    engine::LogDebug("[card_list_data] card change {}", message.dump());
    const Value* data = engine::Find(message, "data");
    if (!data || !(data->is_array() || data->is_object())) {
        data_links::ShowMessageBox("数据格式错误,卡牌更新失败");
        return;
    }
    // Works for an array and for an object alike, as iterating an object yields its values.
    for (const auto& entry : *data) {
        auto state = engine::GetInt(entry, "State");
        // States 2 and 3 remove, 1 replaces and 4 inserts; other states change nothing. Removal
        // comes first because it needs only the card's id, not a full record.
        if (state == 2 || state == 3) {
            RemoveCardData(entry.value("User_Card_Id", Value()));
            continue;
        }
        if (engine::GetInt(entry, "Card_SerialId").value_or(0) <= 0) {
            data_links::Assert("[card_list_data] netCardListChange Card_SerialId <= 0");
        }
        CardInfoListResp card = CardInfoListResp::FromWire(entry);
        if (state == 1) AlterCardData(card);
        else if (state == 4) InsertCardData(card);
    }
}

void CardStore::clean() {
    tCardListArray.clear();
    data_links::UnregisterCardListChange(this);
}

// Walks the map, not tCardListArray, so the lines need not follow the order of arrival.
void CardStore::LogCardList() const {
    for (const auto& [id, card] : cards_) {
        engine::LogInfo("[card_list_data] {} card {} quality {} level {}", id, card.cardId, card.quality, card.level);
    }
}

