#pragma once
// The player's mailbox as the game server keeps it: the mails of player.json's "1806" (the list
// the player information carries, also answered alone to 1806) with their texts and attachments
// from activity/mails.json. 1807 answers one mail's detail and marks it read; 1809 claims one mail (getreward 1: the claimed
// attachments, the mail gone) or the mails of a list of ids (getreward 0: the whole new list in
// data.data), with 1903 and what is left when the bag holds fewer attachments than there are;
// 1811 deletes a mail. A claim pushes the raised gold as 1106. Unknown ids are refused (1001).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/value.h"
#include "testserver/lib/server.h"

namespace testserver {

class MailBook {
public:
    MailBook(Server& game, const std::string& fixtureDir);

    // The list rows as the player information's 1806 carries them.
    engine::Value ListBody() const;
    // How many attachments the bag takes from now on; nullopt: any number.
    void SetBagRoom(std::optional<std::int64_t> room) { bagRoom_ = room; }
    // Adds a mail {Mail_Id, Mail_Title, Send_Name, Send_Time, Mail_Content, Reward_Content} and
    // pushes it as 1815.
    void PushMail(const engine::Value& mail);
    std::size_t Count() const { return mails_.size(); }

private:
    engine::Value* Find(const engine::Value& id);
    // Takes what fits of the mail's attachments; what is left stays in it.
    engine::Value TakeAttachments(engine::Value& mail);
    void Detail(Session& s, const Message& m);
    void Claim(Session& s, const Message& m);
    void Delete(Session& s, const Message& m);
    void PushGold();

    Server& game_;
    engine::Value mails_ = engine::Value::array();
    std::optional<std::int64_t> bagRoom_;
    std::int64_t gold_ = 0;
    bool partly_ = false;
};

}  // namespace testserver
