/*
 * Checks the notification centre: who is called for a post, in what order, and on which thread.
 * Observers are registered under a name, with or without an owner pointer, and Post calls them
 * directly, while posts from other threads wait in a queue until DeliverQueued. Tests compare the
 * text that the callbacks append to one trace.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/log.h"
#include "engine/notification_center.h"

namespace {

using engine::NotificationCenter;
using engine::Value;

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { centre.Clear(); }
    // Tracer callbacks hold the fixture's this pointer, so they must leave the shared centre
    // before the fixture is destroyed.
    void TearDown() override { centre.Clear(); }
    NotificationCenter::Callback Tracer(std::string who) {
        return [this, who](const std::string& name, const Value& v) {
            // A null value adds nothing after the name: "a:1004=7 " with the value 7, "a:1004 "
            // without one.
            trace += who + ":" + name + (v.is_null() ? "" : "=" + v.dump()) + " ";
        };
    }
    NotificationCenter& centre = NotificationCenter::Shared();
    std::string trace;
};

TEST_F(NotificationCenterTest, EachRegistrationIsCalledOncePerPostInOrder) {
    int owner = 0;
    centre.AddObserver("1004", Tracer("a"));
    centre.AddObserver("1004", Tracer("b"), &owner);
    centre.AddObserver("1005", Tracer("c"));
    centre.Post("1004", 7);
    centre.Post("1004");
    EXPECT_EQ(trace, "a:1004=7 b:1004=7 a:1004 b:1004 ");
}

TEST_F(NotificationCenterTest, RemovalIsByOwnerAndName) {
    // Only the addresses serve as owners; the numbers are not used.
    int one = 0, two = 0;
    centre.AddObserver("x", Tracer("one-x"), &one);
    centre.AddObserver("y", Tracer("one-y"), &one);
    centre.AddObserver("x", Tracer("two-x"), &two);
    centre.RemoveObserver(&one, "x");
    EXPECT_FALSE(centre.HasObserver(&one, "x"));
    EXPECT_TRUE(centre.HasObserver(&one, "y"));
    centre.Post("x");
    centre.Post("y");
    centre.RemoveAllObservers(&two);
    centre.Post("x");
    EXPECT_EQ(trace, "two-x:x one-y:y ");
}

// An observer removed during a post is skipped even if its turn had not come, and one added during
// it waits for the next post.
TEST_F(NotificationCenterTest, ChangesDuringAPostFollowTheSnapshotRules) {
    int later = 0;
    centre.AddObserver("n", [&](const std::string&, const Value&) {
        trace += "first ";
        centre.RemoveAllObservers(&later);
        centre.AddObserver("n", Tracer("added"));
    });
    centre.AddObserver("n", Tracer("removed"), &later);
    centre.Post("n");
    EXPECT_EQ(trace, "first ");
    trace.clear();
    // This post adds yet another observer, which again has to wait, so "added" shows up once.
    centre.Post("n");
    EXPECT_EQ(trace, "first added:n ");
}

TEST_F(NotificationCenterTest, AThrowingObserverIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    centre.AddObserver("n", [](const std::string&, const Value&) { throw std::runtime_error("boom"); });
    centre.AddObserver("n", Tracer("after"));
    centre.Post("n");
    EXPECT_EQ(trace, "after:n ");
    EXPECT_TRUE(log.Contains("error in notification n: boom"));
}

TEST_F(NotificationCenterTest, PostsFromAnotherThreadWaitForTheEngineThread) {
    // A default id equals no running thread's id, so the check below cannot pass unless the
    // callback ran.
    std::thread::id seenOn;
    centre.AddObserver("1004", [&](const std::string& name, const Value& v) {
        seenOn = std::this_thread::get_id();
        trace += name + "=" + v.dump() + " ";
    });
    std::thread native([&] {
        centre.PostFromAnyThread("1004", 1);
        centre.PostFromAnyThread("1004", 2);
    });
    // Joining first means both posts are queued before the trace is read, and that no other thread
    // touches it.
    native.join();
    EXPECT_EQ(trace, "");
    EXPECT_EQ(centre.DeliverQueued(), 2u);
    EXPECT_EQ(trace, "1004=1 1004=2 ");
    EXPECT_EQ(seenOn, std::this_thread::get_id());
    EXPECT_EQ(centre.DeliverQueued(), 0u);
}

}  // namespace
