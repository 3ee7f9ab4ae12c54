#pragma once
// Replies that several screens listen to at once (purchases 1503, diamond purchases 1505,
// recharge confirmations 1507, welfare claims 2007): which screen's request of the id is
// outstanding, so that a screen acts on a reply only when it answers its own request. The request
// methods mark their caller (nobody when the caller gives none, or when nothing was sent); the
// reply handlers forget the mark once the reply has been announced. A single instance, made on
// first use; the tear-down drops it.
#include <map>

class RequestOwners {
public:
    void Mark(int protoId, const void* owner);
    // Whether the reply of that id now being announced answers this owner's request.
    bool IsOwnReply(int protoId, const void* owner) const;
    void Finish(int protoId);

private:
    std::map<int, const void*> owners_;
};

RequestOwners& gRequestOwners();
