#include "testserver/lib/mail_book.h"

#include "testserver/lib/game_servers.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

using engine::Value;

Value Refused() { return Refusal(1001, "no such mail"); }

const Value& At(const Value& v, const char* key) {
    static const Value kNull;
    const Value* found = engine::Find(v, key);
    return found != nullptr ? *found : kNull;
}

std::string IdText(const Value& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }

Value Row(const Value& mail) {
    Value row = mail;
    row.erase("Mail_Content");
    row.erase("Reward_Content");
    const Value& rewards = At(mail, "Reward_Content");
    row["reward"] = rewards.is_array() && !rewards.empty() ? 1 : 0;
    return row;
}

}  // namespace

MailBook::MailBook(Server& game, const std::string& fixtureDir) : game_(game) {
    const Value player = LoadFixture(fixtureDir, "player");
    const Value details = At(LoadFixture(fixtureDir, "activity/mails"), "details");
    const Value& data = At(At(player, "data"), "1806");
    for (const Value& row : At(data, "data").is_array() ? At(data, "data") : Value::array()) {
        Value mail = row;
        const Value& detail = At(details, IdText(At(row, "Mail_Id")).c_str());
        mail["Mail_Content"] = At(detail, "Mail_Content").is_string() ? At(detail, "Mail_Content") : Value("");
        mail["Reward_Content"] = At(detail, "Reward_Content").is_array() ? At(detail, "Reward_Content") : Value::array();
        mails_.push_back(std::move(mail));
    }
    const Value& gold = At(At(At(At(player, "data"), "1104"), "data"), "Gold_Coin");
    if (gold.is_string()) gold_ = std::stoll(gold.get<std::string>());
    game.On(1806, [this](Session& s, const Message& m) { game_.Reply(s, m, ListBody()); });
    game.On(1807, [this](Session& s, const Message& m) { Detail(s, m); });
    game.On(1809, [this](Session& s, const Message& m) { Claim(s, m); });
    game.On(1811, [this](Session& s, const Message& m) { Delete(s, m); });
}

Value MailBook::ListBody() const {
    Value rows = Value::array();
    for (const Value& mail : mails_) rows.push_back(Row(mail));
    return Ok(rows);
}

void MailBook::PushMail(const Value& mail) {
    Value kept = mail;
    kept["Sender_Name"] = At(mail, "Send_Name");
    kept["Is_Read"] = 0;
    if (!At(kept, "Reward_Content").is_array()) kept["Reward_Content"] = Value::array();
    mails_.push_back(kept);
    game_.Push(1815, Ok(Value::array({mail})));
}

Value* MailBook::Find(const Value& id) {
    for (Value& mail : mails_) {
        if (IdText(At(mail, "Mail_Id")) == IdText(id)) return &mail;
    }
    return nullptr;
}

Value MailBook::TakeAttachments(Value& mail) {
    Value& rewards = mail["Reward_Content"];
    Value taken = Value::array();
    Value left = Value::array();
    for (const Value& r : rewards) {
        if (!bagRoom_ || *bagRoom_ > 0) {
            if (bagRoom_) --*bagRoom_;
            taken.push_back(r);
            if (engine::GetInt(r, "type", 0) == 1 && engine::GetInt(r, "id", 0) == 1) gold_ += engine::GetInt(r, "count", 0);
        } else {
            left.push_back(r);
            partly_ = true;
        }
    }
    rewards = left;
    return taken;
}

void MailBook::Detail(Session& s, const Message& m) {
    Value* mail = Find(At(m.json, "Mail_Id"));
    if (mail == nullptr) {
        game_.Reply(s, m, Refused());
        return;
    }
    (*mail)["Is_Read"] = 1;
    Value data = *mail;
    data["reward"] = At(*mail, "Reward_Content").empty() ? 0 : 1;
    game_.Reply(s, m, Ok(data));
}

void MailBook::Claim(Session& s, const Message& m) {
    const Value& ids = At(m.json, "Mail_Id");
    partly_ = false;
    const std::int64_t goldBefore = gold_;
    if (!ids.is_array()) {
        Value* mail = Find(ids);
        if (mail == nullptr) {
            game_.Reply(s, m, Refused());
            return;
        }
        Value taken = TakeAttachments(*mail);
        Value body = Ok(partly_ ? At(*mail, "Reward_Content") : taken);
        body["getreward"] = 1;
        if (!partly_) mails_.erase(mails_.begin() + (mail - &mails_[0]));
        body["code"] = partly_ ? 1903 : 1000;
        game_.Reply(s, m, body);
    } else {
        Value kept = Value::array();
        for (Value& mail : mails_) {
            bool listed = false;
            for (const Value& id : ids) listed = listed || IdText(id) == IdText(At(mail, "Mail_Id"));
            const bool attached = !At(mail, "Reward_Content").empty();
            if (listed && attached) TakeAttachments(mail);
            if (!(listed && attached && At(mail, "Reward_Content").empty())) kept.push_back(mail);
        }
        mails_ = kept;
        Value rows = Value::array();
        for (const Value& mail : mails_) rows.push_back(Row(mail));
        Value body = Ok(Value{{"data", rows}});
        body["getreward"] = 0;
        body["code"] = partly_ ? 1903 : 1000;
        game_.Reply(s, m, body);
    }
    if (gold_ != goldBefore) PushGold();
}

void MailBook::Delete(Session& s, const Message& m) {
    const Value& id = At(m.json, "Mail_Id");
    for (auto it = mails_.begin(); it != mails_.end(); ++it) {
        if (IdText(At(*it, "Mail_Id")) != IdText(id)) continue;
        mails_.erase(it);
        game_.Reply(s, m, Ok());
        return;
    }
    game_.Reply(s, m, Refused());
}

void MailBook::PushGold() {
    const std::string text = std::to_string(gold_) + ",0," + std::to_string(gold_);
    game_.Push(1106, Ok(Value{{"Gold_Coin", text}}));
}

}  // namespace testserver
