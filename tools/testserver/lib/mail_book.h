#pragma once
// The player's mailbox as the game server keeps it: the mails of player.json's "1806" (the list
// the player information carries, also answered alone to 1806) with their texts and attachments
// from activity/mails.json. 1807 answers one mail's detail and marks it read; 1809 claims one mail (getreward 1: the claimed
// attachments, the mail gone) or the mails of a list of ids (getreward 0: the whole new list in
// data.data), with 1903 and what is left when the bag holds fewer attachments than there are;
// 1811 deletes a mail. A claim grants the attachments taken through `onReward` (the raised gold
// reaches the record and its push). Unknown ids are refused (1001).
//
// Each account has a mailbox of its own (kept in its notes, so saved with its state), begun from
// the shared mailbox when it is first used; connections of no account use the shared one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

class AccountService;

class MailBook {
public:
    MailBook(Server& game, const std::string& fixtureDir, AccountService* accounts = nullptr);

    // The list rows of a mailbox (the shared one when null) as the player information's 1806
    // carries them.
    engine::Value ListBody(const engine::Value* box = nullptr) const;
    // How many attachments the bag takes from now on; nullopt: any number.
    void SetBagRoom(std::optional<std::int64_t> room) { bagRoom_ = room; }
    // Adds a mail {Mail_Id, Mail_Title, Send_Name, Send_Time, Mail_Content, Reward_Content} to
    // every mailbox and pushes it as 1815.
    void PushMail(const engine::Value& mail);
    // Adds a mail of the same fields to the connection's own mailbox only and pushes it (1815) to
    // that connection.
    void MailTo(Session& session, const engine::Value& mail);
    // The mails of the current account's mailbox (the shared one before any).
    std::size_t Count() const;

    // Grants the attachments a claim took, as {type, id, count} triples.
    std::function<void(Session& session, const engine::Value& triples)> onReward;

private:
    engine::Value& Box(const Session& session);
    static engine::Value* Find(engine::Value& box, const engine::Value& id);
    // Takes what fits of the mail's attachments; what is left stays in it.
    engine::Value TakeAttachments(engine::Value& mail, engine::Value& granted);
    void Detail(Session& s, const Message& m);
    void Claim(Session& s, const Message& m);
    void Delete(Session& s, const Message& m);

    Server& game_;
    AccountService* accounts_;
    engine::Value mails_ = engine::Value::array();
    std::optional<std::int64_t> bagRoom_;
    bool partly_ = false;
};

}  // namespace testserver
