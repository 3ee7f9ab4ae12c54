/*
 * Answers the mail protocols 1806, 1807, 1809 and 1811 from JSON mailboxes and adds mails while
 * the server runs. The constructor joins the list rows of one fixture with the texts and
 * attachments of another into the shared mailbox; each handler then works on the array that `Box`
 * picks for the session. A claim runs through `TakeAttachments`, which spends the remaining bag
 * room and raises `partly_`, and `Claim` turns that flag into the reply's code and body.
 */
#include "testserver/lib/mail_book.h"

#include "testserver/lib/game_servers.h"
#include "testserver/lib/handlers_login.h"
#include "testserver/lib/proto_ids.h"
#include "testserver/lib/replies.h"

namespace testserver {
namespace {

using engine::Value;

Value Refused() { return Refusal(code::kUnknown, "no such mail"); }

// A missing key gives a shared null rather than a failure, so lookups can be chained. The result
// refers into `v`, so `v` must outlive it.
const Value& At(const Value& v, const char* key) {
    static const Value kNull;
    const Value* found = engine::Find(v, key);
    return found != nullptr ? *found : kNull;
}

// Ids compare as text, so the number 7 and the string "7" name the same mail.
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

MailBook::MailBook(Server& game, const std::string& fixtureDir, AccountService* accounts) : game_(game), accounts_(accounts) {
    const Value player = LoadFixture(fixtureDir, "player");
    const Value details = At(LoadFixture(fixtureDir, "activity/mails"), "details");
    const Value& data = At(At(player, "data"), "1806");
    for (const Value& row : At(data, "data").is_array() ? At(data, "data") : Value::array()) {
        Value mail = row;
        const Value& detail = At(details, IdText(At(row, "Mail_Id")).c_str());
        // Absent texts and attachments become an empty string and an empty list, so later code
        // finds both keys in every fixture mail.
        mail["Mail_Content"] = At(detail, "Mail_Content").is_string() ? At(detail, "Mail_Content") : Value("");
        mail["Reward_Content"] = At(detail, "Reward_Content").is_array() ? At(detail, "Reward_Content") : Value::array();
        mails_.push_back(std::move(mail));
    }
    // The handlers keep `this`, so the book must stay in place for as long as the server can call
    // them.
    game.On(1806, [this](Session& s, const Message& m) { game_.Reply(s, m, ListBody(&Box(s))); });
    game.On(1807, [this](Session& s, const Message& m) { Detail(s, m); });
    game.On(1809, [this](Session& s, const Message& m) { Claim(s, m); });
    game.On(1811, [this](Session& s, const Message& m) { Delete(s, m); });
}

Value MailBook::ListBody(const Value* box) const {
    Value rows = Value::array();
    for (const Value& mail : box != nullptr && box->is_array() ? *box : mails_) rows.push_back(Row(mail));
    return Ok(rows);
}

Value& MailBook::Box(const Session& session) {
    return accounts_ != nullptr ? accounts_->OwnPart(session, "mailbox", mails_) : mails_;
}

std::size_t MailBook::Count() const {
    const AccountService::Account* a = accounts_ != nullptr ? accounts_->Current() : nullptr;
    const Value* box = a != nullptr ? engine::Find(a->notes, "mailbox") : nullptr;
    return box != nullptr && box->is_array() ? box->size() : mails_.size();
}

void MailBook::PushMail(const Value& mail) {
    Value kept = mail;
    kept["Sender_Name"] = At(mail, "Send_Name");
    kept["Is_Read"] = 0;
    if (!At(kept, "Reward_Content").is_array()) kept["Reward_Content"] = Value::array();
    mails_.push_back(kept);
    if (accounts_ != nullptr) {
        accounts_->ForEachAccount([&kept](AccountService::Account& a) {
            // An account without a mailbox is passed over: its box begins from the shared one,
            // which already holds this mail.
            if (a.notes.contains("mailbox") && a.notes["mailbox"].is_array()) a.notes["mailbox"].push_back(kept);
        });
    }
    game_.Push(proto::kMailPush, Ok(Value::array({mail})));
}

void MailBook::MailTo(Session& s, const Value& mail) {
    Value kept = mail;
    kept["Sender_Name"] = At(mail, "Send_Name");
    kept["Is_Read"] = 0;
    if (!At(kept, "Reward_Content").is_array()) kept["Reward_Content"] = Value::array();
    Box(s).push_back(kept);
    s.Send(proto::kMailPush, Ok(Value::array({mail})), game_.NextPushWaterId());
}

// The pointer goes into `box` itself: edits reach the mailbox, and adding or erasing mails
// invalidates it.
Value* MailBook::Find(Value& box, const Value& id) {
    for (Value& mail : box) {
        if (IdText(At(mail, "Mail_Id")) == IdText(id)) return &mail;
    }
    return nullptr;
}

// Room is counted per attachment, not by its `count`: with room 1 and two attachments the first is
// taken, the second stays and `partly_` is set. The room stays used up for later claims until it
// is set again, while `partly_` is only raised here, so the caller clears it first.
Value MailBook::TakeAttachments(Value& mail, Value& granted) {
    Value& rewards = mail["Reward_Content"];
    Value taken = Value::array();
    Value left = Value::array();
    for (const Value& r : rewards) {
        if (!bagRoom_ || *bagRoom_ > 0) {
            if (bagRoom_) --*bagRoom_;
            taken.push_back(r);
            granted.push_back(Value::array({engine::GetInt(r, "type", 0), engine::GetInt(r, "id", 0), engine::GetInt(r, "count", 0)}));
        } else {
            left.push_back(r);
            partly_ = true;
        }
    }
    rewards = left;
    return taken;
}

void MailBook::Detail(Session& s, const Message& m) {
    Value* mail = Find(Box(s), At(m.json, "Mail_Id"));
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
    Value& box = Box(s);
    partly_ = false;
    Value granted = Value::array();
    Value body;
    if (!ids.is_array()) {
        Value* mail = Find(box, ids);
        if (mail == nullptr) {
            game_.Reply(s, m, Refused());
            return;
        }
        Value taken = TakeAttachments(*mail, granted);
        // A partial claim answers with what is left, a full one with what was taken.
        body = Ok(partly_ ? At(*mail, "Reward_Content") : taken);
        body["getreward"] = 1;
        // The pointer's distance from the first element is the index to erase; a mail that had no
        // attachments goes too.
        if (!partly_) box.erase(box.begin() + (mail - &box[0]));
    } else {
        Value kept = Value::array();
        for (Value& mail : box) {
            bool listed = false;
            for (const Value& id : ids) listed = listed || IdText(id) == IdText(At(mail, "Mail_Id"));
            // Listed mails without attachments stay in the box; one with them goes only once
            // emptied.
            const bool attached = !At(mail, "Reward_Content").empty();
            if (listed && attached) TakeAttachments(mail, granted);
            if (!(listed && attached && At(mail, "Reward_Content").empty())) kept.push_back(mail);
        }
        box = kept;
        Value rows = Value::array();
        for (const Value& mail : box) rows.push_back(Row(mail));
        body = Ok(Value{{"data", rows}});
        body["getreward"] = 0;
    }
    body["code"] = partly_ ? code::kMailClaimed : 1000;
    // what the attachments grant is pushed before the reply
    if (!granted.empty() && onReward) onReward(s, granted);
    game_.Reply(s, m, body);
}

void MailBook::Delete(Session& s, const Message& m) {
    const Value& id = At(m.json, "Mail_Id");
    Value& box = Box(s);
    for (auto it = box.begin(); it != box.end(); ++it) {
        if (IdText(At(*it, "Mail_Id")) != IdText(id)) continue;
        // Returns straight after the erase, which invalidates `it`; unclaimed attachments go with
        // the mail.
        box.erase(it);
        game_.Reply(s, m, Ok());
        return;
    }
    game_.Reply(s, m, Refused());
}

}  // namespace testserver
